#pragma once

#include "core/ui/HistoricoCliente.h"

#include <QDate>
#include <QMap>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TConexao;
class TGrupoRadio;
class TQueryBdeDbExpress;

// The customer's history: purchase statistics, overdue behaviour, protests,
// notary payments and the cheque summary on its page "Histórico". It writes
// nothing but the shared choice of monthly average (PARACAD.HistMedia3Meses).
class TFHistoricoCli : public QWidget, public IHistoricoCliente
{
    Q_OBJECT
public:
    TFHistoricoCli(QWidget* pai, TConexao* conexao);

    QString FCodCliente;
    bool FInicializado = false;

    QLabel* MostraNome = nullptr;
    QTabWidget* HistoricoCli = nullptr;
    TGrupoRadio* rgVisualizar = nullptr;
    QLabel* LbMedia = nullptr;
    QLabel* LbAguarde = nullptr;
    QPushButton* btAtrasos = nullptr;
    QAction *AcMediaGeral = nullptr, *AcMedia3Meses = nullptr;
    // The summary boxes by object name ("TotalCompra", "MaiorAtraso", ...).
    QLineEdit* Caixa(const QString& nome) const { return m_caixas.value(nome); }

    QWidget* Widget() override { return this; }
    void PInicializa() override;
    void DefineCodigoCliente(const QString& codigo) override { FCodCliente = codigo.trimmed(); }
    void PMostraCliente() override;
    void PMontaHistorico() override;
    void Atrasos() override { btAtrasosClick(); }

    // The overdue summary: late documents, days late added up, most days late.
    void PMontaSQLMaiorAtraso(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente);
    // The documents late by exactly that many days (open ones first).
    void PMontaSQLDocAtraso(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente, int dias);
    bool FAbreMovimentosReceber(TQueryBdeDbExpress& q, const QString& empresa, const QString& tipoDocto,
                                const QString& codDocto, const QString& cliente, const QString& tipoMov,
                                const QString& ordem = QString());
    bool FAbreDocumentosReceber(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente);
    void btAtrasosClick();
    // The reference date of the discounted cheques: the movement date plus
    // the safety days of the point of sale.
    QDate FDataReferenciaCheques() const;

private:
    QLineEdit* NovaCaixa(QWidget* pai, const QString& nome);
    void LimpaCaixas();
    void MontaPedidos();
    void MontaOrcamentos();
    void PMontaResumoCheques();
    void MudaMedia(const QString& valor);
    QString EmpresaEscopo() const;
    QString Cliente() const;
    TConexao* m_conexao;
    QMap<QString, QLineEdit*> m_caixas;
    QDate m_cadastro;
};

// Installs the frame as the history of the customer screens.
void PInstalaHistoricoCliente();
