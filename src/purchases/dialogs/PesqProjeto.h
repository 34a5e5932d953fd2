#pragma once

#include "core/ui/FrmBasico.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexao;
class TEditData;

// "Pesquisa de Projetos": projects of the branch by name, customer,
// salesperson and period; OK hands back the chosen project's code.
class TFPesqProjeto : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFPesqProjeto(QWidget* pai = nullptr, TConexao* conexao = nullptr);

    // Shows the search modally; the chosen project's code, or 0.
    static int FPesquisaProjeto(TConexao* conexao = nullptr);

    QLineEdit *Apelido, *CodCliente, *NomeCliente, *CodVendedor;
    QComboBox* MostraVendedor;
    TEditData *DataInicio, *DataFim;
    QPushButton *BtPesq, *BtOk, *BtCancelar;
    QTableWidget* DbgResultado;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool FValidaCliente(bool porEnter);
    bool FValidaVendedor();
    bool FValidaData(TEditData* campo, const QString& vazia, const QString& mensagem);
    void BtPesqClick();
    void BtOkClick();
    int CodigoAtual() const;

    TConexao* m_conexao;
    bool m_pesquisou = false;
};
