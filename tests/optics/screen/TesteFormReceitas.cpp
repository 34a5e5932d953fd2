// The prescription window driven as the user drives it: the sales screen's
// entry point with the order's lines, the buttons and keys, the lens units,
// and the rows the caller's save (or the window itself, for an invoiced
// order) leaves in the database.
#include "CadastroTeste.h"
#include "JanelaReceitas.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/MemTable.h"
#include "core/ui/Componentes.h"
#include "optics/screen/FormReceitas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>

namespace {

// Text of the 000010 entry in the product lists and in loaded descriptions, built from the seeded
// product and the default grade "0000".
const QString kLente = QStringLiteral("000010 - LENTE MULTIFOCAL -- 0000 | GRADE PADRÃO");


} // namespace

// Fixture that opens TFormReceitas on order 00000010 with m_itens as the order's lines, and saves
// through PGravaReceitas as the sales screen would.
class TelaReceitas : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Cabecalho's default dates are counted from this movement date, and choosing a laboratory
        // status fills its date with it.
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000005', 'CARLOS', 'S')"));
        // Client 00000005 is the order's client and so the default patient; 00000006 is a second
        // patient for the customer query test.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO, DT_VALCAD) values ('00000006', 'RENATA', 'S', "
                               "'2026-03-10')"));
        Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('01', 'LENTES', 1)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODFAMILIA, GRADE) values "
                               "('000010', 'LENTE MULTIFOCAL', '01', 0)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000020', 'ARMACAO', 0)"));
        Executa(QStringLiteral("insert into MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) "
                               "values ('00000001', '123', 'DR JOAO', 'RUA', '01001000', 'CENTRO', '00001', 'SP')"));
        // Order 00000010 starts uninvoiced, so the window leaves saving to the caller; tests
        // change FATURADO and CODSTATUSPEDIDO to reach other paths.
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO) values "
                               "('01', '55', '00000010', '00000005', 'N')"));
        // m_itens stands in for the sales screen's order lines, with the quantity as text the way
        // the window receives it.
        m_itens.AddField(QStringLiteral("CodProd"), TFieldType::String, 6);
        m_itens.AddField(QStringLiteral("Descricao"), TFieldType::String, 60);
        m_itens.AddField(QStringLiteral("Grade"), TFieldType::String, 50);
        m_itens.AddField(QStringLiteral("Quantidade"), TFieldType::String, 20);
        m_itens.Open();
        // Quantity 2 of lens 000010 allows two eyes to carry it; the frame 000020 needs no
        // prescription.
        Item(QStringLiteral("000010"), QStringLiteral("LENTE MULTIFOCAL"), QStringLiteral("2"));
        Item(QStringLiteral("000020"), QStringLiteral("ARMACAO"), QStringLiteral("1"));
    }
    void Item(const QString& prod, const QString& desc, const QString& qtde)
    {
        m_itens.Append();
        m_itens.FieldByName(QStringLiteral("CodProd")).SetAsString(prod);
        m_itens.FieldByName(QStringLiteral("Descricao")).SetAsString(desc);
        m_itens.FieldByName(QStringLiteral("Grade")).SetAsString(QStringLiteral("0000 | GRADE PADRÃO"));
        m_itens.FieldByName(QStringLiteral("Quantidade")).SetAsString(qtde);
        m_itens.Post();
    }
    // Runs the window on the order with passos acting inside it.
    TColReceitas Edita(TGravadorMensagens& mensagens, const TColReceitas& lista, const std::function<void(Janela&)>& passos,
                       TColReceitas* excluidas = nullptr, TOpcao operacao = TOpcao::Alteracao)
    {
        TFormReceitas form;
        // The form's modal run reports each dialog here, and passos runs only for the form itself;
        // message boxes opened during passos pass through without running it again.
        mensagens.aoAbrirDialogo = [&passos, &form](QDialog* d) {
            if (d != &form)
                return;
            Janela j;
            j.f = &form;
            form.show();
            // The form is made active so QTest key clicks reach its focused widget.
            QApplication::setActiveWindow(&form);
            passos(j);
        };
        TColReceitas r = form.FEditaReceitasPedido(ZeZidivud.get(), lista, QStringLiteral("00000010"), QStringLiteral("0001"),
                                                   QStringLiteral("00000005"), m_itens, QStringLiteral("00000010"),
                                                   QStringLiteral("01"), QStringLiteral("55"), operacao);
        // ListaExcluidas is copied after the modal run, once the window has finished moving
        // prescriptions into it.
        if (excluidas)
            *excluidas = form.ListaExcluidas;
        // Cleared because the handler captures the local form and passos, which go out of scope
        // when Edita returns.
        mensagens.aoAbrirDialogo = nullptr;
        return r;
    }
    // The first prescription: L in both far eyes, the left one a balance lens.
    static void PrimeiraReceita(Janela& j)
    {
        // Enters one prescription: the header, lens 000010 in LOD with sphere "-1,25" typed with a
        // decimal comma, the same lens in LOE as a balance lens, then Alt+O. This uses both units
        // of the lens.
        j.Tecla(Qt::Key_F2);
        j.Cabecalho();
        j.Produto(TItensReceita::LOD, QStringLiteral("000010"));
        j.Campo(j.f->Medidas[TItensReceita::LOD][TRegrasReceita::Esferico], QStringLiteral("-1,25"));
        j.Produto(TItensReceita::LOE, QStringLiteral("000010"));
        j.Marca(j.f->LenteEquilibrio[TItensReceita::LOE]);
        j.Tecla(Qt::Key_O, Qt::AltModifier);
    }
    void Grava(const TColReceitas& lista)
    {
        ZeZidivud->StartTransaction();
        TColReceitas::PGravaReceitas(ZeZidivud.get(), lista, QStringLiteral("00000010"), QStringLiteral("01"),
                                     QStringLiteral("55"), 0);
        ZeZidivud->Commit();
    }
    TMemTable m_itens;
};

TEST_F(TelaReceitas, InclusaoNoPedidoEGravacaoPeloChamador)
{
    TGravadorMensagens mensagens;
    QString statusAoIncluir, pacienteAoIncluir, esfericoMostrado, entradaRecusada;
    bool inclusaoVisivel = false;
    int receitasNaLista = -1;
    TColReceitas lista = Edita(mensagens, TColReceitas(), [&](Janela& j) {
        // On an empty list the add button shows and the alter button does not.
        inclusaoVisivel = j.f->BtInc->isVisible() && !j.f->BtAlt->isVisible();
        j.Clica(j.f->BtInc);
        j.Tecla(Qt::Key_F2);
        statusAoIncluir = j.f->MostraStatusReceita->currentData().toString();
        pacienteAoIncluir = j.f->CodCliente->text();
        j.Cabecalho();
        j.Produto(TItensReceita::LOD, QStringLiteral("000010"));
        // The sphere is typed with a decimal comma and shown back unchanged.
        j.Campo(j.f->Medidas[TItensReceita::LOD][TRegrasReceita::Esferico], QStringLiteral("-1,25"));
        esfericoMostrado = j.f->Medidas[TItensReceita::LOD][TRegrasReceita::Esferico]->text();
        j.Produto(TItensReceita::LOE, QStringLiteral("000010"));
        j.Marca(j.f->LenteEquilibrio[TItensReceita::LOE]);
        j.Tecla(Qt::Key_O, Qt::AltModifier);
        receitasNaLista = j.f->Lista.Count();
        // Both units are taken: a second prescription with L is refused.
        j.Tecla(Qt::Key_F2);
        j.Cabecalho();
        j.Produto(TItensReceita::POD, QStringLiteral("000010"));
        j.Campo(j.f->Medidas[TItensReceita::POD][TRegrasReceita::Esferico], QStringLiteral("1"));
        // The combo still shows the lens; the refusal comes as the "already in use" message rather
        // than by clearing the choice.
        entradaRecusada = j.f->Produto[TItensReceita::POD]->currentText();
        j.Tecla(Qt::Key_O, Qt::AltModifier);
        // Escape drops the refused entry, leaving one prescription for btOk to confirm.
        j.Tecla(Qt::Key_Escape);
        j.Clica(j.f->btOk);
    });
    EXPECT_TRUE(inclusaoVisivel);
    EXPECT_EQ(statusAoIncluir, QStringLiteral("01"));
    EXPECT_EQ(pacienteAoIncluir, QStringLiteral("00000005"));
    EXPECT_EQ(esfericoMostrado, QStringLiteral("-1,25"));
    EXPECT_EQ(receitasNaLista, 1);
    EXPECT_EQ(entradaRecusada, kLente);
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("Receita incluída com sucesso."),
                           QStringLiteral("Todas as quantidades do produto ") + kLente + QStringLiteral(" já estão sendo usadas."),
                           QStringLiteral("Operação concluída com sucesso.")}));
    ASSERT_EQ(lista.Count(), 1);
    // For an uninvoiced order the window saves nothing, so the prescription keeps its negative
    // code.
    EXPECT_EQ(lista[0]->Codigo, QStringLiteral("-1"));

    // The caller's rollback leaves nothing; its save writes both rows.
    ZeZidivud->StartTransaction();
    TColReceitas::PGravaReceitas(ZeZidivud.get(), lista, QStringLiteral("00000010"), QStringLiteral("01"), QStringLiteral("55"), 0);
    // Rolling back the caller's transaction undoes both tables, since the save writes inside it.
    ZeZidivud->Rollback();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CAB_RECEITAOFTALMOLOGICA")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RECEITAOFTALMOLOGICA")).toInt(), 0);
    Grava(lista);
    EXPECT_EQ(Valor(QStringLiteral("select CODIGO || '|' || CODEMPRESA || '|' || trim(TIPOPEDIDO) || '|' || CODPEDIDO || '|' || "
                                   "CODSTATUSRECEITA || '|' || CANCELADA || '|' || CODCLIENTE || '|' || CODMEDICO "
                                   "from CAB_RECEITAOFTALMOLOGICA")).toString(),
              QStringLiteral("00000001|01|55|00000010|01|0|00000005|00000001"));
    EXPECT_EQ(Valor(QStringLiteral("select CODIGO || '|' || LOD_ESFERICO || '|' || LOD_CILINDRICO || '|' || "
                                   "LOE_LENTEEQUILIBRIO || '|' || LOE_CODPROD from RECEITAOFTALMOLOGICA")).toString(),
              QStringLiteral("00000001|-1.250000000000000|99999.00000000000|1|000010"));
    TColReceitas lida;
    TColReceitas::PCarregaReceitasPedido(ZeZidivud.get(), lida, QStringLiteral("00000010"), QStringLiteral("55"),
                                         QStringLiteral("01"));
    ASSERT_EQ(lida.Count(), 1);
    // Cabecalho typed the prescription date one day before the movement date and the laboratory
    // date two days after.
    EXPECT_EQ(lida[0]->DataReceita, QDate(2026, 3, 9));
    EXPECT_EQ(lida[0]->DataProgLaboratorio, QDate(2026, 3, 12));
    EXPECT_FALSE(lida[0]->DataSaidaLaboratorio.isValid());
    EXPECT_FALSE(lida[0]->DataEntregaReceita.isValid());
    EXPECT_EQ(lida[0]->Itens[TItensReceita::LOD].Esferico, -1.25);
    EXPECT_EQ(lida[0]->Itens[TItensReceita::LOD].Descricao, kLente);
}

TEST_F(TelaReceitas, OkRecusaLenteSemTodasAsReceitas)
{
    TGravadorMensagens mensagens;
    bool fechou = true;
    TColReceitas lista = Edita(mensagens, TColReceitas(), [&](Janela& j) {
        j.Clica(j.f->BtInc);
        j.Tecla(Qt::Key_F2);
        j.Cabecalho();
        j.Produto(TItensReceita::LOD, QStringLiteral("000010"));
        j.Campo(j.f->Medidas[TItensReceita::LOD][TRegrasReceita::Esferico], QStringLiteral("2"));
        j.Tecla(Qt::Key_O, Qt::AltModifier);
        // Only one of the two lens units has a prescription, so btOk shows the alert and keeps the
        // window open.
        j.Clica(j.f->btOk);
        fechou = !j.f->isVisible();
        j.Clica(j.f->BtSair);
    });
    EXPECT_FALSE(fechou);
    // Two messages: the inclusion notice and the alert raised by btOk.
    ASSERT_EQ(mensagens.registros.size(), 2);
    EXPECT_EQ(mensagens.registros.at(1).titulo, QStringLiteral("Alerta"));
    EXPECT_EQ(mensagens.registros.at(1).texto,
              QStringLiteral("Não foram informadas todas as receitas para todas as quantidades\rdo produto: 000010 - "
                             "LENTE MULTIFOCAL - 0000 | GRADE PADRÃO\rConfirmação será cancelada!"));
    EXPECT_EQ(lista.Count(), 0); // Sair hands the list back as received
}

TEST_F(TelaReceitas, CancelarDevolveAsUnidades)
{
    TGravadorMensagens mensagens;
    int receitas = -1;
    TColReceitas lista = Edita(mensagens, TColReceitas(), [&](Janela& j) {
        j.Clica(j.f->BtInc);
        PrimeiraReceita(j);
        // Cancel restores the list as received and frees both lens units, which is why the same
        // entry is accepted again after BtAlt.
        j.Clica(j.f->btCancelar);
        // The list is back as received, and so are the units.
        j.Clica(j.f->BtAlt);
        PrimeiraReceita(j);
        receitas = j.f->Lista.Count();
        j.Clica(j.f->btOk);
    });
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("Receita incluída com sucesso."), QStringLiteral("Receita incluída com sucesso."),
                           QStringLiteral("Operação concluída com sucesso.")}));
    EXPECT_EQ(receitas, 1);
    EXPECT_EQ(lista.Count(), 1);
}

// Escape gives up one step at a time: the prescription being altered (back
// to the order's edit, the date of the order to type next), then the order's
// edit, then the window.
TEST_F(TelaReceitas, EscapeDesfazUmPassoPorVez)
{
    TGravadorMensagens mensagens;
    QString focoAoAbandonar, pacienteMostrado, corMostrada;
    bool sairHabilitado = false, okHabilitado = false, abasHabilitadas = true, abertaAposDois = false;
    int receitasAposUm = -1, receitasAposDois = -1;
    TColReceitas lista = Edita(mensagens, TColReceitas(), [&](Janela& j) {
        j.Clica(j.f->BtInc);
        PrimeiraReceita(j);
        j.Tecla(Qt::Key_F3);
        // The colour is typed into an open alteration so the test can check that Escape throws it
        // away.
        j.Campo(j.f->Cor, QStringLiteral("azul"));
        j.Tecla(Qt::Key_Escape);
        // After the first Escape the focus is expected on the order's expected delivery date.
        focoAoAbandonar = j.FocoNome();
        sairHabilitado = j.f->BtSair->isEnabled();
        okHabilitado = j.f->btOk->isEnabled() && j.f->btCancelar->isEnabled();
        abasHabilitadas = j.f->DataReceita->isEnabled();
        pacienteMostrado = j.f->CodCliente->text();
        corMostrada = j.f->Cor->text();
        receitasAposUm = j.f->Lista.Count();
        j.Tecla(Qt::Key_Escape);
        abertaAposDois = j.f->isVisible();
        receitasAposDois = j.f->Lista.Count();
        j.Tecla(Qt::Key_Escape);
    });
    EXPECT_EQ(focoAoAbandonar, QStringLiteral("DataPrevistaEntrega"));
    EXPECT_TRUE(sairHabilitado);
    EXPECT_TRUE(okHabilitado);
    EXPECT_FALSE(abasHabilitadas);
    EXPECT_EQ(pacienteMostrado, QStringLiteral("00000005"));
    EXPECT_EQ(corMostrada, QString()); // the colour typed was given up
    EXPECT_EQ(receitasAposUm, 1);
    EXPECT_TRUE(abertaAposDois);
    EXPECT_EQ(receitasAposDois, 0);
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Receita incluída com sucesso.")});
}

TEST_F(TelaReceitas, PedidoFaturadoGravaNaHora)
{
    // For an invoiced order the window saves the prescriptions itself when btOk is pressed.
    Executa(QStringLiteral("update PEDIDOC set FATURADO = 'S'"));
    struct Caso {
        const char* nome;
        bool falhaOlhos;
    } casos[] = {{"grava", false}, {"falha nos olhos", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from RECEITAOFTALMOLOGICA"));
        Executa(QStringLiteral("delete from CAB_RECEITAOFTALMOLOGICA"));
        Executa(QStringLiteral("delete from NUMERACAORECEITA"));
        Executa(QStringLiteral("update PEDIDOC set DATAPREVISTAENTREGA = '2026-03-20'"));
        if (c.falhaOlhos) // the next eye code no longer fits its column
            Executa(QStringLiteral("insert into NUMERACAORECEITA (CODEMPRESA, TABELA, ULTIMO) values "
                                   "('01', 'RECEITAOFTALMOLOGICA', 99999999)"));
        TGravadorMensagens mensagens;
        TColReceitas lista = Edita(mensagens, TColReceitas(), [&](Janela& j) {
            // Awaiting the prescription: no dates, no doctor, no measures.
            j.Clica(j.f->BtInc);
            j.Tecla(Qt::Key_F2);
            j.Marca(j.f->ChkAguardandoReceita);
            j.Produto(TItensReceita::LOD, QStringLiteral("000010"));
            j.Produto(TItensReceita::LOE, QStringLiteral("000010"));
            j.Tecla(Qt::Key_O, Qt::AltModifier);
            j.Clica(j.f->btOk);
        });
        // The failing eye numbering rolls back the header and the order's delivery date as well,
        // and the list comes back empty.
        if (c.falhaOlhos) {
            ASSERT_EQ(mensagens.Textos().size(), 2) << mensagens.Textos().join('|').toStdString();
            const QString erro = mensagens.Textos().at(1);
            EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível gravar as receitas.\rMotivo: "))) << erro.toStdString();
            EXPECT_TRUE(erro.endsWith(QStringLiteral("\rEntre em contato com o suporte KIV.")));
            EXPECT_EQ(lista.Count(), 0);
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from CAB_RECEITAOFTALMOLOGICA")).toInt(), 0);
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from RECEITAOFTALMOLOGICA")).toInt(), 0);
            EXPECT_EQ(Valor(QStringLiteral("select cast(DATAPREVISTAENTREGA as date) from PEDIDOC")).toDate(), QDate(2026, 3, 20));
            continue;
        }
        EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Receita incluída com sucesso."),
                                                   QStringLiteral("Receita gravada com sucesso.")}));
        ASSERT_EQ(lista.Count(), 1);
        // Saved by the window, so the list holds the real code instead of "-1".
        EXPECT_EQ(lista[0]->Codigo, QStringLiteral("00000001"));
        EXPECT_EQ(Valor(QStringLiteral("select LOD_CODPROD || '|' || LOE_CODPROD || '|' || LOD_ESFERICO from "
                                       "RECEITAOFTALMOLOGICA where CODCABRECEITAOFT = '00000001'")).toString(),
                  QStringLiteral("000010|000010|99999.00000000000"));
        EXPECT_EQ(Valor(QStringLiteral("select AGUARDANDORECEITA || '|' || coalesce(CODMEDICO, '-') from CAB_RECEITAOFTALMOLOGICA")).toString(),
                  QStringLiteral("1|-"));
        // The order's delivery date, set before the run, is left null after an
        // awaiting-prescription save.
        EXPECT_TRUE(Valor(QStringLiteral("select DATAPREVISTAENTREGA from PEDIDOC")).isNull());
        // Deleting all the prescriptions of an invoiced order is refused.
        TGravadorMensagens outra;
        // Reopens with the saved list and tries to delete it, which an invoiced order refuses.
        Edita(outra, lista, [&](Janela& j) {
            j.Clica(j.f->BtExc);
            j.Clica(j.f->BtSair);
        });
        EXPECT_EQ(outra.Textos(), QStringList{QStringLiteral("Pedido já faturado. Não é possível excluir receitas.")});
    }
}

TEST_F(TelaReceitas, PedidoEntregueAbreSomenteParaConsulta)
{
    Executa(QStringLiteral("update PEDIDOC set CODSTATUSPEDIDO = '02'"));
    TGravadorMensagens mensagens;
    QStringList habilitados;
    Edita(mensagens, TColReceitas(), [&](Janela& j) {
        // With order status 02 only BtSair is expected enabled.
        for (QPushButton* b : {j.f->BtInc, j.f->BtAlt, j.f->BtExc, j.f->btOk, j.f->btCancelar, j.f->BtSair})
            if (b->isEnabled())
                habilitados << b->objectName();
        j.Clica(j.f->BtSair);
    });
    EXPECT_EQ(habilitados, QStringList{QStringLiteral("BtSair")});
}

TEST_F(TelaReceitas, StatusPreencheAsDatasDoLaboratorio)
{
    TGravadorMensagens mensagens;
    QString saida, entrega;
    bool saidaHabilitada = false;
    Edita(mensagens, TColReceitas(), [&](Janela& j) {
        j.Clica(j.f->BtInc);
        j.Tecla(Qt::Key_F2);
        auto escolhe = [&j](const QString& codigo) {
            QComboBox* s = j.f->MostraStatusReceita;
            s->setFocus();
            QTest::keyClick(s, Qt::Key_Home);
            for (int i = 0; i < s->count() && s->currentData().toString() != codigo; ++i)
                QTest::keyClick(s, Qt::Key_Down);
            QTest::keyClick(s, Qt::Key_Return);
        };
        // Status 03 fills the laboratory exit date with the movement date and enables it.
        escolhe(QStringLiteral("03"));
        saida = j.f->DataSaidaLab->text();
        saidaHabilitada = j.f->DataSaidaLab->isEnabled();
        j.Marca(j.f->ChkAguardandoReceita);
        // Status 04 is refused while awaiting prescription, so the delivery date keeps its empty
        // mask "//".
        escolhe(QStringLiteral("04"));
        entrega = j.f->DataEntregaReceita->text();
        j.Tecla(Qt::Key_Escape);
        j.Tecla(Qt::Key_Escape);
        // Three Escapes leave the entry, the order edit and then the window, as in
        // EscapeDesfazUmPassoPorVez.
        j.Tecla(Qt::Key_Escape);
    });
    EXPECT_EQ(saida, QStringLiteral("10/03/2026"));
    EXPECT_TRUE(saidaHabilitada);
    EXPECT_TRUE(mensagens.Textos().contains(
        QStringLiteral("O status da receita não pode ser alterado para \"Entregue\" pois a mesma está \"Aguardando Receita\".")))
        << mensagens.Textos().join('|').toStdString();
    EXPECT_EQ(entrega, QStringLiteral("//")); // refused: no delivery date
}

TEST_F(TelaReceitas, ConsultaDoClienteSoComoPaciente)
{
    TColReceitas lista;
    for (const char* paciente : {"00000005", "00000006", "00000005"}) {
        auto r = std::make_shared<TReceita>();
        // Codes run -1, -2, -3 from the list size, so each new prescription gets its own negative
        // code.
        r->Codigo = QString::number(-1 - lista.Count());
        r->CodPedido = QStringLiteral("00000010");
        r->TipoPedido = QStringLiteral("55");
        r->CodEmpresa = QStringLiteral("01");
        r->CodCliente = QString::fromLatin1(paciente);
        r->SetCodStatusReceita(QStringLiteral("01"));
        r->Itens[TItensReceita::LOD].CodProd = QStringLiteral("000010");
        r->Itens[TItensReceita::LOD].CodGrade = QStringLiteral("0000");
        lista.Add(r);
    }
    Grava(lista);
    TGravadorMensagens mensagens;
    int linhas = -1;
    QString produto;
    QStringList habilitados;
    bool inclusaoVisivel = true;
    // FConsultaReceitasCliente runs its own modal dialog, so the handler is set directly.
    // ASSERT_NE inside the lambda only leaves the lambda.
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = qobject_cast<TFormReceitas*>(d);
        ASSERT_NE(f, nullptr);
        linhas = f->GridReceitas->model()->rowCount();
        produto = f->Produto[TItensReceita::LOD]->currentText();
        inclusaoVisivel = f->BtInc->isVisible();
        for (QPushButton* b : f->findChildren<QPushButton*>())
            if (b->isEnabled() && b->isVisibleTo(f))
                habilitados << b->objectName();
        QTest::mouseClick(f->BtSair, Qt::LeftButton);
    };
    TFormReceitas form;
    // Only the two prescriptions with 00000005 as patient are listed. The query shows no add
    // button and enables only BtSair and btImprimirOft.
    EXPECT_TRUE(form.FConsultaReceitasCliente(ZeZidivud.get(), QStringLiteral("00000005")));
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(produto, kLente);
    EXPECT_FALSE(inclusaoVisivel);
    habilitados.sort();
    EXPECT_EQ(habilitados, (QStringList{QStringLiteral("BtSair"), QStringLiteral("btImprimirOft")}));
}
