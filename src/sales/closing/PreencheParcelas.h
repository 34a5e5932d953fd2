#pragma once

// "Parcelas do Faturamento Pdv": the instalments of the amount to receive
// typed by hand (a down payment and up to 24 rows), written back into the
// closing's table of typed instalments.

#include "core/ui/FrmBasico.h"
#include "sales/closing/TotaisFechamentoPdv.h"

#include <QDate>
#include <QVector>

class QLineEdit;
class QPushButton;
class TEditData;
class TEditNumerico;

inline constexpr int kMaxParcelasDigitadas = 24;

// The arithmetic of the dialog: due dates month by month on the movement
// date's day, equal values with the rounding left on the last one.
struct TParcelaDigitada {
    QDate Vencimento;
    double Valor = 0;
};

class TCalculoParcelas
{
public:
    // The check of the down payment and the count: empty, or the warning.
    // The field named in campo ("Entrada" or "QuantParc") is then reset.
    static QString FConfereParcelas(double total, double entrada, int quantidade, QString* campo = nullptr);
    // The rows: the down payment first (when above 0), then the instalments.
    static QVector<TParcelaDigitada> PGeraVencimentos(double total, double entrada, const QDate& dataEntrada, int quantidade,
                                                      const QDate& movimento);
    // The due dates must start on the movement date and grow: empty, or the
    // message of the first faulty row (its index in linha).
    static QString FConfereVencimentos(const QVector<QDate>& datas, const QDate& movimento, int* linha = nullptr);
};

class TFPreencheParcelas : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFPreencheParcelas(QWidget* pai = nullptr);

    // Fills the dialog from entries 1 to 24, shows it modally and, on OK,
    // writes the rows back. False (the table untouched) when cancelled.
    bool FEditaParcelas(QVector<Registro>& parcelas, double total, bool aVistaGeraReceber);

    TEditNumerico *TotalDoPedido, *ParcelaFix, *Entrada;
    QLineEdit* QuantParc;
    TEditData* DtEntrada;
    QVector<TEditData*> VencParc;
    QVector<TEditNumerico*> VlrParc;
    QPushButton *BtOk, *BtCancelar, *BtLimpar;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void PCarregaParcelas(const QVector<Registro>& parcelas);
    void LimpaLinhas();
    void QuantParcExit();
    bool DtEntradaExit();
    bool PValidaData(TEditData* campo);
    void MostraLinha(int i, const QString& vencimento, double valor);
    void MostraLinhas(const QVector<TParcelaDigitada>& linhas);
    void BtOkClick();
    void BtLimparClick();
    QDate Movimento() const;

    double m_total = 0;
    bool m_aVistaGeraReceber = true;
};
