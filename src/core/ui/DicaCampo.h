#pragma once

#include <QPointer>
#include <QObject>
#include <QString>

class QStatusBar;
class QWidget;

// A text on the status bar while a field has the focus. On leaving, the bar
// gets back the text it had before (or is cleared).
class TDicaCampo : public QObject
{
public:
    enum class AoSair { Limpa, Restaura, Mantem };
    static void Liga(QWidget* campo, QStatusBar* barra, const QString& dica, AoSair aoSair = AoSair::Limpa);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TDicaCampo(QWidget* campo, QStatusBar* barra, const QString& dica, AoSair aoSair);
    QPointer<QStatusBar> m_barra;
    QString m_dica;
    QString m_anterior;
    AoSair m_aoSair;
};
