/*
 * Reads and saves report-column settings held in a VARCOREL-style table and keeps the chosen
 * columns in one shared array. PCarregaOrdemPadraoVarCorel resets each report's ORDEM to its
 * default and fills the array; PGravaOrdemVarCorel writes the array back as the selection and
 * empties it, so it needs a fresh fill first. FLeColunasVarCorel lists rows by ORDEM, and
 * PGravaEscolhaVarCorel saves a dialog's choice and rebuilds the array from it.
 */
#include "core/pesquisa/ColunasVarCorel.h"

#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

#include <algorithm>
#include <utility>

// A function-local static gives one shared pointer, created on first use; QPointer turns null when
// the table object is destroyed.
QPointer<TTable>& TabelaVarCorel()
{
    static QPointer<TTable> t;
    return t;
}

QString& NomeRelatorioVarCorel()
{
    static QString n;
    return n;
}

QVector<TColunaRelatorio>& ColunasRelatorio()
{
    static QVector<TColunaRelatorio> c;
    return c;
}

void PCarregaOrdemPadraoVarCorel(TTable& tabela)
{
    // Only the reports the component holds (its NOMEFORM values): the
    // column orders users chose for other reports stay as they are.
    if (!tabela.Active())
        tabela.Open();
    // Distinct report names, in the order first met.
    QStringList relatorios;
    for (tabela.First(); !tabela.Eof(); tabela.Next()) {
        const QString nome = tabela.FieldByName(QStringLiteral("NomeForm")).AsString();
        if (!relatorios.contains(nome))
            relatorios << nome;
    }
    for (const QString& nome : relatorios) {
        TQueryBdeDbExpress q(tabela.Connection());
        // The table name is spliced into the text since it cannot be bound; the report name is
        // bound.
        q.SQL().SetText(QStringLiteral("update ") + tabela.TableName +
                        QStringLiteral(" set Ordem = OrdPad where NomeForm = :PNomeForm"));
        q.ParamByName(QStringLiteral("PNomeForm")).SetAsString(nome);
        q.ExecSQL();
    }
    // Reopen so the rows read below show the updates made through the separate queries.
    tabela.Close();
    tabela.Open();
    ColunasRelatorio().clear();
    // Filled in the table's row order and cut at MaxColunasRelatorio; further rows are dropped.
    for (tabela.First(); !tabela.Eof() && ColunasRelatorio().size() < MaxColunasRelatorio; tabela.Next())
        ColunasRelatorio().append({tabela.FieldByName(QStringLiteral("Tabela")).AsString(),
                                   tabela.FieldByName(QStringLiteral("Campo")).AsString(),
                                   tabela.FieldByName(QStringLiteral("OrdPad")).AsInteger()});
}

void PGravaOrdemVarCorel(TTable& tabela)
{
    TConexao* c = tabela.Connection();
    TTransacao transacao(c);
    for (tabela.First(); !tabela.Eof(); tabela.Next()) {
        // If the array holds the same table and field twice, the last index wins.
        int posicao = -1;
        for (int i = 0; i < ColunasRelatorio().size(); ++i)
            if (ColunasRelatorio()[i].tabela == tabela.FieldByName(QStringLiteral("Tabela")).AsString()
                && ColunasRelatorio()[i].campo == tabela.FieldByName(QStringLiteral("Campo")).AsString())
                posicao = i;
        tabela.Edit();
        tabela.FieldByName(QStringLiteral("Selecionado")).SetAsString(posicao >= 0 ? QStringLiteral("S") : QStringLiteral("N"));
        // Unchosen rows get 999 so they sort after chosen ones; with the array holding A then B,
        // row B gets S and 1, row C gets N and 999.
        tabela.FieldByName(QStringLiteral("Ordem")).SetAsInteger(posicao >= 0 ? posicao : 999);
        tabela.Post();
    }
    transacao.Confirma();
    ColunasRelatorio().clear();
}

QVector<TLinhaVarCorel> FLeColunasVarCorel(TTable& t)
{
    if (!t.Active())
        t.Open();
    struct Ord {
        TLinhaVarCorel l;
        int ordem;
    };
    QVector<Ord> lidas;
    const auto texto = [&](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsString(); };
    for (t.First(); !t.Eof(); t.Next())
        lidas.append({{texto("Tabela"), texto("Campo"), texto("Descricao"),
                       t.FieldByName(QStringLiteral("OrdPad")).AsInteger(), texto("Padrao") == QLatin1String("S")},
                      t.FieldByName(QStringLiteral("Ordem")).AsInteger()});
    // stable_sort keeps the read order among equal ORDEM values, such as all the 999 rows.
    std::stable_sort(lidas.begin(), lidas.end(), [](const Ord& a, const Ord& b) { return a.ordem < b.ordem; });
    QVector<TLinhaVarCorel> linhas;
    for (const Ord& o : lidas)
        linhas.append(o.l);
    return linhas;
}

void PGravaEscolhaVarCorel(TTable& t, const QVector<TLinhaVarCorel>& linhas, const QVector<int>& posicao, bool padrao)
{
    TTransacao transacao(t.Connection());
    for (t.First(); !t.Eof(); t.Next()) {
        int p = -1;
        // posicao is read at the same index as linhas, so it needs at least linhas.size() entries.
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas[i].tabela == t.FieldByName(QStringLiteral("Tabela")).AsString()
                && linhas[i].campo == t.FieldByName(QStringLiteral("Campo")).AsString())
                p = posicao[i];
        const bool escolhido = p >= 0;
        t.Edit();
        t.FieldByName(QStringLiteral("Ordem")).SetAsInteger(escolhido ? p : 999);
        t.FieldByName(QStringLiteral("Selecionado")).SetAsString(escolhido ? QStringLiteral("S") : QStringLiteral("N"));
        // With padrao the choice also becomes the default that PCarregaOrdemPadraoVarCorel
        // restores.
        if (padrao) {
            t.FieldByName(QStringLiteral("OrdPad")).SetAsInteger(escolhido ? p : 999);
            t.FieldByName(QStringLiteral("Padrao")).SetAsString(escolhido ? QStringLiteral("S") : QStringLiteral("N"));
        }
        t.Post();
    }
    transacao.Confirma();
    ColunasRelatorio().clear();
    QVector<std::pair<int, int>> ordem; // (position, row) of the chosen columns
    for (int i = 0; i < posicao.size(); ++i)
        if (posicao[i] >= 0)
            ordem.append({posicao[i], i});
    // Sort by position, then row; the array renumbers from 0. For posicao {3, -1, 0} the pairs are
    // (0,2),(3,0), so row 2 goes in with order 0 and row 0 with order 1, while the table keeps
    // ORDEM 3 for row 0.
    std::sort(ordem.begin(), ordem.end());
    for (int k = 0; k < ordem.size() && k < MaxColunasRelatorio; ++k)
        ColunasRelatorio().append({linhas[ordem[k].second].tabela, linhas[ordem[k].second].campo, k});
}

QString FAvisoSemColunasVarCorel(const QString& relatorio)
{
    // \r separates the lines of the message; the report name is inserted after the first part.
    return QStringLiteral("Não há registros na tabela de configuração de consultas e relatórios\r(VarCoRel) para a opção ")
           + relatorio + QStringLiteral(".") + QStringLiteral("\r")
           + QStringLiteral("Utilize o suporte da KIV para auxiliá-lo nesta configuração.");
}
