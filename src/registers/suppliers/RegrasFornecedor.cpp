/*
 * Checks a supplier's CNPJ/CPF and its state registration as functions of the given values. Each
 * check returns its messages in the order shown, whether the field is emptied and how the check
 * ends, and the screen acts on that result. The document check runs length, blank, person type,
 * lookup, digits and duplicates in that order, and returns at the first step that stops it. The
 * search-key helpers cycle code, document and trade name for F5.
 */
#include "registers/suppliers/RegrasFornecedor.h"

#include "core/FuncoesDocumento.h"

namespace {

// A state code outside this table makes the registration check end as EstadoInvalido before
// FValidaIEPorEstado is asked.
const char* const kEstadosInscricaoFornecedor[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                                   "MA", "MG", "MT", "MS", "PA", "PB", "PR", "PE", "PI",
                                                   "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

} // namespace

TConferenciaDocumentoFornecedor FConfereDocumentoFornecedor(const TDocumentoFornecedor& doc,
                                                            const std::function<bool()>& repetido)
{
    using C = TConferenciaDocumentoFornecedor;
    C r;
    // Each refusal appends its message, sets the end to Recusa and returns the result, so "return
    // recusa(...)" ends the check.
    auto recusa = [&r](TAvisoFornecedor::TTipo tipo, const QString& texto) {
        r.Avisos << TAvisoFornecedor{tipo, texto};
        r.Fim = C::Recusa;
        return r;
    };
    const QString& digitos = doc.Digitos;
    QString tipo = doc.TipoPessoa;
    // Length is judged by the type as typed, before the digit count fixes it. Example: 11 digits
    // typed as "J" are refused here, while 12 digits typed as "F" pass.
    if (!digitos.isEmpty() && ((tipo == QLatin1String("F") && digitos.size() < 11)
                               || (tipo == QLatin1String("J") && digitos.size() < 14)))
        return recusa(TAvisoFornecedor::Alerta, QStringLiteral("CNPJ/CPF incompleto!"));
    // A blank document stops only when the supplier is being looked up by it or invalid ones are
    // blocked. Otherwise it warns, is emptied, and every later digit and duplicate step skips it.
    if (digitos.isEmpty()) {
        if (doc.PesquisaPorCnpj || doc.BloqueiaInvalido)
            return recusa(TAvisoFornecedor::Alerta, QStringLiteral("CNPJ/CPF não pode ficar em branco!"));
        r.Avisos << TAvisoFornecedor{TAvisoFornecedor::Alerta, QStringLiteral("Atenção: CNPJ/CPF não pode ficar em branco!")};
        r.Limpa = true;
    }
    // The person type follows the number of digits.
    if (digitos.size() == 11 || digitos.size() == 14) {
        tipo = digitos.size() == 11 ? QStringLiteral("F") : QStringLiteral("J");
        r.TipoPessoa = tipo;
    }
    // While looking up, the document is neither validated nor checked for duplicates.
    if (doc.PesquisaPorCnpj && !doc.Inclusao) {
        r.Fim = C::Pesquisa;
        return r;
    }
    // An invalid number only warns, unless invalid ones are blocked. In that case the field is
    // emptied and repetido is never asked.
    if (!digitos.isEmpty() && !tipo.isEmpty() && !ValidaCpfCnpj(digitos, tipo)) {
        r.Avisos << TAvisoFornecedor{TAvisoFornecedor::Alerta, tipo == QLatin1String("F") ? QStringLiteral("CPF inválido!")
                                                                                            : QStringLiteral("CNPJ inválido!")};
        if (doc.BloqueiaInvalido) {
            r.Limpa = true;
            r.Fim = C::Recusa;
            return r;
        }
    }
    // repetido is asked only for a non-blank document, on insert or change. Empty or "0" refuses
    // with an information message, "1" warns and accepts, and "2" refuses with an alert-titled
    // message. Any other value accepts silently.
    if (!digitos.isEmpty() && (doc.Inclusao || doc.Alteracao) && repetido()) {
        const QString& bloq = doc.BloqueiaRepetido;
        if (bloq.isEmpty() || bloq == QLatin1String("0")) {
            r.Limpa = true;
            return recusa(TAvisoFornecedor::Informacao, tipo == QLatin1String("F") ? QStringLiteral("CPF já informado!")
                                                                                    : QStringLiteral("CNPJ já informado!"));
        }
        if (bloq == QLatin1String("1")) {
            r.Avisos << TAvisoFornecedor{TAvisoFornecedor::InformacaoAlerta, QStringLiteral("CNPJ já informado!")};
        } else if (bloq == QLatin1String("2")) {
            r.Limpa = true;
            return recusa(TAvisoFornecedor::InformacaoAlerta, QStringLiteral("CNPJ já informado!"));
        }
    }
    return r;
}

TConferenciaInscricaoFornecedor FConfereInscricaoFornecedor(const QString& inscricao, const QString& tipoPessoa,
                                                            const QString& uf, bool bloqueia)
{
    using C = TConferenciaInscricaoFornecedor;
    C r;
    // "ISENTO" anywhere in the text, or a person, skips every check.
    if (inscricao.contains(QLatin1String("ISENTO")) || tipoPessoa == QLatin1String("F"))
        return r;
    // No message and nothing emptied: the result only passes the decision to the state's check.
    if (uf.isEmpty()) {
        r.Fim = C::ConfereEstado;
        return r;
    }
    // A blank registration is refused when blocked. Otherwise it warns, is emptied and sends the
    // focus on to the supplier type.
    if (inscricao.isEmpty()) {
        if (bloqueia) {
            r.Avisos << TAvisoFornecedor{TAvisoFornecedor::Alerta,
                                         QStringLiteral("Inscrição estadual não pode ficar em branco!")};
            r.Fim = C::Recusa;
            return r;
        }
        r.Avisos << TAvisoFornecedor{TAvisoFornecedor::Alerta, QStringLiteral("Atenção: inscrição estadual está em branco!")};
        r.Limpa = true;
        r.Segue = C::SegueTipoFornecedor;
        return r;
    }
    bool conhecido = false;
    for (const char* e : kEstadosInscricaoFornecedor)
        conhecido = conhecido || uf == QLatin1String(e);
    if (!conhecido) {
        r.Avisos << TAvisoFornecedor{TAvisoFornecedor::Aviso, QStringLiteral("Estado inválido favor verificar.")};
        r.Limpa = true;
        r.Fim = C::EstadoInvalido;
        return r;
    }
    // A valid registration is accepted with no message, and the focus stays where it is.
    if (FValidaIEPorEstado(inscricao, uf))
        return r;
    r.Avisos << TAvisoFornecedor{TAvisoFornecedor::Alerta, QStringLiteral("Inscrição estadual inválida para o estado!")};
    // A wrong registration that is not blocked keeps its text, warns and sends the focus on to the
    // contact.
    if (bloqueia) {
        r.Limpa = true;
        r.Fim = C::Recusa;
        return r;
    }
    r.Segue = C::SegueContato;
    return r;
}

// Codigo, then Documento, then Fantasia, then Codigo again.
TChavePesquisaFornecedor FProximaChavePesquisa(TChavePesquisaFornecedor atual)
{
    switch (atual) {
    case TChavePesquisaFornecedor::Codigo: return TChavePesquisaFornecedor::Documento;
    case TChavePesquisaFornecedor::Documento: return TChavePesquisaFornecedor::Fantasia;
    case TChavePesquisaFornecedor::Fantasia: break;
    }
    return TChavePesquisaFornecedor::Codigo;
}

// The hint names the key the next F5 gives, that is, FProximaChavePesquisa of the current one.
// From Codigo it is the CNPJ/CPF.
QString FDicaChavePesquisa(TChavePesquisaFornecedor atual)
{
    switch (atual) {
    case TChavePesquisaFornecedor::Documento: return QStringLiteral("Para procurar pelo Nome Fantasia aperte F5");
    case TChavePesquisaFornecedor::Fantasia: return QStringLiteral("Para procurar pelo Código aperte F5");
    case TChavePesquisaFornecedor::Codigo: break;
    }
    return QStringLiteral("Para procurar pelo CNPJ/CPF aperte F5");
}
