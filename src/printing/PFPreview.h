#pragma once

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "printing/PrintFast.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPrintPreviewWidget;
class QProgressBar;
class QSpinBox;
class QToolButton;
class QWidget;

// The page report: the report's text laid out on A4 pages of a Qt printer,
// one block of "lines per page" lines on each page, in a fixed-pitch font.
class TRPFQReport
{
public:
    TRPFQReport();

    QString Texto;
    int LinhasPorPagina = 60;
    int CaracteresPorLinha = 80;
    int TamanhoFonte = 0; // points; 0 = fit the page
    bool Paisagem = false;
    QFont Fonte;

    // Sets the page (A4, margins) and orientation of the printer.
    void PreparaImpressora(QPrinter& impressora) const;
    // Fits the font size when it is 0 (and remembers it); draws every page.
    void Imprime(QPrinter& impressora);
    // Pages of the last layout.
    int Paginas() const { return m_paginas; }
    // Font size fitted for the printer's page (does not draw).
    int AjustaFonte(QPrinter& impressora);

private:
    QStringList Blocos() const;
    int m_paginas = 0;
};

// Preview of a text report: the text, search, save to a text file, print to
// the report's port, or laid out on pages for a Qt printer with zoom and font.
class TPFPreview : public QDialog
{
    Q_OBJECT
public:
    explicit TPFPreview(TPrintFast* dono);
    ~TPFPreview() override;

    QString Path;
    bool Win = false;
    qint16 RowSp = 20;
    TPrintWin::TOrientacao Orientation = TPrintWin::Retrato;
    int LinhasPorPagina = 60;
    int CaracteresPorLinha = 80;
    bool Carregando = false;

    // The report's own printer component (printing from the preview).
    TPrintFast* Impressora() const { return m_impressora; }
    TPrintFast* Dono() const { return m_dono; }

    void AdicionaLinha(const QString& linha) { m_linhas.append(linha); }
    void LimpaTexto();
    QString Texto() const;
    QStringList Linhas() const { return m_linhas; }
    void PosicionaInicio();

    // Loading progress of a reprint.
    void DefineMaximo(int maximo);
    void MostraCarregando(int pagina, int maximo);
    void Conclui();
    QString TextoStatus() const;
    std::function<void()> AoTemporizador; // the reprint loop
    QTimer* Temporizador() const { return m_timer; }

    // Actions of the tool bar (also reached by the buttons).
    void Sair();
    void ImprimeRelatorio();
    void SelecionaImpressora();
    void SalvaArquivo(const QString& nomeArquivo);
    bool Localiza(const QString& texto);
    void DefineModoWindows(bool ligado);
    bool ModoWindows() const;
    void DefineZoom(int zoom);
    void DefineFonte(int tamanho);
    int ZoomAtual() const;
    int FonteAtual() const;
    QString IndicadorPagina() const;
    TRPFQReport* Relatorio() const { return m_relatorio.get(); }
    QPlainTextEdit* Editor() const { return m_texto; }

    // Printer used in Windows mode (a PDF file when the report names one).
    QPrinter& ImpressoraQt();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void MontaTela();
    void AtualizaIndicador();
    void SalvaConfiguracao();
    void PreparaRelatorio();

    TPrintFast* m_dono;
    TPrintFast* m_impressora;
    QStringList m_linhas;
    QPlainTextEdit* m_texto = nullptr;
    QPlainTextEdit* m_selecao = nullptr;
    QCheckBox* m_ckWindows = nullptr;
    QWidget* m_painelWindows = nullptr;
    QToolButton* m_btSair = nullptr;
    QToolButton* m_btImprime = nullptr;
    QToolButton* m_btSeleciona = nullptr;
    QToolButton* m_btSemAcao = nullptr;
    QToolButton* m_btSalva = nullptr;
    QToolButton* m_btLocaliza = nullptr;
    QSpinBox* m_zoom = nullptr;
    QSpinBox* m_fonte = nullptr;
    QLabel* m_indicador = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progresso = nullptr;
    QPrintPreviewWidget* m_area = nullptr;
    QTimer* m_timer = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<TRPFQReport> m_relatorio;
    bool m_ajustandoZoom = false;
};
