#pragma once

#include <QDate>
#include <QList>
#include <QString>

class TConexao;

// A purchase order (OCCABEC/OCITENS) as the purchase entry reads it: its
// checks, the header values it proposes and its lines for the branch, each
// line converted once into reais at the entry date (price and discount alike).
// Holds no widgets; the deliveries are moved by the database triggers as the
// invoice items are written.
class TOrdemCompraEntProd
{
public:
    explicit TOrdemCompraEntProd(TConexao* conexao);

    struct TCabecalho {
        QString NumeroOc;
        QString CodFornec;
        QString CodPrazo;
        QString CifFob;
        QString CodTranspt;
        QString NumOrd;
        QString Fechado;
        double IcmSubstit = 0;
        double DescontoVlr = 0;
        double Encargos = 0;
        double VlrFrete = 0;
    };
    struct TLinha {
        QString CodItem;
        QString Descricao;
        QString CodGrade = QStringLiteral("0000");
        double Quantidade = 0;
        double QuantEntregue = 0;
        // Unit price and unit discount in reais.
        double PrecoUnit = 0;
        double Desconto = 0;
        double AliqIpi = 0;
        double AliqIcms = 0;
        QString CodTributo;
        bool Substrib = false;
        bool ControlaLote = false;
        bool ControlaSerie = false;
    };
    struct TTotais {
        double TotalNf = 0, TotalIpi = 0, BaseIcm = 0, TotalIcm = 0;
    };

    // The order of that number; false when it does not exist.
    bool FLeCabecalho(const QString& numeroOc, TCabecalho& cab) const;
    // The order's lines of the branch in product order, converted into reais on the date.
    QList<TLinha> FLinhas(const QString& codEmpresa, const QString& numeroOc, const QDate& data) const;
    // Lines of graded products still on grade "0000" (any branch).
    int FItensGradeNaoFinalizada(const QString& numeroOc) const;
    // "S" every line of the branch delivered, "N" one still open, "Z" none for the branch.
    QString FFechadoPorEmpresa(const QString& codEmpresa, const QString& numeroOc) const;
    bool FPossuiSerie(const QString& codEmpresa, const QString& numeroOc) const;
    // The goods-receipt conference of the order reached status 2.
    bool FConferida(const QString& numeroOc) const;
    // ParaCmp.CONFERENCIAOC is 1.
    bool FExigeConferencia() const;
    // Header totals from the lines: lines, IPI, ICMS base and ICMS with the
    // header discount d and charges e spread by each line's share.
    static TTotais FCalculaTotais(const QList<TLinha>& linhas, double desconto, double encargos, double icmSubstit);
    // Instalments of the order's payables (MOVIPAG of its supplier and NUMORD) by due date.
    QList<QPair<QDate, double>> FParcelasOC(const TCabecalho& cab) const;
    // Deliveries that went negative are put back at zero.
    void PZeraEntregueNegativo(const QString& codEmpresa, const QString& numeroOc) const;
    // Quantity of the product the order holds for the branch (TIPOITEM "A").
    double FQuantidadeOC(const QString& codEmpresa, const QString& numeroOc, const QString& codProd) const;
    // What the order holds of the product for the branch (TIPOITEM "A"): the
    // sum of its quantities, and the delivered quantity and the unit price in
    // reais (at the date) of its first line. Existe false when none.
    struct TProdutoOC {
        bool Existe = false;
        double Quantidade = 0;
        double Entregue = 0;
        double PrecoUnit = 0;
    };
    TProdutoOC FProdutoOC(const QString& codEmpresa, const QString& numeroOc, const QString& codProd,
                          const QDate& data) const;
    // The order's proposal for the product typed on the invoice: what the
    // branch's lines order and delivered (each line rounded to `casas`
    // decimals) and the price and rates of the last of them.
    struct TPropostaOC {
        bool Existe = false;
        double Pedida = 0, Entregue = 0;
        TLinha Ultima;
    };
    TPropostaOC FPropostaOC(const QString& codEmpresa, const QString& numeroOc, const QString& codProd,
                            const QDate& data, int casas) const;
    // Σ quantity × price in reais × (1 + IPI/100) over the branch's lines.
    double FValorTotalOC(const QString& codEmpresa, const QString& numeroOc, const QDate& data) const;

    // The quantity answered as delivered for a line of the order (decimal
    // comma): refused (false) when typed with a dot, when it is no number,
    // or, with a tolerance (a percentage whose whole part is not 0), when it
    // falls outside the balance plus or minus the tolerance or is not above
    // zero. `aviso` is the warning to show (none for a dot on an order
    // without grades); the balance is shown with `casas` decimals.
    static bool ConfereQuantidadeEntregue(const QString& resposta, double saldo, double tolerancia, int casas,
                                          bool grades, QString& aviso);

private:
    TConexao* m_conexao;
};
