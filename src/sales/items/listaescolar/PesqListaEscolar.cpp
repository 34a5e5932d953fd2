/*
 * Search dialogs for the school sales lists. TFPesqRegistroEscolar searches one register table for
 * a typed text and is driven entirely by a TConfigPesqEscolar; TFPesqEscola, TFPesqTurma and
 * TFPesqTipoListaEsc only supply that config. TFPesqListaEscolar filters lists by school, class
 * and list type: it checks each typed key against its register, and on Enter in an empty key field
 * it opens the matching register search. Both dialogs fill a read-only grid through Preenche, and
 * OK, Enter or a double-click returns the number in the first column of the current row.
 */
#include "sales/items/listaescolar/PesqListaEscolar.h"

#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/items/CamposItens.h"
#include "sales/items/listaescolar/ConsultasPesqListaEscolar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidget* NovaGrade(QWidget* pai, const QStringList& titulos)
{
    // The grid starts with no rows and one column per title. Cells can't be edited, so Escolhe
    // reads the first column exactly as the query returned it.
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QStringLiteral("Grid"));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

QPushButton* Botao(QWidget* pai, QHBoxLayout* l, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    l->addWidget(b);
    return b;
}

// Fills the grid with the rows found.
void Preenche(QTableWidget* g, const QList<QStringList>& linhas)
{
    // Clearing the rows first means each search replaces the previous results instead of adding to
    // them.
    g->setRowCount(0);
    for (const QStringList& linha : linhas) {
        const int r = g->rowCount();
        g->insertRow(r);
        for (int c = 0; c < linha.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(linha.at(c)));
    }
    // The first row is selected so that Enter or OK picks it without a click. With no rows the
    // current row stays -1, and Escolhe then rejects.
    if (g->rowCount() > 0)
        g->setCurrentCell(0, 0);
}

// The list search's filters: each register's key, its name beside it.
TDefCampo CodigoFiltro(const char* rotulo, const char* nome)
{
    return TDefCampo(QString::fromLatin1(rotulo), QString::fromLatin1(nome)).Tamanho(8).SoDigitos();
}
TDefCampo NomeFiltro(const char* nome) { return TDefCampo(QString(), QString::fromLatin1(nome)).SoLeitura(); }
// Each key sits in column 0 of rows 0 to 2, with its read-only name in column 2 of the same row.
// The order school, class, type matches the qual values 0, 1 and 2 that ValidaFiltro uses.
const TItemPagina kFiltrosLista[] = {
    {CodigoFiltro("Escola", "CodEscola"), {0, 0}}, {NomeFiltro("MostraEscola"), {0, 2}},
    {CodigoFiltro("Turma", "CodTurma"), {1, 0}},   {NomeFiltro("MostraTurma"), {1, 2}},
    {CodigoFiltro("Tipo", "CodTipo"), {2, 0}},     {NomeFiltro("MostraTipo"), {2, 2}},
};

} // namespace

// ---------------------------------------------------------------- register searches

const TCliqueMembro<TFPesqRegistroEscolar> TFPesqRegistroEscolar::kCliques[] = {
    {&TFPesqRegistroEscolar::BtPesquisar, &TFPesqRegistroEscolar::Pesquisa},
    {&TFPesqRegistroEscolar::BtOk, &TFPesqRegistroEscolar::Escolhe},
    {&TFPesqRegistroEscolar::BtCancelar, &QDialog::reject},
};

TFPesqRegistroEscolar::TFPesqRegistroEscolar(const QString& nome, const QString& titulo, const QString& prompt,
                                             const TConfig& config, QWidget* pai)
    : TFrmBasico(pai), m_config(config)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    // Closing must not delete the dialog: ValidaFiltro creates these searches on the stack and
    // reads their result after the dialog ends.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt, this));
    auto* linha = new QHBoxLayout;
    EdPesquisa = new QLineEdit(this);
    EdPesquisa->setObjectName(QStringLiteral("EdPesquisa"));
    TDeclaraPagina::ForcaMaiusculas(EdPesquisa);
    linha->addWidget(EdPesquisa);
    // The combo exists only when the config has options. Otherwise CbBuscarPor stays null and
    // Pesquisa always uses the first search column.
    if (!config.opcoes.isEmpty()) {
        linha->addWidget(new QLabel(QStringLiteral("Buscar Por"), this));
        CbBuscarPor = new QComboBox(this);
        CbBuscarPor->setObjectName(QStringLiteral("CbBuscarPor"));
        CbBuscarPor->addItems(config.opcoes);
        linha->addWidget(CbBuscarPor);
    }
    BtPesquisar = new QPushButton(this);
    BtPesquisar->setObjectName(QStringLiteral("BtPesquisar"));
    linha->addWidget(BtPesquisar);
    layout->addLayout(linha);
    Grid = NovaGrade(this, config.titulos);
    layout->addWidget(Grid);
    auto* botoes = new QHBoxLayout;
    BtOk = Botao(this, botoes, "BtOk", QStringLiteral("OK"));
    BtCancelar = Botao(this, botoes, "BtCancelar", QStringLiteral("Cancelar"));
    layout->addLayout(botoes);
    // This must come after every button exists, because kCliques names the members that hold them.
    FLigaCliques(this, kCliques);
    // A double-click has already made its row current, so Escolhe can read currentRow and the
    // lambda can ignore the cell arguments.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
}

int TFPesqRegistroEscolar::FPesquisa()
{
    // Resultado is reset so a value from an earlier use of the same dialog can't leak through.
    // Cancel, Escape or an empty grid all give 0.
    Resultado = 0;
    return ExecutaDialogo(this) == QDialog::Accepted ? Resultado : 0;
}

void TFPesqRegistroEscolar::Pesquisa()
{
    // The combo index selects from colunas, so opcoes and colunas must be in the same order.
    // QStringList::value returns an empty string for an index out of range. Example: in the school
    // search, "Bairro" is index 2 and selects ESCOLA.Bairro.
    const QString coluna = m_config.colunas.value(CbBuscarPor ? CbBuscarPor->currentIndex() : 0);
    Preenche(Grid, TConsultasPesqListaEscolar(TFrmBasico::ConexaoPrincipal())
                       .FRegistros(m_config, coluna, EdPesquisa->text().toUpper()));
    // Focus moves to the grid only when rows were found, so Enter then chooses a row. When nothing
    // is found the cursor stays in the text for another try.
    if (Grid->rowCount() > 0)
        Grid->setFocus();
}

void TFPesqRegistroEscolar::Escolhe()
{
    const int r = Grid->currentRow();
    // A missing row, a missing item or an empty key closes the dialog as cancelled. A non-numeric
    // key would convert to 0, which FPesquisa also returns for a cancel.
    if (r >= 0 && Grid->item(r, 0) && !Grid->item(r, 0)->text().isEmpty()) {
        Resultado = Grid->item(r, 0)->text().toInt();
        accept();
        return;
    }
    reject();
}

bool TFPesqRegistroEscolar::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Enter chooses a row only while the grid is the control reported by ControleDaTecla. Every
    // other key goes on to TFrmBasico.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && ControleDaTecla() == Grid) {
        Escolhe();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

// The left join keeps schools with no matching CIDADES row; they appear with an empty city. The
// three options line up with the three search columns.
TFPesqEscola::TFPesqEscola(QWidget* pai)
    : TFPesqRegistroEscolar(QStringLiteral("FPesqEscola"), QStringLiteral("Pesquisa Escola"),
                            QStringLiteral("Digite Parte do Nome a Ser Pesquisado"),
                            {QStringLiteral("ESCOLA"), QStringLiteral("IdEscola"),
                             QStringLiteral("ESCOLA.IdEscola, ESCOLA.RazaoSocial, ESCOLA.NomeFantasia, ESCOLA.Endereco, "
                                            "ESCOLA.Bairro, CIDADES.Cidade, ESCOLA.Estado"),
                             QStringLiteral("left join CIDADES on CIDADES.CodCidade = ESCOLA.CodCidade"),
                             {QStringLiteral("ESCOLA.NomeFantasia"), QStringLiteral("ESCOLA.RazaoSocial"), QStringLiteral("ESCOLA.Bairro")},
                             {QStringLiteral("Nome Fantasia"), QStringLiteral("Razão Social"), QStringLiteral("Bairro")},
                             {QStringLiteral("Código"), QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia"),
                              QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("UF")}},
                            pai)
{
}

// With no options there is no combo, and the search always runs on NomeTurma.
TFPesqTurma::TFPesqTurma(QWidget* pai)
    : TFPesqRegistroEscolar(QStringLiteral("FPesqTurma"), QStringLiteral("Pesquisa Turma"),
                            QStringLiteral("Digite Parte da Descrição a Ser Pesquisada"),
                            {QStringLiteral("TURMA"), QStringLiteral("IdTurma"), QStringLiteral("IdTurma, NomeTurma"), QString(),
                             {QStringLiteral("NomeTurma")}, {}, {QStringLiteral("Código"), QStringLiteral("Turma")}},
                            pai)
{
}

TFPesqTipoListaEsc::TFPesqTipoListaEsc(QWidget* pai)
    : TFPesqRegistroEscolar(QStringLiteral("FPesqTipoListaEsc"), QStringLiteral("Pesquisa Tipo de Lista Escolar"),
                            QStringLiteral("Digite Parte da Descrição a Ser Pesquisada"),
                            {QStringLiteral("TIPOLISTAESC"), QStringLiteral("IdTipoLista"), QStringLiteral("IdTipoLista, TipoLista"),
                             QString(), {QStringLiteral("TipoLista")}, {},
                             {QStringLiteral("Código"), QStringLiteral("Tipo Lista")}},
                            pai)
{
}

// ---------------------------------------------------------------- list search

const TCliqueMembro<TFPesqListaEscolar> TFPesqListaEscolar::kCliques[] = {
    {&TFPesqListaEscolar::BtPesquisar, &TFPesqListaEscolar::Pesquisa},
    {&TFPesqListaEscolar::BtOk, &TFPesqListaEscolar::Escolhe},
    {&TFPesqListaEscolar::BtCancelar, &QDialog::reject},
};

TFPesqListaEscolar::TFPesqListaEscolar(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FPesqListaEscolar"));
    setWindowTitle(QStringLiteral("Pesquisar Lista de Vendas"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kFiltrosLista), CodEscola, MostraEscola, CodTurma, MostraTurma,
                      CodTipo, MostraTipo);
    // A key typed anew hides the name found for the one before.
    for (auto [codigo, nome] : {std::pair{CodEscola, MostraEscola}, {CodTurma, MostraTurma}, {CodTipo, MostraTipo}})
        connect(codigo, &QLineEdit::textChanged, nome, &QLineEdit::clear);
    // The grid and the buttons go below the filters, in the vertical layout that the declared page
    // put on the dialog.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    Grid = NovaGrade(this, {QStringLiteral("Código"), QStringLiteral("Escola"), QStringLiteral("Turma"), QStringLiteral("Tipo Lista")});
    layout->addWidget(Grid);
    auto* botoes = new QHBoxLayout;
    BtPesquisar = Botao(this, botoes, "BtPesquisar", QString());
    BtOk = Botao(this, botoes, "BtOk", QStringLiteral("OK"));
    BtCancelar = Botao(this, botoes, "BtCancelar", QStringLiteral("Cancelar"));
    layout->addLayout(botoes);
    FLigaCliques(this, kCliques);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
    // IdLista is also kept as a dynamic property, starting at 0; Escolhe sets it together with the
    // member.
    setProperty("IdLista", 0);
}

int TFPesqListaEscolar::FPesquisaLista()
{
    IdLista = 0;
    return ExecutaDialogo(this) == QDialog::Accepted ? IdLista : 0;
}

// Example: a typed "0042" becomes 42 and is looked up. If found, the key is rewritten as "42" and
// the name is shown; if not, FRecusaCampo decides the result. With an empty key, the search button
// (doBotao) passes the filter as open, while Enter opens the register search selected by qual.
bool TFPesqListaEscolar::ValidaFiltro(QLineEdit* codigo, QLineEdit* nome, int qual, bool doBotao)
{
    int numero = 0;
    if (codigo->text().trimmed().isEmpty()) {
        if (doBotao)
            return true;
        if (qual == 0) {
            TFPesqEscola p(this);
            numero = p.FPesquisaEscola();
        } else if (qual == 1) {
            TFPesqTurma p(this);
            numero = p.FPesquisaTurma();
        } else {
            TFPesqTipoListaEsc p(this);
            numero = p.FPesquisaTipoLista();
        }
    } else {
        numero = codigo->text().trimmed().toInt();
    }
    // A cancelled register search, or a typed zero, fails with no message.
    if (numero <= 0)
        return false;
    // qual is cast straight to TRegistroEscolar, so 0, 1 and 2 must name the same registers as the
    // searches opened above.
    const std::optional<QString> encontrado =
        TConsultasPesqListaEscolar(TFrmBasico::ConexaoPrincipal()).FNomeRegistro(TRegistroEscolar(qual), numero);
    if (!encontrado)
        return FRecusaCampo(codigo, QStringLiteral("Código não encontrado."), false);
    // The key must be set before the name. Rewriting the key fires textChanged, whose connection
    // clears the name field.
    codigo->setText(QString::number(numero));
    nome->setText(*encontrado);
    return true;
}

void TFPesqListaEscolar::Pesquisa()
{
    // The checks run with doBotao set, so empty filters pass and reach FListas as 0. The || stops
    // at the first key that fails, and the filters after it aren't checked.
    if (!ValidaFiltro(CodEscola, MostraEscola, 0, true) || !ValidaFiltro(CodTurma, MostraTurma, 1, true)
        || !ValidaFiltro(CodTipo, MostraTipo, 2, true))
        return;
    Preenche(Grid, TConsultasPesqListaEscolar(TFrmBasico::ConexaoPrincipal())
                       .FListas(CodEscola->text().toInt(), CodTurma->text().toInt(), CodTipo->text().toInt()));
    // Focus stays in the filters after the warning, so the user can change them and search again.
    if (Grid->rowCount() == 0) {
        MsgAviso(QStringLiteral("Nenhuma lista de vendas foi encontrada."));
        return;
    }
    Grid->setFocus();
}

void TFPesqListaEscolar::Escolhe()
{
    const int r = Grid->currentRow();
    if (r >= 0 && Grid->item(r, 0) && !Grid->item(r, 0)->text().isEmpty()) {
        IdLista = Grid->item(r, 0)->text().toInt();
        setProperty("IdLista", IdLista);
        accept();
        return;
    }
    reject();
}

bool TFPesqListaEscolar::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    QWidget* c = ControleDaTecla();
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Enter in a key field first validates it, which may open its register search. A failing check
    // swallows the key, so only a valid key, or any other field, lets Enter reach
    // TFrmBasico::TrataTecla.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        if (c == Grid) {
            Escolhe();
            return true;
        }
        bool passa = true;
        if (c == CodEscola)
            passa = ValidaFiltro(CodEscola, MostraEscola, 0, false);
        else if (c == CodTurma)
            passa = ValidaFiltro(CodTurma, MostraTurma, 1, false);
        else if (c == CodTipo)
            passa = ValidaFiltro(CodTipo, MostraTipo, 2, false);
        if (!passa)
            return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
