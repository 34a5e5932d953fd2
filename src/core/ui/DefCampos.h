#pragma once

// Declarations of the controls of a screen: an edit, a check box, a radio
// group, a grid, each with its label, object name and (where it is stored)
// its column and how the column holds it. The register pattern
// (TCadastroPadrao) and the page declaration (TDeclaraPagina) make and place
// the controls from them.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One field of a simple register in one declaration: its label and edit in
// the field panel (left to right, labels above the edits; NovaLinha starts a
// new row), its column and the checks the pattern runs for it:
//   Campo(TDefCampo("Estado", "Estado", "ESTADO").Tamanho(2).Largura(40).Maiusculas().Chave());
struct TDefCampo {
    TDefCampo(const QString& rotulo, const QString& nome, const QString& coluna = QString())
        : rotulo(rotulo), nome(nome), coluna(coluna)
    {
    }
    QString rotulo;               // label caption ("Estado")
    QString nome;                 // object name of the edit ("Estado")
    QString coluna;               // table column ("ESTADO"); empty: not stored
    int tamanho = 0;              // characters that can be typed (0: no limit)
    int largura = 0;              // display width in pixels (0: the layout's)
    bool maiusculas = false;      // letters turn to upper case as typed
    int decimais = -1;            // >= 0: a numeric edit, right-aligned, with these decimals
    QString mascara;              // input mask ("99999-999;_")
    bool chave = false;           // part of the key
    QString obrigatorio;          // warning when left empty (a numeric edit: zero); empty: may be empty
    QString consulta;             // "select 1 from T where C = :P1": the value must be found
    QString naoEncontrado;        // warning when it is not
    std::function<bool()> valida; // the register's own check, after the above
    bool novaLinha = false;       // starts a new row of fields
    bool data = false;            // a date edit; the column holds a date (empty: null)
    bool nuloSeVazio = false;     // left empty, the column is written null, not ''
    bool soLeitura = false;       // shown only: not typed in, not reached by Tab or a click
    bool senha = false;           // what is typed shows as dots
    bool zerado = false;          // a numeric edit that starts showing zero
    bool soDigitos = false;       // only the digits 0-9 can be typed

    TDefCampo& Tamanho(int n) { tamanho = n; return *this; }
    TDefCampo& Largura(int n) { largura = n; return *this; }
    TDefCampo& Maiusculas() { maiusculas = true; return *this; }
    TDefCampo& Numerico(int casas) { decimais = casas; return *this; }
    TDefCampo& Mascara(const QString& m) { mascara = m; return *this; }
    TDefCampo& Chave() { chave = true; return *this; }
    TDefCampo& Obrigatorio(const QString& msg) { obrigatorio = msg; return *this; }
    TDefCampo& Consulta(const QString& sql, const QString& msg) { consulta = sql; naoEncontrado = msg; return *this; }
    TDefCampo& Valida(std::function<bool()> f) { valida = std::move(f); return *this; }
    TDefCampo& NovaLinha() { novaLinha = true; return *this; }
    TDefCampo& Data() { data = true; return *this; }
    TDefCampo& NuloSeVazio() { nuloSeVazio = true; return *this; }
    TDefCampo& SoLeitura() { soLeitura = true; return *this; }
    TDefCampo& Senha() { senha = true; return *this; }
    TDefCampo& Zerado() { zerado = true; return *this; }
    TDefCampo& SoDigitos() { soDigitos = true; return *this; }
};

// A check box of a register, placed as Campo places an edit; with a column,
// stored "S" (checked) or "N" and shown checked for "S":
//   Caixa(TDefCaixa("Ativo", "chAtivo", "ATIVO"));
struct TDefCaixa {
    TDefCaixa(const QString& rotulo, const QString& nome, const QString& coluna = QString())
        : rotulo(rotulo), nome(nome), coluna(coluna)
    {
    }
    QString rotulo, nome, coluna;
    bool novaLinha = false;
    QString dica;                       // tool tip
    QString marcado = QStringLiteral("S"), desmarcado = QStringLiteral("N"); // what the column holds
    bool marcadaSemValor = false;       // shown checked unless the column holds the unchecked value
    bool nuloDesmarcada = false;        // unchecked, the column is written null
    bool oculta = false;                // hidden until the screen shows it
    TDefCaixa& NovaLinha() { novaLinha = true; return *this; }
    TDefCaixa& Oculta() { oculta = true; return *this; }
    TDefCaixa& Dica(const QString& d) { dica = d; return *this; }
    // The column holds these instead of "S"/"N" ("1"/"0").
    TDefCaixa& Guarda(const QString& m, const QString& d) { marcado = m; desmarcado = d; return *this; }
    // A row that never had the column (empty) shows the box checked.
    TDefCaixa& MarcadaSemValor() { marcadaSemValor = true; return *this; }
    // A column that holds the checked value or nothing (null).
    TDefCaixa& NuloDesmarcada() { nuloDesmarcada = true; return *this; }
    // The column's text for a state, and the state a column's text shows.
    QString Texto(bool m) const { return m ? marcado : desmarcado; }
    bool Marcada(const QString& texto) const
    {
        return marcadaSemValor ? texto.trimmed() != desmarcado : texto.trimmed() == marcado;
    }
};

// A radio group whose items stand for values (TGrupoRadio); with a column,
// the checked item's value is stored and shown:
//   Radio(TDefRadio("Tipo", "TpOperacao", {"Serviço", "Venda"}, {"1", "2"}, "TPOPERACAO").Colunas(2));
struct TDefRadio {
    TDefRadio(const QString& titulo, const QString& nome, const QStringList& itens, const QStringList& valores,
              const QString& coluna = QString())
        : titulo(titulo), nome(nome), itens(itens), valores(valores), coluna(coluna)
    {
    }
    QString titulo, nome;
    QStringList itens, valores;
    QString coluna;
    int colunas = 1; // buttons side by side
    bool novaLinha = false;
    QString padrao;  // shown for a stored value the group does not have, written when none is checked
    TDefRadio& Colunas(int n) { colunas = n; return *this; }
    TDefRadio& NovaLinha() { novaLinha = true; return *this; }
    TDefRadio& Padrao(const QString& v) { padrao = v; return *this; }
    // The value a column's text shows, and the column's text for a checked
    // value (empty: none).
    QString Mostrado(const QString& texto) const
    {
        return padrao.isEmpty() || valores.contains(texto) ? texto : padrao;
    }
    QString Texto(const QString& valor) const { return valor.isEmpty() || !valores.contains(valor) ? padrao : valor; }
};

// A drop-down list whose items stand for stored values; with a column, the
// chosen item's value is stored and shown (a value it does not have shows
// the default, or nothing chosen):
//   TDefCombo("Moeda", "CbMoeda", {"Real", "Dólar"}, {"R$", "US"}, "CODMOEDA").Padrao("R$");
struct TDefCombo {
    TDefCombo(const QString& rotulo, const QString& nome, const QStringList& itens, const QStringList& valores,
              const QString& coluna = QString())
        : rotulo(rotulo), nome(nome), itens(itens), valores(valores), coluna(coluna)
    {
    }
    QString rotulo, nome;
    QStringList itens, valores;
    QString coluna;
    QString padrao;
    int largura = 0; // display width in pixels (0: the layout's)
    TDefCombo& Padrao(const QString& v) { padrao = v; return *this; }
    TDefCombo& Largura(int n) { largura = n; return *this; }
};

// A grid of a register's detail lines: its column titles and, optionally,
// their widths; read-only with rows picked whole unless Editavel. In a
// register's field panel it starts a row of its own.
//   GradeLinhas(TDefGrade("GridIntCon", {"Empresa", "Conta"}).Larguras({66, 132}));
struct TDefGrade {
    TDefGrade(const QString& nome, const QStringList& titulos) : nome(nome), titulos(titulos) {}
    QString nome;
    QStringList titulos;
    QList<int> larguras;
    int linhas = 0;          // rows it starts with
    bool editavel = false;   // cells typed in, not rows picked whole
    bool estica = false;     // the last column takes the free width
    TDefGrade& Larguras(const QList<int>& l) { larguras = l; return *this; }
    TDefGrade& Linhas(int n) { linhas = n; return *this; }
    TDefGrade& Editavel() { editavel = true; return *this; }
    TDefGrade& EsticaUltima() { estica = true; return *this; }
};

// A caption standing alone: a title, or a notice the screen fills in later
// (a name shown beside a code, a warning):
//   TDefRotulo("MostraCliente");  TDefRotulo("LbTitulo", "Contas Contabeis").Quebra();
struct TDefRotulo {
    TDefRotulo(const QString& nome, const QString& texto = QString()) : nome(nome), texto(texto) {}
    QString nome, texto;
    bool quebra = false; // long texts wrap
    bool oculto = false; // hidden until the screen shows it
    TDefRotulo& Quebra() { quebra = true; return *this; }
    TDefRotulo& Oculto() { oculto = true; return *this; }
};

// A push button; Enter on it does not press the screen's default button
// (nor the button itself, unless ClicaComEnter):
//   TDefBotao("&Incluir Cheques", "BtIncCheq").Desabilitado();
struct TDefBotao {
    TDefBotao(const QString& texto, const QString& nome) : texto(texto), nome(nome) {}
    QString texto, nome;
    QString dica;              // tool tip
    bool oculto = false;       // hidden until the screen shows it
    bool desabilitado = false; // disabled until the screen enables it
    bool semFoco = false;      // not reached by Tab or a click
    bool marcavel = false;     // stays pressed until pressed again
    bool clicaComEnter = false; // Enter on it presses it, as on a dialog's buttons
    TDefBotao& Dica(const QString& d) { dica = d; return *this; }
    TDefBotao& Oculto() { oculto = true; return *this; }
    TDefBotao& Desabilitado() { desabilitado = true; return *this; }
    TDefBotao& SemFoco() { semFoco = true; return *this; }
    TDefBotao& Marcavel() { marcavel = true; return *this; }
    TDefBotao& ClicaComEnter() { clicaComEnter = true; return *this; }
};
