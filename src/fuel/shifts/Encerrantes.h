#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"
#include "fuel/shifts/ConsultasFechamento.h"
#include "fuel/shifts/DadosEncerrante.h"

#include <QHash>
#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TCodigoDescricao;
class TConexao;
class TEditData;
class TEditNumerico;
class TSaidaRelatorio;

// "Fechamento de turno": closes one shift opening. The header names the
// shift, its opening date and the closing date; the pages hold the nozzle
// readings, the products, the attendants' cash and the totals; Ok saves the
// closing in one transaction. Stored closings are shown, altered and
// deleted from the header.
class TFEncerrantes : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFEncerrantes(QWidget* pai = nullptr);

    QLineEdit* CodTurno = nullptr;
    QComboBox* MostraTurno = nullptr;
    TEditData *DtAbertura = nullptr, *DtMovimento = nullptr;
    QLineEdit* HrFechamento = nullptr;
    QTabWidget* PCEncerra = nullptr;
    QTableWidget *GridBombas = nullptr, *GridProd = nullptr;
    QListWidget* MostraFrentistas = nullptr;
    QPushButton *BtIncluir = nullptr, *BtAlterar = nullptr, *BtExcluir = nullptr, *BtConsultar = nullptr,
                *BtImprimir = nullptr, *BtPesquisar = nullptr, *SpPesqTurnos = nullptr, *BtOk = nullptr, *BtCancelar = nullptr, *BtAnt = nullptr, *BtProx = nullptr,
                *BtCompara = nullptr, *BtEncAutomatico = nullptr,
                *BtSair = nullptr;
    QWidget* PPesq = nullptr;
    QLabel* PDesc = nullptr;
    QTableWidget* GridPesq = nullptr;
    QProgressBar* BarraProgress = nullptr;
    // What the last save or deletion wrote, until another option starts.
    QLabel* Status = nullptr;
    TMaquinaOpcao Opcao; // the option and its phase
    const TDadosEncerrante& Dados() const { return m_dados; }
    // An attendant field ("DinheiroFrent") or a total ("Caixa").
    QLineEdit* Campo(const QString& nome) const;

    bool CodTurnoExit2();
    bool DtAberturaExit2();
    bool DtMovimentoExit2();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void showEvent(QShowEvent* evento) override;

private:
    void PExecutaOpcao(TOpcao opcao);
    void Cancela();
    void PLimpaCampos();
    void PCabecalhoEnabled(bool habilita);
    void PDadosEnabled(bool habilita);
    void PMostraBombas();
    void PMontaGridProdutos();
    void PMostraArrayFrent();
    void PMostraTotais();
    void GridBombasAlterada(int linha, int coluna);
    void FrenteAlterada(const QString& campo);
    void BtOkClick();
    // True when the closing was deleted.
    bool PExclui();
    void RecusaCabecalho(const QString& mensagem);
    void BtPesquisarClick();
    void SpPesqTurnosClick();
    void PImprime();
    void BtComparaClick();
    void BtEncAutomaticoClick();
    void MostraPesquisado(int linha);
    void MostraCarregado();
    void OpcaoDoMostrado(TOpcao opcao);
    void OperaCarregado(TOpcao opcao);
    void AbreAlteracao();
    void PLimpaCabecalho();
    void ConfirmaExclusao();
    QString Param(const QString& coluna) const;
    TConsultasFechamento Consultas() const { return TConsultasFechamento(m_conexao); }
    // The report's output on the destination the user picks, started with
    // the title (null when the user gave up).
    bool PodeEditar(int item) const;

    // The option buttons, in the rows' order (the first row's eight, then the second's).
    static const TBotaoBarra<TFEncerrantes> kBotoes[];
    TConexao* m_conexao = nullptr;
    TCodigoDescricao* m_turno = nullptr;
    TDadosEncerrante m_dados;
    QHash<QString, QLineEdit*> m_campos;
    QHash<QString, double TFrentistaCaixa::*> m_membros;
    bool m_carregado = false;
    bool m_preenchendo = false;
    bool m_avisouContas = false;
    std::unique_ptr<TBarraOpcoes> m_barra;
};

extern QPointer<TFEncerrantes> FEncerrantes;
