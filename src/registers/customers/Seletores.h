#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class QTableWidget;
class TConexao;
class TSQLConnection;

// "Seleção de Status": several customer statuses (CLASCLI) at once, returned
// ready for an SQL list ('001','004').
class TFSeleStatus : public QDialog
{
    Q_OBJECT
public:
    explicit TFSeleStatus(QWidget* pai = nullptr);

    // Shows the dialog over the statuses of the connection, with the codes
    // found in atual checked. Ok gives the checked codes; Cancel gives atual
    // back as it was.
    void SelecionarStatus(TConexao* conexao, const QString& atual, QString& resultado);

    QListWidget* ListStatus = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancela = nullptr;
    QPushButton* BtMarca = nullptr;
    QPushButton* BtDesmarca = nullptr;

private:
    void Marca(bool marcado);
};

// "Seleção de Grupos de Produto": product groups in the order they were
// chosen, joined by "/".
class TFDlgListaGruProd : public QDialog
{
    Q_OBJECT
public:
    explicit TFDlgListaGruProd(QWidget* pai = nullptr);

    // Ok gives the chosen codes ("07/03/01"); any other close gives atual back.
    void Selecionar(const QString& atual, QString& resultado);

    QTableWidget* GridGrupos = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancela = nullptr;
    QStringList Selecionados;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Alterna(int linha);
    void Pinta();
};

QString SelecionarGruposProduto(const QString& atual);
