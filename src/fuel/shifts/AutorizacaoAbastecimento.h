#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class TConexao;
class TQueryBdeDbExpress;

// One line of each list of a customer's fuelling authorisation.
struct TPlacaAutorizada {
    QString Placa, Veiculo;
};
struct TPrecoPromocional {
    QString CodProd;
    double Preco = 0, QuantMax = 0, ValorMax = 0;
    QString Descricao; // shown, not written
};
struct TProdutoAutorizado {
    QString CodProd;
    double QuantMax = 0, ValorMax = 0;
    QString Descricao; // shown, not written
};

// The yes/no options of an authorisation: each column ("S" or null) with its caption.
struct TMarcaAutorizacao {
    QString Coluna, Rotulo;
};
const QList<TMarcaAutorizacao>& FMarcasAutorizacao();

// A customer's authorisation as its screen shows and saves it.
struct TDadosAutorizacao {
    QDate Data;
    QStringList Marcadas; // the columns of the options checked
    int TipoPagto = 0;    // 0 a fixed day of the month, 1 a payment term, 2 a fixed weekday
    int DiaVenc = 0;
    bool Quinzenal = false;
    int Carencia = 0;
    QString CodPrazo;
    int DiaSemana = 0;    // 0 Sunday ... 6 Saturday
    double LimiteVale = 0;
    QList<TPlacaAutorizada> Placas;
    QList<TPrecoPromocional> Promocoes;
    QList<TProdutoAutorizado> Produtos;
};

// The row's columns as an authorisation writes them: the day, the limit in
// cents, the payment fields of the other kinds cleared.
QVariantMap FValoresAutorizacao(const TDadosAutorizacao& d);
// The texts of the rows of each list (0 the plates, 1 the promotional
// prices, 2 the authorised products), figures with three decimals.
QList<QStringList> FLinhasAutorizacao(const TDadosAutorizacao& d, int lista);
// The other way: the lists read from the texts of their rows (a row without
// its first column is left out; a figure that does not read is 0).
void PListasAutorizacao(TDadosAutorizacao& d, const QList<QStringList>& placas, const QList<QStringList>& promocoes,
                        const QList<QStringList>& produtos);

// A plate as stored: upper case, "AAA-9999". Seven characters without "-"
// get it after the third; anything else is refused (empty result).
QString FNormalizaPlaca(const QString& placa);

// The fuelling authorisations of customers (CLIENTEAUT with its plates,
// promotional prices and authorised products): the reads of their screen
// and the writes, each in one transaction. Values are always bound.
class TAutorizacoesAbastecimento
{
public:
    explicit TAutorizacoesAbastecimento(TConexao* conexao) : m_conexao(conexao) {}

    // Payment terms by description.
    void AbrePrazos(TQueryBdeDbExpress& q) const;
    // The same as (description, code) pairs.
    QList<QPair<QString, QString>> FPrazos() const;
    bool ClienteExiste(const QString& codCliente, QString& nome) const;
    bool Autorizado(const QString& codCliente) const;
    // The product's description, group and price (empty when it is missing).
    void AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const;

    void AbreAutorizacao(TQueryBdeDbExpress& q, const QString& codCliente) const;
    // The customer's authorisation with its three lists.
    TDadosAutorizacao Carrega(const QString& codCliente) const;
    // The three lists, each with the parameter :C for the customer.
    static QString SqlPlacas();
    static QString SqlPrecosPromocionais();
    static QString SqlProdutosAutorizados();
    // Authorisations given in the period, with the customer's name.
    void AbrePeriodo(TQueryBdeDbExpress& q, const QDate& inicio, const QDate& fim) const;
    // Their rows for the search grid: code, name, date.
    QList<QStringList> FLinhasPeriodo(const QDate& inicio, const QDate& fim) const;
    void AbrePlacas(TQueryBdeDbExpress& q, const QString& codCliente) const;
    // Customers that use the fiscal coupon or notes; by the start of the
    // name and the code when given; only freight letters when asked.
    void AbreClientesComCF(TQueryBdeDbExpress& q, const QString& inicioNome, const QString& codCliente,
                           bool soCartaFrete) const;
    // Their rows: name, code, freight letter, notes, CTF.
    QList<QStringList> FLinhasClientesComCF(const QString& inicioNome, const QString& codCliente, bool soCartaFrete) const;

    // The row (inclusion or alteration, with its integration row) and the
    // three lists rewritten whole.
    void Grava(const QString& codCliente, bool inclusao, const QVariantMap& valores, const QList<TPlacaAutorizada>& placas,
               const QList<TPrecoPromocional>& promocoes, const QList<TProdutoAutorizado>& produtos) const;
    void Grava(const QString& codCliente, bool inclusao, const TDadosAutorizacao& d) const
    {
        Grava(codCliente, inclusao, FValoresAutorizacao(d), d.Placas, d.Promocoes, d.Produtos);
    }
    void Exclui(const QString& codCliente) const;

    // The checks of a cell typed on the lists; each returns the refusal to
    // show (empty when accepted).
    // A plate (outras: the plates of the other rows); placa gets it as stored.
    static QString FChecaPlaca(const QString& texto, const QStringList& outras, QString& placa);
    // A product code (outros: the codes of the other rows); the authorised
    // products refuse the fuel group. p gets the product.
    struct TProdutoDaLista {
        QString CodProd, Descricao;
        double Preco = 0;
    };
    QString FChecaProduto(const QString& texto, bool autorizados, const QStringList& outros,
                          const QString& grupoCombustivel, TProdutoDaLista& p) const;
    // A figure of a list: the promotional price (column 2 of the prices,
    // above zero, may stay empty), a maximum quantity or value (not below
    // zero; on the authorised products column 2 is the quantity). celula
    // gets what the cell shows after the check (null: left as typed).
    static QString FChecaValor(const QString& texto, bool autorizados, int coluna, QString& celula);

    // A cell typed in a list (0 the plates, 1 the promotional prices, 2 the
    // authorised products) through the checks above: the texts its row's
    // cells take, by column (a refused product empties the row), the
    // refusal (empty: accepted) and whether the row counts (a plate row
    // emptied whole does not).
    struct TCelulaLista {
        QMap<int, QString> Celulas;
        QString Recusa;
        bool Conta = true;
    };
    TCelulaLista FChecaCelula(int lista, const QStringList& linha, int coluna, const QStringList& outros,
                              const QString& grupoCombustivel) const;

    // The report of the authorisations opened by AbrePeriodo, column by
    // column: each customer with the date and its plates.
    using TColunaRelatorio = std::function<void(const QString& texto, int coluna, bool fimLinha)>;
    void EscreveRelatorio(TQueryBdeDbExpress& q, const TColunaRelatorio& coluna) const;

private:
    void ApagaListas(const QString& codCliente) const;
    TConexao* m_conexao;
};
