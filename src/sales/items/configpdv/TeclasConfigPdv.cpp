#include "sales/items/configpdv/TeclasConfigPdv.h"

#include <Qt>

namespace {
// Lookups that keep Up while their list is open.
const QStringList& GuardamSeta()
{
    static const QStringList l{QStringLiteral("MostraTpDocPDVN"), QStringLiteral("MostraTpDocPdvCart"),
                               QStringLiteral("MostraTroca"), QStringLiteral("MostraContaCxa"),
                               QStringLiteral("MostraContaCxa2")};
    return l;
}
} // namespace

TAcaoTeclaConfigPdv FAcaoTeclaConfigPdv(const TLugarTeclaConfigPdv& l)
{
    using A = TAcaoTeclaConfigPdv;
    const int k = l.Tecla;
    const QString nome = l.Nomes.value(0);
    auto em = [&l](const char* n) { return l.Nomes.contains(QLatin1String(n)); };
    if (k == Qt::Key_Escape && !l.ListaNaTela) {
        if (l.Codificacao)
            return A::FechaCodificacao;
        if (em("MostraOperacao"))
            return A::LimpaOperacao;
        if (nome == QLatin1String("ListaUsuarios"))
            return A::VoltaPrecos;
        // The number of copies keeps Escape: the form stays open.
        if (em("NumCopPad"))
            return A::Consome;
    }
    // The number of copies keeps Up: the cursor stays in the field (a plain
    // field would let the key on to the form, which goes back a field).
    if (k == Qt::Key_Up && em("NumCopPad"))
        return A::Consome;
    if (k == Qt::Key_Up && em("dblcbContaCxaDev"))
        return A::Repassa;
    const bool seta = k == Qt::Key_Up || k == Qt::Key_Down;
    // The lookups take Down (moving through their rows); Up too on the
    // operations and while the list of a document type, cash account or
    // exchange operation is open. On any other lookup Up goes back a field.
    if (seta && l.Lookup &&
        (k == Qt::Key_Down || nome == QLatin1String("MostraOperacao") || (GuardamSeta().contains(nome) && l.ListaAberta)))
        return A::Repassa;
    // The chart of accounts of "Contabilidade" keeps the arrows while open.
    if (seta && l.ListaAberta && (nome == QLatin1String("MostraContaCtChe") || nome == QLatin1String("MostraContaCtRec")))
        return A::Repassa;
    if (k != Qt::Key_Return && k != Qt::Key_Enter)
        return A::Padrao;
    if (nome == QLatin1String("CL11"))
        return A::FocaOkCodificacao;
    return A::SaiComEnter;
}

bool FLookupSegueAoEscolherCfg(const QString& lookup)
{
    return lookup == QLatin1String("MostraOperacao") || lookup == QLatin1String("MostraTroca") ||
           lookup == QLatin1String("MostraTpLanDeposito");
}
