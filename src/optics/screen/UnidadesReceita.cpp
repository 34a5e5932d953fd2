/*
 * Tracks, for each product and grade of an order, how many lens units are still free for the eyes
 * of prescriptions. PCarregaUnidades clears and rebuilds the rows from the item lines and
 * snapshots them, so PBaixaUnidadesReceitas must run after it to take the units of the
 * prescriptions already in the list. Before a prescription is confirmed, FConfereUnidades checks
 * each eye against the free units. After it is confirmed, PAtualizaUnidades moves the units,
 * PDevolveUnidadesReceita returns those of a deleted prescription, and FFaltamReceitas finally
 * checks that every unit needing one has a prescription. Rows are keyed by product code and the
 * first four characters of the grade.
 */
#include "optics/screen/UnidadesReceita.h"

#include "core/FuncoesNumero.h"
#include "core/db/DataSet.h"
#include "optics/screen/RegrasReceita.h"

#include <algorithm>
#include <cmath>

QString TUnidadeLente::Entrada() const
{
    // CodProdEntrada reads the first six characters and CodGradeEntrada the four after " -- ", so
    // this layout must stay as it is; for example "000123", "LENTE " and "0001 | X" give "000123 -
    // LENTE -- 0001 | X".
    return CodProd + QStringLiteral(" - ") + Descricao.trimmed() + QStringLiteral(" -- ") + Grade;
}

// Linear search that returns the first match; the pointer points into kbmProd and stays valid only
// until the list changes.
TUnidadeLente* TUnidadesReceita::Linha(const QString& codProd, const QString& codGrade)
{
    for (TUnidadeLente& l : kbmProd)
        if (l.CodProd == codProd && l.CodGrade == codGrade)
            return &l;
    return nullptr;
}

const TUnidadeLente* TUnidadesReceita::Linha(const QString& codProd, const QString& codGrade) const
{
    return const_cast<TUnidadesReceita*>(this)->Linha(codProd, codGrade);
}

void TUnidadesReceita::PAdicionaItem(const QString& codProd, const QString& descricao, const QString& grade,
                                     double quantidade)
{
    // Only the first four characters form the key, so two grade texts that share them merge into
    // one row.
    const QString codGrade = grade.left(4);
    TUnidadeLente* l = Linha(codProd, codGrade);
    if (!l) {
        kbmProd.append(TUnidadeLente());
        l = &kbmProd.last();
        // Fractional quantities are truncated, so 2.7 becomes 2.
        l->Quantidade = std::trunc(quantidade);
    } else {
        // Lens quantities are whole units.
        l->Quantidade = std::trunc(l->Quantidade) + std::trunc(quantidade);
    }
    // Each repeated line overwrites the texts, so a merged row keeps the description and grade of
    // the last line.
    l->CodProd = codProd;
    l->Descricao = descricao;
    l->CodGrade = codGrade;
    l->Grade = grade;
    // The original follows the running sum: lines of 2 and 3 units for the same key leave both
    // fields at 5.
    l->QtdeOriginal = l->Quantidade;
}

void TUnidadesReceita::PCarregaUnidades(TDataSet& itens)
{
    kbmProd.clear();
    itens.First();
    while (!itens.Eof()) {
        const QString qtde = itens.FieldByName(QStringLiteral("Quantidade")).AsString();
        double q = 0;
        try {
            // A quantity that cannot be parsed counts as 0, so its row still exists and offers its
            // entry in the list, but it has no units.
            q = FTextoParaValor(qtde);
        } catch (const std::exception&) {
            q = 0;
        }
        PAdicionaItem(itens.FieldByName(QStringLiteral("CodProd")).AsString(),
                      itens.FieldByName(QStringLiteral("Descricao")).AsString(),
                      itens.FieldByName(QStringLiteral("Grade")).AsString(), q);
        itens.Next();
    }
    // The snapshot is taken before any prescription takes units, so PRestauraOriginal returns to
    // the order's own quantities.
    PGuardaOriginal();
}

void TUnidadesReceita::PRestauraOriginal()
{
    // The rows are copied first because kbmProd is cleared; each snapshot row already holds its
    // summed quantity, so one add per row rebuilds it.
    const QList<TUnidadeLente> original = KbmProdOriginal;
    kbmProd.clear();
    for (const TUnidadeLente& l : original)
        PAdicionaItem(l.CodProd, l.Descricao, l.Grade, l.QtdeOriginal);
}

QStringList TUnidadesReceita::PCarregaProdutos() const
{
    QStringList r;
    for (const TUnidadeLente& l : kbmProd)
        r << l.Entrada();
    // The sort is textual, so the entries are ordered by product code.
    std::sort(r.begin(), r.end());
    return r;
}

void TUnidadesReceita::PBaixaUnidadesReceitas(const TColReceitas& lista)
{
    for (const PReceita& r : lista.Itens()) {
        if (r->Cancelada)
            continue;
        // Each eye with a product takes one unit. An eye whose product and grade the order lacks
        // is ignored, and a quantity may go below zero.
        for (const TOlhoReceita& o : r->Itens.Olhos)
            if (o.TemProduto())
                if (TUnidadeLente* l = Linha(o.CodProd, o.CodGrade))
                    l->Quantidade -= 1;
    }
}

int TUnidadesReceita::FUnidadesCanceladas(const TColReceitas& lista, const QString& codProd, const QString& codGrade) const
{
    // Counts the eyes of cancelled prescriptions that use this product and grade; the checks
    // subtract this count from Quantidade.
    int n = 0;
    for (const PReceita& r : lista.Itens())
        if (r->Cancelada)
            for (const TOlhoReceita& o : r->Itens.Olhos)
                if (o.CodProd == codProd && o.CodGrade == codGrade)
                    ++n;
    return n;
}

bool TUnidadesReceita::FConfereUnidades(const TColReceitas& lista, const QString (&entradas)[TItensReceita::NumOlhos],
                                        int olho, const TReceita* alterada, QString& mensagem) const
{
    const QString t = entradas[olho];
    const QString prod = TRegrasReceita::CodProdEntrada(t);
    const QString grade = TRegrasReceita::CodGradeEntrada(t);
    // An eye without a product or grade passes, and so does a product and grade that the order
    // lacks.
    if (prod.trimmed().isEmpty() || grade.trimmed().isEmpty())
        return true;
    const TUnidadeLente* l = Linha(prod, grade);
    const QString recusa = QStringLiteral("Todas as quantidades do produto ") + t + QStringLiteral(" já estão sendo usadas.");
    if (!l)
        return true;
    // For example, 2 units with one cancelled eye leave 1 free; below zero, the eye is refused
    // before the other eyes are counted.
    const double livres = l->Quantidade - FUnidadesCanceladas(lista, prod, grade);
    if (livres < 0) {
        mensagem = recusa;
        return false;
    }
    if (alterada)
        return FConfereUnidadesAlteracao(lista, entradas, t, *alterada, mensagem);
    // While including, this eye and every other eye on screen with the same entry each need a
    // unit: with 1 free unit and two such eyes, 1-1-1 = -1 is refused.
    int outros = 0;
    for (int o = 0; o < TItensReceita::NumOlhos; ++o)
        if (o != olho && entradas[o] == t)
            ++outros;
    if (livres - 1 - outros < 0) {
        mensagem = recusa;
        return false;
    }
    return true;
}

bool TUnidadesReceita::FConfereUnidadesAlteracao(const TColReceitas& lista,
                                                 const QString (&entradas)[TItensReceita::NumOlhos],
                                                 const QString& entrada, const TReceita& alterada, QString& mensagem) const
{
    const TUnidadeLente* l = Linha(TRegrasReceita::CodProdEntrada(entrada), TRegrasReceita::CodGradeEntrada(entrada));
    if (!l)
        return true;
    double p = l->Quantidade - FUnidadesCanceladas(lista, l->CodProd, l->CodGrade);
    // Units the prescription already held are its own while it is altered
    // (a cancelled one never took them from the table).
    for (const TOlhoReceita& o : alterada.Itens.Olhos)
        if (!alterada.Cancelada && o.Descricao == entrada)
            p += 1;
    // Every eye on screen with the entry, this one included, consumes a unit. For example, 0 left,
    // the prescription held 2 and the screen shows 2: 0+2-2 = 0 is accepted.
    for (const QString& e : entradas)
        if (e == entrada)
            p -= 1;
    if (p < 0) {
        mensagem = QStringLiteral("Todas as quantidades do produto ") + entrada + QStringLiteral(" já estão sendo usadas.");
        return false;
    }
    return true;
}

void TUnidadesReceita::PAtualizaUnidades(const QString (&entradas)[TItensReceita::NumOlhos], const TReceita* alterada)
{
    // A product and grade without a row is ignored.
    auto soma = [this](const QString& codProd, const QString& codGrade, double n) {
        if (TUnidadeLente* l = Linha(codProd, codGrade))
            l->Quantidade += n;
    };
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        const QString& t = entradas[o];
        const QString s = alterada ? alterada->Itens[o].Descricao : QString();
        // A new eye takes a unit. A changed product takes the new one and returns the stored one.
        // A cleared eye returns the stored one. An unchanged eye moves nothing.
        if (!t.isEmpty() && !alterada) {
            soma(TRegrasReceita::CodProdEntrada(t), TRegrasReceita::CodGradeEntrada(t), -1);
        } else if (!t.isEmpty() && alterada && s != t) {
            soma(TRegrasReceita::CodProdEntrada(t), TRegrasReceita::CodGradeEntrada(t), -1);
            if (!s.isEmpty())
                soma(s.left(6), alterada->Itens[o].CodGrade, 1);
        } else if (t.isEmpty() && alterada && !s.isEmpty()) {
            soma(s.left(6), alterada->Itens[o].CodGrade, 1);
        }
    }
}

void TUnidadesReceita::PDevolveUnidadesReceita(const TReceita& receita)
{
    // A cancelled prescription never took units, just as PBaixaUnidadesReceitas skips it.
    if (receita.Cancelada)
        return;
    for (int o : {TItensReceita::LOD, TItensReceita::POD, TItensReceita::LOE, TItensReceita::POE}) {
        const TOlhoReceita& e = receita.Itens[o];
        if (!e.Descricao.isEmpty())
            if (TUnidadeLente* l = Linha(e.Descricao.left(6), e.CodGrade))
                l->Quantidade += 1;
    }
}

bool TUnidadesReceita::FFaltamReceitas(const TColReceitas& lista, const std::function<bool(const QString&)>& exigeReceita,
                                       QString& mensagem, bool& alerta) const
{
    QString usadas;
    // The eye descriptions of every prescription, cancelled ones included, are joined with ';' and
    // then searched as a substring.
    for (const PReceita& r : lista.Itens())
        for (const TOlhoReceita& o : r->Itens.Olhos)
            usadas += o.Descricao + QLatin1Char(';');
    QString faltam;
    for (const QString& entrada : PCarregaProdutos()) {
        if (usadas.contains(entrada))
            continue;
        // The product code is the text before the first '-', trimmed.
        const QString prod = entrada.section(QLatin1Char('-'), 0, 0).trimmed();
        if (exigeReceita(prod))
            faltam += entrada + QLatin1Char('\r');
    }
    // The first pass lists, one per line, the products that need a prescription and appear in
    // none; this is the plain message.
    if (!faltam.isEmpty()) {
        mensagem = QStringLiteral("Informe receita para o(s) seguinte(s) produto(s):\r") + faltam;
        alerta = false;
        return true;
    }
    // The second pass stops at the first row whose units, less the eyes of cancelled
    // prescriptions, are still above zero, and raises the "Alerta" box.
    for (const TUnidadeLente& l : kbmProd) {
        if (l.Quantidade - FUnidadesCanceladas(lista, l.CodProd, l.Grade.left(4)) > 0 && exigeReceita(l.CodProd)) {
            mensagem = QStringLiteral("Não foram informadas todas as receitas para todas as quantidades\rdo produto: ")
                + l.CodProd + QStringLiteral(" - ") + l.Descricao + QStringLiteral(" - ") + l.Grade + QStringLiteral("\r")
                + QStringLiteral("Confirmação será cancelada!");
            alerta = true;
            return true;
        }
    }
    // Every unit is covered; the message and the alert flag are left untouched.
    return false;
}
