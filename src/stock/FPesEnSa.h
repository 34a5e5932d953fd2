#pragma once

#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"
#include "stock/PesquisaMovEnSai.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TConexao;
class TEditData;

// Search dialog of the manual movements: period and kind, written back into
// the screen's filter. Leaving it any other way than Ok counts as Sair.
class TFPesEnSa : public TFrmBasico
{
    Q_OBJECT
public:
    TFPesEnSa(TFiltroPesqEnSai* filtro, bool controleSerie, QWidget* pai = nullptr);

    TEditData* DataIni;
    TEditData* DataFim;
    QLineEdit* TipoMov;
    QComboBox* MostraMovimento;
    QPushButton* BtOk;
    QPushButton* BtLimpar;
    QPushButton* BtSair;

    void done(int resultado) override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool DataIniExit2();
    bool DataFimExit2();
    bool TipoMovExit2();
    void BtOkClick();

    TFiltroPesqEnSai* m_filtro;
    bool m_ok = false;
    // Enter on the fields.
    std::unique_ptr<TBarraOpcoes> m_barra;
};
