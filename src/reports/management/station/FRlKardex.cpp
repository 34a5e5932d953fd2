/*
 * Product-movement form with a progress bar. Its filter rows are declared from tables below the
 * base frame's period, with a checkable list of movement types at a fixed row, and are bound to
 * members by name. Product codes are checked on Enter and again before printing. Choosing a grade
 * of the first product pins the report to that product and disables the range, supplier, group and
 * subgroup filters. Supplier, group and subgroup each pair a code field with a combo that follow
 * one another, and the subgroups offered depend on the typed group. Opcoes gathers everything for
 * TRelatorioKardex.
 */
#include "reports/management/station/FRlKardex.h"

#include "core/EstoqueMvGeral.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/Componentes.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/OrdemTab.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasKardex.h"
#include "reports/management/station/RelatorioKardex.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>

namespace {
// Rows of the filters, below the frame's own.
const TItemPagina kFiltrosKardex[] = {
    {TDefCampo(QStringLiteral("Produto Inicial"), QStringLiteral("CodProdInic")).Tamanho(6).Maiusculas(), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProdutoInic")).Tamanho(60).SoLeitura(), {1, 1}},
    {TDefRotulo(QStringLiteral("lbGrade"), QStringLiteral("Grade")), {2, 1}},
    {TDefCombo(QString(), QStringLiteral("ComboGrade"), {}, {}), {3, 1}},
    {TDefCampo(QStringLiteral("Produto Final"), QStringLiteral("CodProdFim")).Tamanho(6).Maiusculas(), {4, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProdutoFim")).Tamanho(60).SoLeitura(), {5, 1}},
    {TDefCampo(QStringLiteral("Fornecedor"), QStringLiteral("CodFornec")).Tamanho(6), {6, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraFornec"), {}, {}), {7, 1}},
    {TDefCampo(QStringLiteral("Grupo"), QStringLiteral("CodGrupo")).Tamanho(3), {8, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraGrupo"), {}, {}), {9, 1}},
    {TDefCampo(QStringLiteral("Sub-Grupo"), QStringLiteral("CodSubGrupo")).Tamanho(3), {10, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraSubGrupo"), {}, {}), {11, 1}},
};
// The movement-type list takes this row; the boxes follow it.
constexpr int kLinhaTiposMov = 12;
// These rows sit below the type list, which takes row kLinhaTiposMov (12).
const TItemPagina kCaixasKardex[] = {
    {TDefCaixa(QStringLiteral("Marcar Todos"), QStringLiteral("ListaTodos")), {13, 1}},
    {TDefCaixa(QStringLiteral("Um produto por página"), QStringLiteral("RgOpcaoPag")), {14, 1}},
    {TDefCaixa(QStringLiteral("Mostrar somente produtos movimentados"), QStringLiteral("ProdMov")), {15, 1}},
};

// Each name must match an object name in the tables above for its member to be set.
const TMembroTela<TFRlKardex> kMembrosKardex[] = {
    {"CodProdInic", &TFRlKardex::CodProdInic},   {"MostraProdutoInic", &TFRlKardex::MostraProdutoInic},
    {"lbGrade", &TFRlKardex::lbGrade},           {"ComboGrade", &TFRlKardex::ComboGrade},
    {"CodProdFim", &TFRlKardex::CodProdFim},     {"MostraProdutoFim", &TFRlKardex::MostraProdutoFim},
    {"CodFornec", &TFRlKardex::CodFornec},       {"MostraFornec", &TFRlKardex::MostraFornec},
    {"CodGrupo", &TFRlKardex::CodGrupo},         {"MostraGrupo", &TFRlKardex::MostraGrupo},
    {"CodSubGrupo", &TFRlKardex::CodSubGrupo},   {"MostraSubGrupo", &TFRlKardex::MostraSubGrupo},
    {"ListaTodos", &TFRlKardex::ListaTodos},     {"RgOpcaoPag", &TFRlKardex::RgOpcaoPag},
    {"ProdMov", &TFRlKardex::ProdMov},
};
} // namespace

namespace {

// The names the type list shows; the kinds written only by other systems
// keep the ledger's short name.
QString NomeTipoMovKardex(const QString& tipo)
{
    // The table is built once, on the first call. Codes missing from it, such as "44" from
    // TiposMov, take the name from MvGeralTipoMovNames.
    static const QHash<QString, QString> nomes{
        {QStringLiteral("01"), QStringLiteral("Entrada de NF")},
        {QStringLiteral("02"), QStringLiteral("Entrada de Inventário")},
        {QStringLiteral("03"), QStringLiteral("Entrada de Caixa")},
        {QStringLiteral("04"), QStringLiteral("Inicio de Estoque")},
        {QStringLiteral("05"), QStringLiteral("Entrada por Entradas/Saídas")},
        {QStringLiteral("06"), QStringLiteral("Entrada via docto próprio ou via devolução de venda")},
        {QStringLiteral("07"), QStringLiteral("Entrada de permuta")},
        {QStringLiteral("08"), QStringLiteral("Entrada de troca de orçamento importado")},
        {QStringLiteral("09"), QStringLiteral("Entrada via troca")},
        {QStringLiteral("10"), QStringLiteral("Início de estoque por Eliminação")},
        {QStringLiteral("11"), QStringLiteral("Entrada via Produção (Entrada de acabados do Materiais)")},
        {QStringLiteral("12"), QStringLiteral("Entrada via transferência entre filiais")},
        {QStringLiteral("14"), QStringLiteral("Devolução de Empréstimo")},
        {QStringLiteral("45"), QStringLiteral("Entrada Medição Fisica")},
        {QStringLiteral("51"), QStringLiteral("Saída de Produto (Digitação e Emissão de NF)")},
        {QStringLiteral("52"), QStringLiteral("Saída de Inventário      ")},
        {QStringLiteral("53"), QStringLiteral("Saída de Caixa")},
        {QStringLiteral("54"), QStringLiteral("Saída por Entradas/Saídas")},
        {QStringLiteral("55"), QStringLiteral("Saída do PDV")},
        {QStringLiteral("56"), QStringLiteral("Saída do ECF")},
        {QStringLiteral("57"), QStringLiteral("Saída do ECF (sem uso)")},
        {QStringLiteral("58"),
         QStringLiteral("Saída de orçamento importado – Integração entre lojas ou pelo caixa de recebimento")},
        {QStringLiteral("59"), QStringLiteral("Vendas Acumuladas no ECF")},
        {QStringLiteral("60"),
         QStringLiteral("Saída dos materiais / Prod. Acabados (Via Entrada de Acabados com ou sem fórmula)")},
        {QStringLiteral("61"), QStringLiteral("Saída dos materiais via requisiçãode materiais")},
        {QStringLiteral("64"), QStringLiteral("Saída via tranf. entre filiais")},
        {QStringLiteral("65"), QStringLiteral("Saída de Ordens de Serviços (Os)")},
        {QStringLiteral("67"), QStringLiteral("Empréstimo de mercadoria")},
        {QStringLiteral("95"), QStringLiteral("Saída Medição Física")},
        {QStringLiteral("96"), QStringLiteral("Saída por encerramento")},
    };
    return nomes.value(tipo, MvGeralTipoMovNames(tipo));
}

} // namespace

const QStringList& TFRlKardex::TiposMov()
{
    // The list widget shows the types in this order; each code is two characters, which Opcoes
    // relies on when it takes left(2) of every item.
    static const QStringList tipos{
        "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "14", "44", "45", "51", "52", "53", "54",
        "55", "56", "57", "58", "59", "60", "61", "62", "63", "64", "65", "67", "93", "94", "95", "96", "98", "97"};
    return tipos;
}

TFRlKardex::TFRlKardex(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo, TTipoProgresso::Barra)
{
    setObjectName(QStringLiteral("FRlKardex"));
    setWindowTitle(QStringLiteral("Relatório Movimentação dos Produtos"));
    Title1 = QStringLiteral("MOVIMENTO POR PRODUTO");

    TDeclaraPagina filtros = FDeclaraFiltrosPosto(PainelFiltros());
    filtros.Declara(kFiltrosKardex);
    ListaTipoMov = new QListWidget(this);
    ListaTipoMov->setObjectName(QStringLiteral("ListaTipoMov"));
    for (const QString& t : TiposMov()) {
        // The item text starts with the code and " - ", so the code can be read back from its
        // first two characters.
        auto* item = new QListWidgetItem(t + QStringLiteral(" - ") + NomeTipoMovKardex(t), ListaTipoMov);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The list goes in column 0, kLinhaTiposMov rows below the frame's first filter row.
    filtros.Em(ListaTipoMov, QStringLiteral("Tipos de Movimento"), {filtros.linhaInicial + kLinhaTiposMov, 0});
    filtros.Declara(kCaixasKardex);
    // Binding has to come before LimpaGrade and the connects below, which use the bound members.
    FLigaMembros<TFRlKardex>(this, kMembrosKardex);
    // The form starts with the grade combo empty and disabled, and with the other filters enabled.
    LimpaGrade();
    connect(ComboGrade, &QComboBox::currentIndexChanged, this, [this] { GradeEscolhida(); });
    connect(CodProdInic, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Once the code is down to one character or none, the name and the grade loaded for the
        // old product are dropped.
        if (t.size() <= 1) {
            MostraProdutoInic->clear();
            LimpaGrade();
        }
    });
    connect(CodProdFim, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraProdutoFim->clear();
    });

    // Both combos are filled before they are paired; CarregaLista blocks their signals while it
    // loads.
    CarregaLista(MostraFornec, ConsultasKardex::FFornecedores());
    CarregaLista(MostraGrupo, ConsultasKardex::FGrupos());
    MontaSubGrupos();
    const QList<QPair<QLineEdit*, QComboBox*>> pares{
        {CodFornec, MostraFornec}, {CodGrupo, MostraGrupo}, {CodSubGrupo, MostraSubGrupo}};
    for (const auto& [codigo, lista] : pares) {
        // The list shows the row of the code; choosing a row fills the code.
        connect(codigo, &QLineEdit::textChanged, lista, [lista](const QString& t) {
            // The blocker keeps this index change from feeding back through the combo's signals;
            // an unknown code gives -1 from findData, so no row is selected.
            const QSignalBlocker b(lista);
            lista->setCurrentIndex(t.isEmpty() ? -1 : lista->findData(t));
        });
        // activated fires only when the user picks a row, so index changes made in code never
        // rewrite the code field.
        connect(lista, &QComboBox::activated, codigo,
                [codigo, lista](int i) { codigo->setText(lista->itemData(i).toString()); });
    }
    // The subgroups offered are those of the typed group.
    connect(CodGrupo, &QLineEdit::textChanged, this, [this] { MontaSubGrupos(); });

    // Every type is checked or unchecked together; the single types can still be changed
    // afterwards.
    connect(ListaTodos, &QCheckBox::toggled, this, [this](bool marcado) {
        for (int i = 0; i < ListaTipoMov->count(); ++i)
            ListaTipoMov->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    });

    // Tab order: products and grade first, then the dates, the code/combo pairs, the types and the
    // boxes.
    PDefineOrdemTab({CodProdInic, ComboGrade, CodProdFim, DataIni, DataFim, CodFornec, MostraFornec, CodGrupo,
                     MostraGrupo, CodSubGrupo, MostraSubGrupo, ListaTipoMov, ListaTodos, RgOpcaoPag, ProdMov});
}

// Each row shows "name - code" and holds the code as item data, which is what findData searches;
// index -1 leaves no row chosen.
void TFRlKardex::CarregaLista(QComboBox* lista, const QList<QPair<QString, QString>>& itens)
{
    const QSignalBlocker b(lista);
    lista->clear();
    for (const auto& [codigo, nome] : itens)
        lista->addItem(nome + QStringLiteral(" - ") + codigo, codigo);
    lista->setCurrentIndex(-1);
}

// With a subgroup already typed, its row is selected again in the rebuilt list when it is still
// offered.
void TFRlKardex::MontaSubGrupos()
{
    CarregaLista(MostraSubGrupo, ConsultasKardex::FSubgrupos(CodGrupo->text()));
    if (!CodSubGrupo->text().isEmpty()) {
        const QSignalBlocker b(MostraSubGrupo);
        MostraSubGrupo->setCurrentIndex(MostraSubGrupo->findData(CodSubGrupo->text()));
    }
}

bool TFRlKardex::PesquisaCodigo(QLineEdit* codigo)
{
    // The supplier field opens the supplier search, and any other field opens TFFiltroGr; an empty
    // result leaves the field alone and answers false.
    const QString escolhido = (codigo == CodFornec ? FEscolhePesquisa<TFPesqFornece>(this, ResultadoPesqFornece())
                                                   : FEscolhePesquisa<TFFiltroGr>(this, ResultadoFiltroGr()))
                                  .Codigo;
    if (escolhido.isEmpty())
        return false;
    codigo->setText(escolhido);
    return true;
}

void TFRlKardex::PLimpaCampos()
{
    // The base frame is cleared first; while the members are still unbound, nothing else is done.
    TFrmRelatorioPosto::PLimpaCampos();
    if (!CodProdInic)
        return;
    for (QLineEdit* e : {CodProdInic, MostraProdutoInic, CodProdFim, MostraProdutoFim, CodFornec, CodGrupo, CodSubGrupo})
        e->clear();
    LimpaGrade();
    RgOpcaoPag->setChecked(false);
    ProdMov->setChecked(false);
    // Setting true and then false makes toggled fire with false even when the box was already
    // unchecked, so every type is unchecked.
    ListaTodos->setChecked(true);
    ListaTodos->setChecked(false);
    if (BarraProgresso)
        BarraProgresso->setValue(0);
    CodProdInic->setFocus();
}

bool TFRlKardex::ValidaProduto(QLineEdit* codigo, QLineEdit* descricao, bool ultimo)
{
    // A blank code takes the first or the last product, as ultimo chooses, and is accepted; if
    // none comes back, it stays blank and still passes.
    if (codigo->text().trimmed().isEmpty()) {
        const auto [cod, desc] = ConsultasKardex::FProdutoExtremo(ultimo);
        if (!cod.isEmpty()) {
            codigo->setText(cod);
            descricao->setText(desc);
        }
        return true;
    }
    // The trimmed code is passed through ZeroEsquerda to 6 places before the lookup, so lookups
    // and ConfereOrdemProdutos see fixed-width codes.
    codigo->setText(ZeroEsquerda(codigo->text().trimmed(), 6));
    QString texto;
    if (!ConsultasKardex::FDescricaoProduto(codigo->text(), texto)) {
        MsgAviso(QStringLiteral("Produto não cadastrado !"));
        codigo->clear();
        descricao->clear();
        codigo->setFocus();
        return false;
    }
    descricao->setText(texto);
    // The grade is rebuilt only for the first product and never during print validation, so
    // printing keeps a grade already chosen.
    if (codigo == CodProdInic && !m_validandoImpressao)
        PMontaGrade();
    return true;
}

void TFRlKardex::LimpaGrade()
{
    // The blocker stops the clear from signalling, so GradeEscolhida is called explicitly to
    // reopen the other filters.
    const QSignalBlocker b(ComboGrade);
    ComboGrade->clear();
    ComboGrade->setEnabled(false);
    lbGrade->setEnabled(false);
    GradeEscolhida();
}

QString TFRlKardex::GradeSelecionada() const
{
    // The first four characters of the row are the grade; with no row selected the result is
    // empty, meaning no grade.
    return ComboGrade->currentIndex() < 0 ? QString() : ComboGrade->currentText().left(4);
}

void TFRlKardex::PMontaGrade()
{
    const QSignalBlocker b(ComboGrade);
    ComboGrade->clear();
    // FItensGrade sets tipo; for 1 or 3 the focus moves to the combo, which TrataTecla sees
    // through hasFocus.
    int tipo = 0;
    ComboGrade->addItems(ConsultasKardex::FItensGrade(CodProdInic->text(), tipo));
    ComboGrade->setCurrentIndex(-1);
    ComboGrade->setEnabled(true);
    lbGrade->setEnabled(true);
    if (tipo == 1 || tipo == 3)
        ComboGrade->setFocus();
}

// A chosen grade stands for one product and grade: the other filters are
// emptied and closed.
void TFRlKardex::GradeEscolhida()
{
    // The null checks let this run from LimpaGrade whichever members are bound.
    const bool escolhida = !GradeSelecionada().isEmpty();
    for (QLineEdit* e : {CodProdFim, MostraProdutoFim, CodFornec, CodGrupo, CodSubGrupo}) {
        if (!e)
            continue;
        if (escolhida)
            e->clear();
        e->setEnabled(!escolhida);
    }
    for (QComboBox* lista : {MostraFornec, MostraGrupo, MostraSubGrupo})
        if (lista)
            lista->setEnabled(!escolhida);
}

bool TFRlKardex::TrataTecla(QKeyEvent* evento)
{
    // Field checks on Enter are skipped while a print is running.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !Imprimindo()) {
        QWidget* w = focusWidget();
        bool ok = true;
        if (w == CodProdInic) {
            // A blank first product opens the product search; if nothing is picked, the focus
            // stays in the code.
            if (CodProdInic->text().trimmed().isEmpty() && !FPreencheProdutoPesquisa(this, CodProdInic, MostraProdutoInic)) {
                CodProdInic->setFocus();
                return true;
            }
            ok = ValidaProduto(CodProdInic, MostraProdutoInic, false);
            // PMontaGrade put the focus on the grade combo, so the key is consumed to keep the
            // base frame from moving it on.
            if (ok && ComboGrade->hasFocus())
                return true;
        } else if (w == CodProdFim) {
            if (CodProdFim->text().trimmed().isEmpty() && !FPreencheProdutoPesquisa(this, CodProdFim, MostraProdutoFim)) {
                CodProdFim->setFocus();
                return true;
            }
            // Besides existing, the last product must not come before the first.
            ok = ValidaProduto(CodProdFim, MostraProdutoFim, true) && ConfereOrdemProdutos();
            if (ok && DataIni) {
                DataIni->setFocus();
                return true;
            }
        } else if (w == CodFornec || w == CodGrupo) {
            const bool fornecedor = w == CodFornec;
            QLineEdit* codigo = fornecedor ? CodFornec : CodGrupo;
            if (codigo->text().trimmed().isEmpty() && !PesquisaCodigo(codigo)) {
                // Nothing chosen: on to the list, dropped down to choose from it.
                QComboBox* lista = fornecedor ? MostraFornec : MostraGrupo;
                lista->setFocus();
                if (lista->count() > 0)
                    lista->showPopup();
                return true;
            }
            // A valid code moves on: from supplier to group, from group to subgroup.
            ok = fornecedor ? ValidaCodigo(CodFornec, 6, TCodigoKardex::Fornecedor, QStringLiteral("Fornecedor não cadastrado !"))
                            : ValidaCodigo(CodGrupo, 3, TCodigoKardex::Grupo,
                                           QStringLiteral("Código de grupo não cadastrado !"));
            if (ok) {
                (fornecedor ? CodGrupo : CodSubGrupo)->setFocus();
                return true;
            }
        } else if (w == CodSubGrupo) {
            ok = ValidaCodigo(CodSubGrupo, 3, TCodigoKardex::Subgrupo, QStringLiteral("Sub-grupo não cadastrado !"));
            // A filled, valid subgroup jumps to the print button; a blank one lets the base frame
            // handle Enter.
            if (ok && !CodSubGrupo->text().isEmpty()) {
                if (auto* bt = findChild<QPushButton*>(QStringLiteral("BtImprimir")))
                    bt->setFocus();
                return true;
            }
        } else if (w == ComboGrade) {
            // Leaving the grade: on to the last product, or the dates when it is closed.
            if (CodProdFim->isEnabled())
                CodProdFim->setFocus();
            else if (DataIni)
                DataIni->setFocus();
            return true;
        }
        // Any failed check consumes the key, so the focus stays where the check put it.
        if (!ok)
            return true;
    }
    if (evento->key() == Qt::Key_Escape) {
        // A dropped-down list is left with its code emptied, back in the code.
        const QList<QPair<QComboBox*, QLineEdit*>> listas{
            {MostraFornec, CodFornec}, {MostraGrupo, CodGrupo}, {MostraSubGrupo, CodSubGrupo}};
        // Only an open popup is handled here; otherwise Escape goes on to the checks below.
        for (const auto& [lista, codigo] : listas)
            if (lista->view()->isVisible()) {
                lista->hidePopup();
                codigo->clear();
                codigo->setFocus();
                return true;
            }
    }
    // The index change here is not blocked, so currentIndexChanged calls GradeEscolhida and the
    // other filters reopen.
    if (evento->key() == Qt::Key_Escape && ComboGrade->view()->isVisible()) {
        ComboGrade->hidePopup();
        ComboGrade->setCurrentIndex(-1);
        CodProdInic->setFocus();
        return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlKardex::ValidaFiltrosProprios()
{
    // The flag holds only for this validation: the local struct's destructor clears it on every
    // return.
    m_validandoImpressao = true;
    struct TFimValidacao {
        bool& f;
        ~TFimValidacao() { f = false; }
    } fim{m_validandoImpressao};
    // With a grade chosen, or with a blank last product, the last product becomes the first, so
    // the range covers one product.
    if (!GradeSelecionada().isEmpty())
        CodProdFim->setText(CodProdInic->text());
    if (!CodProdInic->text().trimmed().isEmpty() && CodProdFim->text().trimmed().isEmpty())
        CodProdFim->setText(CodProdInic->text());
    if (!ValidaProduto(CodProdInic, MostraProdutoInic, false) || !ValidaProduto(CodProdFim, MostraProdutoFim, true))
        return false;
    if (!ConfereOrdemProdutos())
        return false;
    return ValidaCodigo(CodFornec, 6, TCodigoKardex::Fornecedor, QStringLiteral("Fornecedor não cadastrado !"))
           && ValidaCodigo(CodGrupo, 3, TCodigoKardex::Grupo, QStringLiteral("Código de grupo não cadastrado !"))
           && ValidaCodigo(CodSubGrupo, 3, TCodigoKardex::Subgrupo, QStringLiteral("Sub-grupo não cadastrado !"));
}

// The last product may not come before the first.
bool TFRlKardex::ConfereOrdemProdutos()
{
    // The codes are compared as text, which follows numeric order once both are padded to the same
    // width.
    if (CodProdInic->text() <= CodProdFim->text())
        return true;
    MsgAviso(QStringLiteral("Produto inicial maior que o final !"));
    CodProdFim->clear();
    MostraProdutoFim->clear();
    CodProdFim->setFocus();
    return false;
}

bool TFRlKardex::ValidaCodigo(QLineEdit* codigo, int digitos, TCodigoKardex tipo, const QString& mensagem)
{
    if (codigo->text().trimmed().isEmpty())
        return true;
    codigo->setText(ZeroEsquerda(codigo->text().trimmed(), digitos));
    // The group code goes along with every lookup kind, since a subgroup is looked up within its
    // group.
    if (ConsultasKardex::FCadastrado(tipo, codigo->text(), CodGrupo->text()))
        return true;
    MsgAviso(mensagem);
    codigo->clear();
    codigo->setFocus();
    return false;
}

TOpcoesKardex TFRlKardex::Opcoes() const
{
    TOpcoesKardex o;
    // The checked types, bound one by one: only codes of the list reach the query.
    for (int i = 0; i < ListaTipoMov->count(); ++i)
        if (ListaTipoMov->item(i)->checkState() == Qt::Checked)
            o.Filtro.Tipos << ListaTipoMov->item(i)->text().left(2);
    o.Filtro.ProdIni = CodProdInic->text();
    o.Filtro.ProdFim = CodProdFim->text();
    o.Filtro.DataIni = DataIni->DataValor();
    o.Filtro.DataFim = DataFim->DataValor();
    o.Filtro.Grade = GradeSelecionada();
    o.Filtro.Fornecedor = CodFornec->text();
    o.Filtro.Grupo = CodGrupo->text();
    o.Filtro.Subgrupo = CodSubGrupo->text();
    // The dates' typed texts travel with their values.
    o.TextoIni = DataIni->text();
    o.TextoFim = DataFim->text();
    o.SoComMovimento = ProdMov->isChecked();
    o.PaginaPorProduto = RgOpcaoPag->isChecked();
    return o;
}

void TFRlKardex::PImprime()
{
    // The report object lives only for this call.
    TRelatorioKardex(*this, Opcoes()).PImprime();
}
