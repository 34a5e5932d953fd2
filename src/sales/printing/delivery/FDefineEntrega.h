#pragma once

// "Define Entregas": the seller decides, row by row, how each product of a
// sale leaves the shop (type, planned date, remark, pick-up branch), splits
// a row over several dates, gathers a product's rows again, edits the
// delivery address and confirms. Confirming only fills the item and log
// tables of the non-visual half; the sales screen writes them when it saves
// the sale. One window per sales screen, shown once per Entrega click.

#include "core/ui/LigaMembros.h"
#include "core/ui/FrmBasico.h"
#include "sales/printing/delivery/DefineEntrega.h"
#include "sales/printing/delivery/LinhasDefineEntrega.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class TDelegateEdicao;

// Right-aligns a quantity cell.
void PAlinhaDireitaCelula(QTableWidgetItem* item);

class TFDefineEntrega : public TFrmBasico
{
    Q_OBJECT
public:
    // conexao: where the delivery is read and written (the sales screen's
    // database, inside its save transaction); the main connection when null.
    explicit TFDefineEntrega(QWidget* pai = nullptr, QObject* conexao = nullptr);

    enum Coluna { CProduto, CDescricao, CQtde, CTipo, CData, CObs, CFilial, CStatus, CTipoOrigem, CStatusCodigo };

    TDefineEntrega Entrega;

    QLineEdit *EdDocumento = nullptr, *EdCodCliente = nullptr, *EdNomeCliente = nullptr, *EdCodRota = nullptr,
              *EdNomeRota = nullptr;
    QTableWidget* StringGridItens = nullptr;
    QPushButton *BtReagrupar = nullptr, *BtRedistribui = nullptr, *BtEndereco = nullptr, *BtConfirma = nullptr,
                *BtCancela = nullptr;
    QLabel* StatusBar = nullptr;

    QString MarcaAlteracao;  // "I" once rows were regrouped or redistributed
    QStringList Eventos;     // the 25 event texts; 5 and 7 are built at Confirma

    void PCarregaEntrega(const TDadosEntrega& dados, const QString& orcamento = QString(),
                         const QString& filialOrc = QString())
    {
        Entrega.PCarregaEntrega(dados, orcamento, filialOrc);
    }
    void PGravaEntrega() { Entrega.PGravaEntrega(); }
    // Shows the window modally; answers the dialog's result.
    int Mostra();

    void PMostraItens();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    TDelegateEdicao* m_delegate = nullptr;
    QString m_unidadeCaminhao;
    bool m_somenteLeitura = false;

    bool FProdutoCaminhao(int linha) const;
    void PDefineTipo(int linha, const QString& tipo);
    void PAtualizaTipoEntrega(int linha);
    void PDuploCliqueTipo(int linha);
    void PEnterGrade(int tecla);
    bool FValidaDataPrevista(int linha);
    bool FValidaItens();
    void PConfirma();
    void PCancela();
    void PReagrupa();
    void PRedistribui();
    void PEndereco();
    void PPintaLinha(int linha);
    void PAjustaModo();
    QString Celula(int linha, int coluna) const;
    void DefineCelula(int linha, int coluna, const QString& texto);
    // The grid's rows as values, and rows shown (each painted).
    TLinhasDefineEntrega Linhas() const;
    void MostraLinhas(const TLinhasDefineEntrega& linhas);

private:
    static const TCliqueMembro<TFDefineEntrega> kCliques[];
};
