// The supplier selection driven from the supplier register: the name range
// in the database's own character set, the product-line filter, the text
// listing of the chosen columns and the full-record listing.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "registers/suppliers/FCdForne.h"
#include "registers/suppliers/FiltroFo.h"
#include "registers/suppliers/ListaFornece.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

using Tela = TTelaTeste<TFCdForne>;

// Fixture whose SetUp seeds one state, one city, one supplier type, two product lines, five
// suppliers and three listing columns for the FFILTROFO selection, so each test starts from the
// same register.
class SelecaoFornecedores : public CadastroTeste
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first; every insert below goes through its Executa.
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        // The update-or-insert matched on ESTADO leaves exactly one SP row even when the state is
        // already present, where a plain insert could hit a duplicate key.
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP')"));
        Executa(QStringLiteral("insert into TIPOFOR (CODTIPO, DESCTIPO) values ('001', 'ATACADO')"));
        Executa(QStringLiteral("insert into CADLINHA (CODLINHA, DESCRICAO) values (7, 'PECAS')"));
        Executa(QStringLiteral("insert into CADLINHA (CODLINHA, DESCRICAO) values (8, 'TINTAS')"));
        // CÉSAR carries an accented letter. It checks that a name range such as A to C is compared
        // in the database's character set, and it is why the names go through fromUtf8 below.
        const struct {
            const char *codigo, *nome;
        } fornecedores[] = {{"000001", "ALFA"}, {"000002", "BETA"}, {"000003", "CARLOS"},
                            {"000004", "CÉSAR"}, {"000005", "DELTA"}};
        // All five suppliers share the city, CEP and CGC. The full-record listing later expects
        // these formatted as 01310-100 and 12.345.678/0001-95.
        for (const auto& f : fornecedores)
            Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ESTADO, CODCIDADE, CEP, CGCCPF, PESSOA_FJ, "
                                   "CODTIPO) values (:P1, :P2, 'SP', '00001', '01310100', '12345678000195', 'J', '001')"),
                    {QString::fromLatin1(f.codigo), QString::fromUtf8(f.nome)});
        // Supplier 000002 gets two line rows, 7 and 8. A join on LINHASFORNEC could then repeat
        // it, and the line-7 case expects BETA only once.
        for (const char* l : {"7", "8"})
            Executa(QStringLiteral("insert into LINHASFORNEC (CODFORNEC, CODLINHA) values ('000002', :P1)"),
                    {QString::fromLatin1(l).toInt()});
        Executa(QStringLiteral("insert into LINHASFORNEC (CODFORNEC, CODLINHA) values ('000005', 7)"));
        // i is used as both ORDPAD and ORDEM (P1 appears twice), so the columns come out in the
        // order Codigo, Nome, Cidade at 0, 1, 2.
        int i = 0;
        // Each tuple is table, field, heading and width. The widths 6, 30 and 20 are the ones the
        // tabulated-listing tests measure their headings against.
        for (const auto& c : {std::make_tuple("FORNECE", "CODFORNEC", "Codigo", 6),
                              std::make_tuple("FORNECE", "NOME", "Nome", 30),
                              std::make_tuple("CIDADES", "CIDADE", "Cidade", 20)}) {
            Executa(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, "
                                   "SELECIONADO, TAMANHO) values (:P1, :P2, :P3, 'FFILTROFO', :P4, :P1, 'S', 'N', :P5)"),
                    {i, QString::fromLatin1(std::get<0>(c)), QString::fromLatin1(std::get<1>(c)),
                     QString::fromLatin1(std::get<2>(c)), std::get<3>(c)});
            ++i;
        }
    }
    // Types through key events rather than setText, so the edit's own key handling runs. keyClicks
    // appends to whatever the edit already holds, so a second call only starts clean if the form
    // emptied the field first.
    static void Escreve(TFFiltroFo* f, const char* nome, const QString& texto)
    {
        auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(nome));
        e->setFocus();
        QTest::keyClicks(e, texto);
    }
    // The names the on-screen selection lists.
    static QStringList Nomes(TFFiltroFo* f)
    {
        // Reads column 1 of every data row. Rows with no item in that column are skipped, so an
        // unfilled row is not counted as a blank name.
        QStringList r;
        for (int i = 1; i < f->GridVendas->rowCount(); ++i) // row 0: the titles
            if (f->GridVendas->item(i, 1))
                r << f->GridVendas->item(i, 1)->text();
        return r;
    }
};

// Each case opens a fresh supplier register, presses F7 to get the selection, fills the range and
// line, and compares the listed names.
TEST_F(SelecaoFornecedores, FaixaAlfabeticaELinhaNaTela)
{
    const struct {
        const char* nome;
        const char *inicial, *final, *linha;
        bool numerica;
        QStringList nomes;
    } casos[] = {
        {"A a C inclui quem comeca com C", "A", "C", "", false,
         {QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("CARLOS"), QStringLiteral("CÉSAR")}},
        {"sem limites", "", "", "", false,
         {QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("CARLOS"), QStringLiteral("CÉSAR"),
          QStringLiteral("DELTA")}},
        {"linha lista cada um uma vez", "", "", "7", false, {QStringLiteral("BETA"), QStringLiteral("DELTA")}},
        {"numerica", "2", "4", "", true, {QStringLiteral("BETA"), QStringLiteral("CARLOS"), QStringLiteral("CÉSAR")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The recorder collects every message the forms show; each case expects none.
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFCdForne;
        t.f->show();
        // F7 opens the selection as the FFiltroFo guarded pointer, checked for null before use.
        t.Tecla(Qt::Key_F7);
        ASSERT_FALSE(FFiltroFo.isNull());
        TFFiltroFo* f = FFiltroFo;
        // On the F7 path the report group stays hidden; on the F6 path it is visible (see the
        // tabulated listing test).
        EXPECT_FALSE(f->GbRelatorio->isVisibleTo(f));
        // Switching to the numeric range makes the limits codes, so "2" to "4" picks 000002 to
        // 000004: BETA, CARLOS, CÉSAR.
        if (c.numerica)
            f->RbNumerica->click();
        // An empty limit types nothing and leaves that side of the range open, as in the "sem
        // limites" case that lists all five.
        Escreve(f, "CodForInic", QString::fromLatin1(c.inicial));
        Escreve(f, "CodForFim", QString::fromLatin1(c.final));
        Escreve(f, "edCodLinha", QString::fromLatin1(c.linha));
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        EXPECT_EQ(Nomes(f), c.nomes);
        EXPECT_EQ(mensagens.Textos(), QStringList());
        // Deferred deletes are flushed after closing so the selection is destroyed before the next
        // case, which then gets its own FFiltroFo.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(FFiltroFo.isNull()); // closed with the register
    }
}

// The city and the type come from the supplier's codes; a supplier without
// them shows those columns empty, and a column of another table nothing.
TEST_F(SelecaoFornecedores, CidadeETipoPelosCodigosDoFornecedor)
{
    // 000002 moves to the new city CAMPINAS and loses its type; 000003 loses its city. This gives
    // one row for each missing code.
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00002', 'CAMPINAS', 'SP')"));
    Executa(QStringLiteral("update FORNECE set CODCIDADE = '00002', CODTIPO = null where CODFORNEC = '000002'"));
    Executa(QStringLiteral("update FORNECE set CODCIDADE = null where CODFORNEC = '000003'"));
    // Starts at 3 to continue after the three seeded columns (0 to 2), so Tipo and Aliq become
    // grid columns 3 and 4.
    int i = 3;
    for (const auto& c :
         {std::make_tuple("TIPOFOR", "DESCTIPO", "Tipo", 10), std::make_tuple("ESTADOS", "ALIQICM", "Aliq", 5)}) {
        Executa(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, "
                               "SELECIONADO, TAMANHO) values (:P1, :P2, :P3, 'FFILTROFO', :P4, :P1, 'S', 'N', :P5)"),
                {i, QString::fromLatin1(std::get<0>(c)), QString::fromLatin1(std::get<1>(c)),
                 QString::fromLatin1(std::get<2>(c)), std::get<3>(c)});
        ++i;
    }
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F7);
    ASSERT_FALSE(FFiltroFo.isNull());
    TFFiltroFo* f = FFiltroFo;
    // With only the end limit "C", the range runs from ALFA through CÉSAR: four rows, DELTA
    // excluded.
    Escreve(f, "CodForFim", QStringLiteral("C"));
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    QStringList linhas;
    // A missing item would show as "-". None of the expected lines contains one, so every cell
    // exists, and the empty ones hold empty text.
    for (int r = 1; r < f->GridVendas->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < 5; ++c)
            celulas << (f->GridVendas->item(r, c) ? f->GridVendas->item(r, c)->text() : QStringLiteral("-"));
        linhas << celulas.join(QLatin1Char('|'));
    }
    EXPECT_EQ(linhas, QStringList({"000001|ALFA|SAO PAULO|ATACADO|", "000002|BETA|CAMPINAS||", "000003|CARLOS||ATACADO|",
                                   "000004|CÉSAR|SAO PAULO|ATACADO|"}));
    t.f->close();
}

// Enter on the type or line list while its code is blank drops it down on
// its first entry, nothing chosen.
TEST_F(SelecaoFornecedores, ListasDoTipoEDaLinhaAbremComEnter)
{
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F7);
    ASSERT_FALSE(FFiltroFo.isNull());
    // A second helper wraps the selection so its lists and fields can be reached by object name.
    TTelaTeste<TFFiltroFo> s;
    s.f = FFiltroFo;
    const struct {
        const char* lista;
        const char* codigo;
        QString primeira;
    } casos[] = {{"MostraTipoFor", "CodTipo", QStringLiteral("ATACADO")},
                 {"MostraLinha", "edCodLinha", QStringLiteral("PECAS")}};
    for (const auto& c : casos) {
        // The helper returns an empty string when the list opened as expected, otherwise a
        // description of what went wrong.
        EXPECT_EQ(FalhaListaAbertaComEnter(s.Lista(c.lista), c.primeira), QString()) << c.lista;
        // Opening the list must not fill the code field.
        EXPECT_EQ(s.Campo(c.codigo)->text(), QString()) << c.lista;
    }
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

// Numeric range: an unknown start code is rejected and cleared, and an end below the start is
// rejected and cleared. Each rejection shows its own message, in that order.
TEST_F(SelecaoFornecedores, FinalMenorQueInicialEFornecedorInexistente)
{
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F7);
    TFFiltroFo* f = FFiltroFo;
    f->RbNumerica->click();
    // 000009 does not exist. After the message the field is emptied, so the "3" typed next stands
    // alone and shows CARLOS.
    Escreve(f, "CodForInic", QStringLiteral("9"));
    QTest::keyClick(f->CodForInic, Qt::Key_Return);
    Escreve(f, "CodForInic", QStringLiteral("3"));
    QTest::keyClick(f->CodForInic, Qt::Key_Return);
    EXPECT_EQ(f->MostraFornec1->text(), QStringLiteral("CARLOS"));
    // 2 is below the start 3, so the end field must come back empty.
    Escreve(f, "CodForFim", QStringLiteral("2"));
    QTest::keyClick(f->CodForFim, Qt::Key_Return);
    EXPECT_EQ(f->CodForFim->text(), QString());
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Fornecedor não encontrado!"),
                                               QStringLiteral("Fornecedor inicial não pode ser maior que fornecedor final!")}));
    t.f->close();
}

TEST_F(SelecaoFornecedores, ListagemTabuladaTerminaComOTotal)
{
    // Sends the text listing to a file that Listagem() reads back. It must be set up before F6
    // starts the listing.
    ListagemEmArquivo(QStringLiteral("FFiltroF")); // the settings keep eight letters of the name
    TGravadorMensagens mensagens;
    // The hook runs for each modal dialog as it opens. The selection fills the range B to C and
    // clicks OK; the print screen only clicks print. The recorded order below shows the selection
    // opening before the print screen.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d)) {
            tela->BtImprimir->click();
            return;
        }
        auto* f = qobject_cast<TFFiltroFo*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->GbRelatorio->isVisibleTo(f));
        Escreve(f, "CodForInic", QStringLiteral("B"));
        Escreve(f, "CodForFim", QStringLiteral("C"));
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        d->reject();
    };
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    // F6 opens the selection in report mode, with the report group shown.
    t.Tecla(Qt::Key_F6);
    EXPECT_EQ(mensagens.dialogos, (QStringList{QStringLiteral("FFiltroFo"), QStringLiteral("TelaImp")}));
    const QString texto = QString::fromLatin1(Listagem());
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // B to C selects BETA, CARLOS and CÉSAR, so the total is 3.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de registros ..: 3"))) << texto.toStdString();
    // Headings: "Codigo" (size 6) and two blanks, "Nome" (30) and 29, "Cidade"
    // (20) and 17: 8 + 33 + 23 columns, the page width.
    EXPECT_TRUE(texto.contains(QStringLiteral("Codigo  Nome") + QString(29, QLatin1Char(' ')) + QStringLiteral("Cidade")));
    // The rule under the headings spans exactly 8 + 33 + 23 = 64 columns. The next check rules out
    // a longer one.
    EXPECT_TRUE(texto.contains(QString(64, QLatin1Char('-'))));
    EXPECT_FALSE(texto.contains(QString(65, QLatin1Char('-'))));
    // The code is followed by two blanks before the name, matching the 8-column Codigo heading.
    EXPECT_TRUE(texto.contains(QStringLiteral("000002  BETA")));
    // DELTA lies past the end limit C.
    EXPECT_FALSE(texto.contains(QStringLiteral("DELTA")));
    t.f->close();
}

TEST_F(SelecaoFornecedores, ListagemCompletaEmPdf)
{
    // The second supplier has no type, city or document: nothing of the
    // first one shows in its band.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000009', 'ZULU')"));
    // Both suppliers are read in code order. Banda builds the placed texts for the query's current
    // row.
    TQuery q;
    q.SetConnection(RoDuduriv.get());
    q.SQL().SetText(QStringLiteral("select * from FORNECE where CODFORNEC in ('000001', '000009') order by CODFORNEC"));
    q.Open();
    TListaFornece lista(RoDuduriv.get());
    // Looks up the text placed at exactly (x, y). "<nada>" marks that no text was placed there at
    // all, which is different from an empty text.
    auto texto = [&lista, &q](double x, double y) {
        for (const auto& t : lista.Banda(q))
            if (t.x == x && t.y == y)
                return t.texto;
        return QStringLiteral("<nada>");
    };
    // The CGC 12345678000195 is formatted as 12.345.678/0001-95, the CEP 01310100 as 01310-100,
    // the type and city as code plus description, and PESSOA_FJ 'J' as Jurídica.
    EXPECT_EQ(texto(360, 96), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(texto(432, 72), QStringLiteral("01310-100"));
    EXPECT_EQ(texto(536, 8), QStringLiteral("001 - ATACADO"));
    EXPECT_EQ(texto(176, 72), QStringLiteral("00001 - SAO PAULO"));
    EXPECT_EQ(texto(424, 24), QStringLiteral("Jurídica"));
    // On ZULU every one of those places must still exist but be empty, not "<nada>" and not ALFA's
    // values.
    q.Next();
    for (auto [x, y] : {std::make_pair(536.0, 8.0), std::make_pair(176.0, 72.0), std::make_pair(360.0, 96.0),
                        std::make_pair(432.0, 72.0), std::make_pair(424.0, 24.0)})
        EXPECT_EQ(texto(x, y), QString()) << x << "," << y;

    // Through the screen, into a PDF file.
    const QString pdf = QDir(PastaTemporaria()).filePath(QStringLiteral("fornecedores.pdf"));
    // ArquivoPdfListaFornece is assignable shared state that sends the full listing to this file.
    // It is cleared after the run so later tests are unaffected.
    TFFiltroFo::ArquivoPdfListaFornece() = pdf;
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        auto* f = qobject_cast<TFFiltroFo*>(d);
        ASSERT_NE(f, nullptr);
        // RbTotal chooses the full-record listing instead of the tabulated one.
        f->RbTotal->click();
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        d->reject();
    };
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Clica("BtLista");
    TFFiltroFo::ArquivoPdfListaFornece().clear();
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // A PDF starts with the %PDF signature, which is enough to tell the file was written as a PDF.
    EXPECT_TRUE(arquivo.readAll().startsWith("%PDF"));
    t.f->close();
}

} // namespace

#include "printing/labels/EtiquetasTexto.h"
#include "registers/suppliers/EtiquetasFornecedor.h"

namespace {

// Fixture that adds suppliers 000006 and 000007, seven in all, and a text label layout stored in
// TABETQ under ARQUIVO '2'.
class EtiquetasFornecedores : public SelecaoFornecedores
{
protected:
    void SetUp() override
    {
        SelecaoFornecedores::SetUp();
        for (const char* c : {"000006", "000007"})
            Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CEP, CODCIDADE, ESTADO) values (:P1, :P2, "
                                   "'01310100', '00001', 'SP')"),
                    {QString::fromLatin1(c), QStringLiteral("FORN ") + QString::fromLatin1(c)});
        // Rows 1 to 3 are fixed settings carried in TAMANHO: 3 labels across, 30 columns each, 2
        // lines high. Rows 10 to 12 place the name (cut to 20), the CEP and the city by line and
        // column. The city is looked up in CIDADES through FORNECE.CODCIDADE.
        struct {
            int posicao;
            const char *nome, *campo, *tabela, *tabelaChave, *campoChave, *fixo, *sel;
            int tamanho, linha, coluna;
        } linhas[] = {
            {1, "Qtde Etiquetas", "", "", "", "", "S", "N", 3, 0, 0},
            {2, "Tamanho Etiqueta", "", "", "", "", "S", "N", 30, 0, 0},
            {3, "Altura Etiqueta", "", "", "", "", "S", "N", 2, 0, 0},
            {10, "Nome", "NOME", "", "", "", "N", "S", 20, 1, 0},
            {11, "Cep", "CEP", "", "", "", "N", "S", 0, 2, 0},
            {12, "Cidade", "CIDADE", "CIDADES", "FORNECE", "CODCIDADE", "N", "S", 0, 0, 11},
        };
        for (const auto& l : linhas)
            Executa(QStringLiteral("insert into TABETQ (ARQUIVO, POSICAO, NOME, CAMPO, TABELA, TABELACHAVE, CAMPOCHAVE, "
                                   "FIXO, SELECIONADO_IMPRESSO, TAMANHO, LINHA, COLUNA) values ('2', :P1, :P2, :P3, "
                                   ":P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11)"),
                    {l.posicao, QString::fromLatin1(l.nome), QString::fromLatin1(l.campo), QString::fromLatin1(l.tabela),
                     QString::fromLatin1(l.tabelaChave), QString::fromLatin1(l.campoChave), QString::fromLatin1(l.fixo),
                     QString::fromLatin1(l.sel), l.tamanho, l.linha, l.coluna});
    }
    // Writes label definition 001, whose command yields the name and then the code. usaBarra and
    // the bar width are the only parts that vary between tests.
    void Definicao(const char* usaBarra, double larguraBarra)
    {
        Executa(QStringLiteral("insert into CONFIGETIQUETA (CODETIQ, NOME, COMANDO, LARGURA, ALTURA, LINHA, COLUNA, "
                               "FONTE, USACODBARRA, LARGURACODBARRA, ALTURACODBARRA, TABELA) values ('001', 'FORNEC', "
                               "'SELECT FORNECE.NOME, FORNECE.CODFORNEC FROM FORNECE', 10, 3, 8, 2, 10, :P1, :P2, 1, "
                               "'F')"),
                {QString::fromLatin1(usaBarra), larguraBarra});
    }
};

TEST_F(EtiquetasFornecedores, MatriciaisTresPorLinha)
{
    TQuery q;
    q.SetConnection(RoDuduriv.get());
    q.SQL().SetText(QStringLiteral("select * from FORNECE order by CODFORNEC"));
    q.Open();
    // All seven codes 000001 to 000007 are marked for printing.
    QSet<QString> marcados;
    for (int i = 1; i <= 7; ++i)
        marcados.insert(QStringLiteral("00000%1").arg(i));
    const auto linhas =
        MontaEtiquetasFornecedor(LeLayoutEtiquetaTexto(RoDuduriv.get(), QStringLiteral("2")), q, marcados, RoDuduriv.get());
    ASSERT_EQ(linhas.size(), 6); // three rows of labels, two lines each
    EXPECT_EQ(linhas[0].size(), 3);
    EXPECT_EQ(linhas[4].size(), 1);
    // The second label starts at column 30, one label width to the right.
    EXPECT_EQ(linhas[0][1], qMakePair(30, QStringLiteral("BETA")));
    // The third label starts at 60. The CEP formatted as 01310-100 fills 9 columns, then two
    // blanks bring the city to column 11.
    EXPECT_EQ(linhas[1][2], qMakePair(60, QStringLiteral("01310-100  SAO PAULO")));
    EXPECT_EQ(linhas[4][0], qMakePair(0, QStringLiteral("FORN 000007")));

    // Through the screen: an unmarked supplier is left out.
    ListagemEmArquivo(QStringLiteral("FFiltroF"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d)) {
            tela->BtImprimir->click();
            return;
        }
        auto* f = qobject_cast<TFFiltroFo*>(d);
        ASSERT_NE(f, nullptr);
        f->RbNumerica->click();
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        // The numeric range left empty brings all seven suppliers into the label grid.
        EXPECT_EQ(f->GridEtiq->rowCount(), 7);
        f->GridEtiq->setFocus();
        // Row 1 is BETA in code order. Space toggles its mark, dropping the count from 7 to 6.
        f->GridEtiq->setCurrentCell(1, 1);
        QTest::keyClick(f->GridEtiq, Qt::Key_Space); // BETA unmarked
        EXPECT_EQ(f->QtdEtiquetas, 6);
        // Printing opens the print screen, which the hook's first branch prints to the listing
        // file.
        QTest::mouseClick(f->BtImp, Qt::LeftButton);
        d->reject();
    };
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Clica("BtEtiquetas");
    const QString texto = QString::fromLatin1(Listagem());
    EXPECT_TRUE(texto.contains(QStringLiteral("FORN 000007")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ALFA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("BETA")));
    t.f->close();
}

TEST_F(EtiquetasFornecedores, PersonalizadasQuantidadeECodigoDeBarras)
{
    Definicao("N", 0);
    TEtiquetasPersonalizadasFornecedor e(RoDuduriv.get());
    TGravadorMensagens mensagens;
    // Quantities 3 for ALFA and 1 for BETA give 4 labels. Index 2 is ALFA's third copy, holding
    // the command's columns in order, name and then code.
    ASSERT_TRUE(e.Prepara(QStringLiteral("001"), {{QStringLiteral("000001"), 3}, {QStringLiteral("000002"), 1}}));
    ASSERT_EQ(e.Etiquetas().size(), 4);
    EXPECT_EQ(e.Etiquetas()[2], (QStringList{QStringLiteral("ALFA"), QStringLiteral("000001")}));

    // Through the screen, into a PDF; then a bar code without width.
    const QString pdf = QDir(PastaTemporaria()).filePath(QStringLiteral("etiquetas.pdf"));
    // ArquivoPdfEtiquetas is shared state that sends the labels to this PDF; it is cleared at the
    // end of the test.
    TFFiltroFo::ArquivoPdfEtiquetas() = pdf;
    // The first pass uses no bar code and must write the PDF. The second switches the bar code on
    // with width 0 and must stop with a message and no file.
    for (bool semLargura : {false, true}) {
        SCOPED_TRACE(semLargura);
        // Removing the old PDF first makes the existence check show only this pass's output.
        QFile::remove(pdf);
        if (semLargura) {
            // The old definition is removed so only the new 001, with its bar code on, can be
            // found.
            Executa(QStringLiteral("delete from CONFIGETIQUETA"));
            Definicao("S", 0);
        }
        TGravadorMensagens m;
        m.aoAbrirDialogo = [](QDialog* d) {
            auto* f = qobject_cast<TFFiltroFo*>(d);
            ASSERT_NE(f, nullptr);
            f->RbNumerica->click();
            f->RbPersonalizado->click();
            Escreve(f, "CodEtiq", QStringLiteral("1"));
            // Enter on the code loads the label definition before the selection is run.
            QTest::keyClick(f->CodEtiq, Qt::Key_Return);
            QTest::mouseClick(f->BtOk, Qt::LeftButton);
            QTableWidget* g = f->GridEtiq;
            // Clicks the quantity cell of row 0. The key "3" then opens its editor, and Return
            // goes to whichever widget holds focus to commit the value.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 3)).center());
            QTest::keyClick(g, '3');
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : g, Qt::Key_Return);
            // Lets the committed edit be processed before printing reads the quantities.
            QCoreApplication::processEvents();
            QTest::mouseClick(f->BtImp, Qt::LeftButton);
            d->reject();
        };
        Tela t;
        t.f = new TFCdForne;
        t.f->show();
        t.Clica("BtEtiquetas");
        if (semLargura) {
            EXPECT_EQ(m.Textos(), QStringList{QStringLiteral(
                                      "Largura do Código de barras deve ser informado em configuração da Etiqueta")});
            EXPECT_FALSE(QFile::exists(pdf));
        } else {
            EXPECT_EQ(m.Textos(), QStringList());
            EXPECT_TRUE(QFile::exists(pdf));
        }
        t.f->close();
        // Flushes deferred deletes so this pass's forms are gone before the next pass opens new
        // ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TFFiltroFo::ArquivoPdfEtiquetas().clear();
}

// Personalised labels: suppliers typed into the grid's empty last row are
// looked up, marked and counted; an unknown code empties its row; Delete
// removes a row after the question; an empty code opens the supplier search.
TEST_F(EtiquetasFornecedores, PersonalizadasFornecedoresDigitadosNaGrade)
{
    Definicao("N", 0);
    const QString pdf = QDir(PastaTemporaria()).filePath(QStringLiteral("etiquetas-digitadas.pdf"));
    QFile::remove(pdf);
    TFFiltroFo::ArquivoPdfEtiquetas() = pdf;
    TGravadorMensagens m;
    QStringList vistos;
    m.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = qobject_cast<TFFiltroFo*>(d);
        if (!f) {
            vistos << d->objectName();
            d->reject(); // the supplier search, left without a choice
            return;
        }
        f->RbNumerica->click();
        f->RbPersonalizado->click();
        Escreve(f, "CodEtiq", QStringLiteral("1"));
        QTest::keyClick(f->CodEtiq, Qt::Key_Return);
        // Codes 1 to 2 bring ALFA and BETA, followed by the empty row for typing.
        Escreve(f, "CodForInic", QStringLiteral("1"));
        Escreve(f, "CodForFim", QStringLiteral("2"));
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        QTableWidget* g = f->GridEtiq;
        ASSERT_EQ(g->rowCount(), 3); // two suppliers and the empty row
        EXPECT_EQ(f->QtdEtiquetas, 2);
        // The first key on the grid opens the cell editor with that character. The rest is typed
        // into the visible line edit, and Return plus processEvents commits it.
        auto digita = [&](int linha, int coluna, const QString& texto) {
            g->setFocus();
            g->setCurrentCell(linha, coluna);
            QTest::keyClick(g, texto.at(0).toLatin1());
            QLineEdit* editor = nullptr;
            for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible())
                    editor = e;
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, texto.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        // Joins a row's four columns: mark, code, name and quantity.
        auto linha = [&](int r) {
            QStringList l;
            for (int c = 0; c < 4; ++c)
                l << (g->item(r, c) ? g->item(r, c)->text() : QString());
            return l.join(QLatin1Char('|'));
        };
        // Typing 7 in the empty row finds 000007, marks it with quantity 1 and raises the count
        // from 2 to 3. A new empty row is added and the cursor moves to it.
        digita(2, 1, QStringLiteral("7"));
        EXPECT_EQ(linha(2), QStringLiteral("*|000007|FORN 000007|1"));
        EXPECT_EQ(f->QtdEtiquetas, 3);
        EXPECT_EQ(g->rowCount(), 4);
        EXPECT_EQ(g->currentRow(), 3);
        EXPECT_EQ(g->currentColumn(), 1);
        m.registros.clear();
        // 99 is no supplier. The message appears, the row is emptied and the count stays 3.
        digita(3, 1, QStringLiteral("99"));
        EXPECT_EQ(m.Textos(), QStringList{QStringLiteral("Fornecedor não Encontrado")});
        EXPECT_EQ(linha(3), QStringLiteral("|||"));
        EXPECT_EQ(f->QtdEtiquetas, 3);
        // The quantity typed stays; letters do not go in.
        digita(2, 3, QStringLiteral("4x"));
        EXPECT_EQ(linha(2), QStringLiteral("*|000007|FORN 000007|4"));
        // Delete on a supplier's row, after the question.
        m.respostas = {true};
        m.registros.clear();
        // Row 0 is ALFA. Deleting it leaves three rows with BETA first, and the count drops from 3
        // to 2.
        g->setCurrentCell(0, 1);
        QTest::keyClick(g, Qt::Key_Delete);
        EXPECT_EQ(m.Textos(), QStringList{QStringLiteral("Confirma exclusão do item ?")});
        EXPECT_EQ(g->rowCount(), 3);
        EXPECT_EQ(linha(0), QStringLiteral("*|000002|BETA|1"));
        EXPECT_EQ(f->QtdEtiquetas, 2);
        // Enter on the empty row opens the supplier search.
        g->setCurrentCell(2, 1);
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_EQ(vistos.size(), 1);
        EXPECT_EQ(linha(2), QStringLiteral("|||"));
        QTest::mouseClick(f->BtImp, Qt::LeftButton);
        d->reject();
    };
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Clica("BtEtiquetas");
    EXPECT_TRUE(QFile::exists(pdf));
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TFFiltroFo::ArquivoPdfEtiquetas().clear();
}

} // namespace

// Each listed line is placed column by column: a column starts at its
// heading's place, right after a text that runs past it, and the line is
// filled with blanks to the page width.
TEST_F(SelecaoFornecedores, ListagemTabuladaColunasNoLugar)
{
    // With Nome cut to width 3, the headings read "Codigo  Nome  Cidade", putting the columns at
    // 0, 8 and 14.
    Executa(QStringLiteral("update VARCOREL set TAMANHO = 3 where NOMEFORM = 'FFILTROFO' and CAMPO = 'NOME'"));
    // This name is 17 characters long, so from column 8 it runs to 25, past the city's column 14.
    // The city then starts right after it with no gap.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ESTADO, CODCIDADE) values "
                           "('000006', 'ALFA LONGA DEMAIS', 'SP', '00001')"));
    // BOB has no city code, so only code and name appear, followed by 26 blanks (11 + 26 = 37).
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000007', 'BOB')"));
    ListagemEmArquivo(QStringLiteral("FFiltroF"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d)) {
            tela->BtImprimir->click();
            return;
        }
        auto* f = qobject_cast<TFFiltroFo*>(d);
        ASSERT_NE(f, nullptr);
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        d->reject();
    };
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F6);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    QStringList linhas;
    // Lines are split on CRLF, and only those starting with a supplier code are kept, which drops
    // headings, rules and the total.
    for (const QString& l : QString::fromLatin1(Listagem()).split(QStringLiteral("\r\n")))
        if (l.startsWith(QLatin1String("00000")))
            linhas << l;
    // Headings "Codigo  Nome  Cidade" and 17 blanks: columns at 0, 8 and 14,
    // 37 wide.
    const QString branco(1, QLatin1Char(' '));
    // Rows come in name order. CARLOS ends exactly at 14, so the city follows without a blank. The
    // CÉSAR line goes through ConverteAcentos so it matches the accent conversion applied to the
    // listing.
    EXPECT_EQ(linhas, (QStringList{
                          QStringLiteral("000001  ALFA  SAO PAULO") + branco.repeated(14),
                          QStringLiteral("000006  ALFA LONGA DEMAISSAO PAULO") + branco.repeated(14),
                          QStringLiteral("000002  BETA  SAO PAULO") + branco.repeated(14),
                          QStringLiteral("000007  BOB") + branco.repeated(26),
                          QStringLiteral("000003  CARLOSSAO PAULO") + branco.repeated(14),
                          QString::fromLatin1(TPrintFast::ConverteAcentos(QStringLiteral("000004  CÉSAR SAO PAULO")))
                              + branco.repeated(14),
                          QStringLiteral("000005  DELTA SAO PAULO") + branco.repeated(14),
                      }));
    t.f->close();
}

namespace {

// Labels in order of postcode: the grid lists the suppliers by CEP, not by
// code.
TEST_F(EtiquetasFornecedores, GradeNaOrdemDoCep)
{
    // Every CEP becomes 99 followed by the code. Then 000006 and 000002 get the two lowest CEPs,
    // so CEP order starts 000006, 000002, 000001, unlike code order.
    Executa(QStringLiteral("update FORNECE set CEP = '99' || CODFORNEC"));
    Executa(QStringLiteral("update FORNECE set CEP = '00000000' where CODFORNEC = '000006'"));
    Executa(QStringLiteral("update FORNECE set CEP = '00000001' where CODFORNEC = '000002'"));
    QStringList codigos;
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [&codigos](QDialog* d) {
        auto* f = qobject_cast<TFFiltroFo*>(d);
        ASSERT_NE(f, nullptr);
        f->RbNumerica->click();
        // RbCep orders the label grid by CEP.
        f->RbCep->click();
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        for (int r = 0; r < f->GridEtiq->rowCount(); ++r)
            codigos << f->GridEtiq->item(r, 1)->text();
        d->reject();
    };
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Clica("BtEtiquetas");
    ASSERT_EQ(codigos.size(), 7);
    EXPECT_EQ(codigos.mid(0, 3), (QStringList{QStringLiteral("000006"), QStringLiteral("000002"), QStringLiteral("000001")}));
    t.f->close();
}

} // namespace
