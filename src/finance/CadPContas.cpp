/*
 * Maintains the cash accounts of PCONTAS, whose keys are 2, 4 or 7 digits typed on a mask and
 * handled as digits only. The constructor builds the account and description fields, a
 * code-and-list pair for the accounting link, and three radio groups, and has grid column 0 drawn
 * formatted. The nature (D/C) shows or hides the expense-type group. ValidaChave checks the length
 * and the parent, copies the parent's nature unless Ok has the focus, and records the group's
 * nature in m_naturezaSuperior. PodeConfirmar compares the chosen nature with the parent's and
 * cancels on a mismatch. PodeExcluir refuses when the queries give a reason.
 */
#include "finance/CadPContas.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "finance/ConsultasCadPContas.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/InicioDaMascara.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>

// Assigned at the end of the constructor; null again once the window is destroyed.
QPointer<TCadPContas> CadPContas;

namespace {

// Anything other than "D", including empty, reads as "Crédito".
QString PalavraNatureza(const QString& dc) { return dc == QLatin1String("D") ? QStringLiteral("Débito") : QStringLiteral("Crédito"); }

// "12" -> "12..", "1201" -> "12.01.", "1201001" -> "12.01.001"
QString ContaFormatada(const QString& conta)
{
    // QString::left and mid return shorter or empty strings past the end, so shorter codes still
    // come out with both dots.
    return conta.left(2) + QLatin1Char('.') + conta.mid(2, 2) + QLatin1Char('.') + conta.mid(4, 3);
}

// The grid's "Conta" column on the mask "99.99.999".
class TDelegateContaCx : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& valor, const QLocale&) const override
    {
        return ContaFormatada(valor.toString().trimmed());
    }
};

} // namespace

namespace {
// Grid widths 80, 300 and 40 follow the column order; the constructor gives column 0 the
// account-formatting delegate.
const TConfigCadastro kConfigTCadPContas{
    .NomeTabela = QStringLiteral("PCONTAS"),
    .OrdemChave = QStringLiteral("CONTACX"),
    .CampoBusca = QStringLiteral("CONTACX"),
    .NomeIntegracao = QStringLiteral("PContas"),
    .MsgTabelaVazia = QStringLiteral("Não existem contas caixa cadastradas !"),
    .MsgChaveBranco = QStringLiteral("Conta Não Pode Ficar em Branco !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Conta Já Cadastrada !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão ?"),
    .TituloLista = QStringLiteral("Relatorio Conta Caixa"),
    .ColunasLista = {QStringLiteral("Conta do Caixa,000;Descricao,028;D/C,69")},
    .LarguraLista = 77,
    .NomeGrade = QStringLiteral("GridContaCx"),
    .ColunasGrade = {QStringLiteral("CONTACX"), QStringLiteral("DESCRICAO"), QStringLiteral("DC")},
    .TitulosGrade = {QStringLiteral("Conta"), QStringLiteral("Descrição"), QStringLiteral("D/C")},
    .LargurasGrade = {80, 300, 40},
};
}

TCadPContas::TCadPContas(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadPContas"));
    setWindowTitle(QStringLiteral("Cadastro de Contas Caixa"));

    // Typed on "99.99.999"; the digits alone are read back and stored.
    ContaCx = Campo(TDefCampo(QStringLiteral("Conta Caixa"), QStringLiteral("ContaCx"), QStringLiteral("CONTACX"))
                        .Mascara(QStringLiteral("00.00.000;_")).Largura(80).Chave());
    ContaCx->setProperty("SemLiterais", true);
    // Parented to the field, so the filter is destroyed along with it.
    ContaCx->installEventFilter(new TInicioDaMascara(ContaCx));
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(40).Largura(300).Maiusculas()
                          .Obrigatorio(QStringLiteral("Descrição não pode ficar em branco !")));
    // The accounting link: the reduced code and, beside it, the list of the
    // chart of accounts, kept in step.
    auto* rotuloContabil = new QLabel(QStringLiteral("C. Contábil"), PainelCampos());
    m_contabil = FCriaCodigoDescricao(PainelCampos(), "ContaRedu", "MostraCContabil", 9, 0, 360);
    ContaRedu = m_contabil->Codigo();
    MostraCContabil = m_contabil->Lista();
    // Keys on the list pass through eventFilter below before the list handles them.
    MostraCContabil->installEventFilter(this);
    rotuloContabil->setBuddy(ContaRedu);
    Coloca(rotuloContabil, m_contabil);
    // Registered with an empty column, so CONTAREDU is read in MostraRegistro and written in
    // PGravaCampos, not by the base.
    AdicionaCampo(ContaRedu, QString(), false, [this] { return ValidaContaContabil(); });

    auto grupo = [&](const char* nome, const QString& titulo, QButtonGroup*& botoes, QStringList itens, bool novaLinha) {
        auto* caixa = CriaGrupoRadio(QString::fromLatin1(nome), titulo, itens, PainelCampos(), botoes);
        Coloca(nullptr, caixa, novaLinha);
        return caixa;
    };
    // Nature starts a new row; the other two groups follow it on the same row.
    DC = grupo("DC", QStringLiteral("&Natureza"), m_dc, {QStringLiteral("Débito"), QStringLiteral("Crédito")}, true);
    rgTipoDespesa = grupo("rgTipoDespesa", QStringLiteral("Tipo Despesas"), m_tipoDespesa,
                          {QStringLiteral("Fixo"), QStringLiteral("Variável")}, false);
    ConfiguraRGSC = grupo("ConfiguraRGSC", QStringLiteral("Entrará no Rel. Geral de Contas?"), m_relGeral,
                          {QStringLiteral("Sim"), QStringLiteral("Não")}, false);
    // A click on a nature refreshes the visibility of the expense type and resets it to Variável
    // (id 1).
    connect(m_dc, &QButtonGroup::idClicked, this, [this](int) {
        AtualizaTipoDespesa();
        EscolheRadio(m_tipoDespesa, 1);
    });

    Configura(kConfigTCadPContas);
    Prepara();
    // The grid may not exist, so the delegate is installed only when it does.
    if (Grade())
        Grade()->setItemDelegateForColumn(0, new TDelegateContaCx(Grade()));
    CadPContas = this;
}

// Id 0 gives "D"; Crédito or no button checked (-1) gives "C".
QString TCadPContas::Natureza() const { return m_dc->checkedId() == 0 ? QStringLiteral("D") : QStringLiteral("C"); }

// Any value other than "D" selects Crédito; visibility is refreshed here directly rather than
// through the click handler.
void TCadPContas::DefineNatureza(const QString& dc)
{
    EscolheRadio(m_dc, dc == QLatin1String("D") ? 0 : 1);
    AtualizaTipoDespesa();
}

// The typed code is saved before the list is reloaded and applied again afterwards, so reloading
// does not lose it.
void TCadPContas::CarregaContasContabeis()
{
    const auto q = TConsultasCadPContas(Conexao()).ContasContabeis();
    const QString codigo = ContaRedu->text();
    m_contabil->Carrega(*q->DataSet(), QStringLiteral("CONTAREDU"), QStringLiteral("MOSTRA"));
    m_contabil->SetCodigo(codigo);
}

bool TCadPContas::eventFilter(QObject* objeto, QEvent* evento)
{
    // Entering the list with Enter drops it down when nothing is chosen.
    if (objeto == MostraCContabil && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        // An index of 0 or less (first entry or nothing chosen) opens the popup and consumes the
        // key; otherwise Enter goes on to the base.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && MostraCContabil->currentIndex() <= 0) {
            MostraCContabil->showPopup();
            return true;
        }
    }
    return TCadastroPadrao::eventFilter(objeto, evento);
}

// The expense type is shown only for Débito.
void TCadPContas::AtualizaTipoDespesa() { rgTipoDespesa->setVisible(m_dc->checkedId() == 0); }

// A cleared record defaults to Crédito, Fixo and Sim, and forgets the nature of the level above.
void TCadPContas::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    m_contabil->SetCodigo(QString());
    DefineNatureza(QStringLiteral("C"));
    EscolheRadio(m_tipoDespesa, 0);
    EscolheRadio(m_relGeral, 0);
    m_naturezaSuperior.clear();
}

// The chart of accounts is loaded only when the fields are enabled.
void TCadPContas::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    MostraCContabil->setEnabled(habilita);
    if (habilita)
        CarregaContasContabeis();
    DC->setEnabled(habilita);
    rgTipoDespesa->setEnabled(habilita);
    ConfiguraRGSC->setEnabled(habilita);
    // The nature of a stored account is never changed here.
    if (habilita && Opcao == TOpcao::Alteracao)
        DC->setEnabled(false);
}

// Absent stored values fall back to Fixo and Sim: only "V" selects Variável, and only "N" selects
// Não.
void TCadPContas::MostraRegistro()
{
    if (Tabela().IsEmpty())
        return;
    TCadastroPadrao::MostraRegistro();
    TTable& t = Tabela();
    DefineNatureza(t.FieldByName(QStringLiteral("DC")).AsString());
    EscolheRadio(m_tipoDespesa, t.FieldByName(QStringLiteral("FIXOVARIAVEL")).AsString() == QLatin1String("V") ? 1 : 0);
    EscolheRadio(m_relGeral, t.FieldByName(QStringLiteral("CONFRELGERALSALDO")).AsString() == QLatin1String("N") ? 1 : 0);
    const TField& redu = t.FieldByName(QStringLiteral("CONTAREDU"));
    // A null CONTAREDU empties the code; otherwise the integer is shown as text, for example 123
    // as "123".
    m_contabil->SetCodigo(redu.IsNull() ? QString() : QString::number(redu.AsInteger()));
}

// Writes F or V and S or N; an empty reduced code is stored as null, and non-numeric text would be
// stored as 0 by toInt.
void TCadPContas::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    t.FieldByName(QStringLiteral("DC")).SetAsString(Natureza());
    t.FieldByName(QStringLiteral("FIXOVARIAVEL")).SetAsString(m_tipoDespesa->checkedId() == 0 ? QStringLiteral("F")
                                                                                                : QStringLiteral("V"));
    t.FieldByName(QStringLiteral("CONFRELGERALSALDO")).SetAsString(m_relGeral->checkedId() == 1 ? QStringLiteral("N")
                                                                                               : QStringLiteral("S"));
    const QString redu = ContaRedu->text().trimmed();
    if (redu.isEmpty())
        t.FieldByName(QStringLiteral("CONTAREDU")).SetValue(QVariant());
    else
        t.FieldByName(QStringLiteral("CONTAREDU")).SetAsInteger(redu.toInt());
}

// ValidaChave and PodeConfirmar treat an empty result as an account that is not registered.
QString TCadPContas::NaturezaDaConta(const QString& conta) const
{
    return TConsultasCadPContas(Conexao()).NaturezaDaConta(conta);
}

// Keeps only the digits and never rejects, so length rules live in ValidaChave.
bool TCadPContas::NormalizaChave(QString& chave)
{
    chave = FSoNumeros(chave);
    return true;
}

// Example: "12.01.0__" gives "12010", length 5, which clears the fields and is refused; only 2, 4
// or 7 digits get through. On inclusion, "1201" needs group "12" and "1201001" needs subgroup
// "1201". When Ok does not have the focus, the parent's nature and Variável are copied in.
// m_naturezaSuperior always takes the nature of the 2-digit group.
bool TCadPContas::ValidaChave()
{
    if (!ContaCx->isEnabled())
        return true;
    const QString conta = FSoNumeros(ContaCx->text());
    const int n = int(conta.size());
    if (n == 1 || n == 3 || n == 5 || n == 6) {
        LimpaCampos();
        return Recusa(ContaCx, QStringLiteral("A conta caixa deve ter 2, 4 ou 7 dígitos !"));
    }
    if (n == 0)
        return Recusa(ContaCx, MsgChaveBranco);
    m_naturezaSuperior.clear();
    if (Opcao == TOpcao::Inclusao && (n == 4 || n == 7)) {
        const QString pai = NaturezaDaConta(conta.left(n == 4 ? 2 : 4));
        if (pai.isEmpty())
            return Recusa(ContaCx, QStringLiteral("Conta de Nível Superior Não Cadastrada !"));
        if (focusWidget() != static_cast<QWidget*>(Botao("BtOk"))) {
            DefineNatureza(pai);
            EscolheRadio(m_tipoDespesa, 1);
        }
    }
    if (n == 4 || n == 7)
        m_naturezaSuperior = NaturezaDaConta(conta.left(2));
    return TCadastroPadrao::ValidaChave();
}

// A disabled or empty field passes, since the link is optional.
bool TCadPContas::ValidaContaContabil()
{
    const QString texto = ContaRedu->text().trimmed();
    if (!ContaRedu->isEnabled() || texto.isEmpty())
        return true;
    bool ok = false;
    const int redu = texto.toInt(&ok);
    if (!ok)
        return Recusa(ContaRedu, QStringLiteral("Conta Contábil Inválida !"), false);
    // Only an analytic account passes; an account that is not registered, or a synthetic one, is
    // refused.
    switch (TConsultasCadPContas(Conexao()).ContaContabil(redu)) {
    case TConsultasCadPContas::TContaContabil::NaoCadastrada:
        return Recusa(ContaRedu, QStringLiteral("Conta Contábil não Cadastrada !"));
    case TConsultasCadPContas::TContaContabil::Sintetica:
        return Recusa(ContaRedu, QStringLiteral("Conta sintética/título. Use apenas contas analíticas !"));
    case TConsultasCadPContas::TContaContabil::Analitica:
        break;
    }
    return true;
}

// Base checks run first. On inclusion, a 4-digit code is compared with its group and a 7-digit one
// with its subgroup; a 2-digit code uses m_naturezaSuperior, which ValidaChave has cleared, so it
// is not compared. On alteration, only the group is compared. Example: group "12" is "D" and
// "1201001" is chosen as Crédito, so the message names Débito and the operation is cancelled.
bool TCadPContas::PodeConfirmar()
{
    if (!TCadastroPadrao::PodeConfirmar())
        return false;
    const QString conta = FSoNumeros(ContaCx->text());
    QString superior;
    if (Opcao == TOpcao::Inclusao) {
        // The level directly above: the group up to 4 digits, the subgroup beyond.
        if (conta.size() > 2)
            superior = NaturezaDaConta(conta.left(conta.size() <= 4 ? 2 : 4));
        else
            superior = m_naturezaSuperior;
    } else if (Opcao == TOpcao::Alteracao && conta.size() > 2) {
        superior = NaturezaDaConta(conta.left(2));
    }
    if (!superior.isEmpty() && superior != Natureza()) {
        MsgInformacao(QStringLiteral("A Conta de Nível superior foi cadastrada com a natureza ") + PalavraNatureza(superior)
                      + QStringLiteral(", a subconta não pode ser diferente"));
        Cancelar();
        return false;
    }
    return true;
}

bool TCadPContas::PodeExcluir()
{
    // The key comes from the table's current row; any non-empty reason blocks the deletion and is
    // shown as a warning.
    const QString motivo =
        TConsultasCadPContas(Conexao()).MotivoNaoExclui(Tabela().FieldByName(QStringLiteral("CONTACX")).AsString());
    if (!motivo.isEmpty()) {
        MsgAviso(motivo);
        return false;
    }
    return true;
}

void TCadPContas::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TTable& t = Tabela();
    // Walks the whole table from First, so the current row ends past the last record.
    for (t.First(); !t.Eof(); t.Next()) {
        const QString conta = t.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed();
        // Groups and subgroups open a block after an empty line.
        if (conta.size() < 7)
            escritor.Coluna(QString(), 0, true);
        // Headings in bold, accounts in plain type.
        escritor.Negrito(conta.size() < 7);
        // Code at column 0, description at 28 and nature at 70, the last one ending the line.
        escritor.Coluna(ContaFormatada(conta), 0, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 28, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("DC")).AsString(), 70, true);
    }
    escritor.Finaliza();
}
