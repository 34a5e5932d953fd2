/*
 * Serves the supplier filter screen. It supplies code and description pairs for its lists,
 * existence checks for typed codes, and MontaSelecao, which writes the supplier query from a
 * TFiltroFornecedores. Every list goes through Pares, which reads the first two columns of each
 * row. MontaSelecao gathers the SQL lines and the parameter values apart, sets the text on the
 * query and binds the values only at the end.
 */
#include "registers/suppliers/ConsultasFiltroFo.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/Estado.h"
#include "core/entidades/Linha.h"
#include "core/entidades/TipoFornecedor.h"

#include <QVariantMap>

// Rows keep the order the SQL gives; P1 is bound only when p1 is not empty.
QList<QPair<QString, QString>> TConsultasFiltroFo::Pares(const QString& sql, const QString& p1) const
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    if (!p1.isEmpty())
        q.ParamByName(QStringLiteral("P1")).SetValue(p1);
    q.Open();
    for (; !q.Eof(); q.Next())
        r.append({q.DataSet()->Fields(0).AsString(), q.DataSet()->Fields(1).AsString()});
    return r;
}

QList<QPair<QString, QString>> TConsultasFiltroFo::TiposFornecedor() const
{
    return Pares(Entidades::TipoFornecedor::SqlCodTipoDescTipoOrdemDescTipo());
}

QList<QPair<QString, QString>> TConsultasFiltroFo::Linhas() const
{
    return Pares(Entidades::Linha::SqlCodLinhaDescricaoOrdemDescricao());
}

QList<QPair<QString, QString>> TConsultasFiltroFo::Etiquetas() const
{
    // Only label layouts configured for table 'F' are listed, by name.
    return Pares(QStringLiteral("select CODETIQ, NOME from CONFIGETIQUETA where TABELA = 'F' order by NOME"));
}

QList<QPair<QString, QString>> TConsultasFiltroFo::Cidades(const QString& uf) const
{
    // An empty state lists every city; otherwise only that state's cities.
    if (uf.isEmpty())
        return Pares(Entidades::Cidade::SqlCodCidadeCidadeOrdemCidade());
    return Pares(Entidades::Cidade::SqlCodCidadeCidadePorEstadoOrdemCidade(), uf);
}

bool TConsultasFiltroFo::NomeFornecedor(const QString& codFornec, QString& nome) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODFORNEC, NOME from FORNECE where CODFORNEC = :P1"));
    q.ParamByName(QStringLiteral("P1")).SetValue(codFornec);
    q.Open();
    // On false, nome is left as the caller passed it.
    if (q.IsEmpty())
        return false;
    nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

bool TConsultasFiltroFo::TipoExiste(const QString& tipo) const
{
    return Entidades::TipoFornecedor::Existe(m_conexao, tipo);
}

bool TConsultasFiltroFo::EstadoExiste(const QString& uf) const
{
    return Entidades::Estado::Existe(m_conexao, uf);
}

bool TConsultasFiltroFo::CidadeExiste(const QString& codigo, const QString& uf) const
{
    // With a state the code must belong to it; without one, any city with that code is accepted.
    return uf.isEmpty()
               ? Entidades::Cidade::Existe(m_conexao, codigo)
               : Entidades::Cidade::ExistePorCodCidadeEstado(m_conexao, codigo, uf);
}

bool TConsultasFiltroFo::LinhaExiste(int codigo) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select CODLINHA from CADLINHA where CODLINHA = :P1"), {codigo});
}

void TConsultasFiltroFo::MontaSelecao(TQuery& q, const TFiltroFornecedores& f, const QStringList& colunas,
                                      const QStringList& buscas) const
{
    const QString& linha = f.Linha;
    // Without columns every FORNECE column is read; given NOME and CEP the list is "FORNECE.NOME,
    // FORNECE.CEP".
    QString lista = QStringLiteral("FORNECE.*");
    if (!colunas.isEmpty()) {
        QStringList nomes;
        for (const QString& c : colunas)
            nomes << QStringLiteral("FORNECE.") + c;
        lista = nomes.join(QStringLiteral(", "));
    }
    // The city and the type by their keys (a supplier without one looks up
    // the empty code, as a look-up by its text would).
    bool cidade = false, tipo = false;
    for (int i = 0; i < buscas.size(); ++i) {
        // Each search expression becomes an extra column, e.g. "CIDADES.CIDADE" as the first gives
        // ", CIDADES.CIDADE as BUSCA1" and asks for the CIDADES join.
        lista += QStringLiteral(", %1 as BUSCA%2").arg(buscas.at(i)).arg(i + 1);
        cidade = cidade || buscas.at(i).startsWith(QLatin1String("CIDADES."));
        tipo = tipo || buscas.at(i).startsWith(QLatin1String("TIPOFOR."));
    }
    // Only the join with the product lines can repeat a supplier.
    QStringList sql{(linha.isEmpty() ? QStringLiteral("select ") : QStringLiteral("select distinct ")) + lista
                    + QStringLiteral(" from FORNECE")};
    // Left joins keep suppliers without a city or type; coalesce turns a null code into the empty
    // code before matching.
    if (cidade)
        sql << QStringLiteral("left join CIDADES on CIDADES.CODCIDADE = coalesce(FORNECE.CODCIDADE, '')");
    if (tipo)
        sql << QStringLiteral("left join TIPOFOR on TIPOFOR.CODTIPO = coalesce(FORNECE.CODTIPO, '')");
    QVariantMap p;
    QString ligacao = QStringLiteral("where ");
    // The first condition opens with where and each later one with and, so every join must be
    // pushed before the first condition.
    auto condicao = [&](const QString& texto) {
        sql << ligacao + texto;
        ligacao = QStringLiteral("and ");
    };
    // The line join is pushed before its own condition and before every other condition, keeping
    // the text as joins, then where, then and.
    if (!linha.isEmpty()) {
        sql << QStringLiteral("inner join LINHASFORNEC on (FORNECE.CODFORNEC = LINHASFORNEC.CODFORNEC)");
        condicao(QStringLiteral("(LINHASFORNEC.CODLINHA = :PCODLINHA)"));
        // The line is bound as an integer; text that is not a number gives 0.
        p.insert(QStringLiteral("PCODLINHA"), linha.toInt());
    }
    const QString& ini = f.Inicio;
    const QString& fim = f.Fim;
    if (f.Numerica) {
        condicao(QStringLiteral("(FORNECE.CODFORNEC between :PCODFORINI and :PCODFORFIM)"));
        // Empty ends take the range "000001" to "999999"; typed ends are zero-filled, e.g. "25"
        // becomes "000025", so the text comparison follows numeric order.
        p.insert(QStringLiteral("PCODFORINI"), ini.isEmpty() ? QStringLiteral("000001") : ZeroEsquerda(ini, 6));
        p.insert(QStringLiteral("PCODFORFIM"), fim.isEmpty() ? QStringLiteral("999999") : ZeroEsquerda(fim, 6));
    } else {
        // Every name that begins with the final text is inside the range,
        // accented ones too: the upper end is a prefix, not a byte value.
        if (!ini.isEmpty()) {
            condicao(QStringLiteral("(FORNECE.NOME >= :PNOME1)"));
            p.insert(QStringLiteral("PNOME1"), ini);
        }
        if (!fim.isEmpty()) {
            // With fim "SILVA", the name "SILVA COMERCIO" sorts above "SILVA" but is still kept
            // through starting with.
            condicao(QStringLiteral("(FORNECE.NOME <= :PNOME2 or FORNECE.NOME starting with :PNOME3)"));
            p.insert(QStringLiteral("PNOME2"), fim);
            p.insert(QStringLiteral("PNOME3"), fim);
        }
    }
    // Each non-empty filter adds an equality whose parameter is named after its column, e.g.
    // Estado "SP" gives (FORNECE.ESTADO = :PESTADO) bound to "SP".
    const std::pair<const QString*, const char*> filtros[] = {
        {&f.Tipo, "CODTIPO"}, {&f.Estado, "ESTADO"}, {&f.Cidade, "CODCIDADE"}, {&f.Pessoa, "PESSOA_FJ"}};
    for (const auto& filtro : filtros) {
        const QString& valor = *filtro.first;
        if (valor.isEmpty())
            continue;
        const QString coluna = QString::fromLatin1(filtro.second);
        condicao(QStringLiteral("(FORNECE.%1 = :P%1)").arg(coluna));
        p.insert(QStringLiteral("P") + coluna, valor);
    }
    // The CEP order takes precedence over the code order, which takes precedence over the name
    // order.
    sql << (f.PorCep     ? QStringLiteral("order by FORNECE.CEP")
            : f.Numerica ? QStringLiteral("order by FORNECE.CODFORNEC")
                         : QStringLiteral("order by FORNECE.NOME"));
    q.SetConnection(m_conexao);
    q.SQL().SetText(sql.join(QLatin1Char('\n')));
    // Each key of p names a parameter written into the text above, and binding comes after
    // SetText.
    for (auto i = p.cbegin(); i != p.cend(); ++i)
        q.ParamByName(i.key()).SetValue(i.value());
}
