#pragma once

#include "core/ui/FrmBasico.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TConexao;

// "Configurar Impressão": the printer settings of one report, saved for all
// computers, for this computer, or kept for the next printing only.
class TConfigImp : public TFrmBasico
{
    Q_OBJECT
public:
    TConfigImp(QWidget* pai, TConexao* conexao, const QString& nomeRelatorio);

    void Carrega();
    void RestauraPadrao();
    void Ok();

    QComboBox *CbImpressora, *CbPorta, *CbCompressao;
    QSpinBox *EdLinhas, *EdMargemSuperior, *EdMargemInferior;
    QCheckBox *CkNegrito, *CkExpandido, *CkOitoLinhas, *CkWindows, *CkPaisagem, *CkPadrao, *CkLocal;
    QPushButton *BtOk, *BtCancelar, *BtRestaura;
    QLabel* LbTitulo;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString Porta() const;
    QString Compressao() const;
    QString Modelo() const;
    void Grava();
    TConexao* m_conexao;
    QString m_chave;
    QString m_paisagemLida;
};
