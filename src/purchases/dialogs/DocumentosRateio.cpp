/*
 * Holds the payables of one entry for the cost-centre split window, together with the lists of
 * cost centres and cash accounts, and formats them for the grid. Carrega must run first. It
 * refreshes both lists, reads the documents through TConsultasRateio and seeds the
 * TLancamentosRateio with each document's stored shares. The other methods index m_documentos by
 * grid row. A row's value is formatted to cents first, so the checks work on the figure the grid
 * shows.
 */
#include "purchases/dialogs/DocumentosRateio.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "purchases/dialogs/LancamentosRateio.h"

#include <QLocale>

namespace {

// Two decimals with Brazilian separators, e.g. 1234.5 gives "1.234,50".
QString ValorRateio2(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

QString MascaraContaRateio(const QString& conta)
{
    // Only a seven-character code is masked, split 2-2-3: "1020304" gives "10.20.304". Any other
    // length is shown as it is.
    return conta.size() == 7 ? conta.left(2) + QLatin1Char('.') + conta.mid(2, 2) + QLatin1Char('.') + conta.mid(4)
                             : conta;
}

// The description of a code in a list of (code, description); empty when it has none.
QString DescricaoRateio(const QList<QPair<QString, QString>>& lista, const QString& codigo)
{
    // A linear search in which the first match wins when a code appears twice.
    for (const auto& [c, descricao] : lista)
        if (c == codigo)
            return descricao;
    return QString();
}

} // namespace

void TDocumentosRateio::Carrega(const QString& codEmpresa, const QString& tipoDocto, const QString& documento,
                                const QString& codFornec, const QString& numOrd, TLancamentosRateio& lancamentos)
{
    m_centros = m_consultas.CentrosCusto();
    m_contas = m_consultas.ContasCaixa();
    // Cleared before reading, so a second Carrega does not add shares on top of those of the
    // documents read before.
    lancamentos.Limpa();
    m_documentos = m_consultas.Documentos(codEmpresa, tipoDocto, documento, codFornec, numOrd);
    // The stored rows whose cost centre and account still exist.
    for (int l = 0; l < Quantidade(); ++l) {
        const TDocumentoRateio d = Chave(l);
        for (const TValorRateioGravado& v :
             m_consultas.ValoresGravados(d.CodEmpresa, d.Documento, d.TipoDocto, d.CodAgente, d.TipoOrigem))
            lancamentos.Inclui(d, v.CentroCusto, v.ContaCx, v.Valor);
    }
}

bool TDocumentosRateio::Abertos() const
{
    // Any situation other than "1" makes it false; with no documents at all it is true.
    for (const TDocumentoPagarRateio& d : m_documentos)
        if (d.Situacao != QLatin1String("1"))
            return false;
    return true;
}

QStringList TDocumentosRateio::Celulas(int linha) const
{
    const TDocumentoPagarRateio& d = m_documentos.at(linha);
    // The value is the document's value less its discount. The interest column is always 0,00 and
    // the origin always "P".
    return {d.CodDocto,    d.Vencimento.toString(QStringLiteral("dd/MM/yyyy")),
            ValorRateio2(d.ValorDocto - d.ValorDesc), ValorRateio2(0), d.TipoDocto, d.CodFornec, QStringLiteral("P"), d.NumOrd,
            d.Situacao, d.CodEmpresa};
}

TDocumentoRateio TDocumentosRateio::Chave(int linha) const
{
    // A row outside the list, such as -1, gives a default key instead of an out-of-range access.
    if (linha < 0 || linha >= Quantidade())
        return {};
    const TDocumentoPagarRateio& d = m_documentos.at(linha);
    return {d.CodEmpresa, d.CodDocto, d.TipoDocto, d.CodFornec, QStringLiteral("P")};
}

QVector<TDocumentoRateio> TDocumentosRateio::Chaves() const
{
    QVector<TDocumentoRateio> chaves;
    for (int l = 0; l < Quantidade(); ++l)
        chaves << Chave(l);
    return chaves;
}

double TDocumentosRateio::Valor(int linha) const
{
    // As the grid shows it: the value less the discount, in cents, plus no interest.
    const TDocumentoPagarRateio& d = m_documentos.at(linha);
    // The value goes through the same two-decimal text the grid shows before it is read back, e.g.
    // 99.999 less 0 is shown as "100,00".
    return FTextoParaValor(ValorRateio2(d.ValorDocto - d.ValorDesc)) + FTextoParaValor(ValorRateio2(0));
}

bool TDocumentosRateio::Incompleto(int linha, const TLancamentosRateio& lancamentos) const
{
    // Incomplete when Fecha rejects the row's value against the total of the shares recorded for
    // its key.
    return !TLancamentosRateio::Fecha(Valor(linha), lancamentos.Total(Chave(linha)));
}

int TDocumentosRateio::LinhaQueNaoFecha(const TLancamentosRateio& lancamentos) const
{
    for (int l = 0; l < Quantidade(); ++l) {
        const double total = lancamentos.Total(Chave(l));
        // A row whose shares round to 0,00 is passed over, so a document whose split was never
        // started is not reported here.
        if (ArredondaCasas(2, total) > 0 && !TLancamentosRateio::Fecha(Valor(l), total))
            return l;
    }
    return -1;
}

QList<QStringList> TDocumentosRateio::LinhasRateio(int linha, const TLancamentosRateio& lancamentos,
                                                   double& total) const
{
    QList<QStringList> linhas;
    // The total is reset and then summed from the unrounded share values, in the order Linhas
    // returns them.
    total = 0;
    for (const TLancamentosRateio::TLinha& l : lancamentos.Linhas(Chave(linha))) {
        linhas << QStringList{l.CentroCusto, DescricaoRateio(m_centros, l.CentroCusto), MascaraContaRateio(l.ContaCx),
                              DescricaoRateio(m_contas, l.ContaCx), ValorRateio2(l.Valor)};
        total += l.Valor;
    }
    return linhas;
}
