#pragma once

#include "core/MaquinaOpcao.h"
#include "registers/products/CelulasGrade.h"
#include "core/ui/FrmBasico.h"

#include <QPoint>
#include <QPointer>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class TConexao;
class TTable;
class TConsultasCdPrFor;
class TRegrasCdPrFor;

// "Cadastro de Produto - > Relação de Fornecedores": the suppliers a product
// is bought from (RELPRFO), each with its own code for the product. Opened
// from the menu (the product is typed) or from the product form (its
// product). Ok replaces the product's whole list.
class TFCdPrFor : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFCdPrFor(QWidget* pai = nullptr);
    ~TFCdPrFor() override;

    enum Coluna { ColMarca = 0, ColCodigo = 1, ColNome = 2, ColReferencia = 3 };

    QLineEdit* CodProd = nullptr;
    QLineEdit* MostraProduto = nullptr;
    QTableWidget* GridFornecedor = nullptr;
    QPushButton* BtInc = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancelar = nullptr;
    QPushButton* BtSair = nullptr;
    QStatusBar* Status = nullptr;
    // The products sharing a typed reference (PARAPESQ.GRIDREFREP = "S"):
    // Enter or a double click takes the highlighted one.
    QTableWidget* GridRefRep = nullptr;
    TMaquinaOpcao Opcao;

    // Empties the form and reloads the product (of the product form, if open).
    void Reinicia();
    // Checks the typed product and loads its list; false when refused.
    bool VerificaProduto();
    void CarregaLista();
    void Inclusao();
    // Checks one grid row; an empty row is valid.
    bool FValidaFornecedor(int linha);
    void ExcluiLinha(int linha);
    void RemoveLinhasVazias();
    // Validates the rows, then writes the list in one transaction.
    bool Grava();
    // Fills GridRefRep when the text is a reference of several products.
    bool MostraReferenciasRepetidas(const QString& texto);
    void EscolheReferencia(int linha);

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    bool SoConsulta() const;
    bool Editando() const { return FEditandoCelula(GridFornecedor, focusWidget()); }
    QString Nivel() const;
    QString Celula(int linha, int coluna) const { return FTextoCelulaGrade(GridFornecedor, linha, coluna); }
    void DefineCelula(int linha, int coluna, const QString& texto);
    void EsvaziaLinha(int linha);
    void AcrescentaLinha();
    void HabilitaEdicao(bool habilita);
    void CelulaAlterada(int linha, int coluna);
    void LigaAtivacaoMdi();
    TConsultasCdPrFor Consultas() const;
    TRegrasCdPrFor Regras() const;
    TConexao* m_conexao = nullptr;
    bool m_preenchendo = false;
    QPoint m_moverPara{-1, -1};
    bool m_ativacaoLigada = false;
    bool m_mostrado = false;
};

extern QPointer<TFCdPrFor> FCdPrFor;
