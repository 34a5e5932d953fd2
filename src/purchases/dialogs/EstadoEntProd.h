#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>

// One serial number of an entered item, as the entry screen keeps it until
// the item is saved (the columns of CONTSER).
struct TSerieEntrada {
    QString NumSerie;
    QString CodProd;
    QString CodEmpresa;
    QString TipoMov = QStringLiteral("01");
    QString Documento;
    QString CodigoAgente;
    int Sequencia = 1;
    QString MovAtual = QStringLiteral("S");
    QDate DtMovimento;
    QDate DataGarantia;
    double Valor = 0;
    double PrecoCusto = 0;
    int UltimoMov = 1;
    QDate DataBloqueio;
    QString MotivoBloqueio;
    QString UsuarioBloqueio;
    QString TipoDocReserva;
    QString DoctoReserva;
    // Sold or otherwise moved since: it can be neither altered nor deleted.
    bool Bloqueado = false;
};

// What the purchase-entry dialogs keep between openings for the invoice being
// typed: the twelve payable instalments and the four freight-bill
// instalments. The entry screen stores them with the invoice header and
// writes the payables from them; the dialogs change them only when confirmed.
struct TEstadoEntProd {
    static constexpr int NumParcelas = 12;
    static constexpr int NumParcelasFrete = 4;

    // Due dates as "dd/mm/yyyy" (empty when blank), values and the
    // supplier's document of each instalment (at most 15 characters).
    std::array<QString, NumParcelas> VencParcelas;
    std::array<double, NumParcelas> VlrParcelas{};
    std::array<QString, NumParcelas> DoctoFornecParcelas;

    std::array<QString, NumParcelasFrete> VencFrete;
    std::array<double, NumParcelasFrete> VlrParcFrete{};
    double TotalParcFrete = 0;

    // Serials of the item being typed.
    QList<TSerieEntrada> kbmContSer;

    // Operation letter ("C" consultation, "P" search result, "I", "A", "E")
    // and whether a stored invoice or a search result is on show.
    QString Operacao;
    bool Consulta = false;

    void LimpaParcelas()
    {
        VencParcelas.fill(QString());
        VlrParcelas.fill(0);
        DoctoFornecParcelas.fill(QString());
    }
    void LimpaFrete()
    {
        VencFrete.fill(QString());
        VlrParcFrete.fill(0);
        TotalParcFrete = 0;
    }
};

// What the purchase-entry dialogs read from the entry screen and ask of it.
// The entry screen implements it; the dialogs' tests use a fake.
class IEntProdTela
{
public:
    virtual ~IEntProdTela() = default;
    // Invoice total and the discount outside the invoice (not paid).
    virtual double TotalNf() const = 0;
    virtual double DescBoleta() const = 0;
    // Issue and entry dates, "dd/mm/yyyy" or empty.
    virtual QString DtEmissao() const = 0;
    virtual QString DtEntrada() const = 0;
    virtual QString CodFornec() const = 0;
    virtual QString NumeroNf() const = 0;
    // Internal order number of the stored header (empty before its first save).
    virtual QString NumOrd() const = 0;
    // PARANF.GerarPagarDtEntrada: "S" when payables count from the entry date.
    virtual QString GerarPagarDtEntrada() const = 0;
    // "0" only clears the consultation marker; "1" header, "2" items, "T" all.
    virtual void PCamposLimpa(const QString& quais) = 0;
    // Brings the entry screen to the front again.
    virtual void Show() = 0;
    // The item being typed: product, its description, unit price and
    // quantity (the serial dialog changes it by one on Insert and Delete).
    virtual QString CodProd() const { return {}; }
    virtual QString MostraProduto() const { return {}; }
    virtual double PrecoNf() const { return 0; }
    virtual double Quantidade() const { return 0; }
    virtual void SetQuantidade(double) {}
    virtual QString NomeFornecedor() const { return {}; }
    // After the freight instalments are confirmed: the single due date of the
    // freight bill is disabled when instalments were dated (the focus then
    // goes to the freight value), and enabled and focused otherwise.
    virtual void PAposParcelasFrete(bool parceladas) = 0;
};
