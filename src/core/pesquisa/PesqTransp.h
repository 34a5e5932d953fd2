#pragma once

#include "core/ui/FrmBasico.h"

#include <QPointer>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexao;

// What the carrier search leaves: code, name and plate of the chosen
// carrier, all empty when it closed without a choice.
struct TResultadoPesqTransp {
    QString CodTranspt;
    QString Nome;
    QString Placa;
    void Limpa()
    {
        CodTranspt.clear();
        Nome.clear();
        Placa.clear();
    }
};
TResultadoPesqTransp& ResultadoPesqTransp();

// "Pesquisa de Transportadoras": carriers whose name begins with the text
// typed (Enter or Pesquisar); Enter or a double click on the grid chooses;
// Escape clears a typed text, or closes when there is none.
class TFPesqTransp : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFPesqTransp(QWidget* pai = nullptr, TConexao* conexao = nullptr);

    // Shows the search modally (one instance while it is open) and answers
    // the chosen carrier's code ("" when none was chosen).
    static QString FPesquisa(TConexao* conexao = nullptr);

    QLineEdit* Texto;
    QTableWidget* GridPesquisa;
    QPushButton *btPesquisar, *btLimpar, *BtSair;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void done(int resultado) override;

private:
    void btPesquisarClick();
    void btLimparClick();
    void Escolhe();
    TConexao* m_conexao;
    bool m_escolheu = false;
};

extern QPointer<TFPesqTransp> FPesqTransp;
