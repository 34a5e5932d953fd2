#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TConexao;
class TEditData;
class TEditNumerico;

// "Cadastro de Bombas / Bicos": the nozzles of the branch (BOMBAS), the data
// of the pump that carries them (BOMBAS_C) and its seals (BOMBAS_LACRE).
// Each Ok and each deletion is one transaction.
class TFCadBombas : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFCadBombas(QWidget* pai = nullptr);

    QTabWidget* Paginas = nullptr;
    QLineEdit *edtCodBomba = nullptr, *edtCodBico = nullptr, *Descricao = nullptr, *CodTanque = nullptr,
              *CodConcentrador = nullptr;
    QCheckBox* Inativo = nullptr;
    QComboBox* MostraTanque = nullptr;
    TEditNumerico *PrecoVenda = nullptr, *ViradaBomba = nullptr, *EncerranteIni = nullptr;
    QLineEdit *EdtNumeroSerie = nullptr, *EdtFabricante = nullptr, *EdtModelo = nullptr;
    QRadioButton *rgAnalogico = nullptr, *rgDigital = nullptr;
    TEditData* EdtDataLacre = nullptr;
    QLineEdit* EdtNumeroLacre = nullptr;
    QPushButton *BtIncluirLacre = nullptr, *BtExcluirLacre = nullptr;
    QTableWidget* GrdLacre = nullptr;
    QPushButton *BtInc = nullptr, *BtAlt = nullptr, *BtExc = nullptr, *BtCons = nullptr, *BtLista = nullptr, *BtPesq = nullptr, *BtOk = nullptr,
                *BtAnterior = nullptr, *BtProximo = nullptr,
                *BtCancelar = nullptr, *BtSair = nullptr;
    QLabel* Status = nullptr;
    QLabel* StatusBomba = nullptr; // "Bomba: " and the pump code while one is typed
    QTableWidget* GridBombas = nullptr;

    TMaquinaOpcao Opcao; // the option and its phase

    bool edtCodBombaExit2();
    bool edtCodBicoExit2();
    bool CodTanqueExit2();
    bool DescricaoExit2();
    bool CodConcentradorExit2();
    bool ViradaBombaExit2();
    bool EncerranteIniExit2();
    bool FValidaDadosBomba();
    bool EdtNumeroLacreExit();
    bool FExisteBico(const QString& numero, QString& bomba);
    bool FVerificaBicosTanque(const QString& codTanque);
    bool FMontaConcentrador(const QString& codigo, const QString& codBico);

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    // The option buttons, in the row's order.
    static const TBotaoBarra<TFCadBombas> kBotoes[];
    QString Chave() const;
    void IniciaOpcao(TOpcao opcao);
    void Ocioso();
    void Limpa();
    void Habilita(bool habilita);
    bool MostraBico();
    void CarregaBomba(const QString& codBomba);
    void BtOkClick();
    void PExclui();
    void PGeraImpressao();
    void Pesquisa();
    void MostraLinha(int linha);
    void ExibeBico(bool daPesquisa);
    void PosExclusao(bool excluido);
    void IncluiLacre();
    void ExcluiLacre();
    QStringList Lacres() const;

    TConexao* m_conexao = nullptr;
    bool m_jaEncerrou = false;
    bool m_daPesquisa = false; // the nozzle on display was picked in the search
    QString m_prodOrig;
    double m_precoPista = 0;
    std::unique_ptr<TBarraOpcoes> m_barra;
    QString m_precoDif;
};

extern QPointer<TFCadBombas> FCadBombas;
