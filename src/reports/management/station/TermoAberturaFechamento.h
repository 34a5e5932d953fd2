#pragma once

#include "core/ui/FrmBasico.h"
#include "reports/management/station/ConsultasTermoLMC.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class TCanvasRelatorio;
class TConexao;
class TEditData;

// "Termo de Abertura e Fechamento": the opening or closing term of the
// branch's fuel movement book (LMC), with the book's order number kept in
// FILIAIS.ORDEMLMC, drawn as one page to print, preview or PDF.
class TFrmAbertFecham : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFrmAbertFecham(QWidget* pai = nullptr);

    QRadioButton *RbAbertura = nullptr, *RbEncerramento = nullptr;
    QLineEdit *EdtNumOrd = nullptr, *EdtNumFolha = nullptr, *EdtDistribuidora = nullptr;
    TEditData* EdtDataEmissao = nullptr;
    QPushButton *BtLista = nullptr, *BtPdf = nullptr, *BitBtn2 = nullptr, *btSair = nullptr;

    void PInicializa(TConexao* conexao);
    int FOrdemLMC();
    // Stores the number in its own transaction; raises on failure.
    void PAtualizaOrdemLMC(int ordem);
    // The four field checks, in order; false at the first failure.
    bool FValidaCampos();
    // The term's data for the typed values.
    TDadosTermoLMC FDadosTermo();
    void BtListaClick();
    void BtPdfClick();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void RGTermoClick();
    // Stores the order number; false (after the message) when it fails.
    bool FGravaOrdem();
    // The check of one field, as on leaving it with Enter.
    bool FValidaCampo(QWidget* campo);
    TConexao* m_conexao = nullptr;
};
