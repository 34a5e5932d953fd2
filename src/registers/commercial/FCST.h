#pragma once

#include "core/ui/CadastroPadrao.h"
#include "core/ui/FrmBasico.h"

#include <QPointer>

class QComboBox;
class QRadioButton;
class QTableWidget;

// Tax situation codes (table CST) with the CFOPs allowed with each one
// (CST_CFOP). Inclusão and Alteração hold one transaction on the main
// database until Ok commits it or Cancelar rolls it back, the CFOPs added or
// removed meanwhile included.
class TFCST : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCST(QWidget* pai = nullptr);
    ~TFCST() override;

    QLineEdit *CodTrib = nullptr, *TipoICMS = nullptr, *TipoICMSSaida = nullptr;
    QRadioButton *RbIsenta = nullptr, *RbOutras = nullptr;
    QPushButton* BtCFOP = nullptr;

    void IniciaOpcao(TOpcao opcao) override;
    void Confirma() override;
    void Cancelar() override;
    void EstadoInicial() override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void AntesGravar() override;
    void AposFalhaGravacao() override;
    void ExcluiRegistro(bool daGrade = false) override;
    void VoltaCons() override;
    bool ValidaChave() override;
    void BtCFOPClick();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void Desfaz();
    bool m_transacao = false; // the transaction of Inclusão/Alteração is ours
    bool m_gravou = false;
};
extern QPointer<TFCST> FCST;

// "Inclusão de CFOP para CST": the CFOPs of one code.
class TFCST_CFOP : public TFrmBasico
{
    Q_OBJECT
public:
    TFCST_CFOP(QWidget* pai, const QString& codTribut, bool soConsulta);

    QLineEdit* CodCFOP = nullptr;
    QComboBox* MostraCFOP = nullptr;
    QPushButton *BtAdicionar = nullptr, *BtExcluir = nullptr, *BtSair = nullptr;
    QTableWidget* gridCST_CFOP = nullptr;

    bool FValidaCodCFOP();
    void BtAdicionarClick();
    void BtExcluirClick();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void Recarrega(const QString& posiciona = QString());
    QString m_codigo;
};
