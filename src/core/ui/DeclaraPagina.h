#pragma once

// A page of a screen declared, not built by hand: each control made from its
// declaration (DefCampos.h) or from a label, a name and a size, and put in
// the page's grid, either in the next cell of the current row (NovaLinha
// starts the next) or at a place given. Controls are made in declaration
// order, which is the order Tab visits them.
//
//   TDeclaraPagina p(paginas, "Complementos", "TabComp");
//   p.AoDeclarar = [this](QWidget* w) { m_editaveis << w; };
//   p.colunas = &m_colunas;
//   p.Caixas({TDefCaixa("Atualiza Estoque", "AtualEst", "ATUALEST"), ...}, 0);
//   p.Radio(TDefRadio("Gera Receber", "GeraRec", {"Sim", "Não"}, {"S", "N"}, "GERAREC").Padrao("N"), {0, 3});
//
// A whole page is best a table of items read by Declara:
//   const TItemPagina kComplementos[] = {
//       {TDefCaixa("Atualiza Estoque", "AtualEst", "ATUALEST"), {0, 0}},
//       {TDefCampo("Perc. Pis Cofins", "PercPC", "PERCPISCOFINS").Numerico(2)},   // next in the flow
//   };
//   p.Declara(kComplementos);

#include "core/ui/DefCampos.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <span>
#include <variant>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;
class TEditData;
class TEditNumerico;
class TGrupoRadio;

// A place in a page's grid: its row and column and the rows and columns it spans.
struct TLugar {
    int linha = 0;
    int coluna = 0;
    int linhas = 1;
    int colunas = 1;
};

// One control of a page declared as data: its declaration and where it goes.
using TDefControle = std::variant<TDefCampo, TDefCaixa, TDefRadio, TDefCombo, TDefGrade, TDefRotulo, TDefBotao>;
struct TItemPagina {
    TDefControle def;
    TLugar lugar = {-1, 0}; // a row below 0: the next cell(s) of the flow
    int largura = 1;        // in the flow, the cells the control takes
};

// The declared controls that keep a column, each with how the column's text
// is shown in it and read from it.
class TColunasDeclaradas
{
public:
    struct TColuna {
        QString coluna;
        QWidget* controle = nullptr;
        std::function<QString()> Texto;              // what is written
        std::function<void(const QString&)> Mostra;  // shows a stored text
        // What is written as the column holds it (a text, a number, a date;
        // null where the declaration says so), and a stored value shown.
        std::function<QVariant()> Valor;
        std::function<void(const QVariant&)> MostraValor;
    };
    void Adiciona(const TDefCaixa& def, QCheckBox* caixa);
    void Adiciona(const TDefRadio& def, TGrupoRadio* grupo);
    void Adiciona(const TDefCampo& def, QLineEdit* edit);
    void Adiciona(const TDefCombo& def, QComboBox* lista);
    const QList<TColuna>& Lista() const { return m_lista; }
    // Each control shows the text le(column) answers.
    void Mostra(const std::function<QString(const QString&)>& le) const;
    // Each control shows the value le(column) answers (a row's field).
    void MostraValores(const std::function<QVariant(const QString&)>& le) const;
    // The values to write, by column.
    QVariantMap Valores() const;
    // The column of a control (empty when it keeps none).
    QString Coluna(const QWidget* controle) const;

private:
    QList<TColuna> m_lista;
};

class TDeclaraPagina
{
public:
    // Declares on a page, a group box or any container, in a grid of its own.
    explicit TDeclaraPagina(QWidget* pagina);
    // Declares in the grid a page already has.
    explicit TDeclaraPagina(QGridLayout* grade);
    // Makes the page (named `nome`) as the next tab of `paginas`.
    TDeclaraPagina(QTabWidget* paginas, const QString& titulo, const QString& nome);

    QWidget* pagina;
    QGridLayout* grade;
    int linha = 0;
    int coluna = 0;
    // The row the places of a declared table count from (a table put
    // below what a page already holds).
    int linhaInicial = 0;
    // Labels above their controls (two grid rows a row of the page) instead
    // of to their left.
    bool rotuloAcima = false;
    // Each declared control passes through it (a screen keeps its own lists).
    std::function<void(QWidget*)> AoDeclarar;
    // Where the controls declared with a column are listed (none when null).
    TColunasDeclaradas* colunas = nullptr;
    // The label of the last control put in the flow (null: it had none).
    QLabel* ultimoRotulo = nullptr;

    void NovaLinha();
    // A page declared as data: each item made, placed, passed to the hook
    // and listed with its column, in the table's order; answers the controls.
    QList<QWidget*> Declara(std::span<const TItemPagina> itens);
    QList<QWidget*> Declara(std::initializer_list<TItemPagina> itens)
    {
        return Declara(std::span<const TItemPagina>(itens.begin(), itens.size()));
    }
    // Names a control and puts it, with its label when given, in the next
    // cell(s) of the row; the label is named "Lb" + name.
    template <class T>
    T* Poe(T* w, const QString& rotulo, const char* nome, int largura = 1)
    {
        Nomeia(w, nome);
        Segue(w, rotulo, largura);
        return w;
    }
    // Puts a control made elsewhere in the next cell(s), its label before
    // it (above it with rotuloAcima); answers the label.
    QLabel* Segue(QWidget* w, const QString& rotulo = QString(), int largura = 1);
    // Puts a control at a place.
    void Em(QWidget* w, TLugar lugar);
    // Puts a control made elsewhere at a place with its label there and the
    // control in the next column (the next row with rotuloAcima); answers the label.
    QLabel* Em(QWidget* w, const QString& rotulo, TLugar lugar);

    // Controls of the flow, made on the page.
    QLineEdit* Texto(const QString& rotulo, const char* nome, int tamanho, bool maiusculas = true);
    QLineEdit* SoLeitura(const char* nome);
    TEditNumerico* Numero(const QString& rotulo, const char* nome, int decimais = 2);
    TEditData* Data(const QString& rotulo, const char* nome);
    QCheckBox* Marca(const QString& texto, const char* nome);
    QPushButton* Botao(const QString& texto, const char* nome);

    // Declared controls, in the flow or at a place.
    QLineEdit* Campo(const TDefCampo& def, int largura = 1);
    // At a place: the label there, the edit in the next column (the next
    // row with rotuloAcima).
    QLineEdit* Campo(const TDefCampo& def, TLugar lugar);
    QComboBox* Combo(const TDefCombo& def, int largura = 1);
    QComboBox* Combo(const TDefCombo& def, TLugar lugar);
    QCheckBox* Caixa(const TDefCaixa& def);
    QCheckBox* Caixa(const TDefCaixa& def, TLugar lugar);
    // A column of boxes from `linhaInicial` down in `coluna`; answers the
    // row after the last.
    int Caixas(std::initializer_list<TDefCaixa> defs, int coluna, int linhaInicial = 0);
    TGrupoRadio* Radio(const TDefRadio& def);
    TGrupoRadio* Radio(const TDefRadio& def, TLugar lugar);
    QTableWidget* Grade(const TDefGrade& def, TLugar lugar);
    QTableWidget* Grade(const TDefGrade& def, int largura = 1);
    QLabel* Rotulo(const TDefRotulo& def, int largura = 1);
    QLabel* Rotulo(const TDefRotulo& def, TLugar lugar);
    QPushButton* Botao(const TDefBotao& def, int largura = 1);
    QPushButton* Botao(const TDefBotao& def, TLugar lugar);
    // A part of a window whose parts go one below the other: a container
    // of its own, without margins, added to the window's box layout (a
    // vertical one is made when the window has no layout yet).
    static TDeclaraPagina Parte(QWidget* janela);
    // A titled box at a place: its controls are declared through the
    // answer, which shares this page's hooks.
    TDeclaraPagina Grupo(const QString& titulo, const QString& nome, TLugar lugar, QGroupBox** caixa = nullptr);

    // The controls alone, made on `pai`, neither placed nor passed to the hooks.
    static QLineEdit* CriaEdit(const TDefCampo& def, QWidget* pai);
    static QCheckBox* CriaCaixa(const TDefCaixa& def, QWidget* pai);
    static TGrupoRadio* CriaRadio(const TDefRadio& def, QWidget* pai);
    static QTableWidget* CriaGrade(const TDefGrade& def, QWidget* pai);
    static QComboBox* CriaCombo(const TDefCombo& def, QWidget* pai);
    static QLabel* CriaRotulo(const TDefRotulo& def, QWidget* pai);
    static QPushButton* CriaBotao(const TDefBotao& def, QWidget* pai);
    // Letters typed in the edit turn to upper case as they are typed.
    static void ForcaMaiusculas(QLineEdit* edit);

private:
    static void Nomeia(QWidget* w, const char* nome);
    void Declarado(QWidget* w);
    QWidget* Declara(const TItemPagina& item);
    QLabel* CriaRotulo(QWidget* w, const QString& rotulo);
    // The label of a control put at a place, and the place left for it.
    TLugar Rotula(QWidget* w, const QString& rotulo, TLugar lugar);
};
