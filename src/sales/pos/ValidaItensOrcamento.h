#pragma once

#include "core/ui/FrmBasico.h"
#include "sales/pos/ConferenciaItensOrcamentoPdv.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;
class TConexao;
class TEditNumerico;
class TMemTable;

// The quote import's item table: one row per product and grade.
void PCriaItensOrcamento(TMemTable& itens);

// "Validação de Ítens do Orçamento": the clerk reads each product's code
// and the quantity handed over; the readings go to the item table and are
// compared with the quote at the end. PARAPDV.FormaConferencia 1 is the free
// way (each reading is one pack; the quantities must match the quote's),
// anything else confers against the quote (only its products; quantities
// may differ).
class TFValidaItensOrcamento : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFValidaItensOrcamento(QWidget* pai = nullptr);

    QLineEdit* EdCodigo;
    TEditNumerico* EdQuantidade;
    QTableView* Grid;
    QPushButton *BtOk, *BtLimpar, *BtSair;

    static bool FValidaItens(const QString& codOrc, const QString& codEmpresa, TMemTable& itens, QWidget* pai = nullptr);

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool LeCodigo();
    bool FConfirmaItem();
    bool FValidaEstoque(const QString& prod, const QString& grade, double quantidade);
    bool FConfereImportacao();
    void PImprimeDivergencias(const QStringList& linhas);
    void Limpa();
    double LidoDe(const QString& prod, const QString& grade);

    TConexao* m_conexao;
    std::unique_ptr<TConferenciaItensOrcamentoPdv> m_regras;
    TMemTable* m_itens = nullptr;
    QString m_orc, m_empresa;
    TValidarEstoquePdv m_validarEstoque;
    bool m_livre = false;
    int m_decimais = 0;
    QString m_codigoAceito, m_prodAceito, m_gradeAceita, m_descricaoAceita;
};
