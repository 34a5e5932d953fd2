#include "fiscal/ecf/FDadosRedZ.h"
#include "fiscal/ecf/ListagemReducoesZ.h"
#include "fiscal/ecf/ReducoesZ.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Query.h"
#include "core/ui/Componentes.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

TEditNumerico* Valor(QWidget* pai, const char* nome)
{
    auto* e = new TEditNumerico(pai, 2);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(20);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TFDadosRedZ::TFDadosRedZ(QWidget* pai) : TFrmChildBasico(pai), m_ecfGeral(std::make_unique<TQueryBde>())
{
    setObjectName(QStringLiteral("FDadosRedZ"));
    setWindowTitle(QStringLiteral("Cadastro de Dados Gerais da Redução Z"));
    m_ecfGeral->DatabaseName = QStringLiteral("RoDuduriv");
    m_ecfGeral->CachedUpdates = true;
    m_ecfGeral->TableName = QStringLiteral("ECFGERAL");
    m_ecfGeral->KeyFields = QStringLiteral("CODEMPRESA;PDV;DTULTRED");
    auto* principal = new QVBoxLayout(this);
    auto* opcoes = new QHBoxLayout;
    BtInc = Botao(this, "BtInc", QStringLiteral("&Inclusão"));
    BtAlt = Botao(this, "BtAlt", QStringLiteral("&Alteração"));
    BtExc = Botao(this, "BtExc", QStringLiteral("&Exclusão"));
    BtCons = Botao(this, "BtCons", QStringLiteral("&Consulta"));
    BtLista = Botao(this, "BtLista", QStringLiteral("&Lista"));
    BtPesq = Botao(this, "BtPesq", QStringLiteral("&Pesquisa"));
    BtSair = Botao(this, "BtSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtSair})
        opcoes->addWidget(b);
    principal->addLayout(opcoes);
    auto* grade = new QGridLayout;
    ECF = new QLineEdit(this);
    ECF->setObjectName(QStringLiteral("ECF"));
    ECF->setMaxLength(4);
    DtUltRed = new TEditData(this);
    DtUltRed->setObjectName(QStringLiteral("DtUltRed"));
    NumUltRed = new QLineEdit(this);
    NumUltRed->setObjectName(QStringLiteral("NumUltRed"));
    NumUltRed->setMaxLength(4);
    GrdTotal = Valor(this, "GrdTotal");
    TotVendLiq = Valor(this, "TotVendLiq");
    Cancelamentos = Valor(this, "Cancelamentos");
    Descontos = Valor(this, "Descontos");
    Sangria = Valor(this, "Sangria");
    Suprimentos = Valor(this, "Suprimentos");
    Acrescimos = Valor(this, "Acrescimos");
    AcrescimoFinanc = Valor(this, "AcrescimoFinanc");
    const std::pair<QString, QWidget*> campos[] = {
        {QStringLiteral("ECF:"), ECF},
        {QStringLiteral("Data da Última Redução:"), DtUltRed},
        {QStringLiteral("Nº da Última Redução:"), NumUltRed},
        {QStringLiteral("Grande Total:"), GrdTotal},
        {QStringLiteral("Total Venda Líquida:"), TotVendLiq},
        {QStringLiteral("Cancelamentos:"), Cancelamentos},
        {QStringLiteral("Descontos:"), Descontos},
        {QStringLiteral("Sangria:"), Sangria},
        {QStringLiteral("Suprimentos:"), Suprimentos},
        {QStringLiteral("Acréscimos:"), Acrescimos},
        {QStringLiteral("Acréscimo Financeiro:"), AcrescimoFinanc}};
    int lin = 0;
    for (const auto& [rotulo, w] : campos) {
        grade->addWidget(new QLabel(rotulo, this), lin, 0);
        grade->addWidget(w, lin++, 1);
    }
    principal->addLayout(grade);
    auto* confirma = new QHBoxLayout;
    BtOk = Botao(this, "BtOk", QStringLiteral("&Ok"));
    BtCancelar = Botao(this, "BtCancelar", QStringLiteral("&Cancelar"));
    confirma->addWidget(BtOk);
    confirma->addWidget(BtCancelar);
    principal->addLayout(confirma);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* pesquisa = new QVBoxLayout(Panel2);
    auto* filtros = new QHBoxLayout;
    ECFPesq = new QLineEdit(Panel2);
    ECFPesq->setObjectName(QStringLiteral("ECFPesq"));
    ECFPesq->setMaxLength(4);
    DtUltRedPesq = new TEditData(Panel2);
    DtUltRedPesq->setObjectName(QStringLiteral("DtUltRedPesq"));
    filtros->addWidget(new QLabel(QStringLiteral("ECF:"), Panel2));
    filtros->addWidget(ECFPesq);
    filtros->addWidget(new QLabel(QStringLiteral("Data:"), Panel2));
    filtros->addWidget(DtUltRedPesq);
    pesquisa->addLayout(filtros);
    GridDados = new TGradeDados(Panel2);
    GridDados->setObjectName(QStringLiteral("GridDados"));
    pesquisa->addWidget(GridDados);
    auto* botoesPesquisa = new QHBoxLayout;
    btLimpar = Botao(Panel2, "btLimpar", QStringLiteral("&Limpar"));
    BtVoltar = Botao(Panel2, "BtVoltar", QStringLiteral("&Voltar"));
    botoesPesquisa->addWidget(btLimpar);
    botoesPesquisa->addWidget(BtVoltar);
    pesquisa->addLayout(botoesPesquisa);
    principal->addWidget(Panel2);
    Panel2->hide();
    BarraStatus = new QStatusBar(this);
    BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
    m_painel = new QLabel(this);
    BarraStatus->addWidget(m_painel);
    principal->addWidget(BarraStatus);

    connect(BtInc, &QPushButton::clicked, this, [this] { Escolhe(TOpcao::Inclusao); });
    connect(BtAlt, &QPushButton::clicked, this, [this] { Escolhe(TOpcao::Alteracao); });
    connect(BtExc, &QPushButton::clicked, this, [this] { Escolhe(TOpcao::Exclusao); });
    connect(BtCons, &QPushButton::clicked, this, [this] { Escolhe(TOpcao::Consulta); });
    connect(BtPesq, &QPushButton::clicked, this, [this] { Escolhe(TOpcao::Pesquisa); });
    connect(BtLista, &QPushButton::clicked, this, [this] { BtListaClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
    connect(BtVoltar, &QPushButton::clicked, this, [this] { BtVoltarClick(); });
    connect(btLimpar, &QPushButton::clicked, this, [this] {
        ECFPesq->clear();
        DtUltRedPesq->clear();
        m_ecfGeral->Close();
        GridDados->DefineDataSet(nullptr);
        ECFPesq->setFocus();
    });
    PEditEnabled(false);
    PButtonEnabled(true);
    PButtonConfCancEnabled(false);
    BtInc->setFocus();
}

TFDadosRedZ::~TFDadosRedZ() = default;

QList<TEditNumerico*> TFDadosRedZ::Valores() const
{
    return {GrdTotal, TotVendLiq, Cancelamentos, Descontos, Sangria, Suprimentos, Acrescimos, AcrescimoFinanc};
}

bool TFDadosRedZ::FMontaSqlECFGeral(const QString& ecf, const QString& data)
{
    return FAbreReducoesZ(*m_ecfGeral, LoginContext().CodEmpresa, ecf, FTextoParaData(data));
}

void TFDadosRedZ::PEditAtualiza()
{
    ECF->setText(m_ecfGeral->FieldByName(QStringLiteral("PDV")).AsString());
    DtUltRed->SetData(m_ecfGeral->FieldByName(QStringLiteral("DTULTRED")).AsDate());
    NumUltRed->setText(m_ecfGeral->FieldByName(QStringLiteral("NUMULTRED")).AsString());
    const QList<TEditNumerico*> v = Valores();
    for (int i = 0; i < v.size(); ++i)
        v[i]->SetValor(m_ecfGeral->FieldByName(QLatin1String(ColunasReducaoZ[i])).AsFloat());
}

void TFDadosRedZ::PEditClear()
{
    ECF->clear();
    DtUltRed->clear();
    NumUltRed->clear();
    for (TEditNumerico* e : Valores())
        e->SetValor(0);
}

void TFDadosRedZ::PEditEnabled(bool habilita)
{
    ECF->setEnabled(habilita);
    DtUltRed->setEnabled(habilita);
    NumUltRed->setEnabled(habilita);
    for (TEditNumerico* e : Valores())
        e->setEnabled(habilita);
}

void TFDadosRedZ::PButtonEnabled(bool habilita)
{
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq})
        b->setEnabled(habilita);
}

void TFDadosRedZ::PButtonConfCancEnabled(bool habilita)
{
    BtOk->setEnabled(habilita);
    BtCancelar->setEnabled(habilita);
}

void TFDadosRedZ::Escolhe(TOpcao opcao)
{
    if (opcao != TOpcao::Inclusao && !FMontaSqlECFGeral(QString(), QString())) {
        MsgAviso(QStringLiteral("Não Existe Dados Gerais da Redução Z Cadastrado !"));
        PEditClear();
        return;
    }
    if (opcao == TOpcao::Inclusao)
        PEditClear();
    if (opcao == TOpcao::Consulta && m_escolhaPesquisa && !m_ecfGeral->IsEmpty())
        PEditAtualiza();
    if (opcao == TOpcao::Pesquisa) {
        m_operacao.Inicia(opcao);
        m_escolhaPesquisa = true;
        m_painel->setText(QStringLiteral("Pesquisa"));
        Panel2->show();
        m_ecfGeral->Close();
        PButtonEnabled(false);
        ECFPesq->setFocus();
        return;
    }
    if (opcao == TOpcao::Consulta)
        m_consultado = true;
    PExecutaOpcao(opcao);
}

void TFDadosRedZ::PExecutaOpcao(TOpcao opcao)
{
    const bool consultado = m_consultado;
    m_operacao.Inicia(opcao);
    PButtonConfCancEnabled(true);
    PButtonEnabled(false);
    ECF->setEnabled(true);
    DtUltRed->setEnabled(true);
    if (opcao == TOpcao::Inclusao) {
        m_painel->setText(QStringLiteral("Inclusão"));
        PEditClear();
        PEditEnabled(true);
        ECF->setFocus();
    } else if (opcao == TOpcao::Alteracao) {
        m_painel->setText(QStringLiteral("Alteração"));
        if (consultado) {
            PEditEnabled(true);
            ECF->setEnabled(false);
            DtUltRed->setEnabled(false);
            NumUltRed->setEnabled(false);
            GrdTotal->setFocus();
        } else {
            PEditClear();
            PEditEnabled(false);
            ECF->setEnabled(true);
            DtUltRed->setEnabled(true);
            ECF->setFocus();
        }
        m_consultado = false;
    } else if (opcao == TOpcao::Exclusao) {
        m_painel->setText(QStringLiteral("Exclusão"));
        if (consultado) {
            PEditEnabled(false);
            BtOk->setFocus();
        } else {
            PEditClear();
            PEditEnabled(false);
            ECF->setEnabled(true);
            DtUltRed->setEnabled(true);
            ECF->setFocus();
        }
        m_consultado = false;
    } else if (opcao == TOpcao::Consulta) {
        m_painel->setText(QStringLiteral("Consulta"));
        PEditEnabled(false);
        ECF->setEnabled(true);
        DtUltRed->setEnabled(true);
        ECF->setFocus();
        if (m_escolhaPesquisa) {
            m_escolhaPesquisa = false;
            m_consultado = true;
            PEditEnabled(false);
            PButtonEnabled(false);
            BtOk->setEnabled(false);
            BtAlt->setEnabled(true);
            BtExc->setEnabled(true);
            BtCancelar->setEnabled(true);
            BtCancelar->setFocus();
        }
    }
}

bool TFDadosRedZ::DtUltRedExit(TEditData* campo)
{
    const bool pesquisa = m_operacao == TOpcao::Pesquisa;
    if (!pesquisa) {
        if (campo->Vazia()) {
            MsgAviso(QStringLiteral("Data da Última Redução Z não pode ficar em branco !!!"));
            campo->clear();
            campo->setFocus();
            return false;
        }
        const QString completa = CompletaData(campo->text());
        if (!FDataValida(completa)) {
            MsgAviso(QStringLiteral("Data Inválida !!!"));
            campo->clear();
            campo->setFocus();
            return false;
        }
        campo->setText(completa);
    }
    if (pesquisa) {
        if (!FMontaSqlECFGeral(ECFPesq->text(), DtUltRedPesq->Data())) {
            MsgAviso(QStringLiteral("Não foi Localizado Dados da Redução neste ECF e Data !"));
            ECFPesq->clear();
            DtUltRedPesq->clear();
            ECFPesq->setFocus();
            return false;
        }
        GridDados->DefineDataSet(m_ecfGeral.get());
        GridDados->setFocus();
        return false;
    }
    const bool achou = FMontaSqlECFGeral(ECF->text(), DtUltRed->Data());
    if (m_operacao == TOpcao::Inclusao) {
        if (achou) {
            MsgAviso(QStringLiteral("Dados da Redução já cadastrado !"));
            PEditClear();
            ECF->setFocus();
            return false;
        }
    } else if (!achou) {
        MsgAviso(QStringLiteral("Não foi Localizado Dados da Redução neste ECF e Data !"));
        PEditClear();
        ECF->setFocus();
        return false;
    }
    if (m_operacao != TOpcao::Inclusao)
        PEditAtualiza();
    if (m_operacao == TOpcao::Exclusao) {
        PEditEnabled(false);
        BtOk->setFocus();
    } else if (m_operacao == TOpcao::Consulta) {
        PEditEnabled(false);
        BtOk->setEnabled(false);
        BtCancelar->setEnabled(true);
        BtAlt->setEnabled(true);
        BtExc->setEnabled(true);
        m_consultado = true;
        BtCancelar->setFocus();
    } else {
        PEditEnabled(true);
        ECF->setEnabled(false);
        DtUltRed->setEnabled(false);
        NumUltRed->setFocus();
    }
    return false;
}

bool TFDadosRedZ::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape) {
        if (BtInc->isEnabled())
            close();
        else
            BtCancelarClick();
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        QWidget* w = ControleDaTecla();
        if (m_escolhaPesquisa && w == GridDados && m_ecfGeral->Active() && !m_ecfGeral->IsEmpty()) {
            const int linha = GridDados->currentIndex().isValid() ? GridDados->currentIndex().row() : 0;
            m_ecfGeral->SetRecNo(linha);
            Panel2->hide();
            ECFPesq->clear();
            DtUltRedPesq->clear();
            m_operacao.Cancela();
            PEditAtualiza();
            m_consultado = false;
            PExecutaOpcao(TOpcao::Consulta);
            return true;
        }
        if (w == ECF)
            ECF->setText(ZeroEsquerda(ECF->text(), 4));
        else if (w == ECFPesq && !ECFPesq->text().isEmpty())
            ECFPesq->setText(ZeroEsquerda(ECFPesq->text(), 4));
        else if (w == NumUltRed)
            NumUltRed->setText(ZeroEsquerda(NumUltRed->text(), 4));
        else if (w == DtUltRed || w == DtUltRedPesq) {
            DtUltRedExit(static_cast<TEditData*>(w));
            return true;
        }
    }
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFDadosRedZ::TeclaFuncao(int numero)
{
    QPushButton* b = nullptr;
    switch (numero) {
    case 2: b = BtInc; break;
    case 3: b = BtAlt; break;
    case 4: b = BtExc; break;
    case 5: b = BtCons; break;
    case 6: b = BtLista; break;
    case 8: b = BtPesq; break;
    default: return false;
    }
    if (b->isEnabled())
        b->click();
    return true;
}

void TFDadosRedZ::BtOkClick()
{
    const QString empresa = LoginContext().CodEmpresa;
    try {
        if (m_operacao == TOpcao::Inclusao || m_operacao == TOpcao::Alteracao) {
            TReducaoZ r;
            r.Ecf = ECF->text();
            r.Data = DtUltRed->DataValor();
            r.Numero = NumUltRed->text();
            const QList<TEditNumerico*> v = Valores();
            for (int i = 0; i < v.size(); ++i)
                r.Valores[i] = v[i]->Valor();
            PGravaReducaoZ(*m_ecfGeral, empresa, r, m_operacao == TOpcao::Inclusao);
            if (m_operacao == TOpcao::Alteracao)
                PEditEnabled(false);
        } else if (m_operacao == TOpcao::Exclusao) {
            if (MsgPergunta(QStringLiteral("Confirma exclusão destes Dados ?"))) {
                if (!FExcluiReducaoZ(*m_ecfGeral, empresa, ECF->text(), DtUltRed->DataValor())) {
                    MsgAviso(QStringLiteral("Dados Não Excluído, não foi localizado !"));
                    PEditClear();
                    return;
                }
                PEditEnabled(false);
            }
        }
    } catch (const Exception& e) {
        // The typed values stay on screen.
        MsgErro(e.Message());
        return;
    }
    ECF->setEnabled(true);
    DtUltRed->setEnabled(true);
    PEditClear();
    ECF->setFocus();
}

void TFDadosRedZ::BtCancelarClick()
{
    m_painel->clear();
    if (m_operacao == TOpcao::Pesquisa)
        Panel2->hide();
    m_operacao.Cancela();
    m_escolhaPesquisa = false;
    m_consultado = false;
    PEditClear();
    PEditEnabled(false);
    PButtonEnabled(true);
    PButtonConfCancEnabled(false);
    BtInc->setFocus();
}

void TFDadosRedZ::BtVoltarClick()
{
    Panel2->hide();
    m_escolhaPesquisa = false;
    m_operacao.Cancela();
    ECFPesq->clear();
    DtUltRedPesq->clear();
    PEditEnabled(false);
    PButtonConfCancEnabled(false);
    PButtonEnabled(true);
    BtInc->setFocus();
}

void TFDadosRedZ::BtListaClick()
{
    m_painel->setText(QStringLiteral("Listar"));
    TTelaImp tela(this, m_ecfGeral->Connection());
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = objectName();
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta != QLatin1String("C"))
        PGeraImpressao(resposta == QLatin1String("V"));
    m_painel->clear();
}

void TFDadosRedZ::PGeraImpressao(bool previa)
{
    TPrintFast pf(this);
    pf.setObjectName(QStringLiteral("PFDados"));
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.QtLines = 60;
    pf.Preview = previa;
    pf.PageHeader = true;
    pf.HeaderData.Title1 = QStringLiteral("Relatório Dados Gerais da Redução Z");
    pf.HeaderData.Left2 = LoginContext().NomeFilial;
    pf.HeaderData.Left3 = LoginContext().NomeSistema;
    pf.HeaderData.ColHeader1 = QStringLiteral(
        "ECF,000;DT.ULT.RED.,006;NºULT.RED.,018;GRANDE TOTAL,033;TOT.VENDA LIQ.,048;CANCELAMENTOS,066;DESCONTOS,087;"
        "SANGRIA,106;SUPRIMENTO,120;ACRESCIMOS,135;ACRESC.FINAN.,147");
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, m_ecfGeral->Connection());
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, m_ecfGeral->Connection());
    if (!ConfiguraPrintFast(pf, QStringLiteral("FDadosRedZ"), relatorP, rlPadrao))
        return;
    pf.PageWidth = 160;
    PListaReducoesZ(*m_ecfGeral, LoginContext().CodEmpresa, pf);
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
}
