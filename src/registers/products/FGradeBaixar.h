#pragma once

#include "core/ui/FrmBasico.h"
#include "registers/products/ConsultasGradeBaixar.h"

#include <QList>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TConexao;


// "Cadastro Relação Grade X Grade Baixar": relates every grade of a product
// to a grade of its consumption product.
class TFGradeBaixar : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFGradeBaixar(QWidget* pai = nullptr);

    QLineEdit *CodProd = nullptr, *MostraProduto = nullptr, *CodProdBaixar = nullptr, *MostraProdutoBaixar = nullptr;
    QListWidget *ListaGradesProduto = nullptr, *ListaGradesBaixar = nullptr;
    QTableWidget* GridRelacao = nullptr;
    QPushButton *btIncluiItem = nullptr, *btRetornaItem = nullptr, *BtOk = nullptr, *BtLimpar = nullptr, *BtSair = nullptr;

    // Shows the dialog modally; on OK the relation is rebuilt from the grid,
    // otherwise it is returned as given.
    QList<TRelacaoGradeBaixar> Relacionar(TConexao* conexao, const QList<TRelacaoGradeBaixar>& relacao, int tipoGrade,
                                          const QStringList& gradesProduto, const QString& codBaixar,
                                          const QString& codProd);

private:
    void Carrega();
    void IncluiItem();
    void RetornaItem();
    void Ok();
    void AcrescentaRelacao(const QStringList& colunas);
    static void AcrescentaMarcavel(QListWidget* lista, const QString& texto);
    TConexao* m_conexao = nullptr;
    QList<TRelacaoGradeBaixar> m_relacao;
    int m_tipoGrade = 0;
    int m_tipoBaixar = 0;
    QStringList m_gradesProduto;
};
