#pragma once

#include "core/ui/FrmBasico.h"
#include "printing/GravaConfigImp.h"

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
    TGravaConfigImp Gravacao() const;
    // The settings shown (the lines and the lists), and the dialog's read back.
    void Mostra(const TConfigRelatorio& c);
    TConfigRelatorio Le() const;
    TConexao* m_conexao;
    QString m_chave;
    bool m_paisagemLida = false;
};
