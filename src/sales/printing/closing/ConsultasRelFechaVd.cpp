/*
 * Holds the reads of the sales closing report on one connection. One-off statements are opened
 * fresh and returned as owned pointers. The per-order statements are kept in m_preparadas under
 * fixed keys 0 to 5 and returned by reference. A caller must read each reference's rows before
 * calling the same method again for the next order.
 */
#include "sales/printing/closing/ConsultasRelFechaVd.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Dicionario.h"
#include "core/entidades/Filial.h"

// The prepared-statement store uses the same connection as the one-off reads.
TConsultasRelFechaVd::TConsultasRelFechaVd(TConexao* conexao) : m_conexao(conexao), m_preparadas(conexao) {}

TConsultasRelFechaVd::~TConsultasRelFechaVd() = default;

std::unique_ptr<TQueryBdeDbExpress> TConsultasRelFechaVd::Abre(const QString& sql, const QVariantList& valores) const
{
    // Every call opens a new statement, and the caller owns it.
    return FAbreConsulta(m_conexao, sql, valores);
}

TQueryBdeDbExpress& TConsultasRelFechaVd::Preparada(int chave, const QString& sql, const QVariantList& valores)
{
    // The integer key picks the kept statement; each per-order method below uses its own key.
    return m_preparadas.Abre(chave, sql, valores);
}

QList<QPair<QString, QString>> TConsultasRelFechaVd::FFiliais() const
{
    QList<QPair<QString, QString>> r;
    auto filiais = Abre(Entidades::Filial::SqlCodEmpresaNomeEmpresaOrdemCodEmpresa());
    // Rows are read until Eof, in the order the statement returns them.
    for (; !filiais->Eof(); filiais->Next())
        r << qMakePair(filiais->FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(),
                       filiais->FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed());
    return r;
}

bool TConsultasRelFechaVd::FFilialCadastrada(const QString& codEmpresa) const
{
    // True when the lookup returns any row. The temporary statement is released at the end of the
    // expression.
    return !Abre(QStringLiteral("select CODEMPRESA from FILIAIS where CODEMPRESA = :P"), {codEmpresa})->IsEmpty();
}

bool TConsultasRelFechaVd::FHaPedidos(const QString& empresaIni, const QString& empresaFim, const QDate& ini,
                                      const QDate& fim, const QString& usuario) const
{
    // Values are bound in placeholder order. The user is appended last only when its clause is
    // added, so a blank user leaves exactly four values for four placeholders.
    QVariantList p{empresaIni, empresaFim, ini, fim};
    QString sql = QStringLiteral("select count(*) from PEDIDOC where (CODEMPRESA between :PEMPRESAINI and :PEMPRESAFIM) "
                                 "and (DATAPEDIDO between :PDATAINI and :PDATAFIM)");
    if (!usuario.trimmed().isEmpty()) {
        sql += QStringLiteral(" and (USUARIO = :PUSUARIO)");
        p << usuario.trimmed();
    }
    // The count sits in the first field; any positive count means orders exist.
    return Abre(sql, p)->DataSet()->Fields(0).AsInteger() > 0;
}

bool TConsultasRelFechaVd::FExisteTabela(const QString& nome) const
{
    // The dictionary count for the name is read from the first field; any count above zero means
    // the table exists.
    return Abre(Entidades::Dicionario::SqlContaTabela(), {nome})
               ->DataSet()
               ->Fields(0)
               .AsInteger() > 0;
}

TQueryBdeDbExpress& TConsultasRelFechaVd::Cliente(const QString& codCliente)
{
    return Preparada(0, Entidades::Cliente::SqlNomePorCodClienteCurto(), {codCliente});
}

TQueryBdeDbExpress& TConsultasRelFechaVd::Encefat(const QString& empresa, const QString& tipo, const QString& pedido)
{
    return Preparada(1,
                     QStringLiteral("select * from ENCEFAT where CODEMPRESA = :PE and TIPOPEDIDO = :PT and CODPEDIDO = :PP"),
                     {empresa, tipo, pedido});
}

TQueryBdeDbExpress& TConsultasRelFechaVd::Itens(const QString& empresa, const QString& tipo, const QString& pedido,
                                                const QString& cliente)
{
    // The left join keeps items whose product is missing, with a null description.
    return Preparada(2,
                     QStringLiteral("select I.CODPROD, I.QTDEUNIDPADRAO, I.PRECOUNIT, P.DESCRICAO from PEDIDOI I left join "
                                    "PRODUTO P on P.CODPROD = I.CODPROD where I.CODEMPRESA = :PE and I.TIPOPEDIDO = :PT and "
                                    "I.CODPEDIDO = :PP and I.CODCLIENTE = :PC"),
                     {empresa, tipo, pedido, cliente});
}

TQueryBdeDbExpress& TConsultasRelFechaVd::Series(const QString& empresa, const QString& produto, const QString& tipoMov,
                                                 const QString& documento)
{
    // Serial numbers come back ordered by number.
    return Preparada(3,
                     QStringLiteral("select NUMSERIE from CONTSER where CODEMPRESA = :PE and CODPROD = :PPROD and TIPOMOV = "
                                    ":PT and DOCUMENTO = :PD order by NUMSERIE"),
                     {empresa, produto, tipoMov, documento});
}

TQueryBdeDbExpress& TConsultasRelFechaVd::ConveniosEncefat(const QString& empresa, const QString& tipo,
                                                            const QString& pedido)
{
    // The left join keeps agreements with no matching card, with a null name.
    return Preparada(4,
                     QStringLiteral("select C.VALOR, K.NOME, C.CONVENIO from CONVENCEFAT C left join CARTCON K on "
                                    "K.CODIGO = C.CONVENIO where C.CODEMPRESA = :PE and C.TIPOPEDIDO = :PT and "
                                    "C.CODPEDIDO = :PP"),
                     {empresa, tipo, pedido});
}

TQueryBdeDbExpress& TConsultasRelFechaVd::Convenio(const QString& codigo)
{
    return Preparada(5, QStringLiteral("select NOME from CARTCON where CODIGO = :P"), {codigo});
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasRelFechaVd::Financiamento(const QString& empresa, const QString& pedido,
                                                                        const QString& tipo) const
{
    // The inner join drops financing rows that have no matching plan, while a missing financer
    // only leaves its name null. Values are passed as company, order and type to match :PE, :PP
    // and :PT.
    return Abre(QStringLiteral("select F.*, P.NUMPARC, N.DESCRICAO as FINANCEIRA from FINANCIAMENTO F inner join "
                               "PLANOSFINANC P on P.CODFINANCEIRA = F.CODFINANCEIRA and P.CODPLANO = F.CODPLANO "
                               "left join FINANCEIRA N on N.CODFINANCEIRA = F.CODFINANCEIRA where F.CODEMPRESA = "
                               ":PE and F.CODVENDA = :PP and F.TIPOVENDA = :PT"),
                {empresa, pedido, tipo});
}

double TConsultasRelFechaVd::FCompras(const QString& empresaIni, const QString& empresaFim, const QDate& ini,
                                      const QDate& fim) const
{
    auto compras = Abre(QStringLiteral("select sum(QUANTIDADE * VALORUNIT) from MVENTSAI where (CODEMPRESA between "
                                       ":PCODEMPRESAINI and :PCODEMPRESAFIM) and (DT_MOVIMENTO between :PDATAINI and "
                                       ":PDATAFIM) and (TIPOMOV = 'C')"),
                        {empresaIni, empresaFim, ini, fim});
    // Only movements of type 'C' are summed. A null sum, meaning no rows, returns 0.
    return compras->DataSet()->Fields(0).IsNull() ? 0 : compras->DataSet()->Fields(0).AsFloat();
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasRelFechaVd::NaoFaturados(const QString& empresaIni, const QString& empresaFim,
                                                                       const QDate& ini, const QDate& fim) const
{
    // An order counts as unbilled when FATURADO is 'N' and its sale code is empty or null. Rows
    // come back ordered by company, type, order and customer.
    return Abre(QStringLiteral("select * from PEDIDOC where (CODEMPRESA between :PEMPRESAINI and :PEMPRESAFIM) "
                               "and (DATAPEDIDO between :PDATAINI and :PDATAFIM) and ((CODPEDIDOVENDA = '') or "
                               "(CODPEDIDOVENDA is null)) and (FATURADO = 'N') order by CODEMPRESA, TIPOPEDIDO, "
                               "CODPEDIDO, CODCLIENTE"),
                {empresaIni, empresaFim, ini, fim});
}
