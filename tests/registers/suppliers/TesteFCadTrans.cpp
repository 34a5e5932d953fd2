// The carrier register driven as a user drives it: codes, the plate, the
// supplier link, the name search with its listing and a failed save.
#include "CadastroTeste.h"
#include "GravadorLista.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "registers/suppliers/CamposCidade.h"
#include "registers/suppliers/FCadTrans.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

using TelaFCadTrans = TTelaTeste<TFCadTrans>;

// Each test starts with state SP, the cities 00001 SAO PAULO and 00002 CAMPINAS, the supplier
// 000015 for the link and access level "3", so every screen sees the same reference rows.
class CadastroTransportadoras : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // The update-or-insert matches on ESTADO, so the row is written whether or not SP is
        // already there.
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP')"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00002', 'CAMPINAS', 'SP')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000015', 'POSTO FORNECEDOR')"));
        NivelDeAcesso(QStringLiteral("3"));
    }
    // Writes a complete carrier in SP of type J with a document and "ISENTO", enough for it to be
    // consulted and listed; the three values bind to :P1, :P2 and :P3 in list order.
    void InsereTransportadora(const QString& codigo, const QString& nome, const QString& cidade)
    {
        Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, ENDERECO, ESTADO, CODCIDADE, PESSOA_FJ, "
                               "CGCCPF, INSCEST) values (:P1, :P2, 'RUA', 'SP', :P3, 'J', '11222333000181', 'ISENTO')"),
                {codigo, nome, cidade});
    }
    QString Texto(const QString& sql) { return Valor(sql).toString(); }
    // Fills the required fields as typed; the city typed as "2" is expected stored as "00002", and
    // the lower-case name is expected back in upper case.
    static void Basicos(TelaFCadTrans& t, const QString& nome)
    {
        t.Preenche("Nome", nome);
        t.Preenche("Endereco", QStringLiteral("rua b"));
        t.Preenche("Estado", QStringLiteral("SP"));
        t.Preenche("CodCidade", QStringLiteral("2"));
        t.Preenche("TipoPessoa", QStringLiteral("J"));
        t.Preenche("CGCCPF", QStringLiteral("11222333000181"));
        t.Preenche("InscEst", QStringLiteral("ISENTO"));
    }
};

// Each case saves one new carrier. The plate's two parts are joined and upper-cased, so "abc" and
// "1234" give ABC1234, and two empty parts store an empty plate. A short part is refused with its
// message and nothing is written. A letter in the final part leaves it short, so "12x4" gets the
// same refusal. A ticked supplier code "15" is stored as 000015 with CADFORNECEDOR S, and an
// unknown code is refused.
TEST_F(CadastroTransportadoras, InclusaoComPlacaEFornecedor)
{
    struct Caso {
        const char* nome;
        const char* placaIni;
        const char* placaFim;
        bool cadFornecedor;
        const char* fornecedor;
        QStringList mensagens;
        const char* gravado; // CODTRANSPT:PLACA:CADFORNECEDOR:CODEMFORNECE, or empty
    } casos[] = {
        {"placa inteira", "abc", "1234", false, "", {}, "0001:ABC1234:N:"},
        {"placa vazia", "", "", false, "", {}, "0001::N:"},
        {"placa inicial curta", "AB", "1234", false, "", {QStringLiteral("A placa inicial deve conter 3 caracters!")}, ""},
        {"placa final curta", "ABC", "12", false, "", {QStringLiteral("A placa final deve conter 4 caracters!")}, ""},
        {"letras na parte final nao entram", "ABC", "12x4", false, "", {QStringLiteral("A placa final deve conter 4 caracters!")}, ""},
        {"fornecedor cadastrado", "", "", true, "15", {}, "0001::S:000015"},
        {"fornecedor inexistente", "", "", true, "999999", {QStringLiteral("Código do Fornecedor Não Cadastrado!")}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptying TRANSPT in every case makes 0001 the proposed code each time.
        Executa(QStringLiteral("delete from TRANSPT"));
        TGravadorMensagens mensagens;
        TelaFCadTrans t;
        t.f = new TFCadTrans;
        t.f->show();
        // F2 starts an inclusion: the code is proposed and locked and the focus goes to Nome.
        t.Tecla(Qt::Key_F2);
        EXPECT_EQ(t.Campo("CodTranspt")->text(), QStringLiteral("0001"));
        EXPECT_FALSE(t.Campo("CodTranspt")->isEnabled());
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Nome"));
        Basicos(t, QStringLiteral("transportes silva"));
        t.Preenche("PlacaIni", QString::fromLatin1(c.placaIni));
        t.Preenche("PlacaFim", QString::fromLatin1(c.placaFim));
        if (c.cadFornecedor) {
            QTest::mouseClick(t.f->CadFornecedor, Qt::LeftButton);
            t.Preenche("CodEmFornece", QString::fromLatin1(c.fornecedor));
            QTest::keyClick(t.Campo("CodEmFornece"), Qt::Key_Tab); // left without Enter: Ok checks it
        }
        // Ok runs every check; the messages shown and the single row written are compared next.
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        EXPECT_EQ(Texto(QStringLiteral("select CODTRANSPT || ':' || coalesce(PLACA, '') || ':' || CADFORNECEDOR || ':' "
                                       "|| coalesce(CODEMFORNECE, '') from TRANSPT")),
                  QString::fromLatin1(c.gravado));
        // After a successful save the screen is expected back in an inclusion with 0002 proposed.
        if (*c.gravado) {
            EXPECT_EQ(t.Campo("CodTranspt")->text(), QStringLiteral("0002")); // the next inclusion
            EXPECT_EQ(Texto(QStringLiteral("select NOME || ':' || CODCIDADE from TRANSPT")),
                      QStringLiteral("TRANSPORTES SILVA:00002"));
        }
        // Closing and then delivering the pending deferred deletions ends this case's screen
        // before the next case opens another.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A stored supplier link is shown in alteration with the supplier's name; unticking it and
// pressing Ok stores N with an empty code, not the old 000015.
TEST_F(CadastroTransportadoras, FornecedorDesmarcadoGravaVazio)
{
    InsereTransportadora(QStringLiteral("0001"), QStringLiteral("SILVA"), QStringLiteral("00001"));
    Executa(QStringLiteral("update TRANSPT set CADFORNECEDOR = 'S', CODEMFORNECE = '000015'"));
    TGravadorMensagens mensagens;
    TelaFCadTrans t;
    t.f = new TFCadTrans;
    t.f->show();
    t.Tecla(Qt::Key_F3);
    // Typing "1" as the key finds carrier 0001.
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(t.f->MostraFornec->text(), QStringLiteral("POSTO FORNECEDOR"));
    QTest::mouseClick(t.f->CadFornecedor, Qt::LeftButton);
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Texto(QStringLiteral("select CADFORNECEDOR || ':' || coalesce(CODEMFORNECE, '') from TRANSPT")),
              QStringLiteral("N:"));
    t.f->close();
}

// Enter on an empty supplier code opens the supplier search: a chosen
// supplier fills the code and its name and is stored; none leaves the code
// empty with the focus in it.
TEST_F(CadastroTransportadoras, EnterNoFornecedorVazioAbreAPesquisa)
{
    const struct {
        const char* nome;
        Qt::Key tecla; // Return chooses the supplier found, Escape gives up
        const char* codigo;
        const char* mostrado;
        const char* foco;
        const char* gravado;
    } casos[] = {
        {"escolhido", Qt::Key_Return, "000015", "POSTO FORNECEDOR", "EMail", "S:000015"},
        {"sem escolha", Qt::Key_Escape, "", "", "CodEmFornece", "S:"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from TRANSPT"));
        TGravadorMensagens mensagens;
        const Qt::Key tecla = c.tecla;
        // The hook runs when the supplier search opens. It types "posto" in EdPesquisa and presses
        // the case's key on the dialog's focused widget, or on the edit when nothing has the
        // focus. tecla is copied out first so the lambda holds a plain value.
        mensagens.aoAbrirDialogo = [tecla](QDialog* d) {
            auto* ed = d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
            // An ASSERT inside the lambda leaves only the lambda, so the test goes on and fails on
            // the later checks.
            ASSERT_NE(ed, nullptr);
            QTest::keyClicks(ed, QStringLiteral("posto"));
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : ed, tecla);
        };
        TelaFCadTrans t;
        t.f = new TFCadTrans;
        t.f->show();
        t.Tecla(Qt::Key_F2);
        Basicos(t, QStringLiteral("transportes silva"));
        QTest::mouseClick(t.f->CadFornecedor, Qt::LeftButton);
        t.Campo("CodEmFornece")->setFocus();
        QTest::keyClick(t.Campo("CodEmFornece"), Qt::Key_Return);
        // Enter on the empty code opens exactly one dialog, FPesqFornece.
        EXPECT_EQ(mensagens.dialogos, QStringList{QStringLiteral("FPesqFornece")});
        EXPECT_EQ(t.Campo("CodEmFornece")->text(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(t.f->MostraFornec->text(), QString::fromUtf8(c.mostrado));
        // A choice sends the focus on to EMail; without one it stays in CodEmFornece.
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList());
        // The box stays ticked, so even with no supplier chosen Ok writes "S:" without a message.
        EXPECT_EQ(Texto(QStringLiteral("select CADFORNECEDOR || ':' || coalesce(CODEMFORNECE, '') from TRANSPT")),
                  QString::fromLatin1(c.gravado));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Of SILVA TRANSPORTES, TRANSPORTES SILVEIRA and RAPIDO SUL, the initial search for "SILV" finds
// only the first, while the contained search finds both names holding it; the report afterwards
// lists the same rows.
TEST_F(CadastroTransportadoras, PesquisaInicialOuContidoELista)
{
    InsereTransportadora(QStringLiteral("0001"), QStringLiteral("SILVA TRANSPORTES"), QStringLiteral("00001"));
    InsereTransportadora(QStringLiteral("0002"), QStringLiteral("TRANSPORTES SILVEIRA"), QStringLiteral("00002"));
    InsereTransportadora(QStringLiteral("0003"), QStringLiteral("RAPIDO SUL"), QStringLiteral("00001"));
    const struct {
        bool contido;
        const char* texto;
        QStringList nomes; // names listed, in code order
    } casos[] = {
        {false, "SILV", {QStringLiteral("SILVA TRANSPORTES")}},
        {true, "SILV", {QStringLiteral("SILVA TRANSPORTES"), QStringLiteral("TRANSPORTES SILVEIRA")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contido);
        TGravadorLista lista;
        // The report runner is replaced so F6 sends PGeraImpressao's output into this case's
        // recorder; the lambda holds lista by reference and is set again in each case.
        TFrmCadastroBasico::DefineExecutorLista(
            [&lista](TFrmCadastroBasico& f) { static_cast<TFCadTrans&>(f).PGeraImpressao(lista); });
        TGravadorMensagens mensagens;
        TelaFCadTrans t;
        t.f = new TFCadTrans;
        t.f->show();
        // F8 opens the name search with the focus on EPesquisa.
        t.Tecla(Qt::Key_F8);
        EXPECT_EQ(t.FocoNome(), QStringLiteral("EPesquisa"));
        t.Digita(QString::fromLatin1(c.texto));
        if (c.contido)
            QTest::mouseClick(t.f->RbContido, Qt::LeftButton);
        t.Clica("BtPesquisar");
        auto* grade = t.f->findChild<QAbstractItemView*>(QStringLiteral("GridTrans"));
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(grade->model()->rowCount(), c.nomes.size());
        // Return on the grid opens the first row found in consultation, filling Nome.
        QTest::keyClick(grade, Qt::Key_Return); // the first one found, in consultation
        EXPECT_EQ(t.Campo("Nome")->text(), c.nomes.first());
        t.Clica("BtCancelar");
        // After Cancelar, F6 builds the listing of the rows the search left.
        t.Tecla(Qt::Key_F6);
        // The header is compared whole, title and column layout included.
        EXPECT_EQ(lista.cabecalho,
                  QStringLiteral("Relatório Transportadoras/Codigo,000;Nome,007;Endereco,047;Bairro,095;Estado,127;"
                                 "CdCidade,135;Cidade,144#CEP,000;Pessoa,008;CGCCPF,016;Insc.Estadual,027;Telefone,044;"
                                 "FAX,061;Contato,078;Local.Atuacao,111/162"));
        // Each carrier takes three lines in the listing.
        ASSERT_EQ(lista.linhas.size(), c.nomes.size() * 3);
        for (int i = 0; i < c.nomes.size(); ++i) {
            // A record's first line starts with the code, name and address cells, each prefixed by
            // its position. The code is 0001 for the first row and 0002 for the second because
            // those are the two carriers found. In the contained search the second row starts
            // "0:0002|6:TRANSPORTES SILVEIRA|47:RUA|" and ends with CAMPINAS.
            EXPECT_TRUE(lista.linhas[i * 3].startsWith(QStringLiteral("0:000%1|6:%2|47:RUA|")
                                                           .arg(i == 0 ? 1 : 2)
                                                           .arg(c.nomes[i])))
                << lista.linhas[i * 3].toStdString();
            EXPECT_TRUE(lista.linhas[i * 3].endsWith(i == 0 ? QStringLiteral("|144:SAO PAULO")
                                                            : QStringLiteral("|144:CAMPINAS")));
            // The third line of each record holds only "0:".
            EXPECT_EQ(lista.linhas[i * 3 + 2], QStringLiteral("0:"));
        }
        EXPECT_EQ(mensagens.Textos(), QStringList());
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An unmatched search shows its message captioned "Informação" and leaves the focus in EPesquisa;
// Voltar then leaves the search so F5 can consult carrier 0001 by its code.
TEST_F(CadastroTransportadoras, PesquisaSemResultado)
{
    InsereTransportadora(QStringLiteral("0001"), QStringLiteral("SILVA"), QStringLiteral("00001"));
    TGravadorMensagens mensagens;
    TelaFCadTrans t;
    t.f = new TFCadTrans;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    t.Digita(QStringLiteral("XYZ"));
    t.Clica("BtPesquisar");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não existem dados cadastrados!")});
    EXPECT_EQ(mensagens.registros.value(0).titulo, QStringLiteral("Informação"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("EPesquisa"));
    t.Clica("BtVoltar");
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("SILVA"));
    t.f->close();
}

// F2 proposes 0001 and another row takes 0001 before Ok, so the insert fails. Exactly one error is
// shown and no transaction is left open. The typed name stays on screen in upper case, and the
// table holds only OUTRA.
TEST_F(CadastroTransportadoras, FalhaNaGravacaoNaoDeixaTransacaoAberta)
{
    TGravadorMensagens mensagens;
    TelaFCadTrans t;
    t.f = new TFCadTrans;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Basicos(t, QStringLiteral("nova"));
    // Another station takes the proposed code meanwhile.
    InsereTransportadora(QStringLiteral("0001"), QStringLiteral("OUTRA"), QStringLiteral("00001"));
    t.Clica("BtOk");
    ASSERT_EQ(mensagens.registros.size(), 1); // the database refuses the code
    EXPECT_EQ(mensagens.registros[0].tipo, TTipoMensagem::Erro);
    EXPECT_FALSE(RoDuduriv->InTransaction());
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("NOVA"));
    EXPECT_EQ(Texto(QStringLiteral("select list(NOME) from TRANSPT")), QStringLiteral("OUTRA"));
    t.f->close();
}

// Run through ExecutaDialogo, the screen reaches the dialog hook as a QDialog that casts back to
// TFCadTrans; F2 proposes 0001 there too, and reject ends the run.
TEST_F(CadastroTransportadoras, AbertaComoDialogo)
{
    TGravadorMensagens mensagens;
    QPointer<TFCadTrans> f = new TFCadTrans;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        auto* tela = qobject_cast<TFCadTrans*>(d);
        ASSERT_NE(tela, nullptr);
        TelaFCadTrans t;
        t.f = tela;
        t.Tecla(Qt::Key_F2);
        EXPECT_EQ(t.Campo("CodTranspt")->text(), QStringLiteral("0001"));
        d->reject();
    };
    ExecutaDialogo(f);
    EXPECT_EQ(mensagens.dialogos, QStringList{QStringLiteral("FCadTrans")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // f is a QPointer, so if the screen was already deleted the delete gets a null pointer, which
    // does nothing.
    delete f.data();
}

// Leaving the CEP of a fresh record, in any way, fills the address from the
// post-office table: one street fills it all, several only the state and the
// city; a CEP that is not there is refused; once the address is typed the
// CEP is kept as typed.
TEST_F(CadastroTransportadoras, CepPreencheOEnderecoAoSair)
{
    // CEP 13010000 has one street, and 01000000 gets two, RUA A and RUA B, for the several-streets
    // case.
    Executa(QStringLiteral("insert into CEP (RUA, BAIRRO1, CIDADE, UF, CEP) "
                           "values ('AV BRASIL', 'CENTRO', 'CAMPINAS', 'SP', '13010000')"));
    for (const char* rua : {"RUA A", "RUA B"})
        Executa(QStringLiteral("insert into CEP (RUA, BAIRRO1, CIDADE, UF, CEP) "
                               "values (:P1, 'JARDIM', 'SAO PAULO', 'SP', '01000000')"),
                {QString::fromLatin1(rua)});
    struct Caso {
        const char* nome;
        const char* enderecoAntes; // typed before the CEP
        const char* cep;
        const char* campos;        // Endereco:Bairro:Estado:CodCidade:Cep after leaving it
        QStringList mensagens;
        const char* foco;
    } casos[] = {
        {"uma rua", "", "13010000", "AV BRASIL:CENTRO:SP:00002:13010000", {}, "Cep"},
        {"varias ruas", "", "01000000", "::SP:00001:01000000", {}, "Cep"},
        {"cep inexistente", "", "99999999", "::::", {QStringLiteral("CEP não encontrado!")}, "Cep"},
        {"endereco ja digitado", "rua x", "13010000", "RUA X::::13010000", {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        TelaFCadTrans t;
        t.f = new TFCadTrans;
        t.f->show();
        // The window is made active so the CEP field's focus changes are delivered as for a user.
        QApplication::setActiveWindow(t.f);
        t.Tecla(Qt::Key_F2);
        if (*c.enderecoAntes)
            t.Preenche("Endereco", QString::fromLatin1(c.enderecoAntes));
        // F9 puts the focus in the CEP, as the next assertion requires.
        t.Tecla(Qt::Key_F9);
        ASSERT_EQ(t.FocoNome(), QStringLiteral("Cep"));
        t.Digita(QString::fromLatin1(c.cep));
        t.Tecla(Qt::Key_Tab);
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        if (!c.mensagens.isEmpty())
            EXPECT_EQ(mensagens.registros.value(0).titulo, QStringLiteral("Atenção"));
        // Fields are joined as Endereco:Bairro:Estado:CodCidade:CEP digits. Several streets fill
        // only the state and city 00001. An unknown CEP leaves all five empty. With an address
        // typed first only the CEP is kept, beside the typed address in upper case.
        EXPECT_EQ(QStringList({t.Campo("Endereco")->text(), t.Campo("Bairro")->text(), t.Campo("Estado")->text(),
                               t.Campo("CodCidade")->text(), t.f->Cidade->CepDigitos()})
                      .join(QLatin1Char(':')),
                  QString::fromLatin1(c.campos));
        // The last case leaves the focus unchecked.
        if (c.foco)
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The address found is the one stored.
TEST_F(CadastroTransportadoras, EnderecoDoCepGravado)
{
    // The address filled from CEP 13010000 is saved as found, with CAMPINAS stored as city 00002.
    Executa(QStringLiteral("insert into CEP (RUA, BAIRRO1, CIDADE, UF, CEP) "
                           "values ('AV BRASIL', 'CENTRO', 'CAMPINAS', 'SP', '13010000')"));
    TGravadorMensagens mensagens;
    TelaFCadTrans t;
    t.f = new TFCadTrans;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    t.Tecla(Qt::Key_F2);
    t.Tecla(Qt::Key_F9);
    t.Digita(QStringLiteral("13010000"));
    t.Tecla(Qt::Key_Tab);
    t.Preenche("Nome", QStringLiteral("silva"));
    t.Preenche("TipoPessoa", QStringLiteral("J"));
    t.Preenche("CGCCPF", QStringLiteral("11222333000181"));
    t.Preenche("InscEst", QStringLiteral("ISENTO"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Texto(QStringLiteral("select ENDERECO || ':' || BAIRRO || ':' || ESTADO || ':' || CODCIDADE || ':' || CEP "
                                   "from TRANSPT")),
              QStringLiteral("AV BRASIL:CENTRO:SP:00002:13010000"));
    t.f->close();
}

} // namespace
