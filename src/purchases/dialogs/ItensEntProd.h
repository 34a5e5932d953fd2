#pragma once

#include "core/ui/FrmBasico.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TConexao;

// "Itens da Nota Fiscal": the items of an entered invoice with their values,
// IPI and ICMS figures, in typing, code or description order; Enter or a
// double click hands back the line's product code.
class TFItensEntProd : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFItensEntProd(QWidget* pai = nullptr, TConexao* conexao = nullptr);
    ~TFItensEntProd() override;

    // Shows the invoice's items modally; the chosen product code, or "" (also
    // when the invoice has no items).
    static QString PMostraItens(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                TConexao* conexao = nullptr);

    QTableWidget* GridNfEntrI;
    QRadioButton *RbDigitacao, *RbCodigo, *RbDescricao;
    QPushButton* BtSair;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // Fills the grid in the chosen order; the number of lines.
    int PCarregaItens();
    void Escolhe();

    TConexao* m_conexao;
    QString m_empresa, m_fornec, m_numeroNf;
    QString m_escolhido;
};

// "Itens do Documento de Origem": the items of the sale invoice goods come
// back from.
class TFItensDocOrigem : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFItensDocOrigem(QWidget* pai = nullptr, TConexao* conexao = nullptr);

    // Fills the list and shows it modally; without items only the notice.
    static void PMostraItens(const QString& codEmpresa, const QString& numNf, TConexao* conexao = nullptr);

    QTableWidget* GridItensDocOrigem;
    QLabel* LbItens;
    QPushButton* BtOkDocOrigemItens;

private:
    int PCarrega(const QString& codEmpresa, const QString& numNf);
    TConexao* m_conexao;
};
