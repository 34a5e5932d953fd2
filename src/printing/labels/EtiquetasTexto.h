#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TConexao;
class TDataSet;

// The product form as text labels see it: its datasets reached by component
// name (the product form implements it; printing does not depend on the
// registers).
class IFormProdutoEtiquetas
{
public:
    virtual ~IFormProdutoEtiquetas() = default;
    // Reopens the product and price datasets for the product and branch.
    virtual void AbreProduto(const QString& codProd, const QString& codEmpresa) = 0;
    // The dataset of that component name, or null.
    virtual TDataSet* DataSet(const QString& nome) = 0;
};

// One field row of the text label layout (TABETQ, family "3").
struct TCampoTabEtq {
    QString Nome, Campo, Tabela, TabelaChave, CampoChave, Rotulo;
    int Tamanho = 0, Decimais = 0, Linha = 0, Coluna = 0;
};

// The text label layout: the five settings rows and the printed fields in
// layout order.
struct TLayoutEtiquetaTexto {
    int Qtde = 1, Largura = 0, Altura = 0;
    bool CustoCodificado = false, VendaCodificada = false;
    QList<TCampoTabEtq> Campos;
};

// The code word of prices: ten distinct letters for 1 to 9, then 0.
QString PalavraCodigoPreco();
// Every digit replaced by its letter; separators and blanks stay.
QString FCodificaPreco(const QString& texto);
// A number under the mask of a field T wide with D decimals
// (T 12, D 2: "#####,##0.00"), padded on the left to the mask's length.
QString FMascaraNumerica(double valor, int tamanho, int decimais);
// The first Tamanho characters (the last -Tamanho when negative; all for
// 0); a description is first trimmed and padded to 50 characters.
QString FAjustaTamanho(const QString& texto, int tamanho, bool descricao);

// Reads the layout of the product labels (Arquivo "3") in key order.
TLayoutEtiquetaTexto LeLayoutEtiquetaTexto(TConexao* conexao);
// The same for another family of text labels ("2" suppliers).
TLayoutEtiquetaTexto LeLayoutEtiquetaTexto(TConexao* conexao, const QString& arquivo);

// The print lines of the labels of ProdTmp (one record per label, blank
// records for skipped positions), strip by strip: Altura lines for each
// strip of Qtde labels across, each label starting at (position - 1) x
// Largura.
QStringList MontaEtiquetasTexto(const TLayoutEtiquetaTexto& layout, TDataSet& prodTmp, IFormProdutoEtiquetas& form,
                                 const QString& codEmpresa);

class TPrintFast;
// Prints the text labels through a text-report printer already set up
// (port, preview): no page header, a page as wide as the labels across. An
// error shows its message and the job is still finished, so that no port,
// spool or page file is left open. False after an error.
bool PImprimeEtiquetasTexto(TPrintFast& pf, const TLayoutEtiquetaTexto& layout, TDataSet& prodTmp,
                            IFormProdutoEtiquetas& form, const QString& codEmpresa);

// The text labels of the product dialog: the layout read and the labels
// printed (or previewed) with the printer settings of its report "FEtqPro".
void PImprimeEtiquetasProduto(TConexao* conexao, bool visualiza, TDataSet& prodTmp, IFormProdutoEtiquetas& form,
                              const QString& codEmpresa);

class TCanvasRelatorio;
// Draws the labels of ProdTmp in our own layouts (printer types 1-7) on A4
// sheets of 3 columns by 10 rows; referencia: layout 5 codes the reference
// instead of the product code.
void DesenhaEtiquetasProprias(TCanvasRelatorio& c, TDataSet& ProdTmp, int tipo, bool referencia);
