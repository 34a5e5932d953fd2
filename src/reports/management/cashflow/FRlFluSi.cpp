/*
 * Builds the synthetic cash-flow report: one line per day instead of one per document. PImprime
 * loads the same rows as the analytic report into a local table through TCarregaFluxoAnalitico,
 * and FDiasFluxo folds them into a date-ordered map of day totals. TLinhasFluxoSintetico then
 * formats the opening balance lines, the day lines and the totals. It keeps the running balance
 * and the column totals between calls, so its methods must be called in that order: Abertura and
 * Estoque, then Dia for each day, then Totais.
 */
#include "reports/management/cashflow/FRlFluSi.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/MemTable.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

TConexao* ConexaoFRlFluSi() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }
// Money values are formatted with thousands separators and two decimals.
QString VFRlFluSi(double v) { return FFormataValorMascara(QStringLiteral("###,##0.00"), v); }

// Ends the run without printing; the reason was shown.
struct TNaoProcessado {};

} // namespace

// Walks the whole table from its first row. A cheque row (DocCheque 1) is skipped unless its side
// is switched on. CliFor "C" rows add VlReceber; all others add VlPagar. For example, on one day a
// receivable of 100 and a received cheque of 50 with preRecebidos false give Receber 100 and
// ChReceber 0. QMap keeps the days in date order for printing.
QMap<QDate, TDiaFluxo> FDiasFluxo(TMemTable& fluxo, bool preRecebidos, bool preDatados)
{
    QMap<QDate, TDiaFluxo> dias;
    for (fluxo.First(); !fluxo.Eof(); fluxo.Next()) {
        const QDate data = fluxo.FieldByName(QStringLiteral("Data")).AsDate();
        const bool cheque = fluxo.FieldByName(QStringLiteral("DocCheque")).AsInteger() == 1;
        const bool receber = fluxo.FieldByName(QStringLiteral("CliFor")).AsString() == QLatin1String("C");
        if (cheque && ((receber && !preRecebidos) || (!receber && !preDatados)))
            continue;
        // operator[] inserts a zeroed day the first time a date appears.
        TDiaFluxo& d = dias[data];
        if (receber)
            (cheque ? d.ChReceber : d.Receber) += fluxo.FieldByName(QStringLiteral("VlReceber")).AsFloat();
        else
            (cheque ? d.ChPagar : d.Pagar) += fluxo.FieldByName(QStringLiteral("VlPagar")).AsFloat();
    }
    return dias;
}

// The balance is added to the running total before the line is built, so the accumulated column
// includes this line. With previous 1000 - 400 = 600 and then bank 200, the two lines show 600/600
// and 200/800. The receivable and payable columns appear only with comDocumentos.
void TLinhasFluxoSintetico::Abertura(const QString& texto, double receber, double pagar, bool comDocumentos,
                                     double saldo, QStringList& linhas)
{
    m_acumulado += saldo;
    TLinhaTexto l;
    l.Em(0, texto);
    if (comDocumentos)
        l.Em(16, VFRlFluSi(receber)).Em(46, VFRlFluSi(pagar));
    l.Em(76, VFRlFluSi(saldo)).Em(91, VFRlFluSi(m_acumulado));
    linhas << l.Texto();
}

// The value joins the running balance like any opening line. The price letter picks the label: M
// is average price, V is sale price, and any other value is cost price.
void TLinhasFluxoSintetico::Estoque(const QString& preco, double valor, QStringList& linhas)
{
    m_acumulado += valor;
    const QString texto = preco == QLatin1String("M")   ? QStringLiteral("(PREÇO MÉDIO)")
                          : preco == QLatin1String("V") ? QStringLiteral("(PREÇO DE VENDA)")
                                                        : QStringLiteral("(PREÇO DE CUSTO)");
    linhas << QStringLiteral("SALDO DO ESTOQUE");
    linhas << TLinhaTexto().Em(0, texto).Em(76, VFRlFluSi(valor)).Em(91, VFRlFluSi(m_acumulado)).Texto();
}

// The day balance is receivables plus cheques received, minus payables and cheques issued. For
// example, 100 + 50 - 30 - 0 = 120, added to the accumulated balance. The four amounts are also
// added to the column totals.
QString TLinhasFluxoSintetico::Dia(const QDate& data, const TDiaFluxo& d)
{
    const double saldo = (d.Receber + d.ChReceber) - (d.Pagar + d.ChPagar);
    m_acumulado += saldo;
    m_total.Receber += d.Receber;
    m_total.ChReceber += d.ChReceber;
    m_total.Pagar += d.Pagar;
    m_total.ChPagar += d.ChPagar;
    // These columns match those of ColHeader1 in the form (0, 16, 31, 46, 61, 76 and 91).
    return TLinhaTexto()
        .Em(0, data.toString(QStringLiteral("dd/MM/yyyy")))
        .Em(16, VFRlFluSi(d.Receber))
        .Em(31, VFRlFluSi(d.ChReceber))
        .Em(46, VFRlFluSi(d.Pagar))
        .Em(61, VFRlFluSi(d.ChPagar))
        .Em(76, VFRlFluSi(saldo))
        .Em(91, VFRlFluSi(m_acumulado))
        .Texto();
}

// The column totals cover only the day lines, while the last column is the full accumulated
// balance, opening lines included. The 105 '=' characters span the page width set in the form.
QStringList TLinhasFluxoSintetico::Totais() const
{
    return {QString(105, QLatin1Char('=')),
            TLinhaTexto()
                .Em(16, VFRlFluSi(m_total.Receber))
                .Em(31, VFRlFluSi(m_total.ChReceber))
                .Em(46, VFRlFluSi(m_total.Pagar))
                .Em(61, VFRlFluSi(m_total.ChPagar))
                .Em(91, VFRlFluSi(m_acumulado))
                .Texto(),
            QString(105, QLatin1Char('='))};
}

// ---------------------------------------------------------------- form

TFRlFluSi::TFRlFluSi(QWidget* pai)
    : TFrmFiltroFluxo(pai, {QStringLiteral("Empresa não Cadastrada !"),
                            QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !"),
                            QStringLiteral("A Data Inicial não pode ser maior que a final !"),
                            QStringLiteral("Data Final não pode ser menor que a inicial !"),
                            QStringLiteral("Data Inválida !")})
{
    setObjectName(QStringLiteral("FRlFluSi"));
    setWindowTitle(QStringLiteral("Relatório de Fluxo de Caixa Sintético"));
    BtImprimir->setObjectName(QStringLiteral("BtImp"));
    BtLimpar->setText(QStringLiteral("&Limpar"));
    Title1 = QStringLiteral("FLUXO DE CAIXA SINTETICO");
    // The number after each title is the column where TLinhasFluxoSintetico writes that value.
    ColHeader1 = QStringLiteral("Data.,000;A Receber,016;Ch Receber,031;A Pagar,046;Ch Pagar,061;Saldo,076;Saldo "
                                "Acum.,091");
    PageWidth = 105;
    CheckDblLine = new QCheckBox(QStringLiteral("Espaçamento duplo entre linhas"), this);
    CheckDblLine->setObjectName(QStringLiteral("CheckDblLine"));
    Coloca(QString(), CheckDblLine);
    ConsPreData = CriaGrupoSimNao(QStringLiteral("ConsPreData"), QStringLiteral("Considerar Cheques Pré-Recebidos"), this);
    ChPreData = CriaGrupoSimNao(QStringLiteral("ChPreData"), QStringLiteral("Considerar Cheques Pré-Datados"), this);
    ConsSaldoAnt = CriaGrupoSimNao(QStringLiteral("ConsSaldoAnt"), QStringLiteral("Considerar Saldo Anterior?"), this);
    ConsSaldoEst = CriaGrupoSimNao(QStringLiteral("ConsSaldoEst"), QStringLiteral("Considerar Saldo Do Estoque?"), this);
    ConsSaldoBan = CriaGrupoSimNao(QStringLiteral("ConsSaldoBan"), QStringLiteral("Considerar Saldo Bancário?"), this);
    ConsSaldoCxa = CriaGrupoSimNao(QStringLiteral("ConsSaldoCxa"), QStringLiteral("Considerar Saldo do Caixa?"), this);
    // The stored values C, M and V are the letters that TLinhasFluxoSintetico::Estoque and
    // FValorEstoque receive.
    ConsPreco = new TGrupoRadio(QStringLiteral("ConsPreco"), QStringLiteral("Considerar Preço de Estoque Por "),
                                {QStringLiteral("Preço de Custo"), QStringLiteral("Preço Médio"),
                                 QStringLiteral("Preço de Venda")},
                                {QStringLiteral("C"), QStringLiteral("M"), QStringLiteral("V")}, this, 3);
    // The six yes/no choices two by two, so that the window fits the
    // station's screen; the price choice below them.
    auto* escolhas = new QWidget(this);
    escolhas->setObjectName(QStringLiteral("PnEscolhas"));
    auto* grade = new QGridLayout(escolhas);
    grade->setContentsMargins(0, 0, 0, 0);
    TGrupoRadio* const simNao[] = {ConsPreData, ChPreData, ConsSaldoAnt, ConsSaldoEst, ConsSaldoBan, ConsSaldoCxa};
    // i / 2 gives the row and i % 2 the column, so the six groups fill three rows of two.
    for (int i = 0; i < 6; ++i)
        grade->addWidget(simNao[i], i / 2, i % 2);
    Coloca(QString(), escolhas);
    Coloca(QString(), ConsPreco);
    ConsPreData->DefineValor(QStringLiteral("S"));
    ChPreData->DefineValor(QStringLiteral("S"));
    // The price choice is usable only while the stock balance is counted.
    connect(ConsSaldoEst, &TGrupoRadio::Escolhido, this,
            [this](const QString& v) { ConsPreco->setEnabled(v == QLatin1String("S")); });
}

void TFRlFluSi::PLimpaCampos()
{
    // The two cheque choices survive the clear. The balances go back to previous N and stock, bank
    // and cash S, with cost price; the price group is enabled again because stock is now S.
    const QString pre = ConsPreData->Valor(), ch = ChPreData->Valor();
    TFrmFiltroFluxo::PLimpaCampos();
    ConsPreData->DefineValor(pre);
    ChPreData->DefineValor(ch);
    ConsSaldoAnt->DefineValor(QStringLiteral("N"));
    ConsSaldoEst->DefineValor(QStringLiteral("S"));
    ConsSaldoBan->DefineValor(QStringLiteral("S"));
    ConsSaldoCxa->DefineValor(QStringLiteral("S"));
    ConsPreco->DefineValor(QStringLiteral("C"));
    ConsPreco->setEnabled(true);
}

void TFRlFluSi::PImprime()
{
    TConexao* conexao = ConexaoFRlFluSi();
    // The company range is completed before the codes are read, so the filter uses the final
    // range.
    CompletaFaixaFiliais(QStringLiteral("00"));
    TFiltroFluxoAnalitico filtro;
    filtro.CodEmpresa1 = CodEmpresa1->text();
    filtro.CodEmpresa2 = CodEmpresa2->text();
    filtro.CodClasCli = CodClasCli->text().trimmed();
    filtro.DataIni = EdDataIni->DataValor();
    filtro.DataFim = EdDataFim->DataValor();
    filtro.SaldoAnterior = ConsSaldoAnt->Valor() == QLatin1String("S");
    filtro.SaldoBanco = ConsSaldoBan->Valor() == QLatin1String("S");
    filtro.SaldoCaixa = ConsSaldoCxa->Valor() == QLatin1String("S");
    filtro.PreRecebidos = ConsPreData->Valor() == QLatin1String("S");
    filtro.PreDatados = ChPreData->Valor() == QLatin1String("S");
    filtro.DataMovimento = LoginContext().DataMovimento;
    TCarregaFluxoAnalitico carga(conexao, filtro);
    TMemTable fluxo;
    QMap<QDate, TDiaFluxo> dias;
    try {
        // Receivables first, then payables; the cheques keep the last text.
        const QStringList fases{QStringLiteral("Preparando Contas a Receber"), QStringLiteral("Preparando Contas a Pagar")};
        // The per-source callback runs once per source. The first two calls show the receivable
        // and payable texts, and later calls, for the cheque sources, leave the last text shown.
        // It always returns true and no per-row callback is given, so the load cannot be stopped
        // from here.
        int fonte = 0;
        DefineStatus(fases.first());
        carga.Carrega(fluxo,
                      [&](int) {
                          if (fonte < fases.size())
                              DefineStatus(fases.at(fonte));
                          ++fonte;
                          return true;
                      },
                      {});
        dias = FDiasFluxo(fluxo, filtro.PreRecebidos, filtro.PreDatados);
    } catch (const std::exception&) {
        MsgAviso(QStringLiteral("Relatório não processado."), QStringLiteral("Atenção!"));
        return;
    }
    if (filtro.SaldoCaixa)
        DefineStatus(QStringLiteral("Calculando o Saldo do Caixa."));
    // Fills the previous, bank and cash balances that the filter asks for; the lines below read
    // them from carga.
    carga.PSaldosIniciais();
    TSaidaRelatorio& s = IniciaSaida();
    TLinhasFluxoSintetico linhas;
    QStringList abertura;
    // The opening lines come in a fixed order (previous, bank, cash, then stock), and each one
    // adds to the running balance that the first day line continues.
    if (filtro.SaldoAnterior)
        linhas.Abertura(QStringLiteral("SALDO ANTERIOR "), carga.VlAntReceber, carga.VlAntPagar, true,
                        carga.VlAntReceber - carga.VlAntPagar, abertura);
    if (filtro.SaldoBanco)
        linhas.Abertura(QStringLiteral("SALDO BANCARIO "), 0, 0, false, carga.VlSaldoBanco, abertura);
    if (filtro.SaldoCaixa)
        linhas.Abertura(QStringLiteral("SALDO DO CAIXA "), 0, 0, false, carga.VlSaldoCaixa, abertura);
    // The stock value is counted only when the stock choice is S, and it is valued at the chosen
    // price over the company range.
    if (ConsSaldoEst->Valor() == QLatin1String("S")) {
        DefineStatus(QStringLiteral("Calculando o Saldo do Estoque."));
        linhas.Estoque(ConsPreco->Valor(),
                       FValorEstoque(conexao, filtro.CodEmpresa1, filtro.CodEmpresa2, ConsPreco->Valor()), abertura);
    }
    // A blank line separates the opening lines from the days.
    abertura << QString();
    for (const QString& l : abertura)
        s.Coluna(l, 0, true);
    DefineStatus(QStringLiteral("Gerando a impressão, aguarde!"));
    // The bar counts days, not table rows.
    BarraProgresso->setRange(0, qMax(int(dias.size()), 1));
    BarraProgresso->setValue(0);
    BarraProgresso->show();
    for (auto it = dias.cbegin(); it != dias.cend(); ++it) {
        BarraProgresso->setValue(BarraProgresso->value() + 1);
        ProcessaEventos();
        // On interruption the run ends without totals and without FinalizaSaida.
        if (Interrompeu())
            return;
        s.Coluna(linhas.Dia(it.key(), it.value()), 0, true);
        // With double spacing, a blank line follows each day.
        if (CheckDblLine->isChecked())
            s.Coluna(QString(), 0, true);
    }
    for (const QString& l : linhas.Totais())
        s.Coluna(l, 0, true);
    DefineStatus(QString());
    FinalizaSaida();
}
