/*
 * Runs the cheque movement report screen. Its filters are a branch range, a value range, issue and
 * write-off periods, three option boxes and a cheque-type choice. Filter rows after the branches
 * are declared as a table, and kMembrosMvCheque ties each row's name to a member. Enter runs the
 * focused field's check. ValidaFiltrosProprios fills empty branch codes and reruns every check,
 * Opcoes copies the fields into TOpcoesMvCheque, and TRelatorioMvCheque prints from them.
 */
#include "reports/management/cashflow/FRelMvCheque.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/cashflow/ConsultasFluxo.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"
#include "reports/management/cashflow/RelatorioMvCheque.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

TConexao* ConexaoFRelMvCheque() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

// Rows of the filters below the branches.
const TItemPagina kFiltrosMvCheque[] = {
    {TDefCampo(QStringLiteral("Valores de:"), QStringLiteral("Valor1")).Numerico(2), {2, 0}},
    {TDefCampo(QStringLiteral("a"), QStringLiteral("Valor2")).Numerico(2), {3, 0}},
    {TDefCampo(QStringLiteral("Data Emissão"), QStringLiteral("DataMov1")).Data(), {4, 0}},
    {TDefCampo(QStringLiteral("a"), QStringLiteral("DataMov2")).Data(), {5, 0}},
    {TDefCampo(QStringLiteral("Data Baixa"), QStringLiteral("DataBaixa1")).Data(), {6, 0}},
    {TDefCampo(QStringLiteral("a"), QStringLiteral("DataBaixa2")).Data(), {7, 0}},
    {TDefCaixa(QStringLiteral("Somente Cheques baixados"), QStringLiteral("CkChBaixa")), {8, 1}},
    {TDefCaixa(QStringLiteral("Imprimir Histórico Completo (2 Linhas)"), QStringLiteral("ChHistoricoCompleto")),
     {9, 1}},
    {TDefCaixa(QStringLiteral("Marcar cheques de pré-liquidações"), QStringLiteral("ChMarcarCheques")), {10, 1}},
    {TDefRadio(QStringLiteral("Cheques"), QStringLiteral("RGCheques"),
               {QStringLiteral("Á vista"), QStringLiteral("Pré-datado"), QStringLiteral("Todos")},
               {QStringLiteral("V"), QStringLiteral("P"), QStringLiteral("T")})
         .Colunas(2),
     {11, 1}},
};

// Each text here repeats a field name declared in kFiltrosMvCheque, paired with the member that
// FLigaMembros fills for it.
const TMembroTela<TFRelMvCheque> kMembrosMvCheque[] = {
    {"Valor1", &TFRelMvCheque::Valor1},         {"Valor2", &TFRelMvCheque::Valor2},
    {"DataMov1", &TFRelMvCheque::DataMov1},     {"DataMov2", &TFRelMvCheque::DataMov2},
    {"DataBaixa1", &TFRelMvCheque::DataBaixa1}, {"DataBaixa2", &TFRelMvCheque::DataBaixa2},
    {"CkChBaixa", &TFRelMvCheque::CkChBaixa},   {"ChHistoricoCompleto", &TFRelMvCheque::ChHistoricoCompleto},
    {"ChMarcarCheques", &TFRelMvCheque::ChMarcarCheques}, {"RGCheques", &TFRelMvCheque::RGCheques},
};

} // namespace

// ---------------------------------------------------------------- form

TFRelMvCheque::TFRelMvCheque(QWidget* pai) : TFrmRelatorioPosto(pai, 0, TTipoProgresso::Barra)
{
    setObjectName(QStringLiteral("FRelMvCheque"));
    setWindowTitle(QStringLiteral("Relatório de Movimentação de Cheques"));
    DefineVariante(TVariante::Enter);
    BtImprimir->setObjectName(QStringLiteral("BtImprime"));
    BtLimpar->setObjectName(QStringLiteral("NovaConsulta"));
    Title1 = QStringLiteral("RELATÒRIO DE MOVIMENTAÇÃO DE CHEQUES");
    PageWidth = 159;

    // The branches' codes and lists first, then the table.
    TDeclaraPagina filtros = FDeclaraFiltrosPosto(PainelFiltros());
    const auto par = [this, &filtros](const QString& rotulo, const char* codigo, const char* lista, int linha) {
        auto* p = new TCodigoDescricao(this);
        p->Codigo()->setObjectName(QString::fromLatin1(codigo));
        p->Codigo()->setMaxLength(2);
        p->Lista()->setObjectName(QString::fromLatin1(lista));
        // The branch pairs go on rows 0 and 1, counted from the page's first filter row.
        filtros.Em(p, rotulo, {filtros.linhaInicial + linha, 0});
        return p;
    };
    auto* e1 = par(QStringLiteral("Filial"), "CodEmpresa1", "MostraEmpresa1", 0);
    auto* e2 = par(QStringLiteral("a"), "CodEmpresa2", "MostraEmpresa2", 1);
    CodEmpresa1 = e1->Codigo();
    CodEmpresa2 = e2->Codigo();
    filtros.Declara(kFiltrosMvCheque);
    FLigaMembros<TFRelMvCheque>(this, kMembrosMvCheque);
    // The default is every cheque. PLimpaCampos sets it again after each clear.
    RGCheques->DefineValor(QStringLiteral("T"));

    TConexao* conexao = ConexaoFRelMvCheque();
    // Without a connection, the branch lists and the pre-settlement setting are not loaded.
    if (!conexao)
        return;
    auto filiais = ConsultasFluxo::FAbreFiliaisPorCodigo(conexao);
    e1->Carrega(*filiais->DataSet(), QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
    e2->Carrega(*filiais->DataSet(), QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
    m_preLiquidacao = ConsultasFluxo::FPreLiquidacao(conexao);
    // The marking box is shown only when the setting is on. Opcoes also requires the setting, so
    // the box has no effect while the setting is off.
    ChMarcarCheques->setVisible(m_preLiquidacao);
}

void TFRelMvCheque::PLimpaCampos()
{
    TFrmRelatorioPosto::PLimpaCampos();
    RGCheques->DefineValor(QStringLiteral("T"));
    // The progress bar may be absent. When it exists, it is hidden between runs.
    if (BarraProgresso)
        BarraProgresso->hide();
    CodEmpresa1->setFocus();
}

bool TFRelMvCheque::ValidaEmpresa(QLineEdit* edit)
{
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return true;
    // A code that is not a number is refused before the database is asked. For example, "A1" gives
    // "Código inválido !".
    bool numero = false;
    texto.toInt(&numero);
    const QString codigo = ZeroEsquerda(texto, 2);
    QString mensagem;
    if (!numero)
        mensagem = QStringLiteral("Código inválido !");
    else if (!ConsultasFluxo::FFilialExiste(ConexaoFRelMvCheque(), codigo))
        mensagem = QStringLiteral("Código não Cadastrado !");
    if (!mensagem.isEmpty()) {
        MsgInformacao(mensagem);
        edit->clear();
        edit->setFocus();
        return false;
    }
    // The adjusted code is written back, so later comparisons and the filter use it.
    edit->setText(codigo);
    return true;
}

bool TFRelMvCheque::CodEmpresaExit2() { return ValidaEmpresa(CodEmpresa1); }

bool TFRelMvCheque::CodEmpresa2Exit2()
{
    if (!ValidaEmpresa(CodEmpresa2))
        return false;
    // An empty final code skips the order check. The comparison is between texts.
    if (!CodEmpresa2->text().isEmpty() && CodEmpresa1->text() > CodEmpresa2->text()) {
        MsgInformacao(QStringLiteral("Código da empresa final não pode ser inferior ao da inicial!"));
        CodEmpresa2->clear();
        CodEmpresa2->setFocus();
        return false;
    }
    return true;
}

bool TFRelMvCheque::DataExit2(TEditData* edit)
{
    // Whether a field is a start date decides how it is filled when empty. Start dates get
    // 01/01/1900 and end dates get 01/01/2999, so an empty field leaves that side of the range
    // open.
    const bool inicial = edit == DataMov1 || edit == DataBaixa1;
    if (edit->Vazia())
        edit->setText(inicial ? QStringLiteral("01/01/1900") : QStringLiteral("01/01/2999"));
    edit->setText(CompletaData(edit->text()));
    static const QHash<QString, QString> legendas{{QStringLiteral("DataMov1"), QStringLiteral("Data de emissão inicial ")},
                                                  {QStringLiteral("DataMov2"), QStringLiteral("Data de emissão final ")},
                                                  {QStringLiteral("DataBaixa1"), QStringLiteral("Data de baixa inicial ")},
                                                  {QStringLiteral("DataBaixa2"), QStringLiteral("Data de baixa final ")}};
    if (!ValidaDataMask(edit, legendas.value(edit->objectName())))
        return false;
    // Finds the field's partner: the issue dates pair with each other, as do the write-off dates.
    // For example, DataBaixa2 gives ini DataBaixa1 and fim DataBaixa2.
    TEditData* ini = (edit == DataMov1 || edit == DataMov2) ? DataMov1 : DataBaixa1;
    TEditData* fim = ini == DataMov1 ? DataMov2 : DataBaixa2;
    // When the range is reversed, both ends are cleared and the start date takes focus, whichever
    // field was being left.
    if (!ini->Vazia() && !fim->Vazia() && ini->DataValor().isValid() && fim->DataValor().isValid() &&
        fim->DataValor() < ini->DataValor()) {
        MsgAviso(QStringLiteral("Data inicial deve ser menor que data final !"));
        ini->clear();
        fim->clear();
        ini->setFocus();
        return false;
    }
    return true;
}

bool TFRelMvCheque::ValoresExit2()
{
    // For example, a start value of 5 with the final value left at 0 fails this check, so a final
    // value is needed whenever a start value is given.
    if (Valor2->Valor() < Valor1->Valor()) {
        MsgInformacao(QStringLiteral("Valor final não pode ser menor que o inicial."));
        Valor2->SetValor(0);
        Valor2->setFocus();
        return false;
    }
    return true;
}

bool TFRelMvCheque::TrataTecla(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !FListaAberta(this)) {
        QWidget* w = focusWidget();
        bool ok = true;
        if (w == CodEmpresa1)
            ok = CodEmpresaExit2();
        else if (w == CodEmpresa2)
            ok = CodEmpresa2Exit2();
        else if (auto* d = qobject_cast<TEditData*>(w))
            ok = DataExit2(d);
        else if (w == Valor2)
            ok = ValoresExit2();
        if (!ok)
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRelMvCheque::ValidaFiltrosProprios()
{
    TConexao* conexao = ConexaoFRelMvCheque();
    // Empty branch codes become the first and last registered branches before the checks run, so
    // an empty range covers every branch.
    if (CodEmpresa1->text().trimmed().isEmpty())
        CodEmpresa1->setText(ConsultasFluxo::FPrimeiraFilial(conexao));
    if (CodEmpresa2->text().trimmed().isEmpty())
        CodEmpresa2->setText(ConsultasFluxo::FUltimaFilial(conexao));
    // Each date check fills empty dates with their bounds. After this chain, every date field
    // holds the value that Opcoes reads.
    return CodEmpresaExit2() && CodEmpresa2Exit2() && DataExit2(DataMov1) && DataExit2(DataMov2) &&
           DataExit2(DataBaixa1) && DataExit2(DataBaixa2) && ValoresExit2();
}

TOpcoesMvCheque TFRelMvCheque::Opcoes() const
{
    TOpcoesMvCheque o;
    o.Filtro.EmpresaIni = CodEmpresa1->text();
    o.Filtro.EmpresaFim = CodEmpresa2->text();
    o.Filtro.EmissaoIni = DataMov1->DataValor();
    o.Filtro.EmissaoFim = DataMov2->DataValor();
    o.Filtro.BaixaIni = DataBaixa1->DataValor();
    o.Filtro.BaixaFim = DataBaixa2->DataValor();
    o.Filtro.SoBaixados = CkChBaixa->isChecked();
    o.Filtro.Tipo = RGCheques->Valor();
    o.Filtro.ValorIni = Valor1->Valor();
    o.Filtro.ValorFim = Valor2->Valor();
    o.EmissaoIniTexto = DataMov1->text();
    o.EmissaoFimTexto = DataMov2->text();
    o.HistoricoCompleto = ChHistoricoCompleto->isChecked();
    // Marking needs both the setting and the box, so a box left checked while the setting is off
    // is ignored.
    o.MarcarPreLiquidados = m_preLiquidacao && ChMarcarCheques->isChecked();
    return o;
}

void TFRelMvCheque::PImprime()
{
    // A false result from the report's PImprime is shown to the user as no data for the given
    // filters.
    if (!TRelatorioMvCheque(*this, Opcoes()).PImprime())
        MsgInformacao(QStringLiteral("Não existem dados para os filtros informados!"));
}
