/*
 * A dialog that loads a stored school list by its code, or through a search, into an editable
 * grid. The user can change products, grades and quantities in the grid, and FImportaLista then
 * returns the rows once Importar passes all checks. Keys reach TrataTecla: Enter in the grid goes
 * to EnterNaGrade, which checks the current cell and moves on, while Insert, Delete and Escape
 * edit the rows or leave. DefineCelula writes cells with signals blocked, so cellChanged reacts
 * only to the user's own edits of quantities. The PARAFAT settings read in the constructor decide
 * the grade column and all number formats.
 */
#include "sales/items/listaescolar/ImportaListaEscolar.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasCadastros.h"
#include "sales/items/CamposItens.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/items/listaescolar/PesqListaEscolar.h"
#include "sales/items/listaescolar/RetornaGrade.h"

#include <QRegularExpressionValidator>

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

// Shown for grade "0000" and for products without grades. Its first four characters, "0000", are
// what FImportaLista exports.
const QString kGradePadrao = QStringLiteral("0000 - GRADE PADRÃO");

// Text that cannot be read as a number counts as 0. This makes a blank or mistyped quantity fail
// the check that it is above zero.
double Numero(const QString& texto)
{
    try {
        return FTextoParaValor(texto.trimmed());
    } catch (const std::exception&) {
        return 0;
    }
}

TDefBotao BotaoImportacao(const char* texto, const char* nome)
{
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).ClicaComEnter();
}
const TItemPagina kCabecalhoImportacao[] = {
    {TDefCampo(QStringLiteral("Código da Lista"), QStringLiteral("CodLista")).Tamanho(8).SoDigitos()},
    {TDefCampo(QStringLiteral("Número de Itens"), QStringLiteral("TotalItens")).SoLeitura()},
    {TDefCampo(QStringLiteral("Total do Orçamento"), QStringLiteral("ValorTotal")).SoLeitura()},
};
// The list's products, typed in the grid, and the keys that change it.
const TItemPagina kProdutosImportacao[] = {
    {TDefGrade(QStringLiteral("GridProdutos"), {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Grade"),
                                                QStringLiteral("Quantidade"), QStringLiteral("Unid."),
                                                QStringLiteral("Preço Unit."), QStringLiteral("Total Item")})
         .Linhas(1)
         .Editavel(),
     {0, 0}},
    {TDefRotulo(QStringLiteral("LbTeclaDelete"), QStringLiteral("[Delete] - Exclui item da lista")), {1, 0}},
    {TDefRotulo(QStringLiteral("LbTeclaInsert"), QStringLiteral("[Insert] - Inclui linha no grid")), {2, 0}},
};
const TItemPagina kBotoesImportacao[] = {
    {BotaoImportacao("&Pesquisar", "BtPesquisar")}, {BotaoImportacao("&Restaurar Lista", "BtRestaurar")},
    {BotaoImportacao("Li&mpar", "BtLimpar")},       {BotaoImportacao("&Importar", "BtImportar")},
    {BotaoImportacao("&Sair", "BtSair")},
};

} // namespace

TFImportaListaEscolar::TFImportaListaEscolar(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FImportaListaEscolar"));
    setWindowTitle(QStringLiteral("Importação de Lista de Vendas"));
    // The grid is read in FImportaLista after the dialog returns, so closing the form must not
    // delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kCabecalhoImportacao), CodLista, TotalItens, ValorTotal);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kProdutosImportacao), GridProdutos);
    GridProdutos->verticalHeader()->hide();
    GridProdutos->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                  | QAbstractItemView::EditKeyPressed);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kBotoesImportacao), BtPesquisar, BtRestaurar, BtLimpar, BtImportar,
                      BtSair);

    m_parametros = Consultas().FParametros();
    m_controleGrade = m_parametros.ControleGrade;
    // Without grade control the grade column is hidden, and EnterNaGrade's move to the next column
    // skips it.
    GridProdutos->setColumnHidden(ColGrade, !m_controleGrade);
    GridProdutos->setColumnWidth(ColCodigo, 50);
    GridProdutos->setColumnWidth(ColQuantidade, 90);
    GridProdutos->setColumnWidth(ColUnidade, 50);
    GridProdutos->setColumnWidth(ColPreco, 100);
    GridProdutos->setColumnWidth(ColTotal, 110);
    PLimpaGrid();

    // Any change to the list code empties the grid, including the changes the search and Limpar
    // make before a list is loaded.
    connect(CodLista, &QLineEdit::textChanged, this, [this] { PLimpaGrid(); });
    connect(BtPesquisar, &QPushButton::clicked, this, [this] {
        TFPesqListaEscolar pesquisa(this);
        const int escolhida = pesquisa.FPesquisaLista();
        if (escolhida > 0) {
            CodLista->setText(QString::number(escolhida));
            PCarregaLista();
            GridProdutos->setFocus();
        }
    });
    // Reloads the stored list, which throws away edits made since it was loaded.
    connect(BtRestaurar, &QPushButton::clicked, this, [this] {
        if (!CodLista->text().trimmed().isEmpty() && FExisteLista()) {
            PLimpaGrid();
            PCarregaLista();
        }
    });
    connect(BtLimpar, &QPushButton::clicked, this, [this] {
        if (MsgPergunta(QStringLiteral("Deseja limpar a lista atual?"), QStringLiteral("Atenção")))
            CodLista->clear();
    });
    connect(BtImportar, &QPushButton::clicked, this, [this] {
        if (Importa())
            accept();
    });
    connect(BtSair, &QPushButton::clicked, this, [this] { reject(); });
    // Only edits by the user get here, because DefineCelula blocks signals while it writes.
    connect(GridProdutos, &QTableWidget::cellChanged, this, [this](int, int coluna) {
        if (coluna == ColQuantidade)
            PAtualizaTotais();
    });
    resize(820, 480);
}

std::unique_ptr<TListaEscolar> TFImportaListaEscolar::FImportaLista(int tabelaPreco)
{
    // Stored before the dialog runs, so that PCarregaLista prices the items with this table.
    m_tabelaPreco = tabelaPreco;
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return nullptr;
    auto lista = std::make_unique<TListaEscolar>();
    for (int r = 0; r < GridProdutos->rowCount(); ++r) {
        // Rows without a product code are left out of the list.
        if (Celula(r, ColCodigo).trimmed().isEmpty())
            continue;
        TItemLista& i = lista->Add();
        i.SetCodProd(Celula(r, ColCodigo).trimmed());
        // The first four characters are the grade code of both "code - description" and
        // kGradePadrao.
        i.SetCodGrade(Celula(r, ColGrade).left(4));
        i.SetQuantidade(Numero(Celula(r, ColQuantidade)));
        // The price is read back from the formatted cell, so text that Numero cannot parse gives
        // 0.
        i.SetPreco(Numero(Celula(r, ColPreco)));
    }
    return lista;
}

QString TFImportaListaEscolar::Celula(int linha, int coluna) const
{
    const QTableWidgetItem* i = GridProdutos->item(linha, coluna);
    return i ? i->text() : QString();
}

void TFImportaListaEscolar::DefineCelula(int linha, int coluna, const QString& texto)
{
    // The grid's previous blocking state is restored afterwards, so calls inside other blocked
    // writes keep their signals off.
    const bool bloqueado = GridProdutos->blockSignals(true);
    QTableWidgetItem* i = GridProdutos->item(linha, coluna);
    // Editability and alignment are set only when the cell is first created. The grade cell is
    // editable only under grade control.
    if (!i) {
        i = new QTableWidgetItem;
        const bool editavel = coluna == ColCodigo || coluna == ColQuantidade || (coluna == ColGrade && m_controleGrade);
        if (!editavel)
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        if (coluna == ColQuantidade || coluna == ColPreco || coluna == ColTotal)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridProdutos->setItem(linha, coluna, i);
    }
    i->setText(texto);
    GridProdutos->blockSignals(bloqueado);
}

void TFImportaListaEscolar::LimpaLinha(int linha)
{
    // Writing every column creates all the row's items, so each one gets its editability when the
    // row is made.
    for (int c = 0; c <= ColTotal; ++c)
        DefineCelula(linha, c, QString());
}

void TFImportaListaEscolar::InsereLinha(int linha)
{
    GridProdutos->insertRow(linha);
    LimpaLinha(linha);
}

TConsultasImportaListaEscolar TFImportaListaEscolar::Consultas() const
{
    return TConsultasImportaListaEscolar(TFrmBasico::ConexaoPrincipal());
}

QString TFImportaListaEscolar::Preco(double valor) const
{
    return m_parametros.Preco(valor);
}

QString TFImportaListaEscolar::Quantidade(double valor) const
{
    return m_parametros.Quantidade(valor);
}

void TFImportaListaEscolar::PLimpaGrid()
{
    // The grid always keeps at least one empty row to type into.
    GridProdutos->setRowCount(1);
    LimpaLinha(0);
    TotalItens->setText(Quantidade(0));
    ValorTotal->setText(Preco(0));
}

bool TFImportaListaEscolar::FExisteLista()
{
    if (!Consultas().FExisteLista(CodLista->text().trimmed().toInt()))
        return FRecusaCampo(CodLista, QStringLiteral("Lista não encontrada."));
    return true;
}

double TFImportaListaEscolar::PrecoVenda(const TPrecoListaEscolar& precos) const
{
    // The promotion period is checked against the login's movement date, not the system clock.
    return precos.PrecoVenda(LoginContext().DataMovimentoData());
}

void TFImportaListaEscolar::PCarregaLista()
{
    const QList<TItemListaEscolarLido> itens =
        Consultas().FItens(CodLista->text().trimmed().toInt(), LoginContext().CodEmpresa, m_tabelaPreco);
    GridProdutos->setRowCount(0);
    for (const TItemListaEscolarLido& item : itens) {
        const int r = GridProdutos->rowCount();
        InsereLinha(r);
        DefineCelula(r, ColCodigo, item.Produto.CodProd);
        // This re-reads the product through the search keys. If that fails, it warns and clears
        // the code, but the row still gets the list's other cells.
        FAtualizaProduto(r);
        // A real grade is validated, which replaces the code with "code - description". "0000" or
        // no grade shows the default text.
        if (item.CodGrade != QLatin1String("0000") && !item.CodGrade.isEmpty()) {
            DefineCelula(r, ColGrade, item.CodGrade);
            FValidaGrade(r);
        } else {
            DefineCelula(r, ColGrade, kGradePadrao);
        }
        DefineCelula(r, ColQuantidade, Quantidade(item.Quantidade));
        DefineCelula(r, ColUnidade, item.Produto.Unidade);
        const double unit = PrecoVenda(item.Produto.Precos);
        // This is set after FAtualizaProduto, so the price from the chosen table replaces the
        // PRODUTO.Preco price that it wrote.
        DefineCelula(r, ColPreco, Preco(unit));
        DefineCelula(r, ColTotal, Preco(item.Quantidade * unit));
    }
    // A list with no items still leaves one blank row.
    if (GridProdutos->rowCount() == 0)
        PLimpaGrid();
    PAtualizaTotais();
}

bool TFImportaListaEscolar::FAtualizaProduto(int linha)
{
    const QString codigo = Celula(linha, ColCodigo).trimmed();
    // An empty row has nothing to check and passes.
    if (codigo.isEmpty())
        return true;
    if (const std::optional<TProdutoListaEscolar> p = Consultas().FProduto(codigo)) {
        DefineCelula(linha, ColCodigo, p->CodProd);
        DefineCelula(linha, ColDescricao, p->Descricao);
        DefineCelula(linha, ColUnidade, p->Unidade);
        DefineCelula(linha, ColPreco, Preco(PrecoVenda(p->Precos)));
        return true;
    }
    MsgInformacao(QStringLiteral("Atenção! Produto não encontrado."));
    DefineCelula(linha, ColCodigo, QString());
    // Moves to the code cell so that the user can type the code again.
    Vai(linha, ColCodigo);
    return false;
}

bool TFImportaListaEscolar::FValidaGrade(int linha)
{
    const QString codigo = Celula(linha, ColCodigo).trimmed();
    // Always passes when there is no grade control or no product code.
    if (!m_controleGrade || codigo.isEmpty())
        return true;
    const std::optional<int> tipo = Consultas().FTipoGrade(codigo);
    if (!tipo) {
        MsgInformacao(QStringLiteral("Produto não encontrado."));
        Vai(linha, ColCodigo);
        return false;
    }
    if (*tipo == 0) {
        DefineCelula(linha, ColGrade, kGradePadrao);
        return true;
    }
    // Only the first four characters are checked, so a cell already showing "0102 - AZUL P" is
    // checked as "0102".
    const std::optional<QString> grade = Consultas().FGradeDescrita(codigo, Celula(linha, ColGrade).left(4), *tipo);
    if (!grade) {
        MsgAviso(QStringLiteral("Grade não cadastrada para o produto informado."));
        Vai(linha, ColGrade);
        return false;
    }
    DefineCelula(linha, ColGrade, *grade);
    return true;
}

bool TFImportaListaEscolar::FValidaQuantidade(int linha)
{
    if (Celula(linha, ColCodigo).trimmed().isEmpty())
        return true;
    // Unreadable text counts as zero and is refused here.
    if (Numero(Celula(linha, ColQuantidade)) <= 0) {
        MsgInformacao(QStringLiteral("Atenção! Valor não permitido.\rA quantidade deve ser maior que zero."));
        DefineCelula(linha, ColQuantidade, QString());
        Vai(linha, ColQuantidade);
        return false;
    }
    // A product that is not found already gave its message and had its code cleared in
    // FAtualizaProduto, so the check stops there and passes.
    if (!FAtualizaProduto(linha))
        return true;
    // The check gets the quantity as typed, not as a number.
    if (!FValidaFracionado(TFrmBasico::ConexaoPrincipal(), Celula(linha, ColCodigo).trimmed(), Celula(linha, ColQuantidade))) {
        DefineCelula(linha, ColQuantidade, QString());
        return false;
    }
    return true;
}

bool TFImportaListaEscolar::FProdutoRepetido(int linha)
{
    QStringList codigos;
    for (int r = 0; r < GridProdutos->rowCount(); ++r) {
        const QString codigo = Celula(r, ColCodigo).trimmed();
        // Codes are passed through ZeroEsquerda with 6, as FProduto does, before they are
        // compared. Blank rows stay empty, so they never repeat.
        codigos << (codigo.isEmpty() ? codigo : ZeroEsquerda(codigo, 6));
    }
    if (FLinhaRepetida(codigos, linha) < 0)
        return false;
    MsgAviso(QStringLiteral("O produto código %1 foi informado mais de uma vez.").arg(codigos.at(linha)));
    return true;
}

bool TFImportaListaEscolar::FGradeRepetida(int linha)
{
    QStringList chaves;
    for (int r = 0; r < GridProdutos->rowCount(); ++r) {
        const QString codigo = Celula(r, ColCodigo).trimmed();
        // The newline keeps the code and the grade apart, so "12" with grade "3456" never matches
        // "123" with grade "456". The same product with two different grades is allowed.
        chaves << (codigo.isEmpty() ? codigo : codigo + QLatin1Char('\n') + Celula(r, ColGrade).left(4));
    }
    if (FLinhaRepetida(chaves, linha) < 0)
        return false;
    MsgAviso(QStringLiteral("O produto código %1 e grade %2 foi informado mais de uma vez.")
                 .arg(Celula(linha, ColCodigo).trimmed(), Celula(linha, ColGrade).left(4)));
    return true;
}

void TFImportaListaEscolar::PAtualizaTotais()
{
    // itens adds up the quantities, not the rows. For example, 2 at 3,50 and 1 at 10,00 give 3
    // items and a total of 17,00.
    double itens = 0, total = 0;
    for (int r = 0; r < GridProdutos->rowCount(); ++r) {
        const double qtde = Numero(Celula(r, ColQuantidade));
        const double item = qtde * Numero(Celula(r, ColPreco));
        itens += qtde;
        total += item;
        // Each row's total is rewritten from its quantity and price cells as shown.
        DefineCelula(r, ColTotal, Preco(item));
    }
    TotalItens->setText(Quantidade(itens));
    ValorTotal->setText(Preco(total));
}

void TFImportaListaEscolar::Vai(int linha, int coluna)
{
    GridProdutos->setCurrentCell(linha, coluna);
}

void TFImportaListaEscolar::EnterNaGrade()
{
    const int linha = GridProdutos->currentRow();
    const int coluna = GridProdutos->currentColumn();
    if (linha < 0)
        return;
    if (coluna == ColQuantidade && !FValidaQuantidade(linha))
        return;
    // With grade control, the product is checked before its grade. A blank grade opens the grade
    // choice for the product, and a typed grade is validated.
    if (coluna == ColGrade && m_controleGrade) {
        if (!FAtualizaProduto(linha))
            return;
        if (Celula(linha, ColGrade).trimmed().isEmpty()) {
            TFRetornaGrade grade(this);
            DefineCelula(linha, ColGrade, grade.FRetornaGrade(Celula(linha, ColCodigo).trimmed()));
        } else if (!FValidaGrade(linha)) {
            return;
        }
        // With grade control, repeats are caught here, by product and grade, and the whole row is
        // cleared.
        if (FGradeRepetida(linha)) {
            LimpaLinha(linha);
            Vai(linha, ColCodigo);
            return;
        }
    }
    if (coluna == ColCodigo) {
        if (Celula(linha, ColCodigo).trimmed().isEmpty()) {
            // A blank code opens the product search; cancelling it leaves the cell where it is.
            const QString escolhido = FEscolheProdutoPesquisa(this).Codigo;
            if (escolhido.isEmpty())
                return;
            DefineCelula(linha, ColCodigo, escolhido);
        }
        if (!FAtualizaProduto(linha))
            return;
        const int tipo = Consultas().FTipoGrade(Celula(linha, ColCodigo).trimmed()).value_or(0);
        // A product with grades gets a blank grade for the user to fill in, and one without grades
        // gets the default.
        DefineCelula(linha, ColGrade, tipo == 0 ? kGradePadrao : QString());
        // Without grade control, a repeated product clears the row right away.
        if (!m_controleGrade && FProdutoRepetido(linha)) {
            LimpaLinha(linha);
            return;
        }
        PAtualizaTotais();
    }
    // Next visible column, or the next row.
    int proxima = coluna + 1;
    while (proxima <= ColTotal && GridProdutos->isColumnHidden(proxima))
        ++proxima;
    if (proxima <= ColTotal) {
        Vai(linha, proxima);
        return;
    }
    // An empty row keeps the cursor in its code cell instead of adding rows.
    if (Celula(linha, ColCodigo).trimmed().isEmpty() && Celula(linha, ColDescricao).trimmed().isEmpty()) {
        Vai(linha, ColCodigo);
        return;
    }
    // Enter past the last column of the last row adds a new row.
    if (linha == GridProdutos->rowCount() - 1) {
        InsereLinha(linha + 1);
    }
    Vai(linha + 1, ColCodigo);
}

bool TFImportaListaEscolar::Importa()
{
    // Every row is checked in order, and the first row that fails stops the import. Blank rows
    // pass each check.
    for (int r = 0; r < GridProdutos->rowCount(); ++r)
        if (!FAtualizaProduto(r) || !FValidaGrade(r) || !FValidaQuantidade(r))
            return false;
    // Repeats are checked by product alone, or by product and grade when grade control is on.
    for (int r = 0; r < GridProdutos->rowCount(); ++r)
        if ((!m_controleGrade && FProdutoRepetido(r)) || (m_controleGrade && FGradeRepetida(r)))
            return false;
    return true;
}

bool TFImportaListaEscolar::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    QWidget* controle = ControleDaTecla();
    const bool naGrade = controle == GridProdutos;
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && naGrade) {
        EnterNaGrade();
        return true;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && controle == CodLista) {
        // Enter on an empty code opens the list search instead.
        if (CodLista->text().trimmed().isEmpty()) {
            BtPesquisar->click();
        } else if (FExisteLista()) {
            PCarregaLista();
            GridProdutos->setFocus();
            Vai(0, ColCodigo);
        }
        return true;
    }
    if (tecla == Qt::Key_Insert && naGrade) {
        const int ultima = GridProdutos->rowCount() - 1;
        // A new row is added only when the last row already has a product, so blank rows do not
        // pile up.
        if (!Celula(ultima, ColCodigo).trimmed().isEmpty()) {
            InsereLinha(ultima + 1);
        }
        return true;
    }
    // While a cell is edited the key goes to its editor, not to the grid.
    if (tecla == Qt::Key_Delete && naGrade) {
        const int linha = GridProdutos->currentRow();
        // The single blank row is never deleted. Deleting the last remaining row brings back a
        // blank one.
        const bool vazia = GridProdutos->rowCount() == 1 && Celula(0, ColCodigo).trimmed().isEmpty();
        if (linha >= 0 && !vazia && MsgPergunta(QStringLiteral("Confirma exclusão do item?"))) {
            GridProdutos->removeRow(linha);
            if (GridProdutos->rowCount() == 0)
                PLimpaGrid();
            PAtualizaTotais();
        }
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        // With a code typed, Escape asks before clearing the list; with none, it closes the dialog
        // without importing.
        if (!CodLista->text().trimmed().isEmpty())
            BtLimpar->click();
        else
            reject();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
