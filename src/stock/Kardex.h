#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QObject;

// One row of the stock card, with the values computed from the ledger row.
struct TLinhaKardex {
    QDate data;
    QString documento;
    QString tipoMov;
    QString tipo;          // name of the movement type
    QString tipoAgente;
    QString codigoAgente;
    double quantidade = 0;
    bool saida = false;    // TipoMov above "50"
    double entrada = 0;
    double quantSaida = 0;
    double precoMedio = 0;
    double precMedAnt = 0;
    double estoqAnt = 0;
    double precoEntrada = 0;
    double estoque = 0;    // balance after the movement
    double vlrEstoque = 0; // 0 when negative
    QString agente;        // "Código/Descrição"
    QString numReceituario; // prescription number (prescription control only)
    QString cidade;         // customer's city (prescription control only)
};
// Every member moves by a plain copy of its bytes: the card's rows grow
// without copying their texts.
Q_DECLARE_TYPEINFO(TLinhaKardex, Q_RELOCATABLE_TYPE);

// Header of the card: the previous balances from the first row of the period
// and the entry and exit totals.
// The texts of a line in the card's columns (date, document, kind, entry,
// exit, average price, entry price, stock, stock value, agent, prescription,
// city), figures with the Brazilian separators.
QStringList FCelulasLinhaKardex(const TLinhaKardex& l);

struct TCabecalhoKardex {
    double precoMedioAnt = 0;
    double estoqueAnt = 0;
    double vlrEstoqueAnt = 0;
    double totEntrada = 0;
    double totSaida = 0;
    QString fabricante;
};

// Reads the stock card of one product and grade of one branch over a period
// from the ledger MVGERAL. Agent names, transfers and inventory causes are
// read once per code and kept while the object lives.
class TKardex
{
public:
    explicit TKardex(QObject* conexao);

    // Reads totals and rows. False when the period has no rows or on a
    // database error; an error is shown as "MvGeral Erro: " and the message,
    // and leaves the header and the rows empty.
    bool FLocalizaMvGeral(const QString& codEmpresa, const QString& codProd, const QString& codGrade,
                          const QDate& inicio, const QDate& fim);

    const TCabecalhoKardex& Cabecalho() const { return m_cabecalho; }
    const QVector<TLinhaKardex>& Linhas() const { return m_linhas; }
    // PARAFAT.CONTROLERECEITUARIO "S": the rows also read the prescription
    // number of the sold item and the customer's city.
    bool ControleReceituario = false;
    void Limpa();

    // Lines of the document details of a row: the purchase invoice of a "01",
    // the sale invoice of a "51"; empty for every other type.
    QStringList FDadosAdicionais(const TLinhaKardex& linha, const QString& codEmpresa);

    // Name of a customer or supplier by code; false when not registered.
    bool FLocalizaCliente(const QString& codigo, QString& nome);
    bool FLocalizaFornece(const QString& codigo, QString& nome);

private:
    void MvGeralCalcFields(TLinhaKardex& l, const QString& codEmpresa, const QString& codProd, const QString& codGrade);
    QString NomeFilial(const QString& codigo);
    // First column of the first row; null when there is no row.
    QVariant Consulta(const QString& sql, const QVariantList& parametros);

    QObject* m_conexao;
    TCabecalhoKardex m_cabecalho;
    QVector<TLinhaKardex> m_linhas;
    QHash<QString, QString> m_clientes, m_fornecedores, m_filiais, m_transferencias, m_causas;
};
