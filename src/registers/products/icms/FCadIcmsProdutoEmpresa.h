#pragma once

#include "core/ui/FrmBasico.h"

#include <QPointer>

class QCheckBox;
class QPushButton;
class TCodigoDescricao;
class TColTributIcmsEmpresa;
class TConexao;
class TEditNumerico;
class TGradeDados;
class TMemTable;

// "ICMS por Empresa": edits a product's ICMS data per branch in a working
// table; Ok rebuilds the caller's list from it.
class TFCadIcmsProdutoEmpresa : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFCadIcmsProdutoEmpresa(QWidget* pai = nullptr);
    ~TFCadIcmsProdutoEmpresa() override;

    TCodigoDescricao* Empresa = nullptr;       // CodEmpresa / MostraEmpresa
    TEditNumerico* AliqIcms = nullptr;
    TEditNumerico* BaseIcms = nullptr;
    TEditNumerico* AliqIcmsEcf = nullptr;
    QCheckBox* CkSubstrb = nullptr;
    TCodigoDescricao* Classificacao = nullptr; // CodClasFis / MostraClassific
    TMemTable* KbmIcmsFiliais = nullptr;
    TGradeDados* DBGridIcmsFiliais = nullptr;
    QPushButton* BtInclusao = nullptr;
    QPushButton* BtExclusao = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancelar = nullptr;
    QPushButton* BtSair = nullptr;

    // Shows the list of the product for editing; on Ok the list is rebuilt
    // from the working table. Answers the same list. The dialog frees itself
    // when it closes.
    TColTributIcmsEmpresa& FEditaIcmsEmpresa(TColTributIcmsEmpresa& lista, const QString& codProd);

    bool Inclui();
    void Exclui();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void RefazLista();
    bool ValidaEmpresa();
    bool ValidaClassificacao();
    bool ValidaCodigo(TCodigoDescricao* lista, bool classificacao);
    bool ValidaTaxa(TEditNumerico* edit, const QString& nome);
    void LimpaEntrada();
    void AtualizaExclusao();
    TConexao* m_conexao = nullptr;
    TColTributIcmsEmpresa* m_lista = nullptr;
    QString m_codProd;
};
