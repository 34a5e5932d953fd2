/*
 * Gathers the period, the contact data and the run's options, validates them and asks where to
 * save. It then has TDMSintegra stage the records and PreparoSintegra::PGravaArquivoConferido
 * write the file. Controls are declared from the tables below, bound to members by name through
 * FLigaMembros, and copied into TOpcoesSintegra through kCaixasOpcoesSintegra. The options live in
 * an INI file in the folder PastaPrograma gives; they are read when the screen is built and saved
 * after every run that passed validation. Enter validates the field it is on, and BtGerarClick
 * repeats every check before generating. The warnings the run collects can then be previewed or
 * printed.
 */
#include "fiscal/sintegra/FGeraSintegra.h"

#include "core/Encerramento.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/db/Query.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"
#include "fiscal/sintegra/EscritorSintegra.h"
#include "fiscal/sintegra/PreparoSintegra.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStatusBar>
#include <QVBoxLayout>

#include <optional>

using namespace Sintegra;

namespace {

QString ArquivoIni() { return QDir(PastaPrograma()).filePath(QStringLiteral("RuzavID.ini")); }
const QString Secao = QStringLiteral("FGeraSintegra");

// The heading: the period and the contact the file's record 11 carries.
const TItemPagina kCabecalhoSintegra[] = {
    {TDefCampo(QStringLiteral("Período:"), QStringLiteral("DataIni")).Data(), {0, 0}},
    {TDefRotulo(QString(), QStringLiteral("à")), {0, 2}},
    {TDefCampo(QString(), QStringLiteral("DataFim")).Data(), {0, 3}},
    {TDefCampo(QStringLiteral("Contato:"), QStringLiteral("Contato")).Tamanho(30).Maiusculas(), {1, 0, 1, 3}},
    {TDefCampo(QStringLiteral("Telefone:"), QStringLiteral("Telefone")).Mascara(QStringLiteral("(99) 9999-9999;_")), {2, 0}},
    {TDefCampo(QStringLiteral("Fax:"), QStringLiteral("Fax")).Mascara(QStringLiteral("(99) 9999-9999;_")), {2, 2}},
    {TDefCampo(QStringLiteral("Nº do Endereço:"), QStringLiteral("Numero")).Tamanho(5).Maiusculas(), {3, 0}},
    {TDefCampo(QStringLiteral("Cep:"), QStringLiteral("CEP")).Mascara(QStringLiteral("99999-999;_")), {3, 2}},
};

// One tooltip is shared by the ST-refund and GNRE boxes.
const QString kDicaSoMG = QStringLiteral("Registros de restituição de substituição tributária (Somente MG)");

// The options: what goes in the file, in two columns (record 60's boxes in a
// group of their own, made between them so that Tab visits them there).
const TItemPagina kOpcoesSintegra[] = {
    {TDefCaixa(QStringLiteral("Notas Emitidas"), QStringLiteral("ckNfSaidC")), {0, 0}},
    {TDefCaixa(QStringLiteral("Série 'U' lançar em branco"), QStringLiteral("CkSerieUEmBranco")), {1, 0}},
    {TDefCaixa(QStringLiteral("Notas Recebidas"), QStringLiteral("ckNfEntrC")), {2, 0}},
    {TDefCaixa(QStringLiteral("Registro de inventário"), QStringLiteral("GeraInventario")), {3, 0}},
    {TDefCaixa(QStringLiteral("E.C.F."), QStringLiteral("ckECF")), {4, 0}},
    {TDefCaixa(QStringLiteral("Integração com Tron"), QStringLiteral("GeraIntegTron")), {6, 0}},
    {TDefCaixa(QStringLiteral("Restituição de Substituição Tributária"), QStringLiteral("GeraRestituicaoST")).Dica(kDicaSoMG), {7, 0}},
    {TDefCaixa(QStringLiteral("GNRE"), QStringLiteral("GNRE")).Dica(kDicaSoMG), {8, 0}},
    {TDefCaixa(QStringLiteral("Registros SAPI"), QStringLiteral("CkSapi")), {9, 0}},
    {TDefCaixa(QStringLiteral("Reg. inventário"), QStringLiteral("CkSapiInventario")), {10, 0}},
    {TDefCampo(QString(), QStringLiteral("DtInventarioSapi")).Data(), {11, 0}},
    {TDefCaixa(QStringLiteral("Registros GAM-57"), QStringLiteral("CkGam")), {12, 0}},
};

// This is the right-hand column, with column index 1. Each radio group's values "0" and "1" equal
// its item indices, which PLeOpcoes relies on when it turns the saved index back into a value.
const TItemPagina kOpcoesSintegra2[] = {
    {TDefRadio(QStringLiteral(" Finalidade "), QStringLiteral("RGFinalidade"), {QStringLiteral("Normal"), QStringLiteral("Retificação")},
               {QStringLiteral("0"), QStringLiteral("1")}), {0, 1}},
    {TDefCaixa(QStringLiteral("Ajustar Diferenças de Centavos"), QStringLiteral("ckAjustar")), {1, 1}},
    {TDefCaixa(QStringLiteral("Mostrar Mensagens de Advertência"), QStringLiteral("MostraMensagens")), {2, 1}},
    {TDefCaixa(QStringLiteral("Considerar notas inutilizadas"), QStringLiteral("CbNotasInutilizadas")), {3, 1}},
    {TDefCaixa(QStringLiteral("Converter qtde. NF p/unidade padrão"), QStringLiteral("ConverterUnidadeNF")), {4, 1}},
    {TDefCaixa(QStringLiteral("Registros 88SME - mês sem movimentos de entradas"), QStringLiteral("reg88SME")), {5, 1}},
    {TDefCaixa(QStringLiteral("Registros 88SMS - mês sem movimentos de saídas"), QStringLiteral("reg88SMS")), {6, 1}},
    {TDefCaixa(QStringLiteral("Registros 88EAN - código de barras dos produtos"), QStringLiteral("reg88EAN")), {7, 1}},
    {TDefCaixa(QStringLiteral("Registros 88DV - entrada de produtos em devolução/troca"), QStringLiteral("reg88DV")), {8, 1}},
    {TDefRadio(QStringLiteral(" Utilizar Preço "), QStringLiteral("rgPrecoInventario"), {QStringLiteral("Médio"), QStringLiteral("Custo")},
               {QStringLiteral("0"), QStringLiteral("1")}), {9, 1}},
    {TDefRadio(QStringLiteral(" Custo "), QStringLiteral("rgCusto"), {QStringLiteral("Atual"), QStringLiteral("Do Dia")},
               {QStringLiteral("0"), QStringLiteral("1")}), {10, 1}},
    {TDefRadio(QStringLiteral("Registro de Inventário"), QStringLiteral("EstAtualOuEmData"),
               {QStringLiteral("Atual"), QStringLiteral("Em uma determinada data")}, {QStringLiteral("0"), QStringLiteral("1")}), {11, 1}},
    {TDefRotulo(QStringLiteral("LabelDataEst"), QStringLiteral("Data do estoque")), {12, 1}},
    {TDefCampo(QString(), QStringLiteral("DataEstoque")).Data(), {13, 1}},
};

// The 60D and 60I boxes go inside the Registro60 group, which is shown only while ckECF is
// checked.
const TItemPagina kRegistro60[] = {
    {TDefCaixa(QStringLiteral("60 D"), QStringLiteral("Reg60d")), {0, 0}},
    {TDefCaixa(QStringLiteral("60 I"), QStringLiteral("Reg60I")), {0, 1}},
};

const TItemPagina kBotoesSintegra[] = {
    {TDefBotao(QStringLiteral("&Gerar"), QStringLiteral("BtGerar")), {0, 0}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")), {0, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {0, 2}},
};

// The controls the screen keeps, found by name once the tables are made.
const TMembroTela<TFGeraSintegra> kMembrosSintegra[] = {
    {"DataIni", &TFGeraSintegra::DataIni}, {"DataFim", &TFGeraSintegra::DataFim},
    {"DtInventarioSapi", &TFGeraSintegra::DtInventarioSapi}, {"DataEstoque", &TFGeraSintegra::DataEstoque},
    {"Contato", &TFGeraSintegra::Contato}, {"Telefone", &TFGeraSintegra::Telefone}, {"Fax", &TFGeraSintegra::Fax},
    {"Numero", &TFGeraSintegra::Numero}, {"CEP", &TFGeraSintegra::CEP},
    {"ckNfSaidC", &TFGeraSintegra::ckNfSaidC}, {"CkSerieUEmBranco", &TFGeraSintegra::CkSerieUEmBranco},
    {"ckNfEntrC", &TFGeraSintegra::ckNfEntrC}, {"GeraInventario", &TFGeraSintegra::GeraInventario},
    {"ckECF", &TFGeraSintegra::ckECF}, {"GeraIntegTron", &TFGeraSintegra::GeraIntegTron},
    {"GeraRestituicaoST", &TFGeraSintegra::GeraRestituicaoST}, {"GNRE", &TFGeraSintegra::GNRE},
    {"CkSapi", &TFGeraSintegra::CkSapi}, {"CkSapiInventario", &TFGeraSintegra::CkSapiInventario},
    {"CkGam", &TFGeraSintegra::CkGam}, {"Reg60d", &TFGeraSintegra::Reg60d}, {"Reg60I", &TFGeraSintegra::Reg60I},
    {"ckAjustar", &TFGeraSintegra::ckAjustar}, {"MostraMensagens", &TFGeraSintegra::MostraMensagens},
    {"CbNotasInutilizadas", &TFGeraSintegra::CbNotasInutilizadas}, {"ConverterUnidadeNF", &TFGeraSintegra::ConverterUnidadeNF},
    {"reg88SME", &TFGeraSintegra::reg88SME}, {"reg88SMS", &TFGeraSintegra::reg88SMS},
    {"reg88EAN", &TFGeraSintegra::reg88EAN}, {"reg88DV", &TFGeraSintegra::reg88DV},
    {"RGFinalidade", &TFGeraSintegra::RGFinalidade}, {"rgPrecoInventario", &TFGeraSintegra::rgPrecoInventario},
    {"rgCusto", &TFGeraSintegra::rgCusto}, {"EstAtualOuEmData", &TFGeraSintegra::EstAtualOuEmData},
    {"LabelDataEst", &TFGeraSintegra::LabelDataEst},
    {"BtGerar", &TFGeraSintegra::BtGerar}, {"BtLimpar", &TFGeraSintegra::BtLimpar}, {"BtSair", &TFGeraSintegra::BtSair},
};

// What the screen starts with before the saved options are read.
const char* const kMarcadasSintegra[] = {"ckNfSaidC", "ckNfEntrC", "ckECF", "Reg60d", "Reg60I", "ConverterUnidadeNF"};
// PLeOpcoes later replaces these from the saved options, except EstAtualOuEmData, which it never
// reads and so always starts at "Atual".
const std::pair<const char*, const char*> kValoresIniciaisSintegra[] = {
    {"RGFinalidade", "0"}, {"rgPrecoInventario", "0"}, {"rgCusto", "1"}, {"EstAtualOuEmData", "0"}};

// The option boxes and the run's option each one sets.
const std::pair<QCheckBox* TFGeraSintegra::*, bool TOpcoesSintegra::*> kCaixasOpcoesSintegra[] = {
    {&TFGeraSintegra::ckNfSaidC, &TOpcoesSintegra::ckNfSaidC},
    {&TFGeraSintegra::ckNfEntrC, &TOpcoesSintegra::ckNfEntrC},
    {&TFGeraSintegra::ckECF, &TOpcoesSintegra::ckECF},
    {&TFGeraSintegra::GeraInventario, &TOpcoesSintegra::GeraInventario},
    {&TFGeraSintegra::GeraIntegTron, &TOpcoesSintegra::GeraIntegTron},
    {&TFGeraSintegra::GeraRestituicaoST, &TOpcoesSintegra::GeraRestituicaoST},
    {&TFGeraSintegra::GNRE, &TOpcoesSintegra::GNRE},
    {&TFGeraSintegra::CkSapi, &TOpcoesSintegra::CkSapi},
    {&TFGeraSintegra::CkSapiInventario, &TOpcoesSintegra::CkSapiInventario},
    {&TFGeraSintegra::CkGam, &TOpcoesSintegra::CkGam},
    {&TFGeraSintegra::CkSerieUEmBranco, &TOpcoesSintegra::CkSerieUEmBranco},
    {&TFGeraSintegra::ConverterUnidadeNF, &TOpcoesSintegra::ConverterUnidadeNF},
    {&TFGeraSintegra::ckAjustar, &TOpcoesSintegra::ckAjustar},
    {&TFGeraSintegra::Reg60d, &TOpcoesSintegra::Reg60d},
    {&TFGeraSintegra::Reg60I, &TOpcoesSintegra::Reg60I},
    {&TFGeraSintegra::MostraMensagens, &TOpcoesSintegra::MostraMensagens},
    {&TFGeraSintegra::CbNotasInutilizadas, &TOpcoesSintegra::CbNotasInutilizadas},
    {&TFGeraSintegra::reg88SME, &TOpcoesSintegra::reg88SME},
    {&TFGeraSintegra::reg88SMS, &TOpcoesSintegra::reg88SMS},
    {&TFGeraSintegra::reg88EAN, &TOpcoesSintegra::reg88EAN},
    {&TFGeraSintegra::reg88DV, &TOpcoesSintegra::reg88DV},
};

} // namespace

// The defaults are set before any signal is connected, so they trigger no handlers. The saved
// options are read after the connections, so a box that changes on load runs its handlers.
// FLigaMembros must run before any member pointer is used.
TFGeraSintegra::TFGeraSintegra(QWidget* pai) : TFrmChildBasico(pai), m_dm(std::make_unique<TDMSintegra>())
{
    setObjectName(QStringLiteral("FGeraSintegra"));
    setWindowTitle(QStringLiteral("Gerador Sintegra"));
    auto* principal = new QVBoxLayout(this);
    auto* cabecalho = new QWidget(this);
    TDeclaraPagina(cabecalho).Declara(kCabecalhoSintegra);
    auto* opcoes = new QWidget(this);
    TDeclaraPagina paginaOpcoes(opcoes);
    paginaOpcoes.Declara(kOpcoesSintegra);
    paginaOpcoes.Grupo(QStringLiteral(" Registro 60 do E.C.F. "), QStringLiteral("Registro60"), {5, 0}, &Registro60)
        .Declara(kRegistro60);
    paginaOpcoes.Declara(kOpcoesSintegra2);
    for (QWidget* w : {cabecalho, opcoes})
        principal->addWidget(w);
    Status = new QProgressBar(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setVisible(false);
    principal->addWidget(Status);
    auto* botoes = new QWidget(this);
    TDeclaraPagina(botoes).Declara(kBotoesSintegra);
    principal->addWidget(botoes);
    FLigaMembros<TFGeraSintegra>(this, kMembrosSintegra);
    // Each name must exist in the declared tables, since the findChild result is used without a
    // check.
    for (const char* nome : kMarcadasSintegra)
        findChild<QCheckBox*>(QLatin1String(nome))->setChecked(true);
    for (const auto& [nome, valor] : kValoresIniciaisSintegra)
        findChild<TGrupoRadio*>(QLatin1String(nome))->DefineValor(QLatin1String(valor));
    // The end date is never typed: FValidaDataInicial fills it from the start date.
    DataFim->setEnabled(false);
    DtInventarioSapi->setToolTip(QStringLiteral("Informe a data do inventário do SAPI"));
    ConverterUnidadeNF->setStyleSheet(QStringLiteral("color: red"));
    Barra = new QStatusBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setSizeGripEnabled(false);
    m_painel0 = new QLabel(this);
    m_painel0->setObjectName(QStringLiteral("Painel0"));
    m_painel0->setMinimumWidth(330);
    m_painel1 = new QLabel(this);
    m_painel1->setObjectName(QStringLiteral("Painel1"));
    m_painel1->setMinimumWidth(120);
    m_painel1->setAlignment(Qt::AlignCenter);
    Barra->addWidget(m_painel0);
    Barra->addWidget(m_painel1);
    principal->addWidget(Barra);

    // Any option change refreshes which dependent controls are shown, checked or filled.
    for (QCheckBox* c : CaixasDeOpcao())
        connect(c, &QCheckBox::toggled, this, [this] { AtualizaDependentes(); });
    // Checking or unchecking E.C.F. sets both record-60 boxes to the same state.
    connect(ckECF, &QCheckBox::toggled, this, [this](bool marcado) {
        Reg60d->setChecked(marcado);
        Reg60I->setChecked(marcado);
    });
    connect(GeraInventario, &QCheckBox::toggled, this, [this] { EstAtualOuEmData->DefineValor(QStringLiteral("0")); });
    connect(rgPrecoInventario, &TGrupoRadio::Escolhido, this, [this] { PMostraCusto(); });
    // AtualizaDependentes runs first so that DataEstoque is visible and enabled before it takes
    // focus. For "0" it refills the field with the movement date.
    connect(EstAtualOuEmData, &TGrupoRadio::Escolhido, this, [this](const QString& valor) {
        AtualizaDependentes();
        if (valor == QLatin1String("1")) {
            DataEstoque->clear();
            DataEstoque->setFocus();
        }
    });
    connect(BtGerar, &QPushButton::clicked, this, [this] { BtGerarClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] {
        PLimpaCampos();
        DataIni->setFocus();
    });
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });
    // AtualizaDependentes runs again after loading because setChecked emits toggled only on a real
    // change, so an unchanged box would leave the dependents as they were.
    PLeOpcoes();
    AtualizaDependentes();
    DataIni->setFocus();
}

TFGeraSintegra::~TFGeraSintegra() = default;

QList<QCheckBox*> TFGeraSintegra::CaixasDeOpcao() const
{
    // The order matters when loading: ckECF comes before Reg60d and Reg60I, so its toggle handler
    // cannot overwrite their saved states.
    return {ckNfSaidC, CkSerieUEmBranco, ckNfEntrC, GeraInventario, ckECF,     GeraIntegTron,      GeraRestituicaoST,
            GNRE,      CkSapi,           CkSapiInventario, CkGam,      Reg60d,    Reg60I,             ckAjustar,
            MostraMensagens, CbNotasInutilizadas, ConverterUnidadeNF, reg88SME, reg88SMS, reg88EAN, reg88DV};
}

QList<TGrupoRadio*> TFGeraSintegra::GruposDeOpcao() const
{
    return {RGFinalidade, rgPrecoInventario, rgCusto, EstAtualOuEmData};
}

void TFGeraSintegra::AtualizaDependentes()
{
    // A dependent box that gets hidden is also unchecked, so that a hidden option is never carried
    // into the run.
    CkSerieUEmBranco->setVisible(ckNfSaidC->isChecked());
    if (!ckNfSaidC->isChecked())
        CkSerieUEmBranco->setChecked(false);
    Registro60->setVisible(ckECF->isChecked());
    CkSapiInventario->setVisible(CkSapi->isChecked());
    if (!CkSapi->isChecked())
        CkSapiInventario->setChecked(false);
    DtInventarioSapi->setVisible(CkSapiInventario->isChecked());
    rgPrecoInventario->setVisible(GeraInventario->isChecked() || CkSapiInventario->isChecked());
    EstAtualOuEmData->setVisible(GeraInventario->isChecked());
    const bool emData = EstAtualOuEmData->Valor() == QLatin1String("1");
    LabelDataEst->setVisible(emData);
    LabelDataEst->setEnabled(emData);
    DataEstoque->setVisible(emData);
    DataEstoque->setEnabled(emData);
    // When no specific stock date is chosen, the field holds the login movement date, so
    // PGeraArquivo always has a date to pass.
    if (!emData)
        DataEstoque->setText(LoginContext().DataMovimento);
    PMostraCusto();
}

void TFGeraSintegra::PMostraCusto()
{
    // isHidden is used because it reflects the widget's own hidden state even before the window is
    // shown, unlike isVisible.
    rgCusto->setVisible(!rgPrecoInventario->isHidden() && rgPrecoInventario->Valor() == QLatin1String("1"));
}

bool TFGeraSintegra::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    // The first Escape clears the period and the contact if any of them holds text. A second
    // Escape then closes the window.
    if (tecla == Qt::Key_Escape) {
        if (!DataIni->Vazia() || !DataFim->Vazia() || !Contato->text().isEmpty()) {
            PLimpaCampos();
            DataIni->setFocus();
        } else {
            close();
        }
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        QWidget* w = ControleDaTecla();
        bool ok = true;
        if (w == DataIni)
            ok = FValidaDataInicial();
        else if (w == Contato)
            ok = FValidaContato(true);
        else if (w == Telefone)
            ok = FMostraProblema(PreparoSintegra::FProblemaTelefone(Telefone->text(), QStringLiteral("telefone")), Telefone);
        else if (w == Fax)
            ok = FMostraProblema(PreparoSintegra::FProblemaTelefone(Fax->text(), QStringLiteral("fax")), Fax);
        else if (w == Numero)
            ok = FValidaNumero();
        else if (w == CEP)
            ok = FMostraProblema(PreparoSintegra::FProblemaCep(CEP->text()), CEP);
        else if (w == DtInventarioSapi)
            ok = FValidaDataInventarioSapi();
        else if (w == DataEstoque)
            ok = FValidaDataEstoque();
        // A failed check swallows the key. FMostraProblema or the validator has already put focus
        // back on the field.
        if (!ok)
            return true;
    }
    // Once the check passes, the key goes on to TFrmChildBasico::TrataTecla.
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFGeraSintegra::FValidaDataInicial()
{
    if (!ValidaDataMask(DataIni, QStringLiteral("Data Inicial")))
        return false;
    // The period end is always derived from the start through FDataFimMes.
    DataFim->SetData(TDMSintegra::FDataFimMes(DataIni->DataValor()));
    return true;
}

bool TFGeraSintegra::FValidaContato(bool preencher)
{
    if (Contato->text().trimmed().isEmpty())
        return FMostraProblema(QStringLiteral("O Campo \"Pessoa de Contato\" não pode ficar em branco!"), Contato);
    // Gerar passes false here, so a run never overwrites edited phone, fax, CEP or number. Enter
    // on Contato passes true and fills them from the branch's data when FContatoFilial finds it.
    // The number is filled only when the branch has one, and the fax gets the branch telephone.
    if (!preencher)
        return true;
    const PreparoSintegra::TContatoFilial filial = PreparoSintegra::FContatoFilial(*m_dm);
    if (!filial.achou)
        return true;
    Telefone->setText(filial.telefone);
    Fax->setText(filial.telefone);
    CEP->setText(filial.cep);
    if (filial.temNumero)
        Numero->setText(filial.numero);
    return true;
}

bool TFGeraSintegra::FMostraProblema(const QString& problema, QWidget* campo)
{
    // An empty problem text means the value is accepted. Returning false otherwise lets the checks
    // be chained with || so that the first failure stops the rest.
    if (problema.isEmpty())
        return true;
    MsgInformacao(problema);
    campo->setFocus();
    return false;
}

bool TFGeraSintegra::FValidaNumero()
{
    if (!FMostraProblema(PreparoSintegra::FProblemaNumero(Numero->text()), Numero))
        return false;
    // Once accepted, the number is replaced by the normalised form FNumeroEndereco returns.
    Numero->setText(PreparoSintegra::FNumeroEndereco(Numero->text()));
    return true;
}

bool TFGeraSintegra::FValidaDataInventarioSapi()
{
    if (DtInventarioSapi->isHidden())
        return true;
    return ValidaDataMask(DtInventarioSapi, QStringLiteral("Data do Inventário"));
}

bool TFGeraSintegra::FValidaDataEstoque()
{
    // The stock date is checked when its field is visible or whenever "Em uma determinada data" is
    // chosen.
    if (DataEstoque->isHidden() && EstAtualOuEmData->Valor() != QLatin1String("1"))
        return true;
    return ValidaDataMask(DataEstoque, QStringLiteral("Data do Estoque"));
}

bool TFGeraSintegra::FValidaCampos()
{
    using namespace PreparoSintegra;
    // The fields are checked in screen order. Short-circuiting stops at the first failure, whose
    // field then holds focus. Branch data, the E.C.F. serials and the file choice are checked only
    // after all the fields pass.
    if (!FValidaDataInicial() || !FValidaContato(false) ||
        !FMostraProblema(FProblemaTelefone(Telefone->text(), QStringLiteral("telefone")), Telefone) ||
        !FValidaNumero() || !FMostraProblema(FProblemaCep(CEP->text()), CEP) ||
        !FMostraProblema(FProblemaTelefone(Fax->text(), QStringLiteral("fax")), Fax) || !FValidaDataInventarioSapi() ||
        !FValidaDataEstoque())
        return false;
    if (const QString problema = FProblemaFilial(*m_dm); !problema.isEmpty()) {
        MsgInformacao(problema);
        Habilita(true);
        return false;
    }
    if (ckECF->isChecked() &&
        FEcfSemSerie(*m_dm, DataIni->DataValor(), DataFim->DataValor(), LoginContext().CodEmpresa)) {
        MsgAviso(MsgEcfSemSerie);
        return false;
    }
    QSettings ini(ArquivoIni(), QSettings::IniFormat);
    QString pasta = ini.value(Secao + QStringLiteral("/UltimaPasta")).toString();
    // The last folder used is offered again. The home folder is used when none is saved or the
    // saved one no longer exists.
    if (pasta.isEmpty() || !QDir(pasta).exists())
        pasta = QDir::homePath();
    // The month's own name (SINTEGRA032024.TXT), so that one month's file
    // is not written over the previous one's.
    const QString arquivo = EscolheArquivoSalvar(QStringLiteral("Gerar o arquivo Sintegra em:"),
                                                 QDir(pasta).filePath(QStringLiteral("SINTEGRA")
                                                                      + DataIni->DataValor().toString(QStringLiteral("MMyyyy"))
                                                                      + QStringLiteral(".TXT")),
                                                 QStringLiteral("Arquivos TXT (*.txt)"));
    if (arquivo.isEmpty())
        return false;
    // The file is written beside the chosen one and put in its place only
    // when complete; here only whether the folder takes a new file is tested.
    QSaveFile prova(arquivo);
    if (!prova.open(QIODevice::WriteOnly)) {
        MsgAviso(QStringLiteral("Ocorreu um erro na criação do Arquivo. Verifique o diretório de criação\r"
                                "O Arquivo LerMe.txt será Excluído. Favor gera-lo Novamente. "));
        Habilita(true);
        return false;
    }
    // Opening a QSaveFile creates only a temporary file, and cancelWriting discards it, so an
    // existing file of that name is left untouched by the test.
    prova.cancelWriting();
    // The chosen file and its folder are kept only once the test succeeds, and the folder is saved
    // even if the run later fails.
    m_arquivo = arquivo;
    ini.setValue(Secao + QStringLiteral("/UltimaPasta"), QFileInfo(arquivo).absolutePath());
    return true;
}

void TFGeraSintegra::Habilita(bool habilita)
{
    setEnabled(habilita);
    for (QPushButton* b : {BtGerar, BtLimpar, BtSair})
        b->setEnabled(habilita);
}

void TFGeraSintegra::BtGerarClick()
{
    if (!FValidaCampos())
        return;
    // The window stays disabled for the whole run, so that events processed by the progress
    // callback cannot start a second run or edit the inputs.
    Habilita(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<QString> motivo;
    bool interrompido = false;
    try {
        PGeraArquivo();
    } catch (const EEncerramento&) {
        // The program is ending: the run gave up and left no file.
        interrompido = true;
    } catch (const ESintegra& e) {
        motivo = e.Mensagem;
    } catch (const Exception& e) {
        motivo = e.Message();
    } catch (const std::exception& e) {
        motivo = QString::fromUtf8(e.what());
    }
    QApplication::restoreOverrideCursor();
    // An interrupted run closes the window without saving the options or showing a message.
    if (interrompido) {
        close();
        return;
    }
    if (motivo) {
        MsgErro(QStringLiteral("Erro ao gerar o Sintegra\rMotivo: ") + *motivo);
        // The warnings met before the failure often tell its cause (a blank
        // CFOP, a product missing from the register).
        PImprimeDivergencias();
    }
    // The options are saved after every run that got past validation, whether or not a file was
    // written.
    Habilita(true);
    PGravaOpcoes();
    // A run that wrote no file leaves the window as it was, with what was
    // typed, so that the user mends the document and generates again.
    if (!motivo)
        close();
}

void TFGeraSintegra::PGeraArquivo()
{
    // Every option the staged records need is copied from the controls. The radio groups give
    // ItemIndex, which equals their "0" or "1" value.
    TOpcoesSintegra o;
    o.DataIni = DataIni->Data();
    o.DataFim = DataFim->Data();
    o.DataEstoque = DataEstoque->Data();
    o.DtInventarioSapi = DtInventarioSapi->Data();
    o.EstAtualOuEmData = EstAtualOuEmData->ItemIndex();
    o.rgPrecoInventario = rgPrecoInventario->ItemIndex();
    o.rgCusto = rgCusto->ItemIndex();
    // Each pair writes one check box into its TOpcoesSintegra field through member pointers. A new
    // box needs entries here, in CaixasDeOpcao and in kMembrosSintegra.
    for (const auto& [caixa, opcao] : kCaixasOpcoesSintegra)
        o.*opcao = (this->*caixa)->isChecked();
    // A null step text keeps the previous label, and a zero total clears the count. processEvents
    // lets the window repaint while the run blocks the event loop.
    const auto progresso = [this](const QString& passo, int atual, int total) {
        if (!passo.isNull())
            m_painel0->setText(passo);
        if (total > 0) {
            Status->setMaximum(total);
            Status->setValue(atual);
            m_painel1->setText(QString::number(atual) + QLatin1Char('/') + QString::number(total));
        } else {
            m_painel1->clear();
        }
        QCoreApplication::processEvents();
    };
    // The same callback reports both the staging here and the writing below.
    m_dm->Progresso = progresso;
    m_dm->PGeraRegistros(o);

    TCabecalhoSintegra cab;
    // The masked edits keep only the digits, as the file wants them.
    cab.Fax = FSoNumeros(Fax->text());
    cab.Telefone = FSoNumeros(Telefone->text());
    cab.Numero = Numero->text();
    cab.Contato = Contato->text();
    // Retificação is the second choice, index 1, of RGFinalidade.
    cab.Retificacao = RGFinalidade->ItemIndex() == 1;
    Status->setVisible(true);
    PreparoSintegra::PGravaArquivoConferido(*m_dm, cab, m_arquivo, GeraIntegTron->isChecked(), progresso);
    m_painel0->setText(QStringLiteral("Arquivo Gerado..."));
    MsgInformacao(QStringLiteral("O arquivo foi criado no seguinte diretório: ") + m_arquivo);
    if (m_dm->NotasEntradaSemLivro > 0)
        MsgAviso(MsgNotasEntradaSemLivro(m_dm->NotasEntradaSemLivro));
    // The warnings are offered after a successful run too. The failure path in BtGerarClick offers
    // them on its own.
    PImprimeDivergencias();
}

void TFGeraSintegra::PImprimeDivergencias()
{
    const QStringList& textos = m_dm->Divergencias;
    // When there is nothing to report, no dialog opens.
    if (textos.isEmpty())
        return;
    Status->setMaximum(int(textos.size()));
    Status->setValue(0);
    m_painel0->setText(QStringLiteral("Foram encontradas divergências..."));
    TConexao* conexao = m_dm->ZeZidivud();
    TTelaImp tela(this, conexao);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("SINTEGRA");
    // The option is preset to "C" so that closing the dialog without a choice is treated as a
    // cancel. "V" asks for a preview, and any other answer prints.
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta == QLatin1String("C"))
        return;
    TPrintFast pf(this);
    pf.setObjectName(QStringLiteral("PRelSintegra"));
    pf.Preview = resposta == QLatin1String("V");
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, conexao);
    // If the report cannot be configured, nothing is printed.
    if (!ConfiguraPrintFast(pf, QStringLiteral("SINTEGRA"), relatorP, rlPadrao))
        return;
    pf.PageHeader = true;
    pf.PageWidth = 120;
    pf.HeaderData.Left2 = LoginContext().NomeFilial;
    pf.HeaderData.Title3 = QStringLiteral("DIVERGÊNCIAS NA GERAÇÃO DO ARQUIVO SINTEGRA");
    pf.HeaderData.ColHeader1 = LoginContext().NomeSistema + QStringLiteral(",000;EMISSAO: ") +
                               QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(",046");
    pf.HeaderData.ColHeader2 = QString(120, QLatin1Char('=')) + QStringLiteral(",000");
    pf.HeaderData.ColHeader3 = QStringLiteral("MENSAGENS,000");
    int n = 0;
    // Each warning prints as one full-width line, and the bar advances by one per line.
    for (const QString& texto : textos) {
        pf.PImprimeColuna(QString(), texto, 0, true);
        Status->setValue(++n);
    }
    pf.PImprimeColuna(QString(), QString(120, QLatin1Char('=')), 0, true);
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
}

void TFGeraSintegra::PLimpaCampos()
{
    // Only the text fields and the status label are cleared; the check boxes and radio groups keep
    // their states.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{DataIni, DataFim, Contato, Telefone, Fax, Numero, CEP})
        e->clear();
    m_painel0->clear();
    for (QPushButton* b : {BtGerar, BtLimpar, BtSair})
        b->setEnabled(true);
}

void TFGeraSintegra::PLeOpcoes()
{
    QSettings ini(ArquivoIni(), QSettings::IniFormat);
    ini.beginGroup(Secao);
    for (QCheckBox* c : CaixasDeOpcao())
        c->setChecked(ini.value(c->objectName(), c->isChecked()).toBool());
    for (TGrupoRadio* g : GruposDeOpcao())
        if (g != EstAtualOuEmData)
            g->DefineValor(QString::number(ini.value(g->objectName(), g->ItemIndex()).toInt()));
    DtInventarioSapi->setText(ini.value(QStringLiteral("DtInventarioSapi"), DtInventarioSapi->text()).toString());
    ini.endGroup();
}

void TFGeraSintegra::PGravaOpcoes()
{
    QSettings ini(ArquivoIni(), QSettings::IniFormat);
    ini.beginGroup(Secao);
    for (QCheckBox* c : CaixasDeOpcao())
        ini.setValue(c->objectName(), c->isChecked());
    for (TGrupoRadio* g : GruposDeOpcao())
        ini.setValue(g->objectName(), g->ItemIndex());
    ini.setValue(QStringLiteral("DtInventarioSapi"), DtInventarioSapi->Data());
    ini.endGroup();
    // sync forces the write so that status reports a failure, such as a read-only file, while the
    // user can still be warned.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        MsgAviso(QStringLiteral("Não foi possível gravar as opções do Sintegra em ") + ArquivoIni() + QStringLiteral("."));
}
