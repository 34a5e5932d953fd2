#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;

// "Cadastro de Grupo de Produtos": the product groups (table GRUPROD).
class TFCdGrupo : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdGrupo(QWidget* pai = nullptr);

    QLineEdit* CodGrupo = nullptr;
    QLineEdit* Descricao = nullptr;
    QLabel* LbTipoProduto = nullptr;
    QComboBox* CbTipoProduto = nullptr;

    // The company name (EMPRESA.Empresa) of the installation whose groups
    // are kept as product or service groups; empty: none.
    static QString& InstalacaoComTipoProduto();
    // True when the signed-on company is that installation.
    static bool FUsaTipoProduto();

    bool DescricaoExit2();
    bool CbTipoProdutoExit2();

    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    bool PodeExcluir() override;
    void MostraCampos(bool mostra) override;

private:
    bool m_usaTipo = false;
};

extern QPointer<TFCdGrupo> FCdGrupo;
