#pragma once

#include <QDialog>

class QPushButton;
class TGrupoRadio;

// "Relatório de Recebimento": asks which printed model of a fuel receipt's
// quality analysis to print.
class TFRelRecebe : public QDialog
{
    Q_OBJECT
public:
    explicit TFRelRecebe(QWidget* pai = nullptr);
    TGrupoRadio* RGModelo = nullptr;
    QPushButton *BtImprime = nullptr, *BtSair = nullptr;
    // 5 or 6 after Imprimir; 0 after Sair, Escape or the close box.
    int ModeloEscolhido() const { return m_modelo; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    int m_modelo = 0;
};

// Shows the chooser modally (through the dialog service) and answers the
// model to print: 5, 6, or 0 for none.
int FEscolheModeloAnalise(QWidget* pai = nullptr);
