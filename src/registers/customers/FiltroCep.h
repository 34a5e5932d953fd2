#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// An address picked from the postal-code table.
struct REndereco {
    QString Rua;
    QString Bairro;
    QString CodCidade;
    QString Estado;
    QString Cep;
};

class TConexao;

// The address of a postal code (digits only), every text from one CEP row:
// the street with its kind ("AV. X") when the row has one, and the city found
// by name and state. False, with endereco emptied, when the code is unknown.
bool PBuscaEnderecoCep(TConexao* conexao, const QString& cep, REndereco& endereco);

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

    QButtonGroup* m_ordem = nullptr;
    bool m_aberta = false;
};
