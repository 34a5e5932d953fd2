#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"

#include <QDate>
#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TCodigoDescricao;
class TConexao;
class TEditData;
class TEditNumerico;

// One tank dip (MEDFISICA).
struct TMedicao {
    QString CodEmpresa;
    QString CodTanque;
    QDate DtMedicao;
    QString CodTurno = QStringLiteral("00");
    QString HrMedicao;   // hh:mm
    QString Altura;      // three digits, or empty when the litres are typed
    double LtMedicao = 0;
    QString Documento;   // yyyymmdd + shift
    QString TipoMov;     // "45", "95" or empty
    double EstoqueAnt = 0;
};

// The book stock of (branch, product, grade) at the end of a day: the last
// ledger row up to it, by day and order. False when the ledger has none.
bool FEstoqueNaData(TConexao* conexao, const QString& empresa, const QString& codProd, const QString& codGrade,
                    const QDate& dia, double& estoque);

// Saves and deletes dips, each in one transaction with the stock gain
// ("45") or loss ("95") that corrects the tank's book stock to the dip.
// Raises Exception with the message to show; nothing stays written then.
class TGravaMedicao
{
public:
    explicit TGravaMedicao(TConexao* conexao) : m_conexao(conexao) {}
    // inclusao: a new dip; otherwise the stored one of the same key, whose
    // adjustment is removed first.
    void Grava(TMedicao& m, bool inclusao, bool geraEstoque);
    void Exclui(const TMedicao& m, bool geraEstoque);

private:
    void PAcertaEstoque(TMedicao& m, bool inclusao);
    void PExcluiMvGeral(const TMedicao& m);
    void Log(const TMedicao& m, const QString& acao);
    QString Produto(const TMedicao& m) const;
    TConexao* m_conexao;
};

// "Medição Física do Tanque": the dips of the branch's tanks, by day and
// shift (or once a day), typed in litres or as a height looked up in the
// tank's strapping table.
class TFMedicaoFisica : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFMedicaoFisica(QWidget* pai = nullptr);

    QLineEdit *CodTanque = nullptr, *CodTurno = nullptr, *Altura = nullptr, *HrMedicao = nullptr;
    QComboBox *MostraTanque = nullptr, *MostraTurno = nullptr;
    QLabel* Combustivel = nullptr;
    TEditData* DtMedicao = nullptr;
    TEditNumerico *LtMedicao = nullptr, *Estoque = nullptr, *LtMedAnt = nullptr, *DifNivel = nullptr;
    QLineEdit *DtMedAnt = nullptr, *HrMedAnt = nullptr;
    QTableWidget* GridMedFisica = nullptr;
    QPushButton *BtLista = nullptr, *BtPesq = nullptr, *BtVoltar = nullptr, *BtAnterior = nullptr, *BtProximo = nullptr;
    QPushButton *BtInc = nullptr, *BtAlt = nullptr, *BtExc = nullptr, *BtCons = nullptr, *BtOk = nullptr,
                *BtCancelar = nullptr, *BtSair = nullptr, *BtIncTanque = nullptr, *btIncTurnos = nullptr;
    QLabel* Status = nullptr;
    TMaquinaOpcao Opcao;

    bool CodTanqueExit2();
    bool DtMedicaoExit2();
    bool CodTurnoExit2();
    bool AlturaExit2();
    bool LtMedicaoExit2();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void showEvent(QShowEvent* evento) override;

private:
    void LeParametros();
    void PExecutaOpcao(TOpcao opcao);
    void Cancela();
    void Limpa();
    void Trava();
    bool AchaDip(const QString& turno);
    bool PreparaInclusao(const QString& turno);
    bool FExisteMedFisicaDepois(const QDate& dia, const QString& hora) const;
    void FMostraMedFisicaAnt(const QDate& dia, const QString& hora);
    void PMostraDados();
    void AbreValor();
    void BtOkClick();
    void PExclui();
    QString Param(const QString& coluna) const;
    void Pesquisa();
    void MostraLinha(int linha);
    void Lista();

    TConexao* m_conexao = nullptr;
    TCodigoDescricao* m_turno = nullptr;
    bool m_umaPorDia = false;
    bool m_pesquisaTab = false;
    TMedicao m_medicao;
    bool m_mostrada = false;
    std::unique_ptr<TBarraOpcoes> m_barra;
};

extern QPointer<TFMedicaoFisica> FMedicaoFisica;
