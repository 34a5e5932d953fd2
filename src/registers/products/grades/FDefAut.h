#pragma once

#include "core/ui/FrmBasico.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QLabel;
class TConexao;
class TGradeGrid;

// "Definição Automatica para Grade Composta": builds every pair of the
// ticked division-1 and division-2 entries as grades of a composite-grade
// product. Alone it stores them at once; opened by the product form it
// hands them back through the grade lists.
class TFDefAut : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFDefAut(QWidget* pai = nullptr);

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    TConexao* Conexao() const;
    QString CodigoProduto() const;
    void CarregaListas();
    bool AceitaProduto();
    void MostraExistentes(bool comSelecionadas);
    QString DescricaoPar(const QString& grade) const;
    void Seleciona();
    void ExcluiExistente();
    void ExcluiSelecionada();
    void Ok();
    void OkFormulario();
    void OkSozinho();
    void Limpa();
    void HabilitaEdicao(bool sim);

    QLineEdit* m_codProd;
    QLineEdit* m_mostraProduto;
    QListWidget* m_listaInicial;
    QListWidget* m_listaFinal;
    QPushButton* m_btSelecionar;
    TGradeGrid* m_gridSelec;
    TGradeGrid* m_gridDuplicado;
    QPushButton* m_btexc;
    QPushButton* m_btExcGrade;
    QPushButton* m_btLimpar;
    QPushButton* m_btOk;
    QPushButton* m_btSair;
    QLabel* m_status;
};
