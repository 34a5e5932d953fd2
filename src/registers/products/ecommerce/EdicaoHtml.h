#pragma once

#include "core/ui/FrmBasico.h"

#include <QWidget>

class QPlainTextEdit;
class QTextBrowser;
class QTimer;
class QToolButton;

// Tool bar that wraps the selection of a text area in HTML tags.
class TFrameInsercaoCodigoHTML : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameInsercaoCodigoHTML(QWidget* pai = nullptr);
    void DefineMemo(QPlainTextEdit* memo) { m_memo = memo; }
    void SetEnabled(bool ligado);

private:
    void Envolve(const QString& antes, const QString& depois);
    void Tag(const char* tag);
    void Cor();
    void Url(const QString& titulo, const QString& pergunta, const QString& formato);
    QPlainTextEdit* m_memo = nullptr;
};

// A text area with the tool bar and a "Visualizar" button that opens the
// pop-up editor.
class TFrameEdicaoHtml : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameEdicaoHtml(QWidget* pai = nullptr);
    QString LeHTML() const;
    void DefineHTML(const QString& texto);
    void SetEnabled(bool ligado);
    QString Titulo;

private:
    TFrameInsercaoCodigoHTML* m_barra;
    QToolButton* m_visualizar;
    QPlainTextEdit* m_meHTML;
};

// Full-window editor with a live preview of the text.
class TFPopupEdicaoHTML : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFPopupEdicaoHTML(QWidget* pai = nullptr);
    ~TFPopupEdicaoHTML() override;

    // Opens the editor modally; true and the edited text on "&Ok".
    static bool EditaHTML(const QString& titulo, QString& texto);

    int Atualizacoes() const { return m_atualizacoes; }
    QString ArquivoTemporario() const { return m_arquivo; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Atualiza();
    QTextBrowser* m_wbbPreview;
    QPlainTextEdit* m_meHTML;
    QTimer* m_tmrAtualiza;
    QString m_arquivo;
    QStringList m_linhas;
    int m_atualizacoes = 0;
};
