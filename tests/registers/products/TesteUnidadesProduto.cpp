// The product's sale units: chosen from the units register, each cell
// checked as typed, every row checked before one transaction writes them.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/products/FormProduto.h"
#include "registers/products/satellites/FUnidPro.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <QTest>

namespace {
// Helper for the product units screen: it types into one grid cell and reads the whole grid back
// as text.
struct TelaUnidadesProduto : TTelaTeste<TFUnidPro> {
    void DigitaCelula(int linha, int coluna, const QString& texto)
    {
        // The grid gets focus and the cell is made current first, so the keys reach that cell.
        // Each character goes as its own key and Enter ends the edit. processEvents then lets
        // queued handling run before the test reads the grid.
        f->SgUtilizar->setFocus();
        f->SgUtilizar->setCurrentCell(linha, coluna);
        for (const QChar ch : texto)
            Digita(QString(ch));
        Enter();
        QCoreApplication::processEvents();
    }
    // Each row becomes its first three cells joined by '/', with a missing item giving an empty
    // part, and rows are joined by ';'. So one row KG, M, 1 reads "KG/M/1", and an emptied
    // operation reads "KG//1".
    QString Linhas() const
    {
        QStringList r;
        for (int i = 0; i < f->SgUtilizar->rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < 3; ++j)
                c << (f->SgUtilizar->item(i, j) ? f->SgUtilizar->item(i, j)->text() : QString());
            r << c.join(QLatin1Char('/'));
        }
        return r.join(QLatin1Char(';'));
    }
};

// Fixed product data for the screen: product 000001 GASOLINA, being altered and edited, with no
// group or subgroup. The test checks that the name shows in the Produto field.
class TFormProdutoFalsoUnidadesProduto : public TFormProduto
{
public:
    QString CodigoProduto() const override { return QStringLiteral("000001"); }
    QString DescricaoProduto() const override { return QStringLiteral("GASOLINA"); }
    QString GrupoProduto() const override { return QString(); }
    QString SubGrupoProduto() const override { return QString(); }
    TOpcao OpcaoProduto() const override { return TOpcao::Alteracao; }
    bool EditandoProduto() const override { return true; }
    bool FornecedoresSoConsulta() const override { return false; }
};
}

class UnidadesProduto : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Turning the conversion factor on keeps the factor column visible. In the units register,
        // CX divides by 12 and KG multiplies by 1.
        Executa(QStringLiteral("update PARATLM set FATORCONVERSAOUNID = 'S'"));
        Executa(QStringLiteral("insert into UNIDADES (UNIDADE, MULTDIVIDE, FATORCONVERSAO) values ('CX', 'D', 12)"));
        Executa(QStringLiteral("insert into UNIDADES (UNIDADE, MULTDIVIDE, FATORCONVERSAO) values ('KG', 'M', 1)"));
        // Installs the fake form for the screen. TearDown passes nullptr before the base teardown,
        // so nothing keeps pointing at m_form once the fixture goes.
        DefineFCdProd(&m_form);
    }
    void TearDown() override
    {
        DefineFCdProd(nullptr);
        CadastroTeste::TearDown();
    }
    // Reads PRODUNID ordered by unit as "product/unit/operation/factor", with '-' for a null
    // operation and -1 for a null factor, e.g. "000001/CX/-/-1".
    QString Gravadas()
    {
        return Valor(QStringLiteral("select list(L, ';') from (select CODPROD || '/' || UNIDADE || '/' || "
                                    "coalesce(MULTDIVIDE, '-') || '/' || coalesce(cast(FATORCONVERSAO as integer), "
                                    "-1) as L from PRODUNID order by UNIDADE)"))
            .toString();
    }
    void Abre(TelaUnidadesProduto& t)
    {
        t.f = new TFUnidPro;
        t.f->show();
    }
    TFormProdutoFalsoUnidadesProduto m_form;
};

TEST_F(UnidadesProduto, FatorVerificadoEGravacao)
{
    TGravadorMensagens mensagens;
    TelaUnidadesProduto t;
    Abre(t);
    EXPECT_EQ(t.Campo("Produto")->text(), QStringLiteral("GASOLINA"));
    EXPECT_FALSE(t.f->SgUtilizar->isColumnHidden(TFUnidPro::ColFator));
    // Row 1 of the registered list is KG here. Adding it twice still leaves one row, and the
    // second click gives the already-in-list message.
    t.f->SgCadastradas->setCurrentCell(1, 0);
    t.Clica("BtMais");
    t.Clica("BtMais");
    EXPECT_EQ(t.Linhas(), QStringLiteral("KG/M/1"));
    // A zero factor is refused with a message and the cell keeps 1. "x" is not an operation, so
    // the cell is emptied with the M/D message. Lowercase "m" is then taken as M.
    t.DigitaCelula(0, TFUnidPro::ColFator, QStringLiteral("0"));
    EXPECT_EQ(t.Linhas(), QStringLiteral("KG/M/1"));
    t.DigitaCelula(0, TFUnidPro::ColOperacao, QStringLiteral("x"));
    EXPECT_EQ(t.Linhas(), QStringLiteral("KG//1"));
    t.DigitaCelula(0, TFUnidPro::ColOperacao, QStringLiteral("m"));
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("Esta unidade já está na lista !"),
                           QStringLiteral("O fator de conversão tem que ser maior que zero!"),
                           QStringLiteral("Digite \"M\" para multiplicação e \"D\" para divisão!")}));
    t.Clica("BtOk");
    EXPECT_EQ(Gravadas(), QStringLiteral("000001/KG/M/1"));
    // Runs pending deleteLater calls so the screen closed by Ok is gone before the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Abre(t);
    EXPECT_EQ(t.Linhas(), QStringLiteral("KG/M/1"));
    // Including all replaces the list: both units are written with no operation and no factor, and
    // KG loses its earlier M/1.
    t.Clica("BtIncluiTodos");
    t.Clica("BtOk");
    EXPECT_EQ(Gravadas(), QStringLiteral("000001/CX/-/-1;000001/KG/-/-1"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(UnidadesProduto, SemFatorSoAUnidadeEOperacaoVaziaLidaDoCadastro)
{
    Executa(QStringLiteral("update PARATLM set FATORCONVERSAOUNID = 'N'"));
    Executa(QStringLiteral("insert into PRODUNID (CODPROD, UNIDADE) values ('000001', 'CX')"));
    Executa(QStringLiteral("insert into PRODUNID (CODPROD, UNIDADE) values ('000001', 'LT')"));
    TGravadorMensagens mensagens;
    TelaUnidadesProduto t;
    Abre(t);
    // With the factor off, the column is hidden. Rows stored without operation or factor show the
    // units register's CX D 12, while LT, absent from that register, shows M and 1. Ok writes
    // those shown values with no message.
    EXPECT_TRUE(t.f->SgUtilizar->isColumnHidden(TFUnidPro::ColFator));
    EXPECT_EQ(t.Linhas(), QStringLiteral("CX/D/12;LT/M/1"));
    t.Clica("BtOk");
    EXPECT_EQ(Gravadas(), QStringLiteral("000001/CX/D/12;000001/LT/M/1"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
