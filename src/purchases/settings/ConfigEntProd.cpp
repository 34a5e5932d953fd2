#include "purchases/settings/ConfigEntProd.h"
#include "purchases/settings/ParametrosConfigEntProd.h"

#include "core/ui/AreaRolagem.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/MascaraEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

TFConfigEntProd::TObservadorGravacao& Observador()
{
    static TFConfigEntProd::TObservadorGravacao o;
    return o;
}

QString FSimNao(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

QCheckBox* Caixa(const char* nome, const QString& texto, QWidget* pai)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

TEditNumerico* Numero(const char* nome, int decimais, QWidget* pai)
{
    auto* e = new TEditNumerico(pai, decimais);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// The stored "S" checks the box; anything else leaves it unchecked.
void MarcaSimNao(QCheckBox* c, const TLinhaParametrosEntProd& linha, const char* coluna)
{
    c->setChecked(linha.SimNao(coluna));
}

} // namespace

TFConfigEntProd::TFConfigEntProd(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfigEntProd"));
    setWindowTitle(QStringLiteral("Configurações de Entrada de Nota Fiscal"));

    auto* geral = new QGroupBox(QStringLiteral("Configurações"), this);
    auto* g = new QGridLayout(geral);
    int linha = 0;
    ConfGradeEntNF = new TGrupoRadio(QStringLiteral("ConfGradeEntNF"), QStringLiteral("Grade Composta na Entrada de NF"),
                                     {QStringLiteral("Selecionar grade antes de lançar qtde"),
                                      QStringLiteral("Somente selecionar qtde")},
                                     {QStringLiteral("0"), QStringLiteral("1")}, geral);
    TipoControleSubst = new TGrupoRadio(QStringLiteral("TipoControleSubst"),
                                        QStringLiteral("Tipo Cálculo Substituição Tributária na Entrada"),
                                        {QStringLiteral("Por débito e crédito"), QStringLiteral("Por rateio")},
                                        {QStringLiteral("1"), QStringLiteral("2")}, geral, 2);
    GravaPrincipalFornecEntProd = new TGrupoRadio(
        QStringLiteral("GravaPrincipalFornecEntProd"), QStringLiteral("Substituir fornecedor do produto na entrada de NF"),
        {QStringLiteral("Sim"), QStringLiteral("Pedir confirmação"), QStringLiteral("Não")},
        {QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("N")}, geral, 2);
    g->addWidget(ConfGradeEntNF, linha, 0);
    g->addWidget(TipoControleSubst, linha, 1);
    g->addWidget(GravaPrincipalFornecEntProd, ++linha, 0);

    auto* decimais = new QGroupBox(QStringLiteral("Decimais na Ent. de NF e Entradas/Saídas"), geral);
    auto* gd = new QGridLayout(decimais);
    DecimaisQtdeEnt = Numero("DecimaisQtdeEnt", 0, decimais);
    DecimaisQtdeEnt->setMaxLength(1);
    DecimaisVlrEnt = Numero("DecimaisVlrEnt", 0, decimais);
    DecimaisVlrEnt->setMaxLength(1);
    gd->addWidget(new QLabel(QStringLiteral("Na quantidade dos produtos..........................:"), decimais), 0, 0);
    gd->addWidget(DecimaisQtdeEnt, 0, 1);
    gd->addWidget(new QLabel(QStringLiteral("No preço/desconto valor unitários.................:"), decimais), 1, 0);
    gd->addWidget(DecimaisVlrEnt, 1, 1);
    g->addWidget(decimais, linha, 1);

    auto* frete = new QGroupBox(QStringLiteral("Conhecimento de Frete"), geral);
    auto* gf = new QHBoxLayout(frete);
    Frete = new QLineEdit(frete);
    Frete->setObjectName(QStringLiteral("Frete"));
    Frete->setMaxLength(2);
    connect(Frete, &QLineEdit::textEdited, Frete, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int p = Frete->cursorPosition();
            Frete->setText(t.toUpper());
            Frete->setCursorPosition(p);
        }
    });
    ContaCaixaFrete = new QLineEdit(frete);
    ContaCaixaFrete->setObjectName(QStringLiteral("ContaCaixaFrete"));
    ContaCaixaFrete->setInputMask(FMascaraEditQt(QStringLiteral("99.99.999;0;_")));
    MostraContaCaixaFrete = new QComboBox(frete);
    MostraContaCaixaFrete->setObjectName(QStringLiteral("MostraContaCaixaFrete"));
    MostraContaCaixaFrete->setMinimumWidth(220);
    gf->addWidget(new QLabel(QStringLiteral("Tipo Doc."), frete));
    gf->addWidget(Frete);
    gf->addWidget(new QLabel(QStringLiteral("Conta Cx."), frete));
    gf->addWidget(ContaCaixaFrete);
    gf->addWidget(MostraContaCaixaFrete, 1);
    g->addWidget(frete, ++linha, 0, 1, 2);

    rgDifNFEntradaProd = new TGrupoRadio(
        QStringLiteral("rgDifNFEntradaProd"), QStringLiteral("Notas de entrada com diferença"),
        {QStringLiteral("Não avisa"), QStringLiteral("Avisa e aceita"), QStringLiteral("Avisa, bloqueia e pede senha"),
         QStringLiteral("Não aceita")},
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, geral, 2);
    g->addWidget(rgDifNFEntradaProd, ++linha, 0);
    auto* tolerancia = new QHBoxLayout;
    TolDifNFEntrada = Numero("TolDifNFEntrada", 2, geral);
    tolerancia->addWidget(new QLabel(QStringLiteral("Tolerância de diferença......................:"), geral));
    tolerancia->addWidget(TolDifNFEntrada);
    g->addLayout(tolerancia, linha, 1);

    CkPegaPrecoUltEnt = Caixa("CkPegaPrecoUltEnt", QStringLiteral("Pega preço da última entrada"), geral);
    SolicitaSenhaAlteraNf = Caixa("SolicitaSenhaAlteraNf", QStringLiteral("Solicitar senha na alteração da Nf"), geral);
    BloqueiaAlteracaoQtItemNf =
        Caixa("BloqueiaAlteracaoQtItemNf", QStringLiteral("Bloquear alteração da quantidade do item"), geral);
    GeraContasPagarFinal = Caixa("GeraContasPagarFinal", QStringLiteral("Gerar o contas a pagar ao final da nota"), geral);
    CkGeraFinancDtEntrada =
        Caixa("CkGeraFinancDtEntrada", QStringLiteral("Gerar financeiro pela data de entrada da nota fiscal"), geral);
    int coluna = 0;
    for (QCheckBox* c : {CkPegaPrecoUltEnt, SolicitaSenhaAlteraNf, BloqueiaAlteracaoQtItemNf, GeraContasPagarFinal,
                         CkGeraFinancDtEntrada}) {
        if (coluna == 0)
            ++linha;
        g->addWidget(c, linha, coluna);
        coluna = 1 - coluna;
    }

    auto* oc = new QGroupBox(QStringLiteral(" Integração com Ordem de Compras "), geral);
    oc->setObjectName(QStringLiteral("GBOrdemCompra"));
    auto* go = new QGridLayout(oc);
    ImportarOC = new TGrupoRadio(QStringLiteral("ImportarOC"), QStringLiteral("Importar OC"),
                                 {QStringLiteral("Parcial"), QStringLiteral("Completa")},
                                 {QStringLiteral("P"), QStringLiteral("C")}, oc, 2);
    ObrigatorioOCEntProd = Caixa("ObrigatorioOCEntProd", QStringLiteral("Obrigatório OC na entrada de NF."), oc);
    ProdNaoCadOC = new TGrupoRadio(QStringLiteral("ProdNaoCadOC"), QStringLiteral("Produtos não cadastrados na OC"),
                                   {QStringLiteral("Avisar"), QStringLiteral("Proibir")},
                                   {QStringLiteral("1"), QStringLiteral("2")}, oc, 2);
    CkBloqueiaEntQuantMaiorOC =
        Caixa("CkBloqueiaEntQuantMaiorOC", QStringLiteral("Bloqueia entrada de quantidade maior que da OC"), oc);
    PercTolPrecoOc = Numero("PercTolPrecoOc", 2, oc);
    PercTolQtdeOc = Numero("PercTolQtdeOc", 2, oc);
    Label68 = new QLabel(QStringLiteral("% de tolerância sobre a quantidade dos materiais da OC:"), oc);
    Label68->setObjectName(QStringLiteral("Label68"));
    SolicitaSenhaImportaItemOc =
        Caixa("SolicitaSenhaImportaItemOc", QStringLiteral("Solicitar senha ao importar itens individuais de OC"), oc);
    ValorTolerancia = Numero("ValorTolerancia", 2, oc);
    go->addWidget(ImportarOC, 0, 0);
    go->addWidget(ObrigatorioOCEntProd, 0, 1);
    go->addWidget(ProdNaoCadOC, 1, 0);
    go->addWidget(CkBloqueiaEntQuantMaiorOC, 1, 1);
    go->addWidget(new QLabel(QStringLiteral("% de tolerância  sobre o preço dos produtos da OC........:"), oc), 2, 0);
    go->addWidget(PercTolPrecoOc, 2, 1);
    go->addWidget(Label68, 3, 0);
    go->addWidget(PercTolQtdeOc, 3, 1);
    go->addWidget(SolicitaSenhaImportaItemOc, 4, 0, 1, 2);
    go->addWidget(new QLabel(QStringLiteral("Valor de tolerância  sobre o preço dos produtos da OC...:"), oc), 5, 0);
    go->addWidget(ValorTolerancia, 5, 1);
    g->addWidget(oc, ++linha, 0, 1, 2);

    CkSolicitaMargemST =
        Caixa("CkSolicitaMargemST", QStringLiteral("Solicitar margem de Lucro de Substituição Tributária"), geral);
    CkTodasContasCxa = Caixa("CkTodasContasCxa", QStringLiteral("Mostrar todas as contas caixa (Débito e Crédito)"), geral);
    PermitiDtEntDiferenteDtMov =
        Caixa("PermitiDtEntDiferenteDtMov",
              QStringLiteral("Permitir informar data de entrada diferente da data de movimento"), geral);
    AlterarFilialPag = Caixa("AlterarFilialPag", QStringLiteral("Permite alterar filial a ser gerado financeiro"), geral);
    DtFreteEmBranco = Caixa("DtFreteEmBranco", QStringLiteral("Data de vencimento do frete pode ficar vazia"), geral);
    DtFreteEmBranco->setToolTip(QStringLiteral("Com o parâmetro marcado o contas a pagar relativo ao frete de "
                                               "conhecimento só poderá ser lançado manualmente."));
    ObgPlacaVeiculo = Caixa("ObgPlacaVeiculo",
                            QStringLiteral("Obriga informar placa do veículo da transportadora (Ato Cotepe)"), geral);
    CkPermiteValorTotalItens =
        Caixa("CkPermiteValorTotalItens",
              QStringLiteral("Permite informar vlr total dos itens e o sistema calcular vlr unitário?"), geral);
    ckAlterarUnidEntr = Caixa("ckAlterarUnidEntr", QStringLiteral("Permite alterar unidade de entrada"), geral);
    CbExibirReferencia = Caixa("CbExibirReferencia",
                               QStringLiteral("Exibir referência dos produtos na sugestão de preço de venda"), geral);
    coluna = 0;
    for (QCheckBox* c : {CkSolicitaMargemST, CkTodasContasCxa, PermitiDtEntDiferenteDtMov, AlterarFilialPag,
                         DtFreteEmBranco, ObgPlacaVeiculo, CkPermiteValorTotalItens, ckAlterarUnidEntr,
                         CbExibirReferencia}) {
        if (coluna == 0)
            ++linha;
        g->addWidget(c, linha, coluna);
        coluna = 1 - coluna;
    }

    BtSalvarConf = new QPushButton(QStringLiteral("&Ok"), this);
    BtSalvarConf->setObjectName(QStringLiteral("BtSalvarConf"));
    BtCancelarConf = new QPushButton(QStringLiteral("&Sair"), this);
    BtCancelarConf->setObjectName(QStringLiteral("BtCancelarConf"));
    for (QPushButton* b : {BtSalvarConf, BtCancelarConf})
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtSalvarConf);
    botoes->addWidget(BtCancelarConf);
    auto* v = new QVBoxLayout(this);
    v->addWidget(geral);
    v->addLayout(botoes);
    // Taller than a 768-line screen: the settings scroll, the buttons stay below.
    FPoeCorpoEmRolagem(this, 1);

    connect(TipoControleSubst, &TGrupoRadio::Escolhido, this, [this] { TipoControleSubstClick(); });
    connect(ImportarOC, &TGrupoRadio::Escolhido, this, [this] { ImportarOCClick(); });
    // The code moves the list to its account; a row chosen in the list writes its code.
    connect(ContaCaixaFrete, &QLineEdit::textChanged, this, [this] {
        if (MostraContaCaixaFrete->hasFocus())
            return;
        MostraContaCaixaFrete->setCurrentIndex(MostraContaCaixaFrete->findData(CodigoContaFrete()));
    });
    connect(MostraContaCaixaFrete, &QComboBox::activated, this, [this](int indice) {
        ContaCaixaFrete->setText(MostraContaCaixaFrete->itemData(indice).toString());
    });
    connect(BtSalvarConf, &QPushButton::clicked, this, [this] { BtSalvarConfClick(); });
    connect(BtCancelarConf, &QPushButton::clicked, this, &QDialog::reject);

    try {
        PCarregaParametros();
        PHabilitaMargemST();
        m_carregado = true;
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Erro ao carregar as configurações!\rErro: ") + QString::fromUtf8(e.what()));
    }
}

void TFConfigEntProd::DefineObservadorGravacao(TObservadorGravacao observador)
{
    Observador() = std::move(observador);
}

TConexao* TFConfigEntProd::Conexao() const { return ConexaoPrincipal(); }

TConsultasConfigEntProd TFConfigEntProd::Consultas() const { return TConsultasConfigEntProd(Conexao()); }

QString TFConfigEntProd::CodigoContaFrete() const
{
    QString c = ContaCaixaFrete->text();
    c.remove(QLatin1Char('.'));
    return c.trimmed();
}

void TFConfigEntProd::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    if (!m_mostrado) {
        m_mostrado = true;
        // Settings that could not be read: the window does not stay.
        if (!m_carregado)
            QTimer::singleShot(0, this, &QDialog::reject);
        else
            ConfGradeEntNF->setFocus();
    }
}

void TFConfigEntProd::PCarregaParametros()
{
    const TConsultasConfigEntProd consultas = Consultas();
    const auto contasFrete = consultas.ContasFrete();
    MostraContaCaixaFrete->clear();
    for (const auto& [conta, descricao] : contasFrete)
        MostraContaCaixaFrete->addItem(descricao, conta);
    MostraContaCaixaFrete->setCurrentIndex(-1);

    const TLinhaParametrosEntProd fat = consultas.ParaFat();
    const auto texto = [](const TLinhaParametrosEntProd& l, const char* c) { return l.Texto(c); };
    const auto numero = [](const TLinhaParametrosEntProd& l, const char* c) { return l.Numero(c); };
    MarcaSimNao(ObrigatorioOCEntProd, fat, "OBRIGATORIOOCENTPROD");
    ImportarOC->DefineValor(texto(fat, "IMPORTAROC") == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("P"));
    MarcaSimNao(GeraContasPagarFinal, fat, "GERACONTASPAGARFINAL");
    MarcaSimNao(SolicitaSenhaAlteraNf, fat, "SOLICITASENHAALTERANF");
    MarcaSimNao(SolicitaSenhaImportaItemOc, fat, "SOLICITASENHAIMPORTAITEMOC");
    MarcaSimNao(BloqueiaAlteracaoQtItemNf, fat, "BLOQUEIAALTERACAOQTITEMNF");
    MarcaSimNao(CkBloqueiaEntQuantMaiorOC, fat, "BLOQUEIAENTQUANTMAIOROC");
    ProdNaoCadOC->DefineValor(QStringLiteral("1"));
    ProdNaoCadOC->DefineValor(texto(fat, "PRODNAOCADOC"));
    PercTolPrecoOc->SetValor(numero(fat, "PERCTOLPRECOOC"));
    PercTolQtdeOc->SetValor(numero(fat, "PERCTOLQTDEOC"));
    const QString grava = texto(fat, "GRAVAPRINCIPALFORNECENTPROD");
    GravaPrincipalFornecEntProd->DefineValor(grava == QLatin1String("S") || grava == QLatin1String("P")
                                                 ? grava
                                                 : QStringLiteral("N"));
    DecimaisQtdeEnt->SetValor(numero(fat, "DECIMAISQTDEENT"));
    DecimaisVlrEnt->SetValor(numero(fat, "DECIMAISVLRENT"));
    TipoControleSubst->Limpa();
    TipoControleSubst->DefineValor(texto(fat, "TIPOCONTROLESUBST"));
    Frete->setText(texto(fat, "TIPODOCPAGARFRETE"));
    ConfGradeEntNF->DefineValor(QStringLiteral("1"));
    ConfGradeEntNF->DefineValor(texto(fat, "CONFGRADEENTNF"));
    MarcaSimNao(CbExibirReferencia, fat, "EXIBE_REF_PROD");

    const TLinhaParametrosEntProd nf = consultas.ParaNf();
    MarcaSimNao(CkGeraFinancDtEntrada, nf, "GERARPAGARDTENTRADA");
    ContaCaixaFrete->setText(texto(nf, "CONTACXAFRETEENTRADA"));
    MarcaSimNao(CkSolicitaMargemST, nf, "SOLICITAMARGEMST");
    MarcaSimNao(CkTodasContasCxa, nf, "CONTASDEBCREDENTPROD");
    MarcaSimNao(PermitiDtEntDiferenteDtMov, nf, "PERMITIRDTENTDIFERENTEDTMOV");
    MarcaSimNao(AlterarFilialPag, nf, "GERARFINANCEIROEMOUTRAFILIAL");
    MarcaSimNao(DtFreteEmBranco, nf, "PERMITEVENCTOFRETEEMBRANCO");
    MarcaSimNao(ObgPlacaVeiculo, nf, "OBRIGAINFORMARPLACA");
    MarcaSimNao(CkPermiteValorTotalItens, nf, "SOLICITAVLRTOTALITEMNFENT");
    ckAlterarUnidEntr->setChecked(texto(nf, "ALTERARUNIDENTR") == QLatin1String("1"));

    const TLinhaParametrosEntProd tlm = consultas.ParaTlm();
    MarcaSimNao(CkPegaPrecoUltEnt, tlm, "PEGAPRECOULTIMAENTRADA");
    ValorTolerancia->SetValor(numero(tlm, "VLRTOLPRODOC"));

    const TLinhaParametrosEntProd cad = consultas.ParaCad();
    rgDifNFEntradaProd->DefineValor(QStringLiteral("0"));
    rgDifNFEntradaProd->DefineValor(texto(cad, "DIFNFENTRADAPROD"));
    TolDifNFEntrada->SetValor(numero(cad, "TOLDIFNFENTRADA"));

    // Loading runs the radio groups' own rules.
    const bool margem = CkSolicitaMargemST->isChecked();
    TipoControleSubstClick();
    CkSolicitaMargemST->setChecked(margem);
    ImportarOCClick();
}

void TFConfigEntProd::PHabilitaMargemST()
{
    // The box keeps its stored state either way.
    CkSolicitaMargemST->setEnabled(Consultas().TipoControleSubst() == QLatin1String("1"));
}

void TFConfigEntProd::TipoControleSubstClick()
{
    if (TipoControleSubst->ItemIndex() == 1) {
        CkSolicitaMargemST->setEnabled(false);
        CkSolicitaMargemST->setChecked(false);
    } else if (TipoControleSubst->ItemIndex() == 0) {
        CkSolicitaMargemST->setEnabled(true);
    }
}

void TFConfigEntProd::ImportarOCClick()
{
    const bool parcial = ImportarOC->ItemIndex() != 1;
    Label68->setEnabled(parcial);
    PercTolQtdeOc->setEnabled(parcial);
    if (!parcial)
        PercTolQtdeOc->clear();
}

bool TFConfigEntProd::FValidaContaCaixaFrete()
{
    const QString codigo = CodigoContaFrete();
    if (codigo.isEmpty() || MostraContaCaixaFrete->findData(codigo) >= 0)
        return true;
    MsgAviso(QStringLiteral("Conta Caixa inexistente!"));
    ContaCaixaFrete->clear();
    ContaCaixaFrete->setFocus();
    return false;
}

bool TFConfigEntProd::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !FListaAberta(this)) {
        QWidget* controle = ControleDaTecla();
        if (controle == ContaCaixaFrete || controle == MostraContaCaixaFrete) {
            if (controle == MostraContaCaixaFrete && CodigoContaFrete().isEmpty()) {
                MostraContaCaixaFrete->showPopup();
                return true;
            }
            if (!FValidaContaCaixaFrete())
                return true;
        }
    }
    if (tecla == Qt::Key_Escape && FListaAberta(this)) {
        MostraContaCaixaFrete->hidePopup();
        ContaCaixaFrete->clear();
        ContaCaixaFrete->setFocus();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

void TFConfigEntProd::PGravaParametros()
{
    const auto avisa = [](const char* tabela) {
        if (Observador())
            Observador()(QString::fromLatin1(tabela));
    };
    avisa("PARAFAT");
    const TConsultasConfigEntProd consultas = Consultas();
    QVariantMap fat;
    const auto p = [&fat](const char* nome) -> QVariant& { return fat[QString::fromLatin1(nome)]; };
    p("PGRAVAPRINCIPALFORNECENTPROD") = GravaPrincipalFornecEntProd->Valor();
    p("PDECIMAISQTDEENT") = DecimaisQtdeEnt->Valor();
    p("PDECIMAISVLRENT") = DecimaisVlrEnt->Valor();
    p("PTIPOCONTROLESUBST") = TipoControleSubst->ItemIndex() + 1;
    p("PTIPODOCPAGARFRETE") = Frete->text();
    p("PCONFGRADEENTNF") = ConfGradeEntNF->ItemIndex();
    p("POBRIGATORIOOCENTPROD") = FSimNao(ObrigatorioOCEntProd);
    p("PPRODNAOCADOC") = ProdNaoCadOC->ItemIndex() + 1;
    p("PPERCTOLPRECOOC") = PercTolPrecoOc->Valor();
    p("PPERCTOLQTDEOC") = PercTolQtdeOc->Valor();
    p("PGERACONTASPAGARFINAL") = FSimNao(GeraContasPagarFinal);
    p("PSOLICITASENHAALTERANF") = FSimNao(SolicitaSenhaAlteraNf);
    p("PSOLICITASENHAIMPORTAITEMOC") = FSimNao(SolicitaSenhaImportaItemOc);
    p("PBLOQUEIAALTERACAOQTITEMNF") = FSimNao(BloqueiaAlteracaoQtItemNf);
    p("PBLOQUEIAENTQUANTMAIOROC") = FSimNao(CkBloqueiaEntQuantMaiorOC);
    p("PIMPORTAROC") = ImportarOC->ItemIndex() == 1 ? QStringLiteral("C") : QStringLiteral("P");
    p("PEXIBE_REF_PROD") = FSimNao(CbExibirReferencia);
    consultas.GravaParaFat(fat);

    avisa("PARACAD");
    consultas.GravaParaCad({{QStringLiteral("PTOLDIFNFENTRADA"), TolDifNFEntrada->Valor()},
                            {QStringLiteral("PDIFNFENTRADAPROD"), rgDifNFEntradaProd->ItemIndex()}});

    avisa("PARANF");
    QVariantMap nf;
    const auto pn = [&nf](const char* nome) -> QVariant& { return nf[QString::fromLatin1(nome)]; };
    pn("PGERARPAGARDTENTRADA") = FSimNao(CkGeraFinancDtEntrada);
    pn("PCONTACXFRETEENTRADA") = CodigoContaFrete();
    pn("PSOLICITAMARGEMST") = FSimNao(CkSolicitaMargemST);
    pn("PCONTASDEBCREDENTPROD") = FSimNao(CkTodasContasCxa);
    pn("PPERMITIRDTENTDIFERENTEDTMOV") = FSimNao(PermitiDtEntDiferenteDtMov);
    pn("GERARFINANCEIROEMOUTRAFILIAL") = FSimNao(AlterarFilialPag);
    pn("PPERMITEVENCTOFRETEEMBRANCO") = FSimNao(DtFreteEmBranco);
    pn("POBRIGAINFORMARPLACA") = FSimNao(ObgPlacaVeiculo);
    pn("SOLICITAVLRTOTALITEMNFENT") = FSimNao(CkPermiteValorTotalItens);
    pn("ALTERARUNIDENTR") = ckAlterarUnidEntr->isChecked() ? 1 : 0;
    consultas.GravaParaNf(nf);

    avisa("PARATLM");
    consultas.GravaParaTlm({{QStringLiteral("PPEGAPRECOULTIMAENTRADA"), FSimNao(CkPegaPrecoUltEnt)},
                            {QStringLiteral("PVlrTolProdOC"), ValorTolerancia->Valor()}});
}

void TFConfigEntProd::BtSalvarConfClick()
{
    // A freight account typed and left without Enter is checked here too.
    if (!FValidaContaCaixaFrete())
        return;
    // The manager's confirmation when PARACAD asks for it (the dialog, named
    // after this window, records the audit row).
    QString solicita;
    try {
        solicita = Consultas().SolicitaSenhaAlcada();
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Ocorreu um erro ao buscar o parametro \"solicitasenhaalcadaparametros,\"\r") +
                QString::fromUtf8(e.what()));
        return;
    }
    if (solicita == QLatin1String("S")) {
        const int r = AbreTelaModal(QStringLiteral("TFSenhaLParam"), [](QWidget* w) {
            w->setProperty("Texto", QStringLiteral("FConfigEntProd"));
        });
        if (r != QDialog::Accepted)
            return;
    }
    try {
        TTransacao t(Conexao());
        PGravaParametros();
        t.Confirma();
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Erro ao Salvar as Configurações\rMotivo: ") + QString::fromUtf8(e.what()));
        return;
    }
    MsgInformacao(QStringLiteral("Configuração salva com sucesso.\rPara que as alterações entrem em vigor, é "
                                 "nescessário sair \re entrar novamente na Tela de Entrada de Nota Fiscal."));
    accept();
}

void RegistraConfigEntProd(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFConfigEntProd"), [](QWidget* pai) { return new TFConfigEntProd(pai); });
}
