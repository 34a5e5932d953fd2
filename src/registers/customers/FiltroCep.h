#pragma once

#include "registers/customers/ConsultasFiltroCep.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Filtro de CEP": searches the post office's address table (CEP) by street,
// district, city, state and postal code; the user picks one row.
class TFFiltroCep : public QDialog
{
    Q_OBJECT
public:
    explicit TFFiltroCep(QWidget* pai = nullptr);

    // Shows the dialog; a chosen row fills every text (upper case), any
    // other close empties them all.
    void PSelecionaCep(REndereco& endereco);

    QLineEdit* EdtRua = nullptr;
    QLineEdit* EdtBairro = nullptr;
    QLineEdit* EdtCidade = nullptr;
    QLineEdit* EdtEstado = nullptr;
    QLineEdit* EdtCep = nullptr;
    QLabel* LblDicaCep = nullptr;
    QTableWidget* GridCep = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtLimpar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Pesquisa();
    void Limpa();
    void Escolhe();
    REndereco Escolhido() const;
    QString FCodCidadeCep(const QString& cidade, const QString& uf) const;
    TConsultasFiltroCep Consultas() const;

    QButtonGroup* m_ordem = nullptr;
    bool m_aberta = false;
};
