/*
 * Declares the search-key settings screen, with its three key combos, reference checkbox and
 * buttons public, and the global pointer that each newly built screen sets to itself.
 */
#pragma once

#include "core/ui/FrmBasico.h"
#include "shell/admin/ConsultasChavesPesquisa.h"

#include <QPointer>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;
class TConexao;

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
    // Set once in the constructor and used for every Grava.
    TConexao* m_conexao = nullptr;
};
extern QPointer<TFChavesPesquisa> FChavesPesquisa;
