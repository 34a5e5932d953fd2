#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

// "Cadastro de Fabricantes": the manufacturers (CADFABR). The code is
// generated, the CNPJ is checked and unique on insertion, and in Alteração a
// manufacturer can be asked for by its CNPJ (F5).
class TFCdFabri : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdFabri(QWidget* pai = nullptr);
    ~TFCdFabri() override;

    QLineEdit* CodFabric = nullptr;
    QLineEdit* CGCCPF = nullptr;
    QLineEdit* Descricao = nullptr;

    // "J": every document is a CNPJ.
    const QString TipoPessoa = QStringLiteral("J");
    // F5 armed the look-up by CNPJ.
    bool BuscaPorCnpj = false;

    bool CGCCPFExit2();
    bool DescricaoExit2();

    QString ProximoCod() override;
    bool PodeIniciarOpcao(TOpcao opcao) override;
    void AbreOpcao() override;
    void PGravaCampos(bool inclusao) override;

protected:
    bool TeclaFuncao(int numero) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Focuses the CNPJ, an empty one with the cursor on its first position.
    void FocaCnpj();
};

extern QPointer<TFCdFabri> FCdFabri;
