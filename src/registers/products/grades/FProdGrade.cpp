/*
 * Runs the product-by-grades window, where a product is taken from the open product form or typed
 * in. For kinds 1 and 2 the simple-grade box moves grades of the product's group between a list
 * and a grid. For kind 3 the composite box joins a division-1 and a division-2 entry into a result
 * and launches it into a grid. m_tipoGrade chooses the box and GridAtual, m_pendente records moves
 * not yet confirmed, and Ok hands the current grid's rows to the form or writes them. TrataTecla
 * routes keys through a table, and focus changes set the status hint and which move buttons are
 * enabled.
 */
#include "registers/products/grades/FProdGrade.h"
#include "registers/products/grades/ConsultasProdGrade.h"
#include "registers/products/grades/EntregaGrades.h"
#include "registers/products/grades/RegrasProdGrade.h"
#include "core/pesquisa/EscolhePesquisa.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "registers/products/FormProduto.h"
#include "registers/products/grades/GradeGrid.h"
#include "registers/products/grades/GravaGrades.h"
#include "registers/products/grades/ProdGrade.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Shown in the code field while it is empty.
const QString kPrompt = QStringLiteral("DIGITE AQUI O CÓDIGO DO PRODUTO.");
const QString kDicaLista = QStringLiteral("Para incluir o campo tecle <ENTER> ou dê um duplo click com o mouse.");
const QString kDicaGrid = QStringLiteral("Para retirar o campo dê um duplo click com o mouse.");

// Takes text then name, while RotuloProdGrade takes name then text; each follows the order of the
// type it builds.
TDefBotao BotaoProdGrade(const char* texto, const char* nome)
{
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome));
}

TDefRotulo RotuloProdGrade(const char* nome, const char* texto)
{
    return TDefRotulo(QString::fromLatin1(nome), QString::fromUtf8(texto));
}

// The window's grid: the product and its kind of grade (rows 0 and 1), the
// boxes of the simple and the composite grades (rows 2 and 3), the order
// (row 4), the buttons and the status line.
const TItemPagina kTopoProdGrade[] = {
    {RotuloProdGrade("LbProduto", "Produto......:"), {0, 0}},
    {RotuloProdGrade("LbTipoGrade", "Tipo Grade.:"), {1, 0}},
    {RotuloProdGrade("lbGrade", "."), {1, 1}},
};
// The simple grades: the grades there are (column 0), the buttons, the
// grades chosen (column 2).
const TItemPagina kGradesSimples[] = {
    {RotuloProdGrade("LbGradesExistentes", "Grades Existentes"), {0, 0}},
    {RotuloProdGrade("LbGradesSelecionadas", "Grades Selecionadas"), {0, 2}},
    {BotaoProdGrade(">", "Lancar"), {1, 1}},
    {BotaoProdGrade(">>", "LancarTodos"), {2, 1}},
    {BotaoProdGrade("<", "Voltar"), {3, 1}},
    {BotaoProdGrade("<<", "VoltarTodos"), {4, 1}},
};
// The composite grades: the initial and final lists (row 1), the result
// (row 2), the grades chosen (row 4).
const TItemPagina kGradesCompostas[] = {
    {RotuloProdGrade("LbInicial", "Inicial"), {0, 0}},
    {RotuloProdGrade("LbFinal", "Final"), {0, 1}},
    {RotuloProdGrade("LbResultado", "Resultado"), {2, 0}},
    {RotuloProdGrade("LbSelecionadasSub", "Grades Selecionadas"), {3, 0}},
    {BotaoProdGrade(">", "btLancarSub"), {1, 2}},
    {BotaoProdGrade("Lançar", "btLancaResultado"), {2, 2}},
    {BotaoProdGrade("Limpar", "btLimpaResultado"), {2, 3}},
    {BotaoProdGrade("<", "btVoltaSub"), {5, 0}},
    {BotaoProdGrade("<<", "btVoltaTodosSub"), {5, 1}},
};
// The footer comes after the order box at row 4 and the status line spans all four columns of row
// 6.
const TItemPagina kRodapeProdGrade[] = {
    {BotaoProdGrade("&Ok - F12", "btOk"), {5, 0}},
    {BotaoProdGrade("&Cancelar", "btCancel"), {5, 1}},
    {BotaoProdGrade("&Limpar", "btNovo"), {5, 2}},
    {BotaoProdGrade("&Sair", "btSair"), {5, 3}},
    {TDefRotulo(QStringLiteral("StatusBar")), {6, 0, 1, 4}},
};

// The texts of the list's items, in its order.
QStringList FTextosLista(const QListWidget* lista)
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->item(i)->text();
    return textos;
}
} // namespace

// The buttons that run a member of their own.
const TFProdGrade::TAcaoBotao TFProdGrade::AcoesBotoes[11] = {
    {&TFProdGrade::m_btVoltaSub, &TFProdGrade::VoltaSub},
    {&TFProdGrade::m_btVoltaTodosSub, &TFProdGrade::VoltaTodosSub},
    {&TFProdGrade::m_lancar, &TFProdGrade::Lancar},
    {&TFProdGrade::m_lancarTodos, &TFProdGrade::LancarTodos},
    {&TFProdGrade::m_voltar, &TFProdGrade::Voltar},
    {&TFProdGrade::m_voltarTodos, &TFProdGrade::VoltarTodos},
    {&TFProdGrade::m_btLancaResultado, &TFProdGrade::LancaResultado},
    {&TFProdGrade::m_btLimpaResultado, &TFProdGrade::LimpaResultado},
    {&TFProdGrade::m_btOk, &TFProdGrade::Ok},
    {&TFProdGrade::m_btCancel, &TFProdGrade::Cancela},
    {&TFProdGrade::m_btNovo, &TFProdGrade::Cancela},
};

TFProdGrade::TFProdGrade(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FProdGrade"));
    setWindowTitle(QStringLiteral("Relação - Produto X Grades"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The code field is created by hand rather than declared, so it can get its placeholder; it
    // spans columns 1 to 3 beside the label.
    TDeclaraPagina p(this);
    m_codProd = new QLineEdit(this);
    m_codProd->setObjectName(QStringLiteral("CodProd"));
    m_codProd->setPlaceholderText(kPrompt);
    p.Em(m_codProd, {0, 1, 1, 3});
    AtribuiDeclarados(p.Declara(kTopoProdGrade), {"lbGrade"}, m_lbGrade);
    CriaGradesSimples(p);
    CriaGradesCompostas(p);

    m_rgOrdem = new QGroupBox(QStringLiteral("Ordenar por"), this);
    m_rgOrdem->setObjectName(QStringLiteral("RgOrdem"));
    auto* lo = new QHBoxLayout(m_rgOrdem);
    m_ordemCodigo = new QRadioButton(QStringLiteral("Código"), m_rgOrdem);
    m_ordemCodigo->setObjectName(QStringLiteral("OrdemCodigo"));
    m_ordemDescricao = new QRadioButton(QStringLiteral("Descrição"), m_rgOrdem);
    m_ordemDescricao->setObjectName(QStringLiteral("OrdemDescricao"));
    m_ordemCodigo->setChecked(true);
    lo->addWidget(m_ordemCodigo);
    lo->addWidget(m_ordemDescricao);
    p.Em(m_rgOrdem, {4, 0, 1, 2});

    AtribuiDeclarados(p.Declara(kRodapeProdGrade), {"btOk", "btCancel", "btNovo", "btSair", "StatusBar"}, m_btOk, m_btCancel, m_btNovo, m_btSair, m_status);
    // Each entry reaches its button through a pointer to member and connects it to its action;
    // btCancel and btNovo both run Cancela.
    for (const auto& [botao, acao] : AcoesBotoes)
        connect(this->*botao, &QPushButton::clicked, this, acao);
    // Changing the order reloads only the list of grades there are; PFormataListaGrade uses it
    // only with the product form open.
    connect(m_ordemCodigo, &QRadioButton::clicked, this, &TFProdGrade::PFormataListaGrade);
    connect(m_ordemDescricao, &QRadioButton::clicked, this, &TFProdGrade::PFormataListaGrade);
    // PerguntaPendentes clears m_pendente, so the closeEvent that follows does not ask a second
    // time.
    connect(m_btSair, &QPushButton::clicked, this, [this] {
        PerguntaPendentes();
        close();
    });
    // Focus changes are application-wide, so only widgets inside this window are passed on.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora && agora->window() == this)
            AoMudarFoco(agora);
    });

    Inicia();
}

// Simple grades: the grades there are, the buttons, the grades chosen.
void TFProdGrade::CriaGradesSimples(TDeclaraPagina& p)
{
    // The box takes row 2 across four columns, and its contents use the box's own grid.
    TDeclaraPagina g = p.Grupo(QString(), QStringLiteral("gbGrade"), {2, 0, 1, 4}, &m_gbGrade);
    m_listaGrade = new QListWidget(m_gbGrade);
    m_listaGrade->setObjectName(QStringLiteral("ListaGrade"));
    m_gridSelec = new TGradeGrid(m_gbGrade);
    m_gridSelec->setObjectName(QStringLiteral("GridSelec"));
    AtribuiDeclarados(g.Declara(kGradesSimples), {"Lancar", "LancarTodos", "Voltar", "VoltarTodos"}, m_lancar, m_lancarTodos, m_voltar, m_voltarTodos);
    g.Em(m_listaGrade, {1, 0, 4, 1});
    g.Em(m_gridSelec, {1, 2, 4, 1});
    connect(m_listaGrade, &QListWidget::itemDoubleClicked, this, &TFProdGrade::Lancar);
    // Only a double click on column 0 or 1 removes the row; double clicks on the later columns do
    // nothing here.
    connect(m_gridSelec, &QTableWidget::cellDoubleClicked, this, [this](int, int c) {
        if (c < 2)
            Voltar();
    });
    connect(m_gridSelec, &QTableWidget::cellChanged, m_gridSelec, &TGradeGrid::ConfereCelula);
}

// Composite grades: the initial and final lists, the result, the grades chosen.
void TFProdGrade::CriaGradesCompostas(TDeclaraPagina& p)
{
    TDeclaraPagina g = p.Grupo(QString(), QStringLiteral("gbGradeSub"), {3, 0, 1, 4}, &m_gbGradeSub);
    m_lista1 = new QListWidget(m_gbGradeSub);
    m_lista1->setObjectName(QStringLiteral("Lista1"));
    // Sorted lists also make FTextosLista return the entries in sorted order.
    m_lista1->setSortingEnabled(true);
    m_lista2 = new QListWidget(m_gbGradeSub);
    m_lista2->setObjectName(QStringLiteral("Lista2"));
    m_lista2->setSortingEnabled(true);
    m_resultado = new QLineEdit(m_gbGradeSub);
    m_resultado->setObjectName(QStringLiteral("Resultado"));
    m_resultado->setReadOnly(true);
    m_gridGP = new TGradeGrid(m_gbGradeSub);
    m_gridGP->setObjectName(QStringLiteral("GridGP"));
    AtribuiDeclarados(g.Declara(kGradesCompostas), {"btLancarSub", "btLancaResultado", "btLimpaResultado", "btVoltaSub", "btVoltaTodosSub"}, m_btLancarSub, m_btLancaResultado,
                      m_btLimpaResultado, m_btVoltaSub, m_btVoltaTodosSub);
    g.Em(m_lista1, {1, 0});
    g.Em(m_lista2, {1, 1});
    g.Em(m_resultado, {2, 1});
    g.Em(m_gridGP, {4, 0, 1, 3});
    connect(m_lista1, &QListWidget::itemDoubleClicked, this, &TFProdGrade::LancaSub1);
    connect(m_lista2, &QListWidget::itemDoubleClicked, this, &TFProdGrade::LancaSub2);
    // The lists record themselves in the button's "lista" property on focus, so the button
    // launches from the list last focused; with no value set it uses list 1.
    connect(m_btLancarSub, &QPushButton::clicked, this, [this] {
        LancaSub(m_btLancarSub->property("lista").toString() == QLatin1String("2") ? m_lista2 : m_lista1);
    });
    connect(m_gridGP, &QTableWidget::cellChanged, m_gridGP, &TGradeGrid::ConfereCelula);
}

// The status line's hint for the control in focus, and the buttons that
// move toward it.
void TFProdGrade::AoMudarFoco(QWidget* agora)
{
    QString dica;
    if (agora == m_listaGrade || agora == m_lista1 || agora == m_lista2)
        dica = kDicaLista;
    else if (agora == m_gridSelec || agora == m_gridGP)
        dica = kDicaGrid;
    else if (agora == m_codProd)
        dica = QStringLiteral("Digite o código do produto ou tecle <ENTER> para abrir a tela de pesquisa.");
    m_status->setText(dica);
    // Focus on the list enables the > buttons, and focus on the grid enables the < ones; other
    // widgets leave them as they were.
    if (agora == m_listaGrade || agora == m_gridSelec) {
        const bool lista = agora == m_listaGrade;
        m_lancar->setEnabled(lista);
        m_lancarTodos->setEnabled(lista);
        m_voltar->setEnabled(!lista);
        m_voltarTodos->setEnabled(!lista);
    }
    if (agora == m_lista1 || agora == m_lista2) {
        auto* lista = static_cast<QListWidget*>(agora);
        // A list that gets focus with nothing selected selects its first entry, so Enter or >
        // always has an item to launch.
        if (lista->currentRow() < 0 && lista->count() > 0)
            lista->setCurrentRow(0);
        m_btLancarSub->setProperty("lista", agora == m_lista1 ? QStringLiteral("1") : QStringLiteral("2"));
    }
}

TConexao* TFProdGrade::Conexao() const { return ConexaoPrincipal(); }

// The field holds "code - description", so the first six characters are the code.
QString TFProdGrade::CodigoProduto() const { return m_codProd->text().left(6); }

// Kind 3 works on the composite grid and every other kind on the simple one.
TGradeGrid* TFProdGrade::GridAtual() const { return m_tipoGrade == 3 ? m_gridGP : m_gridSelec; }

void TFProdGrade::Inicia()
{
    m_gbGrade->hide();
    m_gbGradeSub->hide();
    m_pendente = false;
    m_rgOrdem->hide();
    if (TFormProduto* form = FCdProd()) {
        m_codProd->setEnabled(false);
        m_codProd->setText(form->CodigoProduto() + QStringLiteral(" - ") + form->DescricaoProduto());
        m_grupo = form->GrupoProduto();
        m_subGrupo = form->SubGrupoProduto();
        m_rgOrdem->show();
        m_btCancel->show();
        m_btNovo->hide();
        // The product form supplies the kind; it is not read from the database here.
        m_tipoGrade = form->TipoGradeMarcado();
        static const char* nomes[] = {".", "Comum", "Especial", "Composta"};
        // qBound keeps out-of-range kinds inside the names: for example 5 shows "Composta" and -1
        // shows ".".
        m_lbGrade->setText(QString::fromUtf8(nomes[qBound(0, m_tipoGrade, 3)]));
        PFormataTela();
    } else {
        m_btCancel->hide();
        m_btNovo->show();
        m_codProd->setEnabled(true);
        m_codProd->clear();
        m_lbGrade->setText(QStringLiteral("."));
        m_tipoGrade = 0;
        m_codProd->setFocus();
    }
}

void TFProdGrade::Cancela()
{
    Inicia();
}

void TFProdGrade::PLocalizaProduto()
{
    QString texto = m_codProd->text().trimmed();
    if (texto.isEmpty()) {
        texto = FEscolheProdutoPesquisa(this).Codigo;
        if (texto.isEmpty()) {
            m_codProd->clear();
            m_codProd->setFocus();
            return;
        }
    }
    // Only the first six characters are looked up, so a field that already shows "code -
    // description" resolves to the same product.
    const auto produto = TConsultasProdGrade(Conexao()).Produto(ZeroEsquerda(texto.left(6), 6));
    if (!produto) {
        MsgAviso(QStringLiteral("Produto não cadastrado!"));
        m_codProd->clear();
        m_codProd->setFocus();
        return;
    }
    m_codProd->setText(produto->codigo + QStringLiteral(" - ") + produto->descricao);
    m_grupo = produto->grupo;
    m_subGrupo = produto->subGrupo;
    const int tipo = produto->grade;
    // Products whose kind is zero or negative are refused and the field is cleared.
    if (tipo <= 0) {
        MsgAviso(QStringLiteral("Produto sem grade!"));
        m_codProd->clear();
        m_codProd->setFocus();
        return;
    }
    m_tipoGrade = tipo;
    if (tipo == 3)
        MsgInformacao(QStringLiteral("Para relacionar produtos à grade composta sugerimos a rotina \"Definição "
                                     "Automática\":\r(Cadastros > Produtos > Grades/Especificação > Definição "
                                     "Automática)."));
    static const char* nomes[] = {".", "COMUM", "ESPECIAL", "COMPOSTA"};
    m_lbGrade->setText(QString::fromLatin1(nomes[qBound(0, tipo, 3)]));
    PFormataTela();
}

QString TFProdGrade::DescricaoComposta(const QString& grade) const
{
    return TProdGrade::FDescricaoCodigoGrade(Conexao(), grade, 3);
}

void TFProdGrade::PFormataTela()
{
    TFormProduto* form = FCdProd();
    const QString codigo = CodigoProduto();
    if (m_tipoGrade == 1 || m_tipoGrade == 2) {
        m_codProd->setEnabled(false);
        m_gbGradeSub->hide();
        m_gbGrade->show();
        const QSignalBlocker bloqueio(m_gridSelec);
        m_gridSelec->Limpa();
        // When the form has chosen grades, or it changed the kind of grade, the grid shows the
        // form's choice, empty in the second case; otherwise it shows the stored grades.
        const bool alterado = form && form->TipoGradeAlterado();
        if (!GradesSelecionadas().isEmpty() || alterado) {
            for (const QString& g : GradesSelecionadas()) {
                m_gridSelec->AdicionaLinha(g, TConsultasProdGrade(Conexao()).DescricaoGrade(g),
                                           form ? FValorDaGrade(form->BarrasPorGrade(), g) : QString(),
                                           form ? FPrecoMostradoGrade(FValorDaGrade(form->PrecosPorGrade(), g), QString()) : QString());
            }
        } else {
            for (const TLinhaGrade& l :
                 TConsultasProdGrade(Conexao()).LinhasDoProduto(codigo, m_ordemDescricao->isChecked()))
                m_gridSelec->AdicionaLinha(l.grade, l.descricao, l.codBarra, l.preco);
        }
        // The list is rebuilt after the grid so that grades already in the grid are left out of
        // it.
        PFormataListaGrade();
        m_listaGrade->setFocus();
    } else if (m_tipoGrade == 3) {
        m_codProd->setEnabled(false);
        m_gbGrade->hide();
        m_gbGradeSub->show();
        for (auto [lista, divisao] : {std::pair{m_lista1, 1}, std::pair{m_lista2, 2}}) {
            lista->clear();
            lista->addItems(TConsultasProdGrade(Conexao()).SubGrades(divisao));
        }
        const QSignalBlocker bloqueio(m_gridGP);
        m_gridGP->Limpa();
        // The form's composite grades take only a bar code; the stored ones also bring their
        // price.
        if (!GradesSelecionadas().isEmpty()) {
            for (const QString& g : GradesSelecionadas())
                m_gridGP->AdicionaLinha(g, DescricaoComposta(g), form ? FValorDaGrade(form->BarrasPorGrade(), g) : QString());
        } else {
            for (const TLinhaGrade& l : TConsultasProdGrade(Conexao()).LinhasCompostas(codigo))
                m_gridGP->AdicionaLinha(l.grade, l.descricao, l.codBarra, l.preco);
        }
        m_lista1->setFocus();
    }
}

void TFProdGrade::PFormataListaGrade()
{
    m_listaGrade->clear();
    // The product form flag is passed as a bool; alone, the order is always by code.
    for (const auto& [grade, descricao] : TConsultasProdGrade(Conexao()).GradesDoGrupo(
             m_grupo, m_subGrupo, FCdProd() != nullptr, FCdProd() && m_ordemDescricao->isChecked()))
        if (!m_gridSelec->ContemGrade(grade))
            m_listaGrade->addItem(grade + QStringLiteral(" - ") + descricao);
}

void TFProdGrade::Lancar()
{
    const int linha = m_listaGrade->currentRow();
    if (linha < 0)
        return;
    {
        const QSignalBlocker bloqueio(m_gridSelec);
        // FDivideTextoGrade splits the "code - description" list entry back into the grid's first
        // two columns.
        const auto [grade, descricao] = FDivideTextoGrade(m_listaGrade->item(linha)->text());
        m_gridSelec->AdicionaLinha(grade, descricao);
    }
    // takeItem detaches the entry and delete frees it. The selection then stays at the same index
    // or moves to the new last entry: taking row 4 of five leaves row 3 selected.
    delete m_listaGrade->takeItem(linha);
    if (m_listaGrade->count() > 0)
        m_listaGrade->setCurrentRow(qMin(linha, m_listaGrade->count() - 1));
    m_pendente = true;
}

void TFProdGrade::LancarTodos()
{
    // Each Lancar removes the entry at row 0, so the loop ends once the list is empty.
    while (m_listaGrade->count() > 0) {
        m_listaGrade->setCurrentRow(0);
        Lancar();
    }
    m_pendente = true;
}

static QString TextoMovimento(const QString& grade, const QString& produto, bool existe)
{
    return QStringLiteral("Atenção!\r") + (existe ? QStringLiteral("Existe") : QStringLiteral("Exite"))
        + QStringLiteral(" movimentação para a grade ") + grade + QStringLiteral("\rdo produto ") + produto
        + QStringLiteral(".\rEsta grade não pode ser excluida da lista de grades deste produto.");
}

// Single removal needs a selected row, and a row with no grade code returns true without being
// removed. A grade with movement is refused in either mode. When removing all, each such grade
// asks whether to go on, and declining returns with nothing removed.
bool TFProdGrade::RemoveLinhas(TGradeGrid* grid, bool todas)
{
    const QString produto = CodigoProduto();
    const QSignalBlocker bloqueio(grid);
    if (!todas) {
        const int linha = grid->currentRow();
        if (linha < 0)
            return false;
        const QString grade = grid->Texto(linha, 0).trimmed();
        if (!grade.isEmpty()) {
            if (FGradeComMovimento(Conexao(), produto, grade)) {
                MsgInformacao(TextoMovimento(grade, produto, false));
                return false;
            }
            grid->RemoveLinha(linha);
        }
        return true;
    }
    QList<int> remover;
    for (int linha : grid->LinhasComGrade()) {
        const QString grade = grid->Texto(linha, 0).trimmed();
        if (FGradeComMovimento(Conexao(), produto, grade)) {
            if (!MsgPergunta(TextoMovimento(grade, produto, grid == m_gridGP)
                             + QStringLiteral("\rDeseja continuar excluindo as outras grades?")))
                return false;
            continue;
        }
        remover << linha;
    }
    // Rows are removed from the last to the first so the remaining indexes stay valid; with rows 1
    // and 3, removing 3 first leaves row 1 where it was.
    for (int i = remover.size() - 1; i >= 0; --i)
        grid->RemoveLinha(remover.at(i));
    return true;
}

void TFProdGrade::Voltar()
{
    RemoveLinhas(m_gridSelec, false);
    m_pendente = true;
    // Rebuilding the list brings a removed grade back among the grades there are.
    PFormataListaGrade();
}

void TFProdGrade::VoltarTodos()
{
    // When the removal is stopped at a question, nothing is marked pending.
    if (!RemoveLinhas(m_gridSelec, true))
        return;
    m_pendente = true;
    PFormataListaGrade();
}

void TFProdGrade::LancaSub(QListWidget* lista)
{
    if (lista->currentRow() < 0 && lista->count() > 0)
        lista->setCurrentRow(0);
    QListWidgetItem* item = lista->currentItem();
    if (!item)
        return;
    // The first argument tells m_composta whether the entry came from the initial list; the result
    // field then shows its combined text.
    m_composta.Escolhe(lista == m_lista1, item->text());
    m_resultado->setText(m_composta.Texto());
}

void TFProdGrade::LancaResultado()
{
    if (m_resultado->text().trimmed().isEmpty())
        return;
    const QString r = m_resultado->text();
    // The result must fit the entries of both lists, and its first four characters serve as the
    // grade code in the duplicate check.
    if (!FCompostaValida(r, FTextosLista(m_lista1), FTextosLista(m_lista2))) {
        MsgAviso(QStringLiteral("Grade inválida!"));
    } else if (m_gridGP->ContemGrade(r.left(4))) {
        MsgAviso(QStringLiteral("Grade já selecionada!"));
    } else {
        const QSignalBlocker bloqueio(m_gridGP);
        const auto [grade, descricao] = FDivideTextoGrade(r);
        m_gridGP->AdicionaLinha(grade, descricao);
    }
    // The result is cleared whatever the outcome, and focus returns to the initial list.
    LimpaResultado();
}

void TFProdGrade::LimpaResultado()
{
    m_composta.Limpa();
    m_resultado->clear();
    m_lista1->setFocus();
}

void TFProdGrade::Ok()
{
    // Without a product kind, nothing is checked, handed over or written.
    if (m_tipoGrade == 0)
        return;
    QList<TLinhaGrade> linhas = GridAtual()->Linhas();
    // Every price is checked before anything is handed over or written.
    if (const QString falha = FVerificaPrecosGrade(linhas); !falha.isEmpty()) {
        MsgInformacao(falha);
        return;
    }
    // Pending is cleared before anything else, so closing afterwards does not ask again.
    m_pendente = false;
    const QString codigo = CodigoProduto();
    if (TFormProduto* form = FCdProd()) {
        FEntregaGradesAoForm(*form, linhas);
        const TExclusaoGrades exclusao = FExcluiGradesNaoEscolhidas(
            Conexao(), codigo,
            QStringLiteral("Atenção!\rVocê está excluindo todas as grades do produto ") + m_codProd->text()
                + QStringLiteral(".\rConfirmar esta ação?"));
        // A declined deletion resets the window from the form through Cancela; a failed one leaves
        // it as it is. Neither closes the window.
        if (exclusao == TExclusaoGrades::Recusada)
            Cancela();
        if (exclusao == TExclusaoGrades::Recusada || exclusao == TExclusaoGrades::Falhou)
            return;
        // When the simple grid is left with no grade, the form gets DesmarcaTipoGrade(true).
        if (m_tipoGrade != 3 && m_gridSelec->LinhasComGrade().isEmpty())
            form->DesmarcaTipoGrade(true);
        close();
        return;
    }
    try {
        // Alone, the rows are written with false as the last argument, and Cancela then resets the
        // window for another product.
        PGravaGradesProduto(Conexao(), codigo, linhas, false);
    } catch (const std::exception& erro) {
        MsgErro(QString::fromUtf8(erro.what()));
        return;
    }
    Cancela();
}

// Returns true only when there was something pending. The user then chooses between Ok and
// Cancela, and pending is cleared either way.
bool TFProdGrade::PerguntaPendentes()
{
    if (!m_pendente)
        return false;
    m_pendente = false;
    if (MsgPergunta(QStringLiteral("Deseja confirmar as alterações efetuadas?")))
        Ok();
    else
        Cancela();
    m_pendente = false;
    return true;
}

void TFProdGrade::closeEvent(QCloseEvent* evento)
{
    // Declining here closes the window without writing; confirming runs Ok before the close goes
    // on.
    if (m_pendente) {
        m_pendente = false;
        if (MsgPergunta(QStringLiteral("Deseja confirmar as alterações efetuadas?")))
            Ok();
    }
    m_pendente = false;
    TFrmBasico::closeEvent(evento);
}

bool TFProdGrade::TeclaFuncao(int numero)
{
    // F12 works only while the Ok button is enabled.
    if (numero == 12 && m_btOk->isEnabled()) {
        Ok();
        return true;
    }
    return false;
}

bool TFProdGrade::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // A cell editor's parent is the table's viewport, so a table as grandparent marks the focus as
    // an editor.
    QWidget* avo = foco && foco->parentWidget() ? foco->parentWidget()->parentWidget() : nullptr;
    if (qobject_cast<QTableWidget*>(avo))  // a cell editor keeps its keys
        return false;
    // The key (Enter for 0) on a control: the operation, then where the focus goes.
    struct TTecla {
        int tecla;
        QWidget* controle;
        void (TFProdGrade::*acao)();
        QWidget* depois;
    };
    // A key of 0 stands for Enter, and the first matching entry wins. For example, Enter on Lista1
    // runs LancaSub1 and then moves focus to Lista2, and Left on the grid only moves focus to the
    // list.
    const TTecla teclas[] = {
        {0, m_codProd, &TFProdGrade::PLocalizaProduto, nullptr},
        {0, m_listaGrade, &TFProdGrade::Lancar, nullptr},
        {0, m_lista1, &TFProdGrade::LancaSub1, m_lista2},
        {0, m_lista2, &TFProdGrade::LancaSub2, m_resultado},
        {0, m_resultado, &TFProdGrade::LancaResultado, nullptr},
        {Qt::Key_Delete, m_gridSelec, &TFProdGrade::Voltar, nullptr},
        {Qt::Key_Delete, m_gridGP, &TFProdGrade::VoltaSub, nullptr},
        {Qt::Key_Left, m_gridSelec, nullptr, m_listaGrade},
        {Qt::Key_Right, m_listaGrade, nullptr, m_gridSelec},
    };
    for (const TTecla& t : teclas) {
        if (foco != t.controle || (t.tecla ? k != t.tecla : !enter))
            continue;
        if (t.acao)
            (this->*t.acao)();
        if (t.depois)
            t.depois->setFocus();
        return true;
    }
    // Enter on either grid is left to the grid itself.
    if (enter && (foco == m_gridSelec || foco == m_gridGP))
        return false;
    if (k != Qt::Key_Escape)
        return TFrmBasico::TrataTecla(e);
    // Escape chooses its effect from three things: whether the composite box is visible, whether
    // the window is alone with a code typed, and whether the result is not empty.
    const TEstadoEscProdGrade estado{m_gbGradeSub->isVisible(),
                                     m_btNovo->isVisible() && m_btNovo->isEnabled()
                                         && !m_codProd->text().trimmed().isEmpty(),
                                     !m_resultado->text().isEmpty()};
    switch (FEscProdGrade(estado)) {
    case TEscProdGrade::Cancela: Cancela(); break;
    case TEscProdGrade::LimpaResultado: m_resultado->clear(); break;
    case TEscProdGrade::PerguntaPendentes:
        // With nothing pending, Escape closes the window; after the question, it stays open.
        if (!PerguntaPendentes())
            close();
        break;
    case TEscProdGrade::Fecha: close(); break;
    }
    return true;
}
