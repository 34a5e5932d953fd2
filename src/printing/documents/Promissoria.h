#pragma once

// Promissory notes of a point-of-sale order: one note per instalment (or one
// for the whole amount with PARAFAT.PromissoriaVlrTotal "S"), each field a
// row of the layout table TABPROMI, printed on the text-report printer.

#include <QList>
#include <QString>
#include <memory>

class TConexao;
class TDataSet;
class TPrintFast;

class TDmPromissoria
{
public:
    explicit TDmPromissoria(TConexao* conexao);
    ~TDmPromissoria();

    // Asks the destination (report key "RLPROMIS") and prints the notes of
    // the order. The customer only names the order in the message shown
    // when it is not found.
    void PImprimePromissorias(const QString& empresa, const QString& cliente, const QString& pedido,
                              const QString& tipoPedido);

    // The notes in use: document code, due date (dd/mm/yyyy) and value
    // ("###,###,##0.00"). An order may have any number of them.
    struct TNota {
        QString CodDocto, Vencimento, Valor;
    };
    QList<TNota> Notas;

    // The dataset a layout row names (case-insensitive); null when none.
    TDataSet* Dataset(const QString& nome) const;

private:
    struct Dados;
    bool Prepara(const QString& empresa, const QString& cliente, const QString& pedido, const QString& tipoPedido,
                 bool avisa);
    void CarregaNotas(TDataSet& origem, bool valorTotal);
    void Imprime(TPrintFast& imp);
    TConexao* m_conexao;
    std::unique_ptr<Dados> m_d;
};
