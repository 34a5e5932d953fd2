// Stock paid by the purchase order (PARACMP.PAGARESTOQUEPELAOC): the ledger
// takes the order's quantity of each product, and the order's value above
// the invoice's total becomes a second set of payables.
#include "purchases/entry/GravaEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "purchases/entry/OrdemCompraEntProd.h"

namespace {

QString ParametroCmp(TConexao* conexao, const char* coluna)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 %1 from PARACMP").arg(QString::fromLatin1(coluna)))
        .trimmed();
}

} // namespace

bool TGravaEntProd::FPagarEstoquePelaOC(const TCabecalhoEntProd& cab) const
{
    return !cab.NumeroOc.trimmed().isEmpty() && ParametroCmp(m_conexao, "PAGARESTOQUEPELAOC") == QLatin1String("S");
}

TItemEntProd TGravaEntProd::FItemEstoqueOC(const TCabecalhoEntProd& cab, const TItemEntProd& item) const
{
    TItemEntProd estoque = item;
    if (!FPagarEstoquePelaOC(cab))
        return estoque;
    const double quantidade =
        TOrdemCompraEntProd(m_conexao).FQuantidadeOC(cab.CodEmpresa, cab.NumeroOc, item.CodProd.trimmed());
    if (ArredondaCasas(2, quantidade) != 0)
        estoque.Quantidade = quantidade;
    return estoque;
}

void TGravaEntProd::PGeraPagarRestanteOC(const TCabecalhoEntProd& cab)
{
    if (!FPagarEstoquePelaOC(cab))
        return;
    const double valorOc = TOrdemCompraEntProd(m_conexao).FValorTotalOC(cab.CodEmpresa, cab.NumeroOc, cab.DtEntrada);
    const double restante = ArredondaCasas(2, valorOc - cab.TotalNf);
    if (valorOc == 0 || restante <= 0)
        return;
    const QString tipo = ParametroCmp(m_conexao, "TIPODOCUMENTO2");
    const QString tipoNota = cab.TipoDocto.trimmed().isEmpty() ? QStringLiteral("NF") : cab.TipoDocto.trimmed();
    // Under the invoice's own document type the second set would take the
    // same document numbers.
    if (tipo.isEmpty() || tipo == tipoNota)
        throw Exception(QStringLiteral("O tipo de documento das contas a pagar do estoque pago pela O.C. não foi "
                                       "informado ou é igual ao da nota fiscal. Verifique os parâmetros de compras."));
    PMontaParcelasPagar(cab, tipo, restante, cab.TotalNf != 0 ? restante / cab.TotalNf : 1);
}
