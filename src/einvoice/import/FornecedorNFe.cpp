/*
 * Matches an imported NF-e's issuer to a supplier inside one TTransacao, committed by Confirma
 * only on paths that reach the end. The lookup tries the CNPJ first, then the CPF; only a supplier
 * found by CNPJ gets its city refreshed, and one found only by CPF is left unchanged.
 */
#include "einvoice/import/FornecedorNFe.h"

#include "core/db/Transacao.h"
#include "einvoice/import/ConsultasProdutosImportadosNFe.h"
#include "einvoice/import/DmImpNfe.h"
#include "einvoice/import/LeitorNFeImporta.h"

bool FAtualizaFornecedorNFe(TDmImpNfe& dm, TClassNFeImportaXML& leitor, const std::function<bool()>& cadastra)
{
    const QString cnpj = leitor.FEmitCNPJ().trimmed();
    const QString cpf = leitor.FEmitCPF().trimmed();
    // Returns before any transaction is opened, so nothing is read or written.
    if (cnpj.isEmpty() && cpf.isEmpty())
        return true;
    TTransacao t(dm.Conexao());
    const QString porCnpj = cnpj.isEmpty() ? QString() : dm.FCodFornecPorDocumento(cnpj);
    if (porCnpj.isEmpty()) {
        const QString porCpf = cpf.isEmpty() ? QString() : dm.FCodFornecPorDocumento(cpf);
        if (porCpf.isEmpty()) {
            // The callback is asked only when neither document finds a supplier; returning false
            // leaves before Confirma, so the transaction is not committed.
            if (!cadastra())
                return false;
            // With both documents present and no match, the CPF is registered, with "F".
            if (!cpf.isEmpty())
                dm.PGravaFornecedorNFe(QString(), cpf, QStringLiteral("F"), leitor);
            else
                dm.PGravaFornecedorNFe(QString(), cnpj, QStringLiteral("J"), leitor);
        }
    } else if (!leitor.FEmitCMun().trimmed().isEmpty() || (!leitor.FEmitXMun().isEmpty() && !leitor.FEmitUF().isEmpty())) {
        // The city is registered from the invoice first, so FCidadeDoMunicipio can resolve cMun to
        // the code stored on the supplier.
        dm.PGravaCidadeNFe(leitor);
        const TConsultasProdutosImportadosNFe consultas(dm.Conexao());
        const QString cidade = consultas.FCidadeDoMunicipio(leitor.FEmitCMun().trimmed()).trimmed();
        const QString atual = consultas.FCidadeFornecedor(porCnpj).trimmed();
        if (!cidade.isEmpty() && atual != cidade)
            consultas.AlteraCidadeFornecedor(porCnpj, cidade);
    }
    t.Confirma();
    return true;
}
