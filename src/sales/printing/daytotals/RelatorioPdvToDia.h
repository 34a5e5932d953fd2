#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TConexao;
class TConsultasPdvToDia;
class TPrintFast;
class TQueryBdeDbExpress;

// What the day-totals report is asked for: the period as typed, the
// salesperson and user filters and the sections ticked.
struct TFiltroPdvToDia {
    QString DataIni, DataFim;
    QString CodVendedor, NomeVendedor, Usuario;
    bool Liquidados = false, Cheques = false, ChecaAusentes = false, CaixaDia = false, AutorizaDesc = false,
         AutorizaPedido = false, FiltraDtFatur = false, ImpDevVenda = false, ImpTotalPorUsuario = false,
         DesconsideraLiqCartao = false, VendasECF = false, ImpBancos = false;
    // The credit columns (used and generated) in place of the financing ones.
    bool Creditos = true;
    // The cancelled orders of the fiscal program's import are listed.
    bool ListaExcluidos = false;
    // The two-letter codes of the payment forms the liquidations are limited to.
    QStringList FormasLiquidacao;

    QDate Inicio() const;
    QDate Fim() const;
};

// How a running report shows where it is and learns that the user stopped
// it. The default shows nothing and never stops.
class TAndamentoPdvToDia
{
public:
    enum TBarra { Pedidos, Liquidacoes };
    virtual ~TAndamentoPdvToDia() = default;
    // A bar with its number of rows, at zero; the label is kept when empty.
    virtual void Inicia(TBarra, int, const QString&) {}
    virtual void Avanca(TBarra) {}
    virtual void Esconde(TBarra) {}
    // Lets the window repaint and read the keys (Esc stops the report).
    virtual void AtualizaTela() {}
    virtual void Ocupado(bool) {}
    virtual bool Interrompido() const { return false; }
};

// "Totais do PDV": the sales of the period with what each was paid with, the
// numbering gaps, the totals and summary, then the sections ticked
// (fiscal-coupon sales, agreements, terms, liquidations, cheques, cash
// closing, discount authorisations, orders per user), printed on a
// TPrintFast already configured.
class TRelatorioPdvToDia
{
public:
    TRelatorioPdvToDia(TConexao* conexao, const TFiltroPdvToDia& filtro, TAndamentoPdvToDia& andamento);

    // The report's page (60 lines of 80 columns, the 9-pin printer, not the
    // Windows spooler) from its saved settings, previewed or printed; false
    // when its output could not be started.
    static bool FConfiguraImpressao(TPrintFast& pf, TConexao* conexao, bool visualiza);

    // The previous order before the period and the first after it bound the
    // search for missing numbers.
    void PImprimeTotais(TPrintFast& pf, qint64 codAnterior, qint64 codSeguinte);

private:
    struct TSomasVendas {
        double Total = 0, Cheque = 0, Pre = 0, Convenio = 0, Receber = 0, Acrescimo = 0, Col1 = 0, Col2 = 0, Troca = 0,
               Recebidos = 0, Depositos = 0;
        int Quantidade = 0;
    };
    // The steps of the sales list; those answering bool answer false when
    // the user interrupted the report.
    void PCabecalhoTotais(TPrintFast& pf, bool creditos);
    bool PListaVendas(TPrintFast& pf, TConsultasPdvToDia& consultas, TQueryBdeDbExpress& vendas, bool creditos,
                      bool naoInsereFrete, qint64& anterior, TSomasVendas& somas);
    bool PLinhaVenda(TPrintFast& pf, TConsultasPdvToDia& consultas, TQueryBdeDbExpress& vendas, bool creditos,
                     bool naoInsereFrete, TSomasVendas& somas);
    bool PAusentesAposVendas(TPrintFast& pf, qint64 codSeguinte, qint64 anterior);
    void PSomasVendas(TPrintFast& pf, const TSomasVendas& somas);
    bool PResumoVendas(TPrintFast& pf, TConsultasPdvToDia& consultas, const TSomasVendas& somas, bool naoInsereFrete);
    bool PSecoesAposVendas(TPrintFast& pf, const TSomasVendas& somas);
    // Appends the salesperson and user conditions; their values go to parametros.
    QString PFiltroVendedorUsuario(QVariantList& parametros) const;
    // The date basis of the sales queries (PEDIDOC as P, ENCEFAT as E).
    QString FiltroData() const;
    double FTotalProntaEntrega(const QString& codOper);
    QString FPedidosExcluidos();
    void PLinhaAusente(TPrintFast& pf, qint64 numero, const QString& codEmpresa, const QString& tipoPedido,
                       bool dentroDoLaco);
    // Ends the report with the interruption line when the user stopped it.
    bool FInterrompe(TPrintFast& pf);
    // The order types of the sales sections ("55", and "56" with the
    // fiscal-coupon sales), bound as two values.
    QVariantList TiposPedido() const;
    // A section that starts its own page.
    void PNovaSecao(TPrintFast& pf);
    // Returns of the given order type: listed, answered as their total.
    double PListaDevolucoes(TPrintFast& pf, const QString& tipoDevolvido, const QString& titulo, bool& interrompido);
    void PImprimeVendasECF(TPrintFast& pf);
    void PImprimeConvenios(TPrintFast& pf);
    void PImprimePrazos(TPrintFast& pf);
    // The cheque lists; false when the user interrupted the report.
    bool PImprimeCheques(TPrintFast& pf);
    bool PListaCheques(TPrintFast& pf, const QString& titulo, bool soDoPdv, double& total);
    void PImprimeAutorizacoes(TPrintFast& pf);
    void PImprimeTotalUsuarios(TPrintFast& pf);
    // Liquidations (receivable payments) and the cash closing.
    struct TCabecalhosLiq {
        double Dinheiro = 0, Convenio = 0, Cheque = 0, CredGerado = 0, CredAprovt = 0, Troco = 0;
    };
    void PImprimeLiquidacoes(TPrintFast& pf);
    void PImprimeFechamentoCaixa(TPrintFast& pf);
    // The movement conditions on MOVIREC as M: the branch (detail or the
    // other queries), state, period, payment forms, user and card exclusion.
    QString FiltroLiquidacao(QVariantList& parametros, bool detalhe, bool formas = true, bool usuarioECartao = true) const;
    bool FUsaFiliaisLiq() const;
    // The header sums of the grouped liquidations of the period (of one
    // customer when given).
    TCabecalhosLiq FCabecalhosAgrupados(const QString& codCliente = QString());
    static TCabecalhosLiq FSomasCabecalhos(TQueryBdeDbExpress& somas);
    bool FImportaPedidoECF();
    TConsultasPdvToDia Consultas() const;
    QDate Inicio() const { return m_f.Inicio(); }
    QDate Fim() const { return m_f.Fim(); }

    TConexao* m_conexao;
    const TFiltroPdvToDia m_f;
    TAndamentoPdvToDia& m_andamento;
    const QStringList& FormasLiquidacao;
    // Totals the sections leave for the later ones.
    double TotalDinheiroPdv = 0, TotalTrocoPdv = 0, TotalFretePdv = 0, TotalDevolucoes = 0, TotalProntaEntrega = 0;
    // Cheque sums of the listed sales (CH VISTA and CH PRAZO).
    double m_chequesVista = 0, m_chequesPrazo = 0;
};
