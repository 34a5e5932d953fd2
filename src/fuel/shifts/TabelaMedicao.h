/*
 * Declares the strapping-table form: its geometry edits, grid, option buttons and search panel,
 * all built by the constructor, plus the state flags that steer which option runs.
 */
#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"
#include "fuel/shifts/ConsultasTabelaMedicao.h"

#include <QPointer>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;
class TConexao;
class TEditNumerico;

// "Tabela para Medição Física de Tanques": one strapping table per tank
// geometry, heights 001, 002, ... with their litres. A save replaces the
// geometry's rows in one transaction.
class TFTabelaMedicao : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFTabelaMedicao(QWidget* pai = nullptr);

    // Set by the constructor from kGeometriaTabela, and compared against stored tables through
    // Geometria().
    TEditNumerico *Capacidade = nullptr, *Diametro = nullptr, *Comprimento = nullptr;
    QTableWidget* GridTabela = nullptr;
    QPushButton *BtIncluir = nullptr, *BtAlterar = nullptr, *BtExcluir = nullptr, *BtConsultar = nullptr,
                *BtImprimir = nullptr, *BtPesquisar = nullptr, *BtOk = nullptr, *BtCancelar = nullptr, *BtAnt = nullptr,
                *BtProx = nullptr, *BtSair = nullptr;
    QWidget* PPesq = nullptr;
    QTableWidget* GridPesq = nullptr;
    QLabel* Status = nullptr;
    // The running option, started by PExecutaOpcao and cleared by Cancela.
    TMaquinaOpcao Opcao;

    // The exit checks chain each other. Each returns false when a value is refused or when the
    // option ends there.
    bool MedidaPositiva(TEditNumerico* campo, const QString& mensagem);
    bool CapacidadeExit2();
    bool DiametroExit2();
    bool ComprimentoExit2();
    bool FMontaGridTabela(int linha);

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    // The option buttons, in the row's order.
    static const TBotaoBarra<TFTabelaMedicao> kBotoes[];
    void PExecutaOpcao(TOpcao opcao);
    void Cancela();
    void PLimpaCampos();
    void PHabilitaCampos(bool habilita);
    void PMostraDados();
    void PExcluiTabela();
    bool ExcluiOuImprime();
    void BtOkClick();
    void PImprime();
    void NovaLinha();
    void ExcluiLinha();
    void Pesquisa();
    void MostraGeometria(int linha);
    bool GeometriaExiste() const;
    QVariantList Geometria() const;

    TConexao* m_conexao = nullptr;
    // True while a stored table is on screen, so the next option acts on it without asking for its
    // geometry.
    bool m_mostrada = false;
    // True while the code itself writes grid cells, so the cellChanged handler ignores those
    // writes.
    bool m_preenchendo = false;
    // Owns the option bar, which builds the buttons, the search panel and the key handling.
    std::unique_ptr<TBarraOpcoes> m_barra;
};

// Points to the open form, and reads null after the form is destroyed.
extern QPointer<TFTabelaMedicao> FTabelaMedicao;
