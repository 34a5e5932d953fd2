// Cost-centre apportionment of an invoice's payables: the window driven with
// keys and clicks (rows per document, the painting of incomplete documents,
// the refusals, the save in one transaction) and the deletion by order
// number that the invoice deletion uses.
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "purchases/dialogs/Rateio.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTableWidget>
#include <QTest>

namespace {

// One order number joins all three payables of the invoice; Abre loads by it and the deletion test
// deletes by it.
const QString kNumOrd = QStringLiteral("000000000009");

// The window lives in t and is deleted in TearDown; every message it raises is read from m_msgs.
class Rateio : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Only supplier 000012 has payables; 000099 serves as a supplier with none, and as another
        // agent's rows in the deletion test.
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000012', 'ATACADO SP')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000099', 'OUTRO')"));
        // "update or insert ... matching" keeps the statement from failing when type NF is already
        // present.
        Executa(QStringLiteral("update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('NF', 'NOTA FISCAL') matching (TIPODOCTO)"));
        // Centre 0001000 is refused as synthetic and left out of the list, while the other two are
        // accepted.
        for (const char* c : {"'0001000', 'SINTETICO'", "'0001001', 'ADMINISTRATIVO'", "'0002001', 'COMERCIAL'"})
            Executa(QStringLiteral("insert into CENTROCUSTO (CENTROCUSTO, DESCRICAO) values (%1)").arg(QLatin1String(c)));
        // The D accounts can be used; the C account 2101001 is left out of the list and refused.
        for (const char* c : {"'1101001', 'DESPESA A', 'D'", "'1101002', 'DESPESA B', 'D'", "'2101001', 'RECEITA', 'C'"})
            Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values (%1)").arg(QLatin1String(c)));
        // The three values add up to 1000,00. mes++ gives due dates of 5 April, May and June.
        // SITUACAO '1' keeps the window editable, and the read-only test changes C to '2'.
        const struct {
            const char* docto;
            double valor;
        } docs[] = {{"4711-A", 333.33}, {"4711-B", 333.33}, {"4711-C", 333.34}};
        int mes = 4;
        for (const auto& d : docs)
            Executa(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, "
                                   "VALORDESC, DT_VENCIMENTO, SITUACAO, NUMORD) values ('01', 'NF', :P1, '000012', :P2, "
                                   "0, :P3, '1', :P4)"),
                    {QString::fromLatin1(d.docto), d.valor, QDate(2026, mes++, 5), kNumOrd});
    }
    // Tests that delete t.f before reopening assign a new window at once, so this delete never
    // runs twice on the same one.
    void TearDown() override
    {
        delete t.f;
        t.f = nullptr;
        CadastroTeste::TearDown();
    }
    // Loads company 01, type NF, supplier 000012 and kNumOrd. The window is shown and activated so
    // the key clicks reach it, and processEvents runs the pending events before the first key.
    void Abre()
    {
        t.f = new TfrmRateio(nullptr, ZeZidivud.get());
        t.f->PCarregaDocumentosPagar(QStringLiteral("01"), QStringLiteral("NF"), QString(), QStringLiteral("000012"),
                                     kNumOrd);
        t.f->show();
        t.f->activateWindow();
        QCoreApplication::processEvents();
    }
    // The user clicks a row of a grid.
    static void ClicaLinha(QTableWidget* g, int linha)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(linha, 0)).center());
    }
    // F2, cost centre, account and value, each by keys, then OK.
    void Inclui(const char* centro, const char* conta, const char* valor)
    {
        // F2 starts an inclusion with the focus on the cost centre.
        t.Tecla(Qt::Key_F2);
        EXPECT_EQ(t.FocoNome(), QStringLiteral("CodCentroCusto"));
        t.Preenche(QString::fromLatin1(centro));
        t.Enter(); // past the description list
        t.Preenche(QString::fromLatin1(conta));
        t.Enter();
        // The value is typed without Enter; OK confirms the row.
        t.Digita(QString::fromLatin1(valor));
        t.Clica("BtOk");
    }
    // A document's cell 0 is painted with the ToolTipBase colour while its rows do not add up to
    // its value, which includes a document with no rows at all.
    bool Amarelo(int linha)
    {
        return t.f->GridDocumentos->item(linha, 0)->background().color() ==
               QApplication::palette().color(QPalette::ToolTipBase);
    }
    // Every stored row sorted as "DOCUMENTO CENTRO CONTA VALOR AGENTEORIGEM" and joined by '|',
    // for example "4711-A 0001001 1101001 200.00 000012P". The value is printed with two decimals
    // and a point.
    QString Gravado()
    {
        QStringList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select DOCUMENTO, CENTROCUSTO, CONTACX, VALOR, CODAGENTE, TIPOORIGEM from "
                                       "RATEIOCXACENTROCUSTO order by DOCUMENTO, CENTROCUSTO, CODAGENTE, TIPOORIGEM"));
        q.Open();
        for (; !q.Eof(); q.Next())
            r << QStringLiteral("%1 %2 %3 %4 %5%6")
                     .arg(q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed(),
                          q.FieldByName(QStringLiteral("CENTROCUSTO")).AsString().trimmed(),
                          q.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed(),
                          QString::number(q.FieldByName(QStringLiteral("VALOR")).AsFloat(), 'f', 2),
                          q.FieldByName(QStringLiteral("CODAGENTE")).AsString().trimmed(),
                          q.FieldByName(QStringLiteral("TIPOORIGEM")).AsString().trimmed());
        return r.join(QLatin1Char('|'));
    }
    TTelaTeste<TfrmRateio> t;
    TGravadorMensagens m_msgs;
};

TEST_F(Rateio, ParcelasRateadasComTeclasPintadasConferidasEGravadas)
{
    Abre();
    ASSERT_EQ(t.f->GridDocumentos->rowCount(), 3);
    EXPECT_EQ(t.Campo("MostraFornec")->text(), QStringLiteral("ATACADO SP"));
    // findData of -1 shows that the synthetic centre and the credit account are not offered.
    EXPECT_EQ(t.f->MostraDescricaoCC->findData(QStringLiteral("0001000")), -1);
    EXPECT_EQ(t.f->MostraDescricaoCx->findData(QStringLiteral("2101001")), -1);
    // Confirming with no row in the selected document.
    t.Tecla(Qt::Key_F10);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O Rateio não foi informado.")});
    m_msgs.registros.clear();

    // A: 200,00 + 133,33, a code typed with its last digits only.
    Inclui("1001", "1101001", "200");
    // "1001" is padded to seven digits, "0001001", and the account is shown masked as 11.01.001.
    EXPECT_EQ(t.f->GridRateio->item(0, 0)->text(), QStringLiteral("0001001"));
    EXPECT_EQ(t.f->GridRateio->item(0, 2)->text(), QStringLiteral("11.01.001"));
    EXPECT_EQ(t.f->GridRateio->item(0, 3)->text(), QStringLiteral("DESPESA A"));
    EXPECT_TRUE(Amarelo(0));
    Inclui("2001", "1101002", "133,33");
    // The total is 200,00 + 133,33 = 333,33, equal to A's value, so A is no longer painted; B,
    // still without rows, is.
    EXPECT_EQ(t.Campo("vlrRateio")->text(), QStringLiteral("333,33"));
    EXPECT_FALSE(Amarelo(0));
    EXPECT_TRUE(Amarelo(1));
    // B: one row of 300,00.
    ClicaLinha(t.f->GridDocumentos, 1);
    EXPECT_EQ(t.f->GridRateio->rowCount(), 0);
    // 300,00 is short of B's 333,33, so B stays painted.
    Inclui("0001001", "1101001", "300");
    EXPECT_TRUE(Amarelo(1));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    // The same pair twice in one document; a wrong code and a zero value.
    const struct {
        const char* nome;
        const char* centro;
        const char* conta;
        const char* valor;
        QString mensagem;
    } recusas[] = {
        {"mesmo par", "1001", "1101001", "1", QStringLiteral("Já foi feito um lançamento para este centro de custo e "
                                                             "conta caixa.")},
        {"centro sintetico", "0001000", "1101001", "1", QStringLiteral("Centro de custo inválido.")},
        {"conta de credito", "1001", "2101001", "1", QStringLiteral("Conta caixa inválida.")},
        {"valor zero", "2001", "1101001", "0", QStringLiteral("Valor deve ser maior que zero.")},
    };
    // Each refusal keeps the editing open, with OK still enabled; Escape cancels only the editing,
    // and B keeps its single row.
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.nome);
        m_msgs.registros.clear();
        Inclui(r.centro, r.conta, r.valor);
        EXPECT_EQ(m_msgs.Textos().value(0), r.mensagem);
        EXPECT_TRUE(t.Bt("BtOk")->isEnabled());
        t.Tecla(Qt::Key_Escape); // leaves the editing only
        EXPECT_TRUE(t.f->isVisible());
        EXPECT_EQ(t.f->GridRateio->rowCount(), 1);
    }

    // F10 with B short: refused, nothing written.
    m_msgs.registros.clear();
    // The save checks B's 300,00 against 333,33 and refuses before anything is written, with B
    // still selected.
    t.Tecla(Qt::Key_F10);
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Valor do documento selecionado difere do valor rateado.\rFavor verificar.")});
    EXPECT_EQ(t.f->GridDocumentos->currentRow(), 1);
    EXPECT_TRUE(Gravado().isEmpty());

    // B corrected to 333,33 on its own pair (accepted), C left empty.
    m_msgs.registros.clear();
    // Clicking a row loads it into the fields; F3 then edits it, and only its value is replaced.
    ClicaLinha(t.f->GridRateio, 0);
    EXPECT_EQ(t.Campo("CodCentroCusto")->text(), QStringLiteral("0001001"));
    t.Tecla(Qt::Key_F3);
    t.Preenche("VlrParcRateio", QStringLiteral("333,33"));
    t.Clica("BtOk");
    EXPECT_FALSE(Amarelo(1));
    // C has no rows and does not block the save, which closes the window.
    t.Tecla(Qt::Key_F10);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    EXPECT_FALSE(t.f->isVisible());
    // Each row is stored with the supplier as CODAGENTE and origin P.
    EXPECT_EQ(Gravado(), QStringLiteral("4711-A 0001001 1101001 200.00 000012P|4711-A 0002001 1101002 133.33 000012P|"
                                        "4711-B 0001001 1101001 333.33 000012P"));

    // Opened again: the stored rows come back; removing B's row and saving
    // deletes it.
    delete t.f;
    Abre();
    ClicaLinha(t.f->GridDocumentos, 1);
    ASSERT_EQ(t.f->GridRateio->rowCount(), 1);
    ClicaLinha(t.f->GridRateio, 0);
    m_msgs.registros.clear();
    // The queued answer says yes to the deletion question that F4 asks.
    m_msgs.respostas = {true};
    t.Tecla(Qt::Key_F4);
    EXPECT_EQ(t.f->GridRateio->rowCount(), 0);
    // The save is started from A, yet B's stored row is still deleted.
    ClicaLinha(t.f->GridDocumentos, 0);
    t.Tecla(Qt::Key_F10);
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Confirma a exclusão deste registro?"),
                                            QStringLiteral("Dados gravados com sucesso.")}));
    EXPECT_EQ(Gravado(), QStringLiteral("4711-A 0001001 1101001 200.00 000012P|4711-A 0002001 1101002 133.33 000012P"));
}

// Enter on an empty code drops its description list down; the label of the
// grid that has the focus is bold.
TEST_F(Rateio, ListaAbertaPeloEnterSemCodigoERotuloDaGradeEmNegrito)
{
    Abre();
    ClicaLinha(t.f->GridDocumentos, 0);
    // The bold label follows the focused grid, and F2 moves the focus out of the documents grid.
    EXPECT_TRUE(t.f->LbParcelamento->font().bold());
    EXPECT_FALSE(t.f->LbRateio->font().bold());
    t.Tecla(Qt::Key_F2);
    EXPECT_FALSE(t.f->LbParcelamento->font().bold());
    ASSERT_EQ(t.FocoNome(), QStringLiteral("CodCentroCusto"));
    // Enter on an empty centre code moves to the description list and opens it.
    t.Enter();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("MostraDescricaoCC"));
    EXPECT_TRUE(t.f->MostraDescricaoCC->view()->isVisible());
    t.f->MostraDescricaoCC->hidePopup();
    // A code typed: Enter goes past the list without opening it.
    t.Tecla(Qt::Key_Enter);
    t.Preenche(QStringLiteral("1101001"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("MostraDescricaoCx"));
    EXPECT_FALSE(t.f->MostraDescricaoCx->view()->isVisible());
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(Rateio, GravacaoQueFalhaDesfazTudoEMostraOMotivo)
{
    // Stored rows for A and B, so the save has rows of its own to replace.
    Executa(QStringLiteral("insert into RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, "
                           "CENTROCUSTO, CONTACX, VALOR) values ('01', :P1, 'NF', '000012', 'P', '0001001', '1101001', "
                           ":P2)"),
              {QStringLiteral("4711-A"), 333.33});
    Executa(QStringLiteral("insert into RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, "
                           "CENTROCUSTO, CONTACX, VALOR) values ('01', :P1, 'NF', '000012', 'P', '0001001', '1101001', "
                           ":P2)"),
              {QStringLiteral("4711-B"), 333.33});
    const QString antes = Gravado();
    Abre();
    // Another station holds B's row: the save waits one second and fails.
    IniciaTransacaoDbx(ZeZidivudLocal.get());
    {
        TQueryBdeDbExpress q(ZeZidivudLocal.get());
        q.SQL().SetText(QStringLiteral("update RATEIOCXACENTROCUSTO set VALOR = VALOR where DOCUMENTO = '4711-B'"));
        q.ExecSQL();
    }
    // The wait for a lock drops to one second for this save only, and the previous value is
    // restored right after.
    const int espera = DefineEsperaTrava(1);
    t.Tecla(Qt::Key_F10);
    DefineEsperaTrava(espera);
    // Rolling back the other connection releases the lock.
    CancelaTransacaoDbx(ZeZidivudLocal.get());
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos().first().startsWith(QStringLiteral("Erro na gravação dos dados.\rMotivo: ")))
        << m_msgs.Textos().first().toStdString();
    EXPECT_TRUE(t.f->isVisible());
    // A's row is unchanged too, so the whole save was undone.
    EXPECT_EQ(Gravado(), antes);
}

TEST_F(Rateio, ExclusaoPeloNumeroDeOrdemSoDosDocumentosDoFornecedor)
{
    auto insere = [this](const char* docto, const char* agente, const char* origem) {
        Executa(QStringLiteral("insert into RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, "
                               "TIPOORIGEM, CENTROCUSTO, CONTACX, VALOR) values ('01', :P1, 'NF', :P2, :P3, '0001001', "
                               "'1101001', 10)"),
                {QString::fromLatin1(docto), QString::fromLatin1(agente), QString::fromLatin1(origem)});
    };
    for (const char* d : {"4711-A", "4711-B", "4711-C"})
        insere(d, "000012", "P");
    // Same code, another supplier; same code as a receivable.
    insere("4711-A", "000099", "P");
    insere("4711-A", "000012", "R");
    TRateioCentroCusto rateio(ZeZidivud.get());
    // Without an order number, and with one whose documents are gone: nothing.
    rateio.PExcluiRateio(QStringLiteral("01"), QStringLiteral("NF"), QString(), QStringLiteral("000012"), QString(),
                         QString(), QStringLiteral("P"), QString());
    rateio.PExcluiRateio(QStringLiteral("01"), QStringLiteral("NF"), QString(), QStringLiteral("000012"), QString(),
                         QString(), QStringLiteral("P"), QStringLiteral("000000000777"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RATEIOCXACENTROCUSTO")).toInt(), 5);
    // With kNumOrd, only supplier 000012's P rows for the three documents go, which leaves the two
    // rows shown.
    rateio.PExcluiRateio(QStringLiteral("01"), QStringLiteral("NF"), QString(), QStringLiteral("000012"), QString(),
                         QString(), QStringLiteral("P"), kNumOrd);
    EXPECT_EQ(Gravado(), QStringLiteral("4711-A 0001001 1101001 10.00 000012R|4711-A 0001001 1101001 10.00 000099P"));
}

TEST_F(Rateio, ParcelaNaoAbertaDeixaAJanelaSoParaConsulta)
{
    // One payable that is not open makes the whole window read-only: every action button is
    // disabled and F2 leaves the centre code disabled.
    Executa(QStringLiteral("update DOCUPAG set SITUACAO = '2' where CODDOCTO = '4711-C'"));
    Abre();
    EXPECT_EQ(t.f->GridDocumentos->rowCount(), 3);
    for (const char* b : {"BtConfirma", "BtIncluir", "BtAlterar", "BtExcluir", "BtCancelar"})
        EXPECT_FALSE(t.Bt(b)->isEnabled()) << b;
    t.Tecla(Qt::Key_F2);
    EXPECT_FALSE(t.Campo("CodCentroCusto")->isEnabled());
    // Nothing found at all.
    delete t.f;
    // Supplier 000099 has no payables under this order, so loading reports it and leaves Confirm
    // disabled; the window is not even shown.
    t.f = new TfrmRateio(nullptr, ZeZidivud.get());
    t.f->PCarregaDocumentosPagar(QStringLiteral("01"), QStringLiteral("NF"), QString(), QStringLiteral("000099"),
                                 kNumOrd);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Documento não localizado.")});
    EXPECT_FALSE(t.Bt("BtConfirma")->isEnabled());
}

} // namespace
