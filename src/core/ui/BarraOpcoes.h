#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QTableWidget;
class QWidget;

// The skeleton of a screen that builds its own option buttons: the row of
// buttons (each named, never the dialog's default, its click connected), the
// F-key table that clicks them, the search grid with its stepping and the
// keys every such screen treats alike (Enter on the grid, Esc).
class TBarraOpcoes
{
public:
    explicit TBarraOpcoes(QWidget* tela);

    // The row the next buttons go to; the screen places it (a screen with two
    // rows places the first, then gives the second).
    QHBoxLayout* Linha() const { return m_linha; }
    void DefineLinha(QHBoxLayout* linha) { m_linha = linha; }

    // A button at the end of the row; `acao` runs on its click (none: the
    // screen connects it) and F`tecla` clicks it (0: no key).
    QPushButton* Botao(QPushButton*& botao, const char* nome, const QString& texto,
                       std::function<void()> acao = {}, int tecla = 0);
    // F`tecla` clicks a button placed elsewhere on the screen.
    void Tecla(int tecla, QPushButton* botao) { m_teclas.insert(tecla, botao); }
    // F`numero`: clicks its button when enabled; true when the table has the
    // key (taken even with the button disabled).
    bool TeclaFuncao(int numero) const;

    // The search grid: read-only, whole rows selected, a double click shows
    // its row through `mostra`. The screen places it.
    QTableWidget* GradePesquisa(QTableWidget*& grade, QWidget* pai, const char* nome, const QStringList& titulos,
                                std::function<void(int)> mostra);

    // Empties the search grid.
    void LimpaGrade() const;
    // Adds a row to the search grid, its texts by column.
    void LinhaGrade(const QStringList& textos) const;
    // Shows the filled grid (or `painel`, the panel it sits in) with its
    // first row current and the focus.
    void AbreGrade(QWidget* painel = nullptr) const;

    // How Anterior and Próximo step through the search grid: past either end
    // they wrap (with a beep when `bipa`); an empty grid warns `vazia` (none:
    // nothing happens) and then runs `semLinhas`. The row stepped to is shown
    // by `mostra` (none: as the double click shows it).
    struct TPasso {
        QString vazia;
        bool bipa = false;
        std::function<void()> semLinhas;
        std::function<void(int)> mostra;
    };
    // Connects the two buttons to the stepping.
    void Passo(QPushButton* anterior, QPushButton* proximo, TPasso passo);

    // Enter on `campo` (with no list open) runs `saida`, the field's exit:
    // true takes the key, false passes it on (to the next field).
    void Enter(const QWidget* campo, std::function<bool()> saida) { m_enter.insert(campo, std::move(saida)); }
    // The same for an exit that places the focus itself: the key is always taken.
    void EnterToma(const QWidget* campo, std::function<void()> saida)
    {
        Enter(campo, [saida = std::move(saida)] {
            saida();
            return true;
        });
    }

    // The keys every option screen answers alike, in this order: Enter on a
    // field of the table, Enter on the search grid (shows its current row),
    // Esc (with no list open: cancels the option when `aberta`, else closes
    // the screen). True when the key is taken.
    bool TrataTecla(QKeyEvent* evento, const QWidget* foco, bool aberta, const std::function<void()>& cancela) const;
    bool EnterNaGrade(QKeyEvent* evento, const QWidget* foco) const;
    bool Esc(QKeyEvent* evento, bool aberta, const std::function<void()>& cancela) const;

private:
    void Anda(int passo) const;

    QWidget* m_tela;
    QHBoxLayout* m_linha;
    QHash<int, QPushButton*> m_teclas;
    QHash<const QWidget*, std::function<bool()>> m_enter;
    QTableWidget* m_grade = nullptr;
    std::function<void(int)> m_mostra;
    TPasso m_passo;
};

// Clicks the button when it is enabled; true (the key is taken either way).
bool FClicaSeHabilitado(QPushButton* botao);
