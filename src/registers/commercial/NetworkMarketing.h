#pragma once

#include "core/ui/FrmBasico.h"

#include <QList>

class QPushButton;
class QWidget;
class TEditNumerico;

// "Comissões": the commission of each level of a network member, as an
// amount or a percentage (never both), all levels rewritten in one
// transaction.
class TFNetworkMarketing : public TFrmBasico
{
    Q_OBJECT
public:
    TFNetworkMarketing(int niveis, const QString& codVendedor, QWidget* pai = nullptr);

    QWidget* pnlNiveis = nullptr;
    QList<TEditNumerico*> Valores;
    QList<TEditNumerico*> Percentuais;
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr;

    // Builds the dialog for the member and runs it modally.
    static void Executa(int niveis, const QString& codVendedor, QWidget* pai);

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void Carrega();
    void btnOkClick();
    int m_niveis;
    QString m_codigo;
};

// A supervisor chain that leads back to the salesperson, or loops: true
// means the supervisor may not be chosen. `supervisorDe` answers a code's
// supervisor (empty when none or when the code does not exist).
bool FCadeiaSupervisorInvalida(const QString& codVendedor, const QString& supervisor,
                               const std::function<QString(const QString&)>& supervisorDe);
