/*
 * Splits a sale's value into instalments from a payment-term row and appends one target row per
 * instalment. CalculaParcelas turns the term's fields into due dates and rounded values, and
 * GeraDoPrazoCorrente writes them. Each PGeraParcelas first places the term on its current row,
 * either by searching a given dataset or by querying it on the connection. The two passes share
 * FProximoVencimento for terms that fall due on a fixed day of the month.
 */
#include "core/Parcelas.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"
#include "core/entidades/CondicaoPagamento.h"

#include <QVector>

namespace {

// One computed instalment: its due date and its value rounded to 2 decimals.
struct TParcela {
    QDate vencimento;
    double valor = 0;
};

// A missing field and a null field both read as 0, so a term row without NumParcelas, VencerNoDia
// or Carencia still computes.
int InteiroCampo(TDataSet& ds, const QString& nome)
{
    TField* f = ds.FindField(nome);
    return (f && !f->IsNull()) ? f->AsInteger() : 0;
}

double ValorCampo(TDataSet& ds, const QString& nome)
{
    TField* f = ds.FindField(nome);
    return (f && !f->IsNull()) ? f->AsFloat() : 0.0;
}

// Target fields that the dataset lacks are silently skipped, so one writer serves targets with
// different layouts.
void Preenche(TDataSet& ds, const char* nome, const QVariant& valor)
{
    if (TField* f = ds.FindField(QString::fromLatin1(nome)))
        f->SetValue(valor);
}

// Instalments of the current row of the terms dataset.
QVector<TParcela> CalculaParcelas(TDataSet& prazo, double valor, const QDate& data)
{
    const int numParcelas = InteiroCampo(prazo, QStringLiteral("NumParcelas"));
    const int vencerNoDia = InteiroCampo(prazo, QStringLiteral("VencerNoDia"));
    const int carencia = InteiroCampo(prazo, QStringLiteral("Carencia"));

    QVector<int> dias;
    QVector<double> percentuais;
    if (numParcelas > 0) {
        int dia = 0;
        for (int i = 1; i <= numParcelas; ++i) {
            // With a fixed due day the first offset is 0 and each later one adds 30; otherwise the
            // offsets start at 30. For example, 3 instalments give 0, 30, 60 with a due day and
            // 30, 60, 90 without.
            dia = (i == 1 && vencerNoDia > 0) ? 0 : dia + 30;
            dias.append(dia);
            percentuais.append(0);
        }
    } else {
        // ultima starts at 1, so a row whose Prazo/Percent columns are all zero still yields one
        // instalment at 0 days holding the whole value.
        int ultima = 1;
        for (int i = 1; i <= 7; ++i) {
            const int p = InteiroCampo(prazo, QStringLiteral("Prazo%1").arg(i));
            const double pc = ValorCampo(prazo, QStringLiteral("Percent%1").arg(i));
            dias.append(p);
            percentuais.append(pc);
            if (p > 0 || pc > 0)
                ultima = i;
        }
        // Trailing empty columns are dropped, but zero columns before the last filled one are
        // kept. For example, Prazo 30/0/60 gives 3 instalments.
        dias.resize(ultima);
        percentuais.resize(ultima);
    }

    const int n = int(dias.size());
    bool comPercentual = false;
    // Percentages apply only when at least one is non-zero; otherwise the value is split evenly.
    for (double pc : percentuais)
        comPercentual = comPercentual || pc != 0;

    QVector<TParcela> parcelas;
    double soma = 0;
    for (int i = 0; i < n; ++i) {
        TParcela p;
        if (i == n - 1) {
            // The last instalment takes the remainder, so the total always equals the value. For
            // example, 100 over 3 gives 33.33, 33.33 and 33.34.
            p.valor = FArredondaDecimais(2, valor - soma);
        } else {
            const double bruto = comPercentual ? valor * percentuais[i] / 100.0 : valor / n;
            p.valor = FArredondaDecimais(2, bruto);
            soma = FArredondaDecimais(2, soma + p.valor);
        }
        if (vencerNoDia > 0) {
            if (i == 0) {
                // Only with a fixed due day is Carencia added, and only to the first instalment.
                // Later instalments ignore their offsets and chain from the previous due date.
                p.vencimento = FProximoVencimento(vencerNoDia, data.addDays(carencia + dias[i]));
            } else {
                QDate inicio = parcelas.last().vencimento;
                // A previous due date lowered to a short month's end (the 28th for day 31) would
                // otherwise map back to itself. Adding a day moves it to the 1st, which then
                // resolves to the 31st of that month.
                if (inicio.day() < vencerNoDia)
                    inicio = inicio.addDays(1);
                p.vencimento = FProximoVencimento(vencerNoDia, inicio);
            }
        } else {
            p.vencimento = data.addDays(dias[i]);
        }
        parcelas.append(p);
    }
    return parcelas;
}

} // namespace

// Two letters cover numbers above 26. For example, 28 gives "AB" and 52 gives "AZ". Numbers below
// 1 give an empty text.
QString FLetrasParcela(int n)
{
    if (n < 1)
        return QString();
    if (n <= 26)
        return QString(QChar(u'A' + (n - 1)));
    return QString(QChar(u'A' + ((n - 1) / 26) - 1)) + QChar(u'A' + (n - 1) % 26);
}

QDate FProximoVencimento(int dia, const QDate& inicio)
{
    // An invalid start date or a day below 1 returns the start unchanged.
    if (!inicio.isValid() || dia < 1)
        return inicio;
    int ano = inicio.year();
    int mes = inicio.month();
    // A start day equal to the due day already moves to the next month. For example, day 10 from
    // the 10th goes to the 10th of the following month, while from the 5th it stays in the same
    // month.
    if (inicio.day() >= dia) {
        if (++mes > 12) {
            mes = 1;
            ++ano;
        }
    }
    int d = dia;
    // The day is lowered until the date exists. For example, day 31 in April becomes the 30th.
    while (d > 1 && !QDate::isValid(ano, mes, d))
        --d;
    return QDate(ano, mes, d);
}

namespace {

void AvisaPrazoNaoCadastrado()
{
    MsgAviso(QStringLiteral("Código do prazo não cadastrado!\nContas a pagar não será gerado!"));
}

// Appends the instalments of the term on the current row of `prazo`.
void GeraDoPrazoCorrente(TDataSet& prazo, TDataSet& destino, const TDadosParcelas& dados)
{
    const QVector<TParcela> parcelas = CalculaParcelas(prazo, dados.Valor, dados.Data);

    if (!destino.Active())
        destino.Open();
    const QString liquidar = dados.LiquidarDocAVistaRec.trimmed().toUpper();
    const QDateTime emissao(dados.Data, QTime(0, 0));
    for (int i = 0; i < parcelas.size(); ++i) {
        const TParcela& p = parcelas[i];
        // An instalment counts as at sight only when its due date equals the issue date.
        const bool aVista = p.vencimento == dados.Data;
        if (aVista && liquidar == QLatin1String("2"))
            continue;
        const bool liquida = aVista && liquidar == QLatin1String("S");
        destino.Append();
        // The letter follows the instalment's position, not the count of rows written. If "A" is
        // skipped under setting "2", the first row written is "-B".
        Preenche(destino, "CodDocto", dados.Documento + QLatin1Char('-') + FLetrasParcela(i + 1));
        Preenche(destino, "Dt_Vencimento", QDateTime(p.vencimento, QTime(0, 0)));
        Preenche(destino, "ValorDocto", p.valor);
        Preenche(destino, "ValorDesc", 0.0);
        Preenche(destino, "Dt_Emissao", emissao);
        Preenche(destino, "CodCliente", dados.CodCliente);
        Preenche(destino, "CodVendedor", dados.CodVendedor);
        Preenche(destino, "CodPrazo", dados.CodPrazo);
        Preenche(destino, "TipoPedido", dados.TipoPedido);
        Preenche(destino, "CodPedido", dados.CodPedido);
        Preenche(destino, "Situacao", liquida ? QStringLiteral("2") : QStringLiteral("1"));
        Preenche(destino, "ValorPago", liquida ? p.valor : 0.0);
        destino.Post();
    }
}

} // namespace

bool PGeraParcelas(TDataSet& prazos, TDataSet& destino, const TDadosParcelas& dados)
{
    if (!prazos.Active())
        prazos.Open();
    bool achou = false;
    try {
        // Locate raises on a dataset that cannot search. The fallback then scans forward from the
        // current row, comparing trimmed codes, and stops on the match, which leaves it as the
        // current row for GeraDoPrazoCorrente.
        achou = prazos.Locate(QStringLiteral("CodPrazo"), dados.CodPrazo);
    } catch (const Exception&) {
        // forward-only dataset: search from the current row onwards
        while (!achou && !prazos.Eof()) {
            achou = prazos.FieldByName(QStringLiteral("CodPrazo")).AsString().trimmed() == dados.CodPrazo.trimmed();
            if (!achou)
                prazos.Next();
        }
    }
    if (!achou) {
        AvisaPrazoNaoCadastrado();
        return false;
    }
    GeraDoPrazoCorrente(prazos, destino, dados);
    return true;
}

bool PGeraParcelas(TConexao* conexao, TDataSet& destino, const TDadosParcelas& dados)
{
    TQueryBdeDbExpress q(conexao);
    // The named query is expected to return the term's row. An empty result shows the same warning
    // as the dataset path.
    q.SQL().Add(Entidades::CondicaoPagamento::SqlLinhaPorCodPrazoNomeado());
    q.ParamByName(QStringLiteral("PCodPrazo")).SetValue(dados.CodPrazo);
    q.Open();
    if (q.IsEmpty()) {
        AvisaPrazoNaoCadastrado();
        return false;
    }
    GeraDoPrazoCorrente(*q.DataSet(), destino, dados);
    return true;
}
