#pragma once

#include <QString>

// Where a station text report writes: the text-report printer set up from
// the report's saved printer settings (installed by the printing library).
// The header fields are copied to the printer when the output starts.
class TSaidaRelatorio
{
public:
    virtual ~TSaidaRelatorio() = default;
    QString Title1, Title2, Title3, Left2, Left3, Right2, Right3, ColHeader1, ColHeader2;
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
    // Ends the current page; the next line starts a new one.
    virtual void NovaPagina() {}
    // Ends the last page and delivers the report (preview or printer).
    virtual void Finaliza() = 0;
    // After Inicia: when the destination asked to print a file saved
    // earlier, prints it and answers true (the report writes nothing).
    virtual bool ReimprimeSalvo() { return false; }
};

// What a report body writes with: the header fields, the output started
// under the report's name, and the pace of the build (the frame gives it;
// a report's own class takes it and knows no window).
class TConstrucaoRelatorio
{
public:
    virtual ~TConstrucaoRelatorio() = default;
    // Header fields of every report; Title2 is the period unless the report
    // words it otherwise.
    QString Title1, Title2, Title3, ColHeader1, ColHeader2, Right2, Right3;
    int PageWidth = 86;
    // Off for reports that draw their own sheet heading.
    bool PageHeader = true;
    // Sets the header fields and starts the output; a failure ends the build.
    virtual TSaidaRelatorio& IniciaSaida() = 0;
    // After every row: the progress, pending events, and true when the build
    // must stop.
    virtual bool DevePararLinha() = 0;
    // Ends the last page and delivers the report.
    virtual void FinalizaSaida() = 0;
    // Before each detail line: true (after writing the interruption) when the
    // user asked to stop.
    virtual bool Interrompeu() = 0;
    // Pending window events (repaint, Escape, the close box) inside a build.
    virtual void ProcessaEventos() = 0;
    // Whether the build was asked to stop (the form is closing).
    virtual bool Parado() const = 0;
    // "Não há registro de dados para este relatório !" and an empty filter.
    virtual void SemDados() = 0;
    // The progress bar of the build, where the frame has one: its end, and
    // the step reached.
    virtual void DefineProgresso(int maximo) = 0;
    virtual void AvancaProgresso(int passo) = 0;
    // One more step of the build's gauge (it wraps at its end).
    virtual void PassoProgresso() {}
};
