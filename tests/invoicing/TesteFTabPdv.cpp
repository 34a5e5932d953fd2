// The sales-document layout editor driven as a user: item fields moving as
// one block, the 150-field limit, the settings written with "&Aceita
// Modificações" and the field register's own columns.
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "invoicing/RegistroInvoicing.h"
#include "invoicing/layouts/FTabNF.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Same helpers as the NF screen, plus Pagina; every widget is looked up by object name and must
// exist.
struct TelaPdv : TTelaTeste<TFTabPdv> {
    QListWidget* ListaW(const char* nome) const { return f->findChild<QListWidget*>(QString::fromLatin1(nome)); }
    QSpinBox* Numero(const QString& nome) const { return f->findChild<QSpinBox*>(nome); }
    QCheckBox* Marca(const char* nome) const { return f->findChild<QCheckBox*>(QString::fromLatin1(nome)); }
    QStringList Itens(const char* lista) const
    {
        QStringList r;
        for (int i = 0; i < ListaW(lista)->count(); ++i)
            r << ListaW(lista)->item(i)->text();
        return r;
    }
    void Seleciona(const char* lista, const QString& texto)
    {
        QListWidget* l = ListaW(lista);
        const auto achados = l->findItems(texto, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << texto.toStdString();
        l->scrollToItem(achados.first());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(achados.first()).center());
    }
    void Digita(const QString& nome, int valor)
    {
        QSpinBox* s = Numero(nome);
        s->setFocus();
        s->selectAll();
        QTest::keyClicks(s, QString::number(valor));
        QTest::keyClick(s, Qt::Key_Tab);
    }
    void Pagina(int indice)
    {
        auto* paginas = f->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        // Clicks the centre of the tab at this index on the tab bar; index 2 is the field
        // register.
        QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(indice).center());
    }
};

// One string per row with the selected columns joined by '|'; an empty result gives an empty list.
QStringList LinhasTabPdv(TConexao* c, const QString& sql)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) {
        QStringList colunas;
        for (int i = 0; i < q.DataSet()->FieldCount(); ++i)
            colunas << q.DataSet()->Fields(i).AsString();
        r << colunas.join(QLatin1Char('|'));
    }
    return r;
}

// Clicks at (5,5) from the widget's top-left corner, used for check boxes.
void Clica(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

} // namespace

class FTabPdvTeste : public CadastroTeste
{
protected:
    // There is no SetUp override, so the tests rely on the rows they insert themselves.
    void TearDown() override
    {
        delete m_tela.f;
        CadastroTeste::TearDown();
    }
    TelaPdv& Abre()
    {
        m_tela.f = new TFTabPdv;
        m_tela.f->show();
        return m_tela;
    }
    void Campo(int posicao, const QString& nome, const QString& escolhido, const QString& produto = QStringLiteral("N"))
    {
        // produto 'S' sets DADOPRODUTO and makes the row an item field, which moves as part of the
        // item block.
        Executa(QStringLiteral("insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, TIPO, DADOPRODUTO, "
                               "LINHA, COLUNA, TAMANHO, DECIMAIS) values (:P1, :P2, :P3, 'N', 'M', :P4, 0, 0, 0, 0)"),
                {posicao, nome, escolhido, produto});
    }
    // Printed: CLIENTE, the items CODPROD and QTDE, TOTAL; available: the
    // item field PRECO and the field DATA.
    void Layout()
    {
        // CODPROD and QTDE are the item run among the printed fields; PRECO is an item field left
        // available.
        Campo(1, QStringLiteral("CLIENTE"), QStringLiteral("S"));
        Campo(2, QStringLiteral("CODPROD"), QStringLiteral("S"), QStringLiteral("S"));
        Campo(3, QStringLiteral("QTDE"), QStringLiteral("S"), QStringLiteral("S"));
        Campo(4, QStringLiteral("TOTAL"), QStringLiteral("S"));
        Campo(5, QStringLiteral("PRECO"), QStringLiteral("N"), QStringLiteral("S"));
        Campo(6, QStringLiteral("DATA"), QStringLiteral("N"));
    }
    TelaPdv m_tela;
};

TEST_F(FTabPdvTeste, AbreDoMenuSemCriarLinhasDeAjuste)
{
    Layout();
    TGravadorMensagens msgs;
    FormRegistry registro;
    // The form is opened by class name through the registry; the registry is reset to null right
    // after, so nothing else sees it.
    registerInvoicingForms(registro);
    DefineRegistroTelas(&registro);
    QWidget* tela = AbreTela(QStringLiteral("TFTabPdv"));
    DefineRegistroTelas(nullptr);
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Tabulação de PDV'S"));
    delete tela;
    // Unlike the NF editor, opening creates no fixed setting rows.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TABPDV where FIXO = 'S'")).toInt(), 0);
    EXPECT_TRUE(msgs.Textos().isEmpty()) << msgs.Textos().join(QLatin1Char(';')).toStdString();
}

TEST_F(FTabPdvTeste, CamposDoProdutoAndamEmBloco)
{
    Layout();
    TGravadorMensagens msgs;
    TelaPdv& t = Abre();
    EXPECT_EQ(t.Itens("MostraNota"), (QStringList{QStringLiteral("CLIENTE"), QStringLiteral("CODPROD"),
                                                  QStringLiteral("QTDE"), QStringLiteral("TOTAL")}));
    // An item field goes right after the run of item fields, another field
    // to the end; a double click moves nothing.
    QListWidget* nomes = t.ListaW("MostraNomes");
    // After the double click both fields are still available, listed DATA then PRECO.
    QTest::mouseDClick(nomes->viewport(), Qt::LeftButton, {},
                       nomes->visualItemRect(nomes->findItems(QStringLiteral("PRECO"), Qt::MatchExactly).first()).center());
    EXPECT_EQ(t.Itens("MostraNomes"), (QStringList{QStringLiteral("DATA"), QStringLiteral("PRECO")}));
    // PRECO lands after QTDE, the end of the item run, and before TOTAL; DATA goes to the end.
    t.Seleciona("MostraNomes", QStringLiteral("PRECO"));
    t.Clica("BtEsq");
    t.Seleciona("MostraNomes", QStringLiteral("DATA"));
    t.Clica("BtEsq");
    EXPECT_EQ(t.Itens("MostraNota"),
              (QStringList{QStringLiteral("CLIENTE"), QStringLiteral("CODPROD"), QStringLiteral("QTDE"),
                           QStringLiteral("PRECO"), QStringLiteral("TOTAL"), QStringLiteral("DATA")}));
    // The messages of this editor.
    msgs.registros.clear();
    t.Clica("BtIncluiTodos");
    t.Clica("BtEsq");
    t.Clica("BtExcluiTodos");
    t.Clica("BtExcluiTodos");
    t.Clica("BtDir");
    EXPECT_EQ(msgs.Textos(), (QStringList{QStringLiteral("Não existe nenhum campo disponível!"),
                                          QStringLiteral("Favor selecionar um item para incluir na tabulação."),
                                          QStringLiteral("Não existe nenhum campo selecionado para a nota fiscal!"),
                                          QStringLiteral("Favor selecionar um item para excluir da tabulação.")}));
    // "Inclui Todos" keeps the item fields together too.
    t.Clica("BtIncluiTodos");
    // Including all from {CLIENTE, CODPROD, PRECO, QTDE, DATA, TOTAL} in the available list keeps
    // CODPROD, PRECO and QTDE together.
    EXPECT_EQ(t.Itens("MostraNota"),
              (QStringList{QStringLiteral("CLIENTE"), QStringLiteral("CODPROD"), QStringLiteral("PRECO"),
                           QStringLiteral("QTDE"), QStringLiteral("DATA"), QStringLiteral("TOTAL")}));
}

TEST_F(FTabPdvTeste, LimiteDeCentoECinquentaCampos)
{
    // Fields 1 to 150 are printed and CAMPO151 is available.
    for (int i = 1; i <= 151; ++i)
        Campo(i, QStringLiteral("CAMPO%1").arg(i, 3, 10, QLatin1Char('0')), i <= 150 ? QStringLiteral("S") : QStringLiteral("N"));
    TGravadorMensagens msgs;
    TelaPdv& t = Abre();
    EXPECT_EQ(t.Itens("MostraNota").size(), 150);
    // Page 5 of the Tabulação page holds slots 121 to 150.
    auto* pagCampos = t.f->findChild<QTabWidget*>(QStringLiteral("PagCampos"));
    // Thirty slots per page give 150/30 = 5 pages, and the last slot's label shows CAMPO150.
    ASSERT_EQ(pagCampos->count(), 5);
    EXPECT_TRUE(pagCampos->isTabVisible(4));
    EXPECT_EQ(t.f->findChild<QLabel*>(QStringLiteral("Label150"))->text(), QStringLiteral("CAMPO150"));
    msgs.registros.clear();
    t.Seleciona("MostraNomes", QStringLiteral("CAMPO151"));
    t.Clica("BtEsq");
    // Once 150 fields are printed, a single move is refused and the list stays at 150.
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Sua tabulação já possui 150 campos. Não é possível "
                                                        "incluir.\nEntre em contato com o suporte KIV.")});
    EXPECT_EQ(t.Itens("MostraNota").size(), 150);
}

TEST_F(FTabPdvTeste, AceitaGravaPosicoesEAjustes)
{
    Layout();
    // An existing order row; the other settings are missing.
    Executa(QStringLiteral("insert into TABPDV (POSICAO, NOME, TAMANHO, SELECIONADO_IMPRESSO, TIPO, FIXO, "
                           "DADOPRODUTO) values (30, 'Ordem de Impressão', 2, 'N', 'M', 'S', 'N')"));
    TGravadorMensagens msgs;
    TelaPdv& t = Abre();
    // The box starts checked, matching the order row.
    EXPECT_TRUE(t.Marca("CkAlfaPdv")->isChecked());
    t.Seleciona("MostraNota", QStringLiteral("CLIENTE"));
    t.Clica("BtDir");
    t.Seleciona("MostraNomes", QStringLiteral("DATA"));
    t.Clica("BtEsq");
    t.Clica("BtGerarTab");
    EXPECT_EQ(t.f->findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("DATA"));
    t.Digita(QStringLiteral("Linha4"), 2);
    t.Digita(QStringLiteral("Coluna4"), 40);
    t.Digita(QStringLiteral("Tamanho4"), 10);
    t.Digita(QStringLiteral("PdvQtdItens"), 12);
    t.Digita(QStringLiteral("QtdItensCabec"), 3);
    t.Digita(QStringLiteral("TamanhoLinha"), 136);
    Clica(t.Marca("CkRef"));
    // Checking CkRef unchecks CkAlfaPdv, and the accept below stores TAMANHO 3 for the order row.
    EXPECT_FALSE(t.Marca("CkAlfaPdv")->isChecked());
    Clica(t.Marca("CkPularPagina"));
    // Escape keeps the window on this page.
    t.Tecla(Qt::Key_Escape);
    ASSERT_TRUE(t.f->isVisible());
    t.Clica("BtAceita");
    EXPECT_EQ(msgs.Textos().last(), QStringLiteral("As alterações foram gravadas com sucesso!"));
    // Positions are renumbered from 1: printed fields first in list order, then the available
    // ones, PRECO at 5 and CLIENTE at 6.
    EXPECT_EQ(LinhasTabPdv(ZeZidivud.get(), QStringLiteral("select POSICAO, NOME, SELECIONADO_IMPRESSO, LINHA, COLUNA, "
                                                     "TAMANHO from TABPDV where FIXO = 'N' order by POSICAO")),
              (QStringList{QStringLiteral("1|CODPROD|S|0|0|0"), QStringLiteral("2|QTDE|S|0|0|0"),
                           QStringLiteral("3|TOTAL|S|0|0|0"), QStringLiteral("4|DATA|S|2|40|10"),
                           QStringLiteral("5|PRECO|N|0|0|0"), QStringLiteral("6|CLIENTE|N|0|0|0")}));
    // Missing setting rows come 20 places beyond the highest one.
    EXPECT_EQ(LinhasTabPdv(ZeZidivud.get(), QStringLiteral("select POSICAO, NOME, TAMANHO, SELECIONADO_IMPRESSO from "
                                                     "TABPDV where FIXO = 'S' order by POSICAO")),
              (QStringList{QStringLiteral("30|Ordem de Impressão|3|N"), QStringLiteral("50|Qtd. De Itens|12|N"),
                           QStringLiteral("70|Qtd. De Itens Cabec|3|N"), QStringLiteral("90|Qtd. De Itens Rodape|0|N"),
                           QStringLiteral("110|Tamanho da Linha|136|N"), QStringLiteral("130|Pular Pagina|0|S"),
                           QStringLiteral("150|Valor Unitario Desc|0|N"), QStringLiteral("170|ImpProdTroca|0|N")}));
    // Opened again, the page shows what was written.
    delete m_tela.f;
    // The form is reopened after deleting the old one, and the boxes are read back from what was
    // written.
    TelaPdv& t2 = Abre();
    EXPECT_TRUE(t2.Marca("CkRef")->isChecked());
    EXPECT_TRUE(t2.Marca("CkPularPagina")->isChecked());
    EXPECT_EQ(t2.Numero(QStringLiteral("TamanhoLinha"))->value(), 136);
}

TEST_F(FTabPdvTeste, CadastroCopiaONomeEGravaAsPaginas)
{
    TGravadorMensagens msgs;
    TelaPdv& t = Abre();
    t.Pagina(2);
    msgs.registros.clear();
    t.Clica("BtPesq");
    // Searching an empty table warns; an asterisk-fill option stays hidden while nothing is being
    // edited.
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Não há nenhum campo cadastrado!")});
    EXPECT_FALSE(t.Marca("ckPreencheComAsteriscos")->isVisible());
    t.Clica("BtInc");
    t.Preenche(QStringLiteral("CAMPOLIVRE01"));
    // Typing the name copies it to Rotulo, and the new field defaults to memory type.
    EXPECT_EQ(t.Campo("Rotulo")->text(), QStringLiteral("CAMPOLIVRE01"));
    EXPECT_TRUE(t.f->findChild<QRadioButton*>(QStringLiteral("TipoMemoria"))->isChecked());
    Clica(t.Marca("SoImprimeNaPrimeira"));
    t.Clica("BtOk");
    // After OK, the form is still including, so a second name can be typed at once.
    t.Preenche(QStringLiteral("OBS FINAL"));
    Clica(t.Marca("DadoUltimaPagina"));
    t.Clica("BtOk");
    // Positions follow the order of inclusion, and new fields are not selected for printing; the
    // stored rows show TIPO 'M' for the first field and 'A' for the second.
    EXPECT_EQ(LinhasTabPdv(ZeZidivud.get(), QStringLiteral("select POSICAO, NOME, ROTULO, TIPO, SOIMPRIMENAPRIMEIRA, "
                                                     "DADOULTIMAPAGINA, SELECIONADO_IMPRESSO from TABPDV "
                                                     "order by POSICAO")),
              (QStringList{QStringLiteral("1|CAMPOLIVRE01|CAMPOLIVRE01|M|S|N|N"),
                           QStringLiteral("2|OBS FINAL|OBS FINAL|A|N|S|N")}));
}
