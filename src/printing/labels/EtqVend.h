#pragma once

#include "core/ui/FrmBasico.h"
#include "printing/labels/ImprimirEtiqueta.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexao;

// "Impressão da Etiqueta Vendedor": labels of salespeople, printed with a
// label definition of the "V" family.
class TFEtqVend : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFEtqVend(QWidget* pai = nullptr);

    void DefineConexao(TConexao* conexao) { m_conexao = conexao; }
    // One salesperson only (empty: all of them).
    QString CodVendedor;
    // The grid as the label printing takes it (row 0: titles).
    TGradeEtiquetas Grade() const;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    TConexao* Conexao() const;
    void CarregaEtiquetas();
    void Ok();
    void Imprimir();
    void Configurar();
    void Limpar();
    bool LocalizaCodigo();

    TConexao* m_conexao = nullptr;
    QStringList m_codigos;
    QStringList m_comandos;

public:
    QLineEdit* EdCodigo;
    QComboBox* CbEtiqueta;
    QLineEdit* EdQtdEtiquetas;
    QLineEdit* EdSaltar;
    QTableWidget* GridVend;
    QCheckBox* CkMarcaTodos;
    QPushButton *BtOk, *BtImprimir, *BtConfigurar, *BtLimpar, *BtSair;
};
