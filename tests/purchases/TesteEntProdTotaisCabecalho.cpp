// The amounts of the purchase-entry header typed through its screen: the
// invoice total against the payables typed for it, the IPI and ICMS against
// the total, and what a typed text is stored as (or why it is refused).
#include "EntProdTeste.h"

#include "purchases/entry/TotaisCabecalhoEntProd.h"

#include <QDialog>
#include <QPointer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

const QString kPrazoOuParcelas = QStringLiteral("ATENÇÃO: O prazo não foi informado ou a soma das parcelas do \rcontas "
                                                "a pagar não coincide com o total da NF. Favor verificar.");

class EntProdTotaisCabecalho : public EntProdCompraAPrazo
{
protected:
    // Inclusion of the invoice under operation 102 up to its issue date.
    void Cabecalho(const QString& numero = QStringLiteral("4711"))
    {
        t.Tecla(Qt::Key_F2);
        t.Preenche(QStringLiteral("102"));
        t.Preenche(numero);
        t.Preenche(QStringLiteral("11.222.333/0001-81"));
        t.Preenche(QStringLiteral("03/03/2025"));
    }
    // The F12 dialog filled with the instalments (due date, value, document).
    void Parcelas(const QStringList& campos)
    {
        m_msgs.aoAbrirDialogo = [campos](QDialog* d) {
            TTelaTeste<QDialog> p;
            p.f = d;
            for (const QString& v : campos)
                p.Preenche(v);
            p.Clica("BtOk");
        };
        t.Tecla(Qt::Key_F12);
        m_msgs.aoAbrirDialogo = nullptr;
    }
    int Linhas(const char* tabela)
    {
        return Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt();
    }
    QString Msgs() const { return m_msgs.Textos().join(QLatin1Char('|')); }
};

// An operation that writes payables, no payment term and no instalments:
// Ok refuses with the payables warning and writes nothing; instalments that
// no longer close with a changed total are refused again.
TEST_F(EntProdTotaisCabecalho, SemPrazoNemParcelasOuParcelasQueNaoFechamNadaGravam)
{
    Abre();
    Cabecalho();
    t.Preenche("TotalNf", QStringLiteral("1.000,00"));
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{kPrazoOuParcelas});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodPrazo"));
    EXPECT_EQ(Linhas("NFENTRC"), 0);
    EXPECT_EQ(Linhas("DOCUPAG"), 0);
    EXPECT_EQ(t.f->Operacao(), QStringLiteral("I"));

    // Instalments of 500,00 and 500,00; the total then changed to 1.200,00.
    m_msgs.registros.clear();
    Parcelas({QStringLiteral("10032025"), QStringLiteral("500"), QStringLiteral("NF1"), QStringLiteral("10042025"),
              QStringLiteral("500"), QStringLiteral("NF2")});
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs().toStdString();
    t.Preenche("TotalNf", QStringLiteral("1.200,00"));
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{kPrazoOuParcelas});
    EXPECT_EQ(Linhas("NFENTRC"), 0);
    EXPECT_EQ(Linhas("DOCUPAG"), 0);

    // Within 0,02 of the instalments the header and its payables are written.
    m_msgs.registros.clear();
    t.Preenche("TotalNf", QStringLiteral("1.000,02"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs().toStdString();
    EXPECT_EQ(Linhas("NFENTRC"), 1);
    EXPECT_EQ(Linhas("DOCUPAG"), 2);
}

// The tolerance of the instalments against the total, with and without the
// charges outside the invoice; an operation without payables, or payables
// left to the finalisation of a CFOP-based receivable, are not checked.
TEST_F(EntProdTotaisCabecalho, ParcelasConferidasComOTotalDentroDeDoisCentavos)
{
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, NOP) "
                           "values ('103', 'BONIFICACAO', '9', 'S', 'N', '2', '1910/')"));
    struct Caso {
        const char* oper;
        double total, encForaNf, descForaNf, parcelas;
        bool aceito;
    };
    const Caso casos[] = {
        {"102", 1000.02, 0, 0, 1000, true},  {"102", 1000.03, 0, 0, 1000, false},
        {"102", 999.98, 0, 0, 1000, true},   {"102", 990, 10, 0, 1000, true},
        {"102", 1000, 0, 10, 990, true},     {"102", 1000, 5, 10, 990, true},
        {"102", 1000, 30, 10, 1000, false},  {"103", 1000, 0, 0, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5").arg(QString::fromLatin1(c.oper)).arg(c.total).arg(c.encForaNf)
                         .arg(c.descForaNf).arg(c.parcelas).toStdString());
        TTotalNfEntProd d;
        d.TotalNf = c.total;
        d.DoOk = true;
        d.SemPrazo = true;
        d.SomaParcelas = c.parcelas;
        d.EncForaNf = c.encForaNf;
        d.DescForaNf = c.descForaNf;
        const TConferenciaTotalNfEntProd r = FConfereTotalNfEntProd(ZeZidivud.get(), QString::fromLatin1(c.oper), d);
        EXPECT_EQ(r.Erro.isEmpty(), c.aceito) << r.Erro.toStdString();
        // A payment term, or the check run by a field's Enter, leaves the instalments alone.
        d.SemPrazo = false;
        EXPECT_TRUE(FConfereTotalNfEntProd(ZeZidivud.get(), QString::fromLatin1(c.oper), d).Erro.isEmpty());
        d.SemPrazo = true;
        d.DoOk = false;
        EXPECT_TRUE(FConfereTotalNfEntProd(ZeZidivud.get(), QString::fromLatin1(c.oper), d).Erro.isEmpty());
    }
    Executa(QStringLiteral("update PARANF set GERARECEBERBASECFOP = 'S'"));
    Executa(QStringLiteral("update PARAFAT set GERACONTASPAGARFINAL = 'S'"));
    TTotalNfEntProd d;
    d.TotalNf = 1000;
    d.DoOk = true;
    d.SemPrazo = true;
    EXPECT_TRUE(FConfereTotalNfEntProd(ZeZidivud.get(), QStringLiteral("102"), d).Erro.isEmpty());
}

// Total NF, IPI and ICMS refused at the header's Ok, each with its text,
// its field emptied (or kept) and focused, nothing written.
TEST_F(EntProdTotaisCabecalho, TotalIpiEIcmsRecusadosNoOk)
{
    struct Caso {
        const char* nome;
        const char* total;
        const char* ipi;
        const char* base;
        const char* icms;
        QString mensagem;
        const char* foco;
        const char* sobra; // what the refused field keeps
    };
    const Caso casos[] = {
        {"total negativo", "-5,00", "0", "0", "0",
         QStringLiteral("Valor inválido. Não é permitido valor negativo para o campo Total NF."), "TotalNf", ""},
        {"total zero", "0,00", "0", "0", "0", QStringLiteral("Valor da nota deve ser maior que zero."), "TotalNf",
         "0,00"},
        {"ipi acima do total", "100,00", "100,01", "0", "0",
         QStringLiteral("Total IPI não pode ser maior que o total NF."), "TotalIPI", ""},
        {"icms acima do total", "100,00", "0", "100,00", "100,01",
         QStringLiteral("Total ICMS não pode ser maior que o total NF."), "TotalIcm", ""},
        {"icms negativo", "100,00", "0", "0", "-1,00",
         QStringLiteral("Valor inválido. Não é permitido valor negativo para o campo Total ICMS."), "TotalIcm", ""},
        {"icms com base zero", "2.000,00", "0", "0", "1.018,00",
         QStringLiteral("Atenção!\rA base do ICMS informada é zero. Não será possível informar 1.018,00 para o valor do "
                        "ICMS.\rFavor conferir os valores da Nota Fiscal."),
         "IcmSubstit", ""},
    };
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        Cabecalho();
        t.Preenche("TotalNf", QString::fromLatin1(c.total));
        t.Preenche("TotalIPI", QString::fromLatin1(c.ipi));
        t.Preenche("BaseIcmNota", QString::fromLatin1(c.base));
        t.Preenche("TotalIcm", QString::fromLatin1(c.icms));
        t.Preenche("CodPrazo", QStringLiteral("3"));
        t.Clica("BtOk");
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
        const QString refusado = QString::fromLatin1(c.foco) == QLatin1String("IcmSubstit") ? QStringLiteral("TotalIcm")
                                                                                          : QString::fromLatin1(c.foco);
        EXPECT_EQ(t.Campo(refusado.toLatin1().constData())->text(), QString::fromLatin1(c.sobra));
        EXPECT_EQ(Linhas("NFENTRC"), 0);
        EXPECT_EQ(t.f->PageControl->currentIndex(), 0);
        t.Clica("BtCancelar");
    }
}

// What each text typed in a header amount of two decimals is stored as; a
// refused text keeps its field focused with the text and writes nothing.
TEST_F(EntProdTotaisCabecalho, TextoDigitadoNosTotaisGravadoOuRecusado)
{
    struct Caso {
        const char* campo;
        const char* titulo;
        const char* coluna;
        const char* texto;
        bool aceito;
        double gravado;
    };
    const Caso casos[] = {
        {"DescVlrNf", "Desconto em Valor", "DESCVLRNF", "nan", false, 0},
        {"DescVlrNf", "Desconto em Valor", "DESCVLRNF", "inf", false, 0},
        {"DescVlrNf", "Desconto em Valor", "DESCVLRNF", "1e300", false, 0},
        {"DescVlrNf", "Desconto em Valor", "DESCVLRNF", "12.5", true, 12.5},
        {"DescVlrNf", "Desconto em Valor", "DESCVLRNF", "1e3", false, 0},
        {"DescVlrNf", "Desconto em Valor", "DESCVLRNF", "abc", false, 0},
        {"DescVlrNf", "Desconto em Valor", "DESCVLRNF", "1.234,56", true, 1234.56},
        {"DescVlrNf", "Desconto em Valor", "DESCVLRNF", "-0", true, 0},
        {"DescVlrNf", "Desconto em Valor", "DESCVLRNF", "", true, 0},
        {"DescVlrNf", "Desconto em Valor", "DESCVLRNF", "12,345", false, 0},
        {"TotalNf", "Total NF", "TOTALNF", "nan", false, 0},
        {"TotalNf", "Total NF", "TOTALNF", "1e3", false, 0},
        {"TotalNf", "Total NF", "TOTALNF", "12.5", true, 12.5},
        {"Encargos", "Encargos", "ENCARGOS", "inf", false, 0},
        {"ISS", "Valor ISS", "TOTALISS", "1e300", false, 0},
        {"DescBoleta", "Desconto fora NF", "DESCBOLETA", "12,345", false, 0},
        {"IcmsStComplementar", "A Complementar", "ICMSSTCOMPLEMENTAR", "abc", false, 0},
    };
    Abre();
    int numero = 5000;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(QString::fromLatin1(c.campo), QString::fromLatin1(c.texto))
                         .toStdString());
        m_msgs.registros.clear();
        const QString nf = QString::number(++numero);
        Cabecalho(nf);
        t.Preenche("TotalNf", QStringLiteral("2.000,00"));
        t.Preenche("CodPrazo", QStringLiteral("3"));
        t.Preenche(c.campo, QString::fromLatin1(c.texto));
        t.Clica("BtOk");
        if (c.aceito) {
            ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs().toStdString();
            const QVariant v = Valor(QStringLiteral("select %1 from NFENTRC where NUMERONF = :P1")
                                         .arg(QString::fromLatin1(c.coluna)),
                                     {nf});
            EXPECT_EQ(v.toDouble(), c.gravado);
            t.Clica("BtVoltarItens");
            t.Clica("BtCancelar");
        } else {
            EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Valor inválido para o campo ") +
                                                   QString::fromUtf8(c.titulo) +
                                                   QStringLiteral(".\rDigite somente números, com vírgula decimal e "
                                                                  "até 2 casas decimais.")});
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
            EXPECT_EQ(t.Campo(c.campo)->text(), QString::fromLatin1(c.texto));
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC where NUMERONF = :P1"), {nf}).toInt(), 0);
            // Enter on the field refuses it the same way.
            m_msgs.registros.clear();
            t.Enter();
            EXPECT_EQ(m_msgs.Textos().size(), 1);
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
            t.Clica("BtCancelar");
        }
    }
    // Nothing but the accepted ones was written, and none holds a non-finite value.
    EXPECT_EQ(Linhas("NFENTRC"), 5);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC where DESCVLRNF > 1e15 or TOTALNF > 1e15")).toInt(), 0);
}

// Escape closes the form only when it is idle; under way it cancels the
// operation, closes what is open or leads to the finalisation.
TEST_F(EntProdTotaisCabecalho, EscapeSoFechaOFormularioOcioso)
{
    const QString semItens = QStringLiteral("Esta nota fiscal não possui itens, deseja realmente finalizá-la?");
    // The header of invoice 4711 saved with the term 003: the items tab.
    const auto gravaCabecalho = [this] {
        Cabecalho();
        t.Preenche("TotalNf", QStringLiteral("1.000,00"));
        t.Preenche("CodPrazo", QStringLiteral("3"));
        t.Clica("BtOk");
    };
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool fechou;
        const char* operacao;
        int aba;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"ocioso", [] {}, true, "", 0, {}},
        {"inclusao no cabecalho", [this] { Cabecalho(); }, false, "", 0, {}},
        {"itens sem item gravado", gravaCabecalho, false, "I", 1, {semItens}},
        {"item em digitacao depois de um gravado",
         [this, gravaCabecalho] {
             gravaCabecalho();
             t.Preenche(QStringLiteral("202"));
             for (const char* v : {"10", "100,00", "0", "0", "0", "0", "2", "000"})
                 t.Preenche(QString::fromLatin1(v));
             t.Clica("BtOkItens");
             if (t.FocoNome() == QLatin1String("BtIncItens"))
                 t.Enter();
             t.Digita(QStringLiteral("20"));
         },
         false, "I", 1, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from NFENTRI"));
        Executa(QStringLiteral("delete from DOCUPAG"));
        Executa(QStringLiteral("delete from NFENTRC"));
        Abre();
        c.prepara();
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs().toStdString();
        m_msgs.respostas = {false};
        // A form that closes may be gone once the events are processed.
        const QPointer<QWidget> vivo(t.f);
        t.Tecla(Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(vivo && vivo->isVisible(), !c.fechou);
        if (!c.fechou) {
            EXPECT_EQ(t.f->Operacao(), QString::fromLatin1(c.operacao));
            EXPECT_EQ(t.f->PageControl->currentIndex(), c.aba);
            if (c.aba == 1)
                EXPECT_TRUE(t.f->CodProd->text().isEmpty() || !c.mensagens.isEmpty());
            else
                EXPECT_TRUE(t.f->CodOper->text().isEmpty());
            EXPECT_NE(Valor(QStringLiteral("select coalesce(max(FINALIZADO), '') from NFENTRC")).toString(),
                      QStringLiteral("S"));
        }
        if (vivo)
            vivo->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

} // namespace
