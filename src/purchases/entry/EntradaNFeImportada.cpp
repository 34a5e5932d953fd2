/*
 * Enters an invoice matched by the NF-e import through the same writer the screen uses. Keys are
 * zero-filled, a duplicate is refused before anything is written, and then the header, payables
 * and items are written inside one transaction, confirmed only after the last step.
 */
#include "purchases/entry/EntradaNFeImportada.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/db/Transacao.h"

TEntradaNFeImportada::TEntradaNFeImportada(TConexao* conexao) : m_conexao(conexao) {}

void TEntradaNFeImportada::Grava(TNotaImportadaEntProd& nota, bool caixa)
{
    TGravaEntProd g(m_conexao);
    TCabecalhoEntProd& cab = nota.Cabecalho;
    cab.CodEmpresa = cab.CodEmpresa.trimmed().rightJustified(2, QLatin1Char('0'));
    cab.CodFornec = cab.CodFornec.trimmed().rightJustified(6, QLatin1Char('0'));
    // The duplicate check runs before the transaction opens, so a repeated import raises with
    // nothing written.
    if (g.FMontaSqlNfEntrC(cab.CodEmpresa, cab.CodFornec, cab.NumeroNf))
        throw Exception(QStringLiteral("NF-e já importada."));
    cab.NfeImp = 1;
    TTransacao transacao(m_conexao);
    g.PGravaCabecalho(cab, true);
    g.PGeraFinanceiro(cab, caixa);
    QList<TItemEntProd> itens;
    // Each item is copied, so the caller's list keeps its values. Each copy gets its padded
    // product code and the first COMPPROD grade of the branch, or "0000" when the product has
    // none.
    for (TItemEntProd item : nota.Itens) {
        item.CodProd = item.CodProd.trimmed().rightJustified(6, QLatin1Char('0'));
        const QString grade =
            FPrimeiroTexto(m_conexao,
                           QStringLiteral("select first 1 CODGRADE from COMPPROD where CODPROD = :P1 and CODEMPRESA = :P2 "
                                          "order by CODGRADE"),
                           {item.CodProd, cab.CodEmpresa})
                .trimmed();
        item.CodGrade = grade.isEmpty() ? QStringLiteral("0000") : grade;
        itens << item;
    }
    g.PGravaItens(cab, itens);
    // An exception from any writer above leaves the transaction without Confirma.
    transacao.Confirma();
}
