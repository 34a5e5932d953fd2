/*
 * Opens an NF-e file chosen for the purchase entry: it validates the file, builds its reader, and
 * checks whether the invoice is already recorded for the issuer found by CPF or CNPJ. It also
 * converts the reader's header totals into numbers and the issue date.
 */
#include "purchases/entry/ArquivoNFeEntProd.h"

#include "core/Excecoes.h"
#include "einvoice/import/ConversoesNFe.h"
#include "einvoice/import/DmImpNfe.h"
#include "einvoice/import/LeitorNFeImporta.h"

#include <QFileInfo>

TArquivoNFeEntProd TArquivoNFeEntProdLeitura::Abre(TConexao* conexao, const QString& codEmpresa,
                                                   const QString& caminho)
{
    TArquivoNFeEntProd r;
    const QFileInfo info(caminho);
    // With no file chosen, both the name and the folder stay empty and the validation decides the
    // outcome.
    const QString nome = caminho.isEmpty() ? QString() : info.fileName();
    const QString pasta = caminho.isEmpty() ? QString() : info.absolutePath();
    TClassNFeImportaXML validacao;
    const QString erro = validacao.ValidaArquivoNFe(conexao, nome, codEmpresa, pasta);
    if (!erro.isEmpty()) {
        r.Situacao = TSituacaoArquivoNFe::Invalido;
        r.Erro = erro;
        // The error is shown when the validation has not warned already; an error starting with
        // "Erro na linha " is always shown.
        r.MostraErro = !validacao.MostrouAviso() || erro.startsWith(QStringLiteral("Erro na linha "));
        return r;
    }
    try {
        r.Leitor = CriaLeitorNFe(validacao);
    } catch (const Exception& e) {
        r.Situacao = TSituacaoArquivoNFe::Ilegivel;
        r.Erro = e.Message();
        return r;
    }
    // The issuer is looked up by CPF when the file has one, else by CNPJ. When no supplier is
    // found the duplicate check is skipped and the file stays accepted.
    const QString cpf = r.Leitor->FEmitCPF().trimmed();
    const QString fornec =
        TDmImpNfe::Instancia(conexao).FCodFornecPorDocumento(cpf.isEmpty() ? r.Leitor->FEmitCNPJ() : cpf);
    if (!fornec.isEmpty() &&
        TGravaEntProd(conexao).FMontaSqlNfEntrC(codEmpresa, fornec, r.Leitor->FIdeNNF().trimmed())) {
        r.Situacao = TSituacaoArquivoNFe::JaImportada;
        r.Erro = QStringLiteral("NF-e já importada.");
    }
    return r;
}

TTotaisNFeEntProd TArquivoNFeEntProdLeitura::Totais(TClassNFeImportaXML& leitor)
{
    TTotaisNFeEntProd t;
    t.Emissao = FDataNFe(leitor.FIdeDEmi());
    t.TotalNf = FNumeroNFe(leitor.FTotVNF());
    t.TotalIpi = FNumeroNFe(leitor.FTotVIPI());
    t.BaseIcm = FNumeroNFe(leitor.FTotVBC());
    t.TotalIcm = FNumeroNFe(leitor.FTotVICMS());
    return t;
}
