#pragma once

#include "core/ui/DeclaraPagina.h"
#include "core/ui/FrmBasico.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TCodigoDescricao;
class TConexao;
class TEditNumerico;
class TGrupoRadio;

// "Configurações de Produto": the PARAFAT and PARACAD columns that steer the
// product form, and the ISS rate of the service products ("Altera Alíquota").
class TFConfProd : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfProd(QWidget* pai = nullptr);
    ~TFConfProd() override;

    QCheckBox* CkRepetirRef = nullptr;
    QCheckBox* CkRepetirRefFabric = nullptr;
    QCheckBox* CkCalcTxLucro = nullptr;
    QCheckBox* CkCalcPrecoVenda = nullptr;
    TGrupoRadio* RgCalcPVMedioCusto = nullptr;  // "N", "S", "U"
    QCheckBox* CkUsarICMLucroProduto = nullptr;
    QCheckBox* CkMensProd = nullptr;
    QCheckBox* CkAceitaCustoZero = nullptr;
    QLineEdit* EdDecimaisPrecosProduto = nullptr;
    QLineEdit* EdDecimaisPrecoCusto = nullptr;
    QCheckBox* CkMoedaDolar = nullptr;
    QLineEdit* EdNomeSegundaMoeda = nullptr;
    TGrupoRadio* PrecoProduto[4] = {};          // "0".."2"
    QCheckBox* CkCustoAcumulativo = nullptr;
    QCheckBox* CkTributacaoIcmsEmpresa = nullptr;
    QCheckBox* CkAcrescentaIpi = nullptr;
    TGrupoRadio* RgPrecoPorFilial = nullptr;    // "S", "N"
    TEditNumerico* AliquotaISS = nullptr;
    TCodigoDescricao* Grupo = nullptr;
    TCodigoDescricao* SubGrupo = nullptr;
    QPushButton* BtAlteraAliquota = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtSair = nullptr;

    void Carrega();
    // Both updates in one transaction; false (dialog kept) on an error.
    bool Grava();
    void AlteraAliquota();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void MarcaExclusivos(QCheckBox* marcado, QCheckBox* outro);
    void LimitaDecimais(QLineEdit* edit);
    bool CodigoCadastrado(TCodigoDescricao* lista, const QString& aviso);
    bool GrupoSai();
    bool SubGrupoSai();
    void CarregaSubGrupos();
    TConexao* m_conexao = nullptr;
    // The switches, each with its PARAFAT or PARACAD column.
    TColunasDeclaradas m_colunas;
    double m_aliquotaInicial = 0;
};

extern QPointer<TFConfProd> FConfProd;
