#pragma once

#include <QTabWidget>
#include <functional>

class QLineEdit;
class QTableView;
class TConexao;
class TQuery;

// The "Histórico" page of the supplier register, read only: the summary of
// the supplier's purchase orders and purchase invoices, its open payables,
// its payable movements and the orders and invoices with their items.
class TPaginaHistoricoFornecedor : public QTabWidget
{
    Q_OBJECT
public:
    explicit TPaginaHistoricoFornecedor(TConexao* conexao, QWidget* pai = nullptr);

    // One summary panel (orders or invoices).
    struct TResumo {
        QLineEdit *dtPrimeira, *primeira, *vlPrimeira;
        QLineEdit *dtUltima, *ultima, *vlUltima;
        QLineEdit *dtMaior, *maior, *vlMaior;
        QLineEdit *total, *numero, *media;
    };
    TResumo ResumoOC{}, ResumoNF{};
    QTabWidget *PageOC = nullptr, *PageNF = nullptr;
    QTableView *GridDocs = nullptr, *GridMov = nullptr, *GridOC = nullptr, *GridOCItens = nullptr;
    QTableView *GridNF = nullptr, *GridNFItens = nullptr;
    TQuery *QOC = nullptr, *QOCItens = nullptr, *QNF = nullptr, *QNFItens = nullptr, *QDocs = nullptr, *QMov = nullptr;

    // Fills the page for the supplier (nothing more than clearing it when
    // the code is empty).
    void PMostraHistorico(const QString& codigo);
    void PLimpaHistorico();
    // The item sheets, for the row current in their grid; the invoice items
    // only when the host allows it (Consulta, its display, Alteração).
    void PageOCChange();
    void PageNFChange();
    // Whether the host is in a state that shows invoice items.
    std::function<bool()> PermiteItensNF;

private:
    void PreencheResumo(TQuery& q, const QString& colunaNumero, const QString& colunaValor, TResumo& r);
    void LimpaResumo(TResumo& r);
    TConexao* m_conexao;
    QString m_codigo;
};
