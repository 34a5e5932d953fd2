#pragma once

#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"
#include "stock/Kardex.h"

#include <functional>
#include <memory>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TEditData;
class TEditNumerico;

// Stock card: the ledger rows of one product and grade of one branch over a
// period, with the balance, value and agent of each movement.
class TFCoKardex : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFCoKardex(QWidget* pai = nullptr);

    QLineEdit* CodProd;
    QLineEdit* MostraProduto;
    QComboBox* ComboGrade;
    QLineEdit* CodEmpresa;
    QComboBox* MostraEmpresa;
    TEditData* DataIni;
    TEditData* DataFim;
    QLabel* PrecoMedioAnt;
    QLabel* EstoqueAnt;
    QLabel* VlrEstoqueAnt;
    QLabel* Fabricante;
    QLabel* TotEntrada;
    QLabel* TotSaida;
    QTableWidget* GridKardex;
    QFrame* PanelDadosAdic;
    QPlainTextEdit* MemoDadosAdic;
    QPushButton* BtVoltarDadosAdic;
    QPushButton* BtOk;
    QPushButton* NovaConsulta;
    QPushButton* BtAnterior;
    QPushButton* BtProximo;
    QPushButton* BtConfig;
    QPushButton* BtSair;

    void PCarregaPeriodoPadrao();
    void PFilialPadrao();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool CodProdExit2();
    // Entering the grade box drops its list down, on the first grade when
    // none is chosen.
    void AbreGrade();
    bool CodEmpresaExit1();
    bool DataIniExit2();
    bool DataFimExit2();
    void BtOkClick();
    void NovaConsultaClick();
    // The buttons and what their click runs.
    static const std::pair<QPushButton* TFCoKardex::*, std::function<void(TFCoKardex&)>> kCliques[];
    void Navega(bool proximo);
    void PreencheProduto(const QString& codigo, const QString& descricao, int grade);
    void PMontaGrade(const QString& codigo, int grade);
    bool FLocalizaCodBarraGrade(const QString& texto);
    QString CodGrade() const;
    void LeOrdem();
    void Consulta();
    void MostraCabecalho();
    void MostraLinhas();
    void GridKardexDblClick();
    QString m_empresaConsulta;

    std::unique_ptr<TKardex> m_kardex;
    // Enter on the filter's fields.
    std::unique_ptr<TBarraOpcoes> m_barra;
    QString m_ordemAlfabetica;
    int m_gradeProduto = 0;
};

// Settings of the stock card: default period in days and the order of the
// navigation between products.
class TFConfigKardex : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfigKardex(QWidget* pai = nullptr);

    TEditNumerico* EdNumDiasKardex;
    QCheckBox* chkOrdemKardexAlfabetica;
    QPushButton* BtOk;
    QPushButton* BtSair;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void Le();
    void Grava();
};
