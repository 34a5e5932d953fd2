#pragma once

#include "core/ui/DeclaraPagina.h"
#include "core/ui/FrmBasico.h"

#include <functional>

class TConsultasConfigEntProd;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TConexao;
class TEditNumerico;
class TGrupoRadio;

// Settings of the purchase-invoice entry, kept in PARAFAT, PARANF, PARATLM
// and PARACAD (one row each). Read when the window opens; Ok saves the four
// tables in one transaction after a manager's confirmation (when
// PARACAD.SolicitaSenhaAlcadaParametros is "S"). The entry screen reads them
// when it opens, hence the message asking to reopen it.
class TFConfigEntProd : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfigEntProd(QWidget* pai = nullptr);

    TGrupoRadio *ConfGradeEntNF, *TipoControleSubst, *GravaPrincipalFornecEntProd, *rgDifNFEntradaProd, *ImportarOC,
        *ProdNaoCadOC;
    TEditNumerico *DecimaisQtdeEnt, *DecimaisVlrEnt, *TolDifNFEntrada, *PercTolPrecoOc, *PercTolQtdeOc, *ValorTolerancia;
    QLineEdit *Frete, *ContaCaixaFrete;
    QComboBox* MostraContaCaixaFrete;
    QLabel* Label68;
    QCheckBox *CkPegaPrecoUltEnt, *SolicitaSenhaAlteraNf, *BloqueiaAlteracaoQtItemNf, *GeraContasPagarFinal,
        *CkGeraFinancDtEntrada, *ObrigatorioOCEntProd, *CkBloqueiaEntQuantMaiorOC, *SolicitaSenhaImportaItemOc,
        *CkSolicitaMargemST, *CkTodasContasCxa, *PermitiDtEntDiferenteDtMov, *AlterarFilialPag, *DtFreteEmBranco,
        *ObgPlacaVeiculo, *CkPermiteValorTotalItens, *ckAlterarUnidEntr, *CbExibirReferencia;
    QPushButton *BtSalvarConf, *BtCancelarConf;

    // False when the stored settings could not be read (the error was shown):
    // the opener then does not show the window.
    bool Carregado() const { return m_carregado; }

    // Called with the table's name before each of the four updates of a save
    // (tests make one of them fail); empty for none.
    using TObservadorGravacao = std::function<void(const QString& tabela)>;
    static void DefineObservadorGravacao(TObservadorGravacao observador);

    // The freight cash account typed (digits only, without the dots).
    QString CodigoContaFrete() const;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    TConexao* Conexao() const;
    TConsultasConfigEntProd Consultas() const;
    void PCarregaParametros();
    void PHabilitaMargemST();
    void TipoControleSubstClick();
    void ImportarOCClick();
    bool FValidaContaCaixaFrete();
    void PGravaParametros();
    void BtSalvarConfClick();
    TColunasDeclaradas m_colunas;
    bool m_carregado = false;
    bool m_mostrado = false;
};

// Registers the window under its class name ("TFConfigEntProd"): the entry
// screen's "Con&figurar" opens it by that name.
class FormRegistry;
void RegistraConfigEntProd(FormRegistry& registro);
