#pragma once

#include "core/ui/RelatorioPosto.h"

#include <QStringList>

class QCheckBox;
class TCodigoDescricao;
class TEditData;
class TEditNumerico;
class TGrupoRadio;

// One cheque received as the movement report prints it.
struct TChequeMovimento {
    QString CodEmpresa, Lancado, NumCheque, CodBanco, Sacado, Historico, Marca;
    QDate Emissao, Entrada, Baixa;
    double Valor = 0;
};

// The lines of the cheque movement report (159 columns): the previous
// balance, a line (or two) per cheque in the credit column (not posted) or
// the debit column (posted), the totals and the current balance.
class TLinhasMvCheque
{
public:
    TLinhasMvCheque(bool historicoCompleto, double saldoAnterior, const QString& dataRelatorio);
    QStringList Abertura() const;
    QStringList Cheque(const TChequeMovimento& c);
    QStringList Fechamento() const;
    double Credito() const { return m_credito; }
    double Debito() const { return m_debito; }

private:
    bool m_completo;
    double m_saldoAnterior;
    QString m_data;
    double m_credito = 0, m_debito = 0;
};

// "Relatório de Movimentação de Cheques".
class TFRelMvCheque : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRelMvCheque(QWidget* pai = nullptr);

    QLineEdit *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr;
    TEditNumerico *Valor1 = nullptr, *Valor2 = nullptr;
    TEditData *DataMov1 = nullptr, *DataMov2 = nullptr, *DataBaixa1 = nullptr, *DataBaixa2 = nullptr;
    QCheckBox *CkChBaixa = nullptr, *ChHistoricoCompleto = nullptr, *ChMarcarCheques = nullptr;
    TGrupoRadio* RGCheques = nullptr;

    bool CodEmpresaExit2();
    bool CodEmpresa2Exit2();
    bool DataExit2(TEditData* edit);
    bool ValoresExit2();

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool ValidaEmpresa(QLineEdit* edit);
    bool m_preLiquidacao = false;
};
