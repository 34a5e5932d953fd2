/*
 * Form for the fuel book. Its frame gets no standard filters; instead it builds its own fields
 * from kFiltrosLmc, plus a discounts box, an accumulation radio set and eight note lines. The day,
 * product and first sheet are checked when Enter is pressed in them, and all three again before
 * printing. PImprime reads the fields into TOpcoesLmc and runs TRelatorioLmc, which shows each
 * no-dip notice through MsgInformacao. Clearing the fields proposes the next sheet from the
 * branch's stored count.
 */
#include "fuel/reports/RlLMC.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "fuel/reports/RelatorioLmc.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/GrupoRadio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

QPointer<TFRlLMC> FRlLMC;

namespace {

// The book's own filters in the frame's panel, each with its label.
const QPair<QString, TDefCampo> kFiltrosLmc[] = {
    {QStringLiteral("Data:"), TDefCampo(QString(), QStringLiteral("DataIni")).Data()},
    {QStringLiteral("Produto:"), TDefCampo(QString(), QStringLiteral("CodProd")).Tamanho(6)},
    {QString(), TDefCampo(QString(), QStringLiteral("MostraProduto")).SoLeitura()},
    {QStringLiteral("Folha Inicial:"), TDefCampo(QString(), QStringLiteral("FolhaInicial")).Numerico(0)},
};

} // namespace


// The 0 flags give the frame no standard filters; the book declares its own below.
TFRlLMC::TFRlLMC(QWidget* pai) : TFrmRelatorioPosto(pai, 0)
{
    setObjectName(QStringLiteral("FRlLmc"));
    setWindowTitle(QStringLiteral("Livro de Movimentação de Combustíveis - (LMC)"));
    PageWidth = 159;
    PageHeader = false;
    // The form is narrow; the book's long name must fit in the title bar,
    // beside its buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
    QList<QWidget*> feitos;
    for (const auto& [rotulo, def] : kFiltrosLmc) {
        feitos << TDeclaraPagina::CriaEdit(def, this);
        Coloca(rotulo, feitos.last());
    }
    // The names are listed in the same order as the fields built from kFiltrosLmc and the members
    // they are assigned to.
    AtribuiDeclarados(feitos, {"DataIni", "CodProd", "MostraProduto", "FolhaInicial"}, Data, CodProd, MostraProduto, FolhaInicial);
    CkDescontos = new QCheckBox(QStringLiteral("Incluir Descontos"), this);
    CkDescontos->setObjectName(QStringLiteral("CkDescontos"));
    Coloca(QString(), CkDescontos);
    Coloca(QString(), CriaGrupoRadio(QStringLiteral("RgAcumula"), QStringLiteral("  Acumular venda mensal  "),
                                     {QStringLiteral("Até a data do LMC"), QStringLiteral("Todo o mês")}, this, RgAcumula));
    // Accumulates up to the book's day by default.
    RgAcumula->button(0)->setChecked(true);
    // Eight note lines of 50 characters each, matching the 50-character cut on the sheet; only the
    // first line carries a label.
    for (int i = 1; i <= 8; ++i) {
        Obs << TDeclaraPagina::CriaEdit(TDefCampo(QString(), QStringLiteral("Obs%1").arg(i)).Tamanho(50).Maiusculas(), this);
        Coloca(i == 1 ? QStringLiteral("Observações:") : QString(), Obs.last());
    }
    FRlLMC = this;
}

void TFRlLMC::PLimpaCampos()
{
    TFrmRelatorioPosto::PLimpaCampos();
    if (!Data)
        return;
    Data->clear();
    CodProd->clear();
    MostraProduto->clear();
    // The book goes on from the sheet after the last one printed.
    FolhaInicial->SetValor(FProximaFolhaLmc(FLocalizaConexao(QStringLiteral("ZeZidivud")), LoginContext().CodEmpresa));
    CkDescontos->setChecked(false);
    for (QLineEdit* o : std::as_const(Obs))
        o->clear();
    Data->setFocus();
}

bool TFRlLMC::DataExit2()
{
    // An empty day takes the movement date and is accepted without the mask check.
    if (Data->Vazia()) {
        Data->SetData(LoginContext().DataMovimentoData());
        return true;
    }
    return ValidaDataMask(Data, QStringLiteral("Data inicial "));
}

bool TFRlLMC::CodProdExit2()
{
    QString codigo = CodProd->text().trimmed();
    // An empty code with focus on the print button is accepted, meaning every fuel. Otherwise the
    // product search opens, and cancelling it also leaves the code empty and accepted.
    if (codigo.isEmpty()) {
        MostraProduto->clear();
        if (focusWidget() == BtImprimir)
            return true;
        codigo = FEscolheProdutoPesquisa(this).Codigo;
        if (codigo.isEmpty())
            return true;
    }
    // The code is normalised with ZeroEsquerda to six characters and written back before the
    // lookup.
    codigo = ZeroEsquerda(codigo, 6);
    CodProd->setText(codigo);
    QString descricao, grupo;
    const bool existe = Consultas().Produto(codigo, descricao, grupo);
    QString msg;
    if (!existe)
        msg = QStringLiteral("Produto não cadastrado !");
    // The station's fuel group, as the all-products list reads it.
    else if (grupo.trimmed() != LoginContext().GrupoCombustivel)
        msg = QStringLiteral("O relatório é só para produtos do grupo de combustíveis !");
    if (!msg.isEmpty()) {
        MsgAviso(msg);
        CodProd->clear();
        MostraProduto->clear();
        CodProd->setFocus();
        return false;
    }
    MostraProduto->setText(descricao.trimmed());
    return true;
}

bool TFRlLMC::FolhaInicialExit2()
{
    // Zero and negative sheet numbers are refused.
    if (FolhaInicial->Valor() > 0)
        return true;
    MsgAviso(QStringLiteral("O folha inicial não pode ser menor ou igual a zero."));
    FolhaInicial->setFocus();
    return false;
}

// Short-circuits: checking stops at the first field that fails, leaving focus on it.
bool TFRlLMC::ValidaFiltrosProprios() { return DataExit2() && CodProdExit2() && FolhaInicialExit2(); }

bool TFRlLMC::TrataTecla(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    QWidget* w = focusWidget();
    // Enter on the day is consumed only when the day is invalid; a valid day passes on to the
    // frame.
    if (enter && w == Data && !DataExit2())
        return true;
    // Enter on the product is always consumed; a valid product moves focus to the first sheet.
    if (enter && w == CodProd) {
        if (CodProdExit2())
            FolhaInicial->setFocus();
        return true;
    }
    if (enter && w == FolhaInicial && !FolhaInicialExit2())
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

TConsultasLmc TFRlLMC::Consultas() const
{
    return TConsultasLmc(FLocalizaConexao(QStringLiteral("ZeZidivud")), LoginContext().CodEmpresa);
}

TOpcoesLmc TFRlLMC::Opcoes() const
{
    TOpcoesLmc o;
    o.Dia = Data->DataValor();
    o.TextoDia = Data->text();
    o.CodProd = CodProd->text();
    o.FolhaInicial = int(FolhaInicial->Valor());
    o.Descontos = CkDescontos->isChecked();
    o.AcumulaMes = RgAcumula->checkedId() == 1;
    for (const QLineEdit* e : std::as_const(Obs))
        o.Observacoes << e->text();
    return o;
}

void TFRlLMC::PImprime()
{
    TRelatorioLmc(FLocalizaConexao(QStringLiteral("ZeZidivud")), *this, Opcoes(),
                  [](const QString& texto) { MsgInformacao(texto); })
        .PImprime();
}
