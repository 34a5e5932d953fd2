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
    void HabilitaOpcao() override;
    void PExecutaOpcao() override;
    void PCamposEnabled() override;
    void PCamposNaoEnabled() override;
    void PCamposVisiveis() override;
    void VoltaCons() override;
    void PExclui(bool daGrade = false) override;
    bool PodeExcluir() override;
    bool PodeIniciarOpcao(const QString& opcao) override;
    bool PodeConfirmar() override;
    void PGeraImpressao(TEscritorLista& escritor) override;
    void OpcaoExclusao() override;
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
    // Another city with this name and state (case-sensitive).
    bool CidadeDuplicada(const QString& cidade, const QString& estado) const;
    // Labels of the registers that still point to the city code.
    QStringList RegistrosComCidade(const QString& codigo) const;
};

// The screen while it is open.
extern QPointer<TCadCid> CadCid;
