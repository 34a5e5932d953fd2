#pragma once

#include "core/ui/CadastroPadrao.h"
#include "core/ui/FrmBasico.h"

#include <QPointer>
#include <QStringList>

class QComboBox;
class QRadioButton;
class QTableWidget;

// Tax situation codes (table CST) with the CFOPs allowed with each one
// (CST_CFOP). The CFOPs added or removed in an alteration are kept by the
// screen and written by Ok with the code, in the save's own transaction;
// Cancelar forgets them.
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
    void Cancelar() override;
    void EstadoInicial() override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void AntesGravar() override;
    void ExcluiRegistro(bool daGrade = false) override;
    void VoltaCons() override;
    bool ValidaChave() override;
    void BtCFOPClick();

private:
    void EsqueceCfops();
    // The CFOP list of the code being altered, once the list was opened.
    QStringList m_cfops;
    QString m_codigoCfops;
    bool m_cfopsLidos = false;
};
extern QPointer<TFCST> FCST;

// "Inclusão de CFOP para CST": the CFOPs of one code.
class TFCST_CFOP : public TFrmBasico
{
    Q_OBJECT
public:
    // lista: the list edited (kept by the caller); nullptr shows the stored
    // list, read only.
    TFCST_CFOP(QWidget* pai, const QString& codTribut, QStringList* lista);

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
    QStringList* m_lista;
};
