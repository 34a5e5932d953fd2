#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;

// "Cadastro de Tanques de Combustíveis": the fuel tanks of the branch. A
// tank is also a grade of its fuel (GRADE, PRODGRADE, PRODUTO.GRADE = 1):
// the tank, its grade rows and the product are written in the Ok
// transaction and go back together.
class TGravaTanques;

class TFCadTanques : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCadTanques(QWidget* pai = nullptr);

    QLineEdit *CodTanque = nullptr, *Descricao = nullptr, *CodProd = nullptr;
    QCheckBox* Inativo = nullptr;
    QLabel* MostraProd = nullptr;
    // Set by MostraRegistro: the tank has sales, ledger rows, nozzles, dips or closings.
    bool TemMovimentos = false;
    // The product shown when an alteration began.
    QString ProdutoAnterior;

    bool CodProdExit2();
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void AntesGravar() override;
    bool PodeExcluir() override;
    void ExcluiRegistro(bool daGrade = false) override;
    void PGeraImpressao(TEscritorLista& escritor) override;
    void IniciaOpcao(TOpcao opcao) override;
    void AposFalhaGravacao() override;

private:
    TGravaTanques Regras() const;
    bool FTemMovimentos(const QString& codProd, const QString& codTanque);
    void GravaLog(const QString& tabela, const QString& chave, const QString& acao);
};

extern QPointer<TFCadTanques> FCadTanques;
