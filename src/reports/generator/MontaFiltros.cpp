/*
 * Builds the parameter controls of a layout inside a given panel, runs their exit checks and turns
 * their contents into named values for the report. Each FMontaFiltros call registers a
 * TConjuntoFiltros numbered above every registered set and stamps that number as a property on
 * each widget it creates. That property is how FConjuntoDoControle maps a focused widget back to
 * its set. Entries keep creation order; names starting with '*' mark tabs, labels and pick lists,
 * and the rest are the parameter inputs that validation and FValoresFiltros walk. A parameter with
 * lookup columns gets a combo filled from the database and kept in step with its input in both
 * directions.
 */
#include "reports/generator/MontaFiltros.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/ui/Componentes.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QWidget>

namespace {

// The input kind decides which exit check runs: "C" digits-only code, "D" date, "N" numeric, "T"
// any other letter or an empty type.
const char* const kTipo = "tipoParametro"; // "C", "D", "N" ou "T"
const char* const kConjunto = "conjuntoFiltros";

// Days since 30 Dec 1899 plus the time as a fraction of a day; for example, 31 Dec 1899 at 12:00
// gives 1 + 43200000/86400000 = 1.5.
double DiasDeMontaFiltros(const QDateTime& m)
{
    return double(QDate(1899, 12, 30).daysTo(m.date())) + m.time().msecsSinceStartOfDay() / 86400000.0;
}

// Nome de tabela ou coluna vindo de uma linha de layout: só entra no texto
// da consulta quando é um identificador que existe no catálogo do banco.
void VerificaIdentificador(const QString& tabela, const QString& coluna)
{
    // A letter followed by letters, digits, '_' or '$': "CLIENTES" passes, while "A B" or an empty
    // name throws before any query runs.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    for (const QString& n : {tabela, coluna})
        if (!nome.match(n).hasMatch())
            throw Exception(QStringLiteral("Nome inválido na lista de escolha do parâmetro: %1").arg(n));
    TQueryBde q;
    q.DatabaseName = QStringLiteral("roDuduriv");
    q.SQL().SetText(QStringLiteral("select count(*) as N from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T "
                                   "and RDB$FIELD_NAME = :C"));
    // Both names are upper-cased before being compared with the catalog rows.
    q.ParamByName(QStringLiteral("T")).SetAsString(tabela.toUpper());
    q.ParamByName(QStringLiteral("C")).SetAsString(coluna.toUpper());
    q.Open();
    const bool existe = q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
    q.Close();
    if (!existe)
        throw Exception(QStringLiteral("Coluna %1 da tabela %2 não existe no banco de dados.").arg(coluna, tabela));
}

// Shared failure path of the exit checks: warns, empties the field and keeps focus on it.
void Falha(QLineEdit* edit, const QString& mensagem)
{
    MsgAviso(mensagem);
    edit->clear();
    edit->setFocus();
}

} // namespace

TFGRelMontaFiltros::TFGRelMontaFiltros(QObject* dono) : QObject(dono)
{
    setObjectName(QStringLiteral("FGRelMontaFiltros"));
}

TFGRelMontaFiltros::~TFGRelMontaFiltros()
{
    // PLiberaFiltros erases the set it frees from m_registro, so taking the back each time ends
    // with an empty registry.
    while (!m_registro.empty())
        PLiberaFiltros(m_registro.back().get());
}

TConjuntoFiltros* TFGRelMontaFiltros::FMontaFiltros(const std::vector<TDefParametro>& grade, QWidget* painel)
{
    // With sets 1 and 3 registered the new set gets 4; with none it gets 1.
    int numero = 1;
    for (const auto& c : m_registro)
        numero = std::max(numero, c->numero + 1);
    auto conjunto = std::make_unique<TConjuntoFiltros>();
    conjunto->numero = numero;
    TConjuntoFiltros* r = conjunto.get();
    // The set is registered before any widget exists, so the catch below can free a partial set
    // through PLiberaFiltros.
    m_registro.push_back(std::move(conjunto));

    const QFontMetrics fm(painel->font());
    const int alturaLinha = std::max(21, fm.height() + 8);
    std::vector<const TDefParametro*> usados;
    // Grid rows with a blank parameter name get no controls at all.
    for (const TDefParametro& d : grade)
        if (!d.parametro.trimmed().isEmpty())
            usados.push_back(&d);
    try {
        QWidget* pai = painel;
        QTabWidget* paginas = nullptr;
        auto novaAba = [&]() {
            auto* aba = new QWidget;
            aba->setProperty(kConjunto, numero);
            paginas->addTab(aba, QStringLiteral("Filtros %1").arg(paginas->count() + 1));
            r->entradas.push_back({QStringLiteral("*TabSheet"), aba});
            pai = aba;
        };
        // Tabs appear only when all rows plus one do not fit: in the 188 px panel with 21 px rows,
        // seven parameters need 8*21+8 = 176 and fit, while eight need 197 and get tabs.
        if (painel->height() < int(usados.size() + 1) * alturaLinha + 8) {
            paginas = new QTabWidget(painel);
            paginas->setObjectName(QStringLiteral("PaginasFiltros"));
            paginas->setGeometry(0, 0, painel->width(), painel->height());
            paginas->setProperty(kConjunto, numero);
            r->entradas.push_back({QStringLiteral("*PageControl"), paginas});
            novaAba();
            paginas->show();
        }
        int larguraRotulo = 48;
        // All inputs start at one column, the widest description plus 16 px, at least 48 px.
        for (const TDefParametro* d : usados)
            larguraRotulo = std::max(larguraRotulo, fm.horizontalAdvance(d->descricao) + 16);
        // Altura útil de uma aba: a do painel menos a barra das abas.
        const int alturaAba = paginas ? painel->height() - paginas->tabBar()->sizeHint().height() - 4 : 0;
        int topo = 4;
        for (const TDefParametro* d : usados) {
            PCriaParametro(topo, larguraRotulo, *r, *d, pai);
            topo += alturaLinha + 4;
            // With a usable height of 150 and 21 px rows, rows sit at 4, 29, 54, 79 and 104; topo
            // then reaches 129 > 125, so the sixth goes to a new tab. No tab is opened after the
            // last parameter.
            if (paginas && alturaAba - alturaLinha - 4 < topo && d != usados.back()) {
                novaAba();
                topo = 4;
            }
        }
    } catch (...) {
        // Any failure, for example an invalid lookup name, deletes the widgets made so far and
        // unregisters the set before rethrowing, so the caller never receives a partial set.
        PLiberaFiltros(r);
        throw;
    }
    return r;
}

// Appends a label, then the input, then an optional lookup combo to the set, all on the row at
// topo.
void TFGRelMontaFiltros::PCriaParametro(int topo, int larguraRotulo, TConjuntoFiltros& conjunto,
                                        const TDefParametro& def, QWidget* pai)
{
    const QFontMetrics fm(pai->font());
    const QString nome = def.parametro.trimmed();
    auto* rotulo = new QLabel(def.descricao, pai);
    rotulo->move(8, topo + 4);
    rotulo->setProperty(kConjunto, conjunto.numero);
    rotulo->show();
    conjunto.entradas.push_back({QStringLiteral("*Label-") + nome, rotulo});

    // Only the first letter counts, upper-cased; an empty type becomes " " and, like any unknown
    // letter, takes the text branch.
    const QString tipo = def.tipo.isEmpty() ? QStringLiteral(" ") : def.tipo.left(1).toUpper();
    const int tamanho = def.tamanho.trimmed().toInt();
    // One character is the width of '_' plus 1, so a size-10 field is 10 of those plus 8 px wide.
    const int larguraCaractere = fm.horizontalAdvance(QLatin1Char('_')) + 1;
    QLineEdit* entrada = nullptr;
    if (tipo == QLatin1String("C")) {
        entrada = new QLineEdit(pai);
        if (tamanho > 0) {
            entrada->setMaxLength(tamanho);
            entrada->resize(tamanho * larguraCaractere + 8, entrada->sizeHint().height());
        }
        // Code inputs accept digits only.
        entrada->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), entrada));
        entrada->setProperty(kTipo, QStringLiteral("C"));
    } else if (tipo == QLatin1String("D")) {
        entrada = new TEditData(pai);
        entrada->resize(fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 16, entrada->sizeHint().height());
        entrada->setProperty(kTipo, QStringLiteral("D"));
    } else if (tipo == QLatin1String("N")) {
        entrada = new TEditNumerico(pai, tamanho);
        entrada->resize((tamanho + 7) * fm.horizontalAdvance(QLatin1Char('O')) + 8, entrada->sizeHint().height());
        entrada->setProperty(kTipo, QStringLiteral("N"));
    } else {
        entrada = new QLineEdit(pai);
        if (tamanho > 0) {
            entrada->setMaxLength(tamanho);
            entrada->resize(tamanho * larguraCaractere + 8, entrada->sizeHint().height());
        }
        entrada->setProperty(kTipo, QStringLiteral("T"));
    }
    // O nome do parâmetro identifica o controle (também para quem automatiza a tela).
    entrada->setObjectName(nome);
    entrada->move(larguraRotulo, topo);
    entrada->setProperty(kConjunto, conjunto.numero);
    entrada->show();
    conjunto.entradas.push_back({nome, entrada});

    const QString tabela = def.tabelaLookup.trimmed(), chave = def.chaveLookup.trimmed(),
                  listagem = def.campoListagem.trimmed();
    // The lookup is skipped only when all three lookup columns are blank; if just some are filled,
    // the empty name fails VerificaIdentificador and the whole set build fails.
    if ((tabela + chave + listagem).trimmed().isEmpty())
        return;
    VerificaIdentificador(tabela, chave);
    VerificaIdentificador(tabela, listagem);
    TQueryBde q;
    q.DatabaseName = QStringLiteral("roDuduriv");
    q.SQL().Add(QStringLiteral("select distinct ") + chave + QStringLiteral(", ") + listagem);
    q.SQL().Add(QStringLiteral("from ") + tabela);
    q.SQL().Add(QStringLiteral("order by ") + listagem);
    q.Open();
    TConjuntoFiltros::Lista lista;
    lista.parametro = nome;
    lista.descricao = def.descricao;
    auto* combo = new QComboBox(pai);
    combo->setObjectName(QStringLiteral("Lookup-") + nome);
    // Row 0 of both the combo and chaves is blank, so combo index i always matches chaves[i].
    combo->addItem(QString());
    lista.chaves << QString();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString k = q.Fields(0).AsString().trimmed();
        lista.chaves << k;
        combo->addItem(q.Fields(1).AsString().trimmed());
    }
    q.Close();
    // The combo sits 2 px right of the input and fills the parent's width minus 8 px, at least 60
    // px.
    const int esquerda = entrada->x() + entrada->width() + 2;
    combo->setGeometry(esquerda, topo, std::max(60, pai->width() - esquerda - 8), entrada->height());
    combo->setProperty(kConjunto, conjunto.numero);
    combo->show();
    conjunto.entradas.push_back({QStringLiteral("*Lookup-") + nome, combo});
    conjunto.listas.push_back(lista);

    // A lista acompanha o que se digita, e a escolha vai para o controle.
    QObject::connect(entrada, &QLineEdit::textChanged, combo, [combo, lista, entrada](const QString& texto) {
        // A maxLength below 32767, Qt's default, means a size was set, so code text is run through
        // ZeroEsquerda at that length, as CodigoExit does; text with no matching key selects the
        // blank row 0. The lambda holds its own copy of lista.
        QString t = texto.trimmed();
        if (entrada->property(kTipo).toString() == QLatin1String("C") && !t.isEmpty() && entrada->maxLength() < 32767)
            t = ZeroEsquerda(t, entrada->maxLength());
        const QSignalBlocker bloqueio(combo);
        combo->setCurrentIndex(std::max(0, int(lista.chaves.indexOf(t))));
    });
    // The set is found again from the combo's property at pick time, so nothing in the lambda
    // points at the set.
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo, nome](int) {
        LookupClick(FConjuntoDoControle(combo), nome, combo);
    });
}

// Copies the chosen row's key into the input; a numeric input gets it through FTextoParaValor, and
// the blank row writes an empty key.
void TFGRelMontaFiltros::LookupClick(TConjuntoFiltros* conjunto, const QString& nome, QComboBox* combo)
{
    const TConjuntoFiltros::Lista* lista = FLista(conjunto, nome);
    auto* entrada = qobject_cast<QLineEdit*>(FObjetoPorNome(conjunto, nome));
    if (!lista || !entrada || combo->currentIndex() < 0 || combo->currentIndex() >= lista->chaves.size())
        return;
    const QString chave = lista->chaves.at(combo->currentIndex());
    if (auto* numerico = qobject_cast<TEditNumerico*>(entrada))
        numerico->SetValor(FTextoParaValor(chave));
    else
        entrada->setText(chave);
}

// Null for widgets not made here (no property) and for widgets whose set has been released.
TConjuntoFiltros* TFGRelMontaFiltros::FConjuntoDoControle(QObject* controle) const
{
    if (!controle)
        return nullptr;
    const QVariant numero = controle->property(kConjunto);
    if (!numero.isValid())
        return nullptr;
    for (const auto& c : m_registro)
        if (c->numero == numero.toInt())
            return c.get();
    return nullptr;
}

QString TFGRelMontaFiltros::FNomeDoObjeto(TConjuntoFiltros* conjunto, QObject* objeto) const
{
    if (conjunto)
        for (const auto& e : conjunto->entradas)
            if (e.objeto == objeto)
                return e.nome;
    return {};
}

// Names are compared case-insensitively here, while FLista compares them exactly.
QObject* TFGRelMontaFiltros::FObjetoPorNome(TConjuntoFiltros* conjunto, const QString& nome) const
{
    if (conjunto)
        for (const auto& e : conjunto->entradas)
            if (e.nome.compare(nome, Qt::CaseInsensitive) == 0)
                return e.objeto;
    return nullptr;
}

const TConjuntoFiltros::Lista* TFGRelMontaFiltros::FLista(TConjuntoFiltros* conjunto, const QString& parametro) const
{
    if (conjunto)
        for (const auto& l : conjunto->listas)
            if (l.parametro == parametro)
                return &l;
    return nullptr;
}

bool TFGRelMontaFiltros::FVerificaSaida(QObject* controle)
{
    TConjuntoFiltros* conjunto = FConjuntoDoControle(controle);
    QString nome = FNomeDoObjeto(conjunto, controle);
    // Ao sair da lista de escolha vale a verificação do controle dela.
    if (nome.startsWith(QLatin1String("*Lookup-"))) {
        // "*Lookup-" has 8 characters, so mid(8) gives the parameter name and the check of that
        // parameter's input runs.
        controle = FObjetoPorNome(conjunto, nome.mid(8));
        nome = FNomeDoObjeto(conjunto, controle);
    }
    if (!conjunto || nome.isEmpty() || nome.startsWith(QLatin1Char('*')))
        return true;
    const QString tipo = controle->property(kTipo).toString();
    if (tipo == QLatin1String("C"))
        return CodigoExit(conjunto, nome, controle);
    if (tipo == QLatin1String("D"))
        return DataExit(conjunto, nome, controle);
    if (tipo == QLatin1String("T"))
        return TextoExit(conjunto, nome, controle);
    // Numeric inputs, and any control without a known kind, always pass.
    return true;
}

// Empty passes; text FSomenteDigitos rejects fails. Otherwise the text is normalized by
// ZeroEsquerda to the set maxLength, written back, and must be one of the list's keys when the
// parameter has a list.
bool TFGRelMontaFiltros::CodigoExit(TConjuntoFiltros* conjunto, const QString& nome, QObject* controle)
{
    auto* edit = qobject_cast<QLineEdit*>(controle);
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return true;
    if (!FSomenteDigitos(texto)) {
        Falha(edit, texto + QStringLiteral(" não é um código válido!"));
        return false;
    }
    const QString codigo = edit->maxLength() < 32767 ? ZeroEsquerda(texto, edit->maxLength()) : texto;
    edit->setText(codigo);
    if (const auto* lista = FLista(conjunto, nome))
        if (!lista->chaves.contains(codigo)) {
            Falha(edit, QStringLiteral("Código não encontrado!"));
            return false;
        }
    return true;
}

// The text is compared untrimmed and case-sensitively against keys that were trimmed when loaded.
bool TFGRelMontaFiltros::TextoExit(TConjuntoFiltros* conjunto, const QString& nome, QObject* controle)
{
    auto* edit = qobject_cast<QLineEdit*>(controle);
    const QString texto = edit->text();
    if (texto.trimmed().isEmpty())
        return true;
    if (const auto* lista = FLista(conjunto, nome))
        if (!lista->chaves.contains(texto)) {
            Falha(edit, lista->descricao + QStringLiteral(" não encontrado(a)!"));
            return false;
        }
    return true;
}

bool TFGRelMontaFiltros::DataExit(TConjuntoFiltros* conjunto, const QString& nome, QObject* controle)
{
    auto* edit = qobject_cast<TEditData*>(controle);
    // An empty date becomes today's date instead of failing; other input is completed by
    // CompletaData, parsed and rewritten as dd/MM/yyyy.
    if (edit->Vazia()) {
        edit->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        const QString completa = CompletaData(edit->text());
        const QDate data = FTextoParaData(completa);
        if (!data.isValid()) {
            Falha(edit, edit->text() + QStringLiteral(" não é uma data válida!"));
            return false;
        }
        edit->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (const auto* lista = FLista(conjunto, nome)) {
        bool achou = false;
        const QDate data = FTextoParaData(edit->text());
        for (const QString& k : lista->chaves)
            achou = achou || FTextoParaData(k.left(10)) == data;
        if (!achou) {
            Falha(edit, QStringLiteral("Data não encontrada!"));
            return false;
        }
    }
    return true;
}

bool TFGRelMontaFiltros::FValidaFiltros(TConjuntoFiltros* conjunto)
{
    if (!conjunto)
        return true;
    for (const auto& e : conjunto->entradas) {
        // Tabs, labels and pick lists are skipped, as are inputs already deleted (null QPointer).
        if (e.nome.isEmpty() || e.nome.startsWith(QLatin1Char('*')) || !e.objeto)
            continue;
        if (!FVerificaSaida(e.objeto))
            return false;
    }
    return true;
}

TValoresParametros TFGRelMontaFiltros::FValoresFiltros(TConjuntoFiltros* conjunto) const
{
    TValoresParametros r;
    if (!conjunto)
        return r;
    for (const auto& e : conjunto->entradas) {
        if (e.nome.isEmpty() || e.nome.startsWith(QLatin1Char('*')) || !e.objeto)
            continue;
        const QString tipo = e.objeto->property(kTipo).toString();
        TExpressao valor;
        // TEditNumerico and TEditData are QLineEdit subclasses, so they must be tested before the
        // plain QLineEdit branch or they would become strings. A numeric input without decimals is
        // truncated, so 12.9 becomes 12.
        if (auto* numerico = qobject_cast<TEditNumerico*>(e.objeto.data())) {
            if (numerico->Decimais() > 0)
                valor = std::make_unique<TFloatLiteral>(numerico->Valor());
            else
                valor = std::make_unique<TIntegerLiteral>(int32_t(std::trunc(numerico->Valor())));
        } else if (auto* data = qobject_cast<TEditData*>(e.objeto.data())) {
            if (data->Vazia()) {
                // An empty date gives the current moment but is marked empty, so the report can
                // tell it apart from a date that was typed.
                valor = std::make_unique<TDateTimeLiteral>(DiasDeMontaFiltros(QDateTime::currentDateTime()));
                valor->PMarcaVazio();
            } else {
                // A typed date counts from midnight, so its value has no fraction.
                valor = std::make_unique<TDateTimeLiteral>(DiasDeMontaFiltros(QDateTime(data->DataValor(), QTime(0, 0))));
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(e.objeto.data())) {
            valor = std::make_unique<TStringLiteral>(edit->text());
        }
        if (valor)
            r.emplace_back(e.nome, std::move(valor));
    }
    return r;
}

void TFGRelMontaFiltros::PLiberaFiltros(TConjuntoFiltros* conjunto)
{
    if (!conjunto)
        return;
    // Reverse order deletes the widgets on a tab before the tab and the tab widget; an entry
    // already deleted with its parent holds a null QPointer, and deleting null does nothing.
    for (auto it = conjunto->entradas.rbegin(); it != conjunto->entradas.rend(); ++it)
        delete it->objeto.data();
    conjunto->entradas.clear();
    for (auto it = m_registro.begin(); it != m_registro.end(); ++it)
        if (it->get() == conjunto) {
            // Erasing destroys the set itself, so the pointer passed in is invalid after this
            // call.
            m_registro.erase(it);
            break;
        }
}
