#pragma once

#include "core/ui/FrmBasico.h"
#include "stock/FPesEnSa.h"
#include "stock/GravaMovEnSai.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TEditData;

// Manual stock entries and exits: a header (date, kind, document) and the
// item grid; saved as MVENTSAI rows mirrored in the stock ledger.
class TFMovEnSai : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFMovEnSai(QWidget* pai = nullptr);

    enum Coluna { ColSel, ColCodigo, ColDescricao, ColUnd, ColGrade, ColQtde, ColValor, ColTotal, ColReferencia };

    TEditData* Dt_Movimento;
    QLineEdit* TipoMov;
    QComboBox* MostraMovimento;
    QLineEdit* Documento;
    QTableWidget* GridEntSai;
    QLineEdit* TotalGeral;
    QLabel* Status;
    QPushButton *BtInc, *BtAlt, *BtExc, *BtCons, *BtImprime, *BtPesq, *BtSair, *BtOK, *BtCancelar, *BtVoltar, *btConf;
    QTableWidget* GridPesquisa;

    // Filter set by the search dialog.
    TFiltroPesqEnSai Pesquisa;

    QString Modo() const { return m_modo; }

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    void EstadoOcioso();
    // conta: the F-keys first count the branch's documents; a restart after
    // a save or a removal does not.
    void EntraModo(const QString& modo, bool conta = true);
    bool ValidaTipo();
    bool DocumentoExit();
    void CarregaDocumento();
    void LimpaTela();
    TDocMovEnSai DocumentoDaTela() const;
    void TeclaGrade(QKeyEvent* evento);
    bool EnterCodigo(int linha);
    bool EnterGrade(int linha);
    bool EnterQuantidade(int linha);
    bool EnterValor(int linha);
    void ExcluiLinha(int linha);
    void SomaTotal();
    void NovaLinha();
    double PrecoMedioNaData(const QString& codProd, const QString& codGrade);
    QString ParametroFat(const QString& coluna) const;
    void BtOkClick();
    void BtPesqClick();
    void MostraPesquisa(bool mostra);
    void AbreDocumentoPesquisado();
    bool ExcluiDocumento();
    QVector<TDocPesqEnSai> m_achados;

    QString m_modo;
    bool m_carregado = false;
    bool m_substituiCelula = true;
};
