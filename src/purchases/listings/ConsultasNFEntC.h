#pragma once

// The reads of the received-invoice listings ("Notas Fiscais de Entrada"):
// the filter's lists and checks, the invoices chosen, and what each layout
// reads per invoice and per item. The statements read once per row are
// prepared once per object and kept from row to row.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QObject;
class TConexao;
class TTable;
class TQuery;
class TQueryBdeDbExpress;

// The listing's filter as typed.
struct TFiltroNotasEntrada {
    QString Empresa1, Empresa2, Fornecedor, NumeroNF;
    QDate EmissaoIni, EmissaoFim, EntradaIni, EntradaFim;
    // The operation codes checked, in list order.
    QStringList Operacoes;
    bool SoNaoFinalizadas = false;
    // 0 supplier code, 1 supplier name, 2 issue, 3 entry, 4 invoice number; other: none.
    int Ordem = -1;
};

// One payable of an invoice's instalment.
struct TParcelaNotaEntrada {
    bool Encontrada = false;
    double Valor = 0;
    QDate Vencimento;
};

class TConsultasNFEntC
{
public:
    explicit TConsultasNFEntC(TConexao* conexao);
    ~TConsultasNFEntC();
    TConsultasNFEntC(const TConsultasNFEntC&) = delete;
    TConsultasNFEntC& operator=(const TConsultasNFEntC&) = delete;

    // ---- The filter
    // Branches (code trimmed, name), suppliers (code trimmed, name) and
    // entry operations (code trimmed, description).
    QList<QPair<QString, QString>> FFiliais() const;
    QList<QPair<QString, QString>> FFornecedores() const;
    QList<QPair<QString, QString>> FOperacoesEntrada() const;
    bool FUsuarioGerente(const QString& usuario) const;
    // ADMIN and MESTRE, or a manager (CADUSUA.GERENTE "S").
    bool FGerente(const QString& usuario) const;
    // The listing's VARCOREL rows (NOMEFORM `nomeForm`, by ORDPAD), open, owned by `dono`.
    TTable* FAbreVarCorel(QObject* dono, const QString& nomeForm) const;
    bool FFilialCadastrada(const QString& codEmpresa) const;
    bool FFornecedorCadastrado(const QString& codFornec) const;
    // A branch typed in the range (zero-filled to 2 digits): registered and
    // not out of order with the other end, when that one is typed; the
    // first end is checked for registration first. Answers the refusal,
    // empty when accepted.
    QString FConfereFilial(const QString& codigo, bool primeira, const QString& outra) const;
    QString FPrimeiraFilial() const;
    QString FUltimaFilial() const;
    // The invoices statement of a filter, and its values in order.
    static void MontaConsultaNotas(const TFiltroNotasEntrada& filtro, QString& texto, QVariantList& valores);
    std::unique_ptr<TQueryBdeDbExpress> FAbreNotas(const QString& texto, const QVariantList& valores) const;

    // ---- Parameters
    bool FPagarPelaEntrada() const;       // PARANF.GerarPagarDtEntrada
    bool FControleGrade() const;          // PARAFAT.ControleGrade
    bool FCustoPelaOc() const;            // PARAFAT.CustoPelaOc
    bool FIpiNoCustoAnterior() const;     // PARACAD.DadosEstatisticosIPINFEnt
    // PARAFAT's entry decimals (quantity, value); (0, 2) when there is no row.
    QPair<int, int> FDecimaisEntrada() const;

    // ---- Names read per invoice
    QString FNomeFornecedor(const QString& codFornec) const;
    QString FNomeTransportadora(const QString& codTranspt) const;
    QString FDescricaoOperacao(const QString& codOper) const;
    QString FDescricaoPrazo(const QString& codPrazo) const;
    QString FNomeFilial(const QString& codEmpresa) const;
    QString FDescricaoFabricante(const QString& codFabric) const;
    // The supplier's name, by the statement kept from one invoice to the next.
    QString FNomeFornecedorNota(const QString& codFornec);

    // ---- The mirror
    TQuery& ItensEspelho(const QString& codEmpresa, const QString& numeroNF, const QString& codFornec);
    // The stock cost of the invoice's ledger entry row; 0 when none.
    double FCustoEspelho(const QString& codEmpresa, const QString& codProd, const QString& codGrade, const QDate& entrada,
                         const QString& codFornec, const QString& documento);

    // ---- Products by invoice (ordem: the listing's order choice)
    TQuery& ProdutosDaNota(int ordem, const QString& codFornec, const QString& numeroNF, const QString& codEmpresa);
    double FCustoEntrada(const QString& codEmpresa, const QString& codFornec, const QString& documento,
                         const QString& codProd);
    // The ordered quantity of the item; 0 when not ordered.
    double FQuantidadeOc(const QString& codEmpresa, const QString& codItem, const QString& numeroOc);

    // ---- The analytic listing
    TQuery& ItensAnalitico(int ordem, const QString& codEmpresa, const QString& numeroNF, const QString& codFornec);

    // ---- The synthetic listing: the row of each source table (may be empty).
    TQueryBdeDbExpress& Fornecedor(const QString& codFornec);
    TQueryBdeDbExpress& Transportadora(const QString& codTranspt);
    TQueryBdeDbExpress& CondicaoPagamento(const QString& codPrazo);
    TQueryBdeDbExpress& Filial(const QString& codEmpresa);
    // The term's twelve day counts (PRAZO1..12, trimmed; empty where missing).
    QStringList FDiasPrazo(const QString& codPrazo);
    TParcelaNotaEntrada FParcela(const QString& codEmpresa, const QString& codFornec, const QString& codDocto) const;

    // The grade's text by the product's grade kind ("1" plain, "3" two sub-grades), on ZeZidivud.
    static QString FTextoGrade(const QString& tipoGrade, const QString& codGrade);
    // The previous entry price of a product in the branch, before the invoice
    // of that NumOrd (with its IPI when comIpi).
    double FCustoAnterior(const QString& codEmpresa, const QString& codProd, const QString& numOrd, bool comIpi);

private:
    TConexao* m_con;
    struct TPreparadas;
    std::unique_ptr<TPreparadas> m_p;
};
