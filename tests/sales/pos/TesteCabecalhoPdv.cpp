// Header fields of a sale left with Enter: each refusal with its text, and
// what a customer brings into the sale.
#include "PdvTeste.h"

#include "core/Acessos.h"
#include "sales/pos/VendaPdv.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

using namespace pdv;

// Turns on keying of salesman, operation, carrier and commission in the header and seeds the
// records that the refusals and lookups below hit. PEDEVENDINICIOPDV is off so Abre asks no
// salesman; the test that needs the prompt turns it on.
class CabecalhoPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Executa(QStringLiteral("update PARAFAT set INFVEND = 'S', PEDEVENDINICIOPDV = 'N', USATRANSPT = 'S', COMISSAOVISIVEL "
                               "= 1, ALTCOMIS = 'S'"));
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO) values ('010', '10 DIAS')"));
        // PRAZOPGTOLIBERADO lists the customer's released terms as three-digit codes run together,
        // so '001030' is 001 and 030.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, PRAZOPGTOLIBERADO) values ('00000014', 'ANA', "
                               "'001030')"));
        Executa(QStringLiteral("update PARATLM set SELECIONACODOPERPDV = 'S'"));
        // Term 030 raises prices by 5 %, and sale type 0001 prices with UsarPreco 2. Customer
        // 00000012 carries both, which the pricing test relies on.
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, AUMENTOPRECO1) values ('030', '30 DIAS', 5)"));
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO) values ('0001', 'ATACADO', 2)"));
        // Sale type 0007 uses price 7, the average price the sale refuses. Operation 009 is a
        // purchase, which is refused as not a sale.
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO) values ('0007', 'MEDIO', 7)"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('009', 'COMPRA', '1')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODPRAZO, CODTVENDA) values ('00000012', 'MARIA', '030', "
                               "'0001')"));
        // CLIBLOQUEADO 'S' makes customer 13 the blocked one.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CLIBLOQUEADO) values ('00000013', 'JOSE', 'S')"));
    }
    // Clicks into the field, types and leaves it with Enter.
    void Sai(const char* campo, const QString& texto)
    {
        // Campo only fills the text. The Enter key that follows is what runs the field's check.
        Campo(campo, texto);
        QTest::keyClick(t.Campo(campo), Qt::Key_Return);
    }
};

TEST_F(CabecalhoPdv, RecusasDosCampos)
{
    struct Caso {
        const char* campo;
        const char* texto;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"CodCliente2", "99", "Cliente não cadastrado."},
        {"CodCliente2", "13",
         "Cliente Bloqueado. Vendas com pagamento À Vista, Convênio ou Financeira não estão liberados para clientes bloqueados."},
        {"CodVendedor", "55", "Código não cadastrado."},
        {"CodPrazo", "999", "Código não cadastrado."},
        {"CodTVenda", "9", "Tipo de venda não cadastrado."},
        {"CodTVenda", "7", "Este tipo de venda está configurado para utilizar preço médio e o PDV não trata. Utilize outro tipo "
                           "de venda."},
        {"CodOper", "8", "Tipo de operação inválido!\rVerifique o tipo de operação ou as permissões do usuário."},
        {"CodOper", "9", "Operação inválida! A mesma deve ser relacionada a Venda/Revenda."},
        {"CodTranspt", "77", "Código da transportadora não cadastrada."},
    };
    // F2 starts an inclusion, which opens the header fields for keying.
    Abre();
    t.Tecla(Qt::Key_F2);
    // Each refusal must give exactly its own message, leave the field empty and keep the focus
    // there. Every case therefore starts from the same field state.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        // Messages are cleared per case because the expectation compares the whole list.
        m_msgs.registros.clear();
        Sai(c.campo, QString::fromLatin1(c.texto));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(t.Campo(c.campo)->text().isEmpty());
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
    }
    // The commission of a salesman, and a term the customer was not released
    // (his terms are 001 and 030: 010 is not one of them).
    Campo("CodVendedor", QStringLiteral("0007"));
    // Salesman and customer are filled without leaving the fields. The term case then checks 010
    // against this customer's released terms.
    Campo("CodCliente2", QStringLiteral("00000014"));
    for (const Caso& c : {Caso{"Comissao", "100,01", "Comissão não pode ser maior que 100%."},
                          Caso{"CodPrazo", "010", "Operação cancelada.\rO prazo informado não consta no cadastro deste cliente."}}) {
        SCOPED_TRACE(c.campo);
        m_msgs.registros.clear();
        Sai(c.campo, QString::fromLatin1(c.texto));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(t.Campo(c.campo)->text().isEmpty());
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
    }
    // Nothing is written by a refused header.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
}

// A line keyed before the customer is priced again when the customer brings his term and sale
// type.
TEST_F(CabecalhoPdv, ClienteTrazPrazoETipoDeVendaQuePrecificamAsLinhas)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    Grade();
    // Product 123, with an empty entry after it, leaves one line at its plain price of 10,00.
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral(""));
    EXPECT_EQ(Cel(0, ColPreco), QStringLiteral("10,00"));
    Sai("CodCliente2", QStringLiteral("12"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The short code 12 is padded to the eight digits of a customer code.
    EXPECT_EQ(t.Campo("CodCliente2")->text(), QStringLiteral("00000012"));
    EXPECT_EQ(t.f->MostraCliente2->currentText(), QStringLiteral("MARIA"));
    EXPECT_EQ(t.Campo("CodPrazo")->text(), QStringLiteral("030"));
    EXPECT_EQ(t.Campo("CodTVenda")->text(), QStringLiteral("0001"));
    // Sale type with UsarPreco 2 and the term's 5 %: 9,00 + 5 %.
    EXPECT_EQ(Cel(0, ColPreco), QStringLiteral("9,45"));
    EXPECT_EQ(Total(), QStringLiteral("9,45"));
    // Leaving the salesman field pads 7 to the four digits 0007 and shows that salesman's name.
    Sai("CodVendedor", QStringLiteral("7"));
    EXPECT_EQ(t.Campo("CodVendedor")->text(), QStringLiteral("0007"));
    EXPECT_EQ(t.f->MostraVendedor->currentText(), QStringLiteral("JOAO"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

namespace {

// Types into one line edit of the dialog, found by object name, and leaves it with Enter. If the
// edit is not found, the ASSERT returns from this helper only: the failure is recorded and the
// caller goes on.
void DigitaNoDialogo(QDialog* d, const char* campo, const QString& texto)
{
    auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(campo));
    ASSERT_TRUE(e);
    e->setFocus();
    // Clearing first lets a second call in the same dialog replace the first entry, as the badge
    // test does.
    e->clear();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
}

} // namespace

TEST_F(CabecalhoPdv, VendedorPedidoAoAbrirFicaFixo)
{
    // With the salesman asked at opening, Abre shows FPedeVenPdv once, and the handler answers it
    // with 7 and OK.
    Executa(QStringLiteral("update PARAFAT set PEDEVENDINICIOPDV = 'S'"));
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        DigitaNoDialogo(d, "CodPedeVend", QStringLiteral("7"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
    };
    Abre();
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FPedeVenPdv")});
    // The answered salesman is kept as VendedorFixo. It fills each inclusion's salesman field,
    // which stays disabled.
    EXPECT_EQ(t.f->VendedorFixo, QStringLiteral("0007"));
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.Campo("CodVendedor")->text(), QStringLiteral("0007"));
    EXPECT_FALSE(t.Campo("CodVendedor")->isEnabled());
}

TEST_F(CabecalhoPdv, CrachaDoVendedorEmCadaInclusao)
{
    // INFCODBARRASVEND asks for a salesman badge at every F2, and 7891 is the badge given to
    // salesman 0007.
    Executa(QStringLiteral("update PARAFAT set INFCODBARRASVEND = 'S'"));
    Executa(QStringLiteral("update VENDEND set CODBARRASVEND = '7891' where CODVENDEDOR = '0007'"));
    Abre();
    // The same prompt first gets an unknown badge, refused with one message, and then the right
    // one, which ends the prompt.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        DigitaNoDialogo(d, "CodPedeVend", QStringLiteral("0000"));
        DigitaNoDialogo(d, "CodPedeVend", QStringLiteral("7891"));
    };
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Código de barras não cadastrado ou vendedor inativo!")});
    EXPECT_EQ(t.f->Opcao(), TOpcao::Inclusao);
    EXPECT_EQ(t.Campo("CodVendedor")->text(), QStringLiteral("0007"));
    EXPECT_FALSE(t.Campo("CodVendedor")->isEnabled());
    // Leaving the prompt without a badge cancels the inclusion.
    t.Tecla(Qt::Key_Escape);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    // Leaving the prompt with BtSair keeps F2 from starting an inclusion at all.
    m_msgs.aoAbrirDialogo = [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton); };
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
}

// The dates, the professional and the second sale number left with Enter:
// each refusal with its text, the field cleared and focused again.
TEST_F(CabecalhoPdv, RecusasDasDatasDoProfissionalEDoSegundoNumero)
{
    Executa(QStringLiteral("update PARAFAT set INFDATAPDV = 'S', FATURARPDVNOF11 = 'S', PEDIRSEGNUMPDV = 'S'"));
    Executa(QStringLiteral("update PARAPDV set MOSTRAPROFISSIONAL = 'S'"));
    // The customer's CPF is set equal to that of professional 00001, the one refused below for
    // sharing it.
    Executa(QStringLiteral("update CLIENTE set CGCCPF = '12345678909' where CODCLIENTE = '00000014'"));
    Executa(QStringLiteral("insert into PROFISSIONAL (CODPROF, CODEMPRESA, NOME, PESSOA_FJ, CGCCPF, ATIVO) values ('00001', "
                           "'01', 'DRA ANA', 'F', '12345678909', 'S')"));
    Executa(QStringLiteral("insert into PROFISSIONAL (CODPROF, CODEMPRESA, NOME, PESSOA_FJ, CGCCPF, ATIVO) values ('00002', "
                           "'01', 'DR LUIS', 'F', '98765432100', 'S')"));
    // Earlier sales: one invoiced of salesman 0007, one not invoiced, one of another salesman.
    for (const QStringList& p : {QStringList{QStringLiteral("00000301"), QStringLiteral("0007"), QStringLiteral("S")}, QStringList{QStringLiteral("00000302"), QStringLiteral("0007"), QStringLiteral("N")},
                                 QStringList{QStringLiteral("00000303"), QStringLiteral("0008"), QStringLiteral("S")}})
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, FATURADO) "
                               "values ('01', '55', :P1, '00000000', :P2, :P3)"),
                {p[0], p[1], p[2]});
    Abre();
    t.Tecla(Qt::Key_F2);
    // Salesman 0007 is the one the second sale number must belong to. Customer 14 is confirmed
    // with Enter before the cases run.
    Campo("CodVendedor", QStringLiteral("0007"));
    Campo("CodCliente2", QStringLiteral("00000014"));
    QTest::keyClick(t.Campo("CodCliente2"), Qt::Key_Return);
    // Today is typed as eight digits, while yesterday is kept in slashed form as the delivery date
    // one day before the order date.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    struct Caso {
        const char* campo;
        QString texto;
        const char* mensagem;
    };
    // 31022024 is refused because 31 February does not exist. The short codes 9 and 1 stand for
    // professionals, and 399, 303 and 302 for the earlier sales 00000399, 00000303 and 00000302.
    const Caso casos[] = {
        {"DataPedido", QString(), "Data do PDV não pode ficar em branco."},
        {"DataPedido", QStringLiteral("31022024"), "Data do PDV inválida!  "},
        {"DataEntrega", ontem, "Data de Entrega não pode ser anterior à Data do Pedido."},
        {"CodProfissional", QStringLiteral("9"), "Código não cadastrado."},
        {"CodProfissional", QStringLiteral("1"), "Não é permitido escolha de profissional com mesmo CPF do cliente."},
        {"PedidoCliente", QStringLiteral("399"), "O pedido relacionado não existe."},
        {"PedidoCliente", QStringLiteral("303"), "O pedido relacionado pertence a outro vendedor."},
        {"PedidoCliente", QStringLiteral("302"), "O pedido relacionado não está faturado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto.toStdString());
        // The order date is typed again before each case because the first two cases leave it
        // blank or invalid. The delivery date is checked against it.
        Campo("DataPedido", hoje);
        m_msgs.registros.clear();
        Sai(c.campo, c.texto);
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // Slashes and spaces are stripped because the date fields still show their separators when
        // empty.
        EXPECT_TRUE(t.Campo(c.campo)->text().remove(QLatin1Char('/')).trimmed().isEmpty()) << t.Campo(c.campo)->text().toStdString();
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
    }
    // What passes: another professional, an invoiced sale of the salesman.
    for (const Caso& c : {Caso{"CodProfissional", QStringLiteral("2"), ""}, Caso{"PedidoCliente", QStringLiteral("301"), ""}}) {
        m_msgs.registros.clear();
        Sai(c.campo, c.texto);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    }
    // Accepted codes come back padded: professional 2 as 00002 and sale 301 as 00000301.
    EXPECT_EQ(t.Campo("CodProfissional")->text(), QStringLiteral("00002"));
    EXPECT_EQ(t.Campo("PedidoCliente")->text(), QStringLiteral("00000301"));
}

// A user keys only the operations his register authorises, or the standard
// one where it names none; an internal user keys any.
TEST_F(CabecalhoPdv, OperacaoAutorizadaAoUsuario)
{
    // Operations 002 and 003 join 001 as the codes the user may or may not be authorised for.
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('002', 'REVENDA', '3')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('003', 'BONIFICACAO', '4')"));
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, CODVENDEDOR) values ('ANA', '0007')"));
    Executa(QStringLiteral("insert into ACESSOS (SISTEMAC, USUARIO, OPCAOMENU, NIVELACESS) values ('ZUZ', 'ANA', 'FPDVNFISC', "
                           "'3')"));
    // The current user becomes ANA, who has salesman 0007 and an access entry for the sale screen.
    // Loading her accesses makes the sale run as her rather than as an internal user.
    LoginContext().Usuario = QStringLiteral("ANA");
    Acessos().Carrega(ZeZidivud.get(), QStringLiteral("ANA"), QString(), {QStringLiteral("FPDVNFisc")});
    struct Caso {
        const char* autorizadas; // null: none
        const char* oper;
        const char* fica;        // what the field holds after
        bool recusa;
    };
    // With 001/003 authorised, 3 is taken as 003 and 2 is refused with the field cleared. With
    // none named, 1 passes, and 2 is refused with the standard 001 left in the field.
    const Caso casos[] = {
        {"001/003", "3", "003", false}, {"001/003", "2", "", true},
        {nullptr, "1", "001", false},   {nullptr, "2", "001", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.autorizadas ? c.autorizadas : "-") + " " + c.oper);
        Executa(QStringLiteral("update CADUSUA set CODOPERCAUTORIZADOS = :P1 where USUARIO = 'ANA'"),
                {c.autorizadas ? QVariant(QString::fromLatin1(c.autorizadas)) : QVariant(QMetaType::fromType<QString>())});
        Abre();
        t.Tecla(Qt::Key_F2);
        m_msgs.registros.clear();
        Sai("CodOper", QString::fromLatin1(c.oper));
        EXPECT_EQ(m_msgs.Textos(), c.recusa ? QStringList{QStringLiteral("Tipo de Operação não autorizado para este usuário.")}
                                            : QStringList{});
        EXPECT_EQ(t.Campo("CodOper")->text(), QString::fromLatin1(c.fica));
        t.f->close();
        // Posted deferred deletions are processed so the closed form is gone before the next case
        // opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
    // Clearing the accesses and logging in as ADMIN runs the last check as an internal user, for
    // whom operation 2 passes with no message.
    Acessos().Limpa();
    LoginContext().Usuario = QStringLiteral("ADMIN");
    Abre();
    t.Tecla(Qt::Key_F2);
    m_msgs.registros.clear();
    Sai("CodOper", QStringLiteral("2"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// A customer keyed with Enter: his observation, where the branch shows it,
// and then the reservations he still has items to take from.
TEST_F(CabecalhoPdv, ObservacaoEReservasDoClienteAoInformalo)
{
    // MOSTRAOBSCLIENTE makes keying the customer show his observation.
    Executa(QStringLiteral("update PARAPDV set MOSTRAOBSCLIENTE = 'S'"));
    Executa(QStringLiteral("update CLIENTE set OBSERVACAO = 'PAGA SO EM DINHEIRO' where CODCLIENTE = '00000014'"));
    for (const char* reserva : {"00000001", "00000002", "00000003"})
        Executa(QStringLiteral("insert into RESERVASC (CODEMPRESA, CODRESERVA, CODCLIENTE) values ('01', :P1, '00000014')"),
                {QLatin1String(reserva)});
    // 1 has an item still reserved; 2 was all taken; 3 has one of each.
    const char* itens[][2] = {{"00000001", "N"}, {"00000002", "S"}, {"00000003", "S"}, {"00000003", nullptr}};
    // BAIXADO 'N' and null both count as still reserved, so reservations 1 and 3 are listed and 2
    // is not.
    for (const auto& i : itens)
        Executa(QStringLiteral("insert into RESERVASI (CODEMPRESA, CODRESERVA, CODPROD, BAIXADO) values ('01', :P1, '000123', "
                               ":P2)"),
                {QLatin1String(i[0]), i[1] ? QVariant(QLatin1String(i[1])) : QVariant(QMetaType::fromType<QString>())});
    Abre();
    t.Tecla(Qt::Key_F2);
    m_msgs.registros.clear();
    Sai("CodCliente2", QStringLiteral("14"));
    // Exactly two messages, in order: the observation under its own title, then the list of
    // reservations.
    ASSERT_EQ(m_msgs.registros.size(), 2) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_msgs.registros[0].titulo, QStringLiteral("Observações Sobre o Cliente"));
    EXPECT_EQ(m_msgs.registros[0].texto, QStringLiteral("PAGA SO EM DINHEIRO"));
    // Each listed reservation is followed by ";" and spaces, and a carriage return closes the
    // list.
    EXPECT_EQ(m_msgs.registros[1].texto, QStringLiteral("O Cliente \"00000014 - ANA\" possui a(s) seguinte(s) reserva(s)\r"
                                                        "cadastrada(s):\r 00000001;    00000003;   \r"));
    // A customer without observation and without open reservations: nothing is told.
    Executa(QStringLiteral("update CLIENTE set OBSERVACAO = null"));
    // With the observation null and every item taken, keying the same customer again must show
    // nothing.
    Executa(QStringLiteral("update RESERVASI set BAIXADO = 'S'"));
    m_msgs.registros.clear();
    Sai("CodCliente2", QStringLiteral("14"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// With the salesmen filtered by branch, a customer whose salesman belongs
// to another branch cancels the sale being keyed; one of this branch is
// brought into the sale.
TEST_F(CabecalhoPdv, VendedorDoClienteDeOutraFilialCancelaAVenda)
{
    // FILTRARVENDEDOREMP limits salesmen to the branch. Moving 0007 to branch 02 makes the
    // salesman of customer 15 belong to another branch.
    Executa(QStringLiteral("update PARAPDV set FILTRARVENDEDOREMP = 'S'"));
    Executa(QStringLiteral("update VENDEND set CODEMPRESA = '02' where CODVENDEDOR = '0007'"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODVENDEND1) values ('00000015', 'LUCIA', '0007')"));
    Abre();
    t.Tecla(Qt::Key_F2);
    m_msgs.registros.clear();
    Sai("CodCliente2", QStringLiteral("15"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Vendedor relacionado no cadastro do cliente 00000015, não "
                                                          "pertence a está filial.")});
    // The refusal cancels the inclusion itself, not only the customer field.
    EXPECT_EQ(t.f->Opcao(), TOpcao::Nenhuma);

    // Back in branch 01 the same customer is accepted, and his salesman 0007 fills the salesman
    // field.
    Executa(QStringLiteral("update VENDEND set CODEMPRESA = '01' where CODVENDEDOR = '0007'"));
    t.Tecla(Qt::Key_F2);
    m_msgs.registros.clear();
    Sai("CodCliente2", QStringLiteral("15"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.f->Opcao(), TOpcao::Inclusao);
    EXPECT_EQ(t.Campo("CodVendedor")->text(), QStringLiteral("0007"));
}

// F7 opens the name panel over the header: an inactive customer is
// refused there in its own words, an unknown one as in the header; Ok
// takes the customer into the sale and the keying goes back to the grid.
TEST_F(CabecalhoPdv, PainelDoNomeTrocaOClienteDaVenda)
{
    // Customer 16 is inactive, so the panel refuses it with its own text.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000016', 'PAULO', 'N')"));
    Abre();
    Inclui();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral(""));
    m_msgs.registros.clear();
    // F7 opens the panel with the focus on its code field, and the save button is disabled while
    // the panel is open.
    t.Tecla(Qt::Key_F7);
    auto* painel = t.f->findChild<QWidget*>(QStringLiteral("PanelCliente"));
    ASSERT_TRUE(painel->isVisible());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodCliente"));
    EXPECT_FALSE(t.f->BtGravar->isEnabled());
    struct Caso {
        const char* codigo;
        const char* mensagem;
        const char* nome;
    } casos[] = {
        {"16", "Cliente desativado.", ""},
        {"99", "Cliente não cadastrado.", ""},
    };
    // Either refusal clears the code, leaves the name empty and keeps the focus, as the header
    // fields do.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        m_msgs.registros.clear();
        Sai("CodCliente", QString::fromLatin1(c.codigo));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(t.Campo("CodCliente")->text(), QString());
        EXPECT_EQ(t.Campo("MostraCliente4")->text(), QString::fromLatin1(c.nome));
        EXPECT_EQ(t.FocoNome(), QStringLiteral("CodCliente"));
    }
    // Ok on an inactive customer refuses too.
    m_msgs.registros.clear();
    Campo("CodCliente", QStringLiteral("16"));
    // BtOkNome checks the code too, so clicking Ok cannot take an inactive customer, and the panel
    // stays open.
    t.Clica("BtOkNome");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Cliente desativado.")});
    EXPECT_TRUE(painel->isVisible());

    m_msgs.registros.clear();
    Campo("CodCliente", QStringLiteral("12"));
    // Ok on customer 12 closes the panel, copies the code and name into the header, returns the
    // focus to the grid and enables saving.
    t.Clica("BtOkNome");
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(painel->isVisible());
    EXPECT_EQ(t.Campo("CodCliente2")->text(), QStringLiteral("00000012"));
    EXPECT_EQ(t.Lista("MostraCliente2")->currentText(), QStringLiteral("MARIA"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridPDV"));
    EXPECT_TRUE(t.f->BtGravar->isEnabled());
    // F11 saves the sale, and the saved header holds the customer chosen in the panel.
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE from PEDIDOC")).toString(), QStringLiteral("00000012"));
}
