/*
 * A filter window for the received-invoice listings: it declares its fields from the two item
 * tables, fills the branch, supplier and operation lists through TConsultasNFEntC, and keeps each
 * code box and its drop-down in step. Enter runs the focused field's check, and
 * ValidaFiltrosProprios runs all of them and fills an empty branch range. PCarregaDados turns the
 * fields into a TFiltroNotasEntrada, builds and opens the invoices statement into m_notas, which
 * PImprime then walks under read transactions and hands to TRelatorioNFEntC by report kind. The
 * VARCOREL table is owned by the form and is published to the shared TabelaVarCorel slot only
 * while configuring.
 */
#include "purchases/listings/FiltroNFEntC.h"
#include "purchases/listings/ConsultasNFEntC.h"
#include "purchases/listings/RelatorioNFEntC.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/ConfigVendas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GrupoRadio.h"
#include "printing/PrintFast.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTableWidget>
#include <optional>

namespace {

// The listing's VARCOREL key: it opens the form's rows and names the report for the column
// configuration.
const QString kNomeForm = QStringLiteral("FFILTRONFENTC");


// QTableWidget::item is null for a cell never filled, so such a cell reads as empty text.
QString Celula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* it = g->item(linha, coluna);
    return it ? it->text() : QString();
}


TDefCombo ListaNFEntC(const char* nome)
{
    return TDefCombo(QString(), QString::fromLatin1(nome), {}, {}).Largura(240);
}

TDefCampo DataNFEntC(const char* nome, const QString& rotulo = QString())
{
    return TDefCampo(rotulo, QString::fromLatin1(nome)).Data();
}

// Which notes: branches, supplier, number and periods.
const TItemPagina kFiltroNFEntCNota[] = {
    {TDefCampo(QStringLiteral("Filial :"), QStringLiteral("CodEmpresa1")).Tamanho(2), {0, 0}},
    {ListaNFEntC("MostraEmpresa1"), {0, 2}},
    {TDefCampo(QString(), QStringLiteral("CodEmpresa2")).Tamanho(2), {1, 1}},
    {ListaNFEntC("MostraEmpresa2"), {1, 2}},
    {TDefCampo(QStringLiteral("Fornecedor :"), QStringLiteral("CodFornec")).Tamanho(6), {2, 0}},
    {ListaNFEntC("MostraFornec"), {2, 2}},
    {TDefCampo(QStringLiteral("Nota Fiscal :"), QStringLiteral("NumeroNF")).Tamanho(9), {3, 0}},
    {DataNFEntC("EmissaoIni", QStringLiteral("Data Emissão:")), {4, 0}},
    {DataNFEntC("EmissaoFim"), {4, 2}},
    {DataNFEntC("EntradaIni", QStringLiteral("Data Entrada:")), {5, 0}},
    {DataNFEntC("EntradaFim"), {5, 2}},
};

// Below the operations: the report's kind and order.
const TItemPagina kFiltroNFEntCRelatorio[] = {
    {TDefCaixa(QStringLiteral("Selecionar Todos"), QStringLiteral("CheckBox1")), {7, 1, 1, 2}},
    {TDefCaixa(QStringLiteral("Notas Fiscais não finalizadas."), QStringLiteral("CbNfNaoFinalizada")), {8, 1, 1, 2}},
    {TDefRadio(QStringLiteral("Tipo Relatório"), QStringLiteral("RgTipoRel"),
               {QStringLiteral("Si&ntético"), QStringLiteral("&Analítico"), QStringLiteral("&Espelho NF."),
                QStringLiteral("Remarcação &Preços")},
               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
         .Colunas(4),
     {9, 1, 1, 2}},
    {TDefRadio(QStringLiteral("Ordem:"), QStringLiteral("rgOrdem"),
               {QStringLiteral("Código &Fornecedor"), QStringLiteral("N&ome Fornecedor"),
                QStringLiteral("Data de E&missão"), QStringLiteral("&Data de Entrada"), QStringLiteral("N&úmero NF"),
                QStringLiteral("&Quantidade"), QStringLiteral("Preço U&nitário"), QStringLiteral("&Total Item"),
                QStringLiteral("Preço &Venda")},
               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")})
         .Colunas(3),
     {10, 1, 1, 2}},
    {TDefCaixa(QStringLiteral("Referência do Produto"), QStringLiteral("RefProd")).Oculta(), {11, 1, 1, 2}},
    {TDefCaixa(QStringLiteral("Referência do Fabricante"), QStringLiteral("RefFabr")).Oculta(), {12, 1, 1, 2}},
    {TDefBotao(QStringLiteral("&Configurar"), QStringLiteral("BtConfig")), {13, 1}},
};

} // namespace

TFFiltroNFEntC::TFFiltroNFEntC(QWidget* pai) : TFrmRelatorioPosto(pai, 0, TTipoProgresso::Barra)
{
    setObjectName(QStringLiteral("FFiltroNFEntC"));
    setWindowTitle(QStringLiteral("Listagem de Notas"));
    DefineVariante(TVariante::Enter);

    TDeclaraPagina p(PainelFiltros());
    ATRIBUI_DECLARADOS(p.Declara(kFiltroNFEntCNota), CodEmpresa1, MostraEmpresa1, CodEmpresa2, MostraEmpresa2, CodFornec,
                      MostraFornec, NumeroNF, EmissaoIni, EmissaoFim, EntradaIni, EntradaFim);
    // Built outside the tables so the operations can be checkable items; its height is capped at
    // 90.
    ListOper = new QListWidget(this);
    ListOper->setObjectName(QStringLiteral("ListOper"));
    ListOper->setMaximumHeight(90);
    p.Em(ListOper, QStringLiteral("Operação :"), {6, 0, 1, 2});
    ATRIBUI_DECLARADOS(p.Declara(kFiltroNFEntCRelatorio), CheckBox1, CbNfNaoFinalizada, RgTipoRel, rgOrdem, RefProd,
                      RefFabr, BtConfig);
    GridVendas = new QTableWidget(this);
    GridVendas->setObjectName(QStringLiteral("GridVendas"));
    GridTot = new QTableWidget(this);
    GridTot->setObjectName(QStringLiteral("GridTot"));
    GridAux = new QTableWidget(this);
    GridAux->setObjectName(QStringLiteral("GridAux"));
    // Eleven columns, of which Opcoes reads 0, 1, 6, 8, 9 and 10 from each row.
    GridAux->setColumnCount(11);
    // The grids are never shown: they hold the synthetic columns built from VARCOREL.
    for (QTableWidget* g : {GridVendas, GridTot, GridAux})
        g->hide();

    // The lookups: branches and suppliers.
    if (TConexao* c = Conexao()) {
        const TConsultasNFEntC consultas(c);
        for (const auto& [codigo, nome] : consultas.FFiliais())
            for (QComboBox* cb : {MostraEmpresa1, MostraEmpresa2})
                cb->addItem(nome, codigo);
        for (const auto& [codigo, nome] : consultas.FFornecedores())
            MostraFornec->addItem(nome + QStringLiteral(" - ") + codigo, codigo);
        for (const auto& [codigo, descricao] : consultas.FOperacoesEntrada()) {
            // PCarregaDados takes the first three characters back as the code, e.g. "101-Compra"
            // gives "101".
            auto* it = new QListWidgetItem(codigo + QLatin1Char('-') + descricao, ListOper);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        }
        m_varCorel = consultas.FAbreVarCorel(this, kNomeForm);
        PCarregaOrdemPadraoVarCorel(*m_varCorel);
    }
    // No entry is selected until a code is typed or chosen.
    for (QComboBox* cb : {MostraEmpresa1, MostraEmpresa2, MostraFornec})
        cb->setCurrentIndex(-1);
    // Typing a code selects the entry with that data, or none (-1) when no entry matches, e.g. "3"
    // before it is zero-filled to "03". Choosing an entry writes its code back. The focus test
    // keeps the text written by the list's own choice from reselecting it.
    const auto sincroniza = [](QLineEdit* codigo, QComboBox* lista) {
        QObject::connect(codigo, &QLineEdit::textChanged, lista, [codigo, lista] {
            if (!lista->hasFocus())
                lista->setCurrentIndex(lista->findData(codigo->text().trimmed()));
        });
        QObject::connect(lista, &QComboBox::activated, codigo,
                         [codigo, lista](int i) { codigo->setText(lista->itemData(i).toString()); });
    };
    sincroniza(CodEmpresa1, MostraEmpresa1);
    sincroniza(CodEmpresa2, MostraEmpresa2);
    sincroniza(CodFornec, MostraFornec);

    // Checking marks every operation. Unchecking clears them only when all were checked, so a
    // user's own picks survive; an empty list counts as all checked.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool marcado) {
        bool todos = true;
        for (int i = 0; i < ListOper->count(); ++i)
            todos = todos && ListOper->item(i)->checkState() == Qt::Checked;
        if (!marcado && !todos)
            return;
        // Tells the item handler the changes come from here, so it leaves the box checked during
        // the loop.
        m_marcandoTodos = true;
        for (int i = 0; i < ListOper->count(); ++i)
            ListOper->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        m_marcandoTodos = false;
    });
    // Unchecking one operation under "select all" unchecks the box; the blocker stops its toggled
    // handler from clearing the others too.
    connect(ListOper, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!m_marcandoTodos && it->checkState() == Qt::Unchecked && CheckBox1->isChecked()) {
            const QSignalBlocker b(CheckBox1);
            CheckBox1->setChecked(false);
        }
    });
    connect(RgTipoRel, &TGrupoRadio::Escolhido, this, [this] { RgTipoRelClick(); });
    // The two reference choices exclude each other, though both may be off.
    connect(RefProd, &QCheckBox::toggled, this, [this](bool m) {
        if (m)
            RefFabr->setChecked(false);
    });
    connect(RefFabr, &QCheckBox::toggled, this, [this](bool m) {
        if (m)
            RefProd->setChecked(false);
    });
    connect(BtConfig, &QPushButton::clicked, this, [this] { BtConfigClick(); });
    PLimpaCampos();
}

// The shared slot may still point at this form's table from BtConfigClick; it is cleared because
// the table goes with the form.
TFFiltroNFEntC::~TFFiltroNFEntC()
{
    if (TabelaVarCorel() == m_varCorel)
        TabelaVarCorel() = nullptr;
}

// Every read goes through this named connection; only the constructor checks it for null.
TConexao* TFFiltroNFEntC::Conexao() const { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

bool TFFiltroNFEntC::FGerente() const
{
    return TConsultasNFEntC(Conexao()).FGerente(LoginContext().Usuario);
}

// Kinds: 0 synthetic, 1 analytic, 2 mirror, 3 products by invoice. Configuration is offered only
// for the synthetic kind and to managers. The radios rgOrdem5 to rgOrdem8 are enabled for kinds 1
// and 3; leaving them with, say, "Total Item" (7) checked resets the order to 4, invoice number.
void TFFiltroNFEntC::RgTipoRelClick()
{
    const int tipo = RgTipoRel->ItemIndex();
    RefProd->setVisible(tipo == 1);
    RefFabr->setVisible(tipo == 1);
    BtConfig->setEnabled(tipo == 0 && FGerente());
    const bool itens = tipo == 1 || tipo == 3;
    for (int i = 5; i <= 8; ++i)
        rgOrdem->findChild<QRadioButton*>(QStringLiteral("rgOrdem%1").arg(i))->setEnabled(itens);
    if (!itens && rgOrdem->ItemIndex() >= 5)
        rgOrdem->DefineValor(QStringLiteral("4"));
}

// The table and report name go to the shared slots before the dialog is built. The dialog deletes
// itself on close, and is closed unshown when Carrega fails.
void TFFiltroNFEntC::BtConfigClick()
{
    if (!m_varCorel)
        return;
    TabelaVarCorel() = m_varCorel;
    NomeRelatorioVarCorel() = kNomeForm;
    PCarregaOrdemPadraoVarCorel(*m_varCorel);
    // PCarregaDados passes this flag on to FMontaGridsVarCorel.
    ColunasSelecionadas = true;
    auto* d = new TFConfigVendas(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(QStringLiteral("Configuração de Notas Fiscais de Entradas"));
    if (d->Carrega())
        ExecutaDialogo(d);
    else
        d->close();
}

void TFFiltroNFEntC::PLimpaCampos()
{
    // Returns early while the declared widgets are not yet assigned.
    if (!RgTipoRel)
        return;
    // Set before RgTipoRelClick below, which checks the order against the kind.
    rgOrdem->DefineValor(QStringLiteral("4"));
    for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, CodFornec, NumeroNF})
        e->clear();
    for (TEditData* d : {EmissaoIni, EmissaoFim, EntradaIni, EntradaFim})
        d->clear();
    if (BarraProgresso) {
        BarraProgresso->setMaximum(0);
        BarraProgresso->setValue(0);
    }
    for (QCheckBox* c : {CheckBox1, RefProd, RefFabr, CbNfNaoFinalizada})
        c->setChecked(false);
    for (int i = 0; i < ListOper->count(); ++i)
        ListOper->item(i)->setCheckState(Qt::Unchecked);
    GridVendas->clear();
    // GridAux is left with one row of eleven empty items, so Opcoes reads one empty column until
    // VARCOREL grids are built.
    GridVendas->setRowCount(2);
    GridTot->clear();
    GridAux->setRowCount(1);
    for (int c = 0; c < GridAux->columnCount(); ++c)
        GridAux->setItem(0, c, new QTableWidgetItem);
    RgTipoRel->DefineValor(QStringLiteral("0"));
    // Applies kind 0's visibility and enabling after the reset.
    RgTipoRelClick();
    CodEmpresa1->setFocus();
}

// Enter runs the focused field's check; a failed check consumes the key so focus stays on the
// field. Escape closes the window unless printing or FListaAberta reports a list open. Other keys
// go to the base class.
bool TFFiltroNFEntC::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !Imprimindo()) {
        QWidget* w = focusWidget();
        bool ok = true;
        if (w == CodEmpresa1)
            ok = CodEmpresa1Exit1();
        else if (w == CodEmpresa2)
            ok = CodEmpresa2Exit2();
        else if (w == CodFornec)
            ok = CodFornecExit2();
        else if (w == EmissaoIni)
            ok = EmissaoIniExit2();
        else if (w == EmissaoFim)
            ok = EmissaoFimExit2();
        else if (w == EntradaIni)
            ok = EntradaIniExit2();
        else if (w == EntradaFim)
            ok = EntradaFimExit2();
        if (!ok)
            return true;
    }
    if (tecla == Qt::Key_Escape && !Imprimindo() && !FListaAberta(this)) {
        close();
        return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

// A hidden or empty field passes. The code is zero-filled and written back first, e.g. "3" becomes
// "03", so the list follows it. On refusal the message is shown, the field cleared and focused,
// and false returned.
bool TFFiltroNFEntC::FValidaFilial(QLineEdit* campo, QLineEdit* outra)
{
    if (!campo->isVisible() || campo->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(campo->text().trimmed(), 2);
    campo->setText(codigo);
    const QString erro = TConsultasNFEntC(Conexao()).FConfereFilial(codigo, campo == CodEmpresa1, outra->text());
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    campo->clear();
    campo->setFocus();
    return false;
}

bool TFFiltroNFEntC::CodEmpresa1Exit1() { return FValidaFilial(CodEmpresa1, CodEmpresa2); }
bool TFFiltroNFEntC::CodEmpresa2Exit2() { return FValidaFilial(CodEmpresa2, CodEmpresa1); }

bool TFFiltroNFEntC::CodFornecExit2()
{
    if (!CodFornec->isEnabled() || CodFornec->text().trimmed().isEmpty())
        return true;
    // Zero-filled to six digits, e.g. "42" becomes "000042".
    const QString codigo = ZeroEsquerda(CodFornec->text().trimmed(), 6);
    CodFornec->setText(codigo);
    if (!TConsultasNFEntC(Conexao()).FFornecedorCadastrado(codigo)) {
        MsgAviso(QStringLiteral("Fornecedor não cadastrado!"));
        CodFornec->clear();
        CodFornec->setFocus();
        return false;
    }
    return true;
}

// An empty start becomes 01/01/1950 and an empty end 01/01/2999, so an open period covers every
// date; that case is accepted without checking the other end. Otherwise the pair is always passed
// start first, with "Ini" or "Fim" marking the end being left.
bool TFFiltroNFEntC::ValidaData(TEditData* edit, bool inicio, TEditData* outro)
{
    if (edit->Vazia()) {
        edit->setText(inicio ? QStringLiteral("01/01/1950") : QStringLiteral("01/01/2999"));
        return true;
    }
    return inicio ? ValidaPeriodoMask(edit, outro, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                      QStringLiteral("Ini"), true)
                  : ValidaPeriodoMask(outro, edit, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                      QStringLiteral("Fim"), true);
}

bool TFFiltroNFEntC::EmissaoIniExit2() { return ValidaData(EmissaoIni, true, EmissaoFim); }
bool TFFiltroNFEntC::EmissaoFimExit2() { return ValidaData(EmissaoFim, false, EmissaoIni); }
bool TFFiltroNFEntC::EntradaIniExit2() { return ValidaData(EntradaIni, true, EntradaFim); }
bool TFFiltroNFEntC::EntradaFimExit2() { return ValidaData(EntradaFim, false, EntradaIni); }

bool TFFiltroNFEntC::ValidaFiltrosProprios()
{
    // The && stops at the first failing check, whose message and focus stand.
    if (!(CodEmpresa1Exit1() && CodEmpresa2Exit2() && EmissaoIniExit2() && EmissaoFimExit2() && EntradaIniExit2() &&
          EntradaFimExit2()))
        return false;
    // Filled after the checks, with the first and last registered branches, so an empty range
    // means all branches.
    if (CodEmpresa1->text().trimmed().isEmpty())
        CodEmpresa1->setText(TConsultasNFEntC(Conexao()).FPrimeiraFilial());
    if (CodEmpresa2->text().trimmed().isEmpty())
        CodEmpresa2->setText(TConsultasNFEntC(Conexao()).FUltimaFilial());
    return true;
}

bool TFFiltroNFEntC::PCarregaDados()
{
    // The synthetic kind needs its columns built from VARCOREL; without a table or columns it is
    // refused.
    if (RgTipoRel->ItemIndex() == 0 &&
        (!m_varCorel || !FMontaGridsVarCorel(*GridVendas, *GridTot, *GridAux, ColunasSelecionadas, *m_varCorel))) {
        MsgAviso(QStringLiteral("Não existem campos definidos para esta consulta"));
        return false;
    }
    TFiltroNotasEntrada filtro;
    filtro.Empresa1 = CodEmpresa1->text().trimmed();
    filtro.Empresa2 = CodEmpresa2->text().trimmed();
    filtro.Fornecedor = CodFornec->text().trimmed();
    filtro.NumeroNF = NumeroNF->text().trimmed();
    filtro.EmissaoIni = EmissaoIni->DataValor();
    filtro.EmissaoFim = EmissaoFim->DataValor();
    filtro.EntradaIni = EntradaIni->DataValor();
    filtro.EntradaFim = EntradaFim->DataValor();
    for (int i = 0; i < ListOper->count(); ++i)
        if (ListOper->item(i)->checkState() == Qt::Checked)
            filtro.Operacoes << ListOper->item(i)->text().left(3);
    filtro.SoNaoFinalizadas = CbNfNaoFinalizada->isChecked();
    // Values 5 to 8 fall under the filter's "other: none"; Opcoes passes the same index to the
    // report.
    filtro.Ordem = rgOrdem->ItemIndex();
    TConsultasNFEntC::MontaConsultaNotas(filtro, TextoConsulta, ValoresConsulta);
    // Replaces any earlier result; the statement and values stay in TextoConsulta and
    // ValoresConsulta.
    m_notas = TConsultasNFEntC(Conexao()).FAbreNotas(TextoConsulta, ValoresConsulta);
    if (m_notas->IsEmpty()) {
        MsgInformacao(QStringLiteral("Não existem valores para esta seleção."));
        return false;
    }
    return true;
}

void TFFiltroNFEntC::PImprime()
{
    // The listings only read: their statements (several per invoice and per
    // item) share one transaction per connection, ended without writing.
    TTransacao leitura(Conexao());
    // The grade connection gets its own read transaction only when it is a separate connection;
    // otherwise the one above covers it.
    std::optional<TTransacao> leituraGrades;
    if (TConexao* z = FLocalizaConexao(QStringLiteral("ZeZidivud")); z && z != Conexao())
        leituraGrades.emplace(z);
    if (BarraProgresso) {
        // The rows are counted by walking the result, then rewound so the report starts on the
        // first invoice.
        int n = 0;
        for (m_notas->First(); !m_notas->Eof(); m_notas->Next())
            ++n;
        m_notas->First();
        BarraProgresso->setMaximum(n);
        BarraProgresso->setValue(0);
    }
    TRelatorioNFEntC relatorio(Conexao(), *this, *m_notas, Opcoes());
    // Kind 0 and any unknown index print the synthetic listing.
    if (RgTipoRel->ItemIndex() == 1)
        relatorio.PImprimeAnalitico();
    else if (RgTipoRel->ItemIndex() == 2)
        relatorio.PImprimeEspelho();
    else if (RgTipoRel->ItemIndex() == 3)
        relatorio.PImprimeProdutosPorNota();
    else
        relatorio.PImprimeSintetico();
}

TOpcoesRelatorioNFEntC TFFiltroNFEntC::Opcoes() const
{
    TOpcoesRelatorioNFEntC o;
    o.EmissaoIni = EmissaoIni->text();
    o.EmissaoFim = EmissaoFim->text();
    o.EntradaIni = EntradaIni->text();
    o.EntradaFim = EntradaFim->text();
    o.Ordem = rgOrdem->ItemIndex();
    o.RefProd = RefProd->isChecked();
    o.RefFabr = RefFabr->isChecked();
    // One column per GridAux row: table, field, total column, mask, description (untrimmed) and
    // width; an empty width cell gives 0.
    for (int r = 0; r < GridAux->rowCount(); ++r) {
        TColunaSinteticoNFEntC c;
        c.Tabela = Celula(GridAux, r, 0).trimmed();
        c.Campo = Celula(GridAux, r, 1).trimmed();
        c.TotalCol = Celula(GridAux, r, 6).trimmed();
        c.Mascara = Celula(GridAux, r, 8).trimmed();
        c.Descricao = Celula(GridAux, r, 9);
        c.Tamanho = Celula(GridAux, r, 10).toInt();
        o.Colunas << c;
    }
    return o;
}

// Lets the window be created by its class name.
void RegistraFiltroNFEntC(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFFiltroNFEntC"), [](QWidget* pai) { return new TFFiltroNFEntC(pai); });
}
