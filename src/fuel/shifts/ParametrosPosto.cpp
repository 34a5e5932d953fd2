/*
 * Reads and writes the station parameters kept in PARAPOSTO and PARAFAT, and manages per-station
 * lists stored inside single text columns. Each list is a set of ';'-terminated entries, and an
 * entry is named by the text before its first ':'. The free functions find, replace and read an
 * entry by that name. TParametrosPosto supplies lookups for cash accounts, causes, nozzles and
 * clients, and Grava writes every value plus both station lists in one transaction. Small helpers
 * convert combo indices to the one-letter codes stored in the columns and back.
 */
#include "fuel/shifts/ParametrosPosto.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/PlanoContas.h"

#include <QStringList>

namespace {
// Empty parts are skipped, so an empty list or a trailing ';' adds no entry.
QStringList Entradas(const QString& lista) { return lista.split(QLatin1Char(';'), Qt::SkipEmptyParts); }
// An entry with no ':' is its own name. Example: "CX01:7" gives "CX01", and "CX02" gives "CX02".
QString NomeDaEntrada(const QString& entrada) { return entrada.section(QLatin1Char(':'), 0, 0); }

bool TemCausas(TConexao* conexao)
{
    // Looks in the Firebird system catalogue, so it checks whether the CAUSINV table exists in
    // this database, not whether it has rows.
    return FExisteLinha(conexao, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'CAUSINV'"));
}
} // namespace

bool FEstacaoNaLista(const QString& lista, const QString& estacao)
{
    for (const QString& e : Entradas(lista))
        if (NomeDaEntrada(e) == estacao)
            return true;
    return false;
}

// Removes every entry with this name, duplicates included, keeps the others in order, and appends
// the new entry at the end when incluir is set. Example: "A;B:1;" with estacao "B" and sufixo ":2"
// gives "A;B:2;", or "A;" when not including. A non-empty result always ends with ';'.
QString FAtualizaListaEstacoes(const QString& lista, const QString& estacao, bool incluir, const QString& sufixo)
{
    QString r;
    for (const QString& e : Entradas(lista))
        if (NomeDaEntrada(e) != estacao)
            r += e + QLatin1Char(';');
    if (incluir)
        r += estacao + sufixo + QLatin1Char(';');
    return r;
}

QString FValorDaEstacao(const QString& lista, const QString& estacao)
{
    for (const QString& e : Entradas(lista))
        if (NomeDaEntrada(e) == estacao)
            return e.section(QLatin1Char(':'), 1);
    return QString();
}

void TParametrosPosto::AbreParametros(TQueryBdeDbExpress& q) const
{
    // Reads only the first row, and the query stays open for the caller to read.
    q.SQL().SetText(QStringLiteral("select first 1 * from PARAPOSTO"));
    q.Open();
}

QList<QPair<QString, QString>> TParametrosPosto::ContasCaixa() const
{
    QList<QPair<QString, QString>> contas;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CONTACX, DESCRICAO from PCONTAS order by DESCRICAO"));
    q.Open();
    for (; !q.Eof(); q.Next())
        contas.append({q.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return contas;
}

// When CAUSINV is missing this returns false without opening q, so the caller must not read q in
// that case.
bool TParametrosPosto::AbreCausas(TQueryBdeDbExpress& q) const
{
    if (!TemCausas(m_conexao))
        return false;
    q.SQL().SetText(QStringLiteral("select CODCAUSA, DESCRICAO from CAUSINV order by DESCRICAO"));
    q.Open();
    return true;
}

bool TParametrosPosto::CausaExiste(const QString& codCausa) const
{
    // Without the causes register in this base no cause can be found.
    return TemCausas(m_conexao)
           && FExisteLinha(m_conexao, QStringLiteral("select 1 from CAUSINV where CODCAUSA = :P1"), {codCausa});
}

QString TParametrosPosto::ChecaLimiteCliente() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 CHECALIMITECLIENTE from PARAFAT")).trimmed();
}

void TParametrosPosto::AbreBicos(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(QStringLiteral("select CODBICO, DESCRICAO, CODCONCENTRADOR, PRECOVENDA from BOMBAS order by CODBICO"));
    q.Open();
}

QList<QStringList> TParametrosPosto::LinhasBicos(const QString& mascaraPreco) const
{
    TQueryBdeDbExpress b(m_conexao);
    AbreBicos(b);
    QList<QStringList> linhas;
    for (; !b.Eof(); b.Next())
        linhas << QStringList{b.FieldByName(QStringLiteral("CODBICO")).AsString(),
                              b.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                              b.FieldByName(QStringLiteral("CODCONCENTRADOR")).AsString(),
                              FTextoPrecoBico(b.FieldByName(QStringLiteral("PRECOVENDA")).AsFloat(), mascaraPreco)};
    return linhas;
}

bool TParametrosPosto::ContaCaixaExiste(const QString& conta) const
{
    return Entidades::PlanoContas::Existe(m_conexao, conta);
}

bool TParametrosPosto::ClienteExiste(const QString& codCliente) const
{
    return Entidades::Cliente::Existe(m_conexao, codCliente);
}

QString TParametrosPosto::NomeCliente(const QString& codCliente) const
{
    return Entidades::Cliente::Nome(m_conexao, codCliente)
        .trimmed();
}

QString TParametrosPosto::ToleranciaTurnoProg() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 TOLERANCIATURNOPROG from PARAPOSTO")).trimmed();
}

// valores is taken by value because the two list columns are added to it before it is written.
void TParametrosPosto::Grava(QVariantMap valores, const QString& estacao, bool comConcentrador,
                             const QString& associado, const QString& limiteCliente) const
{
    TTransacao transacao(m_conexao);
    const QString concentradores =
        FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 VENDASCOMCONCENTRADOR from PARAPOSTO"));
    const QString clientes = FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 CODCLIENTEPORESTACAO from PARAPOSTO"));
    // The station's concentrator entry, with no suffix, is added when comConcentrador is set and
    // removed otherwise.
    valores.insert(QStringLiteral("VENDASCOMCONCENTRADOR"),
                   FAtualizaListaEstacoes(concentradores, estacao, comConcentrador));
    // The station always keeps a client entry. With an empty associado it becomes "estacao:;",
    // otherwise ':' plus ZeroEsquerda(associado, 8).
    valores.insert(QStringLiteral("CODCLIENTEPORESTACAO"),
                   FAtualizaListaEstacoes(clientes, estacao, true,
                                          QLatin1Char(':') + (associado.isEmpty() ? QString() : ZeroEsquerda(associado, 8))));
    // Each parameter has the same name as its column, so one map serves both the SQL text and the
    // binding.
    QStringList sets;
    for (auto i = valores.cbegin(); i != valores.cend(); ++i)
        sets << i.key() + QStringLiteral(" = :") + i.key();
    const bool vazia = !FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from PARAPOSTO"));
    TQueryBdeDbExpress q(m_conexao);
    if (vazia) {
        QStringList marcas;
        // The column list and the marks both follow the map's key order, so each value lines up
        // with its column.
        for (auto i = valores.cbegin(); i != valores.cend(); ++i)
            marcas << QLatin1Char(':') + i.key();
        q.SQL().SetText(QStringLiteral("insert into PARAPOSTO (%1) values (%2)")
                            .arg(valores.keys().join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    } else {
        // With no where clause, the update applies to every row in PARAPOSTO.
        q.SQL().SetText(QStringLiteral("update PARAPOSTO set ") + sets.join(QStringLiteral(", ")));
    }
    for (auto i = valores.cbegin(); i != valores.cend(); ++i)
        q.ParamByName(i.key()).SetValue(i.value());
    q.ExecSQL();
    TQueryBdeDbExpress f(m_conexao);
    // PARAFAT is inserted into or updated on its own, depending on whether it already has a row.
    f.SQL().SetText(FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from PARAFAT"))
                        ? QStringLiteral("update PARAFAT set CHECALIMITECLIENTE = :L")
                        : QStringLiteral("insert into PARAFAT (CHECALIMITECLIENTE) values (:L)"));
    f.ParamByName(QStringLiteral("L")).SetAsString(limiteCliente);
    f.ExecSQL();
    // Confirma is reached only after every statement has run.
    transacao.Confirma();
}

// Each item is written as "&n#", so [3, 12] gives "&3#&12#".
QString FListaItensLiberados(const QList<int>& itens)
{
    QString lista;
    for (int i : itens)
        lista += QStringLiteral("&%1#").arg(i);
    return lista;
}

// The delimiters prevent partial matches: "&1#" is not found inside "&12#".
bool FItemLiberado(const QString& lista, int item) { return lista.contains(QStringLiteral("&%1#").arg(item)); }

QString FCodigoSupEncerrante(int indice)
{
    static const char* const codigos[] = {"S", "N", "I"};
    // The index is clamped, so 5 gives "I" and -1 gives "S".
    return QString::fromLatin1(codigos[qBound(0, indice, 2)]);
}

int FIndiceSupEncerrante(const QString& codigo)
{
    // Any code other than "S" or "N", empty text included, maps to index 2.
    return codigo == QLatin1String("S") ? 0 : codigo == QLatin1String("N") ? 1 : 2;
}

QString FCodigoLimiteCliente(int indice)
{
    static const char* const codigos[] = {"N", "S", "P"};
    return QString::fromLatin1(codigos[qBound(0, indice, 2)]);
}

int FIndiceLimiteCliente(const QString& codigo)
{
    // Unknown or empty codes map to index 0, which is "N".
    return codigo == QLatin1String("S") ? 1 : codigo == QLatin1String("P") ? 2 : 0;
}

QString FTextoPrecoBico(double preco, const QString& mascara)
{
    // An empty mask falls back to "0.000". Only a result from a caller's mask is trimmed.
    return mascara.isEmpty() ? FFormataValorMascara(QStringLiteral("0.000"), preco)
                             : FFormataValorMascara(mascara, preco).trimmed();
}

QString FParametroPosto(TConexao* conexao, const QString& coluna)
{
    // coluna is spliced into the select list because a column name cannot be bound as a parameter,
    // so it must name a PARAPOSTO column.
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 %1 from PARAPOSTO").arg(coluna)).trimmed();
}
