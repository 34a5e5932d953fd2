#include "sales/items/solicitacoes/RelatorioSolicitacoes.h"

#include "core/FuncoesTexto.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/LinhasCompactas.h"
#include "core/db/MemTable.h"
#include "core/entidades/SubGrade.h"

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

// The distinct values of a text column, each kept once, known by its
// position in the order QString::compare gives them.
class TValoresDistintos
{
public:
    // The index of `texto` among the values seen so far (a new one is added).
    int Indice(const QString& texto)
    {
        if (const auto i = m_indices.constFind(texto); i != m_indices.cend())
            return *i;
        const int indice = int(m_valores.size());
        m_indices.insert(texto, indice);
        m_valores.append(texto);
        return indice;
    }
    const QString& Valor(int indice) const { return m_valores.at(indice); }
    // After the last value: the position of each index in the order of the
    // values, so that comparing positions compares the texts.
    void Ordena()
    {
        std::vector<int> ordem(size_t(m_valores.size()));
        for (int i = 0; i < int(ordem.size()); ++i)
            ordem[size_t(i)] = i;
        std::sort(ordem.begin(), ordem.end(), [this](int a, int b) { return m_valores.at(a).compare(m_valores.at(b)) < 0; });
        m_posicoes.resize(ordem.size());
        for (int p = 0; p < int(ordem.size()); ++p)
            m_posicoes[size_t(ordem[size_t(p)])] = p;
    }
    int Posicao(int indice) const { return m_posicoes[size_t(indice)]; }
    qsizetype Quantidade() const { return m_valores.size(); }

private:
    QHash<QString, int> m_indices;
    QList<QString> m_valores;
    std::vector<int> m_posicoes;
};

// An item read. Its group's key is its product, description and grade (each
// an index among the distinct values of its column) and its date and time;
// the description and the date as the item gave them.
struct TItem {
    int CodProd, Descricao, CodGrade;
    qint64 Data;
    double Quantidade;
    QVariant DescricaoLida, DataLida;
    bool ComDescricaoLida = false; // else the description is the text kept
};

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
    // Every item is kept where it is made (a deque does not move them as it
    // grows); its texts are kept once per distinct value. Sorted by the key,
    // keeping the order they were read in among equals, the items of a group
    // lie together: the first stands for the group and sums the quantities
    // in the order they were read.
    TValoresDistintos produtos, descricoes, codGrades;
    std::deque<TItem> lidos;
    {
        std::optional<QSqlQuery> avulso;
        QSqlQuery& q = FExecutaNaConexao(conexao, sql, valores, avulso);
        // An item from its texts as read (the description's value made only
        // when it is not the text kept for the column: blanks at its end, or
        // no text), its date and its quantity.
        const auto guarda = [&](const QString& codProd, const QString& descricao, const QString& codGrade,
                                const auto& descricaoLida, QVariant data, double quantidade) {
            const QString semBrancos = SemBrancosFinais(descricao);
            TItem& item = lidos.emplace_back();
            item.CodProd = produtos.Indice(SemBrancosFinais(codProd));
            item.Descricao = descricoes.Indice(semBrancos);
            item.CodGrade = codGrades.Indice(SemBrancosFinais(codGrade));
            item.Data = Instante(data.toDateTime());
            item.Quantidade = quantidade;
            if (descricao.isEmpty() || semBrancos.size() != descricao.size()) {
                item.DescricaoLida = descricaoLida();
                item.ComDescricaoLida = true;
            }
            item.DataLida = std::move(data);
        };
        // Our driver hands the rows over packed, with no value made for each
        // column of each row; another driver gives them value by value.
        if (const std::optional<TLinhasCompactas> compactas = FLeLinhasCompactas(q)) {
            QString codProd, descricao, codGrade;
            for (int r = 0; r < compactas->Quantidade(); ++r) {
                compactas->LeTexto(r, 0, codProd);
                compactas->LeTexto(r, 1, descricao);
                compactas->LeTexto(r, 2, codGrade);
                guarda(codProd, descricao, codGrade, [&] { return compactas->Valor(r, 1); }, compactas->Valor(r, 3),
                       compactas->Valor(r, 4).toDouble());
            }
        } else {
            while (q.next()) {
                const QVariant descricao = q.value(1);
                guarda(q.value(0).toString(), descricao.toString(), q.value(2).toString(), [&] { return descricao; },
                       q.value(3), q.value(4).toDouble());
            }
        }
    }
    produtos.Ordena();
    descricoes.Ordena();
    codGrades.Ordena();
    // Order of the group keys: product, description, grade, day.
    const auto antesNaChave = [&](const TItem* a, const TItem* b) {
        if (a->CodProd != b->CodProd)
            return produtos.Posicao(a->CodProd) < produtos.Posicao(b->CodProd);
        if (a->Descricao != b->Descricao)
            return descricoes.Posicao(a->Descricao) < descricoes.Posicao(b->Descricao);
        if (a->CodGrade != b->CodGrade)
            return codGrades.Posicao(a->CodGrade) < codGrades.Posicao(b->CodGrade);
        return a->Data < b->Data;
    };
    std::vector<TItem*> ordem;
    ordem.reserve(lidos.size());
    for (TItem& i : lidos)
        ordem.push_back(&i);
    std::stable_sort(ordem.begin(), ordem.end(), antesNaChave);
    size_t grupos = 0;
    for (size_t i = 0; i < ordem.size();) {
        TItem* g = ordem[i];
        double soma = 0;
        do
            soma += ordem[i++]->Quantidade;
        while (i < ordem.size() && ordem[i]->CodProd == g->CodProd && ordem[i]->Descricao == g->Descricao &&
               ordem[i]->CodGrade == g->CodGrade && ordem[i]->Data == g->Data);
        g->Quantidade = soma;
        ordem[grupos++] = g;
    }
    ordem.resize(grupos);
    switch (filtro.Ordem) {
    case 0:
        std::stable_sort(ordem.begin(), ordem.end(), [](const TItem* a, const TItem* b) { return a->Data > b->Data; });
        break;
    case 1: // already by product
        break;
    case 2:
        std::stable_sort(ordem.begin(), ordem.end(), [&](const TItem* a, const TItem* b) {
            return descricoes.Posicao(a->Descricao) < descricoes.Posicao(b->Descricao);
        });
        break;
    default:
        std::stable_sort(ordem.begin(), ordem.end(),
                         [](const TItem* a, const TItem* b) { return a->Quantidade > b->Quantidade; });
    }
    // The description of each grade, read once.
    std::vector<QVariant> grades(size_t(codGrades.Quantidade()));
    {
        std::vector<bool> lida(grades.size());
        QSqlQuery q(conexao->Db());
        q.setForwardOnly(true);
        PPreparaComando(q, QStringLiteral("SELECT DESCRICAO FROM GRADE WHERE CODGRADE = ?"));
        for (const TItem* g : ordem) {
            if (lida[size_t(g->CodGrade)])
                continue;
            lida[size_t(g->CodGrade)] = true;
            PExecutaComando(q, {codGrades.Valor(g->CodGrade)});
            if (q.next())
                grades[size_t(g->CodGrade)] = q.value(0);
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
    for (TItem* g : ordem) {
        QVector<QVariant> l;
        l.reserve(6);
        l.emplaceBack(produtos.Valor(g->CodProd));
        if (g->ComDescricaoLida)
            l.emplaceBack(std::move(g->DescricaoLida));
        else
            l.emplaceBack(descricoes.Valor(g->Descricao));
        l.emplaceBack(codGrades.Valor(g->CodGrade));
        l.emplaceBack(grades[size_t(g->CodGrade)]);
        l.emplaceBack(g->Quantidade);
        l.emplaceBack(std::move(g->DataLida));
        r.append(std::move(l));
    }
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
    s.SQL().SetText(Entidades::SubGrade::SqlDescSubGradesDivisoes());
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
