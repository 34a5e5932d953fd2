#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/LigaMembros.h"
#include "optics/records/Receitas.h"
#include "optics/screen/ConsultasReceitas.h"
#include "optics/screen/GradeReceitas.h"
#include "optics/screen/RegrasReceita.h"
#include "optics/screen/UnidadesReceita.h"

#include <QSet>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSet;
class TEditData;
class TGradeDados;
class TMemTable;
class TQueryBdeDbExpress;

// The prescriptions of one sale order, kept in memory for the sales screen
// (or written at once for an invoiced order), and the read-only list of a
// customer's prescriptions.
class TFormReceitas : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFormReceitas(QWidget* pai = nullptr);
    ~TFormReceitas() override;

    // The order's prescriptions edited; answers the list the caller keeps
    // (after Cancelar or Sair, the list as received). The caller then takes
    // ListaExcluidas to delete them when it saves the order. Itens holds the
    // order's lines: CodProd, Descricao, Grade ("code | description"),
    // Quantidade (text).
    TColReceitas FEditaReceitasPedido(QObject* conexao, const TColReceitas& lista, const QString& nroVenda,
                                      const QString& codVendedor, const QString& codCliente, TDataSet& itens,
                                      const QString& codPedido, const QString& codEmpresa, const QString& tipoPedido,
                                      TOpcao operacao);
    // Read-only list of the prescriptions whose patient is the customer.
    bool FConsultaReceitasCliente(QObject* conexao, const QString& codCliente);
    // Loads the customer's prescriptions before the window is run by its
    // opener (the customer register opens it by class name).
    Q_INVOKABLE void PreparaConsultaCliente(const QString& codCliente);

    QString NivelAcesso = QStringLiteral("3");
    TColReceitas Lista;
    TColReceitas ListaOriginal;
    TColReceitas ListaExcluidas;
    TUnidadesReceita Unidades;
    TMaquinaOpcao OperacaoReceita;
    // Prints the marked prescriptions (all when none is marked); soParcial
    // fixes the choice on the prescriptions alone.
    std::function<void(TFormReceitas& form, bool soParcial)> ImprimeReceitas;
    TMemTable* kbmReceitas = nullptr;

    // Header
    QLineEdit* NroVenda = nullptr;
    QLineEdit* CodVendedor = nullptr;
    QLineEdit* MostraVendedor = nullptr;
    TEditData* DataPrevistaEntrega = nullptr;
    TEditData* DataEntrega = nullptr;
    QTabWidget* pgcReceitas = nullptr;
    QWidget* TabSheetConsulta = nullptr;
    QWidget* TabSheetGraus = nullptr;
    // Consulta
    TEditData* DataReceita = nullptr;
    QLineEdit* CodMedico = nullptr;
    QLineEdit* MostraMedico = nullptr;
    QLineEdit* CodCliente = nullptr;
    QLineEdit* MostraCliente = nullptr;
    QLineEdit* Cor = nullptr;
    QLineEdit* Observacao = nullptr;
    QLineEdit* Tratamento = nullptr;
    TEditData* DataProgLaboratorio = nullptr;
    QCheckBox* ChkAguardandoReceita = nullptr;
    QComboBox* MostraStatusReceita = nullptr;
    TEditData* DataSaidaLab = nullptr;
    TEditData* DataEntregaReceita = nullptr;
    QCheckBox* ChkReceitaCancelada = nullptr;
    QPushButton* BtCadMedico = nullptr;
    QPushButton* BtCadCliente = nullptr;
    // Graus
    QComboBox* Produto[TItensReceita::NumOlhos] = {};
    QLineEdit* Medidas[TItensReceita::NumOlhos][TItensReceita::NumMedidas] = {};
    QCheckBox* LenteEquilibrio[TItensReceita::NumOlhos] = {};
    // List
    TGradeDados* GridReceitas = nullptr;
    QCheckBox* CheckMarcarTodos = nullptr;
    // Buttons
    QPushButton *BtInc = nullptr, *BtAlt = nullptr, *BtExc = nullptr, *btOk = nullptr, *btCancelar = nullptr,
                *BtSair = nullptr;
    QPushButton *BtIncOft = nullptr, *BtAltOft = nullptr, *BtExcOft = nullptr, *btImprimirOft = nullptr,
                *btGravarOft = nullptr, *BtCancelaOftal = nullptr;
    QLabel* BarraStatus = nullptr;

    // Marked rows (for printing), by code and branch.
    bool Marcada(int linha) const;
    void AlternaMarca(int linha);

    // Routines of the entry.
    void PLimpaCampos();
    void PMostraReceita();
    // The fields of both pages (and their buttons) open or closed.
    void PHabilitaAbas(bool habilita);
    void PAlternaBotoes();
    // Each button enabled or disabled as the state says.
    void AplicaBotoes(const TBotoesReceita& estado);
    void PPreencheGrade();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void showEvent(QShowEvent* evento) override;

private:
    void CriaTela();
    void Conecta();
    void AbreStatus();
    QString Nome(const QString& tabela, const QString& chave, const QString& valor) const;
    TConsultasReceitas Consultas() const;
    bool PedidoFaturado() const { return m_faturado; }
    PReceita ReceitaAtual() const;
    TTelaReceita LeTela() const;
    void EscreveTela(const TTelaReceita& t);
    bool MostraFalha(const TFalhaReceita& falha);
    TRegrasReceita Regras() const;
    bool RegraDeSaida(QWidget* campo);
    // The doctor's or the customer's code left with Enter: an empty one
    // opens the search (nothing chosen: back to the code); the code checked
    // shows its name. The customer's code is written only once accepted,
    // and its name cleared when none is chosen or the code is refused.
    struct TCampoCodigo {
        QLineEdit* codigo;
        QLineEdit* nome;
        QString TTelaReceita::*campoCodigo;
        QString TTelaReceita::*campoNome;
        bool (TRegrasReceita::*valida)(TTelaReceita&, TFalhaReceita&) const;
        bool limpaNome;
    };
    bool SaidaCodigo(const TCampoCodigo& c, const std::function<QString()>& pesquisa, const TRegrasReceita& regras,
                     TTelaReceita& t);
    void AplicaStatus();

    void BtAltClick();
    void BtExcClick();
    void btOkClick();
    void btCancelarClick();
    void BtSairClick();
    void BtIncOftClick();
    void BtAltOftClick();
    void BtExcOftClick();
    void BtCancelaOftalClick();
    void FechaReceita();
    void btGravarOftClick();
    void btImprimirOftClick();
    void PConfirmaReceita(const QDate& prevista);
    bool GravaPedidoFaturado();
    static const TCliqueMembro<TFormReceitas> kCliques[];

    QObject* m_conexao = nullptr;
    QString m_codPedido;
    QString m_tipoPedido = QStringLiteral("55");
    QString m_codEmpresa;
    QString m_codClientePedido;
    QString m_nomeClientePedido;
    bool m_temPedido = false;
    bool m_faturado = false;
    bool m_consultaCliente = false;
    bool m_ok = false;
    TMarcasReceitas m_marcas;
    QStringList m_statusCodigos;
};
