#include "fiscal/sintegra/FGeraSintegra.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/db/Query.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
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

using namespace Sintegra;

namespace {

QString ArquivoIni() { return QDir(PastaPrograma()).filePath(QStringLiteral("RuzavID.ini")); }
const QString Secao = QStringLiteral("FGeraSintegra");

QCheckBox* Caixa(QWidget* pai, const char* nome, const QString& texto, bool marcada)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(marcada);
    return c;
}

QLineEdit* EditFGeraSintegra(QWidget* pai, const char* nome, const QString& mascara, int maximoFGeraSintegra = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    if (maximoFGeraSintegra > 0)
        e->setMaxLength(maximoFGeraSintegra);
    return e;
}

void Maiusculas(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
}

} // namespace

TFGeraSintegra::TFGeraSintegra(QWidget* pai) : TFrmChildBasico(pai), m_dm(std::make_unique<TDMSintegra>())
{
    setObjectName(QStringLiteral("FGeraSintegra"));
    setWindowTitle(QStringLiteral("Gerador Sintegra"));
    auto* principal = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    DataIni = new TEditData(this);
    DataIni->setObjectName(QStringLiteral("DataIni"));
    DataFim = new TEditData(this);
    DataFim->setObjectName(QStringLiteral("DataFim"));
    DataFim->setEnabled(false);
    grade->addWidget(new QLabel(QStringLiteral("Período:"), this), 0, 0);
    grade->addWidget(DataIni, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("à"), this), 0, 2);
    grade->addWidget(DataFim, 0, 3);
    Contato = EditFGeraSintegra(this, "Contato", QString(), 30);
    Maiusculas(Contato);
    Telefone = EditFGeraSintegra(this, "Telefone", QStringLiteral("(99) 9999-9999;_"));
    Fax = EditFGeraSintegra(this, "Fax", QStringLiteral("(99) 9999-9999;_"));
    Numero = EditFGeraSintegra(this, "Numero", QString(), 5);
    Maiusculas(Numero);
    CEP = EditFGeraSintegra(this, "CEP", QStringLiteral("99999-999;_"));
    grade->addWidget(new QLabel(QStringLiteral("Contato:"), this), 1, 0);
    grade->addWidget(Contato, 1, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Telefone:"), this), 2, 0);
    grade->addWidget(Telefone, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Fax:"), this), 2, 2);
    grade->addWidget(Fax, 2, 3);
    grade->addWidget(new QLabel(QStringLiteral("Nº do Endereço:"), this), 3, 0);
    grade->addWidget(Numero, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("Cep:"), this), 3, 2);
    grade->addWidget(CEP, 3, 3);
    principal->addLayout(grade);

    auto* opcoes = new QGridLayout;
    ckNfSaidC = Caixa(this, "ckNfSaidC", QStringLiteral("Notas Emitidas"), true);
    CkSerieUEmBranco = Caixa(this, "CkSerieUEmBranco", QStringLiteral("Série 'U' lançar em branco"), false);
    ckNfEntrC = Caixa(this, "ckNfEntrC", QStringLiteral("Notas Recebidas"), true);
    GeraInventario = Caixa(this, "GeraInventario", QStringLiteral("Registro de inventário"), false);
    ckECF = Caixa(this, "ckECF", QStringLiteral("E.C.F."), true);
    GeraIntegTron = Caixa(this, "GeraIntegTron", QStringLiteral("Integração com Tron"), false);
    GeraRestituicaoST = Caixa(this, "GeraRestituicaoST", QStringLiteral("Restituição de Substituição Tributária"), false);
    GeraRestituicaoST->setToolTip(QStringLiteral("Registros de restituição de substituição tributária (Somente MG)"));
    GNRE = Caixa(this, "GNRE", QStringLiteral("GNRE"), false);
    GNRE->setToolTip(GeraRestituicaoST->toolTip());
    CkSapi = Caixa(this, "CkSapi", QStringLiteral("Registros SAPI"), false);
    CkSapiInventario = Caixa(this, "CkSapiInventario", QStringLiteral("Reg. inventário"), false);
    DtInventarioSapi = new TEditData(this);
    DtInventarioSapi->setObjectName(QStringLiteral("DtInventarioSapi"));
    DtInventarioSapi->setToolTip(QStringLiteral("Informe a data do inventário do SAPI"));
    CkGam = Caixa(this, "CkGam", QStringLiteral("Registros GAM-57"), false);
    Registro60 = new QGroupBox(QStringLiteral(" Registro 60 do E.C.F. "), this);
    Registro60->setObjectName(QStringLiteral("Registro60"));
    auto* l60 = new QHBoxLayout(Registro60);
    Reg60d = Caixa(Registro60, "Reg60d", QStringLiteral("60 D"), true);
    Reg60I = Caixa(Registro60, "Reg60I", QStringLiteral("60 I"), true);
    l60->addWidget(Reg60d);
    l60->addWidget(Reg60I);
    RGFinalidade = new TGrupoRadio(QStringLiteral("RGFinalidade"), QStringLiteral(" Finalidade "),
                                   {QStringLiteral("Normal"), QStringLiteral("Retificação")},
                                   {QStringLiteral("0"), QStringLiteral("1")}, this);
    RGFinalidade->DefineValor(QStringLiteral("0"));
    ckAjustar = Caixa(this, "ckAjustar", QStringLiteral("Ajustar Diferenças de Centavos"), false);
    MostraMensagens = Caixa(this, "MostraMensagens", QStringLiteral("Mostrar Mensagens de Advertência"), false);
    CbNotasInutilizadas = Caixa(this, "CbNotasInutilizadas", QStringLiteral("Considerar notas inutilizadas"), false);
    ConverterUnidadeNF = Caixa(this, "ConverterUnidadeNF", QStringLiteral("Converter qtde. NF p/unidade padrão"), true);
    ConverterUnidadeNF->setStyleSheet(QStringLiteral("color: red"));
    reg88SME = Caixa(this, "reg88SME", QStringLiteral("Registros 88SME - mês sem movimentos de entradas"), false);
    reg88SMS = Caixa(this, "reg88SMS", QStringLiteral("Registros 88SMS - mês sem movimentos de saídas"), false);
    reg88EAN = Caixa(this, "reg88EAN", QStringLiteral("Registros 88EAN - código de barras dos produtos"), false);
    reg88DV = Caixa(this, "reg88DV", QStringLiteral("Registros 88DV - entrada de produtos em devolução/troca"), false);
    rgPrecoInventario = new TGrupoRadio(QStringLiteral("rgPrecoInventario"), QStringLiteral(" Utilizar Preço "),
                                        {QStringLiteral("Médio"), QStringLiteral("Custo")},
                                        {QStringLiteral("0"), QStringLiteral("1")}, this);
    rgPrecoInventario->DefineValor(QStringLiteral("0"));
    rgCusto = new TGrupoRadio(QStringLiteral("rgCusto"), QStringLiteral(" Custo "),
                              {QStringLiteral("Atual"), QStringLiteral("Do Dia")}, {QStringLiteral("0"), QStringLiteral("1")},
                              this);
    rgCusto->DefineValor(QStringLiteral("1"));
    EstAtualOuEmData = new TGrupoRadio(QStringLiteral("EstAtualOuEmData"), QStringLiteral("Registro de Inventário"),
                                       {QStringLiteral("Atual"), QStringLiteral("Em uma determinada data")},
                                       {QStringLiteral("0"), QStringLiteral("1")}, this);
    EstAtualOuEmData->DefineValor(QStringLiteral("0"));
    LabelDataEst = new QLabel(QStringLiteral("Data do estoque"), this);
    LabelDataEst->setObjectName(QStringLiteral("LabelDataEst"));
    DataEstoque = new TEditData(this);
    DataEstoque->setObjectName(QStringLiteral("DataEstoque"));
    int lin = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{ckNfSaidC, CkSerieUEmBranco, ckNfEntrC, GeraInventario, ckECF,
                                                      Registro60, GeraIntegTron, GeraRestituicaoST, GNRE, CkSapi,
                                                      CkSapiInventario, DtInventarioSapi, CkGam})
        opcoes->addWidget(w, lin++, 0);
    lin = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{RGFinalidade, ckAjustar, MostraMensagens, CbNotasInutilizadas,
                                                      ConverterUnidadeNF, reg88SME, reg88SMS, reg88EAN, reg88DV,
                                                      rgPrecoInventario, rgCusto, EstAtualOuEmData, LabelDataEst,
                                                      DataEstoque})
        opcoes->addWidget(w, lin++, 1);
    principal->addLayout(opcoes);
    Status = new QProgressBar(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setVisible(false);
    principal->addWidget(Status);
    auto* botoes = new QHBoxLayout;
    BtGerar = new QPushButton(QStringLiteral("&Gerar"), this);
    BtGerar->setObjectName(QStringLiteral("BtGerar"));
    BtLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    BtLimpar->setObjectName(QStringLiteral("BtLimpar"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    for (QPushButton* b : {BtGerar, BtLimpar, BtSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    principal->addLayout(botoes);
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

    for (QCheckBox* c : CaixasDeOpcao())
        connect(c, &QCheckBox::toggled, this, [this] { AtualizaDependentes(); });
    connect(ckECF, &QCheckBox::toggled, this, [this](bool marcado) {
        Reg60d->setChecked(marcado);
        Reg60I->setChecked(marcado);
    });
    connect(GeraInventario, &QCheckBox::toggled, this, [this] { EstAtualOuEmData->DefineValor(QStringLiteral("0")); });
    connect(rgPrecoInventario, &TGrupoRadio::Escolhido, this, [this] { PMostraCusto(); });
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
    PLeOpcoes();
    AtualizaDependentes();
    DataIni->setFocus();
}

TFGeraSintegra::~TFGeraSintegra() = default;

QList<QCheckBox*> TFGeraSintegra::CaixasDeOpcao() const
{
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
    if (!emData)
        DataEstoque->setText(LoginContext().DataMovimento);
    PMostraCusto();
}

void TFGeraSintegra::PMostraCusto()
{
    rgCusto->setVisible(!rgPrecoInventario->isHidden() && rgPrecoInventario->Valor() == QLatin1String("1"));
}

bool TFGeraSintegra::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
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
        if (!ok)
            return true;
    }
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFGeraSintegra::FValidaDataInicial()
{
    if (!ValidaDataMask(DataIni, QStringLiteral("Data Inicial")))
        return false;
    DataFim->SetData(TDMSintegra::FDataFimMes(DataIni->DataValor()));
    return true;
}

bool TFGeraSintegra::FValidaContato(bool preencher)
{
    if (Contato->text().trimmed().isEmpty())
        return FMostraProblema(QStringLiteral("O Campo \"Pessoa de Contato\" não pode ficar em branco!"), Contato);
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
    if (DataEstoque->isHidden() && EstAtualOuEmData->Valor() != QLatin1String("1"))
        return true;
    return ValidaDataMask(DataEstoque, QStringLiteral("Data do Estoque"));
}

bool TFGeraSintegra::FValidaCampos()
{
    using namespace PreparoSintegra;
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
    prova.cancelWriting();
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
    Habilita(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        PGeraArquivo();
    } catch (const ESintegra& e) {
        QApplication::restoreOverrideCursor();
        MsgErro(QStringLiteral("Erro ao gerar o Sintegra\rMotivo: ") + e.Mensagem);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } catch (const Exception& e) {
        QApplication::restoreOverrideCursor();
        MsgErro(QStringLiteral("Erro ao gerar o Sintegra\rMotivo: ") + e.Message());
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgErro(QStringLiteral("Erro ao gerar o Sintegra\rMotivo: ") + QString::fromUtf8(e.what()));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    Habilita(true);
    PGravaOpcoes();
    close();
}

void TFGeraSintegra::PGeraArquivo()
{
    TOpcoesSintegra o;
    o.DataIni = DataIni->Data();
    o.DataFim = DataFim->Data();
    o.DataEstoque = DataEstoque->Data();
    o.DtInventarioSapi = DtInventarioSapi->Data();
    o.EstAtualOuEmData = EstAtualOuEmData->ItemIndex();
    o.rgPrecoInventario = rgPrecoInventario->ItemIndex();
    o.rgCusto = rgCusto->ItemIndex();
    o.ckNfSaidC = ckNfSaidC->isChecked();
    o.ckNfEntrC = ckNfEntrC->isChecked();
    o.ckECF = ckECF->isChecked();
    o.GeraInventario = GeraInventario->isChecked();
    o.GeraIntegTron = GeraIntegTron->isChecked();
    o.GeraRestituicaoST = GeraRestituicaoST->isChecked();
    o.GNRE = GNRE->isChecked();
    o.CkSapi = CkSapi->isChecked();
    o.CkSapiInventario = CkSapiInventario->isChecked();
    o.CkGam = CkGam->isChecked();
    o.CkSerieUEmBranco = CkSerieUEmBranco->isChecked();
    o.ConverterUnidadeNF = ConverterUnidadeNF->isChecked();
    o.ckAjustar = ckAjustar->isChecked();
    o.Reg60d = Reg60d->isChecked();
    o.Reg60I = Reg60I->isChecked();
    o.MostraMensagens = MostraMensagens->isChecked();
    o.CbNotasInutilizadas = CbNotasInutilizadas->isChecked();
    o.reg88SME = reg88SME->isChecked();
    o.reg88SMS = reg88SMS->isChecked();
    o.reg88EAN = reg88EAN->isChecked();
    o.reg88DV = reg88DV->isChecked();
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
    m_dm->Progresso = progresso;
    m_dm->PGeraRegistros(o);

    TCabecalhoSintegra cab;
    // The masked edits keep only the digits, as the file wants them.
    cab.Fax = FSoNumeros(Fax->text());
    cab.Telefone = FSoNumeros(Telefone->text());
    cab.Numero = Numero->text();
    cab.Contato = Contato->text();
    cab.Retificacao = RGFinalidade->ItemIndex() == 1;
    Status->setVisible(true);
    PreparoSintegra::PGravaArquivoConferido(*m_dm, cab, m_arquivo, GeraIntegTron->isChecked(), progresso);
    m_painel0->setText(QStringLiteral("Arquivo Gerado..."));
    MsgInformacao(QStringLiteral("O arquivo foi criado no seguinte diretório: ") + m_arquivo);
    if (m_dm->NotasEntradaSemLivro > 0)
        MsgAviso(MsgNotasEntradaSemLivro(m_dm->NotasEntradaSemLivro));
    PImprimeDivergencias();
}

void TFGeraSintegra::PImprimeDivergencias()
{
    const QStringList& textos = m_dm->Divergencias;
    if (textos.isEmpty())
        return;
    Status->setMaximum(int(textos.size()));
    Status->setValue(0);
    m_painel0->setText(QStringLiteral("Foram encontradas divergências..."));
    TConexao* conexao = m_dm->ZeZidivud();
    TTelaImp tela(this, conexao);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("SINTEGRA");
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
    ini.sync();
    if (ini.status() != QSettings::NoError)
        MsgAviso(QStringLiteral("Não foi possível gravar as opções do Sintegra em ") + ArquivoIni() + QStringLiteral("."));
}
