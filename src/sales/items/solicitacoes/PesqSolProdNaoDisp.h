#pragma once

#include "core/ui/LigaMembros.h"
#include "core/ui/FrmBasico.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TEditData;
class TGrupoRadio;
class TClassSolProdNaoDispDAO;

// Filter fields shared by the search and the report of the requests.
class TFiltroSolicitacoes : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFiltroSolicitacoes(QWidget* pai = nullptr);
    ~TFiltroSolicitacoes() override;

    QLineEdit* CodVendedor = nullptr;
    QComboBox* MostraVendedor = nullptr;
    QLineEdit* CodProd = nullptr;
    QLineEdit* MostraProduto = nullptr;

protected:
    // Esc closes; Enter leaves a field only when its check passes.
    bool TrataTecla(QKeyEvent* evento) override;
    // The check of the field Enter leaves (true: it passes).
    virtual bool ValidaCampo(QWidget* campo);
    // Salesperson: an empty field passes; an unknown code is refused.
    bool ValidaVendedor();
    // Product: a typed code must exist; an empty one opens the search.
    bool ValidaProduto(bool abrePesquisa);
    // A blank start becomes 01/01/1950, a blank end 01/01/2999.
    bool ValidaData(TEditData* inicio, TEditData* fim, bool inicial);
    std::unique_ptr<TClassSolProdNaoDispDAO> m_dao;
    // The filters' grid: the screens put their own filters in its free rows.
    QWidget* m_filtros = nullptr;
};

// "Pesquisa de Solicitações de Produtos não Disponíveis": requests of the
// current branch; the chosen number stays in the property NumSolicitacao.
class TfrmPesqSolProdNaoDisp : public TFiltroSolicitacoes
{
    Q_OBJECT
public:
    explicit TfrmPesqSolProdNaoDisp(QWidget* pai = nullptr);

    QLineEdit* CodCliente = nullptr;
    QLineEdit* MostraCliente = nullptr;
    TEditData* DtInicial = nullptr;
    TEditData* DtFim = nullptr;
    QTableWidget* DbGridSolicitacoes = nullptr;
    QPushButton *BtPesq = nullptr, *BtLimpar = nullptr, *BtVoltar = nullptr, *BtOK = nullptr;
    int NumSolicitacao = 0;

protected:
    bool ValidaCampo(QWidget* campo) override;

private:
    void PPesquisaSolicitacoes();
    void Limpa();
    void Escolhe();
    bool ValidaCliente();

private:
    static const TCliqueMembro<TfrmPesqSolProdNaoDisp> kCliques[];
};

// "Relatório de Solicitações de Produtos não Disponíveis": quantities asked
// for per product, grade and date, on the text printer.
class TRlSolProd : public TFiltroSolicitacoes
{
    Q_OBJECT
public:
    explicit TRlSolProd(QWidget* pai = nullptr);

    TEditData* DtInicio = nullptr;
    TEditData* Dtfim = nullptr;
    QLineEdit* CodEmpresa1 = nullptr;
    QLineEdit* CodEmpresa2 = nullptr;
    QComboBox* MostraEmpresa1 = nullptr;
    QComboBox* MostraEmpresa2 = nullptr;
    TGrupoRadio* RgOrdenar = nullptr;
    QProgressBar* Barra = nullptr;
    QPushButton *BtnImprimir = nullptr, *BtnLimpar = nullptr, *BtnSair = nullptr;

protected:
    bool ValidaCampo(QWidget* campo) override;

private:
    void BtnImprimirClick();
    void Limpa();
    bool ValidaFilial(QLineEdit* campo, QComboBox* lista);

private:
    static const TCliqueMembro<TRlSolProd> kCliques[];
};
