/*
 * Reads and saves a customer's register release: the block flag on CLIENTE, and on COMPCLIE the
 * references, the releasing user and the date. Le returns a TClienteLiberacao whose existe stays
 * false when the customer row is missing and whose temComplemento stays false when there is no
 * COMPCLIE row. Grava runs every write inside one TTransacao that is confirmed only after the last
 * step. It inserts the COMPCLIE row first when it is absent, because the reference update that
 * follows only changes a row that already exists.
 */
#include "finance/GravaLiBCad.h"

#include "core/Escritores.h"
#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

TClienteLiberacao TGravaLiBCad::Le(const QString& codCliente) const
{
    TClienteLiberacao r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select NOME, CLIBLOQUEADO from CLIENTE where CODCLIENTE = :Cliente"));
    q.ParamByName(QStringLiteral("Cliente")).SetValue(codCliente);
    q.Open();
    // No customer: every field keeps its default, so callers must test existe before reading the
    // rest.
    if (q.IsEmpty())
        return r;
    r.existe = true;
    r.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    // Only "S" counts as blocked; any other stored text reads as not blocked.
    r.bloqueado = q.FieldByName(QStringLiteral("CLIBLOQUEADO")).AsString() == QLatin1String("S");
    TQueryBdeDbExpress comp(m_conexao);
    comp.SQL().SetText(QStringLiteral("select REFCOMERCIAIS, REFBANCARIAS from COMPCLIE where CODCLIENTE = :P1"));
    comp.ParamByName(QStringLiteral("P1")).SetValue(codCliente);
    comp.Open();
    if (!comp.IsEmpty()) {
        r.temComplemento = true;
        r.refComerciais = comp.FieldByName(QStringLiteral("REFCOMERCIAIS")).AsString();
        r.refBancarias = comp.FieldByName(QStringLiteral("REFBANCARIAS")).AsString();
    }
    return r;
}

void TGravaLiBCad::Grava(const TLiberacaoCadastro& l, bool usaLog, bool usaIntegracao) const
{
    TConexao* c = m_conexao;
    const QString& codigo = l.codCliente;
    TTransacao transacao(c);
    TGravadorRegistro cliente(c, QStringLiteral("CLIENTE"), {QStringLiteral("CODCLIENTE")});
    cliente.NomeIntegracao = QStringLiteral("Cliente");
    // The block flag goes through TGravadorRegistro with its integration name set, while the
    // references below use a plain update query.
    cliente.Altera({{QStringLiteral("CODCLIENTE"), codigo}},
                   {{QStringLiteral("CLIBLOQUEADO"), l.bloqueado ? QStringLiteral("S") : QStringLiteral("N")}});
    TGravadorRegistro comp(c, QStringLiteral("COMPCLIE"), {QStringLiteral("CODCLIENTE")});
    comp.NomeIntegracao = QStringLiteral("CompClie");
    if (!FExisteLinha(c, QStringLiteral("select CODCLIENTE from COMPCLIE where CODCLIENTE = :P1"), {codigo}))
        comp.Inclui({{QStringLiteral("CODCLIENTE"), codigo}});
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("update COMPCLIE set REFCOMERCIAIS = :P1, REFBANCARIAS = :P2, USUARIO = :P3, "
                                   "DATA_LIB = :P4 where CODCLIENTE = :P5"));
    q.ParamByName(QStringLiteral("P1")).SetValue(l.refComerciais);
    q.ParamByName(QStringLiteral("P2")).SetValue(l.refBancarias);
    q.ParamByName(QStringLiteral("P3")).SetValue(l.usuario);
    // An invalid date, meaning none, is stored as null in DATA_LIB.
    q.ParamByName(QStringLiteral("P4")).SetValue(l.data.isValid() ? QVariant(l.data) : QVariant());
    q.ParamByName(QStringLiteral("P5")).SetValue(codigo);
    q.ExecSQL();
    if (usaLog)
        GravaMovLog(c, QStringLiteral("LIBERCAD"), codigo, QStringLiteral("C"));
    if (usaIntegracao) {
        TQueryBdeDbExpress linha(c);
        linha.SQL().SetText(QStringLiteral("select * from COMPCLIE where CODCLIENTE = :P1"));
        linha.ParamByName(QStringLiteral("P1")).SetValue(codigo);
        linha.Open();
        // The integration rows are read back after the update, so they carry the values just
        // written.
        comp.Integra(QStringLiteral("I"), *linha.DataSet());
    }
    transacao.Confirma();
}
