// Promotional prices per market segment driven by keys and clicks: a segment's
// list typed and checked cell by cell, written whole, altered from a
// consultation, browsed and deleted from the search, access levels and the
// listing.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "finance/PrecoPromSegm.h"
#include "printing/TelaImp.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <QTest>

namespace {

// Screen driver for promotional prices. Linhas renders the grid as "code|description|price" rows
// joined by ';'.
struct TelaPrecoPromSegm : TTelaTeste<TFPrecoPromSegm> {
    QTableWidget* Grade() const { return f->GridProd; }
    QString Linhas() const
    {
        QStringList r;
        for (int i = 0; i < Grade()->rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < 3; ++j)
                c << (Grade()->item(i, j) ? Grade()->item(i, j)->text() : QString());
            r << c.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char(';'));
    }
    // Types into the current cell as the user does: the first key opens the editor.
    void DigitaCelula(const QString& texto)
    {
        // Offscreen the view does not take the focus back when an editor closes.
        Grade()->setFocus();
        // One key at a time, so that the first opens the editor and the rest reach it. Enter then
        // commits the cell.
        for (const QChar ch : texto)
            Digita(QString(ch));
        Enter();
        // Lets the grid react to the committed cell, by checking it and moving the cursor, before
        // the next input.
        QCoreApplication::processEvents();
    }
    void TeclaNaGrade(int tecla)
    {
        Grade()->setFocus();
        Tecla(tecla);
    }
    // Row goes in x and column in y, so QPoint(1, ColCodigo) means row 1, code column.
    QPoint Cursor() const { return {Grade()->currentRow(), Grade()->currentColumn()}; }
};

} // namespace

class PrecoPromSegm : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Level 3 and fuel group 001 apply. Products 000001 and 000002 are in group 001 and 000003
        // is not. Two segments exist: 001 TAXI and 002 FROTA.
        NivelDeAcesso(QStringLiteral("3"));
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        // PARAPESQ is emptied and given a single row before the form opens.
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, PRECO, ATIVO) values "
                               "('000001', 'GASOLINA COMUM', '001', 5.5, 'S')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, PRECO, ATIVO) values "
                               "('000002', 'DIESEL S10', '001', 4.9, 'S')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, PRECO, ATIVO) values "
                               "('000003', 'OLEO MOTOR', '002', 30, 'S')"));
        Executa(QStringLiteral("insert into CADSEGM (CODSEGMENTO, DESCRICAO) values ('001', 'TAXI')"));
        Executa(QStringLiteral("insert into CADSEGM (CODSEGMENTO, DESCRICAO) values ('002', 'FROTA')"));
    }
    QString Precos()
    {
        // SEGMPROM as "segment/product/grade/price" items with three decimals, joined by ';' and
        // sorted. With no rows, list gives null, which becomes an empty string.
        return Valor(QStringLiteral("select list(L, ';') from (select CODSEGMENTO || '/' || CODPROD || '/' || "
                                    "CODGRADE || '/' || cast(PRECOPROM as numeric(12, 3)) as L from SEGMPROM "
                                    "order by CODSEGMENTO, CODPROD)"))
            .toString();
    }
    void Abre(TelaPrecoPromSegm& t)
    {
        t.f = new TFPrecoPromSegm;
        t.f->show();
        t.f->activateWindow();
    }
    void Fecha(TelaPrecoPromSegm& t)
    {
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(PrecoPromSegm, InclusaoConfereCadaCelulaEGravaOSegmentoInteiro)
{
    TGravadorMensagens mensagens;
    TelaPrecoPromSegm t;
    Abre(t);
    // F2 starts an inclusion with the cursor in the segment code.
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodSegmento"));
    t.Preenche(QStringLiteral("7"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Segmento não cadastrado !")});
    // "1" is padded to "001" and shows TAXI, then the cursor moves into the product grid.
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(t.Campo("CodSegmento")->text(), QStringLiteral("001"));
    EXPECT_EQ(t.f->MostraSegmento->currentText(), QStringLiteral("TAXI"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridProd"));

    // The product proposes its sale price; a dot is typed as the comma.
    t.DigitaCelula(QStringLiteral("1"));
    EXPECT_EQ(t.Linhas(), QStringLiteral("000001|GASOLINA COMUM|5,500"));
    EXPECT_EQ(t.Cursor(), QPoint(0, TFPrecoPromSegm::ColPreco));
    // "4.99" is stored as 4,990, and the cursor jumps to the code column of a new row.
    t.DigitaCelula(QStringLiteral("4.99"));
    EXPECT_EQ(t.Cursor(), QPoint(1, TFPrecoPromSegm::ColCodigo));
    // Product 3 is refused as group 002 and 1 as already listed. 2 is accepted. 0 as a price is
    // refused, and "X" as a price is refused as invalid.
    t.DigitaCelula(QStringLiteral("3"));
    t.DigitaCelula(QStringLiteral("1"));
    t.DigitaCelula(QStringLiteral("2"));
    t.DigitaCelula(QStringLiteral("0"));
    EXPECT_EQ(t.Linhas(), QStringLiteral("000001|GASOLINA COMUM|4,990;000002|DIESEL S10|1,00"));
    t.DigitaCelula(QStringLiteral("X"));
    EXPECT_EQ(t.Linhas(), QStringLiteral("000001|GASOLINA COMUM|4,990;000002|DIESEL S10|1,000"));
    // mid(1) skips the earlier unknown-segment message. The four refusals follow in the order they
    // were typed.
    EXPECT_EQ(mensagens.Textos().mid(1),
              (QStringList{QStringLiteral("Nesta operação só serão aceitos produtos do grupo 001 !"),
                           QStringLiteral("O código 000001 já exite na lista!"),
                           QStringLiteral("O Preço Promocional deve ser maior que 0!"),
                           QStringLiteral("Valor Inválido!")}));

    t.Clica("BtOk");
    // Ok writes every row of the segment with grade "0000".
    EXPECT_EQ(Precos(), QStringLiteral("001/000001/0000/4.990;001/000002/0000/1.000"));
    // A new inclusion starts and refuses the segment that now has prices.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodSegmento"));
    // Drops the recorded messages so that only the refusal of segment 001 is compared.
    mensagens.registros.clear();
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Já existem preços promocionais cadastrados para este segmento!")});
    Fecha(t);
}

// Leaving the product list drops the empty row Enter added at its end; coming
// back puts the cursor on the price of a row that has a product.
TEST_F(PrecoPromSegm, SairDaListaTiraALinhaVaziaEVoltarVaiAoPreco)
{
    TGravadorMensagens mensagens;
    TelaPrecoPromSegm t;
    Abre(t);
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("1"));
    t.DigitaCelula(QStringLiteral("1"));
    t.DigitaCelula(QStringLiteral("4.99"));
    // Enter after the price added an empty second row.
    ASSERT_EQ(t.Grade()->rowCount(), 2);
    t.Tecla(Qt::Key_Tab);
    EXPECT_NE(t.FocoNome(), QStringLiteral("GridProd"));
    EXPECT_EQ(t.Linhas(), QStringLiteral("000001|GASOLINA COMUM|4,990"));
    // Back in the grid the cursor lands on the price of row 0, the only row with a product.
    t.Tecla(Qt::Key_Backtab);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridProd"));
    EXPECT_EQ(t.Cursor(), QPoint(0, TFPrecoPromSegm::ColPreco));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    Fecha(t);
}

TEST_F(PrecoPromSegm, AlteracaoDaConsultaSubstituiALista)
{
    Executa(QStringLiteral("insert into SEGMPROM values ('001', '000001', '0000', 4.8)"));
    TGravadorMensagens mensagens;
    // The single Yes answers the delete question asked from the grid below.
    mensagens.respostas = {true};
    TelaPrecoPromSegm t;
    Abre(t);
    // F5 opens a consultation. Segment 002 has no prices, so it is refused.
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("2"));
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Não existem preços promocionais cadastrados para este segmento!")});
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(t.Linhas(), QStringLiteral("000001|GASOLINA COMUM|4,800"));
    // During a consultation the grid is read-only and only Alt, Exc, Cancelar and Sair are
    // enabled.
    EXPECT_FALSE(t.Grade()->isEnabled());
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Alt,Exc,Cancelar,Sair"));

    t.Clica("BtAlt");
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridProd"));
    // Insert adds a row. Product 2 with "4,75" shows that a comma is accepted as well as a dot.
    t.TeclaNaGrade(Qt::Key_Insert);
    t.DigitaCelula(QStringLiteral("2"));
    t.DigitaCelula(QStringLiteral("4,75"));
    t.Grade()->setCurrentCell(0, TFPrecoPromSegm::ColCodigo);
    t.TeclaNaGrade(Qt::Key_Delete);
    EXPECT_EQ(mensagens.Textos().last(), QStringLiteral("Deseja excluir o produto 000001?"));
    t.Clica("BtOk");
    // Ok replaces the segment's whole list, so the deleted 000001 is gone from SEGMPROM.
    EXPECT_EQ(Precos(), QStringLiteral("001/000002/0000/4.750"));
    // Back to the consulted segment.
    EXPECT_EQ(t.Linhas(), QStringLiteral("000002|DIESEL S10|4,750"));
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Alt,Exc,Cancelar,Sair"));
    Fecha(t);
}

TEST_F(PrecoPromSegm, PesquisaNavegaEExcluiOSegmentoExibido)
{
    Executa(QStringLiteral("insert into SEGMPROM values ('001', '000001', '0000', 4.8)"));
    Executa(QStringLiteral("insert into SEGMPROM values ('002', '000002', '0000', 4.6)"));
    Executa(QStringLiteral("insert into SEGMPROM values ('002', '000001', '0000', 5.1)"));
    TGravadorMensagens mensagens;
    mensagens.respostas = {true};
    TelaPrecoPromSegm t;
    Abre(t);
    t.Tecla(Qt::Key_F8);
    // The search grid holds one row per segment: two rows for the three prices.
    EXPECT_TRUE(t.f->GridSegmProm->isVisible());
    EXPECT_EQ(t.f->GridSegmProm->rowCount(), 2);
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Voltar"));
    // Enter takes the first search row, segment 001, and turns on the browsing buttons.
    t.Enter();
    EXPECT_EQ(t.Campo("CodSegmento")->text(), QStringLiteral("001"));
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Alt,Exc,Cancelar,Anterior,Proximo,Sair"));
    t.Clica("BtProximo");
    // Segment 002 shows its two products ordered by code.
    EXPECT_EQ(t.Linhas(), QStringLiteral("000001|GASOLINA COMUM|5,100;000002|DIESEL S10|4,600"));
    t.Clica("BtProximo");
    // Proximo from the last segment goes back to 001. Anterior from 001 goes to 002.
    EXPECT_EQ(t.Campo("CodSegmento")->text(), QStringLiteral("001"));
    t.Clica("BtAnterior");
    EXPECT_EQ(t.Campo("CodSegmento")->text(), QStringLiteral("002"));

    t.Clica("BtExc");
    // Excluding 002 removes both of its rows, and the screen moves to the remaining segment 001.
    EXPECT_EQ(Precos(), QStringLiteral("001/000001/0000/4.800"));
    EXPECT_EQ(t.Campo("CodSegmento")->text(), QStringLiteral("001"));
    t.Clica("BtExc");
    // Excluding the last segment empties SEGMPROM and returns to the opening buttons.
    EXPECT_EQ(Precos(), QString());
    EXPECT_EQ(mensagens.Textos().last(), QStringLiteral("Não há registro de preços promocionais cadastrados !"));
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Exc,Cons,Lista,Pesq,Sair"));
    Fecha(t);
}

TEST_F(PrecoPromSegm, NivelDeAcessoValeDesdeAAbertura)
{
    const struct {
        const char* nivel;
        const char* botoes;
    } casos[] = {{"1", "Cons,Pesq,Sair"}, {"2", "Inc,Alt,Cons,Lista,Pesq,Sair"}, {"3", "Inc,Alt,Exc,Cons,Lista,Pesq,Sair"}};
    for (const auto& c : casos) {
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        TGravadorMensagens mensagens;
        TelaPrecoPromSegm t;
        Abre(t);
        EXPECT_EQ(t.Habilitados(), QString::fromLatin1(c.botoes)) << c.nivel;
        t.Tecla(Qt::Key_F5);
        t.Tecla(Qt::Key_Escape);
        EXPECT_EQ(t.Habilitados(), QString::fromLatin1(c.botoes)) << c.nivel;
        Fecha(t);
    }
}

TEST_F(PrecoPromSegm, ListagemAgrupaPorSegmento)
{
    Executa(QStringLiteral("insert into SEGMPROM values ('001', '000001', '0000', 4.8)"));
    Executa(QStringLiteral("insert into SEGMPROM values ('002', '000002', '0000', 4.6)"));
    ListagemEmArquivo(QStringLiteral("FPrecoPr")); // the printer settings keep 8 characters of the name
    TGravadorMensagens mensagens;
    // The print dialog's Imprimir is pressed as soon as it opens, so the listing goes to the file.
    mensagens.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
    TelaPrecoPromSegm t;
    Abre(t);
    t.Clica("BtLista");
    EXPECT_TRUE(mensagens.Textos().isEmpty()) << mensagens.Textos().join('|').toStdString();
    const QByteArray saida = Listagem();
    // A ruler of 101 '=' characters.
    const QByteArray regua(101, '=');
    EXPECT_TRUE(saida.contains("SEGMENTO: 001 - TAXI")) << saida.toStdString();
    EXPECT_TRUE(saida.contains(regua));
    EXPECT_TRUE(saida.contains("000001    GASOLINA COMUM")) << saida.toStdString();
    // The price 4.8 is printed with two decimals after leading spaces.
    EXPECT_TRUE(saida.contains("       4,80")) << saida.toStdString();
    // Two empty lines before the next segment's heading.
    const int segundo = saida.indexOf("SEGMENTO: 002 - FROTA");
    ASSERT_GT(segundo, 0);
    QByteArray antes = saida.left(segundo);
    // Carriage returns are removed so the check holds with either line ending. Three '\n' are the
    // end of the last line plus two empty lines.
    antes.replace("\r", "");
    EXPECT_TRUE(antes.endsWith("\n\n\n")) << antes.right(40).toStdString();
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Exc,Cons,Lista,Pesq,Sair"));
    Fecha(t);
}
