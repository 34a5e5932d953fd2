/*
 * Declares the customer history frame, a QWidget that also serves as IHistoricoCliente for the
 * customer screens. The host passes the code through DefineCodigoCliente, then calls
 * PMostraCliente and PMontaHistorico. The detail pages load when their tab is opened, routed
 * through the kAoAbrir table by FHistoricoCliChange. Read-only boxes are reached by name through
 * Caixa, while grids, tabs and check boxes are public pointers set by CriaPaginas.
 */
#pragma once

#include "core/ui/HistoricoCliente.h"
#include "registers/suppliers/ConsultasHistoricoCli.h"

#include <QDate>
#include <QMap>
#include <QWidget>

class QAction;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class QTabWidget;
class TEditData;
class TConexao;
class TGrupoRadio;
struct TDefGrade;
class TQueryBdeDbExpress;

// The customer's history: purchase statistics, overdue behaviour, protests,
// notary payments and the cheque summary on its page "Histórico". It writes
// nothing but the shared choice of monthly average (PARACAD.HistMedia3Meses).
struct TComprasHistoricoCli;
class TFHistoricoCli : public QWidget, public IHistoricoCliente
{
    Q_OBJECT
public:
    TFHistoricoCli(QWidget* pai, TConexao* conexao);

    // The trimmed code as DefineCodigoCliente stores it; the loaders read it through Cliente(),
    // which pads it.
    QString FCodCliente;
    bool FInicializado = false;

    QLabel* MostraNome = nullptr;
    QTabWidget* HistoricoCli = nullptr;
    TGrupoRadio* rgVisualizar = nullptr;
    QLabel* LbMedia = nullptr;
    QLabel* LbAguarde = nullptr;
    QPushButton* btAtrasos = nullptr;
    QAction *AcMediaGeral = nullptr, *AcMedia3Meses = nullptr;
    // The summary boxes by object name ("TotalCompra", "MaiorAtraso", ...).
    QLineEdit* Caixa(const QString& nome) const { return m_caixas.value(nome); }

    // The host places the frame itself.
    QWidget* Widget() override { return this; }
    void PInicializa() override;
    void DefineCodigoCliente(const QString& codigo) override { FCodCliente = codigo.trimmed(); }
    void PMostraCliente() override;
    void PMontaHistorico() override;
    // Same as pressing Atualizar on the summary page.
    void Atrasos() override { btAtrasosClick(); }
    void EscondeObservacao() override;

    void btAtrasosClick();

    // ---- detail pages
    QTableWidget *GrVencimentos = nullptr, *GrMovimentos = nullptr, *GrVendas = nullptr, *GrOrcamentos = nullptr,
                 *GrItensOrc = nullptr, *GrNotas = nullptr, *GrItensNF = nullptr, *GrCheques = nullptr,
                 *GrCreditos = nullptr, *GrTrocas = nullptr, *GrEmprestimos = nullptr, *GrCartao = nullptr,
                 *GrOrdens = nullptr, *GrServicosOS = nullptr, *GrPecasOS = nullptr;
    QTabWidget *PcOrcamentos = nullptr, *PcNotas = nullptr, *PcOS = nullptr;
    QTabBar* TbCheques = nullptr;
    QCheckBox *CkOrcBaixados = nullptr, *CkNfCanceladas = nullptr, *CkOsCancelados = nullptr,
              *CkOsVencidos = nullptr;
    QPlainTextEdit* MmObservacao = nullptr;
    QLabel *LbFoto = nullptr, *LbProcessando = nullptr;
    QPushButton *BtAnterior = nullptr, *BtProximo = nullptr, *BtPesquisarEmp = nullptr;
    TEditData *EdDataIni = nullptr, *EdDataFim = nullptr;
    TGrupoRadio* RgTipoEmprestimo = nullptr;
    // The tab whose text equals titulo exactly, or null.
    QWidget* Pagina(const QString& titulo) const;

    void PMontaVencimentos();
    void PMontaMovimentos();
    void PMontaVendas();
    void PMontaOrcamentos();
    void PMontaItensOrcamento();
    void PMontaNotasFiscais();
    void PMontaItensNF();
    void PMontaCheques();
    void PMontaCreditos();
    void PMontaTrocas();
    void PMostraFotos();
    void PCarregaImagem();
    void PassoFoto(int passo);
    void PMontaEmprestimos();
    void PMontaCartaoConvenio();
    void PMontaOrdensServico();
    void PMontaServicosOS();
    void PMontaPecasOS();
    void PAnotacoesDocumento(const QString& empresa, const QString& cliente, const QString& tipo, const QString& docto);
    void FHistoricoCliChange(int indice);
    // The summary page's figures and arrears.
    void MostraHistoricoEAtrasos();
    // The current multi-column sort list of the cheque grid; empty means the default order.
    QString FOrdemChequesAtual() const { return m_ordemCheques; }

    // The reference date of the discounted cheques: the movement date plus
    // the safety days of the point of sale.
    QDate FDataReferenciaCheques() const;

private:
    QLineEdit* NovaCaixa(QWidget* pai, const QString& nome);
    void LimpaCaixas();
    void MontaPedidos();
    void MontaOrcamentos();
    void MostraCompras(const TComprasHistoricoCli& c);
    void PMontaResumoCheques();
    void MostraCaixas(const QList<std::pair<QString, QString>>& caixas);
    void MudaMedia(const QString& valor);
    QString EmpresaEscopo() const;
    QString Cliente() const;
    TConsultasHistoricoCli Consultas() const;
    // The connection every query helper is built on.
    TConexao* m_conexao;
    // Box name to read-only edit, filled both by the summary page's declarations and by NovaCaixa.
    QMap<QString, QLineEdit*> m_caixas;
    // The customer's registration date; invalid until PMostraCliente finds the customer.
    QDate m_cadastro;
    void CriaPaginas();
    QWidget* NovaPagina(const QString& nome, const QString& titulo);
    QTableWidget* PaginaGrade(const QString& nome, const QString& titulo, const TDefGrade& def,
                              const QList<std::pair<QString, QString>>& totais = {});
    void Rodape(QWidget* pai, QGridLayout* l, int linha, const QList<std::pair<QString, QString>>& caixas);
    void CriaPaginaVencimentos();
    void CriaPaginaVendas();
    void CriaPaginaOrcamentos();
    void CriaPaginaCheques();
    void CriaPaginaNotas();
    void CriaPaginaFotos();
    void CriaPaginaEmprestimo();
    void CriaPaginaOrdensServico();
    void POrdenaCheques(int coluna);
    void MostraVendas();
    void MostraOrcamentos();
    void MostraNotas();
    void MostraCheques();
    void MostraPaginaOrcamento();
    // One row of kAoAbrir: a tab text, whether the tab needs a customer, and the member to run.
    struct TAoAbrirPagina {
        const char* titulo;
        bool soComCliente;
        void (TFHistoricoCli::*mostra)();
    };
    static const TAoAbrirPagina kAoAbrir[];
    // Cleared whenever the cheque tab changes and rebuilt by POrdenaCheques.
    QString m_ordemCheques;
    // Written by the header's event filter on each press and reset after each sort.
    bool m_ctrlCheques = false;
    // The image bytes of the customer's photos; m_foto is the index shown, kept within the list by
    // PassoFoto.
    QList<QByteArray> m_fotos;
    int m_foto = 0;
    // Due-date remarks keyed "empresa|tipo|documento", rebuilt by each PMontaVencimentos.
    QMap<QString, QString> m_anotacoesVenc;
    // Handles leaving a period date; true when the date is kept.
    bool DataSaiu(TEditData* ed, bool inicio);
};

// Installs the frame as the history of the customer screens.
void PInstalaHistoricoCliente();
