// The regulatory forms of a receipt: model 5 one page per item, model 6 the
// items side by side, chosen from the analyses screen.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/ui/RelatorioPosto.h"
#include "stock/registers/FRegAnaComb.h"
#include "stock/registers/FormulariosAnalise.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// What a report wrote: the finished lines, the number of page breaks, both titles and the page
// width read when output starts.
struct TCapturado {
    QStringList linhas;
    int paginas = 0;
    QString titulo1, titulo2;
    int largura = 0;
};

// Output that writes into a TCapturado owned by the caller, which must outlive it; lines are built
// column by column as in the cheque listing.
class TSaidaCaptura : public TSaidaRelatorio
{
public:
    explicit TSaidaCaptura(TCapturado* destino) : m_d(destino) {}
    // Reads Title1, Title2 and PageWidth as they stand when output starts; returning true lets the
    // report go on.
    bool Inicia(const QString&) override
    {
        m_d->titulo1 = Title1;
        m_d->titulo2 = Title2;
        m_d->largura = PageWidth;
        return true;
    }
    void DefineTitulo(const QString&) override {}
    void Coluna(const QString& texto, int coluna, bool fimLinha) override
    {
        // A column already passed: right after the text there, as the printer does.
        m_atual = m_atual.leftJustified(coluna, QLatin1Char(' ')) + texto;
        if (fimLinha) {
            m_d->linhas << m_atual;
            m_atual.clear();
        }
    }
    // Counts each page break; model 5 is expected to give one per item.
    void NovaPagina() override { ++m_d->paginas; }
    void Finaliza() override {}

private:
    TCapturado* m_d;
    QString m_atual;
};

} // namespace

// Fixture: branch 01 named, one supplier, three products with one analysis item each under receipt
// 00000007, and the printing hooks replaced so any report from the form lands in m_capturado.
class FormulariosAnalise : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("update FILIAIS set RAZAOSOCIAL = 'POSTO DO TESTE', CGC = '123' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF) values ('000009', 'DISTRIBUIDORA X', '999')"));
        // The header of receipt 00000007 exists only in branch 02, while the items below are of
        // branch 01.
        Executa(QStringLiteral("insert into ANALISC (CODEMPRESA, NFRECBE, EMISREC) values ('02', '00000007', '2026-03-01')"));
        for (const char* p : {"000001", "000002", "000003"}) {
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values (:P1, :P2, 'P')"),
                    {QString::fromLatin1(p), QStringLiteral("COMB ") + QString::fromLatin1(p)});
            Executa(QStringLiteral("insert into ANALISI (CODEMPRESA, NFRECBE, CODPROD, PLACA, CODFORNEC, VOLPROD) values "
                                   "('01', '00000007', :P1, 'ABC1234', '000009', 5000)"),
                    {QString::fromLatin1(p)});
        }
        TImpressaoRelatorioPosto impressao;
        impressao.PerguntaDestino = [](QWidget*, const QString&) { return QStringLiteral("I"); };
        // The hook captures this, so it is valid only while the fixture lives; TearDown restores
        // the saved hooks after closing the form.
        impressao.CriaSaida = [this](QWidget*) -> std::unique_ptr<TSaidaRelatorio> {
            return std::make_unique<TSaidaCaptura>(&m_capturado);
        };
        // The previous hooks are saved before being replaced.
        m_anterior = ImpressaoRelatorioPosto();
        DefineImpressaoRelatorioPosto(std::move(impressao));
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DefineImpressaoRelatorioPosto(m_anterior);
        CadastroTeste::TearDown();
    }
    TCapturado m_capturado;
    TImpressaoRelatorioPosto m_anterior;
    TTelaTeste<TFRegAnaComb> t;
    TGravadorMensagens m_msgs;
};

TEST_F(FormulariosAnalise, Modelo5UmaPaginaPorItem)
{
    TCapturado c;
    TSaidaCaptura s(&c);
    // The generator is called directly with its own capture, bypassing the screen: three items
    // give three pages, width 75.
    EXPECT_TRUE(PGeraModelo5(s, FConsultaFormulario(ZeZidivud.get(), QStringLiteral("00000007")), QStringLiteral("FRegAnaComb")));
    EXPECT_EQ(c.paginas, 3);
    EXPECT_EQ(c.titulo1, QStringLiteral("MODELO 5 - PORTARIA ANP 248/2000"));
    EXPECT_EQ(c.largura, 75);
    // The plate stored as ABC1234 is printed as ABC-1234, once on each page.
    EXPECT_EQ(c.linhas.filter(QStringLiteral("PLACA DO CAMINHAO - TANQUE.......: ABC-1234")).size(), 3);
    EXPECT_EQ(c.linhas.filter(QStringLiteral("DISTRIBUIDOR.....................: DISTRIBUIDORA X")).size(), 3);
    EXPECT_EQ(c.linhas[0], QStringLiteral("PRODUTO.........: COMB 000001"));
}

TEST_F(FormulariosAnalise, Modelo6PelaTelaComTresColunas)
{
    // A receipt of another branch is printed by its number; Imprimir on an
    // empty screen asks for it first.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        if (d->objectName() == QLatin1String("FRelRecebe")) {
            QTest::mouseClick(d->findChild<QRadioButton*>(QStringLiteral("RgModelo1")), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtImprimir")), Qt::LeftButton);
        }
    };
    t.f = new TFRegAnaComb;
    t.f->show();
    // Imprimir on an empty screen sends the focus to NFRecebe instead of printing.
    t.Clica("BtImprimir");
    EXPECT_EQ(t.FocoNome(), QStringLiteral("NFRecebe"));
    // Typing 7 and confirming opens FRelRecebe exactly once, and the hook prints from it.
    t.Preenche(QStringLiteral("7"));
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FRelRecebe")});
    EXPECT_EQ(m_capturado.titulo1, QStringLiteral("MODELO 6 - PORTARIA ANP 248/2000"));
    EXPECT_EQ(m_capturado.largura, 102);
    // All three items share a single PRODUTO line: the second and third start at columns 49 and
    // 74, 25 characters apart, each after a bar, three bars in all.
    const QStringList produto = m_capturado.linhas.filter(QStringLiteral("PRODUTO................: "));
    ASSERT_EQ(produto.size(), 1);
    EXPECT_TRUE(produto[0].startsWith(QStringLiteral("  PRODUTO................: COMB 000001")));
    EXPECT_EQ(produto[0].mid(49, 13), QStringLiteral("| COMB 000002"));
    EXPECT_EQ(produto[0].mid(74, 13), QStringLiteral("| COMB 000003"));
    EXPECT_EQ(produto[0].count(QLatin1Char('|')), 3);
    EXPECT_TRUE(m_capturado.linhas.contains(QStringLiteral("  RAZAO SOCIAL DO RUZIR REVEND.: POSTO DO TESTE")));
}
