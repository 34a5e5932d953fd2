#pragma once

#include "core/ui/FrmBasico.h"
#include "registers/products/CelulasGrade.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexao;

// "Cadastro de Unidades": the extra sale units of the product form's product
// (PRODUNID), chosen from the units register (UNIDADES), each with its
// operation ("M"/"D") and conversion factor.
class TFUnidPro : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFUnidPro(QWidget* pai = nullptr);

    enum Coluna { ColUnidade = 0, ColOperacao = 1, ColFator = 2 };

    QTableWidget* SgCadastradas = nullptr;
    QTableWidget* SgUtilizar = nullptr;
    QLineEdit* Produto = nullptr;
    QLabel* LbOper = nullptr;
    QLabel* LbFator = nullptr;
    QPushButton* BtMais = nullptr;
    QPushButton* BtMenos = nullptr;
    QPushButton* BtIncluiTodos = nullptr;
    QPushButton* BtExcluiTodos = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancelar = nullptr;
    bool UsaFator = false; // PARATLM.FATORCONVERSAOUNID = "S"

    QString CodigoProduto() const;
    void CarregaUnidadesProduto();
    void Adiciona();
    void Remove();
    void IncluiTodos();
    void ExcluiTodos();
    // Checks every row, then replaces the product's units in one
    // transaction; false after the message.
    bool Grava();
    // The check of one edited cell; false after the message.
    bool ValidaCelula(int linha, int coluna);

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void AcrescentaLinha(const QString& unidade, const QString& operacao, const QString& fator);
    bool Editando() const { return FEditandoCelula(SgUtilizar, focusWidget()); }
    TConexao* m_conexao = nullptr;
    bool m_preenchendo = false;
};
