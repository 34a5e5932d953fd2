/*
 * A single window collects the filters of the point-of-sale day-totals report and runs it. Its
 * widgets come from declaration tables, and its ticks go to and from the ini file through
 * TFiltrosSalvosPdvToDia. PExecutaRelatorio saves the filters, validates the fields, reads the
 * order numbers around the period and asks how to print. It then hands Filtro's snapshot to
 * TRelatorioPdvToDia, which reports progress through TAndamentoTelaPdvToDia. m_execucao is shared
 * state: it is 1 while a report runs, Esc sets it to 0 to stop the report, and closing is refused
 * while it is above 0.
 */
#include "sales/printing/daytotals/PdvToDia.h"
#include "sales/printing/daytotals/ConsultasPdvToDia.h"
#include "sales/printing/daytotals/FiltrosSalvosPdvToDia.h"
#include "sales/printing/daytotals/RelatorioPdvToDia.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "printing/TelaImp.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These are the tick values as the ini and the cancelled-orders radio hold them.
const QString SPdvToDia = QStringLiteral("S"), N = QStringLiteral("N");
// This item is appended after the real payment forms and always loads unticked; its first two
// characters, "VC", are what Filtro and PSalvaFiltros take from it when it is ticked.
const QString Agrupada = QStringLiteral("VC - LIQUIDAÇÃO AGRUPADA");

// The QPointer turns null by itself when the window is destroyed, so Abre then builds a new one.
QPointer<TFPDVToDia>& GlobalPdvToDia()
{
    static QPointer<TFPDVToDia> janela;
    return janela;
}

TConexao* ConexaoPdvToDia() { return TFrmBasico::ConexaoPrincipal(); }

} // namespace

// The progress bars of the window and its Esc.
class TAndamentoTelaPdvToDia : public TAndamentoPdvToDia
{
public:
    // The object holds a reference to the window, so it lives only on the stack of
    // PExecutaRelatorio, inside the window's lifetime.
    explicit TAndamentoTelaPdvToDia(TFPDVToDia& tela) : m_tela(tela) {}
    void Inicia(TBarra barra, int linhas, const QString& rotulo) override
    {
        QProgressBar* p = Barra(barra);
        p->setMaximum(linhas);
        p->setValue(0);
        QLabel* l = barra == Pedidos ? m_tela.LblPDVS : m_tela.LblLiquid;
        // An empty label keeps the text already shown, "Pdv´s" or "Liquidações:" by default.
        if (!rotulo.isEmpty())
            l->setText(rotulo);
        p->show();
        l->show();
    }
    // Each call moves the bar by one, so a bar started with linhas = 40 is full after 40 calls.
    void Avanca(TBarra barra) override { Barra(barra)->setValue(Barra(barra)->value() + 1); }
    void Esconde(TBarra barra) override
    {
        Barra(barra)->hide();
        (barra == Pedidos ? m_tela.LblPDVS : m_tela.LblLiquid)->hide();
    }
    // Pumping events here is what lets an Esc reach TrataTecla during the run, where it sets
    // m_execucao to 0.
    void AtualizaTela() override { QCoreApplication::processEvents(); }
    // Override cursors stack, so each true needs its own false; PRestauraJanela pops any cursor
    // still left at the end.
    void Ocupado(bool sim) override
    {
        if (sim)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    // The report polls this; m_execucao drops to 0 on Esc or once the run ends.
    bool Interrompido() const override { return m_tela.m_execucao <= 0; }

private:
    // Any bar other than Pedidos maps to the liquidations bar.
    QProgressBar* Barra(TBarra barra) const { return barra == Pedidos ? m_tela.ProgressPDV : m_tela.ProgressLiq; }
    TFPDVToDia& m_tela;
};

namespace {

// The file sits in the program folder, so a read-only folder makes Grava report an access error.
QString ArquivoIni() { return QDir(PastaPrograma()).filePath(QStringLiteral("RuzavID.ini")); }

// The ini keys of the check boxes, in the order they are written.
struct TChave {
    const char* chave;
    // This is a pointer to a window member, resolved with this->* against the current window.
    QCheckBox* TFPDVToDia::*caixa;
    // It is null when the box has no field of its own in the filter; ImpCreditos is read
    // separately into Creditos.
    bool TFiltroPdvToDia::*filtro;
};
// The ini key "AutorizaPedido" is tied to the CheckBox1 box.
const TChave Chaves[] = {
    {"Liquidados", &TFPDVToDia::Liquidados, &TFiltroPdvToDia::Liquidados},
    {"Cheques", &TFPDVToDia::Cheques, &TFiltroPdvToDia::Cheques},
    {"ChecaAusentes", &TFPDVToDia::ChecaAusentes, &TFiltroPdvToDia::ChecaAusentes},
    {"CaixaDia", &TFPDVToDia::CaixaDia, &TFiltroPdvToDia::CaixaDia},
    {"AutorizaDesc", &TFPDVToDia::AutorizaDesc, &TFiltroPdvToDia::AutorizaDesc},
    {"AutorizaPedido", &TFPDVToDia::CheckBox1, &TFiltroPdvToDia::AutorizaPedido},
    {"FiltraDtFatur", &TFPDVToDia::FiltraDtFatur, &TFiltroPdvToDia::FiltraDtFatur},
    {"ImpDevVenda", &TFPDVToDia::ChkImpDevVenda, &TFiltroPdvToDia::ImpDevVenda},
    {"ImpTotalPorUsuario", &TFPDVToDia::ckbImpTotalPorUsuario, &TFiltroPdvToDia::ImpTotalPorUsuario},
    {"ImpCreditos", &TFPDVToDia::ImpCreditos, nullptr},
    {"DesconsideraLiqCart", &TFPDVToDia::ChBDesconsideraLiqCartao, &TFiltroPdvToDia::DesconsideraLiqCartao},
    {"VendasECF", &TFPDVToDia::CkVendasECF, &TFiltroPdvToDia::VendasECF},
    {"ImpBancos", &TFPDVToDia::ckImpBancos, &TFiltroPdvToDia::ImpBancos},
};


// The filters, one at each row; the check boxes across the panel.
TItemPagina CaixaPdvToDia(int linha, const char* nome, const char* texto)
{
    // Each box spans four columns of its row, and the name becomes the widget's object name.
    return {TDefCaixa(QString::fromUtf8(texto), QString::fromLatin1(nome)), {linha, 0, 1, 4}};
}
// Positions are {row, column[, rows, columns]}: the "a" label at {0, 2} sits between the two
// dates, and row 17 leaves columns 1 to 3 for the payment-form list placed in the constructor.
const TItemPagina kFiltrosPdvToDia[] = {
    {TDefCampo(QStringLiteral("Período"), QStringLiteral("DataIni")).Data(), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("DataFim")).Data(), {0, 3}},
    {TDefCampo(QStringLiteral("Vendedor"), QStringLiteral("CodVendedor")).Tamanho(4), {1, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraVendedor"), {}, {}), {1, 2, 1, 2}},
    {TDefCampo(QStringLiteral("Usuário"), QStringLiteral("Usuario")).Tamanho(10), {2, 0}},
    CaixaPdvToDia(3, "Liquidados", "Listar Liquidações"),
    CaixaPdvToDia(4, "Cheques", "Listar Cheques"),
    CaixaPdvToDia(5, "ChecaAusentes", "Verificar Ausentes/Não Faturados/Fora de Ordem"),
    CaixaPdvToDia(6, "CaixaDia", "Imprimir Fechamento do Caixa do Dia"),
    CaixaPdvToDia(7, "AutorizaDesc", "Imprimir as Autorizações de Desconto"),
    CaixaPdvToDia(8, "CheckBox1", "Imprimir as Autorizações de Pedido"),
    CaixaPdvToDia(9, "FiltraDtFatur", "Filtrar por Data de Faturamento"),
    CaixaPdvToDia(10, "ChkImpDevVenda", "Imprimir Devoluções de Venda"),
    CaixaPdvToDia(11, "ckbImpTotalPorUsuario", "Imprimir Total de Pedidos por Usuário"),
    CaixaPdvToDia(12, "ChBDesconsideraLiqCartao", "Desconsiderar liquidações de cartões "),
    CaixaPdvToDia(13, "CkVendasECF", "Incluir vendas do ECF"),
    CaixaPdvToDia(14, "ckImpBancos", "Imprimir Depósito(s) Bancário(s)"),
    CaixaPdvToDia(15, "ImpCreditos", "Imprimir Créditos Aproveitados / Gerados"),
    {TDefRadio(QStringLiteral("Listar pedidos cancelados"), QStringLiteral("rdPDVExcluidos"),
               {QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("S"), QStringLiteral("N")})
         .Colunas(2),
     {16, 0, 1, 4}},
    {TDefRotulo(QStringLiteral("LFormasPgto"), QStringLiteral("Formas Pgto.:")).Oculto(), {17, 0}},
    CaixaPdvToDia(18, "SalvarFiltros", "Salvar Filtros"),
    {TDefRotulo(QString(), QStringLiteral("a")), {0, 2}},
};
// Under the panel, at the right.
const TItemPagina kBotoesPdvToDia[] = {
    {TDefBotao(QStringLiteral("&Imprimir"), QStringLiteral("BtOk")).SemFoco(), {0, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")).Dica(QStringLiteral("Sair")).SemFoco(), {0, 2}},
};
} // namespace

TFPDVToDia::TFPDVToDia(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FPDVToDia"));
    setWindowTitle(QStringLiteral("Lista Totais do PDV"));
    PainelFiltros = new QWidget(this);
    TDeclaraPagina p(PainelFiltros);
    ATRIBUI_DECLARADOS(p.Declara(kFiltrosPdvToDia), DataIni, DataFim, CodVendedor, MostraVendedor, Usuario, Liquidados, Cheques,
                      ChecaAusentes, CaixaDia, AutorizaDesc, CheckBox1, FiltraDtFatur, ChkImpDevVenda, ckbImpTotalPorUsuario,
                      ChBDesconsideraLiqCartao, CkVendasECF, ckImpBancos, ImpCreditos, rdPDVExcluidos, LFormasPgto,
                      SalvarFiltros);
    // This default holds until PCarregaFiltros, which changes it only when ECF order import is on.
    rdPDVExcluidos->DefineValor(N);
    CkFormasPgto = new QListWidget(PainelFiltros);
    CkFormasPgto->setObjectName(QStringLiteral("CkFormasPgto"));
    p.Em(CkFormasPgto, {17, 1, 1, 3});
    LblPDVS = new QLabel(QStringLiteral("Pdv´s"), this);
    ProgressPDV = new QProgressBar(this);
    LblLiquid = new QLabel(QStringLiteral("Liquidações:"), this);
    ProgressLiq = new QProgressBar(this);
    // These stay hidden until a report runs or Liquidados is ticked.
    for (QWidget* w : {static_cast<QWidget*>(LblPDVS), static_cast<QWidget*>(ProgressPDV), static_cast<QWidget*>(LblLiquid),
                       static_cast<QWidget*>(ProgressLiq), static_cast<QWidget*>(LFormasPgto),
                       static_cast<QWidget*>(CkFormasPgto)})
        w->hide();
    auto* v = new QVBoxLayout(this);
    v->addWidget(PainelFiltros);
    for (QWidget* w : {static_cast<QWidget*>(LblPDVS), static_cast<QWidget*>(ProgressPDV), static_cast<QWidget*>(LblLiquid),
                       static_cast<QWidget*>(ProgressLiq)})
        v->addWidget(w);
    auto* botoes = new QGridLayout;
    v->addLayout(botoes);
    ATRIBUI_DECLARADOS(TDeclaraPagina(botoes).Declara(kBotoesPdvToDia), BtOk, BtSair);
    botoes->setColumnStretch(0, 1);

    // The salesperson list, ordered by name.
    MostraVendedor->addItem(QString(), QString());
    for (const auto& [codigo, nome] : Consultas().FVendedores())
        MostraVendedor->addItem(nome, codigo);
    connect(CodVendedor, &QLineEdit::textChanged, this, [this](const QString& t) {
        MostraVendedor->setCurrentIndex(qMax(0, MostraVendedor->findData(t.trimmed())));
        PHabilitaAusentes();
    });
    // Picking the blank item clears the code field; the textChanged handler then reselects the
    // same item.
    connect(MostraVendedor, &QComboBox::activated, this,
            [this](int i) { CodVendedor->setText(MostraVendedor->itemData(i).toString()); });
    connect(Usuario, &QLineEdit::textChanged, this, [this](const QString& t) {
        // setText fires this handler once more with the uppercased text, where the test fails and
        // the recursion stops.
        if (t != t.toUpper())
            Usuario->setText(t.toUpper());
        PHabilitaAusentes();
    });
    connect(CkVendasECF, &QCheckBox::toggled, this, [this] { PHabilitaAusentes(); });
    connect(Liquidados, &QCheckBox::toggled, this, [this](bool v) {
        LFormasPgto->setVisible(v);
        CkFormasPgto->setVisible(v);
    });
    // A disabled BtOk is what TrataTecla reads as a report running; m_execucao is reset once
    // PExecutaRelatorio returns, whatever its path.
    connect(BtOk, &QPushButton::clicked, this, [this] {
        BtOk->setEnabled(false);
        PExecutaRelatorio();
        m_execucao = 0;
        BtOk->setEnabled(true);
    });
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });

    // With no financing plans the box is hidden, and Filtro then counts credits as requested.
    ImpCreditos->setVisible(Consultas().FHaPlanosFinanciamento());
    rdPDVExcluidos->setVisible(FImportaPedidoECF());
    PCarregaFiltros();
}

TFPDVToDia::~TFPDVToDia()
{
    if (GlobalPdvToDia() == this)
        GlobalPdvToDia() = nullptr;
}

// WA_DeleteOnClose destroys the window on close, which nulls the pointer for the next call.
TFPDVToDia* TFPDVToDia::Abre(QWidget* pai)
{
    if (!GlobalPdvToDia()) {
        GlobalPdvToDia() = new TFPDVToDia(pai);
        GlobalPdvToDia()->setAttribute(Qt::WA_DeleteOnClose);
    }
    GlobalPdvToDia()->MostraFilho();
    GlobalPdvToDia()->raise();
    return GlobalPdvToDia();
}

TFPDVToDia* TFPDVToDia::Existente() { return GlobalPdvToDia(); }

void TFPDVToDia::closeEvent(QCloseEvent* evento)
{
    // Never while a report runs.
    if (m_execucao > 0) {
        evento->ignore();
        return;
    }
    PSalvaFiltros();
    if (GlobalPdvToDia() == this)
        GlobalPdvToDia() = nullptr;
    TFrmChildBasico::closeEvent(evento);
}

bool TFPDVToDia::TrataTecla(QKeyEvent* evento)
{
    const int k = evento->key();
    QWidget* c = ControleDaTecla();
    if (k == Qt::Key_Escape) {
        // While a report runs, Esc only asks it to stop and is consumed.
        if (!BtOk->isEnabled()) {
            m_execucao = 0; // the report stops at its next row
            return true;
        }
        // Esc inside the payment-form list or on an open drop-down returns false without closing
        // the window.
        if (c == CkFormasPgto || FListaAberta(this))
            return false;
        close();
        return true;
    }
    if (k == Qt::Key_Up && c == CkFormasPgto)
        return false;
    // On Enter, the date checks never hold the key back, but a rejected salesperson or user
    // consumes it, so the base handling is skipped.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        bool passa = true;
        if (c == DataIni)
            FValidaDataIni();
        else if (c == DataFim)
            FValidaDataFim();
        else if (c == CodVendedor || c == MostraVendedor)
            passa = FValidaVendedor();
        else if (c == Usuario)
            passa = FValidaUsuario();
        if (!passa)
            return true;
    }
    return TFrmChildBasico::TrataTecla(evento);
}

// Reloads the ticks from the ini and rebuilds the payment-form list; a key missing from the ini
// leaves its box unticked.
void TFPDVToDia::PCarregaFiltros()
{
    try {
        const TFiltrosSalvosPdvToDia salvos = TFiltrosSalvosPdvToDia::Le(ArquivoIni());
        SalvarFiltros->setChecked(salvos.Salvar);
        for (const TChave& c : Chaves)
            (this->*c.caixa)->setChecked(salvos.Caixas.value(QString::fromLatin1(c.chave)));
        if (FImportaPedidoECF())
            rdPDVExcluidos->DefineValor(salvos.Excluidos ? SPdvToDia : N);
        CkFormasPgto->clear();
        for (const auto& [codigo, descricao] : Consultas().FFormasPagamento()) {
            auto* item = new QListWidgetItem(codigo + QStringLiteral(" - ") + descricao, CkFormasPgto);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A form is ticked when the saved string holds its code and a slash, so "01/03/" ticks
            // the forms "01" and "03".
            item->setCheckState(salvos.Formas.contains(codigo + QLatin1Char('/')) ? Qt::Checked : Qt::Unchecked);
        }
        auto* agrupada = new QListWidgetItem(Agrupada, CkFormasPgto);
        agrupada->setFlags(agrupada->flags() | Qt::ItemIsUserCheckable);
        agrupada->setCheckState(Qt::Unchecked);
        LFormasPgto->setVisible(Liquidados->isChecked());
        CkFormasPgto->setVisible(Liquidados->isChecked());
        // This runs last so that loaded ticks yield to a salesperson, user or ECF filter already
        // set.
        PHabilitaAusentes();
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro ao tentar carregar os filtros: \r") + QString::fromUtf8(e.what()));
    }
}

void TFPDVToDia::PSalvaFiltros()
{
    // Aggregate order: Salvar, Caixas, Excluidos, Formas.
    TFiltrosSalvosPdvToDia salvos{SalvarFiltros->isChecked(), {}, rdPDVExcluidos->Valor() == SPdvToDia, {}};
    for (const TChave& c : Chaves)
        salvos.Caixas.insert(QString::fromLatin1(c.chave), (this->*c.caixa)->isChecked());
    for (int i = 0; i < CkFormasPgto->count(); ++i)
        if (CkFormasPgto->item(i)->checkState() == Qt::Checked)
            salvos.Formas += CkFormasPgto->item(i)->text().left(2) + QLatin1Char('/');
    // The cancelled-orders value is written only when saving is on and the radio is shown.
    if (const QString erro = salvos.Grava(ArquivoIni(), salvos.Salvar && FImportaPedidoECF()); !erro.isEmpty())
        MsgAviso(erro);
}

// An empty date takes the widest one; a date typed is checked, and with
// the other one filled, the period.
bool TFPDVToDia::FValidaData(TEditData* data, const QString& padrao, const QString& nome)
{
    // "/  /" is what an empty date mask holds; the default then widens the period, e.g. an empty
    // start becomes 01/01/1950.
    if (data->text().trimmed().isEmpty() || data->text().trimmed() == QLatin1String("/  /")) {
        data->setText(padrao);
        return true;
    }
    if (!ValidaDataMask(data, nome))
        return false;
    // The period is checked only when the other date is filled.
    if (!(data == DataIni ? DataFim : DataIni)->text().trimmed().isEmpty())
        return ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("data inicial"), QStringLiteral("Data final"),
                                 QStringLiteral("Fim"), true);
    return true;
}

bool TFPDVToDia::FValidaDataIni() { return FValidaData(DataIni, QStringLiteral("01/01/1950"), QStringLiteral("Data inicial")); }
bool TFPDVToDia::FValidaDataFim() { return FValidaData(DataFim, QStringLiteral("01/01/2999"), QStringLiteral("Data final")); }

bool TFPDVToDia::FValidaVendedor()
{
    if (!CodVendedor->isEnabled() || CodVendedor->text().trimmed().isEmpty())
        return true;
    // The code is rewritten before the lookup, so the text checked is the text kept; setText also
    // resyncs the combo.
    CodVendedor->setText(ZeroEsquerda(CodVendedor->text().trimmed(), 4));
    if (Consultas().FVendedorCadastrado(CodVendedor->text()))
        return true;
    MsgAviso(QStringLiteral("Vendedor não cadastrado!"));
    CodVendedor->clear();
    CodVendedor->setFocus();
    return false;
}

bool TFPDVToDia::FValidaUsuario()
{
    const QString u = Usuario->text().trimmed();
    if (u.isEmpty() || Consultas().FUsuarioCadastrado(u))
        return true;
    MsgAviso(QStringLiteral("Usuário não cadastrado!"));
    Usuario->clear();
    Usuario->setFocus();
    return false;
}

void TFPDVToDia::PHabilitaAusentes()
{
    // Any salesperson, user or ECF filter unticks and disables the absence check.
    const bool livre = CodVendedor->text().trimmed().isEmpty() && Usuario->text().trimmed().isEmpty() &&
                       !CkVendasECF->isChecked();
    if (!livre)
        ChecaAusentes->setChecked(false);
    ChecaAusentes->setEnabled(livre);
}

bool TFPDVToDia::FImportaPedidoECF()
{
    return Consultas().FImportaPedidoECF(LoginContext().CodEmpresa);
}

// Each call builds a fresh object on the main connection, so statements it prepares are not shared
// between calls.
TConsultasPdvToDia TFPDVToDia::Consultas() const { return TConsultasPdvToDia(ConexaoPdvToDia()); }

// Copies the fields at call time, so edits during the run do not reach the report.
TFiltroPdvToDia TFPDVToDia::Filtro() const
{
    TFiltroPdvToDia f;
    f.DataIni = DataIni->text();
    f.DataFim = DataFim->text();
    f.CodVendedor = CodVendedor->text();
    f.NomeVendedor = MostraVendedor->currentText();
    f.Usuario = Usuario->text();
    for (const TChave& c : Chaves)
        if (c.filtro)
            f.*c.filtro = (this->*c.caixa)->isChecked();
    // A hidden box (no financing plans) counts as ticked.
    f.Creditos = ImpCreditos->isChecked() || ImpCreditos->isHidden();
    f.ListaExcluidos = rdPDVExcluidos->Valor() == SPdvToDia;
    // The payment forms limit the liquidations, where they are shown.
    if (Liquidados->isChecked())
        for (int i = 0; i < CkFormasPgto->count(); ++i)
            if (CkFormasPgto->item(i)->checkState() == Qt::Checked)
                f.FormasLiquidacao << CkFormasPgto->item(i)->text().left(2);
    return f;
}

void TFPDVToDia::PExecutaRelatorio()
{
    // Filters are saved before validation, so they are kept even when a field is rejected.
    PSalvaFiltros();
    if (!FValidaDataIni() || !FValidaDataFim() || !FValidaVendedor() || !FValidaUsuario())
        return;
    m_execucao = 1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TPrintFast pf;
    pf.setObjectName(QStringLiteral("PFTotPdvDia"));
    bool iniciado = false;
    try {
        const QString empresa = LoginContext().CodEmpresa;
        const TFiltroPdvToDia filtro = Filtro();
        const qint64 codAnterior = Consultas().FPedidoAnterior(empresa, filtro.Inicio());
        const qint64 codSeguinte = Consultas().FPedidoSeguinte(empresa, filtro.Inicio(), filtro.Fim());
        QApplication::restoreOverrideCursor();
        if (m_execucao > 0) {
            const TRespostaImpressao resposta = FPerguntaImpressao(this, ConexaoPdvToDia(), QStringLiteral("FPDVToDia"));
            // Cancelling or a failed print setup returns without PRestauraJanela, so the fields
            // keep their values.
            if (resposta == TRespostaImpressao::Cancela)
                return;
            if (!TRelatorioPdvToDia::FConfiguraImpressao(pf, ConexaoPdvToDia(), resposta == TRespostaImpressao::Visualiza))
                return;
            PainelFiltros->setEnabled(false);
            // Set only after setup, so the catch closes the output only of a report that started.
            iniciado = true;
            TAndamentoTelaPdvToDia andamento(*this);
            // The andamento object lives only for this call, while the window exists.
            TRelatorioPdvToDia(ConexaoPdvToDia(), filtro, andamento).PImprimeTotais(pf, codAnterior, codSeguinte);
        }
    } catch (const std::exception& e) {
        // The report is ended also after a failure, so its output is closed.
        if (iniciado) {
            pf.PNovaPagina();
            pf.PFinalizaRelatorio();
        }
        PRestauraJanela();
        MsgErro(QString::fromUtf8(e.what()));
        return;
    }
    PRestauraJanela();
}

// Clears the fields and unticks some boxes, then PCarregaFiltros ticks the boxes again from the
// ini.
void TFPDVToDia::PRestauraJanela()
{
    PainelFiltros->setEnabled(true);
    for (QProgressBar* p : {ProgressPDV, ProgressLiq}) {
        p->hide();
        p->setMaximum(0);
    }
    LblPDVS->hide();
    LblLiquid->hide();
    DataIni->clear();
    DataFim->clear();
    CodVendedor->clear();
    Usuario->clear();
    for (QCheckBox* c : {ImpCreditos, Liquidados, Cheques, ChecaAusentes, CaixaDia})
        c->setChecked(false);
    CkFormasPgto->clear();
    DataIni->setFocus();
    PCarregaFiltros();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
