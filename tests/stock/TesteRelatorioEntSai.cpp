// The manual movement report: the rows chosen by the filter, the two layouts
// (with and without grade control), their totals, the abort, and the screen
// driven from its fields.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/RelatorioPosto.h"
#include "stock/FImpEntSai.h"
#include "stock/RelatorioEntSai.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Lines as they would print: each column written at its position.
class TSaidaCaptura : public TSaidaRelatorio
{
public:
    // Rebuilds the report as plain text lines, so tests can check text at fixed column positions.
    QStringList linhas;
    QString atual;
    QString nome;
    bool finalizada = false;
    bool Inicia(const QString& nomeRelatorio) override
    {
        nome = nomeRelatorio;
        return true;
    }
    void DefineTitulo(const QString& titulo) override { Title1 = titulo; }
    // Pads the pending line with spaces up to the column, cuts off whatever lies beyond it and
    // then appends the text. For example, "AB" at column 5 becomes "AB   " plus the text, and
    // "ABCDEF" at column 3 becomes "ABC" plus the text.
    void Coluna(const QString& texto, int coluna, bool fimLinha) override
    {
        if (atual.size() < coluna)
            atual = atual.leftJustified(coluna, QLatin1Char(' '));
        atual = atual.left(coluna) + texto;
        // A column that ends the line moves the pending text into linhas and starts an empty one.
        if (fimLinha) {
            linhas << atual;
            atual.clear();
        }
    }
    void Finaliza() override { finalizada = true; }
};

// What the screen's output wrote, kept after the screen drops it.
class TSaidaGuardada : public TSaidaCaptura
{
public:
    explicit TSaidaGuardada(TSaidaCaptura* destino) : m_destino(destino) {}
    // Copies everything written into the fixture's capture when the screen destroys its output, so
    // m_destino must outlive this object; the fixture keeps it in m_guardada.
    ~TSaidaGuardada() override
    {
        m_destino->linhas = linhas;
        m_destino->Title1 = Title1;
        m_destino->PageWidth = PageWidth;
        m_destino->finalizada = finalizada;
        m_destino->nome = nome;
    }

private:
    TSaidaCaptura* m_destino;
};

// Builds one report row in a fixed month and year from the given day, with description "PRODUTO "
// plus the code, unit UN, grade description AZUL and, by default, kind E.
TLinhaRelEntSai L(int dia, const char* doc, const char* prod, const char* grade, double qtd, double valor,
                  const char* tipo = "E")
{
    TLinhaRelEntSai l;
    l.Dt_Movimento = QDate(2026, 3, dia);
    l.Documento = QString::fromLatin1(doc);
    l.CodProd = QString::fromLatin1(prod);
    l.CodGrade = QString::fromLatin1(grade);
    l.Descricao = QStringLiteral("PRODUTO ") + l.CodProd;
    l.UnidadeEnt = QStringLiteral("UN");
    l.DescricaoGrade = QStringLiteral("AZUL");
    l.TipoMov = QString::fromLatin1(tipo);
    l.Quantidade = qtd;
    l.ValorUnit = valor;
    return l;
}

// Trims every line, so totals can be compared without counting the padding of their columns.
QStringList Aparados(const QStringList& l)
{
    QStringList r;
    for (const QString& s : l)
        r << s.trimmed();
    return r;
}

} // namespace

TEST(RelatorioEntSai, SemGradeTotalDoRelatorio)
{
    TSaidaCaptura s;
    const QVector<TLinhaRelEntSai> linhas{L(1, "D1", "000001", "0000", 2, 10), L(1, "D1", "000002", "0000", 1, 5.5),
                                          L(2, "D2", "000001", "0000", 1, 1000)};
    // Last two arguments false select the layout without grade control.
    EXPECT_TRUE(PGeraRelatorioEntSai(s, linhas, false, false));
    // Eight lines in all, starting with a blank line, with the item rows, a rule, and the total
    // further down.
    ASSERT_EQ(s.linhas.size(), 8);
    EXPECT_EQ(s.linhas[0], QString());
    EXPECT_TRUE(s.linhas[1].startsWith(QStringLiteral("01/03/2026  D1          000001  PRODUTO 000001"))) << s.linhas[1].toStdString();
    // From position 97 on come unit, kind, quantity, unit value and the line total 2 × 10 = 20,00.
    EXPECT_EQ(s.linhas[1].mid(97), QStringLiteral("UN       E                    2     10,00      20,00"));
    // The item line fills the report's full width of 149 characters.
    EXPECT_EQ(s.linhas[1].size(), 149);
    // Date and document are printed once.
    EXPECT_TRUE(s.linhas[2].startsWith(QString(24, QLatin1Char(' ')) + QStringLiteral("000002")));
    EXPECT_TRUE(s.linhas[4].contains(QStringLiteral("1.000,00")));
    EXPECT_EQ(s.linhas[5], QString(149, QLatin1Char('-')));
    // 20,00 + 5,50 + 1.000,00 = 1.025,50.
    EXPECT_EQ(s.linhas[6], QStringLiteral("Total:  1.025,50"));
}

TEST(RelatorioEntSai, ComGradeTotaisPorDocumentoOuPorProduto)
{
    const QVector<TLinhaRelEntSai> linhas{L(1, "D1", "000001", "0000", 2, 10), L(1, "D1", "000002", "0102", 1, 5),
                                          L(1, "D2", "000002", "0102", 3, 5), L(1, "D2", "000003", "0000", 1, 1)};
    TSaidaCaptura porDoc;
    EXPECT_TRUE(PGeraRelatorioEntSai(porDoc, linhas, true, false));
    // With the product flag off the totals follow the document: D1 is 2 × 10 + 1 × 5 = 25,00 and
    // D2 is 3 × 5 + 1 × 1 = 16,00.
    EXPECT_EQ(Aparados(porDoc.linhas).filter(QStringLiteral("Total")),
              (QStringList{"Total Geral:  25,00", "Total Geral:  16,00"}));
    EXPECT_TRUE(porDoc.linhas.contains(QStringLiteral("Documento: D2")));
    const int d1 = porDoc.linhas.indexOf(QStringLiteral("Documento: D1"));
    // In the grade layout each document gets its own header line, placed right under the line with
    // its date.
    EXPECT_EQ(porDoc.linhas[d1 - 1], QStringLiteral("Data: 01/03/2026"));
    // The grade cell is 22 characters at column 51: "0000" alone, and any other grade with " - "
    // and its description.
    EXPECT_EQ(porDoc.linhas[d1 + 2].mid(51, 22).trimmed(), QStringLiteral("0000"));
    EXPECT_EQ(porDoc.linhas[d1 + 3].mid(51, 22).trimmed(), QStringLiteral("0102 - AZUL"));

    // Product 000002 goes on from D1 into D2: one subtotal for both.
    TSaidaCaptura porProduto;
    EXPECT_TRUE(PGeraRelatorioEntSai(porProduto, linhas, true, true));
    // Product subtotals: 000001 is 2 × 10 = 20,00, 000002 is 1 × 5 + 3 × 5 = 20,00 across D1 and
    // D2, and 000003 is 1,00.
    EXPECT_EQ(Aparados(porProduto.linhas).filter(QStringLiteral("Total")),
              (QStringList{"Total:  20,00", "Total:  20,00", "Total:  1,00"}));
}

TEST(RelatorioEntSai, AbortoEncerraORelatorio)
{
    TSaidaCaptura s;
    const QVector<TLinhaRelEntSai> linhas{L(1, "D1", "000001", "0000", 2, 10), L(1, "D1", "000002", "0000", 1, 5)};
    // The callback answering true for 1 stops the report, and the function returns false.
    EXPECT_FALSE(PGeraRelatorioEntSai(s, linhas, false, false, [](int i) { return i == 1; }));
    // An aborted report still ends with two blank lines and the abort notice.
    EXPECT_EQ(s.linhas.mid(s.linhas.size() - 3),
              (QStringList{QString(), QString(), QStringLiteral("*****RELATÓRIO ABORTADO PELO USUÁRIO*****")}));
}

// Drives the real screen over a database with one product and three movements: in company 01 an
// entry A1 (2 × 10) and an exit B1 (1 × 3), and in company 02 an entry X1.
class RelatorioEntSaiTela : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT) values ('000001', 'OLEO', "
                               "'P', 'CX')"));
        const QList<QVariantList> linhas{{"01", "2026-03-01", "E", "A1", 2.0, 10.0},
                                         {"01", "2026-03-02", "S", "B1", 1.0, 3.0},
                                         {"02", "2026-03-02", "E", "X1", 9.0, 9.0}};
        for (const QVariantList& l : linhas)
            Executa(QStringLiteral("insert into MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV, DOCUMENTO, CODPROD, CODGRADE, "
                                   "QUANTIDADE, VALORUNIT) values (:P1, :P2, :P3, :P4, '000001', '0000', :P5, :P6)"),
                    l);
        TImpressaoRelatorioPosto impressao;
        // Records every report name the screen asks a destination for and answers with m_destino.
        impressao.PerguntaDestino = [this](QWidget*, const QString& nome) {
            m_perguntas << nome;
            return m_destino;
        };
        // Each report gets a fresh capture held by the fixture, while the screen receives a
        // TSaidaGuardada that copies into that capture when destroyed.
        impressao.CriaSaida = [this](QWidget*) -> std::unique_ptr<TSaidaRelatorio> {
            m_guardada = std::make_unique<TSaidaCaptura>();
            m_saida = m_guardada.get();
            return std::make_unique<TSaidaGuardada>(m_saida);
        };
        // The previous hooks are kept so TearDown can restore them; otherwise later code would
        // call lambdas holding this destroyed fixture.
        m_anterior = ImpressaoRelatorioPosto();
        DefineImpressaoRelatorioPosto(std::move(impressao));
    }
    void TearDown() override
    {
        // Only tests that built the screen have something to close.
        if (t.f)
            t.f->close();
        DefineImpressaoRelatorioPosto(m_anterior);
        CadastroTeste::TearDown();
    }
    TTelaTeste<TFImpEntSai> t;
    TGravadorMensagens m_msgs;
    // Destination answer given to the screen; one test switches it to "C" to show that nothing is
    // printed.
    QString m_destino = QStringLiteral("I");
    QStringList m_perguntas;
    // Stays null until the screen asks for an output, so a null afterwards proves nothing was
    // printed.
    TSaidaCaptura* m_saida = nullptr;
    std::unique_ptr<TSaidaCaptura> m_guardada;
    TImpressaoRelatorioPosto m_anterior;
};

TEST_F(RelatorioEntSaiTela, FiltrosVaziosImprimemTudoDaFilialELimpamAoFim)
{
    t.f = new TFImpEntSai;
    t.f->show();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Dt_Movimento"));
    // Enter on an empty date fills the widest bound: the earliest date here, the latest date on
    // the next field.
    t.Enter();
    EXPECT_EQ(t.f->Dt_Movimento->text(), QStringLiteral("01/01/1901"));
    t.Enter();
    EXPECT_EQ(t.f->Dt_Movimento2->text(), QStringLiteral("01/01/2999"));
    t.Clica("BtOk");
    // No message at all means no refusal and no empty-result notice.
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_perguntas, QStringList{QStringLiteral("FImpEntSai")});
    ASSERT_NE(m_saida, nullptr);
    EXPECT_EQ(m_saida->Title1, QStringLiteral("RELATORIO DE PRODUTOS ENTRADA/ SAIDA"));
    EXPECT_EQ(m_saida->PageWidth, 149);
    EXPECT_TRUE(m_saida->finalizada);
    const QString texto = m_saida->linhas.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("A1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("B1")));
    // X1 belongs to company 02, so the report keeps only rows of the company in use.
    EXPECT_FALSE(texto.contains(QStringLiteral("X1")));
    // The exit is added into the total as well: 2 × 10 + 1 × 3 = 23,00.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total:  23,00")));
    // After printing the filters are emptied and focus returns to the first date.
    EXPECT_TRUE(t.f->Dt_Movimento->Vazia());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Dt_Movimento"));
}

TEST_F(RelatorioEntSaiTela, TipoDocumentoEDestinoCancelado)
{
    // Grade control turned on enables the product-total box.
    Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = 'S'"));
    t.f = new TFImpEntSai;
    t.f->show();
    EXPECT_TRUE(t.f->ckTotProd->isEnabled());
    t.f->ckTotProd->setChecked(true);
    t.Enter();
    t.Enter();
    // Three Enters take the focus through the fields before the kind.
    t.Enter();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("TipoMov"));
    t.Digita(QStringLiteral("x"));
    t.Enter();
    // An unknown kind is refused on Enter with the message from FRecusaTipoMovEnSai.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Tipo inválido!")});
    t.Digita(QStringLiteral("s"));
    EXPECT_EQ(t.f->MostraMovimento->currentText(), QStringLiteral("Saída"));
    // Choosing the exit kind disables and unchecks the product-total box.
    EXPECT_FALSE(t.f->ckTotProd->isEnabled());
    EXPECT_FALSE(t.f->ckTotProd->isChecked());
    t.Clica("BtOk");
    ASSERT_NE(m_saida, nullptr);
    const QString texto = m_saida->linhas.join(QLatin1Char('\n'));
    // The kind filter keeps only the exit B1, printed in the grade layout with its document
    // header.
    EXPECT_TRUE(texto.contains(QStringLiteral("Documento: B1"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Documento: A1")));

    // Cancelled destination: nothing printed, the filters emptied all the same.
    m_saida = nullptr;
    m_msgs.registros.clear();
    m_destino = QStringLiteral("C");
    t.f->Documento->setText(QStringLiteral("A1"));
    t.Clica("BtOk");
    EXPECT_EQ(m_saida, nullptr);
    // Even a cancelled print empties the filters.
    EXPECT_EQ(t.f->Documento->text(), QString());
    // Nothing in the period.
    t.f->Dt_Movimento->setText(QStringLiteral("01/01/2020"));
    t.f->Dt_Movimento2->setText(QStringLiteral("31/01/2020"));
    t.Clica("BtOk");
    // An empty period stops with this message before any output is made.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não há registros para serem impressos!")});
}

// Enter on the kind's list drops it down on "Entrada" while the kind is
// blank; with a kind typed it checks the kind and moves on.
// Escape with the kind's list dropped down empties the kind and moves on;
// the screen stays open.
TEST_F(RelatorioEntSaiTela, EscapeNaListaDoTipoEsvaziaOTipo)
{
    t.f = new TFImpEntSai;
    t.f->show();
    t.f->TipoMov->setFocus();
    t.Digita(QStringLiteral("s"));
    EXPECT_EQ(t.f->MostraMovimento->currentText(), QStringLiteral("Saída"));
    t.f->MostraMovimento->setFocus();
    t.f->MostraMovimento->showPopup();
    ASSERT_TRUE(FListaAberta(t.f));
    // The key is sent to the list's view, because while the popup is open it has the keyboard.
    QTest::keyClick(t.f->MostraMovimento->view(), Qt::Key_Escape);
    EXPECT_FALSE(FListaAberta(t.f));
    EXPECT_TRUE(t.f->TipoMov->text().isEmpty());
    EXPECT_EQ(t.f->MostraMovimento->currentIndex(), -1);
    // Escape moves on to Ordem1 instead of closing the screen.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Ordem1"));
    EXPECT_TRUE(t.f->isVisible());
    EXPECT_TRUE(m_msgs.Textos().isEmpty());
}

TEST_F(RelatorioEntSaiTela, ListaDoTipoAbreComEnterSoComTipoEmBranco)
{
    t.f = new TFImpEntSai;
    t.f->show();
    t.f->MostraMovimento->setFocus();
    t.Enter();
    EXPECT_TRUE(FListaAberta(t.f));
    // The list opens on its first row without filling the kind.
    EXPECT_EQ(t.f->MostraMovimento->view()->currentIndex().row(), 0);
    EXPECT_TRUE(t.f->TipoMov->text().isEmpty());
    t.f->MostraMovimento->hidePopup();
    t.f->TipoMov->setFocus();
    t.Digita(QStringLiteral("e"));
    t.f->MostraMovimento->setFocus();
    t.Enter();
    // With a kind already typed, Enter validates it and moves on without opening the list.
    EXPECT_FALSE(FListaAberta(t.f));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Ordem1"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty());
}
