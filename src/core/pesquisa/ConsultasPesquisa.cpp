/*
 * Builds the parts of a search dialog's query and does two small reads. FColunasPesquisa decides
 * the grid columns and the fields to select, and FSqlPesquisa assembles the statement from them.
 * The other two functions read a settings flag and the carrier list.
 */
#include "core/pesquisa/ConsultasPesquisa.h"

#include "core/GravadorRegistro.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"

// Configured names take a title from a matching own column, the last match winning, else the name
// itself. Example: configured NOME, own CODIGO "Código" and NOME "Nome", extras CODIGO and NOME
// give Grade NOME "Nome" and Campos NOME, CODIGO.
TColunasPesquisa FColunasPesquisa(const QStringList& configurados, const QVector<TDataSetModel::Coluna>& proprias,
                                  const QStringList& extras)
{
    TColunasPesquisa r;
    if (!configurados.isEmpty()) {
        for (const QString& c : configurados) {
            QString titulo = c;
            for (const TDataSetModel::Coluna& k : proprias)
                if (k.campo == c)
                    titulo = k.titulo;
            r.Grade.append({c, titulo, -1});
        }
    } else {
        for (const TDataSetModel::Coluna& k : proprias)
            r.Grade.append({k.campo, k.titulo, -1});
    }
    for (const TDataSetModel::Coluna& c : r.Grade)
        r.Campos << c.campo;
    for (const QString& e : extras)
        if (!r.Campos.contains(e))
            r.Campos << e;
    return r;
}

QString FSqlPesquisa(int limite, const QStringList& campos, const QString& tabela, const QString& filtroFixo,
                     const QString& campoOrdem, const QString& ordemExtra, bool comTexto)
{
    QStringList condicoes;
    if (!filtroFixo.isEmpty())
        condicoes << QLatin1Char('(') + filtroFixo + QLatin1Char(')');
    if (comTexto)
        condicoes << campoOrdem + QStringLiteral(" Starting With :PTexto");
    // Example: 50, CODIGO and NOME, PRODUTO, "ATIVO='S'", NOME with comTexto give "Select First 50
    // CODIGO, NOME From PRODUTO Where (ATIVO='S') And NOME Starting With :PTexto Order By NOME".
    QString sql = QStringLiteral("Select First %1 ").arg(limite) + campos.join(QStringLiteral(", ")) +
                  QStringLiteral(" From ") + tabela;
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" Where ") + condicoes.join(QStringLiteral(" And "));
    sql += QStringLiteral(" Order By ") + campoOrdem;
    if (!ordemExtra.isEmpty())
        sql += QStringLiteral(", ") + ordemExtra;
    return sql;
}

bool FHistoricoNaPesquisaCliente(TConexao* conexao)
{
    // The column is checked before it is queried; a null connection or a zero value gives false.
    return conexao && FCampoExiste(conexao, QStringLiteral("PARAORC"), QStringLiteral("MOSTRAHISTORICOPESQCLI")) &&
           FPrimeiroValor(conexao, QStringLiteral("select first 1 MOSTRAHISTORICOPESQCLI from PARAORC")).toInt() != 0;
}

QList<QStringList> FTransportadorasPorNome(TConexao* conexao, const QString& inicio)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODTRANSPT, NOME, PLACA FROM TRANSPT WHERE (NOME LIKE :PNOME) ORDER BY NOME"));
    // The prefix is bound as a parameter with '%' appended, so it is matched as the start of the
    // name.
    q.ParamByName(QStringLiteral("PNOME")).SetAsString(inicio + QLatin1Char('%'));
    q.Open();
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next()) {
        QStringList l;
        for (const char* c : {"CODTRANSPT", "NOME", "PLACA"})
            l << q.FieldByName(QString::fromLatin1(c)).AsString().trimmed();
        linhas << l;
    }
    return linhas;
}
