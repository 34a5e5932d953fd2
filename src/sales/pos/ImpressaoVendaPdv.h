#pragma once

// The print of a saved sale from the sales screen (after the save, after the
// closing form, and from "&Listagem"): the number of copies or the print
// choice, the reprint password of an invoiced sale, the sale document of
// TABPDV once per copy, the second document of TABPDV2, the print counters
// and the promissory notes.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TConexao;
class TFPDVNFisc;
class TPrintFast;
class TFonteTabPdvBanco;
class TDadosImpressaoVendaPdv;
struct TChequeTabPdv;

class TImpressaoVendaPdv
{
public:
    // The sale is the one named by the screen's order code (type "55" of the
    // signed-on branch).
    explicit TImpressaoVendaPdv(TFPDVNFisc& tela);
    ~TImpressaoVendaPdv();

    // The whole print, as the hook "Impressao" of the screen runs it.
    void PPreparaImpressao();
    // True when the sale document (DAV) is printed by the fiscal printer
    // only (PARAMECF.IMPORTAPEDIDO and PARATLM.IMPRIMEDAVIMPFISCAL both "S"):
    // the callers then warn instead of printing.
    static bool FImprimeDAVImpressoraFiscal(TConexao* conexao);
    static QString TextoDAVImpressoraFiscal();

    bool FPodeImprimir();
    void PEscolheImpressao();
    void PImprime();
    void PGeraImpressao(const QString& layout);
    void PImprimeTabPDV2();
    // The quote and contract models on the laser printer.
    void PImprimeLaser();
    void PAtualizaQtdeImpressao();
    void PIncrementaContagemImpressao();
    void PGravaDataValidade(const QString& dataValidade);
    // The sale's cheques (PRETERC) for the layout's cheque fields.
    QList<TChequeTabPdv> PCarregaMatrizCheques();
    // The carnê coupons of the sale's receivables.
    void ImpCarne();
    // The fixed text carnê, when no layout is chosen for it.
    void PCarneTexto();

    QString NumCopias;
    bool Modelo1 = true, Modelo2 = true;
    QStringList FiltroLayout; // product groups of the TabPDV2 print
    QString Resposta; // answer of the last print dialog

private:
    QString Par(const char* tabela, const char* coluna);
    bool FTemLinhas(const QString& tabela);
    TConexao* Con();
    TFPDVNFisc& m_tela;
    QString m_empresa, m_pedido, m_cliente, m_faturado;
    QDate m_data;
    std::unique_ptr<TPrintFast> m_imp;
    std::unique_ptr<TDadosImpressaoVendaPdv> m_dados;
};
