#pragma once

#include "core/ui/FrmBasico.h"
#include "sales/pos/ImportacaoOrcamentoPdv.h"

#include <QList>
#include <QStringList>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TConexao;
class TMemTable;

// What the quote import hands back: the quote's number (empty when the user
// gave up) and branch.
struct TOrcamentoSelecionado {
    QString CodOrc;
    QString CodEmpresa;
    // The items conferred or prepared (CODPROD, CODGRADE, QUANTIDADE ...);
    // none when the table holds no row.
    std::shared_ptr<TMemTable> Itens;
};

// "Importação do Orçamento": the user names a branch and a quote; the quote
// is tested against the import rules and handed to the caller. Mode 0 is the
// point of sale's sale (type "55"), 1 an order of type "51", 2 a stock
// transfer between branches. Nothing is written here; the rules and reads
// are TImportacaoOrcamentoPdv's.
class TFImpOrcam : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFImpOrcam(int modo = 0, QWidget* pai = nullptr);

    QLineEdit *EdEmpresa, *EdOrcamento;
    QComboBox* MostraEmpresa;
    QLabel *LbCliente, *LbData, *LbPrazo, *LbGrupos, *LbTotal, *LbItens;
    QPushButton *BtOK, *BtSair;

    static TOrcamentoSelecionado PSelecionaOrcamento(int modo, QWidget* pai = nullptr);

    bool FValidaEmpresa();
    bool FCarregaOrcamento();
    TOrcamentoSelecionado Resultado() const { return m_resultado; }

    // Mode 1: the quote's items, kits replaced by their components and
    // repeated products merged, in the item table, with the serial numbers
    // of serial-controlled products. True lets the import finish.
    bool FCarregaItensPedido();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void BtOKClick();
    void LimpaMostra();
    QString Empresa() const;
    bool FInformaSeriaisItens(const QString& orcamento);

    int m_modo;
    TConexao* m_conexao;
    TImportacaoOrcamentoPdv m_regras;
    TOrcamentoSelecionado m_resultado;
    std::shared_ptr<TMemTable> CDSItens;
};
