#pragma once

#include "core/ui/FrmBasico.h"

class QPushButton;
class QTableWidget;
class TConexao;

// " Referencia ": the products sharing one reference, to pick one of them.
class TFPesqReferencia : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFPesqReferencia(QWidget* pai = nullptr);

    QTableWidget* DBGridRef;
    QPushButton *BtOk, *BtCancelar;

    // Product code of each row of the grid.
    QStringList Codigos;
    // Description and grade kind of the chosen row.
    QString Descricao;

    // Fills the grid with the active products whose reference is like the
    // one given, with their stock in the branch. Answers the row count.
    int Carrega(TConexao* conexao, const QString& codEmpresa, const QString& referencia);

protected:
    bool TrataTecla(QKeyEvent* evento) override;
};

// The reference typed is replaced by the code of the product it names: the
// picker is shown when the branch stocks more than one row of products with
// exactly that reference; cancelled, the reference stays as typed. Answers
// whether a code was set; descricao gets the picked product's description.
bool PPesquisaReferencia(TConexao* conexao, const QString& codEmpresa, QString& referencia, QString* descricao = nullptr,
                         QWidget* pai = nullptr);
