#pragma once

#include "reports/management/station/ConsultasKardex.h"
#include "reports/management/station/RelatorioKardex.h"

#include "core/ui/RelatorioPosto.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

// "Relatório Movimentação dos Produtos": the stock card of a range of
// products at the logged branch over a period, with the balance before the
// first listed movement, each listed entry and exit with the stock stored
// with it, who it was with, and the totals per product and grade.
class TFRlKardex : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlKardex(QWidget* pai = nullptr);

    QLineEdit *CodProdInic = nullptr, *MostraProdutoInic = nullptr, *CodProdFim = nullptr,
              *MostraProdutoFim = nullptr;
    QLineEdit *CodFornec = nullptr, *CodGrupo = nullptr, *CodSubGrupo = nullptr;
    // Supplier list by name, group list by description and the typed group's
    // subgroups; each keeps its code as item data and follows its code field.
    QComboBox *MostraFornec = nullptr, *MostraGrupo = nullptr, *MostraSubGrupo = nullptr;
    QListWidget* ListaTipoMov = nullptr;
    // One grade of the first product; choosing one limits the report to it.
    QComboBox* ComboGrade = nullptr;
    QLabel* lbGrade = nullptr;
    QCheckBox *ListaTodos = nullptr, *RgOpcaoPag = nullptr, *ProdMov = nullptr;

    // The movement types the list offers, in list order.
    static const QStringList& TiposMov();

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;
    // The grades of the first product ("0000 - GRADE PADRÃO" for products
    // without grades of their own).
    void PMontaGrade();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void GradeEscolhida();
    QString GradeSelecionada() const;
    void LimpaGrade();
    void CarregaLista(QComboBox* lista, const QList<QPair<QString, QString>>& itens);
    void MontaSubGrupos();
    // Enter on an empty code: the search dialog of its kind; true when a row was chosen.
    bool PesquisaCodigo(QLineEdit* codigo);
    bool m_validandoImpressao = false;
    bool ValidaProduto(QLineEdit* codigo, QLineEdit* descricao, bool ultimo);
    bool ValidaCodigo(QLineEdit* codigo, int digitos, TCodigoKardex tipo, const QString& mensagem);
    bool ConfereOrdemProdutos();
    // What the report is asked for, read from the fields.
    TOpcoesKardex Opcoes() const;
};
