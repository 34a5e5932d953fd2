#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>

class QKeyEvent;
class QMdiArea;
#include <QMdiSubWindow>
class TSQLConnection;

// Key codes kept in UltimaTecla and passed to the lookup routines (the
// program's own numbering, the one the Windows keyboard gives).
namespace Tecla {
constexpr int Limpar = 12;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Acima = 38;
constexpr int Abaixo = 40;
constexpr int F1 = 112;
}

// The program's code for a Qt key (letters and digits as their upper-case
// character, Enter 13, Escape 27, arrows 37-40, F1-F12 112-123; 0 otherwise).
int FCodigoTecla(int teclaQt);

// True when the widget is a grid, list, memo or a combo box whose list is
// dropped down: places where Enter and Up keep their own meaning.
bool FControleTrataSetas(const QWidget* controle);
// True when some list of the form is dropped down (combo boxes, and widgets
// that set the property "listaAberta"; a key typed in a list's own window
// sets it while the form handles the key).
bool FListaAberta(const QWidget* form);

// Brings forward the pages (tab pages, stacked pages) that hold the control,
// from the outermost in, so that a control refused on a hidden page is seen
// and can take the focus.
void MostraPaginaDoControle(QWidget* controle);

// Base form of every screen. Remembers the last key in UltimaTecla (key-down
// sets it, key-up clears it); Enter moves to the next control except in grids,
// memos and open lists; Up moves to the previous one (the key becomes the Clear
// code) except in a grid, list, memo or open list; Escape closes the form unless
// a list is open (a key typed in a list is the list's); F1 to F12 call
// TeclaFuncao, which does nothing here. When it is first shown it gives every
// dbExpress dataset it owns the main connection.
// It frees itself when closed (globals that point at it are QPointers and so
// become empty).
class TFrmBasico : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmBasico(QWidget* pai = nullptr);

    // Gives the form's dbExpress datasets the main connection (ZeZidivud, or
    // the one set with DefineConexaoPrincipal). Done on the first show.
    void AtribuiConexao();
    static void DefineConexaoPrincipal(TSQLConnection* conexao);
    static TSQLConnection* ConexaoPrincipal();

    // Shows the form modally through the message service.
    int ExecutaModal();

    // Whether what the screen holds may be given up now: with an option in
    // progress it asks the question its Escape asks before typed data is
    // dropped. The main window asks every open screen before the program
    // ends. True when nothing would be lost or the user agrees.
    virtual bool PodeAbandonar() { return true; }

protected:
    // Key handler: answers true when the key was used. Subclasses override it
    // and may call the base one.
    virtual bool TrataTecla(QKeyEvent* evento);
    // F1 (1) to F12 (12). Answers true when the key was used.
    virtual bool TeclaFuncao(int numero);
    // The control the key being handled was typed in (the focused one).
    QWidget* ControleDaTecla() const;

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void childEvent(QChildEvent* evento) override;

private:
    void InstalaFiltro(QWidget* w);
    // Focuses the first control of the tab order that can take it.
    void FocaPrimeiroControle();
    bool m_conexaoAtribuida = false;
    QWidget* m_controleTecla = nullptr;
};

// Where a child window or dialog of size janela goes in the main window's
// client area (largura x altura), below the tool bar and above Panel1.
QPoint FPosicaoFilha(const QSize& janela, const QSize& areaCliente, const QSize& barraFerramentas, int alturaPanel1);

// A TFrmBasico shown as a child window of the main window's MDI area, centred
// in its client area below the tool bar.
class TFrmChildBasico : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFrmChildBasico(QWidget* pai = nullptr);

    // The main window's MDI area and the heights of its tool bar and Panel1
    // (set by the main window when it opens).
    static void DefineAreaPrincipal(QMdiArea* area, int alturaBarra, int alturaPanel1);

    // Puts the form in the MDI area (or shows it alone without one), centred.
    QMdiSubWindow* MostraFilho();
    QMdiSubWindow* JanelaFilha() const { return m_janela; }

private:
    QPointer<QMdiSubWindow> m_janela;
};
