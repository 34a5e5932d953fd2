/*
 * Reads the entered invoices for the vertical search. Fornecedor checks one supplier and returns
 * its name. Notas runs one parameterised query over NFENTRC joined with FORNECE and copies six
 * columns of each row into a map. Linhas turns those maps into the text cells of the list. Notas
 * and Linhas share only the column names, so a key added to one must be added to the other.
 */
#include "purchases/entry/ConsultasPesqEntProd.h"

#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDateTime>

bool TConsultasPesqEntProd::Fornecedor(const QString& codFornec, QString& nome) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select * From Fornece Where CodFornec = :PCodFornece"));
    q.ParamByName(QStringLiteral("PCodFornece")).SetAsString(codFornec);
    q.Open();
    if (q.IsEmpty())
        return false;
    // The name is trimmed before it is returned; an empty result set leaves `nome` untouched.
    nome = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    return true;
}

QVector<QVariantMap> TConsultasPesqEntProd::Notas(const QString& codEmpresa, bool porEmissao, const QDate& inicio,
                                                  const QDate& fim, const QString& codFornec) const
{
    QString sql = QStringLiteral("SELECT DISTINCT NFENTRC.*, FORNECE.NOME FROM NFENTRC "
                                 "INNER JOIN FORNECE ON (NFENTRC.CODFORNEC = FORNECE.CODFORNEC) "
                                 "WHERE (NFENTRC.CODEMPRESA = :PCODEMPRESA) ");
    // The flag only picks which date column the same two bounds apply to.
    sql += porEmissao ? QStringLiteral("AND (NFENTRC.DT_EMISSAO BETWEEN :PDATAINI AND :PDATAFIM) ")
                      : QStringLiteral("AND (NFENTRC.DT_ENTRADA BETWEEN :PDATAINI AND :PDATAFIM) ");
    // The :PCODFORNECE parameter exists only when this clause is added, so this test and the one
    // before the bind must stay in step.
    if (!codFornec.isEmpty())
        sql += QStringLiteral("AND (NFENTRC.CODFORNEC = :PCODFORNECE) ");
    sql += QStringLiteral("ORDER BY FORNECE.NOME, NFENTRC.NUMERONF");
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(codEmpresa);
    // Both bounds are set at midnight, so `fim` becomes that day at 00:00. A stored value of that
    // day with a later time falls outside the BETWEEN.
    q.ParamByName(QStringLiteral("PDATAINI")).SetAsDateTime(QDateTime(inicio, QTime(0, 0)));
    q.ParamByName(QStringLiteral("PDATAFIM")).SetAsDateTime(QDateTime(fim, QTime(0, 0)));
    if (!codFornec.isEmpty())
        q.ParamByName(QStringLiteral("PCODFORNECE")).SetAsString(codFornec);
    q.Open();
    QVector<QVariantMap> notas;
    for (; !q.Eof(); q.Next()) {
        QVariantMap linha;
        // These six names are the keys Linhas reads back.
        for (const char* c : {"CODFORNEC", "NUMERONF", "CODEMPRESA", "DT_EMISSAO", "DT_ENTRADA", "NOME"})
            linha.insert(QString::fromLatin1(c), q.FieldByName(QString::fromLatin1(c)).Value());
        notas.append(linha);
    }
    return notas;
}

QList<QStringList> TConsultasPesqEntProd::Linhas(const QVector<QVariantMap>& notas)
{
    // A missing key yields an empty QVariant and so an empty cell.
    auto texto = [](const QVariantMap& n, const char* c) { return n.value(QString::fromLatin1(c)).toString().trimmed(); };
    auto data = [](const QVariant& v) {
        // A null date gives an empty cell; otherwise only the date part is kept, formatted as
        // dd/MM/yyyy.
        return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    QList<QStringList> linhas;
    for (const QVariantMap& n : notas)
        linhas << QStringList{texto(n, "NOME"),     texto(n, "CODFORNEC"),
                              texto(n, "NUMERONF"), texto(n, "CODEMPRESA"),
                              data(n.value(QStringLiteral("DT_EMISSAO"))), data(n.value(QStringLiteral("DT_ENTRADA")))};
    return linhas;
}
