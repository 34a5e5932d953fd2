/*
 * Runs the register screen for card administrators and agreements, kept in table CARTCON. The
 * constructor builds every field, then hands the table settings to the base register and calls
 * Prepara. Lookup lists are refilled by CarregaListas whenever fields are enabled or a record is
 * shown, and bank changes cascade to the agency and bank-account lists. AjustaVencimentos keeps
 * the due day, the payment term and the compensation days exclusive of each other. On Ok,
 * PodeConfirmar runs its checks in a fixed order, PGravaCampos writes the columns the base does
 * not bind, and AntesGravar also writes the accounting accounts, which live outside the row,
 * through a query helper rebuilt from the login on each call.
 */
#include "finance/CdAdmCC.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreLista.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/ListasBancarias.h"
#include "finance/CliConveniado.h"
#include "finance/ConsultasCdAdmCC.h"
#include "finance/CampoComLista.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <functional>
#include <utility>

// Global handle to the open screen, set only as the constructor's last step; being a QPointer, it
// reads null again once the screen is destroyed.
QPointer<TFCdAdmCC> FCdAdmCC;

// Builds a new query helper on every call from the screen's connection, the login's company code
// and its per-branch accounts flag, so no helper state carries over between checks.
TConsultasCdAdmCC TFCdAdmCC::Consultas() const
{
    return TConsultasCdAdmCC(Conexao(), LoginContext().CodEmpresa, LoginContext().ContasPorFilial);
}

namespace {
// Gives the "S"/"N" form that the yes/no columns are written in and compared against in
// MostraRegistro.
QString SimNao(bool sim) { return sim ? QStringLiteral("S") : QStringLiteral("N"); }
// Shown while focus is in either accounting account edit; TrataTecla compares the status bar's
// current message against this exact text so it clears only its own hint.
const QString kAvisoContaContabil =
    QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir uma Conta Contábil.");
}

// Forwards to FCampoComLista with this screen as owner, so the constructor's calls stay short;
// digitos and contaCaixa keep the header's meaning (zero-fill width, cash-account mask).
TCodigoDescricao* TFCdAdmCC::Lista(const QString& rotulo, const char* codigo, const char* lista, int tamanho,
                                    bool novaLinha, QLineEdit*& edit, const QString& coluna,
                                    std::function<bool()> valida, int digitos, bool contaCaixa)
{
    return FCampoComLista(this, rotulo, codigo, lista, tamanho, novaLinha, edit, coluna, std::move(valida), digitos,
                          contaCaixa);
}

namespace {
// Base register settings: key CODIGO four wide and proposed on inclusion, deletion allowed from
// the grid; each ColunasLista string is a run of name,column pairs for one printed line, and
// ColunasGrade pairs with TitulosGrade by position.
const TConfigCadastro kConfigTFCdAdmCC{
    .NomeTabela = QStringLiteral("CARTCON"),
    .OrdemChave = QStringLiteral("CODIGO"),
    .NomeIntegracao = QStringLiteral("CartCon"),
    .LarguraChave = 4,
    .PropoeCodigoNaInclusao = true,
    .ExcluiNaGrade = true,
    .MsgTabelaVazia = QStringLiteral("Não existem administradoras cadastradas!"),
    .MsgChaveBranco = QStringLiteral("O código da administradora não pode ficar em branco!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código de administradora não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Código de administradora já cadastrado!"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão?"),
    .TituloLista = QStringLiteral("Relatorio Cartão/Convênios"),
    .ColunasLista = {QStringLiteral("Codigo,000;Tipo,008;Nome,0014;Percentual.Contrato,056;Telefone,077;Contato,094"),
        QStringLiteral("Codigo.Cliente,000;Nome.Cliente,016;Observacao,078")},
    .LarguraLista = 144,
    .NomeGrade = QStringLiteral("GridAdministradora"),
    .ColunasGrade = {QStringLiteral("CODIGO"),   QStringLiteral("TIPO"),       QStringLiteral("NOME"),
        QStringLiteral("PERCDESC"), QStringLiteral("TELEFONE"),   QStringLiteral("CONTATO"),
        QStringLiteral("CODCLIENTE"), QStringLiteral("OBSERVACAO")},
    .TitulosGrade = {QStringLiteral("Código"),         QStringLiteral("Tipo"),     QStringLiteral("Nome"),
        QStringLiteral("Perc. Contrato"), QStringLiteral("Telefone"), QStringLiteral("Contato"),
        QStringLiteral("Cliente"),        QStringLiteral("Observação")},
};
}

// Fields are all created before Configura so the base can find them by name; the retention flag is
// read before Prepara, and FCdAdmCC is assigned only after everything else has run.
TFCdAdmCC::TFCdAdmCC(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdAdmCC"));
    setWindowTitle(QStringLiteral("Cadastro de Administradoras de Cartão/Convênios"));

    Codigo = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("Codigo"), QStringLiteral("CODIGO"))
                       .Tamanho(4).Largura(50).Chave());
    // The type group has no bound column; MostraRegistro and PGravaCampos read and write TIPO by
    // hand ("1" card, "2" agreement).
    auto* tipo = new QGroupBox(PainelCampos());
    tipo->setObjectName(QStringLiteral("GbTipo"));
    auto* lt = new QHBoxLayout(tipo);
    AdmCartao = new QRadioButton(QStringLiteral("Adm. de cartão - 1"), tipo);
    AdmCartao->setObjectName(QStringLiteral("AdmCartao"));
    Convenio = new QRadioButton(QStringLiteral("Convênios - 2"), tipo);
    Convenio->setObjectName(QStringLiteral("Convenio"));
    lt->addWidget(AdmCartao);
    lt->addWidget(Convenio);
    Coloca(nullptr, tipo);
    // Either type click re-runs AjustaTipo so the debit-card box follows the chosen type.
    connect(AdmCartao, &QRadioButton::clicked, this, [this] { AjustaTipo(); });
    connect(Convenio, &QRadioButton::clicked, this, [this] { AjustaTipo(); });

    Nome = Campo(TDefCampo(QStringLiteral("Nome"), QStringLiteral("Nome"), QStringLiteral("NOME"))
                     .Tamanho(40).Largura(260).Maiusculas().NovaLinha());
    // Declares a numeric field with casas decimals and returns its editor by name; fields given an
    // empty column here (monthly rate, due day, compensation days) are loaded in MostraRegistro
    // and written in PGravaCampos by hand.
    auto numerico = [&](const QString& rotulo, const char* nome, const QString& coluna, int casas, int tamanho,
                        bool novaLinha = false, std::function<bool()> valida = {}) {
        TDefCampo d(rotulo, QString::fromLatin1(nome), coluna);
        d.Tamanho(tamanho).Largura(70).Numerico(casas);
        if (valida)
            d.Valida(std::move(valida));
        if (novaLinha)
            d.NovaLinha();
        Campo(d);
        return EditNumerico(QString::fromLatin1(nome));
    };
    PercContrato = numerico(QStringLiteral("Taxa de Contrato"), "PercContrato", QStringLiteral("PERCDESC"), 2, 6);
    TaxaMensalAntecip = numerico(QStringLiteral("Taxa mensal de juros para antecipação (%)"), "TaxaMensalAntecip",
                                 QString(), 2, 5);
    // Enter on this field is also caught in TrataTecla, which runs ValidaDiaVencimento so focus
    // can jump past the fields the due day disables.
    DiaVencimento = numerico(QStringLiteral("Dia de Vencimento"), "DiaVencimento", QString(), 0, 2, true);
    DefineValidaNoEnter(DiaVencimento, true);
    m_prazo = Lista(QStringLiteral("Prazo Pgto."), "CodPrazo", "MostraPrazo", 3, false, CodPrazo,
                    QStringLiteral("CODPRAZO"), [this] { return ValidaPrazo(); }, 3);
    // Takes the newest QLabel child, assumed to be the label Lista just placed for the term, so
    // AjustaVencimentos can grey it together with the term.
    m_rotuloPrazo = qobject_cast<QLabel*>(PainelCampos()->findChildren<QLabel*>().last());
    // The check always passes; it exists to re-run AjustaVencimentos, and the editingFinished
    // links below do the same however the edit is left.
    DiasComp = numerico(QStringLiteral("Dias Compen"), "DiasComp", QString(), 0, 4, false, [this] {
        AjustaVencimentos();
        return true;
    });
    connect(CodPrazo, &QLineEdit::editingFinished, this, [this] { AjustaVencimentos(); });
    connect(DiasComp, &QLineEdit::editingFinished, this, [this] { AjustaVencimentos(); });

    Telefone = Campo(TDefCampo(QStringLiteral("Telefone"), QStringLiteral("Telefone"), QStringLiteral("TELEFONE"))
                         .Mascara(QStringLiteral("(99)0000-0000;_")).Largura(110).NovaLinha());
    Telefone->setProperty("SemLiterais", true);
    Contato = Campo(TDefCampo(QStringLiteral("Contato"), QStringLiteral("Contato"), QStringLiteral("CONTATO"))
                        .Tamanho(30).Largura(200).Maiusculas());
    auto* cred = new QGroupBox(QStringLiteral("Débito Aut."), PainelCampos());
    auto* lc = new QHBoxLayout(cred);
    CredAutoSim = new QRadioButton(QStringLiteral("Sim"), cred);
    CredAutoSim->setObjectName(QStringLiteral("CredAutoSim"));
    CredAutoNao = new QRadioButton(QStringLiteral("Não"), cred);
    CredAutoNao->setObjectName(QStringLiteral("CredAutoNao"));
    lc->addWidget(CredAutoSim);
    lc->addWidget(CredAutoNao);
    Coloca(nullptr, cred);

    CodCliente = Campo(TDefCampo(QStringLiteral("Cliente"), QStringLiteral("CodCliente"), QStringLiteral("CODCLIENTE"))
                           .Tamanho(8).Largura(80).NovaLinha().Valida([this] { return ValidaCliente(); }));
    // Read-only display of the client's name, filled by ValidaCliente and MostraRegistro.
    MostraCliente = TDeclaraPagina::CriaEdit(TDefCampo(QString(), QStringLiteral("MostraCliente")).SoLeitura(),
                                             PainelCampos());
    MostraCliente->setProperty(PropriedadeTag, 99);
    MostraCliente->setMinimumWidth(220);
    Coloca(nullptr, MostraCliente);
    OutrasTxs = numerico(QStringLiteral("Tx. Remessa"), "OutrasTxs", QStringLiteral("OUTRASTXS"), 2, 9);
    VlrComprovante = numerico(QStringLiteral("Tx. Comprovante"), "VlrComprovante", QStringLiteral("VLRCOMPROVANTE"), 2, 9);
    Observacao = Campo(TDefCampo(QStringLiteral("Observação"), QStringLiteral("Observacao"), QStringLiteral("OBSERVACAO"))
                           .Tamanho(60).Largura(320).Maiusculas().NovaLinha());

    m_banco = Lista(QStringLiteral("Banco"), "CodBanco", "MostraBanco", 4, true, CodBanco, QStringLiteral("CODBANCO"),
                    [this] { return ValidaBanco(); }, 4);
    m_agencia = Lista(QStringLiteral("Agência"), "CodAgen", "MostraAgencia", 5, false, CodAgen,
                      QStringLiteral("CODAGEN"), [this] { return ValidaAgencia(); }, 5);
    m_conta = Lista(QStringLiteral("Conta"), "Conta", "MostraConta", 15, false, Conta, QStringLiteral("CONTA"),
                    [this] { return ValidaConta(); });
    // A new bank reloads the agency list for that bank's code; the same cascade runs from agency
    // to bank account below.
    connect(m_banco, &TCodigoDescricao::CodigoMudou, this, [this] {
        PCarregaAgencias(m_agencia, Conexao(), CodBanco->text());
        // Emptying the bank empties the agency.
        if (CodBanco->text().trimmed().isEmpty())
            CodAgen->clear();
    });
    connect(m_agencia, &TCodigoDescricao::CodigoMudou, this, [this] {
        PCarregaContasBancarias(m_conta, Conexao(), CodBanco->text(), CodAgen->text());
        if (CodAgen->text().trimmed().isEmpty())
            Conta->clear();
    });

    // The cash account edit uses the mask and is kept without dots; the retention account below
    // has no column and is written to CONTACXARETENCAO by hand.
    m_caixa = Lista(QStringLiteral("Conta Caixa"), "ContaCxa", "MostraContaCxa2", 9, true, ContaCxa,
                    QStringLiteral("CONTACXA"), [this] { return ValidaContaCxa(ContaCxa, false); }, 0, true);
    m_centro = Lista(QStringLiteral("Centro Custo"), "CentroCusto", "MostraCentroCusto", 7, false, CentroCusto,
                     QStringLiteral("CENTROCUSTO"), [this] { return ValidaCentroCusto(); });
    // The item position is what is stored in BANDEIRA (0 to 3), so the order of these entries must
    // not change.
    MostraBandeira = new QComboBox(PainelCampos());
    MostraBandeira->setObjectName(QStringLiteral("MostraBandeira"));
    MostraBandeira->addItems({QStringLiteral("Nenhuma"), QStringLiteral("RedeCard / VisaNet / American Express"),
                              QStringLiteral("TecBan"), QStringLiteral("HiperCard")});
    Coloca(new QLabel(QStringLiteral("Bandeira"), PainelCampos()), MostraBandeira);

    m_retencaoLista = Lista(QStringLiteral("Conta Caixa de Retenção:"), "ContaCxaRet", "MostraContaCxaRet", 9, true,
                            ContaCxaRet, QString(), [this] { return ValidaContaCxa(ContaCxaRet, true); }, 0, true);
    // Same newest-label lookup as for the term; showEvent hides this label and the list when
    // retention is off.
    m_rotuloRetencao = qobject_cast<QLabel*>(PainelCampos()->findChildren<QLabel*>().last());
    Desativado = TDeclaraPagina::CriaCaixa(TDefCaixa(QStringLiteral("Desativado"), QStringLiteral("Desativado")),
                                           PainelCampos());
    CartaoDebito = TDeclaraPagina::CriaCaixa(
        TDefCaixa(QStringLiteral("Cartão de Débito"), QStringLiteral("CartaoDebito")), PainelCampos());
    for (QWidget* w : std::initializer_list<QWidget*>{Desativado, CartaoDebito})
        Coloca(nullptr, w);

    // Both accounting accounts have no column in the row; they are read through ContasContabeis
    // and written through GravaContasContabeis.
    m_credito = Lista(QStringLiteral("Conta Contábil Crédito"), "ContaReduCre", "MostraContaReduCre", 9, true,
                      ContaReduCre, QString(), [this] { return ValidaContaContabil(ContaReduCre, true); });
    // "+" beside each account opens the chart of accounts.
    const auto botaoPlano = [this](const char* nome) {
        QPushButton* b = TDeclaraPagina::CriaBotao(
            TDefBotao(QStringLiteral("+"), QString::fromLatin1(nome)).Dica(QStringLiteral("Inclui Conta Contábil")),
            PainelCampos());
        b->setFixedWidth(24);
        Coloca(nullptr, b);
        connect(b, &QPushButton::clicked, this, [this] { AbrePlanoContas(); });
        return b;
    };
    BtIncCtContabil = botaoPlano("BtIncCtContabil");
    m_debito = Lista(QStringLiteral("Conta Contábil Débito"), "ContaReduDeb", "MostraContaReduDeb", 9, false,
                     ContaReduDeb, QString(), [this] { return ValidaContaContabil(ContaReduDeb, false); });
    BtIncCtContabil2 = botaoPlano("BtIncCtContabil2");

    // F9 clicks this button too (see TeclaFuncao), and EstadoInicial enables it by user level.
    btconveniado = TDeclaraPagina::CriaBotao(TDefBotao(QStringLiteral("C&onveniados"), QStringLiteral("btconveniado")),
                                             PainelBotoes());
    PainelBotoes()->layout()->addWidget(btconveniado);
    connect(btconveniado, &QPushButton::clicked, this, [this] { AbreConveniados(); });

    Configura(kConfigTFCdAdmCC);
    // Read once per screen, so a change in the retention setting is seen only by a newly built
    // screen.
    m_retencao = Consultas().UsaRetencao();
    Prepara();
    FCdAdmCC = this;
}

// Applied at each show, after the base; with retention off the edit is also emptied, and
// PGravaCampos then writes an empty column.
void TFCdAdmCC::showEvent(QShowEvent* e)
{
    TCadastroPadrao::showEvent(e);
    for (QWidget* w : std::initializer_list<QWidget*>{m_rotuloRetencao, m_retencaoLista})
        w->setVisible(m_retencao);
    if (!m_retencao)
        ContaCxaRet->clear();
}

// ---------------------------------------------------------------- lists and checks

void TFCdAdmCC::CarregaListas()
{
    // The helper is kept once here because the accounting-account SQL and its parameters both come
    // from it; agencies and bank accounts load for whatever bank and agency codes the edits hold
    // now, empty included.
    const TConsultasCdAdmCC consultas = Consultas();
    PCarregaListaCodigo(m_prazo, Conexao(), TConsultasCdAdmCC::SqlListaPrazos());
    PCarregaBancos(m_banco, Conexao());
    PCarregaAgencias(m_agencia, Conexao(), CodBanco->text());
    PCarregaContasBancarias(m_conta, Conexao(), CodBanco->text(), CodAgen->text());
    PCarregaListaCodigo(m_caixa, Conexao(), TConsultasCdAdmCC::SqlListaContasCaixa(false));
    PCarregaListaCodigo(m_retencaoLista, Conexao(), TConsultasCdAdmCC::SqlListaContasCaixa(true));
    PCarregaListaCodigo(m_centro, Conexao(), TConsultasCdAdmCC::SqlListaCentrosCusto());
    PCarregaListaCodigo(m_credito, Conexao(), consultas.SqlListaContasContabeis(true),
                        consultas.ParametrosContasContabeis());
    PCarregaListaCodigo(m_debito, Conexao(), consultas.SqlListaContasContabeis(false),
                        consultas.ParametrosContasContabeis());
}

// Skipped when the term is disabled or empty. SetCodigo zero-fills, e.g. "7" becomes "007", and
// the existence check then reads the edit text; a valid term re-runs AjustaVencimentos, which
// disables compensation days.
bool TFCdAdmCC::ValidaPrazo()
{
    const QString prazo = CodPrazo->text().trimmed();
    if (!CodPrazo->isEnabled() || prazo.isEmpty())
        return true;
    m_prazo->SetCodigo(prazo.rightJustified(3, QLatin1Char('0')));
    if (!Consultas().PrazoExiste(CodPrazo->text()))
        return Recusa(CodPrazo, QStringLiteral("Prazo inválido!"));
    AjustaVencimentos();
    return true;
}

// Same pattern as the term: "12" is zero-filled to "0012" through the list before the lookup.
bool TFCdAdmCC::ValidaBanco()
{
    const QString banco = CodBanco->text().trimmed();
    if (banco.isEmpty())
        return true;
    m_banco->SetCodigo(banco.rightJustified(4, QLatin1Char('0')));
    if (!FBancoExiste(Conexao(), CodBanco->text()))
        return Recusa(CodBanco, QStringLiteral("Banco inválido!"));
    return true;
}

// Zero-filled to five, e.g. "123" becomes "00123", and looked up under the bank currently in
// CodBanco.
bool TFCdAdmCC::ValidaAgencia()
{
    const QString agencia = CodAgen->text().trimmed();
    if (agencia.isEmpty())
        return true;
    m_agencia->SetCodigo(agencia.rightJustified(5, QLatin1Char('0')));
    if (!FAgenciaExiste(Conexao(), CodBanco->text(), CodAgen->text()))
        return Recusa(CodAgen, QStringLiteral("Agência inválida!"));
    return true;
}

// The account is not padded; it is looked up under the bank and agency pair.
bool TFCdAdmCC::ValidaConta()
{
    if (Conta->text().trimmed().isEmpty())
        return true;
    if (!FContaBancariaExiste(Conexao(), CodBanco->text(), CodAgen->text(), Conta->text().trimmed()))
        return Recusa(Conta, QStringLiteral("Conta inválida!"));
    return true;
}

// Shared by the cash and retention accounts; a hidden edit (retention off) always passes, and
// soDebito is true only for the retention account's lookup.
bool TFCdAdmCC::ValidaContaCxa(QLineEdit* edit, bool soDebito)
{
    const QString conta = TextoEdit(edit);
    if (!edit->isVisibleTo(this) || conta.isEmpty())
        return true;
    if (!Consultas().ContaCaixaExiste(conta, soDebito))
        return Recusa(edit, QStringLiteral("Conta caixa não cadastrada ou inválida!"));
    return true;
}

bool TFCdAdmCC::ValidaCentroCusto()
{
    const QString centro = CentroCusto->text().trimmed();
    if (centro.isEmpty())
        return true;
    // Looks up cost centres through a separate named connection, not the screen's own.
    if (!Consultas().CentroCustoExiste(FLocalizaConexao(QStringLiteral("ZeZidivud")), centro))
        return Recusa(CentroCusto, QStringLiteral("Centro de custo não cadastrado ou inválido!"));
    return true;
}

// Unlike the other checks, a failure clears the edit and refocuses it: "12a" fails toInt, and a
// numeric code missing for that side (credit or debit) is rejected the same way.
bool TFCdAdmCC::ValidaContaContabil(QLineEdit* edit, bool credito)
{
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return true;
    bool ok = false;
    const int conta = texto.toInt(&ok);
    if (!ok) {
        MsgInformacao(credito ? QStringLiteral("Conta Inválida (caracteres não numéricos)!")
                              : QStringLiteral("Conta inválida (caracteres não numéricos)!"),
                      QStringLiteral("Informação"));
        edit->clear();
        Foca(edit);
        return false;
    }
    if (!Consultas().ContaContabilExiste(conta, credito)) {
        MsgAviso(QStringLiteral("Conta não cadastrada!"), QStringLiteral("Aviso"));
        edit->clear();
        Foca(edit);
        return false;
    }
    return true;
}

// An empty code passes unless it was reached by Enter with Ok not focused; then the client search
// opens, and an empty choice still passes. A code is zero-filled to eight, e.g. "345" becomes
// "00000345", and written back before the lookup.
bool TFCdAdmCC::ValidaCliente()
{
    QString codigo = CodCliente->text().trimmed();
    if (codigo.isEmpty()) {
        if (UltimaTecla != Tecla::Enter || Botao("BtOk")->hasFocus())
            return true;
        codigo = FEscolheClientePesquisa(this).Codigo;
        if (codigo.isEmpty())
            return true;
    }
    codigo = codigo.rightJustified(8, QLatin1Char('0'));
    CodCliente->setText(codigo);
    const QString nome = Consultas().NomeCliente(codigo);
    if (!Consultas().ClienteExiste(codigo)) {
        // The name display is cleared so a stale name is not left beside an unknown code.
        MostraCliente->clear();
        return Recusa(CodCliente, QStringLiteral("Cliente não cadastrado!"));
    }
    MostraCliente->setText(nome);
    return true;
}

// Days 0 to 31 pass; above 31 resets to 0. With noOk false (Enter in the field) focus moves on: to
// Telefone when a day is set, since the term is then disabled, else to the term; called from
// PodeConfirmar, focus is left alone.
bool TFCdAdmCC::ValidaDiaVencimento(bool noOk)
{
    const double dia = DiaVencimento->Valor();
    if (dia > 31) {
        MsgAviso(QStringLiteral("Dia inválido! Favor informar um número entre \"0\"  \"31\"."), QStringLiteral("Atenção"));
        DiaVencimento->SetValor(0);
        Foca(DiaVencimento);
        AjustaVencimentos();
        return false;
    }
    AjustaVencimentos();
    if (!noOk && Opcao != TOpcao::Nenhuma)
        Foca(dia > 0 ? static_cast<QWidget*>(Telefone) : CodPrazo);
    return true;
}

// The due day, the payment term and the compensation days exclude each other.
void TFCdAdmCC::AjustaVencimentos()
{
    // Does nothing while the form is read-only, so showing a record never clears its term.
    if (!Nome->isEnabled())
        return;
    const bool diaFixo = DiaVencimento->Valor() > 0;
    // Counts as set when the value is positive or any non-zero value is typed, so negatives also
    // lock the term out.
    const bool compensa = DiasComp->Valor() > 0 || (!DiasComp->text().trimmed().isEmpty() && DiasComp->Valor() != 0);
    // Example: due day 10 clears and disables the term and its label, while compensation days stay
    // open because the term is now empty.
    if (diaFixo || compensa) {
        CodPrazo->clear();
        m_prazo->SetCodigo(QString());
    }
    const bool prazoLivre = !diaFixo && !compensa;
    CodPrazo->setEnabled(prazoLivre);
    m_prazo->Lista()->setEnabled(prazoLivre);
    m_rotuloPrazo->setEnabled(prazoLivre);
    // Example: term "030" with day 0 and no compensation days keeps the term enabled and empties
    // and disables compensation days.
    const bool temPrazo = !CodPrazo->text().trimmed().isEmpty();
    if (temPrazo)
        DiasComp->clear();
    DiasComp->setEnabled(!temPrazo);
}

// An agreement clears and locks the debit-card box; a card type re-enables it only while the form
// is editable, judged by Nome.
void TFCdAdmCC::AjustaTipo()
{
    // An agreement is never a debit card.
    if (Convenio->isChecked()) {
        CartaoDebito->setChecked(false);
        CartaoDebito->setEnabled(false);
    } else {
        CartaoDebito->setEnabled(Nome->isEnabled());
    }
}

// The window is created only when FCLICONVENIADO is null and deletes itself on close; show and
// raise go through that global, not through f.
void TFCdAdmCC::AbreConveniados()
{
    if (!FCLICONVENIADO) {
        auto* f = new TFCLICONVENIADO;
        f->setAttribute(Qt::WA_DeleteOnClose);
    }
    FCLICONVENIADO->show();
    FCLICONVENIADO->raise();
}

void TFCdAdmCC::AbrePlanoContas() { AbreTela(QStringLiteral("TCadCtCtb")); }

// ---------------------------------------------------------------- states

void TFCdAdmCC::PermissaoVisualizacao()
{
    // Enables Alter and Delete from the user's level for each option, after a record is shown in
    // consult or search.
    Botao("BtAlt")->setEnabled(FOpcaoPermitida(TOpcao::Alteracao, Nivel()));
    Botao("BtExc")->setEnabled(FOpcaoPermitida(TOpcao::Exclusao, Nivel()));
}

void TFCdAdmCC::EstadoInicial()
{
    TCadastroPadrao::EstadoInicial();
    const QString nivel = Nivel();
    // The agreement-clients button is enabled only for levels "2" and "3".
    btconveniado->setEnabled(nivel == QLatin1String("2") || nivel == QLatin1String("3"));
}

void TFCdAdmCC::AbreOpcao()
{
    // The due day is emptied before the base opens an inclusion; after it, defaults are set (no
    // brand, automatic debit No) and the conveniados button stays off while an option is open.
    if (Opcao == TOpcao::Inclusao)
        DiaVencimento->clear();
    TCadastroPadrao::AbreOpcao();
    btconveniado->setEnabled(false);
    if (Opcao == TOpcao::Inclusao) {
        MostraBandeira->setCurrentIndex(0);
        CredAutoNao->setChecked(true);
    }
}

void TFCdAdmCC::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    // A checked exclusive radio button cannot be unchecked directly, so exclusivity is turned off
    // around setChecked(false); this leaves the type unset, which PodeConfirmar then demands.
    for (QRadioButton* r : {AdmCartao, Convenio, CredAutoSim, CredAutoNao}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    Desativado->setChecked(false);
    CartaoDebito->setChecked(false);
    MostraBandeira->setCurrentIndex(0);
    MostraCliente->clear();
    // Each lookup list goes back to its first entry.
    for (TCodigoDescricao* c : {m_prazo, m_banco, m_agencia, m_conta, m_caixa, m_centro, m_retencaoLista, m_credito,
                                m_debito})
        c->Lista()->setCurrentIndex(0);
}

void TFCdAdmCC::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    // Widgets the base does not manage are toggled here with the fields.
    for (QWidget* w : std::initializer_list<QWidget*>{AdmCartao, Convenio, CredAutoSim, CredAutoNao, Desativado,
                                                      CartaoDebito, MostraBandeira, BtIncCtContabil, BtIncCtContabil2})
        w->setEnabled(habilita);
    for (TCodigoDescricao* c : {m_prazo, m_banco, m_agencia, m_conta, m_caixa, m_centro, m_retencaoLista, m_credito,
                                m_debito})
        c->Lista()->setEnabled(habilita);
    if (habilita) {
        // On enabling, lists reload first, then the exclusion and type rules run over the loaded
        // values.
        CarregaListas();
        AjustaVencimentos();
        AjustaTipo();
        // The payment term only when it holds a value or nothing excludes it.
        if (!CodPrazo->text().trimmed().isEmpty()) {
            CodPrazo->setEnabled(true);
            m_prazo->Lista()->setEnabled(true);
        }
    }
}

// Pesquisa on an empty table names the administrators by their kinds.
bool TFCdAdmCC::PodeIniciarOpcao(TOpcao opcao)
{
    // Search on an empty table gets this screen's own message; every other case is decided by the
    // base.
    if (opcao == TOpcao::Pesquisa && Tabela().IsEmpty()) {
        MsgAviso(QStringLiteral("Não existem carteiras e convênios cadastrados!"));
        return false;
    }
    return TCadastroPadrao::PodeIniciarOpcao(opcao);
}

void TFCdAdmCC::MostraRegistro()
{
    // Nothing to show on an empty table.
    if (Tabela().IsEmpty())
        return;
    // Lists are filled before the base puts the codes into the edits, so the re-sync below finds
    // them.
    CarregaListas();
    TCadastroPadrao::MostraRegistro();
    TTable& t = Tabela();
    auto texto = [&](const char* c) { return t.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    (texto("TIPO") == QLatin1String("1") ? AdmCartao : Convenio)->setChecked(true);
    // Stored as a fraction and shown as a percent: 0.025 shows 2.5, and PGravaCampos divides by
    // 100 again.
    TaxaMensalAntecip->SetValor(t.FieldByName(QStringLiteral("TAXAMENSALANTECIP")).AsFloat() * 100);
    DiaVencimento->SetValor(t.FieldByName(QStringLiteral("DIAVENCIMENTO")).AsInteger());
    const TField& dias = t.FieldByName(QStringLiteral("DIASCOMPENSACAO"));
    // A null or zero value is shown empty so AjustaVencimentos does not treat it as set.
    if (dias.IsNull() || dias.AsInteger() == 0)
        DiasComp->clear();
    else
        DiasComp->SetValor(dias.AsInteger());
    (texto("CREDAUTO") == QLatin1String("S") ? CredAutoSim : CredAutoNao)->setChecked(true);
    Desativado->setChecked(texto("DESATIVADO") == QLatin1String("S"));
    CartaoDebito->setChecked(texto("CARTAODEBITO") == QLatin1String("S"));
    // Out-of-range brands are clamped, e.g. 7 shows the last entry (3).
    MostraBandeira->setCurrentIndex(qBound(0, t.FieldByName(QStringLiteral("BANDEIRA")).AsInteger(), 3));
    DefineTextoEdit(ContaCxaRet, texto("CONTACXARETENCAO"));
    // After the base has filled the code edits, each list is re-synced to its own code so its
    // description matches.
    for (TCodigoDescricao* c : {m_prazo, m_banco, m_agencia, m_conta, m_caixa, m_centro, m_retencaoLista})
        c->SetCodigo(c->Codigo()->text());
    MostraCliente->setText(Consultas().NomeCliente(texto("CODCLIENTE")));
    // Emptied first, so a record with no saved accounts leaves both blank.
    ContaReduCre->clear();
    ContaReduDeb->clear();
    QVariant cre, deb;
    if (Consultas().ContasContabeis(texto("CODIGO"), cre, deb)) {
        if (cre.isValid())
            m_credito->SetCodigo(cre.toString());
        if (deb.isValid())
            m_debito->SetCodigo(deb.toString());
    }
    if (Opcao == TOpcao::Consulta || Opcao == TOpcao::Pesquisa || EmConsulta)
        PermissaoVisualizacao();
}

// ---------------------------------------------------------------- Ok

bool TFCdAdmCC::PodeConfirmar()
{
    // The key is checked only while the code is editable, as it is on inclusion.
    if (Codigo->isEnabled() && !ValidaChave())
        return false;
    if (Nome->text().trimmed().isEmpty())
        return Recusa(Nome, QStringLiteral("Nome não pode ficar em branco!"), false);
    if (PercContrato->Valor() < 0)
        return Recusa(PercContrato, QStringLiteral("Percentual de contrato não pode ser menor que zero!"), false);
    // Accepted range is 0 up to but not including 100: 100 is rejected and the field cleared.
    if (PercContrato->Valor() >= 100) {
        PercContrato->clear();
        return Recusa(PercContrato, QStringLiteral("Percentual de contrato deve ser menor que 100%!"));
    }
    // The due day and term are checked before the rule that at least one of due day, term or
    // compensation days is given.
    if (!ValidaDiaVencimento(true))
        return false;
    if (!ValidaPrazo())
        return false;
    if (CodPrazo->text().trimmed().isEmpty() && DiaVencimento->Valor() <= 0 && DiasComp->Valor() <= 0) {
        MsgAviso(QStringLiteral("É necessário informar dia de vencimento ou prazo ou dias de compensação."));
        Foca(DiaVencimento);
        return false;
    }
    // A typed client is re-checked here; a required but empty client is caught further down.
    if (!CodCliente->text().trimmed().isEmpty() && !ValidaCliente())
        return false;
    if (TaxaMensalAntecip->Valor() < 0)
        return Recusa(TaxaMensalAntecip,
                      QStringLiteral("Taxa mensal de juros para antecipação não pode ser menor que zero."), false);
    // 20 is accepted; 20.01 is rejected and cleared.
    if (TaxaMensalAntecip->Valor() > 20) {
        TaxaMensalAntecip->clear();
        return Recusa(TaxaMensalAntecip,
                      QStringLiteral("Taxa mensal de juros para antecipação não pode ser superior a 20%."));
    }
    if (!ValidaContaContabil(ContaReduCre, true) || !ValidaContaContabil(ContaReduDeb, false))
        return false;
    // The type is demanded only while its buttons are enabled.
    if (AdmCartao->isEnabled() && !AdmCartao->isChecked() && !Convenio->isChecked()) {
        MsgAviso(QStringLiteral("Informe o tipo da administradora!"));
        Foca(AdmCartao);
        return false;
    }
    if (CodCliente->isEnabled() && CodCliente->text().trimmed().isEmpty())
        return Recusa(CodCliente, QStringLiteral("Cliente não pode ficar em branco!"), false);
    // With retention on, the retention account is required.
    if (m_retencao && TextoEdit(ContaCxaRet).isEmpty())
        return Recusa(ContaCxaRet,
                      QStringLiteral("A conta caixa de retenção é obrigatória!\rFavor informar uma conta caixa de retenção."),
                      false);
    return true;
}

void TFCdAdmCC::PGravaCampos(bool inclusao)
{
    // Runs after the base has written the bound columns; the rest follow.
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    t.FieldByName(QStringLiteral("TIPO")).SetAsString(AdmCartao->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
    // Percent to fraction, e.g. 2.5 becomes 0.025.
    t.FieldByName(QStringLiteral("TAXAMENSALANTECIP")).SetAsFloat(TaxaMensalAntecip->Valor() / 100.0);
    t.FieldByName(QStringLiteral("DIAVENCIMENTO")).SetAsInteger(int(DiaVencimento->Valor()));
    t.FieldByName(QStringLiteral("DIASCOMPENSACAO")).SetAsInteger(int(DiasComp->Valor()));
    t.FieldByName(QStringLiteral("CREDAUTO")).SetAsString(SimNao(CredAutoSim->isChecked()));
    t.FieldByName(QStringLiteral("DESATIVADO")).SetAsString(SimNao(Desativado->isChecked()));
    // Saved as "S" only for a card administrator, whatever the box shows.
    t.FieldByName(QStringLiteral("CARTAODEBITO")).SetAsString(SimNao(CartaoDebito->isChecked() && AdmCartao->isChecked()));
    t.FieldByName(QStringLiteral("BANDEIRA")).SetAsInteger(MostraBandeira->currentIndex());
    // Written empty whenever retention is off.
    t.FieldByName(QStringLiteral("CONTACXARETENCAO")).SetAsString(m_retencao ? TextoEdit(ContaCxaRet) : QString());
}

// The branch's accounting accounts, in the transaction of the row.
void TFCdAdmCC::AntesGravar()
{
    if (Opcao == TOpcao::Alteracao) {
        // An altered administrator goes to the integration whole again, as
        // an inclusion does.
        TGravadorRegistro& g = Gravador();
        // std::exchange blanks the writer's integration name and keeps the old one, so Grava
        // writes the row without its own integration call; the catch restores the name before
        // rethrowing.
        const QString integracao = std::exchange(g.NomeIntegracao, QString());
        try {
            g.Grava(Tabela(), false, [&] { PGravaCampos(false); });
        } catch (...) {
            g.NomeIntegracao = integracao;
            throw;
        }
        g.NomeIntegracao = integracao;
        // Once the row is saved, it is sent as an "I" integration with the restored name.
        g.Integra(QStringLiteral("I"), Tabela());
    } else {
        TCadastroPadrao::AntesGravar();
    }
    // Only inclusion and alteration write the accounting accounts; other options stop here.
    if (Opcao != TOpcao::Inclusao && Opcao != TOpcao::Alteracao)
        return;
    const QString codigo = Codigo->text().trimmed();
    const QString cre = ContaReduCre->text().trimmed();
    const QString deb = ContaReduDeb->text().trimmed();
    // Any std::exception from the account write is replaced by one fixed message, dropping the
    // original text.
    try {
        Consultas().GravaContasContabeis(codigo, cre, deb);
    } catch (const std::exception&) {
        throw Exception(QStringLiteral("Erro ao atualizar Contas Contabeis"));
    }
}

void TFCdAdmCC::AvisaFalhaGravacao(const QString& erro)
{
    // Shows the writer's error after a fixed prefix, separated by a carriage return.
    MsgAviso(QStringLiteral("Atenção: Ocorreu um erro ao fazer a inclusão da administradora : \r") + erro,
             QStringLiteral("Aviso"));
}

// The branch's accounts go with the administrator, in one transaction.
void TFCdAdmCC::AntesExcluir()
{
    // Keyed by the current row's CODIGO as stored, before trimming.
    Consultas().ApagaContasContabeis(Tabela().FieldByName(QStringLiteral("CODIGO")).AsString());
}

void TFCdAdmCC::PGeraImpressao(TEscritorLista& escritor)
{
    // Header from the configured title, columns and width; Consultas then pushes each cell through
    // the callback, which passes text, column and end-of-line on to escritor.
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    Consultas().EscreveListagem(Tabela(), [&escritor](const QString& texto, int coluna, bool fimLinha) {
        escritor.Coluna(texto, coluna, fimLinha);
    });
    escritor.Finaliza();
}

// ---------------------------------------------------------------- keys

bool TFCdAdmCC::TeclaFuncao(int numero)
{
    // F9 is always reported handled, even when the button is disabled or hidden and nothing
    // happens.
    if (numero == 9) {
        if (btconveniado->isEnabled() && btconveniado->isVisible())
            btconveniado->click();
        return true;
    }
    // F2 opens the chart of accounts only from either accounting account; elsewhere it goes to the
    // base.
    if (numero == 2) {
        QWidget* foco = ControleDaTecla();
        if (foco == ContaReduCre || foco == ContaReduDeb) {
            AbrePlanoContas();
            return true;
        }
    }
    return TCadastroPadrao::TeclaFuncao(numero);
}

bool TFCdAdmCC::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    // The Up arrow does not move between the fields here.
    if (k == Qt::Key_Up && qobject_cast<QLineEdit*>(foco))
        return true;
    // Enter in the due day validates with focus movement (noOk false) and is swallowed so the base
    // does not move focus as well.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && foco == DiaVencimento) {
        ValidaDiaVencimento(false);
        return true;
    }
    // Escape in a dropped-down lookup list empties its code; the focus stays
    // on the list, except after the agency (the agency when a bank is given,
    // else Ok) and after the bank account (the cash account).
    if (k == Qt::Key_Escape) {
        QWidget* depoisDaAgencia = CodBanco->text().trimmed().isEmpty() ? static_cast<QWidget*>(Botao("BtOk")) : CodAgen;
        for (auto [caixa, seguinte] : {std::pair<TCodigoDescricao*, QWidget*>{m_prazo, nullptr},
                                       {m_banco, nullptr},
                                       {m_agencia, depoisDaAgencia},
                                       {m_conta, ContaCxa},
                                       {m_caixa, nullptr},
                                       {m_retencaoLista, nullptr}}) {
            // Each list is checked in turn against the key's target; the first match clears its
            // code and ends handling.
            if (!FTeclaNaLista(foco, caixa->Lista()))
                continue;
            caixa->Lista()->hidePopup();
            caixa->SetCodigo(QString());
            (seguinte ? seguinte : caixa->Lista())->setFocus();
            return true;
        }
    }
    // The base handles the key first, then the status hint follows wherever focus ended up.
    const bool usada = TCadastroPadrao::TrataTecla(e);
    QWidget* agora = focusWidget();
    if (agora == ContaReduCre || agora == ContaReduDeb)
        BarraStatus()->showMessage(kAvisoContaContabil);
    else if (BarraStatus()->currentMessage() == kAvisoContaContabil)
        BarraStatus()->clearMessage();
    return usada;
}
