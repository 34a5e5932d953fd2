#pragma once

#include "core/ui/FrmBasico.h"

#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class TCodigoDescricao;
class TEditData;
class TProcessando;

// Where a station text report writes: the text-report printer set up from
// the report's saved printer settings (installed by the printing library).
// The header fields are copied to the printer when the output starts.
class TSaidaRelatorio
{
public:
    virtual ~TSaidaRelatorio() = default;
    QString Title1, Title2, Left2, Left3, ColHeader1;
    int PageWidth = 86;
    bool PageHeader = true;
    bool Preview = false;
    // Loads the settings saved under the report's name and starts the
    // output; false when it could not start (the reason was shown).
    virtual bool Inicia(const QString& nomeRelatorio) = 0;
    // Sets Title1 once the output has started (it still reaches page 1).
    virtual void DefineTitulo(const QString& titulo) = 0;
    // One column of the current line; fimLinha ends it.
    virtual void Coluna(const QString& texto, int coluna, bool fimLinha) = 0;
    // Ends the current page (the next line starts a new one); an output
    // without pages ignores it.
    virtual void NovaPagina() {}
    // Ends the last page and delivers the report (preview or printer).
    virtual void Finaliza() = 0;
};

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
class TFrmRelatorioPosto : public TFrmChildBasico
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

    // The report's own controls go here (a row per call of Coloca).
    QGridLayout* PainelFiltros() const { return m_filtros; }
    void Coloca(const QString& rotulo, QWidget* controle);

    // Header fields of every report; Title2 is the period unless the report
    // words it otherwise.
    QString Title1, Title2, ColHeader1;
    int PageWidth = 86;
    // The last date check compares it with the first.
    bool ComparaDatas = false;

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
    // Builds and prints the report (the report's own).
    virtual void PImprime() = 0;
    // One step of the progress caption.
    void PProcesso();
    // Whether a build is running, and whether it was asked to stop.
    bool Imprimindo() const { return m_imprimindo; }
    bool Parar = false;

protected:
    // Inside PImprime: "Não há registro de dados para este relatório !" and
    // an empty filter.
    void SemDados();
    // Inside PImprime: sets the header fields and starts the output under the
    // form's name; a failure ends the build.
    TSaidaRelatorio& IniciaSaida();
    // Inside PImprime, after every row: the progress, pending events, and
    // true when the build must stop (the form is closing).
    bool DevePararLinha();
    // Ends the last page and delivers the report.
    void FinalizaSaida();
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
    bool ValidaCodigo(QLineEdit* edit, int digitos, const QString& sql, const QString& mensagem);
    void CarregaListas();
    void HabilitaBotoes(bool habilita);

    int m_quais;
    TTipoProgresso m_tipo;
    QGridLayout* m_filtros = nullptr;
    QList<TCodigoDescricao*> m_pares;
    int m_linha = 0;
    bool m_imprimindo = false;
    bool m_fechaPendente = false;
    bool m_finalizado = false;
    std::unique_ptr<TSaidaRelatorio> m_saida;
};
