/*
 * Answers the invoicing screen's database reads and holds the order-list rules apart from any
 * widget. TConsultasNfVarPedPosto runs one-value queries through FPrimeiroTexto or the entity
 * helpers and trims each answer, so an existence check is just a non-empty answer. TListaPedidosNf
 * keeps no state: each static function walks the list it is given, reads the Marcado flag the
 * screen toggles, and returns a total, an index, a text or the grid rows.
 */
#include "invoicing/orders/ConsultasNfVarPedPosto.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/Transportadora.h"

QString TConsultasNfVarPedPosto::NumeroNF(const QString& codEmpresa) const
{
    const QString n =
        FPrimeiroTexto(m_conexao, QStringLiteral("SELECT NUMNF FROM NUMERNF WHERE CODEMPRESA = :P1"), {codEmpresa}).trimmed();
    // Pads without cutting: "123" becomes "00000123", and a number longer than 8 digits is kept
    // whole. The empty answer stays empty so the caller can tell that the row is missing.
    return n.isEmpty() ? n : n.rightJustified(8, QLatin1Char('0'));
}

QString TConsultasNfVarPedPosto::NomeCliente(const QString& codCliente) const
{
    return Entidades::Cliente::Nome(m_conexao, codCliente)
        .trimmed();
}

bool TConsultasNfVarPedPosto::PrazoExiste(const QString& codPrazo) const
{
    return !Entidades::CondicaoPagamento::CodPrazo(m_conexao, codPrazo)
                .trimmed()
                .isEmpty();
}

bool TConsultasNfVarPedPosto::TransportadoraExiste(const QString& codTranspt) const
{
    return !Entidades::Transportadora::CodTranspt(m_conexao, codTranspt)
                .trimmed()
                .isEmpty();
}

QString TConsultasNfVarPedPosto::ObservacaoNF() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("SELECT FIRST 1 OBSERVACAONF FROM PARAFAT")).trimmed();
}

QString TConsultasNfVarPedPosto::DadosAdicNF() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("SELECT FIRST 1 DADOSADICNF FROM PARAFAT")).trimmed();
}

QString TConsultasNfVarPedPosto::TamanhoObs() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("SELECT FIRST 1 TAMANHO FROM TABULANF WHERE NOME = 'Tamanho Obs'"))
        .trimmed();
}

bool TListaPedidosNf::AlgumMarcado(const QList<TPedidoFatura>& pedidos)
{
    for (const TPedidoFatura& p : pedidos)
        if (p.Marcado)
            return true;
    return false;
}

double TListaPedidosNf::TotalMarcado(const QList<TPedidoFatura>& pedidos)
{
    double total = 0;
    for (const TPedidoFatura& p : pedidos)
        if (p.Marcado)
            total += p.Valor;
    return total;
}

// Marks are not checked, so an unmarked order can be returned. When values are equal, the lowest
// index wins.
int TListaPedidosNf::PedidoDoValor(const QList<TPedidoFatura>& pedidos, double valor)
{
    for (int i = 0; i < pedidos.size(); ++i)
        if (ArredondaCasas(2, pedidos[i].Valor) == ArredondaCasas(2, valor))
            return i;
    return -1;
}

QString TListaPedidosNf::TextoPedidos(const QList<TPedidoFatura>& pedidos, const QString& tamanhoObs)
{
    // A width that is not a number makes toInt give 0, so porLinha is 0 and the guard below never
    // breaks a line. With "80", 8 codes go on each line.
    const int porLinha = tamanhoObs.isEmpty() ? 4 : tamanhoObs.toInt() / 10;
    QString texto = QStringLiteral("Pedidos: \n");
    int naLinha = 0, total = 0;
    for (const TPedidoFatura& p : pedidos) {
        if (!p.Marcado)
            continue;
        if (naLinha >= porLinha && porLinha > 0) {
            texto += QLatin1Char('\n');
            naLinha = 0;
        }
        texto += p.Codigo + QStringLiteral(", ");
        ++naLinha;
        ++total;
    }
    if (total == 0)
        return QString();
    // Drops the ", " after the last code: with A1 and B2 marked, the result is "Pedidos: \nA1,
    // B2".
    texto.chop(2);
    return texto;
}

bool TListaPedidosNf::ValorDigitado(const QString& texto, double& valor)
{
    QString limpo = texto.trimmed();
    limpo.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = limpo.toDouble(&ok);
    return ok;
}

QDate TListaPedidosNf::Data(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString TListaPedidosNf::VerificaVencimento(const QString& vencimento, const QString& emissao)
{
    if (vencimento.trimmed().isEmpty())
        return QString();
    const QDate d = Data(vencimento);
    if (!d.isValid())
        return QStringLiteral("Venc. Especifico inválida!");
    if (d < Data(emissao))
        return QStringLiteral("Data do vencimento não pode ser menor que a de emissão!");
    return QString();
}

QList<QStringList> TListaPedidosNf::Linhas(const QList<TPedidoFatura>& pedidos)
{
    QList<QStringList> linhas;
    // One row per order, marked or not, in list order, so a row index is the order's index.
    for (const TPedidoFatura& p : pedidos)
        linhas.append({p.Marcado ? QStringLiteral("*") : QStringLiteral("  "), p.Tipo, p.Codigo,
                       p.Data.toString(QStringLiteral("dd/MM/yyyy")),
                       FFormataValorMascara(QStringLiteral("###,##0.00"), p.Valor).trimmed()});
    return linhas;
}
