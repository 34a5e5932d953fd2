#pragma once

#include "core/ui/FrmBasico.h"

#include <QPointer>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;
class TConexao;

// The product search keys (PARAPESQ, one row): which of the product code,
// the reference and the manufacturer's reference a typed text is looked up
// by, in order, and whether a reference shared by several products opens a
// chooser. Read by every product look-up.
struct TChavesPesquisa {
    QStringList chaves;   // up to three key names, in order ("" for none)
    bool gradeReferencia = false;

    // The key names the look-ups know.
    static QStringList Nomes();
    static TChavesPesquisa Le(TConexao* conexao);
    // Writes the row (inserted when the table has none), in one transaction.
    void Grava(TConexao* conexao) const;
};

// "Chaves de Pesquisa de Produtos": the screen over that row.
class TFChavesPesquisa : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFChavesPesquisa(QWidget* pai = nullptr);

    QComboBox* Chave[3] = {};
    QCheckBox* GridRefRep = nullptr;
    QPushButton *BtOk = nullptr, *BtSair = nullptr;

protected:
    bool TeclaFuncao(int numero) override;

private:
    void Grava();
    TConexao* m_conexao = nullptr;
};
extern QPointer<TFChavesPesquisa> FChavesPesquisa;
