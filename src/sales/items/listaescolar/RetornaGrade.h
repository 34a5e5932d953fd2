#pragma once

#include "core/ui/LigaMembros.h"
#include "core/ui/FrmBasico.h"
#include "sales/items/listaescolar/ConsultasRetornaGrade.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

// "Grade do produto": the grades registered for a product, or a grade
// composed of two sub-grades (F7).
class TFRetornaGrade : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFRetornaGrade(QWidget* pai = nullptr);

    // The chosen grade text ("0102 - AZUL P"); "0000 - GRADE PADRÃO" at once
    // for a product without grades; empty when cancelled or not found.
    QString FRetornaGrade(const QString& codProd);

    QComboBox* CbGrade = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancelar = nullptr;
    QPushButton* BtF7 = nullptr;
    QGroupBox* PainelSubGrade = nullptr;
    QListWidget* ListaInicial = nullptr;
    QListWidget* ListaFinal = nullptr;
    QPushButton* BtOkSub = nullptr;
    QPushButton* BtCancelarSub = nullptr;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    TConsultasRetornaGrade Consultas() const;
    void PMontaSubGrades();
    void EscolheDivisao(QListWidget* lista);
    void OkSub();
    void CancelaSub();
    QString m_codProd;
    QString m_textoAnterior;
    QString m_div1, m_desc1, m_div2, m_desc2;

private:
    static const TCliqueMembro<TFRetornaGrade> kCliques[];
};
