#pragma once

// "Validação de Componentes do Kit": before a kit line is accepted (with
// PARAPDV.ValidaComponentesKit "S") every component is scanned, as many
// units as the kit quantity needs.

#include "core/ui/LigaMembros.h"
#include "core/ui/FrmBasico.h"
#include "sales/pos/RegrasComponentesKitPdv.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class TConexao;
class TMemTable;

// The screen's table of scanned components (CODKIT, CODIGO, DESCRICAO,
// QUANTIDADE), shared by every kit line of the sale.
void PCriaComponentesKit(TMemTable& tabela);

class TFValidaComponentesKit : public TFrmBasico
{
    Q_OBJECT
public:
    TFValidaComponentesKit(TConexao* conexao, TMemTable* escaneados, QWidget* pai = nullptr);

    // True without showing anything when the check is off or the product has
    // no standard components; else true when the dialog ended with Ok.
    bool FValidar(const QString& codKit, double quantidade);

    QWidget* pnlTitulo;
    QLineEdit *edtQuantidade, *edtUnidade, *edtDescKit, *edtCodProd;
    QTableWidget* grdComponentes;
    QPushButton *btnOk, *btnLimpar, *btnSair;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void Escaneia();
    void btnOkClick();
    void btnLimparClick();
    void btnSairClick();
    void RemoveSelecionado();
    void MostraGrade();
    void ApagaDoKit();

    TConexao* m_conexao;
    TRegrasComponentesKitPdv m_regras;
    TMemTable* m_tabela;
    QString m_kit;
    double m_quantidade = 0;
    QStringList m_esperados; // "CODPROD;quantity"

private:
    static const TCliqueMembro<TFValidaComponentesKit> kCliques[];
};
