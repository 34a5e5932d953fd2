/*
 * Static rules of the customer credit entry. The document types and their list items are two
 * static lists in the same order, so an index into Tipos is also an index into Itens. The
 * write-off list is shifted by one for its leading "none" item. Typed types are checked and mapped
 * to items, document numbers are written per type, values are compared after ArredondaCasas to 2
 * places, and receipt lines and button sets are built from the arguments alone.
 */
#include "finance/RegrasIncCr.h"

#include "core/Escritores.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"

const QStringList& TRegrasIncCr::Tipos()
{
    // Built once on the first call. The order must match Itens, because ItemDoTipo's index is used
    // for both lists.
    static const QStringList tipos{QStringLiteral("51"), QStringLiteral("55"), QStringLiteral("56"),
                                   QStringLiteral("98"), QStringLiteral("99")};
    return tipos;
}

const QStringList& TRegrasIncCr::Itens()
{
    static const QStringList itens{QStringLiteral("51 - Digitação/Emissão Notas"), QStringLiteral("55 - PDV Não Fiscal"),
                                   QStringLiteral("56 - PDV Fiscal"), QStringLiteral("98 - Liq. Receber c/Cheques"),
                                   QStringLiteral("99 - Outros Tipos")};
    return itens;
}

QString TRegrasIncCr::ItemNenhum() { return QStringLiteral("0   - *nenhum*"); }

bool TRegrasIncCr::TipoValido(const QString& tipo, bool baixa)
{
    // "0" is accepted only when baixa is true; "00" is never accepted here.
    return Tipos().contains(tipo) || (baixa && tipo == QLatin1String("0"));
}

bool TRegrasIncCr::TipoPedido(const QString& tipo)
{
    return tipo == QLatin1String("51") || tipo == QLatin1String("55");
}

bool TRegrasIncCr::TipoLiquidacao(const QString& tipo) { return tipo == QLatin1String("98"); }

QString TRegrasIncCr::FormataDocumento(const QString& tipo, const QString& texto)
{
    if (TipoPedido(tipo))
        return ZeroEsquerda(texto.left(8).trimmed(), 8);
    if (TipoLiquidacao(tipo)) {
        QString t = texto;
        // Any "VC" already typed is dropped before the prefix is added again, so reformatting
        // "VC00001234" does not give "VCVC...".
        t.remove(QStringLiteral("VC"));
        return QStringLiteral("VC") + ZeroEsquerda(t.left(8).trimmed(), 8);
    }
    return texto;
}

int TRegrasIncCr::ItemDoTipo(const QString& tipo, bool listaBaixa)
{
    const QString t = tipo.trimmed();
    // "0" and "00" map to item 0 only in the write-off list; in the main list they are not types
    // and give -1.
    if (listaBaixa && (t == QLatin1String("0") || t == QLatin1String("00")))
        return 0;
    if (t.isEmpty())
        return -1;
    const int i = int(Tipos().indexOf(t));
    // For example "56" is at index 2, so it is item 2 in the main list and item 3 in the write-off
    // list.
    return i < 0 ? -1 : i + (listaBaixa ? 1 : 0);
}

QString TRegrasIncCr::RecusaTipoBaixa(QString& tipo, bool baixa)
{
    // tipo is normalised in place, so the caller keeps "0" after the check.
    if (tipo == QLatin1String("00"))
        tipo = QStringLiteral("0");
    if (!TipoValido(tipo, true))
        return QStringLiteral("Tipo de Documento Baixa inválido!");
    // "0" passes the validity check above, but is refused for a write-off movement. It is
    // therefore accepted only when baixa is false.
    if (tipo == QLatin1String("0") && baixa)
        return QStringLiteral("Tipo de Documento Baixa inválido para movimentos de baixa!");
    return QString();
}

QString TRegrasIncCr::RecusaValor(double valor, double aproveitado)
{
    if (ArredondaCasas(2, valor) == 0)
        return QStringLiteral("Valor do crédito não pode ser zero!");
    if (ArredondaCasas(2, valor) < ArredondaCasas(2, aproveitado))
        return QStringLiteral("Valor do crédito não pode ser inferior ao valor aproveitado!");
    return QString();
}

bool TRegrasIncCr::ExcedeCredito(double credito, double usado, double valor, double valorAnterior)
{
    // The row's earlier value is taken off before its new value is added. With credit 100, used 80
    // (30 of it this row) and a new value of 60, the total is 80 + 30 = 110 > 100, so the credit
    // is exceeded.
    return ArredondaCasas(2, credito) < ArredondaCasas(2, usado + (valor - valorAnterior));
}

QStringList TRegrasIncCr::LinhasRecibo(const TConsultasIncCr::TRecibo& r)
{
    return {QStringLiteral("Cliente................: ") + r.Cliente,
            QStringLiteral("Vencimento/Data: ") + r.Data.toString(QStringLiteral("dd/MM/yyyy")),
            QStringLiteral("Valor Crédito......: ")
                + FFormataValorMascara(QStringLiteral("#,###,##0.00"), r.Valor).trimmed(),
            QStringLiteral("Documento.........: ") + r.Documento};
}

QString TRegrasIncCr::RodapeRecibo(const TConsultasIncCr::TRecibo& r)
{
    return r.Usuario + QStringLiteral(" - ") + r.DataHora.toString(QStringLiteral("dd/MM/yyyy ' - ' hh:mm:ss"));
}

QList<const char*> TRegrasIncCr::BotoesDoNivel(const QString& nivel)
{
    // Level "3" adds deletion to level "2"'s buttons, and level "1" only consults and lists. Any
    // other level gets no buttons.
    if (nivel == QLatin1String("3"))
        return {"BtInc", "BtAlt", "BtCons", "BtLista", "BtExc"};
    if (nivel == QLatin1String("2"))
        return {"BtInc", "BtAlt", "BtCons", "BtLista"};
    if (nivel == QLatin1String("1"))
        return {"BtCons", "BtLista"};
    return {};
}

bool TRegrasIncCr::UsuarioConfigura(const QString& usuario)
{
    const QString u = usuario.trimmed().toUpper();
    // The comparison trims and upper-cases the name first, so " admin" qualifies.
    return u == QLatin1String("MESTRE") || u == QLatin1String("ADMIN");
}

bool TRegrasIncCr::BotaoVisivel(const QString& nome, bool listandoPesquisa)
{
    if (listandoPesquisa)
        return nome == QLatin1String("BtVoltar");
    // Outside a search listing, every button but these four is shown, "BtVoltar" included among
    // those hidden.
    return nome != QLatin1String("BtVoltar") && nome != QLatin1String("BtPesq") && nome != QLatin1String("BtAnterior")
           && nome != QLatin1String("BtProximo");
}
