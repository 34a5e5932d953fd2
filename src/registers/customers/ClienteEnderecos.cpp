// Billing, delivery and NF-e addresses of the customer register.
#include "registers/customers/Cliente.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One address block as five widget pointers that it does not own; a copy of the struct still
// points at the form's widgets, so Limpa on a copy clears the real fields.
struct TGrupoEndereco {
    QLineEdit* endereco;
    QLineEdit* bairro;
    TCodigoDescricao* cidade;
    QLineEdit* estado;
    QLineEdit* cep;

    // True only when all five parts are blank after trimming; the city counts by its code, so a
    // description with no code counts as blank.
    bool Vazio() const
    {
        return endereco->text().trimmed().isEmpty() && bairro->text().trimmed().isEmpty()
            && cidade->CodigoAtual().isEmpty() && estado->text().trimmed().isEmpty() && cep->text().trimmed().isEmpty();
    }
    // Order is street, district, city code, state, postal code; hyphens are removed from the
    // postal code, so "12345-678" and "12345678" give equal lists when PConfereEnderecos compares
    // them.
    QStringList Valores() const
    {
        return {endereco->text().trimmed(), bairro->text().trimmed(), cidade->CodigoAtual(), estado->text().trimmed(),
                cep->text().remove(QLatin1Char('-')).trimmed()};
    }
    // The city is cleared by setting an empty code rather than by clearing its text.
    void Limpa()
    {
        endereco->clear();
        bairro->clear();
        cidade->SetCodigo(QString());
        estado->clear();
        cep->clear();
    }
};

} // namespace

// Fills billing, then delivery, from the main address, but only a block that is entirely blank; a
// block with any part typed is left untouched. The texts are copied as typed, untrimmed.
void TFCadClie::PCopiaEndereco()
{
    const TGrupoEndereco principal{Endereco, Bairro, ParCidade, Estado, Cep};
    for (TGrupoEndereco g : {TGrupoEndereco{EnderecoCob, BairroCob, ParCidadeCob, EstadoCob, CepCob},
                             TGrupoEndereco{EnderecoEnt, BairroEnt, ParCidadeEnt, EstadoEnt, CepEnt}}) {
        if (!g.Vazio())
            continue;
        g.endereco->setText(principal.endereco->text());
        g.bairro->setText(principal.bairro->text());
        g.estado->setText(principal.estado->text());
        g.cep->setText(principal.cep->text());
        // The city list is reloaded for the main state before the code is set, so the code can be
        // found among that state's cities.
        CarregaCidades(g.cidade, principal.estado->text().trimmed());
        g.cidade->SetCodigo(principal.cidade->CodigoAtual());
    }
}

// Runs only under Alteração: when the main address on screen differs from the stored one, it
// offers to make delivery and billing match it, then refills the blocks that were cleared.
void TFCadClie::PConfereEnderecos()
{
    if (Opcao != TOpcao::Alteracao)
        return;
    TGrupoEndereco principal{Endereco, Bairro, ParCidade, Estado, Cep};
    // An empty list from the stored-address query ends the check with no questions.
    const QStringList guardado = Consultas().EnderecoGuardado(CodCliente->text().trimmed());
    if (guardado.isEmpty())
        return;
    // With the NF-e in use the database rebuilds the street; it is not a change.
    QStringList tela = principal.Valores();
    QStringList antes = guardado;
    // The street is dropped from both lists, so only district, city, state and postal code decide
    // whether the address changed; both lists have at least one item at this point.
    if (UsaDocumentoEletronico) {
        tela.removeFirst();
        antes.removeFirst();
    }
    if (tela == antes)
        return;
    const struct {
        TGrupoEndereco grupo;
        const char* pergunta;
    } grupos[] = {
        {{EnderecoEnt, BairroEnt, ParCidadeEnt, EstadoEnt, CepEnt},
         "Deseja que o endereço de entrega seja o mesmo do endereço principal?"},
        {{EnderecoCob, BairroCob, ParCidadeCob, EstadoCob, CepCob},
         "Deseja que o endereço de cobrança seja o mesmo do endereço principal?"},
    };
    // Delivery is asked first, then billing; a block already equal to the main address is skipped.
    // Answering yes clears the block so the call below refills it, and answering no keeps it as it
    // is.
    for (auto g : grupos) {
        if (g.grupo.Valores() == principal.Valores())
            continue;
        if (MsgPergunta(QString::fromUtf8(g.pergunta), QStringLiteral("Confirmação"), false))
            g.grupo.Limpa();
    }
    // Only blocks that are blank now, either cleared above or already empty, take the main
    // address.
    PCopiaEndereco();
}

bool TFCadClie::EnderecoCobExit2()
{
    // Only in Inclusão, with the field enabled and blank, is the main street proposed; the result
    // is always true, so leaving the field is never refused.
    if (EnderecoCob->isEnabled() && Opcao == TOpcao::Inclusao && EnderecoCob->text().trimmed().isEmpty())
        EnderecoCob->setText(Endereco->text());
    return true;
}

bool TFCadClie::EnderecoEntExit2()
{
    if (EnderecoEnt->isEnabled() && Opcao == TOpcao::Inclusao && EnderecoEnt->text().trimmed().isEmpty())
        EnderecoEnt->setText(Endereco->text());
    return true;
}

namespace {
// A disabled state field passes. A typed state that is not registered returns whatever recusa
// returns. Otherwise the city list is loaded for the text, even when it is blank.
bool EstadoEndereco(TFCadClie* f, QLineEdit* uf, TCodigoDescricao* par, const std::function<bool(const QString&)>& cadastrado,
                    const std::function<bool()>& recusa, const std::function<void(TCodigoDescricao*, const QString&)>& carrega)
{
    Q_UNUSED(f);
    if (!uf->isEnabled())
        return true;
    const QString estado = uf->text().trimmed();
    if (!estado.isEmpty() && !cadastrado(estado))
        return recusa();
    carrega(par, estado);
    return true;
}
}

bool TFCadClie::EstadoCobExit2()
{
    // In Inclusão a blank billing state takes the main state first, so the check and the city list
    // below use that value.
    if (EstadoCob->isEnabled() && EstadoCob->text().trimmed().isEmpty() && Opcao == TOpcao::Inclusao)
        EstadoCob->setText(Estado->text());
    return EstadoEndereco(
        this, EstadoCob, ParCidadeCob, [this](const QString& uf) { return EstadoCadastrado(uf); },
        [this] { return Recusa(CobEnt, EstadoCob, QStringLiteral("Estado não cadastrado."), true); },
        [this](TCodigoDescricao* p, const QString& uf) { CarregaCidades(p, uf); });
}

bool TFCadClie::EstadoEntExit2()
{
    if (EstadoEnt->isEnabled() && EstadoEnt->text().trimmed().isEmpty() && Opcao == TOpcao::Inclusao)
        EstadoEnt->setText(Estado->text());
    return EstadoEndereco(
        this, EstadoEnt, ParCidadeEnt, [this](const QString& uf) { return EstadoCadastrado(uf); },
        [this] { return Recusa(CobEnt, EstadoEnt, QStringLiteral("Estado não cadastrado."), true); },
        [this](TCodigoDescricao* p, const QString& uf) { CarregaCidades(p, uf); });
}

// The billing city is checked against the billing state, with CobEnt and the message passed on to
// VerificaCidade.
bool TFCadClie::CodCidadeCobExit2()
{
    return VerificaCidade(EstadoCob, ParCidadeCob, CobEnt, QStringLiteral("Cidade não cadastrada."), false);
}

bool TFCadClie::CodCidadeEntExit2()
{
    return VerificaCidade(EstadoEnt, ParCidadeEnt, CobEnt, QStringLiteral("Cidade não cadastrada."), false);
}

namespace {
// An NF-e field rule: the maximum length plus the message for too long and the message for blank.
struct TRegraNfe {
    int maximo;
    const char* longo;
    const char* vazio;
};
}

// A field that is disabled, or whose ancestor such as GroupBoxNFe is disabled, passes. The length
// test counts the untrimmed text, so a 41-character street fails the 40 limit. Blank is refused
// only when redf is set.
static bool VerificaNfe(QLineEdit* e, const TRegraNfe& regra, bool redf, const std::function<bool(const QString&)>& recusa)
{
    if (!e->isEnabled() || !e->isEnabledTo(e->window()))
        return true;
    const QString t = e->text();
    if (!t.isEmpty() && t.size() > regra.maximo)
        return recusa(QString::fromUtf8(regra.longo));
    if (redf && t.trimmed().isEmpty())
        return recusa(QString::fromUtf8(regra.vazio));
    return true;
}

// Street limit 40 characters, and under UsaREDF it may not be blank; a refusal goes through Recusa
// on the CobEnt page.
bool TFCadClie::FValidaEnderecoNfe()
{
    return VerificaNfe(EnderecoNfe,
                       {40, "Endereço não pode ter mais do que 40 caracteres.", "Endereço não pode ficar em branco."},
                       UsaREDF, [this](const QString& m) { return Recusa(CobEnt, EnderecoNfe, m, false, false); });
}

bool TFCadClie::FValidaNumeroNfe()
{
    return VerificaNfe(NumeroNfe, {5, "Número não pode ter mais do que 5 caracteres.", "Número não pode ficar em branco."},
                       UsaREDF, [this](const QString& m) { return Recusa(CobEnt, NumeroNfe, m, false, false); });
}

bool TFCadClie::FValidaComplementoNfe()
{
    return VerificaNfe(ComplementoNfe,
                       {15, "Complemento não pode ter mais do que 15 caracteres.", "Complemento não pode ficar em branco."},
                       UsaREDF, [this](const QString& m) { return Recusa(CobEnt, ComplementoNfe, m, false, false); });
}
