/*
 * Runs the accounting chart form on the generic register. The constructor builds the fields, with
 * the analytic code's input mask taken from the login's accounting mask. It then configures the
 * table with kConfigTCadCtCtb and adds the grid's order actions. FiltraTabela decides which rows
 * the table holds: only the current branch's rows when ContasPorFilial is set, and only an
 * analytic prefix during PPesqAnalitica. MostraRegistro records the stored natures, and
 * FValidaNatLancamentos and FValidaNatSaldo compare every change made during Alteração against
 * them. m_ordemGrade carries the grid's last order into ValidaChave, VoltaCons and the record
 * navigation.
 */
#include "finance/CadCtCtb.h"
#include "finance/ConsultasCadCtCtb.h"
#include "finance/RegrasCtCtb.h"

#include "core/ui/AvisoExclusao.h"
#include "core/FuncoesContabil.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/InicioDaMascara.h"
#include "finance/OrdenaConta.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

// Set at the end of the constructor; as a QPointer it turns null when the form is destroyed.
QPointer<TCadCtCtb> CadCtCtb;

namespace {
// The key is the integer CONTAREDU and the generic form proposes a code on inclusion. Searches
// read DESCRICAO, and the grid's five columns pair one by one with the five titles.
const TConfigCadastro kConfigTCadCtCtb{
    .NomeTabela = QStringLiteral("CONTACT"),
    .OrdemChave = QStringLiteral("CONTAREDU"),
    .OrdemPesquisa = QStringLiteral("DESCRICAO"),
    .CampoBusca = QStringLiteral("DESCRICAO"),
    .NomeIntegracao = QStringLiteral("Contact"),
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhuma conta cadastrada !"),
    .MsgChaveBranco = QStringLiteral("Conta Reduzida não pode ficar em branco !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Conta não encontrada"),
    .MsgChaveJaCadastrada = QStringLiteral("Esta Conta Reduzida já está cadatrada!"),
    .TituloLista = QStringLiteral("Relatório Contas Contábeis"),
    .ColunasLista = {QStringLiteral("Ct.Anal,005;Descricao,042;Ct.Reduz,074;Nat.Lança,084;Nat.Saldo,095")},
    .LarguraLista = 104,
    .NomeGrade = QStringLiteral("GridContabil"),
    .ColunasGrade = {QStringLiteral("CONTAANAL"), QStringLiteral("CONTAREDU"), QStringLiteral("DESCRICAO"),
        QStringLiteral("NATLANCAMENTOS"), QStringLiteral("NATSALDO")},
    .TitulosGrade = {QStringLiteral("Analítica"), QStringLiteral("Reduzida"), QStringLiteral("Descrição"),
        QStringLiteral("Tipo Lançamento"), QStringLiteral("Tipo de Saldo")},
};
}

namespace {
// The grid's pop-up menu: its items and the order each one reads.
const struct {
    // Object name given to the QAction.
    const char* nome;
    QString titulo;
    QString ordem;
} kOrdensGrade[] = {{"OrdenarContaReduzida", QStringLiteral("Ordenar por Conta reduzida"), QStringLiteral("CONTAREDU")},
                    {"OrdenarContaAnalitica", QStringLiteral("Ordenado por Conta Analítca"), QStringLiteral("CONTAANAL")},
                    {"OrdenarDescricao", QStringLiteral("Ordenar por Descrição"), QStringLiteral("DESCRICAO")}};
} // namespace

// The fields are declared before Configura and Prepara, and the branch filter is applied only
// after Prepara, because FiltraTabela works on the prepared table.
TCadCtCtb::TCadCtCtb(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadCtCtb"));
    setWindowTitle(QStringLiteral("Plano de contas - Contábeis"));
    // An empty mask leaves ContaAnal without an input mask and triggers the warning below.
    m_mascara = LoginContext().MascaraCtb.trimmed();

    ContaRedu = Campo(TDefCampo(QStringLiteral("Conta Reduzida"), QStringLiteral("ContaRedu"), QStringLiteral("CONTAREDU"))
                          .Tamanho(7).Largura(70).Chave());
    // Accepts zero to seven digits, so the field can be cleared, matching Tamanho(7).
    ContaRedu->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,7}")), ContaRedu));
    // No column is named, so the generic code neither loads nor saves this field. MostraRegistro
    // fills it, and PGravaCampos writes it on inclusion from m_contaValidada.
    ContaAnal = Campo(TDefCampo(QStringLiteral("Conta Analítica"), QStringLiteral("ContaAnal"))
                          .Largura(160).Valida([this] { return ValidaContaAnal(); }));
    const QString mascaraEdit = FMascaraEdicaoConta(m_mascara);
    // ";_" makes '_' the blank character, which is one of the two characters where PPesqAnalitica
    // cuts the prefix.
    if (!mascaraEdit.isEmpty())
        ContaAnal->setInputMask(mascaraEdit + QStringLiteral(";_"));
    ContaAnal->installEventFilter(new TInicioDaMascara(ContaAnal));
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(48).Largura(300).Maiusculas()
                          .Obrigatorio(QStringLiteral("A Descrição não pode ficar em Branco !")));
    // Built outside Campo, so it has no label and no column. Its text comes from ValidaContaAnal
    // or from GRAU in MostraRegistro.
    Grau = new QLineEdit(PainelCampos());
    Grau->setObjectName(QStringLiteral("Grau"));
    Grau->setReadOnly(true);
    Grau->setFocusPolicy(Qt::NoFocus);
    Coloca(nullptr, Grau);

    // Creates a radio group, hands its QButtonGroup back through botoes, and places the box on the
    // panel.
    auto grupo = [&](const char* nome, const QString& titulo, QButtonGroup*& botoes, const QStringList& itens) {
        auto* caixa = CriaGrupoRadio(QString::fromLatin1(nome), titulo, itens, PainelCampos(), botoes);
        Coloca(nullptr, caixa, true);
        return caixa;
    };
    // Button ids 0, 1 and 2 are the three items in order; 2 is the default that LimpaCampos and a
    // top-level account receive.
    NatLancamentos = grupo("NatLancamentos", QStringLiteral("Natureza dos Lançamentos"), m_natLanc,
                           {QStringLiteral("Débito"), QStringLiteral("Crédito"), QStringLiteral("Indiferente")});
    NatSaldo = grupo("NatSaldo", QStringLiteral("Natureza do Saldo"), m_natSaldo,
                     {QStringLiteral("Débito"), QStringLiteral("Crédito")});
    // A click runs the check at once, so a refused change snaps back to the stored item.
    // PodeConfirmar runs the same checks again before saving.
    connect(m_natLanc, &QButtonGroup::idClicked, this, [this](int) { FValidaNatLancamentos(); });
    connect(m_natSaldo, &QButtonGroup::idClicked, this, [this](int) { FValidaNatSaldo(); });

    // Only a warning; the form still opens, but without an input mask.
    if (m_mascara.isEmpty())
        MsgAviso(QStringLiteral("Não há uma máscara contábil cadastrada! Isso pode acarretar erro na digitação da conta "
                                "analítica!\rCadastre a máscara em Cadastro - Filiais ou nos Parâmetros Locais do Sistema "
                                "de Contabilidade!"));

    Configura(kConfigTCadCtCtb);
    Prepara();
    // With charts per branch the table is reopened holding only the current company's accounts.
    if (LoginContext().ContasPorFilial)
        FiltraTabela(QString(), false);

    // The grid's pop-up menu re-runs its query in another order.
    if (TGradeDados* grade = Grade()) {
        grade->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (const auto& o : kOrdensGrade) {
            auto* acao = new QAction(o.titulo, grade);
            acao->setObjectName(QString::fromLatin1(o.nome));
            const QString ordem = o.ordem;
            connect(acao, &QAction::triggered, this, [this, grade, ordem] {
                m_ordemGrade = ordem;
                ReordenaTabela(ordem);
                // RecNo is used as a zero-based row, as in ProximoRegistro and RegistroAnterior.
                grade->selectRow(Tabela().RecNo());
            });
            grade->addAction(acao);
        }
    }
    CadCtCtb = this;
}

// Builds the WHERE text from zero, one or two conditions joined by "and". The table is closed
// before the WHERE changes, and the parameters are set after SetWhere but before Open. For
// example, prefix "1.2" binds "1.2%" and matches every analytic code beginning with 1.2.
// m_filtroAnalitica lets EstadoInicial drop the prefix filter later while keeping the branch
// filter.
void TCadCtCtb::FiltraTabela(const QString& prefixo, bool filtra)
{
    TTable& t = Tabela();
    QStringList condicoes;
    if (LoginContext().ContasPorFilial)
        condicoes << QStringLiteral("CODEMPRESA = :PEmpresaFiltro");
    if (filtra)
        condicoes << QStringLiteral("CONTAANAL like :PPrefixo");
    t.Close();
    t.SetWhere(condicoes.join(QStringLiteral(" and ")));
    if (LoginContext().ContasPorFilial)
        t.ParamByName(QStringLiteral("PEmpresaFiltro")).SetAsString(LoginContext().CodEmpresa);
    if (filtra)
        t.ParamByName(QStringLiteral("PPrefixo")).SetAsString(prefixo + QLatin1Char('%'));
    t.Open();
    m_filtroAnalitica = filtra;
}

// For example, displayText "1.2.__" is cut at the first '_' to "1.2.". If nothing matches, the
// unfiltered table is restored before the refusal, so the form never stays on an empty filtered
// table.
void TCadCtCtb::PPesqAnalitica()
{
    QString prefixo = ContaAnal->displayText();
    for (int i = 0; i < prefixo.size(); ++i)
        if (prefixo[i] == QLatin1Char(' ') || prefixo[i] == QLatin1Char('_')) {
            prefixo.truncate(i);
            break;
        }
    // Set before filtering, so navigation after the search follows the search order.
    m_ordemGrade = OrdemPesquisa;
    FiltraTabela(prefixo, true);
    if (Tabela().IsEmpty()) {
        FiltraTabela(QString(), false);
        Recusa(ContaAnal, MsgTabelaVazia);
        return;
    }
    TCadastroPadrao::IniciaOpcao(TOpcao::Pesquisa);
}

void TCadCtCtb::AbreOpcao()
{
    TCadastroPadrao::AbreOpcao();
    // While EmConsulta is false the analytic code is enabled as a second search key; leaving it
    // runs PPesqAnalitica through ValidaContaAnal.
    if (Opcao == TOpcao::Consulta && !EmConsulta)
        ContaAnal->setEnabled(true);
}

void TCadCtCtb::EstadoInicial()
{
    TCadastroPadrao::EstadoInicial();
    if (m_filtroAnalitica)
        FiltraTabela(QString(), false);
}

// The base step can leave another order in place, so the grid's last order is applied again.
void TCadCtCtb::VoltaCons()
{
    TCadastroPadrao::VoltaCons();
    ReordenaTabela(m_ordemGrade);
}

// The database's error text is dropped; only the cancelled operation is named.
void TCadCtCtb::AvisaFalhaGravacao(const QString&)
{
    MsgErro(Opcao == TOpcao::Inclusao
                ? QStringLiteral("Esta inclusão será cancelada !\rMotivo: Houve um Erro no Banco de Dados !")
                : QStringLiteral("Esta alteração será cancelada !\rMotivo: Houve um Erro no Banco de Dados !"));
}

// With 10 rows, RecNo 9 meets RecordCount - 1 and only the message appears. An empty table skips
// the check and goes to the base.
void TCadCtCtb::ProximoRegistro()
{
    if (!Tabela().IsEmpty() && Tabela().RecNo() >= Tabela().RecordCount() - 1) {
        MsgAviso(QStringLiteral("Você está no último registro!"));
        return;
    }
    TCadastroPadrao::ProximoRegistro();
}

void TCadCtCtb::RegistroAnterior()
{
    if (!Tabela().IsEmpty() && Tabela().RecNo() <= 0) {
        MsgAviso(QStringLiteral("Você está no primeiro registro!"));
        return;
    }
    TCadastroPadrao::RegistroAnterior();
}

TConsultasCadCtCtb TCadCtCtb::Consultas() const
{
    // Built on every call, so the current branch settings in LoginContext are always used.
    return TConsultasCadCtCtb(Conexao(), LoginContext().ContasPorFilial, LoginContext().CodEmpresa);
}

QString TCadCtCtb::ContaDigitada() const
{
    return FContaDigitada(ContaAnal->displayText(), int(m_mascara.size()));
}

QString TCadCtCtb::NatLancEscolhida() const
{
    // checkedId is -1 when no button is checked. The fallback is "I" for postings but empty for
    // the balance, and an empty balance is saved as NULL.
    return FNaturezaDoItem(m_natLanc->checkedId(), QStringLiteral("I"));
}

QString TCadCtCtb::NatSaldoEscolhida() const
{
    return FNaturezaDoItem(m_natSaldo->checkedId(), QString());
}

bool TCadCtCtb::ValidaChave()
{
    // Outside inclusion the generic check runs. In a consulta with a record found, the table is
    // put back in grid order.
    if (Opcao != TOpcao::Inclusao) {
        const bool consulta = Opcao == TOpcao::Consulta;
        const bool valida = TCadastroPadrao::ValidaChave();
        // Anterior and Próximo follow the grid's order.
        if (valida && consulta && EmConsulta)
            ReordenaTabela(m_ordemGrade);
        return valida;
    }
    if (!ContaRedu->isEnabled())
        return true;
    const QString redu = ContaRedu->text().trimmed();
    if (redu.isEmpty())
        return Recusa(ContaRedu, MsgChaveBranco);
    // The reduced code is unique over every branch.
    if (Consultas().ReduzidaExiste(redu.toInt()))
        return Recusa(ContaRedu, MsgChaveJaCadastrada);
    return true;
}

bool TCadCtCtb::ValidaContaAnal()
{
    if (!ContaAnal->isEnabled())
        return true;
    // Pressing OK moves the focus to BtOk, so in that case the radio items are not overwritten and
    // Consulta does not start a search.
    const bool doOk = focusWidget() == static_cast<QWidget*>(Botao("BtOk"));
    if (Opcao == TOpcao::Consulta) {
        if (doOk)
            return true;
        PPesqAnalitica();
        // Returns false after the search, so the analytic field is not accepted as a key.
        return false;
    }
    // Reset first, so every refusal leaves Grau at 1.
    Grau->setText(QStringLiteral("1"));
    const QString texto = ContaDigitada();
    // Stored before any check, because FValidaNatLancamentos and PGravaCampos read this value
    // instead of the field.
    m_contaValidada = texto;

    // Nothing typed into the mask. Answering yes cancels the inclusion; answering no refuses the
    // field.
    if (texto == FContaVaziaNaMascara(m_mascara)) {
        if (MsgPergunta(QStringLiteral("Não hove tentativa de cadastrar uma Conta Contábil.\rDeseja Cancelar a operação "
                                       "de Inclusão ?"))) {
            Cancelar();
            return false;
        }
        return Recusa(ContaAnal, QStringLiteral("Informe a Conta Analítica."));
    }
    if (!FContaSegueMascara(texto))
        return Recusa(ContaAnal, QStringLiteral("A Conta Analítica não foi digitada de acordo com a Máscara Contábil !"));
    // An empty prefix means a top-level account, which has no parent to look up and gets
    // Indiferente.
    const QString prefixo = FPrefixoNivelSuperior(texto);
    if (!prefixo.isEmpty()) {
        const TConsultasCadCtCtb::TConta superior = Consultas().ContaComPrefixo(prefixo);
        if (!superior.Achou)
            return Recusa(ContaAnal, QStringLiteral("Conta de Nível Superior Não Cadastrada !"));
        if (!doOk) {
            EscolheRadio(m_natLanc, FItemNatLancamentos(superior.NatLancamentos));
            const QString saldo = superior.NatSaldo;
            // The parent's balance nature is copied only when it is empty, "C" or "D"; any other
            // value leaves the choice unchanged.
            if (saldo.isEmpty() || saldo == QLatin1String("C") || saldo == QLatin1String("D"))
                EscolheRadio(m_natSaldo, FItemNatureza(saldo));
        }
    } else if (!doOk) {
        EscolheRadio(m_natLanc, 2);
    }
    // Alteração skips the duplicate check, because the field is then disabled and returns at the
    // first test anyway.
    if (Opcao != TOpcao::Alteracao) {
        const bool porFilial = LoginContext().ContasPorFilial;
        if (Consultas().AnaliticaExiste(texto))
            return Recusa(ContaAnal, porFilial ? QStringLiteral("Conta Analítica já cadastrada para a Empresa atual !")
                                               : QStringLiteral("Conta Analítica já cadastrada !"));
    }
    Grau->setText(QString::number(FGrauContaContabil(texto)));
    return true;
}

bool TCadCtCtb::FConta_Sem_Lancamentos(const QString& contaAnal, int nivel) const
{
    return Consultas().ContaSemLancamentos(contaAnal, nivel);
}

// Passes outside Alteração, with the group disabled, or before a stored value exists. An empty
// warning means the change is free. Otherwise it is allowed only for an account without postings
// at its grade; if it has postings, the stored item and the focus come back.
bool TCadCtCtb::FValidaNatLancamentos()
{
    if (Opcao != TOpcao::Alteracao || !NatLancamentos->isEnabled() || m_natLancGravada.isEmpty())
        return true;
    const QString aviso = FMudancaNatLancamentos(m_natLancGravada, NatLancEscolhida());
    if (aviso.isEmpty() || FConta_Sem_Lancamentos(m_contaValidada, FGrauContaContabil(m_contaValidada)))
        return true;
    MsgAviso(aviso);
    EscolheRadio(m_natLanc, FItemNatureza(m_natLancGravada));
    Foca(m_natLanc->checkedButton());
    return false;
}

// A change with no question passes, and so does one the user confirms. Declining shows the
// optional warning and restores mudanca.itemVolta.
bool TCadCtCtb::FValidaNatSaldo()
{
    if (Opcao != TOpcao::Alteracao || !NatSaldo->isEnabled() || m_natSaldoGravada.isEmpty())
        return true;
    const TMudancaNatSaldo mudanca = FMudancaNatSaldo(m_natSaldoGravada, NatSaldoEscolhida());
    if (mudanca.pergunta.isEmpty() || MsgPergunta(mudanca.pergunta))
        return true;
    if (!mudanca.aviso.isEmpty())
        MsgAviso(mudanca.aviso);
    EscolheRadio(m_natSaldo, mudanca.itemVolta);
    return false;
}

// Clearing the stored natures turns off both nature checks until a record is shown.
void TCadCtCtb::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    Grau->setText(QStringLiteral("1"));
    EscolheRadio(m_natLanc, 2);
    EscolheRadio(m_natSaldo, -1);
    m_contaValidada.clear();
    m_natLancGravada.clear();
    m_natSaldoGravada.clear();
}

void TCadCtCtb::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    NatLancamentos->setEnabled(habilita);
    NatSaldo->setEnabled(habilita);
    // Disabled after the base enables it, so the analytic code, grade and ANALSINT written at
    // inclusion stay unchanged.
    if (habilita && Opcao == TOpcao::Alteracao)
        ContaAnal->setEnabled(false);
}

void TCadCtCtb::MostraRegistro()
{
    // On an empty table nothing is shown, not even by the base.
    if (Tabela().IsEmpty())
        return;
    TCadastroPadrao::MostraRegistro();
    TTable& t = Tabela();
    m_contaValidada = t.FieldByName(QStringLiteral("CONTAANAL")).AsString();
    ContaAnal->setText(m_contaValidada);
    Grau->setText(QString::number(t.FieldByName(QStringLiteral("GRAU")).AsInteger()));
    m_natLancGravada = t.FieldByName(QStringLiteral("NATLANCAMENTOS")).AsString();
    m_natSaldoGravada = t.FieldByName(QStringLiteral("NATSALDO")).AsString();
    EscolheRadio(m_natLanc, FItemNatLancamentos(m_natLancGravada));
    EscolheRadio(m_natSaldo, FItemNatureza(m_natSaldoGravada));
}

// CONTAANAL, CODEMPRESA ("00" without charts per branch), ANALSINT and GRAU are written only on
// inclusion, so Alteração cannot change them.
void TCadCtCtb::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    if (inclusao) {
        const QString conta = m_contaValidada;
        t.FieldByName(QStringLiteral("CONTAANAL")).SetAsString(conta);
        t.FieldByName(QStringLiteral("CODEMPRESA"))
            .SetAsString(LoginContext().ContasPorFilial ? LoginContext().CodEmpresa : QStringLiteral("00"));
        t.FieldByName(QStringLiteral("ANALSINT")).SetAsString(FAnaliticaOuSintetica(conta, m_mascara));
        t.FieldByName(QStringLiteral("GRAU")).SetAsInteger(FGrauContaContabil(conta));
    }
    t.FieldByName(QStringLiteral("NATLANCAMENTOS")).SetAsString(NatLancEscolhida());
    const QString saldo = NatSaldoEscolhida();
    if (saldo.isEmpty())
        t.FieldByName(QStringLiteral("NATSALDO")).SetValue(QVariant());
    else
        t.FieldByName(QStringLiteral("NATSALDO")).SetAsString(saldo);
}

bool TCadCtCtb::PodeConfirmar()
{
    // Short-circuit order: if the base check fails, neither nature check runs.
    return TCadastroPadrao::PodeConfirmar() && FValidaNatLancamentos() && FValidaNatSaldo();
}

bool TCadCtCtb::PodeExcluir()
{
    const TConsultasCadCtCtb::TRecusaExclusao recusa =
        Consultas().RecusaExclusao(Tabela().FieldByName(QStringLiteral("CONTAANAL")).AsString(),
                                   Tabela().FieldByName(QStringLiteral("CONTAREDU")).AsInteger());
    // An empty text means deletion is allowed; informacao chooses which message box shows the
    // refusal.
    if (recusa.texto.isEmpty())
        return true;
    (recusa.informacao ? MsgInformacao : MsgAviso)(recusa.texto, recusa.titulo);
    return false;
}

void TCadCtCtb::ExcluiRegistro(bool daGrade)
{
    // Constructed before the checks, but Excluido is called only after the commit.
    TAvisoExclusao aviso(this);
    if (PodeExcluir()) {
        const int redu = Tabela().FieldByName(QStringLiteral("CONTAREDU")).AsInteger();
        if (MsgPergunta(QStringLiteral("Tem certeza que deseja excluir a conta: ") + QString::number(redu),
                        QStringLiteral("Confirmação"), false)) {
            // The deletion is all or nothing: an error rolls it back and is reported.
            try {
                TTransacao transacao(Conexao());
                Consultas().ExcluiConta(redu);
                transacao.Confirma();
                aviso.Excluido();
            } catch (const std::exception& e) {
                MsgErro(QString::fromUtf8(e.what()));
            }
            // The table is reopened after both success and failure, so the grid matches the
            // database.
            Tabela().Close();
            Tabela().Open();
        }
    }
    // Deleting from the grid keeps the current option; otherwise the form is cancelled.
    if (daGrade)
        return;
    Cancelar();
}

void TCadCtCtb::IniciaOpcao(TOpcao opcao)
{
    // A new search resets the grid order to OrdemPesquisa.
    if (opcao == TOpcao::Pesquisa)
        m_ordemGrade = OrdemPesquisa;
    // Only Lista with its button enabled asks for the order first; every other option goes
    // straight to the base.
    if (opcao != TOpcao::Lista || !Botao("BtLista")->isEnabled()) {
        TCadastroPadrao::IniciaOpcao(opcao);
        return;
    }
    TFOrdenaConta ordena(this);
    ExecutaDialogo(&ordena);
    switch (ordena.Ordem) {
    case TFOrdenaConta::TOrdem::Nenhuma:
        Cancelar();
        return;
    case TFOrdenaConta::TOrdem::Reduzida: m_ordemLista = QStringLiteral("CONTAREDU"); break;
    case TFOrdenaConta::TOrdem::Analitica: m_ordemLista = QStringLiteral("CONTAANAL"); break;
    case TFOrdenaConta::TOrdem::Descricao: m_ordemLista = QStringLiteral("DESCRICAO"); break;
    }
    // A dialog page of 0 or less becomes 1.
    m_paginaInicial = qMax(1, ordena.PaginaInicial);
    TCadastroPadrao::IniciaOpcao(opcao);
}

void TCadCtCtb::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.PrimeiraPagina(m_paginaInicial);
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    // Rows come through the callback in m_ordemLista order, each text placed at its column and
    // closing the line when fimLinha is set.
    Consultas().EscreveListagem(m_ordemLista, [&escritor](const QString& texto, int coluna, bool fimLinha) {
        escritor.Coluna(texto, coluna, fimLinha);
    });
    escritor.Finaliza();
}
