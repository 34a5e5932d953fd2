#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TConexao;

// One receivable movement of the statement, its amounts already in the
// chosen currency.
struct TMovExtrato {
    QString CodEmpresa, TipoDocto, CodDocto, CodCliente, Nome, TipoMov, DescForma, CodBanco, CodCart, SegNum;
    QDate Movimento, Vencimento;
    double ValorMov = 0, JurosMulta = 0, Desconto = 0;
};

struct TCreditoExtrato {
    QString CodEmpresa, DocumentoBaixa, TipoRegistro;
    QDate Data;
    double Valor = 0;
};

// The lines of the customer statement (160 columns): the customer's
// heading, one line per movement with the running balance, the credits
// block and the customer's totals.
class TLinhasExtrato
{
public:
    explicit TLinhasExtrato(bool segundoNumero) : m_segNum(segundoNumero) {}
    QString Titulos() const;
    QStringList Movimento(const TMovExtrato& m, bool primeiroDoCliente);
    QStringList Fechamento(const QList<TCreditoExtrato>& creditos, double creditosBaixa98);
    double Debito() const { return m_debito; }
    double Credito() const { return m_credito; }
    double Saldo() const { return m_saldo; }

private:
    bool m_segNum;
    double m_saldo = 0, m_debito = 0, m_credito = 0;
};

// What the statement covers: branches, customers and dates (inclusive),
// optionally one document type and one document, in one currency.
struct TFiltroExtrato {
    QString CodEmpresa1, CodEmpresa2, CodCliente1, CodCliente2;
    QDate DataIni, DataFim;
    QString TipoDocto, CodDocto, CodMoeda;
};

// The reads of the customer statement: the look-ups of its filters and the
// statement itself, written through `escreve` line by line (`fimCliente`
// after each customer's totals). Values are always bound.
class TExtratoCliente
{
public:
    explicit TExtratoCliente(TConexao* conexao) : m_conexao(conexao) {}

    // Branches as code/description rows, for the filter lists.
    static QString SqlFiliais();
    static QString SqlMoedas();
    static QString SqlTiposDocumento();
    QString NomeFilialUnica() const;
    QString PrimeiraFilial() const;
    QString UltimaFilial() const;
    bool FilialExiste(const QString& codEmpresa) const;
    bool ClienteExiste(const QString& codCliente, QString& nome) const;
    bool MoedaExiste(const QString& codMoeda) const;
    bool TipoDocumentoExiste(const QString& tipoDocto) const;
    // PARAFAT.PEDIRSEGNUMPDV: the statement shows the POS order's second number.
    bool SegundoNumeroPdv() const;

    void Gera(const TFiltroExtrato& f, const std::function<void(const QStringList&)>& escreve,
              const std::function<void()>& fimCliente) const;

private:
    TConexao* m_conexao;
};
