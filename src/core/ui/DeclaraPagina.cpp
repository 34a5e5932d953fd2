/*
 * Builds form pages from definition structs. TDeclaraPagina creates each control and places it on
 * a QGridLayout, either flowing along the current row or at an explicit TLugar, with an optional
 * buddy label. Each control then goes to the AoDeclarar callback when one is set. When a
 * TColunasDeclaradas is attached and the definition names a column, the control is also registered
 * there with text and value closures, so Valores, Mostra and MostraValores read and show a whole
 * record by column name. Declara dispatches a TItemPagina on its variant, where a negative row
 * means flow placement; Grupo and Parte give nested builders over a group box or a part of a
 * window.
 */
#include "core/ui/DeclaraPagina.h"

#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// ---------------------------------------------------------------- columns

// A column kept as text: its value is the text, a stored value is shown as text.
static TColunasDeclaradas::TColuna ColunaDeTexto(const QString& coluna, QWidget* controle,
                                                 std::function<QString()> texto,
                                                 std::function<void(const QString&)> mostra)
{
    // The text getter and setter are stored as given. The typed Valor and MostraValor default to
    // wrapping them, with a null value shown as empty text; the Adiciona overloads replace them
    // where the control has a better type.
    TColunasDeclaradas::TColuna c{coluna, controle, texto, mostra, {}, {}};
    c.Valor = [texto] { return QVariant(texto()); };
    c.MostraValor = [mostra](const QVariant& v) { mostra(v.isNull() ? QString() : v.toString()); };
    return c;
}

void TColunasDeclaradas::Adiciona(const TDefCaixa& def, QCheckBox* caixa)
{
    // The stored text comes from def.Texto for the checked state, and a stored text checks the box
    // through def.Marcada.
    TColuna c = ColunaDeTexto(def.coluna, caixa, [def, caixa] { return def.Texto(caixa->isChecked()); },
                              [def, caixa](const QString& texto) { caixa->setChecked(def.Marcada(texto)); });
    // With nuloDesmarcada an unchecked box gives a null value and a checked one def.marcado; the
    // text form is unchanged.
    if (def.nuloDesmarcada)
        c.Valor = [def, caixa] { return caixa->isChecked() ? QVariant(def.marcado) : QVariant(); };
    m_lista.append(c);
}

void TColunasDeclaradas::Adiciona(const TDefRadio& def, TGrupoRadio* grupo)
{
    m_lista.append(ColunaDeTexto(def.coluna, grupo, [def, grupo] { return def.Texto(grupo->Valor()); },
                                 [def, grupo](const QString& texto) {
                                     // The stored text is trimmed and mapped through def.Mostrado.
                                     // A value the group does not offer clears it instead of
                                     // keeping the previous choice.
                                     const QString valor = def.Mostrado(texto.trimmed());
                                     if (def.valores.contains(valor))
                                         grupo->DefineValor(valor);
                                     else
                                         grupo->Limpa();
                                 }));
}

void TColunasDeclaradas::Adiciona(const TDefCampo& def, QLineEdit* edit)
{
    // The date and numeric edits are QLineEdits too, so they must be matched before the plain
    // branch at the end.
    if (auto* data = qobject_cast<TEditData*>(edit)) {
        TColuna c = ColunaDeTexto(def.coluna, edit, [data] { return data->Data(); },
                                  [data](const QString& t) { data->SetData(QDate::fromString(t, QStringLiteral("dd/MM/yyyy"))); });
        // The typed value is a QDate, or null while the edit is blank.
        c.Valor = [data] { return data->Vazia() ? QVariant() : QVariant(data->DataValor()); };
        c.MostraValor = [data](const QVariant& v) { data->SetData(v.isNull() ? QDate() : v.toDate()); };
        m_lista.append(c);
        return;
    }
    if (auto* numero = qobject_cast<TEditNumerico*>(edit)) {
        TColuna c = ColunaDeTexto(def.coluna, edit, [numero] { return QString::number(numero->Valor()); },
                                  [numero](const QString& t) { numero->SetValor(t.trimmed().toDouble()); });
        c.Valor = [numero] { return QVariant(numero->Valor()); };
        // A null variant converts to 0, so a null column shows a formatted zero.
        c.MostraValor = [numero](const QVariant& v) { numero->SetValor(v.toDouble()); };
        m_lista.append(c);
        return;
    }
    TColuna c = ColunaDeTexto(def.coluna, edit, [edit] { return edit->text(); },
                              [edit](const QString& t) { edit->setText(t.trimmed()); });
    if (def.nuloSeVazio)
        c.Valor = [edit] { return edit->text().trimmed().isEmpty() ? QVariant() : QVariant(edit->text()); };
    m_lista.append(c);
}

void TColunasDeclaradas::Adiciona(const TDefCombo& def, QComboBox* lista)
{
    auto escolhido = [def, lista] {
        const QString v = lista->currentIndex() < 0 ? QString() : lista->currentData().toString();
        // No current item or an item with empty data falls back to def.padrao.
        return v.isEmpty() ? def.padrao : v;
    };
    m_lista.append(ColunaDeTexto(def.coluna, lista, escolhido, [def, lista](const QString& texto) {
        int i = lista->findData(texto.trimmed());
        // A stored value not in the list selects def.padrao; if that is missing too, i stays -1
        // and the selection is cleared.
        if (i < 0 && !def.padrao.isEmpty())
            i = lista->findData(def.padrao);
        lista->setCurrentIndex(i);
    }));
}

void TColunasDeclaradas::MostraValores(const std::function<QVariant(const QString&)>& le) const
{
    for (const TColuna& c : m_lista)
        c.MostraValor(le(c.coluna));
}

QVariantMap TColunasDeclaradas::Valores() const
{
    QVariantMap valores;
    // A column registered twice keeps the value of its last control, since insert overwrites.
    for (const TColuna& c : m_lista)
        valores.insert(c.coluna, c.Valor());
    return valores;
}

void TColunasDeclaradas::Mostra(const std::function<QString(const QString&)>& le) const
{
    for (const TColuna& c : m_lista)
        c.Mostra(le(c.coluna));
}

QString TColunasDeclaradas::Coluna(const QWidget* controle) const
{
    // Answers the first registration of the control, or an empty string when it was never
    // registered.
    for (const TColuna& c : m_lista)
        if (c.controle == controle)
            return c.coluna;
    return QString();
}

// ---------------------------------------------------------------- page

TDeclaraPagina::TDeclaraPagina(QWidget* p) : pagina(p), grade(new QGridLayout(p)) {}

// The layout's parent widget becomes the page the controls are created on.
TDeclaraPagina::TDeclaraPagina(QGridLayout* g) : pagina(g->parentWidget()), grade(g) {}

TDeclaraPagina::TDeclaraPagina(QTabWidget* paginas, const QString& titulo, const QString& nome)
    : pagina(new QWidget(paginas)), grade(nullptr)
{
    pagina->setObjectName(nome);
    paginas->addTab(pagina, titulo);
    // The page is named and added to the tabs before its grid is made, so the grid belongs to the
    // new page.
    grade = new QGridLayout(pagina);
}

void TDeclaraPagina::NovaLinha()
{
    ++linha;
    coluna = 0;
}

void TDeclaraPagina::Nomeia(QWidget* w, const char* nome)
{
    if (nome)
        w->setObjectName(QString::fromLatin1(nome));
}

void TDeclaraPagina::Declarado(QWidget* w)
{
    if (AoDeclarar)
        AoDeclarar(w);
}

QLabel* TDeclaraPagina::CriaRotulo(QWidget* w, const QString& rotulo)
{
    auto* l = new QLabel(rotulo, pagina);
    // The label is named "Lb" plus the control's name, so "edtNome" gives "LbedtNome". As buddy,
    // its mnemonic moves focus to the control.
    if (!w->objectName().isEmpty())
        l->setObjectName(QStringLiteral("Lb") + w->objectName());
    l->setBuddy(w);
    return l;
}

TLugar TDeclaraPagina::Rotula(QWidget* w, const QString& rotulo, TLugar lugar)
{
    // Cleared first, so Em answers null when no label is made.
    ultimoRotulo = nullptr;
    if (rotulo.isEmpty())
        return lugar;
    ultimoRotulo = CriaRotulo(w, rotulo);
    grade->addWidget(ultimoRotulo, lugar.linha, lugar.coluna);
    // The control goes below the label or to its right: from {2,1} it goes to {3,1} with labels
    // above, or to {2,2} beside.
    if (rotuloAcima)
        ++lugar.linha;
    else
        ++lugar.coluna;
    return lugar;
}

QLabel* TDeclaraPagina::Segue(QWidget* w, const QString& rotulo, int largura)
{
    QLabel* l = nullptr;
    if (!rotulo.isEmpty()) {
        l = CriaRotulo(w, rotulo);
        // With labels above, each flow row uses two grid rows, labels on linha*2 and controls on
        // linha*2+1, so flow row 1 uses grid rows 2 and 3. Beside, the label takes a column of its
        // own.
        if (rotuloAcima)
            grade->addWidget(l, linha * 2, coluna);
        else
            grade->addWidget(l, linha, coluna++);
    }
    if (rotuloAcima)
        grade->addWidget(w, linha * 2 + 1, coluna, 1, largura);
    else
        grade->addWidget(w, linha, coluna, 1, largura);
    // The next control in the flow starts after the columns this one spans.
    coluna += largura;
    ultimoRotulo = l;
    return l;
}

void TDeclaraPagina::Em(QWidget* w, TLugar l) { grade->addWidget(w, l.linha, l.coluna, l.linhas, l.colunas); }

QLabel* TDeclaraPagina::Em(QWidget* w, const QString& rotulo, TLugar lugar)
{
    // Rotula moves the place past any label before the control is added there.
    Em(w, Rotula(w, rotulo, lugar));
    return ultimoRotulo;
}

void TDeclaraPagina::ForcaMaiusculas(QLineEdit* edit)
{
    // textEdited fires only for user edits, and setText does not emit it, so the rewrite cannot
    // recurse. The cursor is restored because setText moves it to the end.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo == texto)
            return;
        const int posicao = edit->cursorPosition();
        edit->setText(maiusculo);
        edit->setCursorPosition(posicao);
    });
}

QLineEdit* TDeclaraPagina::Texto(const QString& rotulo, const char* nome, int tamanho, bool maiusculas)
{
    auto* e = new QLineEdit(pagina);
    e->setMaxLength(tamanho);
    if (maiusculas)
        ForcaMaiusculas(e);
    return Poe(e, rotulo, nome);
}

QLineEdit* TDeclaraPagina::SoLeitura(const char* nome)
{
    auto* e = new QLineEdit(pagina);
    e->setReadOnly(true);
    // No focus, so Tab skips the read-only edit.
    e->setFocusPolicy(Qt::NoFocus);
    e->setProperty("tag", 99);
    return Poe(e, QString(), nome);
}

TEditNumerico* TDeclaraPagina::Numero(const QString& rotulo, const char* nome, int decimais)
{
    return Poe(new TEditNumerico(pagina, decimais), rotulo, nome);
}

TEditData* TDeclaraPagina::Data(const QString& rotulo, const char* nome)
{
    return Poe(new TEditData(pagina), rotulo, nome);
}

QCheckBox* TDeclaraPagina::Marca(const QString& texto, const char* nome)
{
    return Poe(new QCheckBox(texto, pagina), QString(), nome);
}

QPushButton* TDeclaraPagina::Botao(const QString& texto, const char* nome)
{
    auto* b = new QPushButton(texto, pagina);
    b->setAutoDefault(false);
    // Buttons made here are neither default for Enter nor reached by Tab.
    b->setFocusPolicy(Qt::NoFocus);
    return Poe(b, QString(), nome);
}

// ---------------------------------------------------------------- declared controls

QLineEdit* TDeclaraPagina::CriaEdit(const TDefCampo& d, QWidget* pai)
{
    // d.data wins over decimais; decimais of 0 or more gives a numeric edit; anything else a plain
    // one.
    QLineEdit* edit = d.data             ? new TEditData(pai)
                      : d.decimais >= 0 ? new TEditNumerico(pai, d.decimais)
                                        : new QLineEdit(pai);
    edit->setObjectName(d.nome);
    if (d.tamanho > 0)
        edit->setMaxLength(d.tamanho);
    if (d.largura > 0)
        edit->setFixedWidth(d.largura);
    if (d.decimais >= 0)
        edit->setAlignment(Qt::AlignRight);
    if (!d.mascara.isEmpty())
        edit->setInputMask(d.mascara);
    if (d.maiusculas)
        ForcaMaiusculas(edit);
    if (d.soLeitura) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    if (d.senha)
        edit->setEchoMode(QLineEdit::Password);
    if (d.soDigitos)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    if (auto* numero = qobject_cast<TEditNumerico*>(edit); numero && d.zerado)
        numero->SetValor(0);
    return edit;
}

QCheckBox* TDeclaraPagina::CriaCaixa(const TDefCaixa& d, QWidget* pai)
{
    auto* caixa = new QCheckBox(d.rotulo, pai);
    caixa->setObjectName(d.nome);
    if (!d.dica.isEmpty())
        caixa->setToolTip(d.dica);
    if (d.oculta)
        caixa->hide();
    return caixa;
}

QLabel* TDeclaraPagina::CriaRotulo(const TDefRotulo& d, QWidget* pai)
{
    auto* rotulo = new QLabel(d.texto, pai);
    rotulo->setObjectName(d.nome);
    rotulo->setWordWrap(d.quebra);
    if (d.oculto)
        rotulo->hide();
    return rotulo;
}

QPushButton* TDeclaraPagina::CriaBotao(const TDefBotao& d, QWidget* pai)
{
    auto* botao = new QPushButton(d.texto, pai);
    botao->setObjectName(d.nome);
    botao->setAutoDefault(d.clicaComEnter);
    if (!d.dica.isEmpty())
        botao->setToolTip(d.dica);
    if (d.semFoco)
        botao->setFocusPolicy(Qt::NoFocus);
    botao->setCheckable(d.marcavel);
    botao->setEnabled(!d.desabilitado);
    if (d.oculto)
        botao->hide();
    return botao;
}

TGrupoRadio* TDeclaraPagina::CriaRadio(const TDefRadio& d, QWidget* pai)
{
    return new TGrupoRadio(d.nome, d.titulo, d.itens, d.valores, pai, d.colunas);
}

QTableWidget* TDeclaraPagina::CriaGrade(const TDefGrade& d, QWidget* pai)
{
    // The column count comes from the titles; widths past the last title are ignored.
    auto* grade = new QTableWidget(d.linhas, int(d.titulos.size()), pai);
    grade->setObjectName(d.nome);
    grade->setHorizontalHeaderLabels(d.titulos);
    for (int i = 0; i < d.larguras.size() && i < d.titulos.size(); ++i)
        grade->setColumnWidth(i, d.larguras.at(i));
    if (!d.editavel) {
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    if (d.estica)
        grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}

QComboBox* TDeclaraPagina::CriaCombo(const TDefCombo& d, QWidget* pai)
{
    auto* lista = new QComboBox(pai);
    lista->setObjectName(d.nome);
    for (int i = 0; i < d.itens.size(); ++i)
        lista->addItem(d.itens.at(i), i < d.valores.size() ? d.valores.at(i) : d.itens.at(i));
    // An empty padrao leaves nothing selected, and so does a padrao not found among the data.
    lista->setCurrentIndex(d.padrao.isEmpty() ? -1 : lista->findData(d.padrao));
    if (d.largura > 0)
        lista->setFixedWidth(d.largura);
    return lista;
}

QLineEdit* TDeclaraPagina::Campo(const TDefCampo& d, int largura)
{
    QLineEdit* edit = CriaEdit(d, pagina);
    Segue(edit, d.rotulo, largura);
    // The order is create, place, callback, then register, so the callback sees the control
    // already placed.
    Declarado(edit);
    if (colunas && !d.coluna.isEmpty())
        colunas->Adiciona(d, edit);
    return edit;
}

QLineEdit* TDeclaraPagina::Campo(const TDefCampo& d, TLugar lugar)
{
    QLineEdit* edit = CriaEdit(d, pagina);
    Em(edit, Rotula(edit, d.rotulo, lugar));
    Declarado(edit);
    if (colunas && !d.coluna.isEmpty())
        colunas->Adiciona(d, edit);
    return edit;
}

QComboBox* TDeclaraPagina::Combo(const TDefCombo& d, int largura)
{
    QComboBox* lista = CriaCombo(d, pagina);
    Segue(lista, d.rotulo, largura);
    Declarado(lista);
    if (colunas && !d.coluna.isEmpty())
        colunas->Adiciona(d, lista);
    return lista;
}

QComboBox* TDeclaraPagina::Combo(const TDefCombo& d, TLugar lugar)
{
    QComboBox* lista = CriaCombo(d, pagina);
    Em(lista, Rotula(lista, d.rotulo, lugar));
    Declarado(lista);
    if (colunas && !d.coluna.isEmpty())
        colunas->Adiciona(d, lista);
    return lista;
}

QCheckBox* TDeclaraPagina::Caixa(const TDefCaixa& d)
{
    // A new row starts only when the current one already holds something, so no empty flow row is
    // left.
    if (d.novaLinha && coluna > 0)
        NovaLinha();
    QCheckBox* caixa = CriaCaixa(d, pagina);
    Segue(caixa);
    Declarado(caixa);
    if (colunas && !d.coluna.isEmpty())
        colunas->Adiciona(d, caixa);
    return caixa;
}

QCheckBox* TDeclaraPagina::Caixa(const TDefCaixa& d, TLugar lugar)
{
    QCheckBox* caixa = CriaCaixa(d, pagina);
    Em(caixa, lugar);
    Declarado(caixa);
    if (colunas && !d.coluna.isEmpty())
        colunas->Adiciona(d, caixa);
    return caixa;
}

int TDeclaraPagina::Caixas(std::initializer_list<TDefCaixa> defs, int col, int linhaInicial)
{
    int l = linhaInicial;
    for (const TDefCaixa& d : defs)
        Caixa(d, {l++, col});
    return l;
}

TGrupoRadio* TDeclaraPagina::Radio(const TDefRadio& d)
{
    if (d.novaLinha && coluna > 0)
        NovaLinha();
    TGrupoRadio* grupo = CriaRadio(d, pagina);
    Segue(grupo);
    Declarado(grupo);
    if (colunas && !d.coluna.isEmpty())
        colunas->Adiciona(d, grupo);
    return grupo;
}

TGrupoRadio* TDeclaraPagina::Radio(const TDefRadio& d, TLugar lugar)
{
    TGrupoRadio* grupo = CriaRadio(d, pagina);
    Em(grupo, lugar);
    Declarado(grupo);
    if (colunas && !d.coluna.isEmpty())
        colunas->Adiciona(d, grupo);
    return grupo;
}

QTableWidget* TDeclaraPagina::Grade(const TDefGrade& d, TLugar lugar)
{
    QTableWidget* g = CriaGrade(d, pagina);
    Em(g, lugar);
    Declarado(g);
    return g;
}

QTableWidget* TDeclaraPagina::Grade(const TDefGrade& d, int largura)
{
    QTableWidget* g = CriaGrade(d, pagina);
    Segue(g, QString(), largura);
    Declarado(g);
    return g;
}

QLabel* TDeclaraPagina::Rotulo(const TDefRotulo& d, int largura)
{
    QLabel* rotulo = CriaRotulo(d, pagina);
    Segue(rotulo, QString(), largura);
    Declarado(rotulo);
    return rotulo;
}

QLabel* TDeclaraPagina::Rotulo(const TDefRotulo& d, TLugar lugar)
{
    QLabel* rotulo = CriaRotulo(d, pagina);
    Em(rotulo, lugar);
    Declarado(rotulo);
    return rotulo;
}

QPushButton* TDeclaraPagina::Botao(const TDefBotao& d, int largura)
{
    QPushButton* botao = CriaBotao(d, pagina);
    Segue(botao, QString(), largura);
    Declarado(botao);
    return botao;
}

QPushButton* TDeclaraPagina::Botao(const TDefBotao& d, TLugar lugar)
{
    QPushButton* botao = CriaBotao(d, pagina);
    Em(botao, lugar);
    Declarado(botao);
    return botao;
}

QWidget* TDeclaraPagina::Declara(const TItemPagina& item)
{
    // A negative row selects flow placement; any other place is moved down by linhaInicial, so a
    // group of items can be shifted as a block.
    const bool noFluxo = item.lugar.linha < 0;
    TLugar lugar = item.lugar;
    lugar.linha += linhaInicial;
    return std::visit(
        [&](const auto& d) -> QWidget* {
            using T = std::decay_t<decltype(d)>;
            // The alternatives are tested in order; any remaining one, the button definition, goes
            // to Botao.
            if constexpr (std::is_same_v<T, TDefCampo>)
                return noFluxo ? Campo(d, item.largura) : Campo(d, lugar);
            else if constexpr (std::is_same_v<T, TDefCaixa>)
                return noFluxo ? Caixa(d) : Caixa(d, lugar);
            else if constexpr (std::is_same_v<T, TDefRadio>)
                return noFluxo ? Radio(d) : Radio(d, lugar);
            else if constexpr (std::is_same_v<T, TDefCombo>)
                return noFluxo ? Combo(d, item.largura) : Combo(d, lugar);
            else if constexpr (std::is_same_v<T, TDefGrade>)
                return noFluxo ? Grade(d, item.largura) : Grade(d, lugar);
            else if constexpr (std::is_same_v<T, TDefRotulo>)
                return noFluxo ? Rotulo(d, item.largura) : Rotulo(d, lugar);
            else
                return noFluxo ? Botao(d, item.largura) : Botao(d, lugar);
        },
        item.def);
}

QList<QWidget*> TDeclaraPagina::Declara(std::span<const TItemPagina> itens)
{
    QList<QWidget*> feitos;
    for (const TItemPagina& item : itens)
        feitos << Declara(item);
    return feitos;
}

TDeclaraPagina TDeclaraPagina::Grupo(const QString& titulo, const QString& nome, TLugar lugar, QGroupBox** caixa)
{
    auto* grupo = new QGroupBox(titulo, pagina);
    if (!nome.isEmpty())
        grupo->setObjectName(nome);
    Em(grupo, lugar);
    if (caixa)
        *caixa = grupo;
    // The nested builder shares only AoDeclarar and colunas; its other settings are its own, and
    // its flow starts fresh inside the group.
    TDeclaraPagina dentro(grupo);
    dentro.AoDeclarar = AoDeclarar;
    dentro.colunas = colunas;
    return dentro;
}

TDeclaraPagina TDeclaraPagina::Parte(QWidget* janela)
{
    // An existing box layout of the window is reused; otherwise a vertical one is made, and the
    // new part is added after what it holds.
    auto* caixa = qobject_cast<QBoxLayout*>(janela->layout());
    if (!caixa)
        caixa = new QVBoxLayout(janela);
    auto* parte = new QWidget(janela);
    caixa->addWidget(parte);
    TDeclaraPagina p(parte);
    // No margins, so the part's grid lines up with the window's other contents.
    p.grade->setContentsMargins(0, 0, 0, 0);
    return p;
}
