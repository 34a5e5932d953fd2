#pragma once

#include <QByteArray>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/Excecoes.h"

class QFile;
class QTimer;
class TPrintFast;

// Printer models; the order is the one stored in RELATORP by name.
enum class TPrinterName {
    pfPadraoIBM,
    pfDeskjet500,
    pfDeskjet600,
    pfRima,
    pfEpson9pinos,
    pfEmiliaPS,
    pfEpsonStylusC2,
    pfCanonBJC4000,
    pfEpson24pinos
};

// Name of a model as stored in RELATORP ("pfEpson9pinos"), and back.
QString NomeModeloImpressora(TPrinterName modelo);
bool ModeloImpressoraPorNome(const QString& nome, TPrinterName& modelo);

// Input/output failure of the printer output (port busy, folder missing).
class EInOutError : public Exception
{
public:
    using Exception::Exception;
};

// Page header texts of a text report.
class THeaderData
{
public:
    int FirstPage = 1;
    bool PrintDateTime = true;
    bool PrintPageNumber = true;
    QString Title1, Title2, Title3, Title4;
    QString Right2, Left2, Right3, Left3, Right4, Left4;
    // "Heading,column;Heading,column", e.g. "Codigo,000;Descricao,028".
    QString ColHeader1, ColHeader2, ColHeader3;
};

// Settings of printing through a Qt (Windows) printer.
class TPrintWin
{
public:
    TPrintWin();
    bool PrintForWindows = false;
    QFont Font;
    qint16 LineSpace = 20;
    enum TOrientacao { Retrato, Paisagem };
    TOrientacao Orientation = Retrato;
    // When set, printing through the Qt printer writes this PDF file instead
    // of using the default printer (unattended runs and tests).
    QString ArquivoPdf;
};

// Printing settings of this station, from "Dudorer.ini" (section Impressao)
// in the program folder, unless a value is set here (unattended runs, tests):
// - PastaSaida: the only folder where a port may name a file (default: the
//   system's temporary folder);
// - ComandoLp: the program that hands a report to a print queue (default
//   /usr/bin/lp);
// - TempoLimiteLp: seconds that program may take (default 30).
struct TAjustesImpressao {
    QString PastaSaida;
    QString ComandoLp;
    int TempoLimiteLp = 0;
};
TAjustesImpressao& AjustesImpressao();
QString FPastaSaidaImpressao();
QString FComandoLp();
int FTempoLimiteLpMs();

// How the port of a report's settings is reached. The port is free text of
// a table every terminal shares: only printer devices, print queues and
// files inside the output folder are accepted, never a database file.
struct TDestinoPorta {
    enum TTipo { Recusado, Dispositivo, Arquivo, Fila, FilaPadrao };
    TTipo Tipo = Recusado;
    QString Caminho; // device or file path, or queue name
    QString Erro;    // why it was refused
};
// Empty port: the system's default print queue; "LPT1".."LPT9" and
// "COM1".."COM4" are the devices /dev/lp0.. and /dev/ttyS0..; /dev/lp*,
// /dev/usb/lp* and serial /dev/tty* devices as named; a path (with "/"):
// a file inside the output folder (a relative one is taken inside it); any
// other plain name: a print queue.
TDestinoPorta FDestinoPorta(const QString& porta);

// Where the pages of a text report go besides the printer bytes. The engine
// writes the bytes for the printer to the port, or to a spool file when the
// report goes elsewhere; it hands each line of text as shown (no control
// codes, accents as written) to the sink when the sink takes text, and at
// delivery hands it the spool. The preview is one sink; a print queue, a
// Qt printer (or PDF file) and a port are the others.
class TPaginasSaida
{
public:
    virtual ~TPaginasSaida() = default;
    // The sink takes the text lines (and the page padding of the preview).
    virtual bool RecebeTexto() const { return false; }
    virtual void AdicionaLinha(const QString& linha) { Q_UNUSED(linha); }
    virtual void LimpaTexto() {}
    // A finished report: its printer bytes are in spool (empty when they
    // went straight to a port). False when the output could not be handed
    // over (the sink said why).
    virtual bool Entrega(TPrintFast& relatorio, const QString& spool) = 0;
    // Reprint of a saved page file: carrega writes the pages and delivers.
    // The preview runs it from its own modal loop, showing the progress.
    virtual void Recarrega(TPrintFast& relatorio, const QString& spool, const std::function<void()>& carrega)
    {
        Q_UNUSED(relatorio);
        Q_UNUSED(spool);
        carrega();
    }
    virtual void DefineMaximo(int maximo) { Q_UNUSED(maximo); }
    virtual void MostraCarregando(int pagina, int maximo)
    {
        Q_UNUSED(pagina);
        Q_UNUSED(maximo);
    }
    // The reprint finished loading.
    virtual void Conclui() {}
};

// The sink a report previewed on screen gets (set by the preview).
using TFabricaVisualizacao = std::function<std::unique_ptr<TPaginasSaida>(TPrintFast& relatorio)>;
void DefineFabricaVisualizacao(TFabricaVisualizacao fabrica);
// The sink that prints through the system's printer (Qt printing), for the
// reports printed "for Windows" and a preview without a screen; set by the
// screens' printing side. Without it such a report is not printed.
void DefineFabricaImpressoraQt(TFabricaVisualizacao fabrica);

// The page file: every recorded line of every printed page, with start and
// end markers, so that chosen pages can be printed again later.
class TFilePage
{
public:
    TFilePage();
    ~TFilePage();

    QString NomeArquivo;

    bool CriaParaGravar();
    bool AbreParaLer();
    void GravaLinha(int pagina, int linha, const QString& texto);
    void FechaGravacao();
    int NumeroPaginas() const;
    bool TextoPagina(int pagina, QString& texto);
    void Apaga();
    bool Desligado() const { return m_desligado; }

private:
    std::unique_ptr<QFile> m_arquivo;
    QByteArray m_buffer;
    QStringList m_linhas; // the file, when opened for reading
    bool m_desligado = false;
    int m_ultPagina = -1;
    int m_ultLinha = 0;
    int m_posicao = 0; // next line of a forward scan
    void Descarrega();
    void Escreve(const QString& linha);
};

// The text-report printer: lines at fixed columns, page header and page
// breaks, printer control codes, code-page 850 accents; output to a port or
// device name, to the preview or to a Qt printer; page file and reprint.
class TPrintFast : public QObject
{
    Q_OBJECT
public:
    explicit TPrintFast(QObject* dono = nullptr);
    ~TPrintFast() override;

    // Raised when a new page is about to receive its first line.
    std::function<void(TPrintFast& sender, int& novaPagina)> OnBeforeNewPage;

    bool PageHeader = true;
    int PageNumber = 0;
    int LineNumber = 0;
    TPrinterName PrinterName = TPrinterName::pfEpson9pinos;
    THeaderData HeaderData;
    bool Preview = false;
    int QtLines = 60;
    int LinesHeader = 0;
    int LinesFooter = 0;
    int PageWidth = 80;
    QString PrinterPort;
    quint8 PRow() const { return quint8(LineNumber & 0xFF); }
    quint8 PCol() const { return m_pcol; }
    TPrintWin Windows;
    bool PrinterTermic = false;
    bool Paisagem = false;
    int Zoom = 0;
    int TamFonteWin = 0;

    // Key of the RELATORP row that configured this report.
    QString ChaveSistema, ChaveOpcaoMenu, ChaveConfigLocal;

    bool PIniciaRelatorio();
    void PImprimeColuna(const QString& codigo, const QString& texto, int coluna, bool fimLinha);
    void PImprimeTexto(const QString& texto);
    void PEnviaCodigo(const QString& codigo);
    static QString FFormataNumero(const QString& mascara, double valor);
    void PNovaPagina();
    // Delivers the report; false when the output could not be handed over
    // (the reason was shown).
    bool PFinalizaRelatorio();

    // Page selection, saved files and reprint.
    void PDefinePaginas(const QString& texto);
    void PDefineArquivo(const QString& nomeArquivo);
    void PReimprimePaginas();
    bool TodasPaginas = true;
    bool ReimprimeArquivo = false;
    // With ReimprimeArquivo the saved file is printed instead of the lines
    // the report writes: the start opens the output, the report's lines are
    // ignored and the delivery prints the saved pages. A report that must
    // build its lines even then (the sales closing) clears this.
    bool ReimpressaoAutomatica = true;
    QString ListaPaginas() const { return m_paginas; }
    QString NomeArquivoPaginas() const { return m_arquivoPaginas; }
    bool PaginaSelecionada(int pagina) const;

    // Accent conversion of text bound for the printer (code page 850).
    static QByteArray ConverteAcentos(const QString& texto);

    QString ArquivoSpool() const;
    // The sink of the report in progress (the preview when previewing).
    TPaginasSaida* Saida() const { return m_saida.get(); }
    // A sink given by the caller replaces the one the settings choose, for
    // the next report only (a headless run, a PDF file).
    void DefineSaida(std::unique_ptr<TPaginasSaida> saida) { m_saidaDada = std::move(saida); }

    // Control codes of the model last started (shared by every report).
    static QString cdComprime175, cdFimComprime175, cdComprime20, cdFimComprime20, cdElite12,
        cdFimElite12, cdNegrito, cdFimNegrito, cdExpandido, cdFimExpandido, cdOitoLinhas,
        cdSeisLinhas, cdSaltoPagina;
    static void CarregaCodigos(TPrinterName modelo);

private:
    void VerificaEventoNovaPagina();
    void ImprimeCabecalho();
    void ImprimeColunasCabecalho(const QString& especificacao);
    void Escreve(const QByteArray& bytes);
    void Descarrega();
    void LoopReimpressao();
    bool Ignorando() const { return m_reimpressaoPendente && !m_reimprimindo; }
    bool CriaSaida(TDestinoPorta& destino, bool& direto);

    quint8 m_pcol = 0;
    QString m_paginas;
    QString m_arquivoPaginas;
    bool m_reimprimindo = false;
    bool m_apagaArquivoPaginas = false;
    bool m_noEvento = false;
    bool m_entregaOk = true;
    bool m_usaSpool = false;
    bool m_reimpressaoPendente = false; // lines of the report are ignored
    bool m_linhaIgnorada = false;
    std::unique_ptr<TPaginasSaida> m_saida;
    std::unique_ptr<TPaginasSaida> m_saidaDada;
};
