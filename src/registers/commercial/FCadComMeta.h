#pragma once

#include <functional>

#include "core/MaquinaOpcao.h"
#include "core/ui/FrmBasico.h"
#include "registers/commercial/ComissaoMeta.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TEditNumerico;

// The salesperson a dialog works for: code and name.
struct TRecordVendedor {
    QString codigo;
    QString nome;
};

// The commission tables by goal of one salesperson: one default table and
// any number of monthly ones, each a list of goals with their commission.
class TFCadComMeta : public TFrmBasico
{
    Q_OBJECT
public:
    TFCadComMeta(const TRecordVendedor& vendedor, QWidget* pai = nullptr);

    // Shows the dialog modally for the salesperson.
    static int Executa(const TRecordVendedor& vendedor, QWidget* dono);

    TMaquinaOpcao Opcao; // the option and its phase
    bool EmConsulta = false;
    int TabelaCarregada() const { return m_carregada; }
    const QList<TFaixaComissao>& Faixas() const { return m_faixas; }

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    void Habilita();
    void Reinicia();
    void DefineEstado(const QString& palavra);
    void AbreMetas();
    void MostraFaixas();
    void IniciaOpcao(TOpcao opcao);
    void Pesquisa();
    void EscolheTabela();
    void CarregaTabela(int codigo);
    bool VerificaMes();
    bool VerificaMeta();
    void IncluiFaixa();
    void ExcluiTabela(int codigo);
    void Ok();
    void Cancela();
    bool Recusa(QWidget* controle, const QString& mensagem);
    // The buttons' clicks, each with the F-key that clicks it (0: none).
    struct TCliqueComMeta {
        QPushButton* TFCadComMeta::*botao;
        int tecla;
        std::function<void(TFCadComMeta&)> acao;
    };
    static const TCliqueComMeta kCliquesComMeta[];

    TRecordVendedor m_vendedor;
    std::unique_ptr<TComissaoMeta> m_comissao;
    QList<TFaixaComissao> m_faixas;
    QMap<qint64, double> m_metas; // goal -> maximum value
    int m_carregada = 0;

    QStackedWidget* m_paginas = nullptr;
    QLabel* lblNomeVend = nullptr;
    QLabel* lblValidade = nullptr;
    QLabel* m_estado = nullptr;
    QLineEdit* MesValidade = nullptr;
    QCheckBox* chbComisPadrao = nullptr;
    QLineEdit* edtMeta = nullptr;
    QComboBox* MostraMeta = nullptr;
    QPushButton* BtIncluiMeta = nullptr;
    TEditNumerico* Comissao = nullptr;
    QPushButton* btIncComis = nullptr;
    QTableWidget* dbgComissao = nullptr;
    QTableWidget* dbgMetaVend = nullptr;
    QPushButton *BtInc = nullptr, *BtAlt = nullptr, *BtExc = nullptr, *BtCons = nullptr, *BtPesq = nullptr, *BtOk = nullptr,
                *BtCancel = nullptr, *BtSair = nullptr;
};
extern QPointer<TFCadComMeta> FCadComMeta;
