#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

// "Cadastro de Cidades": the cities (table CIDADES) with their official
// municipality code, and the import of the municipality spreadsheet into
// MUNICIPIOS.
class TCadCid : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadCid(QWidget* pai = nullptr);

    QLineEdit* CodCidade = nullptr;
    QLineEdit* Cidade = nullptr;
    QLineEdit* Estado = nullptr;
    QLineEdit* CodMun = nullptr;
    QPushButton* BtBusca = nullptr;
    QPushButton* BtImpMunicipio = nullptr;

    // Search panel shown above the grid.
    QWidget* PnPesquisa = nullptr;
    QLineEdit* EdPesquisa = nullptr;
    QPushButton* BtLocaliza = nullptr;

    // Import group.
    QGroupBox* GbImporta = nullptr;
    QLineEdit* EdCaminho = nullptr;
    QPushButton* BtArquivo = nullptr;
    QPushButton* BtImportar = nullptr;
    QPushButton* BtCancelaImp = nullptr;
    QProgressBar* Progresso = nullptr;
    QLabel* LbStatus = nullptr;

    // Field checks, in screen order.
    bool CidadeExit2();
    bool EstadoExit2();
    bool CodMunExit2();

    QString ProximoCod() override;
    void EstadoInicial() override;
    void AbreOpcao() override;
    void HabilitaCampos(bool habilita) override;
    void MostraCampos(bool mostra) override;
    void VoltaCons() override;
    void ExcluiRegistro(bool daGrade = false) override;
    bool PodeExcluir() override;
    bool PodeIniciarOpcao(TOpcao opcao) override;
    bool PodeConfirmar() override;
    void PGeraImpressao(TEscritorLista& escritor) override;
    void IniciaOpcao(TOpcao opcao) override;
    void OpcaoPesquisa() override;

    // "&Busca": the municipality search with the typed city and state.
    void BtBuscaClick();
    // "Imp. &Município" and the import group's buttons.
    void BtImpMunicipioClick();
    void BtArquivoClick();
    void BtImportarClick();
    void BtCancelaImpClick();
    // The search panel's find button: the grid to the nearest name.
    void BtLocalizaClick();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool m_entraExclusao = false; // Exclusão is being entered from its button
};

// The screen while it is open.
extern QPointer<TCadCid> CadCid;
