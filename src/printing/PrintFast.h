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
class TPFPreview;
class TRPFQReport;
class QTimer;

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
    void PFinalizaRelatorio();

    // Page selection, saved files and reprint.
    void PDefinePaginas(const QString& texto);
    void PDefineArquivo(const QString& nomeArquivo);
    void PReimprimePaginas();
    bool TodasPaginas = true;
    bool ReimprimeArquivo = false;
    QString ListaPaginas() const { return m_paginas; }
    QString NomeArquivoPaginas() const { return m_arquivoPaginas; }
    bool PaginaSelecionada(int pagina) const;

    // Accent conversion of text bound for the printer (code page 850).
    static QByteArray ConverteAcentos(const QString& texto);

    QString ArquivoSpool() const;
    TPFPreview* PreviewForm() const { return m_preview; }

    // Control codes of the model last started (shared by every report).
    static QString cdComprime175, cdFimComprime175, cdComprime20, cdFimComprime20, cdElite12,
        cdFimElite12, cdNegrito, cdFimNegrito, cdExpandido, cdFimExpandido, cdOitoLinhas,
        cdSeisLinhas, cdSaltoPagina;
    static void CarregaCodigos(TPrinterName modelo);

    // Port of the default printer when PrinterPort is empty.
    static QString PortaImpressoraPadrao();

private:
    void VerificaEventoNovaPagina();
    void ImprimeCabecalho();
    void ImprimeColunasCabecalho(const QString& especificacao);
    void Escreve(const QByteArray& bytes);
    void Descarrega();
    void LoopReimpressao();

    quint8 m_pcol = 0;
    QString m_paginas;
    QString m_arquivoPaginas;
    bool m_reimprimindo = false;
    bool m_apagaArquivoPaginas = false;
    bool m_noEvento = false;
    TPFPreview* m_preview = nullptr;
    QTimer* m_timer = nullptr;
};
