#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <type_traits>

#include "core/MaquinaOpcao.h"

class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;
class TSaidaRelatorio;

// One button of an option row declared as data: the screen's member that
// keeps it, its name and text, the F-key that clicks it (0: none) and what
// its click runs on the screen (none: the screen connects it).
//   const TBotaoBarra<TFTela> TFTela::kBotoes[] = {
//       {&TFTela::BtInc, "BtInc", "&Inclusão", 2, FIniciaOpcao(&TFTela::IniciaOpcao, TOpcao::Inclusao)},
//       {&TFTela::BtOk, "BtOk", "&Ok", 9, &TFTela::BtOkClick},
//       {&TFTela::BtSair, "BtSair", "&Sair", 0, &QWidget::close},
//   };
template <class Tela>
struct TBotaoBarra {
    QPushButton* Tela::*membro;
    const char* nome;
    const char* texto; // UTF-8
    int tecla = 0;
    std::function<void(Tela&)> acao = {};
};

// A click that runs a member of the screen with a value (a step to take).
template <class Tela, class Valor>
std::function<void(Tela&)> FChamaCom(void (Tela::*membro)(Valor), std::type_identity_t<Valor> valor)
{
    return [membro, valor](Tela& tela) { (tela.*membro)(valor); };
}
// The click of an option button: the screen's member that starts an option.
template <class Tela>
std::function<void(Tela&)> FIniciaOpcao(void (Tela::*inicia)(TOpcao), TOpcao opcao)
{
    return FChamaCom(inicia, opcao);
}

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
    // The buttons of a table, in its order, each kept in its member.
    template <class Tela>
    void Botoes(Tela* tela, std::span<const TBotaoBarra<std::type_identity_t<Tela>>> botoes)
    {
        for (const TBotaoBarra<Tela>& b : botoes) {
            std::function<void()> clique;
            if (b.acao)
                clique = [tela, acao = b.acao] { acao(*tela); };
            Botao(tela->*b.membro, b.nome, QString::fromUtf8(b.texto), std::move(clique), b.tecla);
        }
    }
    // F`tecla` clicks a button placed elsewhere on the screen.
    void Tecla(int tecla, QPushButton* botao) { m_teclas.insert(tecla, botao); }
    // F`numero`: clicks its button when enabled; true when the table has the
    // key (taken even with the button disabled).
    bool TeclaFuncao(int numero) const;
    // The same where buttons hide: its button is clicked when enabled and
    // shown, and only then is the key taken.
    bool TeclaFuncaoVisivel(int numero) const;

    // The search grid: read-only, whole rows selected, a double click shows
    // its row through `mostra`. The screen places it.
    QTableWidget* GradePesquisa(QTableWidget*& grade, QWidget* pai, const char* nome, const QStringList& titulos,
                                std::function<void(int)> mostra);

    // The same grid in a panel of its own ("PPesq", hidden), under a caption
    // (`legenda`; with `rotulo` the caption is made, and handed back, even
    // when empty); the screen places the panel.
    QWidget* PainelPesquisa(QWidget*& painel, QTableWidget*& grade, const char* nome, const QStringList& titulos,
                            std::function<void(int)> mostra, const QString& legenda = QString(), QLabel** rotulo = nullptr);

    // Empties the search grid.
    void LimpaGrade() const;
    // Adds a row to the search grid, its texts by column.
    void LinhaGrade(const QStringList& textos) const;
    // Empties the search grid and fills it with the rows.
    void PreencheGrade(const QList<QStringList>& linhas) const;
    // Shows the filled grid (or `painel`, the panel it sits in) with its
    // first row current and the focus, every column wide enough for its
    // title and texts; a child window too narrow for them grows (within the
    // main window's area).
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

    // The same for an exit that, accepting, moves the focus on to `seguinte`.
    void EnterSegue(const QWidget* campo, std::function<bool()> saida, QWidget* seguinte)
    {
        EnterToma(campo, [saida = std::move(saida), seguinte] {
            if (saida())
                seguinte->setFocus();
        });
    }
    // Enter on a field of the table (with no list open): true when taken.
    bool EnterNoCampo(QKeyEvent* evento, const QWidget* foco) const;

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

// The header of a screen's own listing: its width, titles and column heads.
struct TCabecalhoLista {
    int largura = 86;
    QString titulo1, titulo2, colunas;
};
// A listing's output: asks the destination ("I" print, "V" preview, "C"
// cancel) and starts the output with the header, the branch and the
// system's name under the screen's name; null when cancelled or when it
// could not start (the reason was shown). With `destino` given the question
// was already asked (an empty one or "C" answers null).
std::unique_ptr<TSaidaRelatorio> FAbreSaidaLista(QWidget* tela, const TCabecalhoLista& cabecalho);
std::unique_ptr<TSaidaRelatorio> FAbreSaidaLista(QWidget* tela, const TCabecalhoLista& cabecalho, const QString& destino);
// The destination question alone ("I", "V"; "C" or empty: cancelled).
QString FDestinoLista(QWidget* tela);

// Fills a grid with the rows, their texts by column (a row shorter than the
// grid leaves its last cells without item; columns past the grid's are
// dropped); the grid keeps as many rows as given.
void PPreencheLinhas(QTableWidget* grade, const QList<QStringList>& linhas);
// The grid's texts, row by row (a cell without item reads empty).
QList<QStringList> FTextosGrade(const QTableWidget* grade);

// Clicks the button when it is enabled; true (the key is taken either way).
bool FClicaSeHabilitado(QPushButton* botao);
