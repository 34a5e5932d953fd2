#pragma once

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "printing/PrintFast.h"
#include "printing/RelatorioPaginas.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPrintPreviewWidget;
class QProgressBar;
class QSpinBox;
class QToolButton;
class QWidget;

// Preview of a text report: the text, search, save to a text file, print to
// the report's port, or laid out on pages for a Qt printer with zoom and font.
class TPFPreview : public QDialog, public TPaginasSaida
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

    // The page sink of a previewed report.
    bool RecebeTexto() const override { return true; }
    void AdicionaLinha(const QString& linha) override { m_linhas.append(linha); }
    void LimpaTexto() override;
    bool Entrega(TPrintFast& relatorio, const QString& spool) override;
    void Recarrega(TPrintFast& relatorio, const QString& spool, const std::function<void()>& carrega) override;
    QString Texto() const;
    QStringList Linhas() const { return m_linhas; }
    void PosicionaInicio();

    // Loading progress of a reprint.
    void DefineMaximo(int maximo) override;
    void MostraCarregando(int pagina, int maximo) override;
    void Conclui() override;
    QString TextoStatus() const;
    std::function<void()> AoTemporizador; // the reprint loop
    QTimer* Temporizador() const { return m_timer; }

    // Actions of the tool bar (also reached by the buttons).
    void Sair();
    void ImprimeRelatorio();
    void SelecionaImpressora();
    void SalvaArquivo(const QString& nomeArquivo);
    // "Salvar em Arquivo TXT": asks for the file, starting in the program's folder.
    void SalvaComo();
    bool Localiza(const QString& texto);
    // The find button: asks for the text and finds its next occurrence.
    void LocalizaProximo();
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
    void DefineTamanho();
    void CopiaDoRelatorio(TPrintFast& relatorio, const QString& spool);
    void AtualizaIndicador();
    void HabilitaAcoes(bool habilita);
    void MostraZoomDaArea();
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
    QString m_textoProcurado;
};

// Makes the preview the sink of every report previewed on screen.
void RegistraVisualizacao();
