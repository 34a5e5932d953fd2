// The product label dialog driven by keys and clicks.
#include "../PdfTeste.h"
#include "BaseTeste.h"
#include "TelaTeste.h"
#include "core/Mensagens.h"
#include "core/db/MemTable.h"
#include "printing/labels/EtqPro.h"

#include <QPointer>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <tuple>
#include <gtest/gtest.h>

namespace {

// Each test gets five products and an open dialog on the test database. TearDown deletes the
// dialog and clears the PDF path for the next test.
class EtqPro : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        struct P {
            const char *cod, *desc, *ativo, *bloq;
            double preco;
        };
        // 000015 is inactive and 000016 is blocked, and the accented descriptions exercise the
        // alphabetical bounds.
        const P produtos[] = {{"000012", "3M FITA", "S", "N", 5.5},       {"000013", "ÁGUA MINERAL", "S", "N", 2},
                              {"000014", "ÓLEO 20W50", "S", "N", 30},     {"000015", "INATIVO", "N", "N", 1},
                              {"000016", "BLOQUEADO", "S", "S", 1}};
        for (const auto& p : produtos)
            Executa(QStringLiteral("INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, PRODBLOQUEADO, "
                                   "PRECO) VALUES (:P1, :P2, 'UN', :P3, :P4, :P5)"),
                    {QString::fromLatin1(p.cod), QString::fromUtf8(p.desc), QString::fromLatin1(p.ativo),
                     QString::fromLatin1(p.bloq), p.preco});
        m_f = new TFEtqPro;
        // With delete-on-close off, the dialog outlives a close and TearDown deletes it. If it is
        // destroyed first, the QPointer goes null, and deleting null does nothing.
        m_f->setAttribute(Qt::WA_DeleteOnClose, false);
        // The connection is set before show, because the dialog reads its lists when it is shown.
        m_f->DefineConexao(ZeZidivud.get());
        m_f->show();
        // Points the key-and-click helper at this dialog, so field names passed to it resolve
        // here.
        t.f = m_f;
    }
    void TearDown() override
    {
        // The PDF path is static, so it is cleared to keep the next test from printing into this
        // test's file.
        TFEtqPro::DefineArquivoPdf(QString());
        delete m_f.data();
        BaseTeste::TearDown();
    }
    void ClicaCelula(int l, int c)
    {
        TGradeTexto* g = m_f->GridProd;
        // A cell with no item has no rectangle to click, so an empty item is made first.
        if (!g->item(l, c))
            g->DefineTexto(l, c, QString());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(l, c)).center());
    }
    void DigitaNaGrade(const QString& texto)
    {
        // Return confirms the typed text in the grid cell.
        QTest::keyClicks(m_f->GridProd, texto);
        QTest::keyClick(m_f->GridProd, Qt::Key_Return);
    }
    QPointer<TFEtqPro> m_f;
    TTelaTeste<TFEtqPro> t;
};

TEST_F(EtqPro, CodigoDigitadoPreencheALinhaComAQuantidadePadrao)
{
    TGravadorMensagens msgs;
    // NumeroEtiquetas sets the count each newly filled row gets.
    t.Preenche("NumeroEtiquetas", QStringLiteral("3"));
    ClicaCelula(0, 1);
    DigitaNaGrade(QStringLiteral("12"));
    TGradeTexto* g = m_f->GridProd;
    EXPECT_EQ(msgs.Textos(), QStringList());
    // "12" is padded to six digits, and the row takes the description, the default count and a
    // mark.
    EXPECT_EQ(g->Texto(0, 1), QStringLiteral("000012"));
    EXPECT_EQ(g->Texto(0, 2), QStringLiteral("3M FITA"));
    EXPECT_EQ(g->Texto(0, 4), QStringLiteral("3"));
    EXPECT_TRUE(g->Marcada(0));
    // Confirming a row adds an empty row after it and moves the cursor there.
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_TRUE(m_f->BtImprimir->isEnabled());
    // Once a row is filled, printing is on and the printer type is locked.
    EXPECT_FALSE(m_f->CbTipoImpressora->isEnabled());

    // A fraction in "Nº Etq." is refused.
    ClicaCelula(0, 4);
    DigitaNaGrade(QStringLiteral("1,5"));
    // The fraction gives one message, and the cell keeps its previous "3".
    EXPECT_EQ(msgs.Textos().size(), 1);
    EXPECT_EQ(g->Texto(0, 4), QStringLiteral("3"));
}

TEST_F(EtqPro, ProdutoDesativadoOuBloqueado)
{
    struct Caso {
        QString cod, msg;
    };
    // Inactive, blocked and unknown codes each give their own message and leave the row empty and
    // unmarked.
    const Caso casos[] = {{QStringLiteral("15"), QStringLiteral("Produto desativado!")},
                          {QStringLiteral("16"), QStringLiteral("Produto bloqueado para venda!")},
                          {QStringLiteral("99"), QStringLiteral("Código não cadastrado!")}};
    for (const auto& c : casos) {
        TGravadorMensagens msgs;
        ClicaCelula(0, 1);
        DigitaNaGrade(c.cod);
        EXPECT_EQ(msgs.Textos(), QStringList{c.msg});
        EXPECT_TRUE(m_f->GridProd->Texto(0, 1).isEmpty());
        EXPECT_TRUE(m_f->GridProd->Texto(0, 2).isEmpty());
        EXPECT_FALSE(m_f->GridProd->Marcada(0));
    }
}

TEST_F(EtqPro, FiltroAlfabeticoSemLimitesTrazTodasAsDescricoes)
{
    TGravadorMensagens msgs;
    // With no bounds, every product is listed, the inactive and blocked ones included.
    t.Clica("BtProcessar");
    QStringList desc;
    for (int l = 0; l < m_f->GridProd->rowCount(); ++l)
        desc << m_f->GridProd->Texto(l, 2);
    EXPECT_TRUE(desc.contains(QStringLiteral("3M FITA")));
    EXPECT_TRUE(desc.contains(QStringLiteral("ÁGUA MINERAL")));
    EXPECT_TRUE(desc.contains(QStringLiteral("ÓLEO 20W50")));
    EXPECT_EQ(desc.size(), 5);
    EXPECT_TRUE(m_f->BtImprimir->isEnabled());

    // A bound on one side only.
    t.Clica("BtNovo");
    // A bound only on the end. ÁGUA MINERAL is left out along with ÓLEO 20W50, so the accented
    // letters sort after "B" here.
    t.Preenche("ProdutoFim", QStringLiteral("B"));
    t.Clica("BtProcessar");
    desc.clear();
    for (int l = 0; l < m_f->GridProd->rowCount(); ++l)
        desc << m_f->GridProd->Texto(l, 2);
    EXPECT_EQ(desc, (QStringList{QStringLiteral("3M FITA"), QStringLiteral("BLOQUEADO")}));
}

TEST_F(EtqPro, SaltosELinhasMarcadasNaImpressao)
{
    TGravadorMensagens msgs;
    const QString pdf = PastaTemporaria() + QStringLiteral("/pro.pdf");
    // Printing goes to this PDF instead of a printer.
    TFEtqPro::DefineArquivoPdf(pdf);
    // "DeskJet": code, description and price.
    m_f->CbTipoImpressora->setFocus();
    // The combo is stepped down with arrow keys until DeskJet is current.
    while (m_f->CbTipoImpressora->currentText() != QStringLiteral("DeskJet"))
        QTest::keyClick(m_f->CbTipoImpressora, Qt::Key_Down);
    t.Preenche("NumeroEtiquetas", QStringLiteral("2"));
    // Three positions are skipped before the first label.
    t.Preenche("NumSaltarEtq", QStringLiteral("3"));
    ClicaCelula(0, 1);
    DigitaNaGrade(QStringLiteral("12"));
    // Each confirmed row moves the cursor to the next, so the three codes fill rows 0 to 2.
    DigitaNaGrade(QStringLiteral("13"));
    DigitaNaGrade(QStringLiteral("14"));
    // The third row is unmarked by a double click.
    TGradeTexto* g = m_f->GridProd;
    // A double click: the first click, then the second one.
    const QPoint ponto = g->visualItemRect(g->item(2, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
    // The double click toggles the third row's mark off, so 000014 is left out of the print.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_FALSE(g->Marcada(2));
    t.Clica("BtImprimir");
    EXPECT_EQ(msgs.Textos(), QStringList());
    // The PDF's words, each with its position on the page.
    const auto palavras = PalavrasPdf(pdf);
    QList<double> xs12, ys12;
    int n13 = 0, n14 = 0;
    for (const auto& p : palavras) {
        if (p.texto == QLatin1String("000012")) {
            xs12 << p.x0;
            ys12 << p.y1;
        }
        n13 += p.texto == QLatin1String("000013");
        n14 += p.texto == QLatin1String("000014");
    }
    // NumeroEtiquetas of 2 prints each marked product twice.
    ASSERT_EQ(xs12.size(), 2);
    EXPECT_EQ(n13, 2);
    EXPECT_EQ(n14, 0);
    // Three positions skipped on a three-column sheet: the first label opens
    // the second row.
    const double pt = 72.0 / 2.45;
    // The first copy sits in the sheet's first column below the first row, and the second copy 7
    // units further right, in the next column of the same row.
    EXPECT_NEAR(xs12[0], 0.3 * pt, 1.0);
    EXPECT_GT(ys12[0], (0.3 + 2.8) * pt);
    EXPECT_NEAR(xs12[1], 7.3 * pt, 1.0);
}

} // namespace

namespace {

TEST_F(EtqPro, EtiquetaPersonalizadaPelaFolhaDeEtiquetas)
{
    // A 'P' label under code '001', whose statement has three PRODUTO columns and whose mask
    // formats money.
    Executa(QStringLiteral("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, COMANDO, MARGEMLATERAL, MARGEMSUPERIOR, "
                           "LARGURA, ALTURA, LINHA, COLUNA, FONTE, TAMANHOTEXTO, MASCARA, TABELA) VALUES ('001', "
                           "'GONDOLA', ' Select PRODUTO.CODPROD,PRODUTO.DESCRICAO,PRODUTO.PRECO From Produto ', 0.1, "
                           "0.5, 2.85, 1.65, 16, 5, 7, 15, '###,##0.00', 'P')"));
    TGravadorMensagens msgs;
    const QString pdf = PastaTemporaria() + QStringLiteral("/pers.pdf");
    TFEtqPro::DefineArquivoPdf(pdf);
    m_f->CbTipoImpressora->setFocus();
    while (m_f->CbTipoImpressora->currentText() != QStringLiteral("Personalizado"))
        QTest::keyClick(m_f->CbTipoImpressora, Qt::Key_Down);
    // Choosing Personalizado shows the label code field.
    EXPECT_TRUE(m_f->CodEtiq->isVisibleTo(m_f));
    m_f->CodEtiq->setFocus();
    // "1" is padded to "001" and loads that label. Its statement sets the grid columns: its three
    // columns plus two more, five in all.
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(m_f->CodEtiq->text(), QStringLiteral("001"));
    TGradeTexto* g = m_f->GridProd;
    ASSERT_EQ(g->columnCount(), 5);
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), QStringLiteral("PRODUTO.CODPROD"));
    t.Preenche("NumeroEtiquetas", QStringLiteral("2"));
    ClicaCelula(0, 1);
    DigitaNaGrade(QStringLiteral("14"));
    EXPECT_EQ(msgs.Textos(), QStringList());
    EXPECT_EQ(g->Texto(0, 1), QStringLiteral("000014"));
    EXPECT_EQ(g->Texto(0, 2), QStringLiteral("ÓLEO 20W50"));
    // The price goes through the label's mask.
    EXPECT_EQ(g->Texto(0, 3), QStringLiteral("30,00"));
    EXPECT_EQ(g->Texto(0, 4), QStringLiteral("2"));
    t.Clica("BtImprimir");
    EXPECT_EQ(msgs.Textos(), QStringList());
    int precos = 0;
    for (const auto& p : PalavrasPdf(pdf))
        precos += p.texto == QLatin1String("30,00");
    // Two copies put the formatted price twice in the PDF.
    EXPECT_EQ(precos, 2);
}

TEST_F(EtqPro, PersonalizadoSemEtiquetaNaoFiltra)
{
    TGravadorMensagens msgs;
    m_f->CbTipoImpressora->setFocus();
    while (m_f->CbTipoImpressora->currentText() != QStringLiteral("Personalizado"))
        QTest::keyClick(m_f->CbTipoImpressora, Qt::Key_Down);
    // Personalizado with no label chosen refuses the filter and leaves printing off.
    t.Clica("BtProcessar");
    EXPECT_EQ(msgs.Textos(),
              QStringList{QStringLiteral("Escolha o tipo de impressora antes de fazer qualquer filtro!")});
    EXPECT_FALSE(m_f->BtImprimir->isEnabled());
}

} // namespace

#include "core/LoginContext.h"

namespace {

// The imports filter by company, so these tests run as company "01" and put the previous company
// back afterwards.
class EtqProImporta : public EtqPro
{
protected:
    void SetUp() override
    {
        EtqPro::SetUp();
        m_empresa = LoginContext().CodEmpresa;
        LoginContext().CodEmpresa = QStringLiteral("01");
    }
    void TearDown() override
    {
        LoginContext().CodEmpresa = m_empresa;
        EtqPro::TearDown();
    }
    // Code and count of each filled row; the empty row after the last one is skipped.
    QList<QPair<QString, QString>> Linhas() const
    {
        QList<QPair<QString, QString>> r;
        for (int l = 0; l < m_f->GridProd->rowCount(); ++l)
            if (!m_f->GridProd->Texto(l, 1).isEmpty())
                r << qMakePair(m_f->GridProd->Texto(l, 1), m_f->GridProd->Texto(l, 4));
        return r;
    }
    void DuploClique(QTableWidget* t, int l)
    {
        // Clicks column 2 of the row, which must already hold an item.
        const QPoint p = t->visualItemRect(t->item(l, 2)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
    }
    // Enter on the empty dates of the invoice box: the widest period.
    void PeriodoAberto()
    {
        for (QLineEdit* data : {m_f->DataIni, m_f->DataFim}) {
            data->setFocus();
            t.Enter();
        }
    }
    QString m_empresa;
};

// The invoice filter needs both dates; nothing is listed without them.
TEST_F(EtqProImporta, FiltroDeNotasPedeAsDuasDatas)
{
    Executa(QStringLiteral("INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000001', 'DISTRIBUIDORA')"));
    Executa(QStringLiteral("INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA) VALUES "
                           "('01', '000001', '123', '2026-01-10', '2026-01-11')"));
    TGravadorMensagens msgs;
    // Opens the invoice box.
    t.Clica("BtNF");
    struct Caso {
        const char* inicio;
        const char* fim;
        const char* aviso;
        const char* foco;
    };
    // The start date is checked first, so with both dates empty only its message shows. Focus goes
    // to the field named in each case.
    for (const Caso& c : {Caso{"", "", "Data inicial deve ser preenchida!", "DataIni"},
                          Caso{"", "31122026", "Data inicial deve ser preenchida!", "DataIni"},
                          Caso{"01012026", "", "Data final deve ser preenchida!", "DataFim"}}) {
        // Messages are cleared each round, so each round expects exactly one.
        msgs.registros.clear();
        for (const auto& [campo, texto] : {std::pair{m_f->DataIni, c.inicio}, std::pair{m_f->DataFim, c.fim}}) {
            campo->setFocus();
            // keyClicks appends to the field, so the field is cleared first.
            campo->clear();
            QTest::keyClicks(campo, QString::fromLatin1(texto));
        }
        t.Clica("BtFiltroNf");
        EXPECT_EQ(msgs.Textos(), QStringList{QString::fromUtf8(c.aviso)}) << c.inicio << "-" << c.fim;
        const QTableWidgetItem* nota = m_f->GridFornecedor->item(0, 2);
        // The invoice grid stays unfilled: it has no item there, or an empty one.
        EXPECT_TRUE(!nota || nota->text().isEmpty()) << c.inicio << "-" << c.fim;
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
        // The box stays open after a refused filter.
        EXPECT_TRUE(m_f->GbNota->isVisible());
    }
    // Both typed: the invoices of the period.
    msgs.registros.clear();
    m_f->DataIni->setFocus();
    m_f->DataIni->clear();
    QTest::keyClicks(m_f->DataIni, QStringLiteral("01012026"));
    m_f->DataFim->setFocus();
    QTest::keyClicks(m_f->DataFim, QStringLiteral("31012026"));
    t.Clica("BtFiltroNf");
    EXPECT_EQ(msgs.Textos(), QStringList());
    ASSERT_EQ(m_f->GridFornecedor->rowCount(), 1);
    EXPECT_EQ(m_f->GridFornecedor->item(0, 2)->text(), QStringLiteral("123"));
}

TEST_F(EtqProImporta, NotaComQuantidadeDaNf)
{
    Executa(QStringLiteral("INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000001', 'DISTRIBUIDORA')"));
    Executa(QStringLiteral("INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA) VALUES "
                           "('01', '000001', '123', '2026-01-10', '2026-01-11')"));
    Executa(QStringLiteral("INSERT INTO NFENTRI (CODEMPRESA, CODFORNEC, NUMERONF, CODPROD, QTDUNIDSAIDA) VALUES "
                           "('01', '000001', '123', '000012', 2)"));
    Executa(QStringLiteral("INSERT INTO NFENTRI (CODEMPRESA, CODFORNEC, NUMERONF, CODPROD, QTDUNIDSAIDA) VALUES "
                           "('01', '000001', '123', '000013', 2.5)"));
    TGravadorMensagens msgs;
    t.Clica("BtNF");
    EXPECT_TRUE(m_f->GbNota->isVisible());
    // While the box is open, the product filter is off.
    EXPECT_FALSE(m_f->BtProcessar->isEnabled());
    // Toggles QtdDaNf, so counts come from the invoice items instead of NumeroEtiquetas.
    QTest::mouseClick(m_f->QtdDaNf, Qt::LeftButton, {}, QPoint(8, m_f->QtdDaNf->height() / 2));
    PeriodoAberto();
    t.Clica("BtFiltroNf");
    ASSERT_EQ(m_f->GridFornecedor->rowCount(), 1);
    // The double click imports the invoice's items and closes the box.
    DuploClique(m_f->GridFornecedor, 0);
    EXPECT_EQ(msgs.Textos(), QStringList());
    EXPECT_FALSE(m_f->GbNota->isVisible());
    // 000013's 2.5 on the invoice comes out as 2 labels.
    EXPECT_EQ(Linhas(), (QList<QPair<QString, QString>>{{QStringLiteral("000012"), QStringLiteral("2")},
                                                        {QStringLiteral("000013"), QStringLiteral("2")}}));
    EXPECT_TRUE(m_f->BtImprimir->isEnabled());
}

TEST_F(EtqProImporta, MovimentoInteiroComArredondamentoEProdutoExcluido)
{
    // Document D1 has one 'S' item and three 'E' items, one of them 000099, which is not in
    // PRODUTO.
    for (const auto& [tipo, cod, qtd] :
         {std::tuple{"E", "000012", 2.5}, std::tuple{"S", "000013", 3.5}, std::tuple{"E", "000014", 2.6},
          std::tuple{"E", "000099", 1.0}})
        Executa(QStringLiteral("INSERT INTO MVENTSAI (CODEMPRESA, DOCUMENTO, DT_MOVIMENTO, TIPOMOV, CODPROD, "
                               "QUANTIDADE) VALUES ('01', 'D1', '2026-01-10', :P1, :P2, :P3)"),
                {QString::fromLatin1(tipo), QString::fromLatin1(cod), qtd});
    TGravadorMensagens msgs;
    t.Clica("BtMovimento");
    t.Preenche("TipoMov", QStringLiteral("S"));
    // Filtering by 'S' lists the document once.
    t.Clica("BtFiltroMov");
    ASSERT_EQ(m_f->GridEntSai->rowCount(), 1);
    // Importing it brings every item of the document, whatever its type.
    DuploClique(m_f->GridEntSai, 0);
    // The unregistered product is skipped with one message.
    EXPECT_EQ(msgs.Textos(),
              QStringList{QStringLiteral("Produto 000099 não cadastrado: o item não será importado.")});
    // Counts 2.5, 3.5 and 2.6 become 2, 4 and 3, so halves go to the even neighbour.
    EXPECT_EQ(Linhas(), (QList<QPair<QString, QString>>{{QStringLiteral("000012"), QStringLiteral("2")},
                                                        {QStringLiteral("000013"), QStringLiteral("4")},
                                                        {QStringLiteral("000014"), QStringLiteral("3")}}));
}

TEST_F(EtqProImporta, PesquisaVaziaPerguntaPorNovaConsulta)
{
    TGravadorMensagens msgs;
    // The question about a new search is answered no.
    msgs.respostas = {false};
    t.Clica("BtMovimento");
    t.Preenche("Documento", QStringLiteral("NADA"));
    t.Clica("BtFiltroMov");
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Não foi encontrado registros!\rDeseja uma nova consulta?")});
    // The no answer closes the box and gives the movement button back.
    EXPECT_FALSE(m_f->GbMovimento->isVisible());
    EXPECT_TRUE(m_f->BtMovimento->isEnabled());
}

TEST(QuantidadeEtiquetas, MeioParaOPar)
{
    // Halves go to the even number, any positive amount below one gives 1, and zero gives 0.
    const std::pair<double, int> casos[] = {{2.5, 2}, {3.5, 4}, {2.6, 3}, {2, 2}, {0.4, 1}, {0, 0}};
    for (const auto& [q, n] : casos)
        EXPECT_EQ(FQuantidadeEtiquetas(q), n) << q;
}

TEST(QuantidadeEtiquetas, ContagemDigitadaNaGrade)
{
    // Blanks are trimmed and a dot groups thousands, so " 1.000 " gives 1000. An empty text fails
    // without Repoe set, while a fraction, zero or a negative number fails with Repoe set.
    const struct {
        const char* texto;
        int quantidade;
        const char* erro;
        bool repoe;
    } casos[] = {{"3", 3, "", false},
                 {" 1.000 ", 1000, "", false},
                 {"", 0, "Quantidade não pode ficar em branco!", false},
                 {"2,5", 0, "Quantidade deve ser um número inteiro!", true},
                 {"0", 0, "Quantidade deve ser maior que zero!", true},
                 {"-2", -2, "Quantidade deve ser maior que zero!", true}};
    for (const auto& c : casos) {
        const TQtdEtiquetas q = FQtdEtiquetas(QString::fromUtf8(c.texto));
        EXPECT_EQ(q.Erro, QString::fromUtf8(c.erro)) << c.texto;
        EXPECT_EQ(q.Repoe, c.repoe) << c.texto;
        // The quantity is checked only when there is no error, because -2 comes back with its
        // value beside its error.
        if (q.Erro.isEmpty())
            EXPECT_EQ(q.Quantidade, c.quantidade) << c.texto;
    }
}

// The records the labels print from: the skipped blanks, then each row's
// product as many times as its count; a count that is no whole number
// stops with its message.
TEST_F(EtqPro, RegistrosDasEtiquetasSemATela)
{
    TConsultasEtqPro consultas(ZeZidivud.get());
    // Produto gives the product when the code is registered and nothing otherwise.
    // FRecusaProdutoEtq turns the product into its refusal message, which is empty when the
    // product can be printed.
    const std::optional<TProdutoEtq> inativo = consultas.Produto(QStringLiteral("000015"));
    ASSERT_TRUE(inativo.has_value());
    EXPECT_EQ(FRecusaProdutoEtq(*inativo), QStringLiteral("Produto desativado!"));
    EXPECT_EQ(FRecusaProdutoEtq(*consultas.Produto(QStringLiteral("000016"))), QStringLiteral("Produto bloqueado para venda!"));
    EXPECT_TRUE(FRecusaProdutoEtq(*consultas.Produto(QStringLiteral("000012"))).isEmpty());
    EXPECT_FALSE(consultas.Produto(QStringLiteral("999999")).has_value());

    TMemTable tmp;
    // Two skipped blanks come first, then 000012 twice and 000014 once, with " 1 " trimmed. An
    // empty result means no error.
    EXPECT_TRUE(consultas
                    .PreencheProdTmp(tmp, 2,
                                     {{QStringLiteral("000012"), QStringLiteral("2")},
                                      {QStringLiteral("000014"), QStringLiteral(" 1 ")}})
                    .isEmpty());
    QStringList codigos;
    for (tmp.First(); !tmp.Eof(); tmp.Next())
        codigos << tmp.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    EXPECT_EQ(codigos, (QStringList{QString(), QString(), QStringLiteral("000012"), QStringLiteral("000012"),
                                    QStringLiteral("000014")}));
    // A count that is not a whole number returns its message instead of an empty text.
    EXPECT_EQ(consultas.PreencheProdTmp(tmp, 0, {{QStringLiteral("000012"), QStringLiteral("1,5")}}),
              QStringLiteral("'1,5' não é um valor inteiro válido."));
}

} // namespace

namespace {

TEST_F(EtqPro, CamposDoFiltroConferidosNoEnter)
{
    Executa(QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('007', 'LUBRIFICANTES')"));
    TGravadorMensagens msgs;
    m_f->Grupo->setFocus();
    // "7" is padded to "007", and its description is shown in LbGrupo.
    t.Preenche(QStringLiteral("7"));
    EXPECT_EQ(m_f->Grupo->text(), QStringLiteral("007"));
    EXPECT_EQ(m_f->LbGrupo->text(), QStringLiteral("LUBRIFICANTES"));
    m_f->Grupo->setFocus();
    m_f->Grupo->selectAll();
    // An unregistered group gives its message and clears the field.
    t.Preenche(QStringLiteral("8"));
    EXPECT_TRUE(m_f->Grupo->text().isEmpty());
    // Numeric order makes the product bounds codes rather than descriptions.
    QTest::mouseClick(m_f->RdNumerica, Qt::LeftButton, {}, QPoint(8, m_f->RdNumerica->height() / 2));
    m_f->ProdutoInic->setFocus();
    t.Preenche(QStringLiteral("14"));
    m_f->ProdutoFim->setFocus();
    // An end below the start is refused and cleared, while the start keeps its padded code.
    t.Preenche(QStringLiteral("13"));
    EXPECT_EQ(msgs.Textos(), (QStringList{QStringLiteral("Grupo não cadastrado!"),
                                          QStringLiteral("Produto final não pode ser menor que o inicial!")}));
    EXPECT_EQ(m_f->ProdutoInic->text(), QStringLiteral("000014"));
    EXPECT_TRUE(m_f->ProdutoFim->text().isEmpty());
}

TEST_F(EtqPro, DeleteExcluiOItemConfirmado)
{
    TGravadorMensagens msgs;
    ClicaCelula(0, 1);
    DigitaNaGrade(QStringLiteral("12"));
    DigitaNaGrade(QStringLiteral("13"));
    // The yes answer is queued just before Delete, for the confirmation Delete asks.
    msgs.respostas = {true};
    ClicaCelula(0, 1);
    QTest::keyClick(m_f->GridProd, Qt::Key_Delete);
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Confirma exclusão do item?")});
    // The deleted row goes, and 000013 moves up to row 0.
    EXPECT_EQ(m_f->GridProd->Texto(0, 1), QStringLiteral("000013"));
    EXPECT_TRUE(m_f->BtImprimir->isEnabled());
}

} // namespace

#include "printing/TelaImp.h"

namespace {

TEST_F(EtqPro, MatricialPassaPeloDestinoDaImpressao)
{
    TGravadorMensagens msgs;
    // Runs as each dialog opens; on the print destination dialog it clicks cancel.
    msgs.aoAbrirDialogo = [](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d))
            QTest::mouseClick(tela->BtCancelar, Qt::LeftButton);
    };
    // Matricial is the type the dialog starts with.
    EXPECT_EQ(m_f->CbTipoImpressora->currentText(), QStringLiteral("Matricial"));
    ClicaCelula(0, 1);
    DigitaNaGrade(QStringLiteral("12"));
    t.Clica("BtImprimir");
    // Printing in Matricial goes through the TelaImp dialog.
    EXPECT_EQ(msgs.dialogos, QStringList{QStringLiteral("TelaImp")});
    // Cancelled: the dialog is reset and nothing is printed.
    EXPECT_TRUE(m_f->GridProd->Texto(0, 1).isEmpty());
    EXPECT_FALSE(m_f->BtImprimir->isEnabled());
}

} // namespace

namespace {

// Products 12, 13 and 14 share group, manufacturer, supplier and location, except that 13 has
// subgroup 001 and 14 has no location.
class EtqProFiltros : public EtqPro
{
protected:
    void SetUp() override
    {
        EtqPro::SetUp();
        Executa(QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('001', 'DIVERSOS')"));
        for (const char* sub : {"001", "002"})
            Executa(QStringLiteral("INSERT INTO SUBGRUP (CODGRUPO, CODSUBGRUPO, DESCRICAO) VALUES ('001', :P1, :P2)"),
                    {QString::fromLatin1(sub), QStringLiteral("SUB ") + QString::fromLatin1(sub)});
        Executa(QStringLiteral("INSERT INTO CADFABR (CODFABRIC, DESCRICAO) VALUES ('00001', 'FABRICA')"));
        Executa(QStringLiteral("INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000001', 'DISTRIBUIDORA')"));
        Executa(QStringLiteral("INSERT INTO LOCPROD (CODLOCAL, DESCRICAO) VALUES ('00000001', 'PRATELEIRA')"));
        Executa(QStringLiteral("UPDATE PRODUTO SET CODGRUPO = '001', CODSUBGRUPO = '002', CODFABRIC = '00001', "
                               "PRINCIPALFORNEC = '000001', CODLOCAL = '00000001' WHERE CODPROD IN ('000012', "
                               "'000013', '000014')"));
        // Each product differs from the others in one filter only.
        Executa(QStringLiteral("UPDATE PRODUTO SET CODSUBGRUPO = '001' WHERE CODPROD = '000013'"));
        Executa(QStringLiteral("UPDATE PRODUTO SET CODLOCAL = NULL WHERE CODPROD = '000014'"));
        // The lists are read when the dialog is shown.
        m_f->hide();
        m_f->show();
    }
    // Codes of the filled rows, skipping the empty one after them.
    QStringList Codigos() const
    {
        QStringList r;
        for (int l = 0; l < m_f->GridProd->rowCount(); ++l)
            if (!m_f->GridProd->Texto(l, 1).isEmpty())
                r << m_f->GridProd->Texto(l, 1);
        return r;
    }
};

// Each filter's code completed with zeros and looked up; a subgroup only
// among its group's.
TEST_F(EtqProFiltros, CodigosDosFiltrosConferidosSemATela)
{
    Executa(QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('002', 'OUTROS')"));
    Executa(QStringLiteral("INSERT INTO SUBGRUP (CODGRUPO, CODSUBGRUPO, DESCRICAO) VALUES ('002', '003', 'SUB 003')"));
    // ConfereCodigo runs the same checks as the dialog's filter fields, without the screen.
    const TConsultasEtqPro consultas(ZeZidivud.get());
    struct Caso {
        TFiltroCodigoEtq filtro;
        const char *digitado, *grupo, *codigo, *descricao, *erro;
    } casos[] = {
        {TFiltroCodigoEtq::Grupo, "1", "", "001", "DIVERSOS", ""},
        {TFiltroCodigoEtq::Grupo, "9", "", "009", "", "Grupo não cadastrado!"},
        {TFiltroCodigoEtq::SubGrupo, "2", "1", "002", "SUB 002", ""},
        {TFiltroCodigoEtq::SubGrupo, "3", "", "003", "SUB 003", ""},
        {TFiltroCodigoEtq::SubGrupo, "3", "001", "003", "", "Codigo subgrupo não cadastrado!"},
        {TFiltroCodigoEtq::Fabricante, "1", "", "00001", "FABRICA", ""},
        {TFiltroCodigoEtq::Fabricante, "2", "", "00002", "", "Fabricante não cadastrado!"},
        {TFiltroCodigoEtq::Fornecedor, " 1 ", "", "000001", "DISTRIBUIDORA", ""},
        {TFiltroCodigoEtq::Fornecedor, "2", "", "000002", "", "Fornecedor não cadastrado!"},
        {TFiltroCodigoEtq::Local, "1", "", "00000001", "PRATELEIRA", ""},
        {TFiltroCodigoEtq::Local, "2", "", "00000002", "", "Local não cadastrado!"},
        {TFiltroCodigoEtq::Produto, "13", "", "000013", "ÁGUA MINERAL", ""},
        {TFiltroCodigoEtq::Produto, "99", "", "000099", "", "Produto inválido!"},
    };
    // Each filter trims and pads to its own width: 3 for group and subgroup, 5 for manufacturer, 6
    // for supplier and product, 8 for location. A failed lookup still returns the padded code,
    // with an empty description. A subgroup given a group is looked up within that group, and
    // without one it is found in whichever group holds it.
    for (const Caso& c : casos) {
        const TCodigoFiltroEtq r =
            consultas.ConfereCodigo(c.filtro, QString::fromLatin1(c.digitado), QString::fromLatin1(c.grupo));
        EXPECT_EQ(r.Codigo, QString::fromLatin1(c.codigo)) << c.digitado;
        EXPECT_EQ(r.Descricao, QString::fromUtf8(c.descricao)) << c.codigo;
        EXPECT_EQ(r.Erro, QString::fromUtf8(c.erro)) << c.codigo;
    }
}

TEST_F(EtqProFiltros, FiltrosComListasDeDescricao)
{
    TGravadorMensagens msgs;
    struct Caso {
        QLineEdit* campo;
        const char* digitado;
        const char* codigo;
        QComboBox* lista;
        const char* descricao;
    } casos[] = {
        {m_f->Grupo, "1", "001", m_f->MostraGrupo, "DIVERSOS"},
        {m_f->SubGrupo, "2", "002", m_f->MostraSubGrupo, "SUB 002"},
        {m_f->Fabricante, "1", "00001", m_f->MostraFabricante, "FABRICA"},
        {m_f->Fornecedor, "1", "000001", m_f->MostraFornecedor, "DISTRIBUIDORA"},
        {m_f->Local, "1", "00000001", m_f->MostraLocal, "PRATELEIRA"},
    };
    for (const Caso& c : casos) {
        c.campo->setFocus();
        // Each code typed also fills its description list.
        t.Preenche(QString::fromLatin1(c.digitado));
        EXPECT_EQ(c.campo->text(), QString::fromLatin1(c.codigo)) << c.codigo;
        EXPECT_EQ(c.lista->currentText(), QString::fromLatin1(c.descricao)) << c.codigo;
    }
    EXPECT_EQ(msgs.Textos(), QStringList());
    t.Clica("BtProcessar");
    // With all five filters set, 000013 falls out on its subgroup and 000014 on its missing
    // location.
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("000012")});

    // A code that is not registered is refused and cleared, each with its message.
    t.Clica("BtNovo");
    const std::pair<QLineEdit*, const char*> recusas[] = {
        {m_f->SubGrupo, "Codigo subgrupo não cadastrado!"},
        {m_f->Fabricante, "Fabricante não cadastrado!"},
        {m_f->Fornecedor, "Fornecedor não cadastrado!"},
        {m_f->Local, "Local não cadastrado!"},
    };
    for (const auto& [campo, mensagem] : recusas) {
        msgs.registros.clear();
        campo->setFocus();
        t.Preenche(QStringLiteral("9"));
        EXPECT_EQ(msgs.Textos(), QStringList{QString::fromUtf8(mensagem)});
        EXPECT_EQ(campo->text(), QString());
        // The refused field keeps the focus.
        EXPECT_EQ(t.FocoNome(), campo->objectName());
    }

    // Choosing in a list writes its code; leaving the group clears the subgroup.
    msgs.registros.clear();
    m_f->MostraFabricante->setFocus();
    // Moving down in the list picks FABRICA and writes its code into Fabricante.
    QTest::keyClick(m_f->MostraFabricante, Qt::Key_Down);
    EXPECT_EQ(m_f->Fabricante->text(), QStringLiteral("00001"));
    m_f->SubGrupo->setText(QStringLiteral("001"));
    m_f->Grupo->setFocus();
    t.Preenche(QStringLiteral("1"));
    // Entering the group again clears the subgroup.
    EXPECT_EQ(m_f->SubGrupo->text(), QString());
    // The subgroup list is reloaded with that group's two subgroups.
    EXPECT_EQ(m_f->MostraSubGrupo->count(), 2);
    t.Clica("BtProcessar");
    // After BtNovo, only the group and the manufacturer are set, and all three products share
    // both.
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("000012"), QStringLiteral("000013"), QStringLiteral("000014")}));
}

TEST_F(EtqProFiltros, CodigoVazioAbreAPesquisaDeProdutos)
{
    TGravadorMensagens msgs;
    int aberturas = 0;
    // The first search dialog closes with no choice; the later ones type "3M" and take the match.
    msgs.aoAbrirDialogo = [&](QDialog* d) {
        ++aberturas;
        if (aberturas == 1)
            return; // closed without a choice
        auto* texto = d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
        QTest::keyClicks(texto, QStringLiteral("3M"));
        QTest::keyClick(texto, Qt::Key_Return);
    };
    ClicaCelula(0, 1);
    // Return on an empty code cell opens the product search.
    QTest::keyClick(m_f->GridProd, Qt::Key_Return);
    // With no choice, the cursor stays on the code column and the cell stays empty.
    EXPECT_EQ(m_f->GridProd->currentColumn(), 1);
    EXPECT_TRUE(m_f->GridProd->Texto(0, 1).isEmpty());
    QTest::keyClick(m_f->GridProd, Qt::Key_Return);
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(m_f->GridProd->Texto(0, 1), QStringLiteral("000012"));
    EXPECT_EQ(m_f->GridProd->Texto(0, 2), QStringLiteral("3M FITA"));
    // The chosen product gets a count of 1, and the cursor jumps to the count column.
    EXPECT_EQ(m_f->GridProd->Texto(0, 4), QStringLiteral("1"));
    EXPECT_EQ(m_f->GridProd->currentColumn(), 4);
    QTest::keyClick(m_f->GridProd, Qt::Key_Return);
    // Return on the count marks the row and turns printing on.
    EXPECT_TRUE(m_f->GridProd->Marcada(0));
    EXPECT_TRUE(m_f->BtImprimir->isEnabled());

    // The same on an empty "Produto Inicial" in numeric order.
    m_f->RdNumerica->click();
    m_f->ProdutoInic->setFocus();
    // Enter on the empty start bound opens the same search; this third opening picks 3M FITA.
    t.Enter();
    EXPECT_EQ(m_f->ProdutoInic->text(), QStringLiteral("000012"));
    EXPECT_EQ(m_f->findChild<QLabel*>(QStringLiteral("LbProdutoInic"))->text(), QStringLiteral("3M FITA"));
    EXPECT_EQ(msgs.Textos(), QStringList());
}

TEST_F(EtqProFiltros, EscapeDuranteAImpressaoSoAvisa)
{
    TGravadorMensagens msgs;
    msgs.aoAbrirDialogo = [&](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d)) {
            // Escape while the print dialog is open only warns, and the dialog is then cancelled.
            QTest::keyClick(m_f, Qt::Key_Escape);
            QTest::mouseClick(tela->BtCancelar, Qt::LeftButton);
        }
    };
    ClicaCelula(0, 1);
    DigitaNaGrade(QStringLiteral("12"));
    t.Clica("BtImprimir");
    EXPECT_TRUE(msgs.Textos().contains(QString::fromUtf8(
        " A tecla  ESC foi pressionada.\r Isso não atrapalhará sua impressão, apenas não pressione esta tecla\r no "
        "momento do processamento do relatório de etiquetas.")))
        << msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The Escape leaves the form open.
    EXPECT_TRUE(m_f->isVisible());
}

TEST_F(EtqProFiltros, CaixasDeImportacao)
{
    TGravadorMensagens msgs;
    t.Clica("BtNF");
    // While the box is open the type and the label panel are locked.
    EXPECT_FALSE(m_f->CbTipoImpressora->isEnabled());
    EXPECT_FALSE(m_f->BtConfigurar->isEnabled());
    EXPECT_FALSE(m_f->CodEtiq->isEnabled());
    // The supplier is checked and shown in its list; the dates are masked.
    m_f->CodFornec->setFocus();
    // "1" is padded to "000001", and the supplier is shown in its list.
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(m_f->CodFornec->text(), QStringLiteral("000001"));
    EXPECT_EQ(m_f->MostraFornecNf->currentText(), QStringLiteral("DISTRIBUIDORA"));
    m_f->CodFornec->setFocus();
    m_f->CodFornec->clear();
    t.Preenche(QStringLiteral("9"));
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Fornecedor não cadastrado!")});
    msgs.registros.clear();
    m_f->DataIni->setFocus();
    // Enter on an empty start date fills in the earliest date of the range.
    t.Enter();
    EXPECT_EQ(m_f->DataIni->text(), QStringLiteral("01/01/1950"));
    m_f->DataFim->setFocus();
    // Typed digits get the date's slashes.
    QTest::keyClicks(m_f->DataFim, QStringLiteral("31122026"));
    t.Enter();
    EXPECT_EQ(m_f->DataFim->text(), QStringLiteral("31/12/2026"));
    EXPECT_EQ(msgs.Textos(), QStringList());
    // Escape closes the box as its "&Cancelar" does.
    QTest::keyClick(m_f->DataFim, Qt::Key_Escape);
    // Escape closes the box only; the form stays open and BtNF is given back.
    EXPECT_FALSE(m_f->GbNota->isVisible());
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_TRUE(m_f->BtNF->isEnabled());

    // The movement type shows its name as soon as its letter is typed.
    t.Clica("BtMovimento");
    // Lower-case letters are accepted, and each shows its movement name at once.
    const std::pair<const char*, const char*> tipos[] = {{"s", "Saída"}, {"e", "Entrada"}, {"c", "Compra"}};
    for (const auto& [letra, nome] : tipos) {
        m_f->TipoMov->setFocus();
        m_f->TipoMov->clear();
        QTest::keyClicks(m_f->TipoMov, QString::fromLatin1(letra));
        EXPECT_EQ(m_f->MostraMovimento->currentText(), QString::fromUtf8(nome));
    }
    m_f->TipoMov->setFocus();
    m_f->TipoMov->clear();
    QTest::keyClicks(m_f->TipoMov, QStringLiteral("x"));
    // An unknown letter is refused on Enter and cleared.
    t.Enter();
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Tipo inválido!")});
    EXPECT_EQ(m_f->TipoMov->text(), QString());
}

TEST_F(EtqProFiltros, EnterNaListaDeNotasImporta)
{
    const QString empresa = LoginContext().CodEmpresa;
    // The invoice belongs to company "01"; the previous company is put back at the end.
    LoginContext().CodEmpresa = QStringLiteral("01");
    Executa(QStringLiteral("INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA) VALUES "
                           "('01', '000001', '77', '2026-01-10', '2026-01-11')"));
    Executa(QStringLiteral("INSERT INTO NFENTRI (CODEMPRESA, CODFORNEC, NUMERONF, CODPROD, QTDUNIDSAIDA) VALUES "
                           "('01', '000001', '77', '000014', 3)"));
    TGravadorMensagens msgs;
    t.Clica("BtNF");
    // Enter on both empty dates gives the widest period.
    for (QLineEdit* data : {m_f->DataIni, m_f->DataFim}) {
        data->setFocus();
        t.Enter();
    }
    t.Clica("BtFiltroNf");
    ASSERT_EQ(m_f->GridFornecedor->rowCount(), 1);
    m_f->GridFornecedor->setFocus();
    m_f->GridFornecedor->setCurrentCell(0, 0);
    // Return on the invoice row imports it as a double click does, closing the box.
    QTest::keyClick(m_f->GridFornecedor, Qt::Key_Return);
    EXPECT_FALSE(m_f->GbNota->isVisible());
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("000014")});
    EXPECT_EQ(msgs.Textos(), QStringList());
    LoginContext().CodEmpresa = empresa;
}

} // namespace
