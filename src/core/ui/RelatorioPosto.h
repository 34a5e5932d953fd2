#pragma once

#include "core/CodigosRelatorioPosto.h"
#include "core/ConstrucaoRelatorio.h"
#include "core/ui/FrmBasico.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QLabel;
class QWidget;
class TCodigoDescricao;
class TEditData;
class TProcessando;

// What the printing library gives the report frame: the print-destination
// question ("I" print, "V" preview, "C" cancel) and the output.
struct TImpressaoRelatorioPosto {
    std::function<QString(QWidget* form, const QString& nomeRelatorio)> PerguntaDestino;
    std::function<std::unique_ptr<TSaidaRelatorio>(QWidget* form)> CriaSaida;
};
void DefineImpressaoRelatorioPosto(TImpressaoRelatorioPosto impressao);
const TImpressaoRelatorioPosto& ImpressaoRelatorioPosto();

// The filter window every station listing derives from: the branch range,
// the period, the shift and the attendant a report asks for, Limpar [F2],
// Imprimir [F6] and Sair, the progress of the build and the print sequence
// (destination question, output start, lines, delivery). A report sets its
// filters in the constructor, adds its own controls to PainelFiltros() and
// writes PImprime.
class TFrmRelatorioPosto : public TFrmChildBasico, public TConstrucaoRelatorio
{
    Q_OBJECT
public:
    enum Filtro {
        EmpresaIni = 0x01,
        EmpresaFim = 0x02,
        Periodo = 0x04,
        Turno = 0x08,
        Vendedor = 0x10,
    };
    // Standard: the " Processando" caption; barra: a blue progress bar in
    // Panel1, and the whole form disabled while a report is built.
    enum class TTipoProgresso { Padrao, Barra };
    // Function keys: F2 Limpar, F6 Imprimir, Escape clears typed filters or
    // closes. Enter-driven: no function keys, Escape closes the form or
    // interrupts a running build, the close box is refused while a build
    // runs (the build goes on) and the filters are cleared after every print,
    // whatever the destination answer.
    enum class TVariante { TeclasFuncao, Enter };

    TFrmRelatorioPosto(QWidget* pai, int filtros, TTipoProgresso tipo = TTipoProgresso::Padrao);
    ~TFrmRelatorioPosto() override;

    QLineEdit *CodEmpresaIni = nullptr, *CodEmpresaFim = nullptr, *CodTurno = nullptr, *CodVendedor = nullptr;
    QComboBox *MostraEmpresaIni = nullptr, *MostraEmpresaFim = nullptr, *MostraTurno = nullptr,
              *MostraVendedor = nullptr;
    TEditData *DataIni = nullptr, *DataFim = nullptr;
    QPushButton *BtLimpar = nullptr, *BtImprimir = nullptr, *BtSair = nullptr;
    TProcessando* Processo = nullptr;     // standard kind
    QWidget* Panel1 = nullptr;            // progress-bar kind
    QProgressBar* BarraProgresso = nullptr;

    // Turns the form into the Enter-driven variant (call in the constructor).
    void DefineVariante(TVariante variante);
    TVariante Variante() const { return m_variante; }
    // Status-bar texts (second panel); the bar is created on first use.
    void DefineStatus(const QString& texto);
    QString TextoStatus() const;

    // The report's own controls go here (a row per call of Coloca).
    QGridLayout* PainelFiltros() const { return m_filtros; }
    void Coloca(const QString& rotulo, QWidget* controle);

    // The last date check compares it with the first.
    bool ComparaDatas = false;
    // The company and shift codes are looked up exactly as typed, with no
    // zeros put in front.
    bool CodigosComoDigitados = false;

    // ---- The frame's steps
    virtual void PLimpaCampos();
    bool FDigitouDados() const;
    // The field checks, in form order; false at the first failure.
    bool CodEmpresaIniExit2();
    bool CodEmpresaFimExit2();
    bool CodTurnoExit2();
    bool CodVendedorExit2();
    bool DataIniExit2();
    bool DataFimExit2();
    // The report's own checks, after the common ones.
    virtual bool ValidaFiltrosProprios() { return true; }
    // A register's code typed in one of the report's own filters. `nome`
    // answers the register's name for a zero-filled code, an invalid value
    // when there is none. Empty is accepted (the name beside it cleared); an
    // unknown code is refused with `recusa` (a warning when `aviso`, else a
    // notice), the code and the name cleared and the focus back; a known one
    // is shown zero-filled to `digitos` with its name beside it. Answers
    // the code (empty when none was typed), nothing when refused.
    std::optional<QString> CodigoFiltro(QLineEdit* edit, int digitos,
                                        const std::function<QVariant(const QString&)>& nome,
                                        const QString& recusa, QLineEdit* mostra = nullptr, bool aviso = false);
    // Gathers the report's data before the destination question; false
    // ends the build with nothing asked (interrupted or nothing to do).
    virtual bool PCarregaDados() { return true; }
    // Builds and prints the report (the report's own).
    virtual void PImprime() = 0;
    // One step of the progress caption.
    void PProcesso();
    // A build with no destination question (an export): the same checks,
    // running flag, failure rule and clearing of the filters as a print.
    void ExecutaConstrucao(const std::function<void()>& corpo);
    // Whether a build is running, and whether it was asked to stop.
    bool Imprimindo() const { return m_imprimindo; }
    bool Parar = false;

protected:
    // Inside PImprime: "Não há registro de dados para este relatório !" and
    // an empty filter.
    void SemDados() override;
    bool Parado() const override { return Parar; }
    void DefineProgresso(int maximo) override;
    void AvancaProgresso(int passo) override;
    void PassoProgresso() override { PProcesso(); }
    // Inside PImprime: sets the header fields and starts the output under the
    // form's name; a failure ends the build, and so does a destination that
    // reprints a saved file (printed here).
    TSaidaRelatorio& IniciaSaida() override;
    // Inside PImprime, after every row: the progress, pending events, and
    // true when the build must stop (the form is closing).
    bool DevePararLinha() override;
    // Ends the last page and delivers the report.
    void FinalizaSaida() override;
    // Inside a build, before each row: pending window events (repaint,
    // Escape, the close box), at most every 50 ms; the first call after the
    // build or its output starts always processes them.
    void ProcessaEventos() override;
    // Inside PImprime, before each detail line: when an interruption was
    // asked for, writes it on a line of its own, delivers what was printed
    // and answers true (the build must return).
    bool Interrompeu() override;
    TSaidaRelatorio* Saida() const { return m_saida.get(); }

    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

    void BtImprimirClick();

private:
    TCodigoDescricao* CriaPar(const QString& rotulo, const QString& nomeCodigo, const QString& nomeLista,
                              int tamanho);
    bool ValidaEmpresa(QLineEdit* edit, bool primeira);
    bool ValidaCodigo(QLineEdit* edit, CodigosRelatorioPosto::TTipo tipo);
    void CarregaListas();
    bool ValidaTudo();
    void HabilitaBotoes(bool habilita);

    int m_quais;
    TTipoProgresso m_tipo;
    TVariante m_variante = TVariante::TeclasFuncao;
    QStatusBar* m_status = nullptr;
    QLabel* m_textoStatus = nullptr;
    QGridLayout* m_filtros = nullptr;
    QList<TCodigoDescricao*> m_pares;
    int m_linha = 0;
    bool m_imprimindo = false;
    qint64 m_ultimosEventos = -1; // ms of the build clock at the last processing; -1: not yet
    bool m_fechaPendente = false;
    bool m_finalizado = false;
    std::unique_ptr<TSaidaRelatorio> m_saida;
};
