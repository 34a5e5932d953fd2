#pragma once

#include "core/ui/FrmBasico.h"

#include <QDate>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;
class TEditData;
class TGrupoRadio;
class TConsultasPdvToDia;
class TAndamentoTelaPdvToDia;
struct TFiltroPdvToDia;
class TPrintFast;
class TQueryBdeDbExpress;

// "Lista Totais do PDV": the day totals of the point of sale for a period:
// the sales with what each was paid with, the numbering gaps, the totals and
// the summary. The filter ticks are remembered in RuzavID.ini, section
// FPDVToDia. One window for the program, opened by the sales screen.
class TFPDVToDia : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFPDVToDia(QWidget* pai = nullptr);
    ~TFPDVToDia() override;

    // The window in use, created and shown when there is none.
    static TFPDVToDia* Abre(QWidget* pai = nullptr);
    static TFPDVToDia* Existente();

    TEditData *DataIni, *DataFim;
    QLineEdit *CodVendedor, *Usuario;
    QComboBox* MostraVendedor;
    QCheckBox *Liquidados, *Cheques, *ChecaAusentes, *CaixaDia, *AutorizaDesc, *CheckBox1, *FiltraDtFatur, *ChkImpDevVenda,
        *ckbImpTotalPorUsuario, *ChBDesconsideraLiqCartao, *CkVendasECF, *ckImpBancos, *ImpCreditos, *SalvarFiltros;
    TGrupoRadio* rdPDVExcluidos;
    QLabel* LFormasPgto;
    QListWidget* CkFormasPgto;
    QPushButton *BtOk, *BtSair;
    QProgressBar *ProgressPDV, *ProgressLiq;
    QLabel *LblPDVS, *LblLiquid;
    QWidget* PainelFiltros;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void PCarregaFiltros();
    void PSalvaFiltros();
    bool FValidaData(TEditData* data, const QString& padrao, const QString& nome);
    bool FValidaDataIni();
    bool FValidaDataFim();
    bool FValidaVendedor();
    bool FValidaUsuario();
    void PHabilitaAusentes();
    bool FImportaPedidoECF();
    void PExecutaRelatorio();
    void PRestauraJanela();
    // What the report is asked for, read from the fields.
    TFiltroPdvToDia Filtro() const;
    // The reads of the report, on the main connection.
    TConsultasPdvToDia Consultas() const;

    int m_execucao = 0; // above 0 while a report runs
    friend class TAndamentoTelaPdvToDia;
};
