#pragma once

// The analytic cash flow without its window: the rows of the period in
// FluxoCaixa, the opening balances, the counting rules that the print and
// the spreadsheet both follow, and the printed lines.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class TConexao;
class TMemTable;
class TQueryBdeDbExpress;

// Opens a report query with its values bound in order; comContagem keeps
// every row so that RecordCount answers (for the gauge).
std::unique_ptr<TQueryBdeDbExpress> FAbreRelatorio(TConexao* conexao, const QString& sql, const QVariantList& valores,
                                                   bool comContagem = false);

struct TFiltroFluxoAnalitico {
    QString CodEmpresa1, CodEmpresa2;
    QString CodClasCli;   // empty: every customer status
    QDate DataIni, DataFim;
    bool NaoListarReceber = false;
    bool SaldoAnterior = false;
    bool SaldoCaixa = true;
    bool SaldoBanco = true;
    bool PreRecebidos = true;  // cheques received, not yet posted
    bool PreDatados = true;    // cheques issued, not yet posted
    bool VisuCheques = false;
    QString DataMovimento;     // "dd/mm/yyyy": the date of the bank and cash balances
};

// The working table of the report, in its order
// (Data, DocCheque, CodEmpresa, Clifor, TipoDocto, CodDocto).
void PCriaFluxoCaixa(TMemTable& fluxo);
void POrdenaFluxoCaixa(TMemTable& fluxo);

// Amounts of another currency in "01", as FConverteMoeda converts them: the
// quotes and the multiply-or-divide flag of a currency are read once in a
// run, and the factor of each date is looked up among them.
class TConversorMoeda
{
public:
    explicit TConversorMoeda(TConexao* conexao) : m_conexao(conexao) {}
    double Converte(const QString& moeda, const QDate& data, double valor);

private:
    struct TCotacoes {
        bool Multiplica = false;
        QList<QDateTime> Datas; // ascending
        QList<double> Valores;
    };
    double Fator(const QString& moeda, const QDate& data);
    TConexao* m_conexao;
    QHash<QString, TCotacoes> m_cotacoes;
    QHash<QString, double> m_fatores;
};

// Fills FluxoCaixa from receivables, payables, cheques received and cheques
// issued, and works out the previous and opening balances.
class TCarregaFluxoAnalitico
{
public:
    TCarregaFluxoAnalitico(TConexao* conexao, const TFiltroFluxoAnalitico& filtro);
    // passo is called before every row; false stops the loading (the rows
    // appended so far stay). Answers false when stopped.
    bool Carrega(TMemTable& fluxo, const std::function<bool(int total)>& inicioFonte,
                 const std::function<bool()>& passo);
    // Previous balance: open documents and cheques received before the period.
    void PSaldoAnterior();
    // Bank, cash and previous balances as the options choose them.
    void PSaldosIniciais();

    double VlAntReceber = 0, VlAntPagar = 0, VlAntCheques = 0;
    double VlSaldoBanco = 0, VlSaldoCaixa = 0;

    // The opening lines: text, columns 110/124/136 (NaN when empty) and the
    // accumulated balance, in the order they are printed.
    struct TLinhaAbertura {
        QString Texto;
        double Receber, Pagar, Saldo, Acumulado;
        bool TemReceber, TemPagar;
        // The spreadsheet's text, when it differs from the printed one.
        QString TextoPlanilha = {};
    };
    QList<TLinhaAbertura> LinhasAbertura() const;
    double SaldoInicial() const;

private:
    double SomaDocumentos(bool receber, const QDate& ini, const QDate& fim);
    TConexao* m_conexao;
    TFiltroFluxoAnalitico m_filtro;
    TConversorMoeda m_conversor;
};

// What the walk over FluxoCaixa produces.
class TEscritorFluxo
{
public:
    virtual ~TEscritorFluxo() = default;
    // A row that is counted, or a cheque that is shown; saldo after it.
    virtual void Detalhe(const QDate& data, const QString& nome, const QString& historico,
                         const QString& codEmpresa, const QString& tipoDocto, const QString& codDocto,
                         bool receber, double valor, double saldo) = 0;
    // kind 0 documents, 1 cheques
    virtual void Subtotal(const QString& dia, int tipo, double receber, double pagar, double saldo) = 0;
    virtual void TotalDia(const QString& dia, double receber, double pagar, double saldo) = 0;
    virtual void TotalGeral(double receber, double pagar) = 0;
    // After every row of the table, shown or not; after every group and
    // every day, whether their totals were written or not.
    virtual void FimLinha() {}
    virtual void FimGrupo() {}
    virtual void FimDia() {}
};

// The counting rules: days, groups of documents and cheques, subtotals,
// day totals, report totals and the running balance.
class TContabilFluxo
{
public:
    explicit TContabilFluxo(const TFiltroFluxoAnalitico& filtro) : m_filtro(filtro) {}
    // Walks the table from its first row; antesDaLinha answers false to stop
    // (nothing more is written then). Answers false when stopped.
    bool Percorre(TMemTable& fluxo, double saldoInicial, TEscritorFluxo& escritor,
                  const std::function<bool()>& antesDaLinha = {});

private:
    TFiltroFluxoAnalitico m_filtro;
};

// Amount of the analytic reports: right-aligned in 11 characters.
QString FValorFluxo(double valor);

// Text line built column by column as the text-report printer places it:
// blanks from the position the last text was asked for plus its length up
// to the column; a column not beyond that position follows at once. A text
// longer than its room thus pushes the rest of the line to the right.
class TLinhaTexto
{
public:
    TLinhaTexto& Em(int coluna, const QString& texto);
    QString Texto() const { return m_texto; }

private:
    QString m_texto;
    int m_posicao = 0;
};

// The printed lines of the analytic cash flow (160 columns).
class TLinhasFluxoAnalitico : public TEscritorFluxo
{
public:
    TLinhasFluxoAnalitico(const TFiltroFluxoAnalitico& filtro, std::function<void(const QString&)> linha)
        : m_filtro(filtro), m_linha(std::move(linha))
    {
    }
    void Abertura(const QList<TCarregaFluxoAnalitico::TLinhaAbertura>& linhas);
    void Detalhe(const QDate& data, const QString& nome, const QString& historico, const QString& codEmpresa,
                 const QString& tipoDocto, const QString& codDocto, bool receber, double valor,
                 double saldo) override;
    void Subtotal(const QString& dia, int tipo, double receber, double pagar, double saldo) override;
    void TotalDia(const QString& dia, double receber, double pagar, double saldo) override;
    void TotalGeral(double receber, double pagar) override;

private:
    bool SemReceber() const { return m_filtro.NaoListarReceber && !m_filtro.PreRecebidos; }
    TFiltroFluxoAnalitico m_filtro;
    std::function<void(const QString&)> m_linha;
    QDate m_data; // the date of the last detail and its text
    QString m_dia;
};
