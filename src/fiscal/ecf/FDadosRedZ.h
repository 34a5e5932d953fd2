/*
 * Declares the Z-reduction screen. The public widget pointers are filled by name once the page is
 * built, the running option lives in a TMaquinaOpcao, and one owned query serves every look-up,
 * save and listing. Keys come in through the TrataTecla and TeclaFuncao overrides; everything else
 * runs from clicks through kCliques.
 */
#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/FrmBasico.h"

#include <functional>
#include <memory>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;
class TEditData;
class TEditNumerico;
class TGradeDados;
class TQueryBde;
struct TEstadoRedZ;

// "Cadastro de Dados Gerais da Redução Z": the Z-reduction totals of the
// fiscal printers of the login branch (table ECFGERAL).
class TFDadosRedZ : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFDadosRedZ(QWidget* pai = nullptr);
    ~TFDadosRedZ() override;

    // These are null until the constructor binds them by the names in the page tables.
    QLineEdit *ECF = nullptr, *NumUltRed = nullptr, *ECFPesq = nullptr;
    TEditData *DtUltRed = nullptr, *DtUltRedPesq = nullptr;
    TEditNumerico *GrdTotal = nullptr, *TotVendLiq = nullptr, *Cancelamentos = nullptr, *Descontos = nullptr,
                  *Sangria = nullptr, *Suprimentos = nullptr, *Acrescimos = nullptr, *AcrescimoFinanc = nullptr;
    QPushButton *BtInc = nullptr, *BtAlt = nullptr, *BtExc = nullptr, *BtCons = nullptr, *BtLista = nullptr,
                *BtPesq = nullptr, *BtSair = nullptr, *BtOk = nullptr, *BtCancelar = nullptr, *btLimpar = nullptr,
                *BtVoltar = nullptr;
    QWidget* Panel2 = nullptr;
    TGradeDados* GridDados = nullptr;
    QStatusBar* BarraStatus = nullptr;

    // The option's letter ("I", "A", "E", "C", "P"; empty at rest).
    QString Operacao() const { return m_operacao.Letra(); }

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    bool FMontaSqlECFGeral(const QString& ecf, const QString& data);
    void PEditAtualiza();
    void PEditClear();
    void PEditEnabled(bool habilita);
    void PButtonEnabled(bool habilita);
    void PButtonConfCancEnabled(bool habilita);
    void PExecutaOpcao(TOpcao opcao);
    void MostraEstado(const TEstadoRedZ& estado);
    void Escolhe(TOpcao opcao);
    void BtOkClick();
    void BtCancelarClick();
    void BtVoltarClick();
    void BtListaClick();
    void PGeraImpressao(bool previa);
    bool DtUltRedExit(TEditData* campo);
    QList<TEditNumerico*> Valores() const;
    // The buttons and what their click runs.
    static const std::pair<QPushButton* TFDadosRedZ::*, std::function<void(TFDadosRedZ&)>> kCliques[];

    // Shared by the form, the search grid and the listing; each look-up reopens it.
    std::unique_ptr<TQueryBde> m_ecfGeral;
    TMaquinaOpcao m_operacao;
    // Set when a search starts and read by FEstadoOpcaoRedZ. It is cleared once a reduction is
    // shown, or when Cancelar or Voltar ends the search.
    bool m_escolhaPesquisa = false;
    // True while a reduction is on display. MostraEstado updates it and Cancelar resets it.
    bool m_consultado = false;
    // Status bar text naming the running option.
    QLabel* m_painel = nullptr;
};
