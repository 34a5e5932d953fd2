#pragma once

#include "purchases/entry/GravaEntProd.h"

#include <QString>
#include <memory>

class TClassNFeImportaXML;
class TConexao;

// What choosing an NF-e file for the entry leads to: the file refused by
// its validation (its text shown unless the validation warned already, the
// invoice number emptied and focused), not readable (the reason shown), an
// invoice already imported ("NF-e já importada.", the number emptied), or
// accepted with its reader.
enum class TSituacaoArquivoNFe { Aceito, Invalido, Ilegivel, JaImportada };
struct TArquivoNFeEntProd {
    TSituacaoArquivoNFe Situacao = TSituacaoArquivoNFe::Aceito;
    QString Erro;
    bool MostraErro = true;
    std::unique_ptr<TClassNFeImportaXML> Leitor;
};

// The header totals an NF-e brings: its issue date (empty when it has
// none), total, IPI, ICMS base and ICMS.
struct TTotaisNFeEntProd {
    QString Emissao;
    double TotalNf = 0, TotalIpi = 0, BaseIcm = 0, TotalIcm = 0;
};

// The NF-e file of the entry's import, without widgets.
class TArquivoNFeEntProdLeitura
{
public:
    // caminho: the file chosen (empty when none was).
    static TArquivoNFeEntProd Abre(TConexao* conexao, const QString& codEmpresa, const QString& caminho);
    static TTotaisNFeEntProd Totais(TClassNFeImportaXML& leitor);
};
