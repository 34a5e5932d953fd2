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

#include "core/MaquinaOpcao.h"

class QWidget;
class TConexao;
class TPrintFast;
class TFonteTabPdvBanco;
class TDadosImpressaoVendaPdv;
struct TChequeTabPdv;

// The sales screen as the print of its sale sees it: the window the print
// dialogs belong to, the sale's connection, order code and option, and what
// the print does on the screen. The registration of the sales screen hands
// the open screen over through it, so that the print never reaches the
// screen's class.
class ITelaImpressaoVendaPdv
{
public:
    virtual ~ITelaImpressaoVendaPdv() = default;
    virtual QWidget* JanelaVenda() = 0;
    virtual TConexao* ConexaoVenda() = 0;
    virtual QString CodPedidoVenda() = 0;
    virtual void DefineCodPedidoVenda(const QString& codigo) = 0;
    virtual TOpcao OpcaoVenda() = 0;
    // The print is over: the sale on screen is no longer the loaded one.
    virtual void PVendaImpressa() = 0;
    // The cash drawer, when the sale document was printed or shown.
    virtual void PAbreGaveta() = 0;
    // The carnê was not printed ("C"): the screen is cleared and waits for
    // the next sale.
    virtual void PEncerraVenda() = 0;
};

class TImpressaoVendaPdv
{
public:
    // The sale is the one named by the screen's order code (type "55" of the
    // signed-on branch).
    explicit TImpressaoVendaPdv(ITelaImpressaoVendaPdv& tela);
    ~TImpressaoVendaPdv();

    // The whole print, as the hook "Impressao" of the screen runs it.
    void PPreparaImpressao();
    // True when the sale document (DAV) is printed by the fiscal printer
    // only (PARAMECF.IMPORTAPEDIDO and PARATLM.IMPRIMEDAVIMPFISCAL both "S"):
    // the callers then warn instead of printing.
    static bool FImprimeDAVImpressoraFiscal(TConexao* conexao);
    static QString TextoDAVImpressoraFiscal();
    // Opens the cash drawer: the five bytes 1B 40 1B 76 D2 sent raw to the
    // printer port of the sale document (a device or a file). Empty when
    // sent, else why not.
    static QString FAbreGaveta(TConexao* conexao);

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
    ITelaImpressaoVendaPdv& m_tela;
    QString m_empresa, m_pedido, m_cliente, m_faturado;
    QDate m_data;
    std::unique_ptr<TPrintFast> m_imp;
    std::unique_ptr<TDadosImpressaoVendaPdv> m_dados;
};
