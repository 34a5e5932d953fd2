/*
 * Looks up the post office's CEP table in two ways: a prefix search built from the typed filters,
 * and a single postal code turned into an REndereco whose city is then resolved to its code
 * through the city register. EnderecoDoCep passes the CEP row's city name and state to CodCidade.
 * A city name missing from the register still gives true, with an empty CodCidade.
 * PBuscaEnderecoCep only calls EnderecoDoCep on a temporary object.
 */
#include "registers/customers/ConsultasFiltroCep.h"

#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cidade.h"

QString TConsultasFiltroCep::CodCidade(const QString& cidade, const QString& uf) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::Cidade::SqlCodCidadePorCidadeEstado());
    // Both values are upper-cased before binding, so "campinas" and "sp" are sought as "CAMPINAS"
    // and "SP".
    q.ParamByName(QStringLiteral("PCidade")).SetAsString(cidade.toUpper());
    q.ParamByName(QStringLiteral("PEstado")).SetAsString(uf.toUpper());
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODCIDADE")).AsString();
}

QList<QStringList> TConsultasFiltroCep::Pesquisa(const QList<QPair<QString, QString>>& filtros, int ordem) const
{
    // Indexed by ordem after it is clamped to 0..4 below, so an ordem of 7 orders by CEP and -1 by
    // Rua.
    static const char* const kOrdemCep[] = {"Rua", "Bairro1", "Cidade", "UF", "CEP"};
    // Each filled field is a prefix condition; the typed text is bound,
    // never placed in the statement (cast, so that the pattern is not held
    // to the column's width).
    QStringList linhas{QStringLiteral("Select RUA, CIDADE, BAIRRO1, CEP, UF from CEP")};
    QStringList valores;
    // Parameter numbers follow the count of values kept, not the filter's position. Filters (Rua
    // "AV"), (Cidade "") and (UF "SP") give "Where Rua Like :P1" and "And UF Like :P2", bound to
    // "AV%" and "SP%". With no filled filter there is no Where and every row is returned.
    for (const auto& f : filtros) {
        if (f.second.trimmed().isEmpty())
            continue;
        valores << f.second + QLatin1Char('%');
        linhas << QStringLiteral("%1 %2 Like cast(:P%3 as varchar(60))")
                      .arg(valores.size() == 1 ? QStringLiteral("Where") : QStringLiteral("And"), f.first)
                      .arg(valores.size());
    }
    linhas << QStringLiteral("Order By ") + QString::fromLatin1(kOrdemCep[qBound(0, ordem, 4)]);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(linhas.join(QLatin1Char('\n')));
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetAsString(valores[i]);
    q.Open();
    QList<QStringList> r;
    for (; !q.Eof(); q.Next()) {
        QStringList linha;
        for (const char* c : {"RUA", "BAIRRO1", "CIDADE", "UF", "CEP"})
            linha << q.FieldByName(QString::fromLatin1(c)).AsString();
        r << linha;
    }
    return r;
}

bool TConsultasFiltroCep::EnderecoDoCep(const QString& cep, REndereco& endereco) const
{
    // Emptied first, so a false return never leaves an earlier address in the caller's variable.
    endereco = REndereco();
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select first 1 TIPOLOC, RUA, BAIRRO1, CIDADE, UF, CEP from CEP where CEP = :PCep"));
    q.ParamByName(QStringLiteral("PCep")).SetAsString(cep);
    q.Open();
    if (q.IsEmpty())
        return false;
    const QString tipo = q.FieldByName(QStringLiteral("TIPOLOC")).AsString().trimmed();
    const QString rua = q.FieldByName(QStringLiteral("RUA")).AsString();
    // TIPOLOC "AV" and RUA "PAULISTA" give "AV. PAULISTA"; a blank kind gives the street alone.
    endereco.Rua = tipo.isEmpty() ? rua : tipo + QStringLiteral(". ") + rua;
    endereco.Bairro = q.FieldByName(QStringLiteral("BAIRRO1")).AsString();
    endereco.Estado = q.FieldByName(QStringLiteral("UF")).AsString();
    endereco.Cep = q.FieldByName(QStringLiteral("CEP")).AsString();
    endereco.CodCidade = CodCidade(q.FieldByName(QStringLiteral("CIDADE")).AsString(), endereco.Estado);
    return true;
}

bool PBuscaEnderecoCep(TConexao* conexao, const QString& cep, REndereco& endereco)
{
    return TConsultasFiltroCep(conexao).EnderecoDoCep(cep, endereco);
}
