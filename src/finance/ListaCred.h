#pragma once

#include "core/ui/FrmBasico.h"
#include "finance/ConsultasListaCred.h"

#include <QDate>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TCodigoDescricao;
class TEditData;
class TEscritorLista;
class TGrupoRadio;
class TQueryBdeDbExpress;

// "Listagem de Créditos": customer credits and their uses for a branch
// range, an optional customer and a period, analytic with a running balance
// per customer (from the balance before the period) or synthetic.
class TFListaCred : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFListaCred(QWidget* pai = nullptr);

    TCodigoDescricao *Empresa1 = nullptr, *Empresa2 = nullptr;
    QLineEdit *CodCliente = nullptr, *MostraCliente = nullptr;
    TEditData *DataIni = nullptr, *DataFim = nullptr;
    TGrupoRadio *rgOrdem = nullptr, *grpLiquidados = nullptr;
    QCheckBox *chkItensCred = nullptr, *chkSintetico = nullptr;
    QProgressBar* Barra = nullptr;
    QPushButton *BtImp = nullptr, *BtNovoRel = nullptr, *BtSair = nullptr;

    bool CodEmpresa1Exit2();
    bool CodEmpresa2Exit2();
    bool CodEmpresaExit2(bool primeira);
    bool CodClienteExit2(bool enter);
    bool DataIniExit2();
    bool DataFimExit2();
    // The report into a listing writer (false: no rows).
    bool PImprime(TEscritorLista& escritor);

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void BtImpClick();
    void BtNovoRelClick();
    // The listing's filter as typed.
    TConsultasListaCred::TFiltro Filtro() const;
    TConsultasListaCred Consultas() const;
    QString E1() const;
    QString E2() const;
    QDate Ini() const;
    QDate Fim() const;
};

extern QPointer<TFListaCred> FListaCred;
