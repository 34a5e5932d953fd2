/*
 * Declares the tank-dip form, a child form built on TFrmChildBasico. Its editing widgets are
 * public pointers that start null, beside a set of ExitN checks that each give a bool result for
 * one input field. Key presses, function keys and the first show reach the form through overridden
 * handlers of the base form. The private part holds the connection, the shift lookup, the
 * once-a-day flag, the dip being edited as a TMedicao, the search-row position and the option bar.
 * The action methods work on these shared members.
 */
#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"
#include "fuel/shifts/GravaMedicao.h"

#include <QDate>
#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TCodigoDescricao;
class TConexao;
class TEditData;
class TEditNumerico;

// "Medição Física do Tanque": the dips of the branch's tanks, by day and
// shift (or once a day), typed in litres or as a height looked up in the
// tank's strapping table.
class TFMedicaoFisica : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFMedicaoFisica(QWidget* pai = nullptr);

    // Every widget pointer is null until the form creates that widget, so any code that uses one
    // must run after the widgets exist.
    QLineEdit *CodTanque = nullptr, *CodTurno = nullptr, *Altura = nullptr, *HrMedicao = nullptr;
    QComboBox *MostraTanque = nullptr, *MostraTurno = nullptr;
    QLabel* Combustivel = nullptr;
    TEditData* DtMedicao = nullptr;
    TEditNumerico *LtMedicao = nullptr, *Estoque = nullptr, *LtMedAnt = nullptr, *DifNivel = nullptr;
    QLineEdit *DtMedAnt = nullptr, *HrMedAnt = nullptr;
    QTableWidget* GridMedFisica = nullptr;
    QPushButton *BtLista = nullptr, *BtPesq = nullptr, *BtVoltar = nullptr, *BtAnterior = nullptr, *BtProximo = nullptr;
    QPushButton *BtInc = nullptr, *BtAlt = nullptr, *BtExc = nullptr, *BtCons = nullptr, *BtOk = nullptr,
                *BtCancelar = nullptr, *BtSair = nullptr, *BtIncTanque = nullptr, *btIncTurnos = nullptr;
    QLabel* Status = nullptr;
    TMaquinaOpcao Opcao;

    bool CodTanqueExit2();
    bool DtMedicaoExit2();
    bool CodTurnoExit2();
    bool AlturaExit2();
    bool LtMedicaoExit2();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void showEvent(QShowEvent* evento) override;

private:
    // The option buttons, in the row's order.
    static const TBotaoBarra<TFMedicaoFisica> kBotoes[];
    void LeParametros();
    void PExecutaOpcao(TOpcao opcao);
    void Cancela();
    void Limpa();
    void Trava();
    bool AchaDip(const QString& turno);
    bool PreparaInclusao(const QString& turno);
    bool FExisteMedFisicaDepois(const QDate& dia, const QString& hora) const;
    void FMostraMedFisicaAnt(const QDate& dia, const QString& hora);
    void PMostraDados();
    void AbreValor();
    void BtOkClick();
    void PExclui();
    QString Param(const QString& coluna) const;
    void Pesquisa();
    void MostraLinha(int linha);
    void VoltaAoMostrado();
    void Lista();

    TConexao* m_conexao = nullptr;
    TCodigoDescricao* m_turno = nullptr;
    bool m_umaPorDia = false;
    bool m_pesquisaTab = false;
    TMedicao m_medicao;
    bool m_mostrada = false;
    int m_linhaPesquisa = -1; // the search row of the dip on display; -1: found by Consulta
    // The form owns the option bar through unique_ptr, so the bar is deleted with the form and
    // needs no Qt parent.
    std::unique_ptr<TBarraOpcoes> m_barra;
};

// QPointer resets itself to null when the form is destroyed, so callers can test it before they
// reuse the single instance.
extern QPointer<TFMedicaoFisica> FMedicaoFisica;
