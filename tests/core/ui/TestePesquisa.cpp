// Search dialogs driven by the keyboard, the configurable columns, the
// product lookup by key and the report-column dialog.
#include "UiTeste.h"

#include "core/LoginContext.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "core/pesquisa/ConfigVendas.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/Componentes.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

namespace {

// Looks a child up by object name and returns null when there is none.
template <class T> T* FilhoPesquisa(QWidget* f, const char* nome) { return f->findChild<T*>(QString::fromLatin1(nome)); }

// Types as the keyboard does, accented letters included.
void Digita(QWidget* w, const QString& texto)
{
    // ASCII characters go through keyClicks; any other character, such as 'ó', is sent as a press
    // and a release carrying only the text, with Key_unknown.
    for (QChar c : texto) {
        if (c.unicode() < 128) {
            QTest::keyClicks(w, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// One scripted step on the open dialog.
struct Passo {
    // texto is the text typed for Digita, the button's object name for Clica and the combo entry
    // for Ordem; tecla is used only by Tecla.
    enum Tipo { Digita, Tecla, Clica, Ordem } tipo;
    QString texto;
    Qt::Key tecla = Qt::Key_unknown;
};

std::function<void(QDialog*)> Roteiro(const std::vector<Passo>& passos)
{
    // The steps are copied into the lambda, which runs later when the dialog opens, after the
    // vector passed in may be gone.
    return [passos](QDialog* d) {
        auto* ed = FilhoPesquisa<QLineEdit>(d, "EdPesquisa");
        for (const Passo& p : passos) {
            // Keys go to whatever has focus, so a dialog that moves focus to its grid on Enter
            // gets the later keys there; typed text always goes to EdPesquisa.
            QWidget* alvo = d->focusWidget() ? d->focusWidget() : ed;
            switch (p.tipo) {
            case Passo::Digita: Digita(ed, p.texto); break;
            case Passo::Tecla: QTest::keyClick(alvo, p.tecla); break;
            case Passo::Clica: QTest::mouseClick(d->findChild<QPushButton*>(p.texto), Qt::LeftButton); break;
            case Passo::Ordem: {
                auto* cb = FilhoPesquisa<QComboBox>(d, "CbOrdem");
                const int i = cb->findText(p.texto);
                cb->setCurrentIndex(i);
                // setCurrentIndex does not emit activated, so the signal is emitted by hand to run
                // the dialog's reaction to a user's choice.
                Q_EMIT cb->activated(i);
                break;
            }
            }
            // Once a step closes the dialog, the remaining steps are skipped.
            if (!d->isVisible())
                return;
        }
    };
}

} // namespace

class PesqProduto : public UiTeste
{
protected:
    void SetUp() override
    {
        UiTeste::SetUp();
        // Six products, all priced 5.5; 000012 is inactive and 000030's description starts with an
        // accented capital.
        const std::vector<std::array<const char*, 5>> produtos = {
            {"000010", "GASOLINA COMUM", "LT", "GC", "S"},      {"000011", "GASOLINA ADITIVADA", "LT", "GA", "S"},
            {"000012", "GAS DE COZINHA P13", "UN", "P13", "N"}, {"000020", "DIESEL S10", "LT", "S10", "S"},
            {"000021", "DIESEL S500", "LT", "S500", "S"},       {"000030", "ÓLEO 20W50", "UN", "OL20", "S"},
        };
        for (const auto& p : produtos)
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADE, REFERENCIA, ATIVO, PRECO) "
                                   "values (?, ?, ?, ?, ?, 5.5)"),
                    {QString::fromUtf8(p[0]), QString::fromUtf8(p[1]), QString::fromUtf8(p[2]), QString::fromUtf8(p[3]),
                     QString::fromUtf8(p[4])});
        // The shared product result is emptied before each test.
        ResultadoPesqProduto().Limpa();
    }
};

TEST_F(PesqProduto, DigitaNavegaEEscolheComEnter)
{
    struct Caso {
        const char* nome;
        std::vector<Passo> passos;
        QString codigo; // empty: nothing chosen
        QString descricao;
    };
    // Rows are listed by description, so "gas" gives GAS DE COZINHA P13, GASOLINA ADITIVADA,
    // GASOLINA COMUM, inactive product included, and two Downs reach the third. "óleo" finds
    // "ÓLEO", so case is ignored for accented letters too. By code, "00002" lists 000020 and
    // 000021, and PageDown lands on the last.
    const std::vector<Caso> casos = {
        {"primeira linha", {{Passo::Digita, QStringLiteral("gas")}, {Passo::Tecla, {}, Qt::Key_Return}},
         QStringLiteral("000012"), QStringLiteral("GAS DE COZINHA P13")},
        {"desce duas", {{Passo::Digita, QStringLiteral("GAS")}, {Passo::Tecla, {}, Qt::Key_Down},
                        {Passo::Tecla, {}, Qt::Key_Down}, {Passo::Tecla, {}, Qt::Key_Return}},
         QStringLiteral("000010"), QStringLiteral("GASOLINA COMUM")},
        {"desce e sobe", {{Passo::Digita, QStringLiteral("DIESEL")}, {Passo::Tecla, {}, Qt::Key_Down},
                          {Passo::Tecla, {}, Qt::Key_Down}, {Passo::Tecla, {}, Qt::Key_Up}, {Passo::Tecla, {}, Qt::Key_Return}},
         QStringLiteral("000020"), QStringLiteral("DIESEL S10")}, // two rows: the second Down stays on the last
        {"acento", {{Passo::Digita, QStringLiteral("óleo")}, {Passo::Clica, QStringLiteral("BtOk")}},
         QStringLiteral("000030"), QStringLiteral("ÓLEO 20W50")},
        {"por código", {{Passo::Ordem, QStringLiteral("Código")}, {Passo::Digita, QStringLiteral("00002")},
                        {Passo::Tecla, {}, Qt::Key_PageDown}, {Passo::Tecla, {}, Qt::Key_Return}},
         QStringLiteral("000021"), QStringLiteral("DIESEL S500")},
        {"por referência", {{Passo::Ordem, QStringLiteral("Referência")}, {Passo::Digita, QStringLiteral("s5")},
                            {Passo::Tecla, {}, Qt::Key_Return}},
         QStringLiteral("000021"), QStringLiteral("DIESEL S500")},
        {"escape cancela", {{Passo::Digita, QStringLiteral("GAS")}, {Passo::Tecla, {}, Qt::Key_Escape}}, QString(), QString()},
        {"sair cancela", {{Passo::Digita, QStringLiteral("GAS")}, {Passo::Clica, QStringLiteral("BtSair")}}, QString(), QString()},
        {"nada encontrado", {{Passo::Digita, QStringLiteral("XYZ")}, {Passo::Tecla, {}, Qt::Key_Return}}, QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A result left by an earlier search is emptied when the dialog is created.
        ResultadoPesqProduto().Codigo = QStringLiteral("999999");
        TGravadorMensagens g;
        g.aoAbrirDialogo = Roteiro(c.passos);
        // The global must be null before each new dialog is stored in it.
        ASSERT_TRUE(FPesqProduto.isNull());
        FPesqProduto = new TFPesqProduto;
        EXPECT_TRUE(ResultadoPesqProduto().Vazio());
        const int r = ExecutaDialogo(FPesqProduto);
        EXPECT_TRUE(FPesqProduto.isNull()); // it frees itself and so empties its global
        // Only a choice accepts; Escape, BtSair and a search with no rows leave both fields empty.
        EXPECT_EQ(r == QDialog::Accepted, !c.codigo.isEmpty());
        EXPECT_EQ(ResultadoPesqProduto().Codigo, c.codigo);
        EXPECT_EQ(ResultadoPesqProduto().Descricao, c.descricao);
        // Not even the search with no rows shows a message.
        EXPECT_TRUE(g.registros.isEmpty());
        if (!c.codigo.isEmpty()) {
            // The chosen code is also copied to the login context and into the result's field map.
            EXPECT_EQ(LoginContext().CodProdPesquisa, c.codigo);
            EXPECT_EQ(ResultadoPesqProduto().Campos.value(QStringLiteral("CODPROD")).toString(), c.codigo);
        }
        ResultadoPesqProduto().Limpa();
        LiberaAdiados();
    }
}

TEST_F(PesqProduto, SomenteAtivosEGradeEmOrdem)
{
    TGravadorMensagens g;
    QStringList vistos;
    g.aoAbrirDialogo = [&](QDialog* d) {
        QTest::keyClicks(FilhoPesquisa<QLineEdit>(d, "EdPesquisa"), QStringLiteral("GAS"));
        // The grid is read inside the script, while the dialog is still open.
        auto* grade = FilhoPesquisa<TGradeDados>(d, "GridPesquisa");
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            vistos << grade->model()->index(r, 1).data().toString();
        EXPECT_EQ(grade->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        EXPECT_EQ(grade->model()->index(0, 5).data().toString(), QStringLiteral("5,50"));
    };
    // The second constructor argument keeps only active rows: GAS DE COZINHA P13 is gone and the
    // two GASOLINA rows stay in description order. Column 5 shows the price with two decimals,
    // "5,50".
    FPesqProduto = new TFPesqProduto(nullptr, true);
    ExecutaDialogo(FPesqProduto);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("GASOLINA ADITIVADA"), QStringLiteral("GASOLINA COMUM")}));
}

TEST_F(PesqProduto, OrdemEscolhidaFicaNoRuzavIdIni)
{
    TGravadorMensagens g;
    // Choosing Referência and then pressing Escape still saves the order: the ini in the temporary
    // folder gets "2" under FPesqProduto/Ordenar, and the next dialog opens with Referência
    // selected.
    g.aoAbrirDialogo = Roteiro({{Passo::Ordem, QStringLiteral("Referência")}, {Passo::Tecla, {}, Qt::Key_Escape}});
    FPesqProduto = new TFPesqProduto;
    ExecutaDialogo(FPesqProduto);
    QSettings ini(PastaTemporaria() + QStringLiteral("/RuzavID.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("FPesqProduto/Ordenar")).toString(), QStringLiteral("2"));
    QString ordem;
    g.aoAbrirDialogo = [&](QDialog* d) { ordem = FilhoPesquisa<QComboBox>(d, "CbOrdem")->currentText(); };
    LiberaAdiados();
    FPesqProduto = new TFPesqProduto;
    ExecutaDialogo(FPesqProduto);
    EXPECT_EQ(ordem, QStringLiteral("Referência"));
}

TEST_F(PesqProduto, ColunasConfiguradasSoComNomesReais)
{
    struct Caso {
        QString campos;
        QStringList colunas;
    };
    // Names are matched to real columns regardless of case and given their titles; entries that
    // are not column names, like "1=1) or (1" or NAOEXISTE, are dropped. When nothing valid
    // remains, the six default columns show. DECIMAIS 3 shows the price as "5,500".
    const std::vector<Caso> casos = {
        {QStringLiteral("descricao#codprod"), {QStringLiteral("Descrição"), QStringLiteral("Código")}},
        {QStringLiteral("DESCRICAO#1=1) or (1#NAOEXISTE#PRECO#"), {QStringLiteral("Descrição"), QStringLiteral("Preço")}},
        {QStringLiteral("X FROM RDB$DATABASE --"), {QStringLiteral("Código"), QStringLiteral("Descrição"),
                                                    QStringLiteral("Un."), QStringLiteral("Referência"),
                                                    QStringLiteral("Ref. Fabricante"), QStringLiteral("Preço")}},
    };
    for (const Caso& c : casos) {
        Executa(QStringLiteral("delete from CONFPESQUISA"));
        Executa(QStringLiteral("insert into CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) values ('PRODUTO', ?, 3)"), {c.campos});
        TGravadorMensagens g;
        QStringList titulos;
        QString preco;
        g.aoAbrirDialogo = [&](QDialog* d) {
            auto* m = FilhoPesquisa<TGradeDados>(d, "GridPesquisa")->model();
            for (int i = 0; i < m->columnCount(); ++i) {
                titulos << m->headerData(i, Qt::Horizontal).toString();
                // The price is read only in the two-column cases, where the expected list places
                // it.
                if (titulos.last() == QStringLiteral("Preço") && c.colunas.size() == 2)
                    preco = m->index(0, i).data().toString();
            }
        };
        FPesqProduto = new TFPesqProduto;
        ExecutaDialogo(FPesqProduto);
        EXPECT_EQ(titulos, c.colunas) << c.campos.toStdString();
        if (c.colunas.contains(QStringLiteral("Preço")) && c.colunas.size() == 2)
            EXPECT_EQ(preco, QStringLiteral("5,500"));
        LiberaAdiados();
    }
}

TEST_F(PesqProduto, ConfPesqGravaCamposEDecimais)
{
    // The configuration dialog works on the row of the table named by this global, which is
    // cleared again at the end.
    TabelaPesquisa() = QStringLiteral("PRODUTO");
    TGravadorMensagens g;
    g.aoAbrirDialogo = [](QDialog* d) {
        auto* lista = FilhoPesquisa<QListWidget>(d, "LbCampos");
        // Only DESCRICAO and CODPROD are left checked.
        for (int i = 0; i < lista->count(); ++i) {
            const QString n = lista->item(i)->text();
            lista->item(i)->setCheckState(n == QStringLiteral("DESCRICAO") || n == QStringLiteral("CODPROD") ? Qt::Checked
                                                                                                          : Qt::Unchecked);
        }
        // DESCRICAO before CODPROD.
        lista->setCurrentItem(lista->findItems(QStringLiteral("DESCRICAO"), Qt::MatchExactly).value(0));
        // Each BtSobe click moves the current item up one row until it reaches the top.
        while (lista->currentRow() > 0)
            QTest::mouseClick(FilhoPesquisa<QPushButton>(d, "BtSobe"), Qt::LeftButton);
        FilhoPesquisa<QSpinBox>(d, "EdDecimais")->setValue(4);
        QTest::mouseClick(FilhoPesquisa<QPushButton>(d, "BtOk"), Qt::LeftButton);
    };
    FConfPesq = new TFConfPesq;
    EXPECT_EQ(ExecutaDialogo(FConfPesq), QDialog::Accepted);
    // Checked names are saved in list order, each followed by '#', and the spin value goes to
    // DECIMAIS.
    EXPECT_EQ(Valor(QStringLiteral("select CAMPOS from CONFPESQUISA where TABELA = 'PRODUTO'")).toString(),
              QStringLiteral("DESCRICAO#CODPROD#"));
    EXPECT_EQ(Valor(QStringLiteral("select DECIMAIS from CONFPESQUISA where TABELA = 'PRODUTO'")).toInt(), 4);
    TabelaPesquisa().clear();
}

class PesqOutras : public UiTeste
{
};

TEST_F(PesqOutras, ClienteFornecedorFabricanteEscolhemPeloNome)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'JOAO DA SILVA')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000002', 'JOSE PEREIRA')"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000007', 'DISTRIBUIDORA ALFA')"));
    Executa(QStringLiteral("insert into CADFABR (CODFABRIC, DESCRICAO) values ('00003', 'LUBRAX')"));
    struct Caso {
        std::function<QDialog*()> cria;
        std::function<TResultadoPesquisa&()> resultado;
        QString digitado;
        QString codigo, descricao;
    };
    // Each cria stores the new dialog in its global; each dialog matches names by prefix
    // regardless of case ("jos" picks JOSE PEREIRA, "L" picks LUBRAX).
    const std::vector<Caso> casos = {
        {[] { return FPesqCliente = new TFPesqCliente; }, ResultadoPesqCliente, QStringLiteral("jos"),
         QStringLiteral("00000002"), QStringLiteral("JOSE PEREIRA")},
        {[] { return FPesqFornece = new TFPesqFornece; }, ResultadoPesqFornece, QStringLiteral("dist"),
         QStringLiteral("000007"), QStringLiteral("DISTRIBUIDORA ALFA")},
        {[] { return FFiltroFabr = new TFFiltroFabr; }, ResultadoFiltroFabr, QStringLiteral("L"), QStringLiteral("00003"),
         QStringLiteral("LUBRAX")},
    };
    for (const Caso& c : casos) {
        TGravadorMensagens g;
        // Typing the prefix and pressing Enter chooses the first match.
        g.aoAbrirDialogo = Roteiro({{Passo::Digita, c.digitado}, {Passo::Tecla, {}, Qt::Key_Return}});
        ExecutaDialogo(c.cria());
        EXPECT_EQ(c.resultado().Codigo, c.codigo);
        EXPECT_EQ(c.resultado().Descricao, c.descricao);
        // Cancelled, the next one leaves both results empty.
        g.aoAbrirDialogo = Roteiro({{Passo::Digita, c.digitado}, {Passo::Tecla, {}, Qt::Key_Escape}});
        LiberaAdiados();
        // The cancelled run empties both the code and the description left by the previous choice.
        ExecutaDialogo(c.cria());
        EXPECT_TRUE(c.resultado().Codigo.isEmpty());
        EXPECT_TRUE(c.resultado().Descricao.isEmpty());
        LiberaAdiados();
    }
    // All three globals are null once their dialogs are gone.
    EXPECT_TRUE(FPesqCliente.isNull());
    EXPECT_TRUE(FPesqFornece.isNull());
    EXPECT_TRUE(FFiltroFabr.isNull());
}

TEST_F(PesqOutras, FiltroGrupoPesquisaComEnterEDeixaALinhaAoFechar)
{
    for (const auto& [c, d] : std::vector<std::pair<QString, QString>>{{QStringLiteral("001"), QStringLiteral("COMBUSTIVEIS")},
                                                                      {QStringLiteral("002"), QStringLiteral("CONVENIENCIA")},
                                                                      {QStringLiteral("003"), QStringLiteral("LUBRIFICANTES")}})
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values (?, ?)"), {c, d});
    struct Caso {
        const char* nome;
        std::vector<Passo> passos;
        QString codigo;
        QStringList mensagens;
    };
    // "co" matches COMBUSTIVEIS and CONVENIENCIA; Enter searches and moves focus to the grid, so
    // Down picks 002. After a search, Escape keeps the row under the cursor, 003; without a search
    // it keeps nothing. A search with no rows shows one message, and BtSair closes.
    const std::vector<Caso> casos = {
        // Enter searches and moves to the grid; Down, then Enter on the grid chooses.
        {"enter na grade", {{Passo::Digita, QStringLiteral("co")}, {Passo::Tecla, {}, Qt::Key_Return},
                            {Passo::Tecla, {}, Qt::Key_Down}, {Passo::Tecla, {}, Qt::Key_Return}},
         QStringLiteral("002"), {}},
        // After a search even Escape leaves the row under the cursor.
        {"escape após pesquisa", {{Passo::Digita, QStringLiteral("lub")}, {Passo::Clica, QStringLiteral("BtPesquisar")},
                                  {Passo::Tecla, {}, Qt::Key_Escape}},
         QStringLiteral("003"), {}},
        {"escape sem pesquisa", {{Passo::Digita, QStringLiteral("lub")}, {Passo::Tecla, {}, Qt::Key_Escape}}, QString(), {}},
        {"sem resultado", {{Passo::Digita, QStringLiteral("xyz")}, {Passo::Tecla, {}, Qt::Key_Return},
                           {Passo::Clica, QStringLiteral("BtSair")}},
         QString(), {QStringLiteral("Não existem Grupos cadastrados com essas iniciais")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens g;
        g.aoAbrirDialogo = Roteiro(c.passos);
        FFiltroGr = new TFFiltroGr;
        ExecutaDialogo(FFiltroGr);
        EXPECT_EQ(ResultadoFiltroGr().Codigo, c.codigo);
        EXPECT_EQ(g.Textos(), c.mensagens);
        LiberaAdiados();
        // The global is null again after each run.
        EXPECT_TRUE(FFiltroGr.isNull());
    }
}

TEST_F(PesqOutras, MunicipioFiltraCidadeEEstado)
{
    Executa(QStringLiteral("insert into MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) values ('3106200', 'BELO HORIZONTE', 'MG')"));
    Executa(QStringLiteral("insert into MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) values ('1501402', 'BELEM', 'PA')"));
    struct Caso {
        QString estado;
        bool escolhe;
        QString codigo;
    };
    // Both cities start with BEL once " bel " is trimmed, so the state, matched regardless of
    // case, picks the row. Escape leaves codigo at "antes".
    for (const Caso& c : std::vector<Caso>{{QStringLiteral("pa"), true, QStringLiteral("1501402")},
                                           {QStringLiteral("MG"), true, QStringLiteral("3106200")},
                                           {QStringLiteral("MG"), false, QStringLiteral("antes")}}) {
        TGravadorMensagens g;
        g.aoAbrirDialogo = Roteiro({{Passo::Tecla, {}, c.escolhe ? Qt::Key_Return : Qt::Key_Escape}});
        QString codigo = QStringLiteral("antes");
        // PPesquisa opens the dialog itself and writes the chosen code into codigo.
        TFPesqMunicipio::PPesquisa(QStringLiteral(" bel "), c.estado, codigo);
        EXPECT_EQ(codigo, c.codigo);
        LiberaAdiados();
    }
}

class PesqLocalizaProduto : public UiTeste
{
};

TEST_F(PesqLocalizaProduto, ChavesNaOrdemDoParaPesq)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, REFERENCIA, REFFABRICANTE, ATIVO) "
                           "values ('000123', 'FILTRO', 'REF1', 'FAB9', 'S')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, REFERENCIA, REFFABRICANTE, ATIVO) "
                           "values ('000124', 'VELA', '123', 'REF1', 'N')"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA) values ('000123', '0001', '7891234567890')"));
    struct Caso {
        const char* nome;
        QStringList chaves;
        QString texto;
        bool ativos;
        int tecla;
        QString grade; // PARAFAT.ControleGrade
        bool achou;
        QString textoFinal, chave, codprod;
    };
    const QString cod = QStringLiteral("Código Produto"), ref = QStringLiteral("Referência"),
                  fab = QStringLiteral("Referência Fabricante");
    // Unlike the point-of-sale lookup, inactive products match unless ativos is true, so "123"
    // without Enter, or with the reference first, finds 000124. Lowercase text is uppercased and
    // written back ("ref1" becomes "REF1"). The 13-digit grid barcode is found under "Cód.Barra
    // Grade" only when ControleGrade is "S", though no key names it. With no keys set the code is
    // still searched, but the reference is not.
    const std::vector<Caso> casos = {
        {"código com enter", {cod, ref, fab}, QStringLiteral("123"), false, Tecla::Enter, QString(), true,
         QStringLiteral("000123"), cod, QStringLiteral("000123")},
        {"código sem enter cai na referência", {cod, ref, fab}, QStringLiteral("123"), false, 0, QString(), true,
         QStringLiteral("123"), ref, QStringLiteral("000124")},
        {"referência antes do código", {ref, cod, fab}, QStringLiteral("123"), false, Tecla::Enter, QString(), true,
         QStringLiteral("123"), ref, QStringLiteral("000124")},
        {"só ativos", {ref, cod}, QStringLiteral("123"), true, Tecla::Enter, QString(), true, QStringLiteral("000123"), cod,
         QStringLiteral("000123")},
        {"minúsculas", {fab}, QStringLiteral("ref1"), false, Tecla::Enter, QString(), true, QStringLiteral("REF1"), fab,
         QStringLiteral("000124")},
        {"mais de 6 não é código", {cod}, QStringLiteral("0000123"), false, Tecla::Enter, QString(), false,
         QStringLiteral("0000123"), QString(), QString()},
        {"código de barras da grade", {cod, ref, fab}, QStringLiteral("7891234567890"), false, Tecla::Enter,
         QStringLiteral("S"), true, QStringLiteral("000123"), QStringLiteral("Cód.Barra Grade"), QStringLiteral("000123")},
        {"barras sem controle de grade", {cod, ref, fab}, QStringLiteral("7891234567890"), false, Tecla::Enter,
         QStringLiteral("N"), false, QStringLiteral("7891234567890"), QString(), QString()},
        {"vazio", {cod, ref, fab}, QString(), false, Tecla::Enter, QString(), false, QString(), QString(), QString()},
        // No key configured: the product code, never "not found" for a code that exists.
        {"sem chave configurada vale o código", {QString(), QString(), QString()}, QStringLiteral("123"), true,
         Tecla::Enter, QString(), true, QStringLiteral("000123"), cod, QStringLiteral("000123")},
        {"sem chave, referência não é procurada", {}, QStringLiteral("REF1"), false, Tecla::Enter, QString(), false,
         QStringLiteral("REF1"), QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1, CHAVE2, CHAVE3) values (?, ?, ?)"),
                {c.chaves.value(0), c.chaves.value(1), c.chaves.value(2)});
        Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = ?"), {c.grade});
        // Makes sure PARAFAT holds a row with the case's flag even when the table was empty.
        if (Valor(QStringLiteral("select count(*) from PARAFAT")).toInt() == 0)
            Executa(QStringLiteral("insert into PARAFAT (CONTROLEGRADE) values (?)"), {c.grade});
        TSQLQuery paraPesq;
        paraPesq.SetConnection(ZeZidivud.get());
        paraPesq.SQL().SetText(QStringLiteral("select * from PARAPESQ"));
        paraPesq.Open();
        TSQLQuery produto;
        produto.SetConnection(ZeZidivud.get());
        QString texto = c.texto;
        QString chave = QStringLiteral("lixo");
        // The key is passed by pointer; it starts as "lixo", so the checks prove it is set or
        // emptied.
        EXPECT_EQ(LocalizaProdutoPorChave(texto, produto, paraPesq, c.ativos, &chave, c.tecla), c.achou);
        EXPECT_EQ(texto, c.textoFinal);
        EXPECT_EQ(chave, c.chave);
        if (c.achou)
            EXPECT_EQ(produto.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(), c.codprod);
    }
}

class PesqConfigVendas : public UiTeste
{
protected:
    void SetUp() override
    {
        UiTeste::SetUp();
        // Four FFILTROCL rows with ORDPAD and ORDEM 0 to 3; only CODIGO and NOME are defaults, and
        // none is selected. The comma operator increments i after each insert.
        int i = 0;
        for (const char* campo : {"CODIGO", "NOME", "FONE", "CIDADE"})
            Executa(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, "
                                   "SELECIONADO, TAMANHO) values (?, 'CLIENTE', ?, 'FFILTROCL', ?, ?, ?, 'N', 10)"),
                    {i, QString::fromLatin1(campo), QString::fromLatin1(campo).toLower(), i,
                     i < 2 ? QStringLiteral("S") : QStringLiteral("N")}),
                ++i;
        tabela = std::make_unique<TTable>();
        tabela->SetConnection(ZeZidivud.get());
        tabela->TableName = QStringLiteral("VARCOREL");
        tabela->SetWhere(QStringLiteral("NOMEFORM = :NomeForm"));
        tabela->ParamByName(QStringLiteral("NomeForm")).SetAsString(QStringLiteral("FFILTROCL"));
        // The dialog reaches the table and the report name through these globals.
        TabelaVarCorel() = tabela.get();
        NomeRelatorioVarCorel() = QStringLiteral("FFILTROCL");
    }
    void TearDown() override
    {
        // Cleared before the reset, so the global never points at a freed table.
        TabelaVarCorel() = nullptr;
        tabela.reset();
        ColunasRelatorio().clear();
        UiTeste::TearDown();
    }
    std::unique_ptr<TTable> tabela;
};

TEST_F(PesqConfigVendas, OkGravaOrdemESelecaoEDeixaAsColunas)
{
    TGravadorMensagens g;
    // The dialog opens with the two defaults chosen; CIDADE is added, CODIGO removed and CIDADE
    // moved above NOME.
    g.aoAbrirDialogo = [](QDialog* d) {
        auto* disp = FilhoPesquisa<QListWidget>(d, "LbDisponiveis");
        auto* esc = FilhoPesquisa<QListWidget>(d, "LbEscolhidos");
        EXPECT_EQ(esc->count(), 2); // the defaults
        disp->setCurrentRow(3);     // cidade
        QTest::mouseClick(FilhoPesquisa<QPushButton>(d, "BtAdiciona"), Qt::LeftButton);
        esc->setCurrentRow(0);      // remove codigo
        QTest::mouseClick(FilhoPesquisa<QPushButton>(d, "BtRemove"), Qt::LeftButton);
        esc->setCurrentRow(1);      // cidade before nome
        QTest::mouseClick(FilhoPesquisa<QPushButton>(d, "BtSobe"), Qt::LeftButton);
        QTest::mouseClick(FilhoPesquisa<QPushButton>(d, "BtOk"), Qt::LeftButton);
    };
    FConfigVendas = new TFConfigVendas;
    // Carrega returns true here because VARCOREL has rows for the form.
    ASSERT_TRUE(FConfigVendas->Carrega());
    EXPECT_EQ(ExecutaDialogo(FConfigVendas), QDialog::Accepted);
    struct Linha {
        const char* campo;
        int ordem;
        const char* selecionado;
    };
    // Chosen fields get ORDEM 0 and 1 with SELECIONADO "S"; the others get 999 and "N".
    for (const Linha& l : std::vector<Linha>{{"CIDADE", 0, "S"}, {"NOME", 1, "S"}, {"CODIGO", 999, "N"}, {"FONE", 999, "N"}}) {
        EXPECT_EQ(ValorP(QStringLiteral("select ORDEM from VARCOREL where CAMPO = ?"), {QString::fromLatin1(l.campo)}).toInt(),
                  l.ordem)
            << l.campo;
        EXPECT_EQ(ValorP(QStringLiteral("select SELECIONADO from VARCOREL where CAMPO = ?"), {QString::fromLatin1(l.campo)})
                      .toString(),
                  QString::fromLatin1(l.selecionado));
    }
    // Without "Definir como Padrão" the defaults stay.
    EXPECT_EQ(Valor(QStringLiteral("select PADRAO from VARCOREL where CAMPO = 'CODIGO'")).toString(), QStringLiteral("S"));
    // ColunasRelatorio holds the chosen fields in their new order.
    ASSERT_EQ(ColunasRelatorio().size(), 2);
    EXPECT_EQ(ColunasRelatorio()[0].campo, QStringLiteral("CIDADE"));
    EXPECT_EQ(ColunasRelatorio()[1].campo, QStringLiteral("NOME"));
}

TEST_F(PesqConfigVendas, NenhumaColunaPerguntaETabelaVaziaAvisa)
{
    TGravadorMensagens g;
    // The first Ok question is answered no, the second yes.
    g.respostas = {false, true};
    g.aoAbrirDialogo = [](QDialog* d) {
        // An empty chosen list makes Ok ask whether to leave with no columns.
        FilhoPesquisa<QListWidget>(d, "LbEscolhidos")->clear();
        QTest::mouseClick(FilhoPesquisa<QPushButton>(d, "BtOk"), Qt::LeftButton); // "no": stays open
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(FilhoPesquisa<QPushButton>(d, "BtOk"), Qt::LeftButton); // "yes": leaves
    };
    FConfigVendas = new TFConfigVendas;
    ASSERT_TRUE(FConfigVendas->Carrega());
    ExecutaDialogo(FConfigVendas);
    // The same question is asked on both clicks.
    EXPECT_EQ(g.Textos(), (QStringList{QStringLiteral("Nenhum campo foi selecionado para o relatório!\rDeseja realmente sair?"),
                                       QStringLiteral("Nenhum campo foi selecionado para o relatório!\rDeseja realmente sair?")}));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from VARCOREL where SELECIONADO = 'S'")).toInt(), 0); // nothing written
    LiberaAdiados();

    // With VARCOREL empty, Carrega returns false and warns; the dialog is never run, so it is
    // deleted by hand.
    Executa(QStringLiteral("delete from VARCOREL"));
    g.registros.clear();
    tabela->Close();
    auto* f = new TFConfigVendas;
    EXPECT_FALSE(f->Carrega());
    EXPECT_EQ(g.Textos(), QStringList{QStringLiteral("Não há registros na tabela de configuração de consultas e relatórios\r"
                                                     "(VarCoRel) para a opção FFILTROCL.\rUtilize o suporte da KIV para "
                                                     "auxiliá-lo nesta configuração.")});
    delete f;
}

TEST_F(PesqOutras, SqlDasColunasConfiguradas)
{
    struct Caso {
        QString chave, tabela, campos;
        QString sql;
    };
    // With no configuration the query is select *; names are uppercased, and entries that are not
    // column names, like one carrying a delete, are dropped. For CLIENTE the columns are qualified
    // and CIDADES is left-joined to add the city.
    const std::vector<Caso> casos = {
        {QStringLiteral("FORNECE"), QStringLiteral("FORNECE"), QString(), QStringLiteral("select * from FORNECE")},
        {QStringLiteral("FORNECE"), QStringLiteral("FORNECE"), QStringLiteral("nome#codfornec"),
         QStringLiteral("select NOME, CODFORNEC from FORNECE")},
        {QStringLiteral("FORNECE"), QStringLiteral("FORNECE"), QStringLiteral("NOME; delete from FORNECE#CGCCPF"),
         QStringLiteral("select CGCCPF from FORNECE")},
        {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), QStringLiteral("NOME#FONE#"),
         QStringLiteral("select CLIENTE.NOME, CLIENTE.FONE, CIDADES.CIDADE from CLIENTE left join CIDADES on "
                        "CIDADES.CODCIDADE = CLIENTE.CODCIDADE")},
    };
    for (const Caso& c : casos) {
        Executa(QStringLiteral("delete from CONFPESQUISA"));
        if (!c.campos.isEmpty())
            Executa(QStringLiteral("insert into CONFPESQUISA (TABELA, CAMPOS) values (?, ?)"), {c.chave, c.campos});
        // Builds the select from the CONFPESQUISA row for the key, if there is one.
        const QString sql = MontaSqlColunasPesquisa(ZeZidivud.get(), c.chave, c.tabela);
        EXPECT_EQ(sql, c.sql);
        TSQLQuery q; // and it runs
        q.SetConnection(ZeZidivud.get());
        q.SQL().SetText(sql);
        // The built SQL is opened to prove it runs against the schema.
        EXPECT_NO_THROW(q.Open());
    }
}
