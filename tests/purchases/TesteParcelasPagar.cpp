// The payable and freight instalments typed for a purchase invoice, driven
// with keys against a fake of the entry screen: the date, order and document
// checks, the sum check, the organisation of the rows and the slots kept.
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "purchases/dialogs/InfParcFrete.h"
#include "purchases/dialogs/ParcPag.h"

#include <QPushButton>
#include <QTest>

namespace {

// The entry screen as the dialogs see it.
struct TTelaFalsa : IEntProdTela {
    // Total 1000 less Desconto 10 gives 990, the sum the payable instalments must reach. The
    // instalments must equal TotalNf minus DescBoleta.
    double Total = 1000;
    double Desconto = 10;
    QString Emissao = QStringLiteral("01/03/2026");
    // Entry is four days after issue. Due dates are checked against Entrada when PelaEntrada is
    // "S", and against Emissao otherwise.
    QString Entrada = QStringLiteral("05/03/2026");
    QString Fornec = QStringLiteral("000012");
    QString Ordem;
    QString PelaEntrada = QStringLiteral("S");
    int Limpezas = 0;
    int Mostras = 0;
    // Limpezas counts only calls with "0". Mostras counts Show calls. AposFrete keeps the last
    // argument given to PAposParcelasFrete.
    int AposFrete = -1; // -1 not called, 0 no dated instalment, 1 dated

    // Each getter returns the matching field, so a test can change the screen's values between
    // openings. NumeroNf alone is fixed.
    double TotalNf() const override { return Total; }
    double DescBoleta() const override { return Desconto; }
    QString DtEmissao() const override { return Emissao; }
    QString DtEntrada() const override { return Entrada; }
    QString CodFornec() const override { return Fornec; }
    QString NumeroNf() const override { return QStringLiteral("4711"); }
    QString NumOrd() const override { return Ordem; }
    QString GerarPagarDtEntrada() const override { return PelaEntrada; }
    // Adds 1 only when the argument is "0", because the comparison result converts to 0 or 1.
    void PCamposLimpa(const QString& quais) override { Limpezas += quais == QLatin1String("0"); }
    void Show() override { ++Mostras; }
    // Tells the tests whether the freight dialog ended with any dated instalment, as 1 or 0.
    void PAposParcelasFrete(bool parceladas) override { AposFrete = parceladas ? 1 : 0; }
};

// Fixture for the payable instalment dialog. m_tela plays the entry screen and m_estado holds the
// instalment slots. Both persist across openings in a test, so one opening sees what the previous
// one saved.
class ParcelasPagar : public CadastroTeste
{
protected:
    // Opens the dialog from the slots; acao drives it as the user would.
    void Abre(const std::function<void(TTelaTeste<TFParcelasPagar>&)>& acao)
    {
        // FMostra opens the dialog through the recorder. The hook wraps that dialog for key and
        // field helpers and runs acao while it is open. A failed ASSERT_NE only returns from this
        // lambda.
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            TTelaTeste<TFParcelasPagar> t;
            t.f = qobject_cast<TFParcelasPagar*>(d);
            ASSERT_NE(t.f, nullptr);
            acao(t);
        };
        // Runs synchronously, so acao has finished and the slots hold the outcome when Abre
        // returns.
        TFParcelasPagar::FMostra(m_tela, m_estado, ZeZidivud.get());
    }
    // Types one row from its date field: date (digits), value, document,
    // each left with Enter.
    static void Linha(TTelaTeste<TFParcelasPagar>& t, const char* data, const char* valor, const char* docto)
    {
        // Each value is typed and left with Enter. An empty docto still moves focus to the next
        // row's date.
        for (const char* v : {data, valor, docto})
            t.Preenche(QString::fromUtf8(v));
    }
    // Lists the non-empty slots as "n:date value document", numbered from 1, with the value to two
    // decimals and a dot. Row 0 holding 10/03/2026, 330 and A1 gives "1:10/03/2026 330.00 A1". An
    // empty string means every slot is blank.
    QString Slots() const
    {
        QStringList r;
        for (int k = 0; k < TEstadoEntProd::NumParcelas; ++k)
            if (!m_estado.VencParcelas[k].isEmpty() || m_estado.VlrParcelas[k] != 0 ||
                !m_estado.DoctoFornecParcelas[k].isEmpty())
                r << QStringLiteral("%1:%2 %3 %4")
                         .arg(k + 1)
                         .arg(m_estado.VencParcelas[k], QString::number(m_estado.VlrParcelas[k], 'f', 2),
                              m_estado.DoctoFornecParcelas[k]);
        return r.join(QLatin1Char('|'));
    }
    TTelaFalsa m_tela;
    // Written only when Ok succeeds, so a refused Ok or Sair leaves it as it was.
    TEstadoEntProd m_estado;
    TGravadorMensagens m_msgs;
};

TEST_F(ParcelasPagar, DigitadasComTeclasRecusasDeDataDocumentoESomaEOkPreencheOsSlots)
{
    Abre([&](TTelaTeste<TFParcelasPagar>& t) {
        EXPECT_EQ(t.FocoNome(), QStringLiteral("VencParc01"));
        EXPECT_FALSE(t.Campo("VencParc02")->isEnabled());
        // Before the entry date (PARANF.GerarPagarDtEntrada "S").
        t.Preenche(QStringLiteral("04032026"));
        EXPECT_EQ(m_msgs.Textos(),
                  QStringList{QStringLiteral("Data de vencimento não pode ser menor que a data de entrada da NF!")});
        EXPECT_EQ(t.FocoNome(), QStringLiteral("VencParc01"));
        EXPECT_TRUE(qobject_cast<TEditData*>(t.Campo("VencParc01"))->Vazia());
        // A refused date opens no next row.
        EXPECT_FALSE(t.Campo("VencParc02")->isEnabled());
        m_msgs.registros.clear();
        Linha(t, "10032026", "330,00", "a1");
        // The document is stored in upper case, so the later "A1" on row 2 counts as the same
        // document.
        EXPECT_EQ(t.Campo("DoctoFornec01")->text(), QStringLiteral("A1"));
        EXPECT_EQ(t.FocoNome(), QStringLiteral("VencParc02"));
        // Not after row 1.
        t.Preenche(QStringLiteral("10032026"));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A data de vencimento da 2º parcela deve ser maior do "
                                                              "que a da 1ª parcela.")});
        EXPECT_EQ(t.FocoNome(), QStringLiteral("VencParc02"));
        EXPECT_TRUE(qobject_cast<TEditData*>(t.Campo("VencParc02"))->Vazia());
        m_msgs.registros.clear();
        t.Preenche(QStringLiteral("20032026"));
        t.Preenche(QStringLiteral("330"));
        t.Preenche(QStringLiteral("A1"));
        // The duplicate is caught on leaving row 2's document field. The field is emptied and
        // focus stays there.
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Documento já digitado!")});
        EXPECT_EQ(t.FocoNome(), QStringLiteral("DoctoFornec02"));
        EXPECT_TRUE(t.Campo("DoctoFornec02")->text().isEmpty());
        m_msgs.registros.clear();
        t.Preenche(QStringLiteral("A2"));
        Linha(t, "30032026", "329,99", "A3");
        // 330,00 + 330,00 + 329,99 = 989,99, one cent short of 990,00.
        EXPECT_EQ(t.Campo("TotalParcelas")->text(), QStringLiteral("989,99"));
        // 989,99 against 1.000,00 less 10,00.
        t.Clica("BtOk");
        EXPECT_EQ(m_msgs.Textos(),
                  QStringList{QStringLiteral("Valor total das parcelas não bate com o valor total da nota.")});
        EXPECT_TRUE(t.f->isVisible());
        // The refused Ok wrote nothing to the slots.
        EXPECT_TRUE(Slots().isEmpty());
        m_msgs.registros.clear();
        // With 330 in row 3 the sum is 990,00, which matches, so Ok closes and writes three slots.
        t.Preenche("VlrParc03", QStringLiteral("330"));
        t.Clica("BtOk");
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(t.f->isVisible());
    });
    EXPECT_EQ(Slots(), QStringLiteral("1:10/03/2026 330.00 A1|2:20/03/2026 330.00 A2|3:30/03/2026 330.00 A3"));
    // Show on the entry screen ran once during this opening.
    EXPECT_EQ(m_tela.Mostras, 1);

    // Reopened: the rows come from the slots, the filled rows enabled.
    Abre([&](TTelaTeste<TFParcelasPagar>& t) {
        EXPECT_EQ(t.Campo("VencParc03")->text(), QStringLiteral("30/03/2026"));
        EXPECT_TRUE(t.Campo("VencParc03")->isEnabled());
        // Only rows up to the last filled one are enabled, so row 4 is still closed.
        EXPECT_FALSE(t.Campo("VencParc04")->isEnabled());
        EXPECT_EQ(t.Campo("TotalParcelas")->text(), QStringLiteral("990,00"));
        // Sair changes nothing.
        t.Preenche("VlrParc01", QStringLiteral("1"));
        t.Clica("BtSair");
    });
    EXPECT_EQ(Slots(), QStringLiteral("1:10/03/2026 330.00 A1|2:20/03/2026 330.00 A2|3:30/03/2026 330.00 A3"));
}

TEST_F(ParcelasPagar, DocumentoJaNoPagarDeOutraNotaRecusadoOsDaPropriaNotaNao)
{
    m_estado.VencParcelas = {QStringLiteral("10/03/2026"), QStringLiteral("20/03/2026"), QStringLiteral("30/03/2026")};
    m_estado.VlrParcelas = {330, 330, 330};
    m_estado.DoctoFornecParcelas = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
    const struct {
        const char* nome;
        const char* numOrdDoPagar;
        const char* fornecedor;
        const char* tipo;
        bool recusa;
    } casos[] = {
        {"outra nota", "000000000007", "000012", "NF", true},
        {"a propria nota (reaberta)", "000000000009", "000012", "NF", false},
        {"outro fornecedor", "000000000007", "000099", "NF", false},
        {"outro tipo", "000000000007", "000012", "DP", false},
    };
    // The invoice's own order number. The payable in the second case carries it, so that case
    // counts as this invoice reopened.
    m_tela.Ordem = QStringLiteral("000000000009");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts with only its own A2 payable in DOCUPAG.
        Executa(QStringLiteral("delete from DOCUPAG"));
        // A2 is refused only when supplier, type NF and document match and the order number
        // differs from the invoice's.
        Executa(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, NUMORD) "
                               "values ('01', :P1, 'A2', :P2, 330, :P3)"),
                {QString::fromLatin1(c.tipo), QString::fromLatin1(c.fornecedor), QString::fromLatin1(c.numOrdDoPagar)});
        m_msgs.registros.clear();
        bool fechou = false;
        Abre([&](TTelaTeste<TFParcelasPagar>& t) {
            t.Clica("BtOk");
            // Read while the dialog is still running. A closed dialog means Ok accepted the rows.
            fechou = !t.f->isVisible();
            if (c.recusa)
                EXPECT_EQ(t.FocoNome(), QStringLiteral("DoctoFornec02"));
        });
        EXPECT_EQ(fechou, !c.recusa);
        EXPECT_EQ(m_msgs.Textos(), c.recusa ? QStringList{QStringLiteral("Documento da parcela 2 já cadastrado.")}
                                            : QStringList());
    }
}

TEST_F(ParcelasPagar, DatasIguaisConformeParametroEReferenciaPelaEmissao)
{
    const struct {
        const char* nome;
        const char* datasIguais;
        const char* pelaEntrada;
        const char* primeira;
        const char* segunda;
        QStringList mensagens;
    } casos[] = {
        {"mesmo dia permitido", "S", "S", "10032026", "10032026", {}},
        {"anterior com datas iguais", "S", "S", "10032026", "09032026",
         {QStringLiteral("A data de vencimento da 2º parcela deve ser maior ou igual ultima parcela informada.")}},
        {"mesmo dia recusado", "N", "S", "10032026", "10032026",
         {QStringLiteral("A data de vencimento da 2º parcela deve ser maior do que a da 1ª parcela.")}},
        // By the issue date, 02/03 passes although it is before the entry.
        {"pela emissao", "N", "N", "02032026", "03032026", {}},
        {"antes da emissao", "N", "N", "28022026", "",
         {QStringLiteral("Data de vencimento não pode ser menor que a data de emissão da NF!")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // With "S", a later row may fall on the same day but not earlier. With "N", it must be
        // strictly later.
        Executa(QStringLiteral("update PARAPAG set PERMITEPARCELASPAGARDATASIGUAIS = :P1"),
                {QString::fromLatin1(c.datasIguais)});
        // With "N", the reference becomes the issue date 01/03/2026. 02/03 then passes even though
        // it is before the entry 05/03.
        m_tela.PelaEntrada = QString::fromLatin1(c.pelaEntrada);
        m_msgs.registros.clear();
        Abre([&](TTelaTeste<TFParcelasPagar>& t) {
            // An empty second date means only the first date is typed, to check it against the
            // reference date.
            if (*c.segunda) {
                // Row 1 gets value 1 and no document, so Enter reaches row 2's date.
                Linha(t, c.primeira, "1", "");
                t.Preenche(QString::fromLatin1(c.segunda));
            } else {
                t.Preenche(QString::fromLatin1(c.primeira));
            }
            EXPECT_EQ(m_msgs.Textos(), c.mensagens);
            t.Clica("BtSair");
        });
    }
}

TEST_F(ParcelasPagar, OkOrganizaAsLinhasEPerguntaPeloValorSemVencimento)
{
    // With no discount the rows must add up to Total itself.
    m_tela.Desconto = 0;
    // Rows 1, 3 and 5 given; row 4 has a value and no date, answered No:
    // its value goes and the dated rows close up from row 1.
    m_estado.VencParcelas = {QStringLiteral("10/03/2026"), QString(), QStringLiteral("20/03/2026"), QString(),
                             QStringLiteral("30/03/2026")};
    m_estado.VlrParcelas = {100, 0, 100, 50, 100};
    m_estado.DoctoFornecParcelas = {QStringLiteral("X1"), QString(), QStringLiteral("X3"), QString(),
                                    QStringLiteral("X5")};
    // 100 + 100 + 100 + 50 = 350. The sum check counts row 4's undated 50 before the question
    // about it.
    m_tela.Total = 350;
    // No drops row 4's value. The dated rows then move up to rows 1, 2 and 3 in their order.
    m_msgs.respostas = {false};
    Abre([&](TTelaTeste<TFParcelasPagar>& t) {
        t.Clica("BtOk");
        EXPECT_FALSE(t.f->isVisible());
        // The dialog's own fields show the compacted rows after Ok, not only the slots.
        EXPECT_EQ(t.Campo("VencParc02")->text(), QStringLiteral("20/03/2026"));
        EXPECT_TRUE(qobject_cast<TEditData*>(t.Campo("VencParc04"))->Vazia());
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A 4ª parcela não poderá ser gravada a menos que seja "
                                                          "informada a sua Data de Vencimento!\rDeseja informa-la agora ?")});
    EXPECT_EQ(Slots(), QStringLiteral("1:10/03/2026 100.00 X1|2:20/03/2026 100.00 X3|3:30/03/2026 100.00 X5"));

    // Answered Yes: the dialog stays open on row 4's date.
    m_estado.VencParcelas = {QStringLiteral("10/03/2026"), QString(), QString(), QString()};
    m_estado.VlrParcelas = {100, 0, 0, 50};
    m_estado.DoctoFornecParcelas = {};
    // 100 + 50 = 150 passes the sum. Yes keeps the dialog open for row 4's missing date.
    m_tela.Total = 150;
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    Abre([&](TTelaTeste<TFParcelasPagar>& t) {
        t.Clica("BtOk");
        EXPECT_TRUE(t.f->isVisible());
        EXPECT_EQ(t.FocoNome(), QStringLiteral("VencParc04"));
        t.Clica("BtSair");
    });
    // Counted over both openings in this test.
    EXPECT_EQ(m_tela.Limpezas, 1);
}

TEST_F(ParcelasPagar, PrimeiraZeradaNegativaEEscape)
{
    const struct {
        const char* nome;
        double primeira;
        double segunda;
        QString mensagem;
    } casos[] = {
        {"primeira zero", 0, 990, QStringLiteral("A parcela 1 não pode ser zero!")},
        {"negativa", 1000, -10, QStringLiteral("A parcela 2 esta com valor menor que zero!")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the slots so the values of the previous case do not carry into this one.
        m_estado.LimpaParcelas();
        m_estado.VencParcelas[0] = QStringLiteral("10/03/2026");
        m_estado.VencParcelas[1] = QStringLiteral("20/03/2026");
        // In the first case row 1 is zero. In the second the sum 1000 - 10 = 990 matches, but row
        // 2 is negative.
        m_estado.VlrParcelas[0] = c.primeira;
        m_estado.VlrParcelas[1] = c.segunda;
        m_msgs.registros.clear();
        Abre([&](TTelaTeste<TFParcelasPagar>& t) {
            t.Clica("BtOk");
            EXPECT_TRUE(t.f->isVisible());
            // Escape closes only with row 1 zero or a total above zero.
            t.Tecla(Qt::Key_Escape);
            EXPECT_FALSE(t.f->isVisible());
        });
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
        // The refused Ok and the Escape left the slots untouched.
        EXPECT_EQ(m_estado.VlrParcelas[1], c.segunda);
    }
    // Row 1 not zero and the total not above zero: Escape does nothing.
    m_estado.VlrParcelas[0] = 10;
    m_estado.VlrParcelas[1] = -10;
    Abre([&](TTelaTeste<TFParcelasPagar>& t) {
        t.Tecla(Qt::Key_Escape);
        EXPECT_TRUE(t.f->isVisible());
        t.Clica("BtSair");
    });
}

TEST_F(ParcelasPagar, PreenchidasDaOrdemDeCompraSemMostrarAJanela)
{
    // Thirteen payables of 100 for order 55 and supplier 000012. Each is due 10 × (12 − k) days
    // after 10/03/2026, from 08/07/2026 for k = 0 down to 10/03/2026 for k = 12.
    for (int k = 0; k < 13; ++k)
        Executa(QStringLiteral("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, TIPOMOV, "
                               "DT_VENCIMENTO, VALORMOV, NUMORD) values ('01', 'OC', :P1, '000012', '1', :P2, 100, "
                               "'000000000055')"),
                {QStringLiteral("OC-%1").arg(k), QDate(2026, 3, 10).addDays(10 * (12 - k))});
    // Same order but another supplier. Its 999 would change the sums if it were read.
    Executa(QStringLiteral("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, TIPOMOV, "
                           "DT_VENCIMENTO, VALORMOV, NUMORD) values ('01', 'OC', 'OUTRO', '000099', '1', "
                           "'2026-03-11', 999, '000000000055')"));
    // Twelve rows at most: the thirteenth is left out and the total refused.
    m_tela.Total = 1300;
    m_tela.Desconto = 0;
    // The twelve earliest by due date fill the slots: 12 × 100 = 1200 against 1300, so the total
    // is refused. The window is never shown.
    EXPECT_FALSE(TFParcelasPagar::FPreencheDaOrdem(m_tela, m_estado, ZeZidivud.get(), QStringLiteral("000012"),
                                                   QStringLiteral("000000000055")));
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Valor total das parcelas não bate com o valor total da nota.")});
    EXPECT_TRUE(m_msgs.dialogos.isEmpty());
    // 1200 now matches the twelve instalments read.
    m_tela.Total = 1200;
    m_msgs.registros.clear();
    EXPECT_TRUE(TFParcelasPagar::FPreencheDaOrdem(m_tela, m_estado, ZeZidivud.get(), QStringLiteral("000012"),
                                                  QStringLiteral("000000000055")));
    EXPECT_TRUE(m_msgs.Textos().isEmpty());
    EXPECT_EQ(m_estado.VencParcelas[0], QStringLiteral("10/03/2026"));
    // Slot 12 is k = 1, which is 110 days after 10/03/2026, landing on 28/06/2026. The 08/07
    // payable is the one left out.
    EXPECT_EQ(m_estado.VencParcelas[11], QStringLiteral("28/06/2026"));
    // A supplier given as a text with a quote is only a value.
    EXPECT_FALSE(TFParcelasPagar::FPreencheDaOrdem(m_tela, m_estado, ZeZidivud.get(), QStringLiteral("1' or '"),
                                                   QStringLiteral("000000000055")));
}

// Fixture for the freight instalments. It shares the fake screen and the state with the payable
// tests.
class ParcFrete : public ParcelasPagar
{
protected:
    void AbreFrete(const std::function<void(TTelaTeste<TFParcFrete>&)>& acao)
    {
        // Created on first use and kept, so repeated openings in a test reuse one dialog object
        // over the same state.
        if (!m_frete)
            m_frete = std::make_unique<TFParcFrete>(m_tela, m_estado);
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            TTelaTeste<TFParcFrete> t;
            t.f = qobject_cast<TFParcFrete*>(d);
            ASSERT_NE(t.f, nullptr);
            acao(t);
        };
        // Like FMostra on the payable dialog, this runs acao through the recorder's hook while the
        // dialog is open.
        m_frete->FMostra();
    }
    // Lists all four freight slots, empty ones included, then " = " and the total. An empty slot
    // reads " 0.00": a blank date, a space and a zero value.
    QString SlotsFrete() const
    {
        QStringList r;
        for (int k = 0; k < TEstadoEntProd::NumParcelasFrete; ++k)
            r << m_estado.VencFrete[k] + QLatin1Char(' ') + QString::number(m_estado.VlrParcFrete[k], 'f', 2);
        return r.join(QLatin1Char('|')) + QStringLiteral(" = ") + QString::number(m_estado.TotalParcFrete, 'f', 2);
    }
    std::unique_ptr<TFParcFrete> m_frete;
};

TEST_F(ParcFrete, DigitadasComTeclasERefeitasDosSlots)
{
    AbreFrete([&](TTelaTeste<TFParcFrete>& t) {
        EXPECT_FALSE(t.Campo("Vencimento02")->isEnabled());
        // Before the issue date.
        t.Preenche(QStringLiteral("28022026"));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Data de vencimento da parcela não pode ser menor que a "
                                                              "data de emissão da NF.")});
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Vencimento01"));
        m_msgs.registros.clear();
        for (const char* v : {"10032026", "40", "10042026", "60"})
            t.Preenche(QString::fromLatin1(v));
        // Two rows of 40 and 60 open row 3 and total 100,00.
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Vencimento03"));
        EXPECT_EQ(t.Campo("TotalParcelas")->text(), QStringLiteral("100,00"));
        t.Clica("BtOk");
        EXPECT_FALSE(t.f->isVisible());
    });
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(SlotsFrete(), QStringLiteral("10/03/2026 40.00|10/04/2026 60.00| 0.00| 0.00 = 100.00"));
    // Ok with dated rows reported true to the entry screen.
    EXPECT_EQ(m_tela.AposFrete, 1);

    // Reopened from the slots; Sair after changes leaves them as they were.
    AbreFrete([&](TTelaTeste<TFParcFrete>& t) {
        EXPECT_EQ(t.Campo("Vencimento02")->text(), QStringLiteral("10/04/2026"));
        EXPECT_TRUE(t.Campo("Vencimento02")->isEnabled());
        EXPECT_FALSE(t.Campo("Vencimento03")->isEnabled());
        // The dialog names this field with a lower-case p.
        t.Preenche("Vlrparc01", QStringLiteral("99"));
        t.Clica("BtSair");
    });
    EXPECT_EQ(SlotsFrete(), QStringLiteral("10/03/2026 40.00|10/04/2026 60.00| 0.00| 0.00 = 100.00"));

    // Rows 1 and 4 dated: one pass of Ok leaves them in rows 1 and 3.
    m_estado.VencFrete = {QStringLiteral("10/03/2026"), QString(), QString(), QStringLiteral("10/05/2026")};
    m_estado.VlrParcFrete = {40, 0, 0, 60};
    AbreFrete([&](TTelaTeste<TFParcFrete>& t) {
        EXPECT_TRUE(t.Campo("Vencimento04")->isEnabled());
        t.Clica("BtOk");
    });
    EXPECT_EQ(SlotsFrete(), QStringLiteral("10/03/2026 40.00| 0.00|10/05/2026 60.00| 0.00 = 100.00"));
}

TEST_F(ParcFrete, RecusasDoOkOrdemEEscape)
{
    const struct {
        const char* nome;
        // Types the row that Ok must refuse. foco is the field that must get focus after the
        // refusal.
        std::function<void(TTelaTeste<TFParcFrete>&)> digita;
        QString mensagem;
        const char* foco;
    } casos[] = {
        {"datada sem valor",
         [](TTelaTeste<TFParcFrete>& t) { t.Preenche(QStringLiteral("10032026")); },
         QStringLiteral("O valor da parcela não pode ser 0 (zero) e nem negativo."), "Vlrparc01"},
        {"valor sem data",
         [](TTelaTeste<TFParcFrete>& t) { t.Preenche("Vlrparc01", QStringLiteral("50")); },
         QStringLiteral("Ao informar o valor de uma parcela, é obrigatório informar o vencimento da mesma. Favor "
                        "verificar."),
         "Vencimento01"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        AbreFrete([&](TTelaTeste<TFParcFrete>& t) {
            c.digita(t);
            t.Clica("BtOk");
            EXPECT_TRUE(t.f->isVisible());
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
            // Escape with something in row 1 only clears it; then it closes.
            t.Tecla(Qt::Key_Escape);
            EXPECT_TRUE(t.f->isVisible());
            t.Tecla(Qt::Key_Escape);
            EXPECT_FALSE(t.f->isVisible());
        });
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
        // Ok never succeeded and Escape does not report to the screen, so AposFrete keeps its
        // unset -1.
        EXPECT_EQ(m_tela.AposFrete, -1);
    }
    // Row 2 on the same day as row 1 is refused when its date is left; row 2
    // before the issue date is not compared with it.
    m_msgs.registros.clear();
    // With the issue moved to 15/03/2026, 20/03/2026 passes the issue check. Row 2 on that same
    // day is then refused against row 1.
    m_tela.Emissao = QStringLiteral("15/03/2026");
    AbreFrete([&](TTelaTeste<TFParcFrete>& t) {
        for (const char* v : {"20032026", "10", "20032026"})
            t.Preenche(QString::fromLatin1(v));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A data de vencimento da 2º parcela deve ser maior do "
                                                              "que a da 1ª parcela.")});
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Vencimento02"));
        t.Clica("BtSair");
    });
    // All empty: four blank slots and the single due date back in use.
    AbreFrete([&](TTelaTeste<TFParcFrete>& t) { t.Clica("BtOk"); });
    EXPECT_EQ(SlotsFrete(), QStringLiteral(" 0.00| 0.00| 0.00| 0.00 = 0.00"));
    EXPECT_EQ(m_tela.AposFrete, 0);
}

} // namespace
