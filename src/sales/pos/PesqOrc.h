#pragma once

#include "core/ui/LigaMembros.h"
#include "core/ui/FrmBasico.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class TEditData;

// "Pesquisa de Orçamento": finds a quote by period and customer.
class TFPesqOrc : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFPesqOrc(QWidget* pai = nullptr);

    TEditData *DataIni, *DataFim;
    QLineEdit *CodCliente, *NomeCliente;
    QTableWidget* Grid;
    QPushButton *BtPesquisar, *BtOk, *BtSair, *BtLimpar;

    // The number of the quote chosen, or empty; only the branch's quotes
    // when codEmpresa is not empty.
    static QString FPesquisaOrcamento(const QString& codEmpresa, QWidget* pai = nullptr);

protected:
    bool TeclaFuncao(int numero) override;
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void Pesquisa();
    void Limpa();
    bool DatasValidas();
    void Escolhe();
    QString m_empresa, m_escolhido;

private:
    static const TCliqueMembro<TFPesqOrc> kCliques[];
};
