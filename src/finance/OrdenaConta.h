#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;

// "Ordenar por?": the order of the chart-of-accounts listing and its first
// page number. After it closes, the caller reads the chosen order (none
// when cancelled) and the first page.
class TFOrdenaConta : public QDialog
{
    Q_OBJECT
public:
    enum class TOrdem { Nenhuma, Reduzida, Analitica, Descricao };

    explicit TFOrdenaConta(QWidget* pai = nullptr);

    QButtonGroup* RgOrdena = nullptr;   // RgOrdena0 "Conta reduzida", 1 "Conta analítica", 2 "Descrição"
    QLineEdit* pgInicial = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancelar = nullptr;

    TOrdem Ordem = TOrdem::Nenhuma;
    int PaginaInicial = 1;
};
