#pragma once

#include <QWidget>
#include <functional>

#include "core/db/ConexoesPrincipais.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;
class TDatabase;
class TDataSetModel;
class TMemTable;
class TSQLConnection;

// The main window's connections, which the update closes before it runs.
using TConexoesAtualizacao = TConexoesPrincipais;

// "Atualização do Banco de Dados": runs the update list and shows the
// errors it logged. After a run, closing the window ends the program.
class TFrmAtualizaBD : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmAtualizaBD(const TConexoesAtualizacao& conexoes, QWidget* pai = nullptr);
    ~TFrmAtualizaBD() override;

    TMemTable* TabErro() const { return m_tabErro; }
    bool AtualizacaoIniciada() const { return m_iniciada; }

    // Ends the program (after a run, when the window closes).
    std::function<void()> FinalizaPrograma;
    // Re-opens the main window's open datasets ("&Sair").
    std::function<void()> ReabreDadosPrincipal;
    // How many workstations use the database; exactly one hides the warning.
    std::function<int()> QuantidadeEstacoes;

    void BtOkClick();
    void BtCancelarClick();
    void PAtualizaBancoDados();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    int ContaEstacoes();
    void MostraStatus(int painel, const QString& texto);

    TConexoesAtualizacao m_conexoes;
    TMemTable* m_tabErro;
    TDataSetModel* m_modelo;
    QTableView* dbgTransacao;
    QLabel* LabelMensagem;
    QPushButton* BtOk;
    QPushButton* BtCancelar;
    QStatusBar* StatusBar;
    QLabel* m_paineis[2];
    bool m_iniciada = false;
};

// The open updater window, if any (cleared when it closes).
extern TFrmAtualizaBD* FrmAtualizaBD;
// Creates the window once and shows it (main menu "Atualiza base de dados").
TFrmAtualizaBD* MostraFrmAtualizaBD(const TConexoesAtualizacao& conexoes, QWidget* pai = nullptr);
