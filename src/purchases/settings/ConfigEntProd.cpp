/*
 * Builds the purchase-entry settings dialog from declaration tables, loads it from the four
 * parameter tables and saves it back. The constructor declares each group into one page whose
 * column list m_colunas is filled by PCarregaParametros from TConsultasConfigEntProd::Valores and
 * read by PGravaParametros for Grava. A control's column name is therefore the key that ties it to
 * the SELECTs and to the update parameters. The radio handlers enable or clear dependent controls,
 * two connections keep the account code and its list in step, and TrataTecla handles Enter and
 * Escape on them. Ok checks the account, asks for the manager's password when configured, then
 * writes inside one transaction.
 */
#include "purchases/settings/ConfigEntProd.h"
#include "purchases/settings/ParametrosConfigEntProd.h"

#include "core/ui/AreaRolagem.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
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

// One observer shared by every window of this class. It lives until the program ends and stays
// empty until DefineObservadorGravacao sets it.
TFConfigEntProd::TObservadorGravacao& Observador()
{
    static TFConfigEntProd::TObservadorGravacao o;
    return o;
}

// A check box stored in column coluna; nome becomes the widget name.
TDefCaixa CaixaCfg(const char* nome, const QString& texto, const char* coluna)
{
    return TDefCaixa(texto, QString::fromLatin1(nome), QString::fromLatin1(coluna));
}

// A numeric field with the given number of decimals. The decimal settings use 0 and the tolerances
// use 2.
TDefCampo NumeroCfg(const char* nome, const QString& rotulo, const char* coluna, int decimais)
{
    return TDefCampo(rotulo, QString::fromLatin1(nome), QString::fromLatin1(coluna)).Numerico(decimais);
}

// The box "Configurações", around the groups declared in it.
const TItemPagina kCfgRadios[] = {
    {TDefRadio(QStringLiteral("Grade Composta na Entrada de NF"), QStringLiteral("ConfGradeEntNF"),
               {QStringLiteral("Selecionar grade antes de lançar qtde"), QStringLiteral("Somente selecionar qtde")},
               {QStringLiteral("0"), QStringLiteral("1")}, QStringLiteral("CONFGRADEENTNF"))
         .Padrao(QStringLiteral("1")),
     {0, 0}},
    {TDefRadio(QStringLiteral("Tipo Cálculo Substituição Tributária na Entrada"), QStringLiteral("TipoControleSubst"),
               {QStringLiteral("Por débito e crédito"), QStringLiteral("Por rateio")},
               {QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("TIPOCONTROLESUBST"))
         .Colunas(2),
     {0, 1, 1, 2}},
    {TDefRadio(QStringLiteral("Substituir fornecedor do produto na entrada de NF"),
               QStringLiteral("GravaPrincipalFornecEntProd"),
               {QStringLiteral("Sim"), QStringLiteral("Pedir confirmação"), QStringLiteral("Não")},
               {QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("N")},
               QStringLiteral("GRAVAPRINCIPALFORNECENTPROD"))
         .Colunas(2)
         .Padrao(QStringLiteral("N")),
     {1, 0}},
};

// Tamanho(1) with no decimals limits each of these settings to a single digit, 0 to 9.
const TItemPagina kCfgDecimais[] = {
    {NumeroCfg("DecimaisQtdeEnt", QStringLiteral("Na quantidade dos produtos..........................:"),
               "DECIMAISQTDEENT", 0)
         .Tamanho(1),
     {0, 0}},
    {NumeroCfg("DecimaisVlrEnt", QStringLiteral("No preço/desconto valor unitários.................:"),
               "DECIMAISVLRENT", 0)
         .Tamanho(1),
     {1, 0}},
};

// The freight cash account is typed in ContaCaixaFrete under the mask 99.99.999 or picked in
// MostraContaCaixaFrete. The list is declared empty and PCarregaParametros fills it.
const TItemPagina kCfgFrete[] = {
    {TDefCampo(QStringLiteral("Tipo Doc."), QStringLiteral("Frete"), QStringLiteral("TIPODOCPAGARFRETE"))
         .Tamanho(2)
         .Maiusculas()},
    {TDefCampo(QStringLiteral("Conta Cx."), QStringLiteral("ContaCaixaFrete"), QStringLiteral("CONTACXAFRETEENTRADA"))
         .Mascara(FMascaraEditQt(QStringLiteral("99.99.999;0;_")))},
    {TDefCombo(QString(), QStringLiteral("MostraContaCaixaFrete"), {}, {}).Largura(220)},
};

// The radio values 0 to 3 are stored in DIFNFENTRADAPROD, which Grava writes as an integer. The
// tolerance keeps two decimals.
const TItemPagina kCfgDiferenca[] = {
    {TDefRadio(QStringLiteral("Notas de entrada com diferença"), QStringLiteral("rgDifNFEntradaProd"),
               {QStringLiteral("Não avisa"), QStringLiteral("Avisa e aceita"),
                QStringLiteral("Avisa, bloqueia e pede senha"), QStringLiteral("Não aceita")},
               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
               QStringLiteral("DIFNFENTRADAPROD"))
         .Colunas(2)
         .Padrao(QStringLiteral("0")),
     {3, 0}},
    {NumeroCfg("TolDifNFEntrada", QStringLiteral("Tolerância de diferença......................:"),
               "TOLDIFNFENTRADA", 2),
     {3, 1}},
    {CaixaCfg("CkPegaPrecoUltEnt", QStringLiteral("Pega preço da última entrada"), "PEGAPRECOULTIMAENTRADA"), {4, 0}},
    {CaixaCfg("SolicitaSenhaAlteraNf", QStringLiteral("Solicitar senha na alteração da Nf"), "SOLICITASENHAALTERANF"),
     {4, 1, 1, 2}},
    {CaixaCfg("BloqueiaAlteracaoQtItemNf", QStringLiteral("Bloquear alteração da quantidade do item"),
              "BLOQUEIAALTERACAOQTITEMNF"),
     {5, 0}},
    {CaixaCfg("GeraContasPagarFinal", QStringLiteral("Gerar o contas a pagar ao final da nota"), "GERACONTASPAGARFINAL"),
     {5, 1, 1, 2}},
    {CaixaCfg("CkGeraFinancDtEntrada", QStringLiteral("Gerar financeiro pela data de entrada da nota fiscal"),
              "GERARPAGARDTENTRADA"),
     {6, 0}},
};

// ImportarOC stores P or C. Choosing Completa (index 1) makes ImportarOCClick disable and clear
// the quantity tolerance and its label, Label68.
const TItemPagina kCfgOrdemCompra[] = {
    {TDefRadio(QStringLiteral("Importar OC"), QStringLiteral("ImportarOC"), {QStringLiteral("Parcial"),
               QStringLiteral("Completa")}, {QStringLiteral("P"), QStringLiteral("C")}, QStringLiteral("IMPORTAROC"))
         .Colunas(2)
         .Padrao(QStringLiteral("P")),
     {0, 0}},
    {CaixaCfg("ObrigatorioOCEntProd", QStringLiteral("Obrigatório OC na entrada de NF."), "OBRIGATORIOOCENTPROD"),
     {0, 1}},
    {TDefRadio(QStringLiteral("Produtos não cadastrados na OC"), QStringLiteral("ProdNaoCadOC"),
               {QStringLiteral("Avisar"), QStringLiteral("Proibir")}, {QStringLiteral("1"), QStringLiteral("2")},
               QStringLiteral("PRODNAOCADOC"))
         .Colunas(2)
         .Padrao(QStringLiteral("1")),
     {1, 0}},
    {CaixaCfg("CkBloqueiaEntQuantMaiorOC", QStringLiteral("Bloqueia entrada de quantidade maior que da OC"),
              "BLOQUEIAENTQUANTMAIOROC"),
     {1, 1}},
    {NumeroCfg("PercTolPrecoOc", QStringLiteral("% de tolerância  sobre o preço dos produtos da OC........:"),
               "PERCTOLPRECOOC", 2),
     {2, 0}},
    {TDefRotulo(QStringLiteral("Label68"), QStringLiteral("% de tolerância sobre a quantidade dos materiais da OC:")),
     {3, 0}},
    {NumeroCfg("PercTolQtdeOc", QString(), "PERCTOLQTDEOC", 2), {3, 1}},
    {CaixaCfg("SolicitaSenhaImportaItemOc", QStringLiteral("Solicitar senha ao importar itens individuais de OC"),
              "SOLICITASENHAIMPORTAITEMOC"),
     {4, 0, 1, 2}},
    {NumeroCfg("ValorTolerancia", QStringLiteral("Valor de tolerância  sobre o preço dos produtos da OC...:"),
               "VLRTOLPRODOC", 2),
     {5, 0}},
};

// ckAlterarUnidEntr is the one box in these tables given Guarda values, "1" and "0". Grava turns
// that text into an integer.
const TItemPagina kCfgOpcoes[] = {
    {CaixaCfg("CkSolicitaMargemST", QStringLiteral("Solicitar margem de Lucro de Substituição Tributária"),
              "SOLICITAMARGEMST"),
     {8, 0}},
    {CaixaCfg("CkTodasContasCxa", QStringLiteral("Mostrar todas as contas caixa (Débito e Crédito)"),
              "CONTASDEBCREDENTPROD"),
     {8, 1, 1, 2}},
    {CaixaCfg("PermitiDtEntDiferenteDtMov",
              QStringLiteral("Permitir informar data de entrada diferente da data de movimento"),
              "PERMITIRDTENTDIFERENTEDTMOV"),
     {9, 0}},
    {CaixaCfg("AlterarFilialPag", QStringLiteral("Permite alterar filial a ser gerado financeiro"),
              "GERARFINANCEIROEMOUTRAFILIAL"),
     {9, 1, 1, 2}},
    {CaixaCfg("DtFreteEmBranco", QStringLiteral("Data de vencimento do frete pode ficar vazia"),
              "PERMITEVENCTOFRETEEMBRANCO")
         .Dica(QStringLiteral("Com o parâmetro marcado o contas a pagar relativo ao frete de "
                              "conhecimento só poderá ser lançado manualmente.")),
     {10, 0}},
    {CaixaCfg("ObgPlacaVeiculo", QStringLiteral("Obriga informar placa do veículo da transportadora (Ato Cotepe)"),
              "OBRIGAINFORMARPLACA"),
     {10, 1, 1, 2}},
    {CaixaCfg("CkPermiteValorTotalItens",
              QStringLiteral("Permite informar vlr total dos itens e o sistema calcular vlr unitário?"),
              "SOLICITAVLRTOTALITEMNFENT"),
     {11, 0}},
    {CaixaCfg("ckAlterarUnidEntr", QStringLiteral("Permite alterar unidade de entrada"), "ALTERARUNIDENTR")
         .Guarda(QStringLiteral("1"), QStringLiteral("0")),
     {11, 1, 1, 2}},
    {CaixaCfg("CbExibirReferencia", QStringLiteral("Exibir referência dos produtos na sugestão de preço de venda"),
              "EXIBE_REF_PROD"),
     {12, 0}},
};

} // namespace

TFConfigEntProd::TFConfigEntProd(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfigEntProd"));
    setWindowTitle(QStringLiteral("Configurações de Entrada de Nota Fiscal"));

    auto* geral = new QGroupBox(QStringLiteral("Configurações"), this);
    TDeclaraPagina p(geral);
    // Pointing the page at m_colunas lets PCarregaParametros show stored values in the declared
    // controls and lets PGravaParametros collect them by column.
    p.colunas = &m_colunas;
    // Each member named here is assigned only by these declarations, and the connections and
    // handlers below use them directly.
    ATRIBUI_DECLARADOS(p.Declara(kCfgRadios), ConfGradeEntNF, TipoControleSubst, GravaPrincipalFornecEntProd);
    ATRIBUI_DECLARADOS(p.Grupo(QStringLiteral("Decimais na Ent. de NF e Entradas/Saídas"), QString(), {1, 1, 1, 2})
                          .Declara(kCfgDecimais),
                      DecimaisQtdeEnt, DecimaisVlrEnt);
    ATRIBUI_DECLARADOS(p.Grupo(QStringLiteral("Conhecimento de Frete"), QString(), {2, 0, 1, 3}).Declara(kCfgFrete),
                      Frete, ContaCaixaFrete, MostraContaCaixaFrete);
    ATRIBUI_DECLARADOS(p.Declara(kCfgDiferenca), rgDifNFEntradaProd, TolDifNFEntrada, CkPegaPrecoUltEnt,
                      SolicitaSenhaAlteraNf, BloqueiaAlteracaoQtItemNf, GeraContasPagarFinal, CkGeraFinancDtEntrada);
    ATRIBUI_DECLARADOS(p.Grupo(QStringLiteral(" Integração com Ordem de Compras "), QStringLiteral("GBOrdemCompra"),
                              {7, 0, 1, 3})
                          .Declara(kCfgOrdemCompra),
                      ImportarOC, ObrigatorioOCEntProd, ProdNaoCadOC, CkBloqueiaEntQuantMaiorOC, PercTolPrecoOc,
                      Label68, PercTolQtdeOc, SolicitaSenhaImportaItemOc, ValorTolerancia);
    ATRIBUI_DECLARADOS(p.Declara(kCfgOpcoes), CkSolicitaMargemST, CkTodasContasCxa, PermitiDtEntDiferenteDtMov,
                      AlterarFilialPag, DtFreteEmBranco, ObgPlacaVeiculo, CkPermiteValorTotalItens, ckAlterarUnidEntr,
                      CbExibirReferencia);

    BtSalvarConf = TDeclaraPagina::CriaBotao(TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtSalvarConf")), this);
    BtCancelarConf = TDeclaraPagina::CriaBotao(TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtCancelarConf")), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtSalvarConf);
    botoes->addWidget(BtCancelarConf);
    auto* v = new QVBoxLayout(this);
    v->addWidget(geral);
    v->addLayout(botoes);
    // Taller than a 768-line screen: the settings scroll, the buttons stay below.
    FPoeCorpoEmRolagem(this, 1);

    // A new choice in either radio group reruns its rule, so the dependent controls follow at
    // once.
    connect(TipoControleSubst, &TGrupoRadio::Escolhido, this, [this] { TipoControleSubstClick(); });
    connect(ImportarOC, &TGrupoRadio::Escolhido, this, [this] { ImportarOCClick(); });
    // The code moves the list to its account; a row chosen in the list writes its code.
    connect(ContaCaixaFrete, &QLineEdit::textChanged, this, [this] {
        // Skipped while the list has focus: choosing a row writes the code, and this handler must
        // not move the list under the user.
        if (MostraContaCaixaFrete->hasFocus())
            return;
        // findData gives -1 for a code that is not listed, for example while only 12.3 is typed
        // (code 123), and -1 clears the selection.
        MostraContaCaixaFrete->setCurrentIndex(MostraContaCaixaFrete->findData(CodigoContaFrete()));
    });
    connect(MostraContaCaixaFrete, &QComboBox::activated, this, [this](int indice) {
        // The item data is the trimmed CONTACX code, so the edit receives the bare digits.
        ContaCaixaFrete->setText(MostraContaCaixaFrete->itemData(indice).toString());
    });
    connect(BtSalvarConf, &QPushButton::clicked, this, [this] { BtSalvarConfClick(); });
    // Sair closes without saving anything.
    connect(BtCancelarConf, &QPushButton::clicked, this, &QDialog::reject);

    // A failed read leaves m_carregado false. The message is shown here, and showEvent then closes
    // the window.
    try {
        PCarregaParametros();
        // Runs after the values are shown, so it overrides the enabling that
        // TipoControleSubstClick applied to CkSolicitaMargemST during loading.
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
    return TConsultasConfigEntProd::CodigoConta(ContaCaixaFrete->text());
}

void TFConfigEntProd::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    // Only the first show does this; later shows just run the base handler.
    if (!m_mostrado) {
        // The rejection is queued with a zero timer, so it runs after the show event has finished
        // rather than from inside it.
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
    // The list is rebuilt on each load and left with no selection. If showing the stored code
    // changes the edit's text, the textChanged connection then selects that account.
    MostraContaCaixaFrete->clear();
    // Each pair is the code followed by the description: the description is shown, and the code is
    // kept as item data for findData.
    for (const auto& [conta, descricao] : consultas.ContasFrete())
        MostraContaCaixaFrete->addItem(descricao, conta);
    MostraContaCaixaFrete->setCurrentIndex(-1);
    const QVariantMap valores = consultas.Valores();
    // Columns missing from valores come back as an invalid QVariant.
    m_colunas.MostraValores([&valores](const QString& coluna) { return valores.value(coluna); });

    // Loading runs the radio groups' own rules.
    const bool margem = CkSolicitaMargemST->isChecked();
    // With Por rateio stored, TipoControleSubstClick unchecks the margin box, so its stored state
    // is saved before the call and put back after.
    TipoControleSubstClick();
    CkSolicitaMargemST->setChecked(margem);
    // With Completa stored, this disables the quantity tolerance shown and clears it.
    ImportarOCClick();
}

// Enabled only when the stored TIPOCONTROLESUBST, read again from PARAFAT, is "1" (Por débito e
// crédito). The radio on screen is not consulted.
void TFConfigEntProd::PHabilitaMargemST()
{
    // The box keeps its stored state either way.
    CkSolicitaMargemST->setEnabled(Consultas().TipoControleSubst() == QLatin1String("1"));
}

void TFConfigEntProd::TipoControleSubstClick()
{
    // Index 1 (Por rateio) disables and unchecks the margin box, and index 0 enables it. With no
    // choice (-1), the box is left as it is.
    if (TipoControleSubst->ItemIndex() == 1) {
        CkSolicitaMargemST->setEnabled(false);
        CkSolicitaMargemST->setChecked(false);
    } else if (TipoControleSubst->ItemIndex() == 0) {
        CkSolicitaMargemST->setEnabled(true);
    }
}

void TFConfigEntProd::ImportarOCClick()
{
    // Any index but 1, including no choice at all, counts as partial.
    const bool parcial = ImportarOC->ItemIndex() != 1;
    Label68->setEnabled(parcial);
    PercTolQtdeOc->setEnabled(parcial);
    if (!parcial)
        PercTolQtdeOc->clear();
}

bool TFConfigEntProd::FValidaContaCaixaFrete()
{
    // An empty code passes, so the account may stay unset. Otherwise the code must be one of the
    // listed accounts, for example 1234567 typed as 12.34.567.
    const QString codigo = CodigoContaFrete();
    if (codigo.isEmpty() || MostraContaCaixaFrete->findData(codigo) >= 0)
        return true;
    // On failure the code is cleared and focus returns to it.
    MsgAviso(QStringLiteral("Conta Caixa inexistente!"));
    ContaCaixaFrete->clear();
    ContaCaixaFrete->setFocus();
    return false;
}

bool TFConfigEntProd::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    // Enter is handled here only while no list is open. While a list is open it goes straight to
    // the base handler.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !FListaAberta(this)) {
        QWidget* controle = ControleDaTecla();
        if (controle == ContaCaixaFrete || controle == MostraContaCaixaFrete) {
            // Enter on the list before any code is set opens the list instead of moving on.
            if (controle == MostraContaCaixaFrete && CodigoContaFrete().isEmpty()) {
                MostraContaCaixaFrete->showPopup();
                return true;
            }
            // A wrong code consumes the key and keeps focus on the cleared edit. A valid code
            // falls through to the base handling.
            if (!FValidaContaCaixaFrete())
                return true;
        }
    }
    // Escape with a list open closes it and empties the code instead of reaching the base handler.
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
    // Observador() is passed on, so an observer set by DefineObservadorGravacao is told each
    // table's name before its update.
    Consultas().Grava(m_colunas.Valores(), Observador());
}

void TFConfigEntProd::BtSalvarConfClick()
{
    // A freight account typed and left without Enter is checked here too.
    if (!FValidaContaCaixaFrete())
        return;
    // The manager's confirmation when PARACAD asks for it (the dialog, named
    // after this window, records the audit row).
    QString solicita;
    // An error while reading the flag stops the save before anything is written.
    try {
        solicita = Consultas().SolicitaSenhaAlcada();
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Ocorreu um erro ao buscar o parametro \"solicitasenhaalcadaparametros,\"\r") +
                QString::fromUtf8(e.what()));
        return;
    }
    // Only exactly "S" asks for the password. Texto trims the value, so a blank or any other text
    // saves without asking.
    if (solicita == QLatin1String("S")) {
        // The password dialog receives this window's object name in its Texto property. Any result
        // other than Accepted abandons the save.
        const int r = AbreTelaModal(QStringLiteral("TFSenhaLParam"), [](QWidget* w) {
            w->setProperty("Texto", QStringLiteral("FConfigEntProd"));
        });
        if (r != QDialog::Accepted)
            return;
    }
    try {
        // All four updates run inside this transaction, and Confirma is reached only when none of
        // them threw. On an error the message is shown and the window stays open.
        TTransacao t(Conexao());
        PGravaParametros();
        t.Confirma();
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Erro ao Salvar as Configurações\rMotivo: ") + QString::fromUtf8(e.what()));
        return;
    }
    MsgInformacao(QStringLiteral("Configuração salva com sucesso.\rPara que as alterações entrem em vigor, é "
                                 "nescessário sair \re entrar novamente na Tela de Entrada de Nota Fiscal."));
    // The window closes with success only after the commit.
    accept();
}

void RegistraConfigEntProd(FormRegistry& registro)
{
    // The factory creates a new window on each call, parented to the widget it is given.
    registro.Registra(QStringLiteral("TFConfigEntProd"), [](QWidget* pai) { return new TFConfigEntProd(pai); });
}
