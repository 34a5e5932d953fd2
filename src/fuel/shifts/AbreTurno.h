#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"
#include "fuel/shifts/ConsultasAbreTurno.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TCodigoDescricao;
class TConexao;
class TEditData;

// "Abertura de Turno": puts a group of attendants on duty for one shift over
// a window of time, one MVTURNO row per attendant, each with a control
// number of its own and all with one opening number.
class TFAbreTurno : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFAbreTurno(QWidget* pai = nullptr);

    TEditData *DataIni = nullptr, *DataFim = nullptr;
    QLineEdit *HoraIni = nullptr, *HoraFim = nullptr;
    QLineEdit* CodTurno = nullptr;
    QComboBox* MostraTurno = nullptr;
    QListWidget* ListaFrentistas = nullptr;
    QWidget* PPesq = nullptr;
    QTableWidget* GridTurnos = nullptr;
    QPushButton *BtIncluir = nullptr, *BtAlterar = nullptr, *BtExcluir = nullptr, *BtConsultar = nullptr,
                *BtImprimir = nullptr, *BtPesquisar = nullptr, *BtOk = nullptr, *BtCancelar = nullptr,
                *BtAnterior = nullptr, *BtProximo = nullptr, *BtSair = nullptr;
    QLabel* Status = nullptr;

    TMaquinaOpcao Opcao; // the option and its phase
    bool Carregado = false;
    // The control numbers of the loaded opening, as the login context keeps them.
    QString ListaControles;

    // Opens the rows of the branch with the given window (and the other
    // filters, each optional); true when there are rows.
    bool FMontaSqlAbreTurno(const QString& codEmpresa, const QString& dataIni, const QString& horaIni,
                            const QString& dataFim, const QString& horaFim, const QString& codTurno = QString(),
                            const QString& codVendedor = QString(), const QString& numOrd = QString(),
                            const QString& controle = QString(), const QString& status = QString());
    // Whether another opening of the branch has that shift on a day of the
    // period (the opening being altered left out).
    bool FVerificaTurnoDia(const QString& dataIni, const QString& dataFim, const QString& codTurno);
    void PMostraDados(bool mostraJanela);

    // Rows of the last FMontaSqlAbreTurno: NUMORD, CONTROLE, CODVENDEDOR, CODTURNO, STATUS and window.
    using TLinha = TLinhaAbreTurno;
    QList<TLinha> Linhas;

protected:
    bool event(QEvent* e) override;
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    void IniciaOpcao(TOpcao opcao);
    void Cancela();
    void HabilitaCampos(bool habilita);
    void LimpaCampos();
    void EstadoOcioso();
    bool ValidaDataIni();
    bool ValidaDataFim();
    bool ValidaHoraIni();
    bool ValidaHoraFim(bool comPasso);
    bool ValidaTurno(bool noOk);
    bool ValidaFrentistas();
    bool PassoHoraFim();
    bool GuardaMovimentos();
    void BtOkClick();
    bool PGravaMvTurno();
    void CarregaFrentistas();
    // Deletes the loaded opening (after the question when asked); true when deleted.
    bool PExcluiMvTurno(bool pergunta);
    void Pesquisa();
    void CarregaLinhaGrade(int linha);
    void PreparaCarregado();
    QStringList Controles() const;
    QString NumOrdCarregado() const;
    TConsultasAbreTurno Consultas() const { return TConsultasAbreTurno(m_conexao); }

    // The option buttons, in the row's order.
    static const TBotaoBarra<TFAbreTurno> kBotoes[];
    TConexao* m_conexao = nullptr;
    TCodigoDescricao* m_turno = nullptr;
    bool m_ativacaoLigada = false;
    std::unique_ptr<TBarraOpcoes> m_barra;
};

extern QPointer<TFAbreTurno> FAbreTurno;
