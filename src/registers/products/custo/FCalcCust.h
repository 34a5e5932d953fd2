#pragma once

#include "core/ui/FrmBasico.h"
#include "registers/products/custo/CalculoCusto.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEditNumerico;

// "Calculo Preço de Custo": the new cost of the product on the product form
// from the invoice price and its charges, kept in the product's cost rows.
class TFCalcCust : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFCalcCust(QWidget* pai = nullptr);

    // Opens the calculator modally for the product form (its F11).
    static void Abre();

    TEntradasCusto Entradas() const;

private:
    void Carrega();
    void CalculaNovoCusto();
    void Ok();
    void Limpa();

    TEditNumerico* m_precoNf;
    TEditNumerico* m_descontoPerc;
    TEditNumerico* m_descontoVlr;
    TEditNumerico* m_aliqIpi;
    TEditNumerico* m_outrasDespesas;
    TEditNumerico* m_outrasDespesasPerc;
    TEditNumerico* m_fretePerc;
    TEditNumerico* m_freteVlr;
    TEditNumerico* m_icmsFretePerc;
    TEditNumerico* m_difIcms;
    TEditNumerico* m_financeiro;
    QLineEdit* m_condicoes;
    TEditNumerico* m_novoCusto;
    QLineEdit* m_dataCustoCalc;
    QLineEdit* m_codProd;
    QLineEdit* m_nomeProduto;
    QCheckBox* m_chkAltPrecoVenda;
    QPushButton* m_btOk;
    QPushButton* m_btLimpar;
    QPushButton* m_btSair;
    bool m_custoAcumulativo = false;
    // The inputs: the value each holds, caption, name, decimals and a
    // ceiling (below 0: none).
    struct TCampoCusto {
        TEditNumerico* TFCalcCust::*campo;
        double TEntradasCusto::*valor;
        const char* rotulo;
        const char* nome;
        int decimais;
        double maximo;
    };
    static const TCampoCusto CamposCusto[11];
};
