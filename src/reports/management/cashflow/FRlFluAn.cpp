/*
 * Runs the analytic cash-flow report form. The constructor adds a receivables check box, six
 * yes/no groups and an Excel button to the base filter form, and it builds the in-memory table
 * FluxoCaixa. PCarregaDados fills FluxoCaixa through TCarregaFluxoAnalitico with the filters from
 * Filtro. PImprime then walks that table with TContabilFluxo and sends each text line to the
 * report output, so it prints whatever the table last held. PExportaExcel reloads the table
 * itself, feeds the same walk into a TPlanilhaFluxo spreadsheet and opens the file. Filtro reads
 * the widgets on each call, so every step sees the current screen values.
 */
#include "reports/management/cashflow/FRlFluAn.h"

#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/cashflow/PlanilhaFluxo.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The connection is looked up by name on every call rather than kept in the form.
TConexao* ConexaoFRlFluAn() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

} // namespace

// These five messages go to the base filter form, which shows them when a company or date filter
// is refused.
TFRlFluAn::TFRlFluAn(QWidget* pai)
    : TFrmFiltroFluxo(pai, {QStringLiteral("Empresa não cadastrada!"),
                            QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira!"),
                            QStringLiteral("A data inicial não pode ser maior que a final!"),
                            QStringLiteral("Data final não pode ser menor que a inicial!"), QStringLiteral("Data inválida!")})
{
    setObjectName(QStringLiteral("FRlFluAn"));
    setWindowTitle(QStringLiteral("Relatório de Fluxo de Caixa Analítico"));
    BtImprimir->setObjectName(QStringLiteral("BtImp"));
    Title1 = QStringLiteral("FLUXO DE CAIXA ANALITICO");
    // The column titles stack over two lines.
    ColHeader1 = QStringLiteral("Ct.a receber,110;Ct.a pagar,124");
    // Each entry is a title and its starting column on the 160-character page set below in
    // PageWidth; 110 and 124 are the columns where TLinhasFluxoAnalitico writes receivable and
    // payable values.
    ColHeader2 = QStringLiteral("Data.,000;Descricao,011;Histórico,044;Emp,085;TD,089;Documento,093;/Ch.recebido,110;"
                                "/Ch.emitido,124;Saldo,142;Saldo Acum.,150");
    PageWidth = 160;
    ChkNaoListarReceber = new QCheckBox(QStringLiteral("Não mostrar contas a receber"), this);
    ChkNaoListarReceber->setObjectName(QStringLiteral("ChkNaoListarReceber"));
    Coloca(QString(), ChkNaoListarReceber);
    ConsSaldoAnt = CriaGrupoSimNao(QStringLiteral("ConsSaldoAnt"), QStringLiteral("Considerar Saldo Anterior?"), this);
    ConsSaldoCxa = CriaGrupoSimNao(QStringLiteral("ConsSaldoCxa"), QStringLiteral("Considerar Saldo do Caixa?"), this);
    ConsSaldoBan = CriaGrupoSimNao(QStringLiteral("ConsSaldoBan"), QStringLiteral("Considerar Saldo Bancário?"), this);
    ConsPreData = CriaGrupoSimNao(QStringLiteral("ConsPreData"), QStringLiteral("Considerar Cheques Pré-Recebidos"), this);
    ChPreData = CriaGrupoSimNao(QStringLiteral("ChPreData"), QStringLiteral("Considerar Cheques Pré-Datados"), this);
    VisuCheques = CriaGrupoSimNao(QStringLiteral("VisuCheques"), QStringLiteral("Visualizar Cheques"), this);
    for (TGrupoRadio* g : {ConsSaldoAnt, ConsSaldoCxa, ConsSaldoBan, ConsPreData, ChPreData, VisuCheques})
        Coloca(QString(), g);
    // Both cheque kinds start counted but hidden from the detail lines.
    ConsPreData->DefineValor(QStringLiteral("S"));
    ChPreData->DefineValor(QStringLiteral("S"));
    VisuCheques->DefineValor(QStringLiteral("N"));
    // A change in any of the three cheque choices re-checks them, so that showing cheques is
    // switched off once both cheque kinds are excluded.
    for (TGrupoRadio* g : {ConsPreData, ChPreData, VisuCheques})
        connect(g, &TGrupoRadio::Escolhido, this, [this] { PAjustaVisuCheques(); });

    // The table is created here with the fields of PCriaFluxoCaixa;
    // TCarregaFluxoAnalitico::Carrega rebuilds it on each load.
    FluxoCaixa = new TMemTable(this);
    FluxoCaixa->setObjectName(QStringLiteral("FluxoCaixa"));
    PCriaFluxoCaixa(*FluxoCaixa);

    SBExcel = new QPushButton(QStringLiteral("Excel"), this);
    SBExcel->setObjectName(QStringLiteral("SBExcel"));
    SBExcel->setToolTip(QStringLiteral("Exportar o Relatório para o Excel"));
    SBExcel->setAutoDefault(false);
    // The button goes first in the box layout that is item 1 of the layout around BtImprimir; if
    // that item is not a box layout, the button is created but never placed.
    if (auto* botoes = qobject_cast<QBoxLayout*>(BtImprimir->parentWidget()->layout()->itemAt(1)->layout()))
        botoes->insertWidget(0, SBExcel);
    connect(SBExcel, &QPushButton::clicked, this, [this] {
        SBExcel->setFocus();
        ExecutaConstrucao([this] { PExportaExcel(); });
    });
}

// Function-local static: one folder shared by every form, set to the system temp folder on the
// first call and returned by reference so callers can point it elsewhere.
QString& TFRlFluAn::PastaPlanilhas()
{
    static QString pasta = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return pasta;
}

// Same pattern as PastaPlanilhas: a shared, replaceable opener, which by default hands the file to
// the desktop through a local-file URL.
std::function<bool(const QString&)>& TFRlFluAn::AbridorPlanilhas()
{
    static std::function<bool(const QString&)> abridor = [](const QString& arquivo) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    };
    return abridor;
}

// Reloads the table first and gives up with no file if the load stops or the user asked to stop.
// The opening balances are computed again from the same filter, so the sheet and the printed
// report start from the same figures.
void TFRlFluAn::PExportaExcel()
{
    if (!PCarregaDados() || Parar)
        return;
    const TFiltroFluxoAnalitico filtro = Filtro();
    TCarregaFluxoAnalitico saldos(ConexaoFRlFluAn(), filtro);
    saldos.PSaldosIniciais();
    DefineStatus(QStringLiteral("Exportando relatório ..."));
    // The name carries the time down to milliseconds, so repeated exports in the same folder do
    // not overwrite each other.
    const QString arquivo =
        QDir(PastaPlanilhas())
            .filePath(QStringLiteral("FluxoCaixa_%1.xlsx")
                          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))));
    QString erro;
    {
        // The spreadsheet lives in this inner block, so it is destroyed only after Fecha has
        // reported any error, and before the progress bar is reset and the file opened.
        TPlanilhaFluxo planilha(filtro, arquivo);
        if (!planilha.Aberta())
            throw std::runtime_error(QStringLiteral("Não foi possível criar a planilha %1").arg(arquivo).toStdString());
        planilha.Cabecalho(LoginContext().NomeFilial, LoginContext().NomeSistema);
        planilha.Abertura(saldos.LinhasAbertura());
        // qMax keeps the range at least 0..1; an empty table would otherwise give 0..0, which
        // QProgressBar draws as a busy indicator.
        BarraProgresso->setRange(0, qMax(FluxoCaixa->RecordCount(), 1));
        BarraProgresso->setValue(0);
        BarraProgresso->show();
        TContabilFluxo contabil(filtro);
        // Called before each table row. It lets the UI breathe, advances the bar and returns false
        // once Parar is set, which makes Percorre stop.
        const bool completo = contabil.Percorre(*FluxoCaixa, saldos.SaldoInicial(), planilha, [this] {
            ProcessaEventos();
            BarraProgresso->setValue(BarraProgresso->value() + 1);
            return !Parar;
        });
        // An interrupted walk still yields a closed file that is marked as interrupted, and that
        // file is opened like a complete one.
        if (!completo)
            planilha.Interrompido();
        erro = planilha.Fecha();
    }
    BarraProgresso->setValue(0);
    BarraProgresso->hide();
    DefineStatus(QString());
    // The error is raised only after the progress bar and status are reset, so the window is not
    // left showing a half-finished run.
    if (!erro.isEmpty())
        throw std::runtime_error(erro.toStdString());
    // The opener's bool result is ignored.
    AbridorPlanilhas()(arquivo);
}

void TFRlFluAn::PAjustaVisuCheques()
{
    // This only ever turns cheque display off; it never turns it back on.
    if (ConsPreData->Valor() == QLatin1String("N") && ChPreData->Valor() == QLatin1String("N"))
        VisuCheques->DefineValor(QStringLiteral("N"));
}

void TFRlFluAn::PLimpaCampos()
{
    // The cheque options keep their values from one report to the next.
    const QString pre = ConsPreData->Valor(), ch = ChPreData->Valor(), visu = VisuCheques->Valor();
    // The base form clears its own fields. The three balance choices then return to previous N,
    // bank S, cash S, and the saved cheque choices are put back.
    TFrmFiltroFluxo::PLimpaCampos();
    ConsSaldoAnt->DefineValor(QStringLiteral("N"));
    ConsSaldoBan->DefineValor(QStringLiteral("S"));
    ConsSaldoCxa->DefineValor(QStringLiteral("S"));
    ConsPreData->DefineValor(pre);
    ChPreData->DefineValor(ch);
    VisuCheques->DefineValor(visu);
}

// ---------------------------------------------------------------- run

TFiltroFluxoAnalitico TFRlFluAn::Filtro() const
{
    // Company and class codes are trimmed, and each yes/no group counts as true only when its
    // value is exactly "S". The movement date comes from the login context, not from the form.
    TFiltroFluxoAnalitico f;
    f.CodEmpresa1 = CodEmpresa1->text().trimmed();
    f.CodEmpresa2 = CodEmpresa2->text().trimmed();
    f.CodClasCli = CodClasCli->text().trimmed();
    f.DataIni = EdDataIni->DataValor();
    f.DataFim = EdDataFim->DataValor();
    f.NaoListarReceber = ChkNaoListarReceber->isChecked();
    f.SaldoAnterior = ConsSaldoAnt->Valor() == QLatin1String("S");
    f.SaldoCaixa = ConsSaldoCxa->Valor() == QLatin1String("S");
    f.SaldoBanco = ConsSaldoBan->Valor() == QLatin1String("S");
    f.PreRecebidos = ConsPreData->Valor() == QLatin1String("S");
    f.PreDatados = ChPreData->Valor() == QLatin1String("S");
    f.VisuCheques = VisuCheques->Valor() == QLatin1String("S");
    f.DataMovimento = LoginContext().DataMovimento;
    return f;
}

// The company range is completed before the filter is read, so the loader sees the final range.
bool TFRlFluAn::PCarregaDados()
{
    TConexao* conexao = ConexaoFRlFluAn();
    CompletaFaixaFiliais();
    DefineStatus(QStringLiteral("Processando registros..."));
    TCarregaFluxoAnalitico carga(conexao, Filtro());
    // The first callback runs once per source with that source's record count and restarts the
    // bar, so the bar fills again for each of the up to four sources. The second runs before each
    // row and returns false once Parar is set; the bar is then hidden and Carrega stops with the
    // rows read so far.
    const bool completo = carga.Carrega(
        *FluxoCaixa,
        [this](int total) {
            BarraProgresso->setRange(0, qMax(total, 1));
            BarraProgresso->setValue(0);
            BarraProgresso->show();
            return true;
        },
        [this] {
            ProcessaEventos();
            if (Parar) {
                BarraProgresso->hide();
                return false;
            }
            BarraProgresso->setValue(BarraProgresso->value() + 1);
            return true;
        });
    // The status is cleared whether or not the load finished.
    DefineStatus(QString());
    return completo;
}

// Prints from FluxoCaixa as already loaded: the opening balance lines first, then the day-by-day
// walk, each line written at column 0 of the output.
void TFRlFluAn::PImprime()
{
    DefineStatus(QStringLiteral("Gerando relatório ..."));
    TSaidaRelatorio& s = IniciaSaida();
    const TFiltroFluxoAnalitico filtro = Filtro();
    TCarregaFluxoAnalitico saldos(ConexaoFRlFluAn(), filtro);
    saldos.PSaldosIniciais();
    TLinhasFluxoAnalitico linhas(filtro, [&s](const QString& l) { s.Coluna(l, 0, true); });
    linhas.Abertura(saldos.LinhasAbertura());
    BarraProgresso->setRange(0, qMax(FluxoCaixa->RecordCount(), 1));
    BarraProgresso->setValue(0);
    BarraProgresso->show();
    TContabilFluxo contabil(filtro);
    // Unlike the export, this callback advances the bar before processing events, and it stops on
    // Interrompeu rather than on Parar.
    const bool completo = contabil.Percorre(*FluxoCaixa, saldos.SaldoInicial(), linhas, [this] {
        BarraProgresso->setValue(BarraProgresso->value() + 1);
        ProcessaEventos();
        return !Interrompeu();
    });
    BarraProgresso->hide();
    // An interrupted walk leaves the output unfinished; only a complete walk calls FinalizaSaida.
    if (completo)
        FinalizaSaida();
    DefineStatus(QString());
}
