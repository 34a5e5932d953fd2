#include "sales/items/solicitacoes/RelatorioSolicitacoes.h"

#include "core/FuncoesTexto.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/MemTable.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <climits>
#include <deque>
#include <optional>
#include <vector>

namespace {

// Text of the database without the blanks a fixed width or a typed value
// leaves at its end: they do not tell two texts apart there.
QString SemBrancosFinais(QString t)
{
    int fim = int(t.size());
    while (fim > 0 && t.at(fim - 1) == QLatin1Char(' '))
        --fim;
    t.truncate(fim);
    return t;
}

// The request's date and time as one number, in the order of the calendar
// (no time zone is asked for: a local date and time compared as written).
qint64 Instante(const QDateTime& d)
{
    return d.isValid() ? d.date().toJulianDay() * 86400000 + d.time().msecsSinceStartOfDay() : LLONG_MIN;
}

struct TChave {
    QString CodProd, Descricao, CodGrade;
    qint64 Data = 0;
    bool operator==(const TChave& o) const
    {
        return Data == o.Data && CodProd == o.CodProd && CodGrade == o.CodGrade && Descricao == o.Descricao;
    }
};

size_t qHash(const TChave& c, size_t semente = 0)
{
    return qHashMulti(semente, c.CodProd, c.Descricao, c.CodGrade, c.Data);
}

struct TGrupo {
    TChave Chave;
    QVariant Descricao, Data; // as the first row of the group gave them
    double Quantidade = 0;
};

// Order of the group keys: product, description, grade, day.
bool AntesNaChave(const TGrupo& a, const TGrupo& b)
{
    if (const int c = a.Chave.CodProd.compare(b.Chave.CodProd))
        return c < 0;
    if (const int c = a.Chave.Descricao.compare(b.Chave.Descricao))
        return c < 0;
    if (const int c = a.Chave.CodGrade.compare(b.Chave.CodGrade))
        return c < 0;
    return a.Chave.Data < b.Chave.Data;
}

} // namespace

void PMontaRelatorioSolicitacoes(TConexao* conexao, const TFiltroRelatorioSolicitacoes& filtro, TMemTable& linhas)
{
    // The items of the period are read once and summed here: grouping them
    // in the database sorts every item by its long description, and the
    // order the user chose would sort them all again.
    QString sql = QStringLiteral("SELECT I.CODPROD, I.DESCRICAO, I.CODGRADE, C.DATA, I.QTDE_SOL FROM SOL_PROD_IND_I I "
                                 "INNER JOIN SOL_PROD_IND_C C ON ");
    const bool produto = !filtro.CodProd.isEmpty();
    // For one product its items come by their index and each meets its
    // header by key; otherwise every item of the period is read, and the
    // headers are met by hash rather than by one key look-up per item.
    sql += produto ? QStringLiteral("C.NUM_SOLICITACAO = I.NUM_SOLICITACAO")
                   : QStringLiteral("C.NUM_SOLICITACAO + 0 = I.NUM_SOLICITACAO + 0");
    sql += QStringLiteral(" WHERE C.DATA BETWEEN ? AND ?");
    QList<QVariant> valores{QDateTime(filtro.Inicio, QTime(0, 0)), QDateTime(filtro.Fim, QTime(0, 0))};
    if (!filtro.CodVendedor.isEmpty()) {
        sql += QStringLiteral(" AND C.CODVENDEDOR = ?");
        valores << filtro.CodVendedor;
    }
    if (!filtro.Filial1.isEmpty() && !filtro.Filial2.isEmpty()) {
        sql += QStringLiteral(" AND C.CODEMPRESA BETWEEN ? AND ?");
        valores << filtro.Filial1 << filtro.Filial2;
    }
    if (produto) {
        sql += QStringLiteral(" AND I.CODPROD = ?");
        valores << filtro.CodProd;
    }
    // The groups stay where they are made (a deque does not move them as it
    // grows); the hash and the orders point at them.
    std::deque<TGrupo> grupos;
    {
        QHash<TChave, TGrupo*> indice;
        std::optional<QSqlQuery> avulso;
        QSqlQuery& q = FExecutaNaConexao(conexao, sql, valores, avulso);
        while (q.next()) {
            const QVariant descricao = q.value(1), data = q.value(3);
            TChave chave{SemBrancosFinais(q.value(0).toString()), SemBrancosFinais(descricao.toString()),
                         SemBrancosFinais(q.value(2).toString()), Instante(data.toDateTime())};
            TGrupo*& g = indice[chave];
            if (!g) {
                grupos.push_back({std::move(chave), descricao, data, 0});
                g = &grupos.back();
            }
            g->Quantidade += q.value(4).toDouble();
        }
    }
    std::vector<const TGrupo*> ordem;
    ordem.reserve(grupos.size());
    for (const TGrupo& g : grupos)
        ordem.push_back(&g);
    std::sort(ordem.begin(), ordem.end(), [](const TGrupo* a, const TGrupo* b) { return AntesNaChave(*a, *b); });
    switch (filtro.Ordem) {
    case 0:
        std::stable_sort(ordem.begin(), ordem.end(),
                         [](const TGrupo* a, const TGrupo* b) { return a->Chave.Data > b->Chave.Data; });
        break;
    case 1: // already by product
        break;
    case 2:
        std::stable_sort(ordem.begin(), ordem.end(),
                         [](const TGrupo* a, const TGrupo* b) { return a->Chave.Descricao < b->Chave.Descricao; });
        break;
    default:
        std::stable_sort(ordem.begin(), ordem.end(),
                         [](const TGrupo* a, const TGrupo* b) { return a->Quantidade > b->Quantidade; });
    }
    // The description of each grade, read once.
    QHash<QString, QVariant> grades;
    {
        QSqlQuery q(conexao->Db());
        q.setForwardOnly(true);
        PPreparaComando(q, QStringLiteral("SELECT DESCRICAO FROM GRADE WHERE CODGRADE = ?"));
        for (const TGrupo* g : ordem) {
            if (grades.contains(g->Chave.CodGrade))
                continue;
            PExecutaComando(q, {g->Chave.CodGrade});
            grades.insert(g->Chave.CodGrade, q.next() ? q.value(0) : QVariant());
        }
    }
    linhas.Close();
    linhas.ClearFields();
    linhas.AddField(QStringLiteral("CODPROD"), TFieldType::String, 6);
    linhas.AddField(QStringLiteral("DESCRICAO"), TFieldType::String, 50);
    linhas.AddField(QStringLiteral("CODGRADE"), TFieldType::String, 4);
    linhas.AddField(QStringLiteral("GRADE"), TFieldType::String, 15);
    linhas.AddField(QStringLiteral("QTDE_SOL"), TFieldType::Float);
    linhas.AddField(QStringLiteral("DATA"), TFieldType::DateTime);
    QList<QVector<QVariant>> r;
    r.reserve(qsizetype(ordem.size()));
    for (const TGrupo* g : ordem)
        r.append({g->Chave.CodProd, g->Descricao, g->Chave.CodGrade, grades.value(g->Chave.CodGrade), g->Quantidade,
                  g->Data});
    linhas.AbreComLinhas(std::move(r));
}

QList<QStringList> FPesquisaSolicitacoes(TConexao* conexao, const QString& empresa, const QString& codVendedor,
                                         const QString& codCliente, const QString& codProd, const QDate& inicio,
                                         const QDate& fim)
{
    QString sql = QStringLiteral("select C.num_solicitacao, C.cod_cliente, C.nome_cliente, C.tel_cliente, C.email_cliente "
                                 "from SOL_PROD_IND_C C inner join SOL_PROD_IND_I I on I.num_solicitacao = C.num_solicitacao "
                                 "where C.codempresa = :PCODEMPRESA");
    if (!codVendedor.isEmpty())
        sql += QStringLiteral(" and C.codvendedor = :PCODVENDEDOR");
    if (!codCliente.isEmpty())
        sql += QStringLiteral(" and C.cod_cliente = :PCODCLIENTE");
    if (!codProd.isEmpty())
        sql += QStringLiteral(" and I.codprod = :PCODPROD");
    sql += QStringLiteral(" and C.data between :PDTINICIAL and :PDTFIM group by C.num_solicitacao, C.cod_cliente, "
                          "C.nome_cliente, C.tel_cliente, C.email_cliente");
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetValue(empresa);
    if (!codVendedor.isEmpty())
        q.ParamByName(QStringLiteral("PCODVENDEDOR")).SetValue(codVendedor);
    if (!codCliente.isEmpty())
        q.ParamByName(QStringLiteral("PCODCLIENTE")).SetValue(codCliente);
    if (!codProd.isEmpty())
        q.ParamByName(QStringLiteral("PCODPROD")).SetValue(codProd);
    q.ParamByName(QStringLiteral("PDTINICIAL")).SetValue(QDateTime(inicio, QTime(0, 0)));
    q.ParamByName(QStringLiteral("PDTFIM")).SetValue(QDateTime(fim, QTime(0, 0)));
    q.Open();
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next()) {
        QStringList l;
        for (const char* campo : {"NUM_SOLICITACAO", "COD_CLIENTE", "NOME_CLIENTE", "EMAIL_CLIENTE", "TEL_CLIENTE"})
            l << q.FieldByName(QLatin1String(campo)).AsString().trimmed();
        linhas << l;
    }
    return linhas;
}

QList<QPair<QString, QString>> FFiliaisSolicitacoes(TConexao* conexao)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODEMPRESA,NOMEEMPRESA FROM FILIAIS"));
    q.Open();
    QList<QPair<QString, QString>> filiais;
    for (; !q.Eof(); q.Next())
        filiais.append({q.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString(),
                        q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed()});
    return filiais;
}

QString FDivisoesGradeSolicitacoes(TConexao* conexao, const QString& grade)
{
    TQueryBdeDbExpress s(conexao);
    s.SQL().SetText(QStringLiteral("SELECT DESCSUBGRADE FROM SUBGRADE WHERE CODSUBGRADE = :PDiv1 AND TIPODIVISAO = 1 "
                                   "UNION ALL SELECT DESCSUBGRADE FROM SUBGRADE WHERE CODSUBGRADE = :PDiv2 "
                                   "AND TIPODIVISAO = 2"));
    s.ParamByName(QStringLiteral("PDiv1")).SetAsString(grade.mid(0, 2));
    s.ParamByName(QStringLiteral("PDiv2")).SetAsString(grade.mid(2, 2));
    s.Open();
    QString descricao;
    if (!s.IsEmpty()) {
        descricao = s.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString();
        s.Next();
        if (!s.Eof())
            descricao += QLatin1Char(' ') + s.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString();
    }
    return descricao;
}

TFiltroRelatorioSolicitacoes TFiltroRelatorioSolicitacoes::Digitado(const QDate& inicio, const QDate& fim,
                                                                    const QString& vendedor, const QString& filial1,
                                                                    const QString& filial2, const QString& produto,
                                                                    int ordem)
{
    TFiltroRelatorioSolicitacoes f;
    f.Inicio = inicio;
    f.Fim = fim;
    if (!vendedor.trimmed().isEmpty())
        f.CodVendedor = ZeroEsquerda(vendedor.trimmed(), 4);
    if (!filial1.trimmed().isEmpty() && !filial2.trimmed().isEmpty()) {
        f.Filial1 = filial1.trimmed();
        f.Filial2 = filial2.trimmed();
    }
    if (!produto.trimmed().isEmpty())
        f.CodProd = ZeroEsquerda(produto.trimmed(), 6);
    f.Ordem = ordem;
    return f;
}
