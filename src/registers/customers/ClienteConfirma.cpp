// Confirmation of the customer register: the whole-record checks in their
// order, the save through TGravacaoCliente, and the deletion.
#include "registers/customers/Cliente.h"
#include "registers/customers/ClienteOftalmologico.h"
#include "core/ui/CadastroPadrao.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "registers/customers/ClienteGravacao.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <variant>

namespace {

using F = TFCadClie;
// What Ok checks, in this order: the check a field runs on Enter where it
// has one, else a check of the register's own.
using TVerificacaoOk = std::variant<QLineEdit* F::*, TEditData* F::*, TEditNumerico* F::*, bool (F::*)()>;
// FValidaDados stops at the first entry that fails, so the user is sent to the earliest failing
// field in this order. Control pointers are looked up in m_verificacoes, and member function
// pointers are called directly.
const TVerificacaoOk kVerificacoesOk[] = {
    &F::Dt_Nascimento, &F::Dt_Cadastro,  &F::Dt_ValCad,      &F::Nome,         &F::LimiteCredito, &F::Endereco,
    &F::Bairro,        &F::Estado,       &F::CodCidade,      &F::CelularExit2, &F::CodOpCel,      &F::CodTipoPes,
    &F::CGCCPF,        &F::InscEstExit2, &F::CodClasCli,     &F::CodSegmento,  &F::CodVendend1,   &F::CodTranspt,
    &F::CodPrazo,      &F::CodTVenda,    &F::CtCtBred,       &F::EnderecoCob,  &F::EnderecoNfe,   &F::NumeroNfe,
    &F::ComplementoNfe, &F::EstadoCob,   &F::CodCidadeCob,   &F::EnderecoEnt,  &F::EstadoEnt,     &F::CodCidadeEnt,
    &F::CodFornec,     &F::FValidaEmail, &F::CodRota,        &F::CodPais};

// Runs one check of the list: the field's own, or the register's.
struct TChecaCampo {
    F* tela;
    // Held by reference, so the map must outlive the visit that uses it. FValidaDados builds and
    // discards this object within one loop step.
    const QHash<QWidget*, std::function<bool()>>& verificacoes;
    bool operator()(bool (F::*rotina)()) const { return (tela->*rotina)(); }
    template <class M>
    bool operator()(M campo) const
    {
        // Looks up the check registered for this control and calls it. Each control in
        // kVerificacoesOk needs an entry in the map.
        return verificacoes.value(tela->*campo)();
    }
};

} // namespace

bool TFCadClie::FValidaDados()
{
    // Called without the Enter of the exit handlers.
    UltimaTecla = 0;
    // std::visit picks the operator() that matches the entry's alternative.
    for (const TVerificacaoOk& v : kVerificacoesOk)
        if (!std::visit(TChecaCampo{this, m_verificacoes}, v))
            return false;
    return true;
}

QVariantMap TFCadClie::ValoresTela() const
{
    auto t = [](const QLineEdit* e) { return e->text().trimmed(); };
    auto nulo = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    auto semMascara = [](QString s) { return s.remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char('/')).trimmed(); };
    QVariantMap v;
    // CODCLIENTE is sent only when the field can be edited or already holds a code. Otherwise the
    // key is left out of the map.
    if (CodCliente->isEnabled() || !t(CodCliente).isEmpty())
        v.insert(QStringLiteral("CODCLIENTE"), t(CodCliente));
    // The declared columns are read first. The keys inserted below are not among them, so nothing
    // here overwrites what LeColunas wrote.
    LeColunas(v);
    // An empty document leaves the stored one as it is.
    if (const QString documento = semMascara(CGCCPF->text()); !documento.isEmpty())
        v.insert(QStringLiteral("CGCCPF"), documento);
    v.insert(QStringLiteral("FONE"), TCadastroPadrao::TextoEdit(Fone).trimmed());
    v.insert(QStringLiteral("FAX"), TCadastroPadrao::TextoEdit(Fax).trimmed());
    // CODFORNEC is written only when the field is shown or m_fornecedorVisivel is set. An empty
    // field becomes NULL.
    if (CodFornec->isVisible() || m_fornecedorVisivel)
        v.insert(QStringLiteral("CODFORNEC"), nulo(t(CodFornec)));
    // QString::toInt gives 0 for non-numeric text. For example, "ab" is stored as 0, while an
    // empty field is stored as NULL.
    v.insert(QStringLiteral("TIPOCLIENTE"), t(TipoCliente).isEmpty() ? QVariant() : QVariant(t(TipoCliente).toInt()));
    v.insert(QStringLiteral("CODOPCEL"), t(CodOpCel).isEmpty() ? QVariant() : QVariant(t(CodOpCel).toInt()));
    v.insert(QStringLiteral("PRAZOPGTOLIBERADO"), PrazosLiberados);
    v.insert(QStringLiteral("FORMAPGTOLIBERADO"), FormasLiberadas);
    // An empty group list is stored as a single space, not as an empty string.
    v.insert(QStringLiteral("GRUPOSPRODUTO"), GruposProduto.isEmpty() ? QStringLiteral(" ") : GruposProduto);
    v.insert(QStringLiteral("OBSERVACAO"), Observacao->toPlainText());
    if (UsaDocumentoEletronico)
        v.insert(QStringLiteral("CODPAIS"), nulo(t(CodPais)));
    // EdCampoLivre[0] to EdCampoLivre[9] are written to CAMPOLIVRE1 to CAMPOLIVRE10.
    for (int i = 0; i < 10; ++i)
        v.insert(QStringLiteral("CAMPOLIVRE%1").arg(i + 1), t(EdCampoLivre[i]));
    return v;
}

namespace {
// What the save writes besides the customer's row, from the screen.
class TExtrasTela : public IGravacaoExtrasCliente
{
public:
    // The contacts and accounts are the values passed in when the object is built. oft is not
    // owned and may be null.
    TExtrasTela(TContatosCliente contatos, TContasFiliais contas, QString conta, const TDadosOftalmologicos* oft)
        : m_contatos(std::move(contatos)), m_contas(std::move(contas)), m_conta(std::move(conta)), m_oft(oft)
    {
    }
    void AtualizaCodigoConsultas(TConexao* conexao, const QString& codigo) override
    {
        // A null pointer means the ophthalmology page is not in use, so no consultations are
        // updated.
        if (m_oft)
            m_oft->PAtualizaCodigoConsultas(conexao, codigo);
    }
    void GravaContatos(TConexao* conexao, const QString& codigo) override { PGravaContatos(conexao, codigo, m_contatos); }
    void GravaContasFiliais(TConexao* conexao, const QString& codigo) override
    {
        PGravaContasFiliais(conexao, codigo, m_contas, m_conta, LoginContext().CodEmpresa);
    }

private:
    TContatosCliente m_contatos;
    TContasFiliais m_contas;
    QString m_conta;
    const TDadosOftalmologicos* m_oft;
};
} // namespace

void TFCadClie::Grava()
{
    TGravacaoCliente gravacao(Conexao());
    // The consultations are written only where the page is in use.
    TExtrasTela extras(ContatosTela(), ContasTela(), CtCtBred->text().trimmed(),
                       PageCliente->indexOf(DadosOftalmologicos) >= 0 ? DadosOftalmologicos : nullptr);
    gravacao.Extras = &extras;
    // The hint is repainted at once so that the text shows while the save is still running.
    gravacao.AvisoCodigo = [this](const QString& texto) {
        Dica(texto);
        repaint();
    };
    const TEnderecoNfe nfe{EnderecoNfe->text(), NumeroNfe->text(), ComplementoNfe->text()};
    // An insert gets the new code back from Inclui and shows it to the user. A change returns to
    // the search when the screen came from there.
    if (Opcao == TOpcao::Inclusao) {
        const QString codigo = gravacao.Inclui(ValoresTela(), nfe);
        MsgInformacao(QStringLiteral("O código deste cliente é ") + codigo, QStringLiteral("Informação"));
        PExecutaOpcao();
    } else {
        gravacao.Altera(CodCliente->text().trimmed(), ValoresTela(), nfe);
        if (VeioDaPesquisa) {
            PVoltaStatus();
        } else {
            PExecutaOpcao();
        }
    }
}

void TFCadClie::Confirma()
{
    // The checks run for every option, Exclusao included, before anything is deleted or saved.
    if (!FValidaDados())
        return;
    if (Opcao == TOpcao::Exclusao) {
        PExclui();
        return;
    }
    if (Opcao != TOpcao::Inclusao && Opcao != TOpcao::Alteracao)
        return;
    // The addresses are checked and copied before Grava, because Grava reads the screen through
    // ValoresTela.
    PConfereEnderecos();
    PCopiaEndereco();
    try {
        Grava();
    } catch (const std::exception& e) {
        // The screen keeps what was typed; nothing of the save remains.
        MsgAviso(QString::fromUtf8(e.what()));
    }
}

void TFCadClie::PExclui()
{
    const QString codigo = CodCliente->text().trimmed();
    TGravacaoCliente gravacao(Conexao());
    try {
        // A customer with movements cannot be deleted, so deactivation is offered instead. Any
        // exception shows a warning and leaves the screen as it was.
        if (FClienteMovimentado(Conexao(), codigo)) {
            if (MsgPergunta(QStringLiteral("Cliente possui movimentos, não podendo assim ser excluído!\rDeseja colocá-lo em "
                                           "situação 'desativado'?"),
                            QStringLiteral("Confirmação"), true))
                gravacao.Desativa(codigo);
        } else if (MsgPergunta(QStringLiteral("Confirma exclusão deste cliente?"), QStringLiteral("Confirmação"), true)) {
            gravacao.Exclui(codigo);
        }
    } catch (const std::exception& e) {
        MsgAviso(QString::fromUtf8(e.what()));
        return;
    }
    // Reached after either answer, a refusal included, so the screen always moves on.
    if (VeioDaPesquisa)
        PVoltaStatus();
    else
        PExecutaOpcao();
}
