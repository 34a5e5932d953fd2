#include "registers/commercial/SecundarioTipoOP.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/ConexaoFiscal.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QStringList>
#include <QVariantMap>

namespace {
QStringList Colunas(TConexao* c)
{
    QStringList r;
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select trim(RDB$FIELD_NAME) as NOME from RDB$RELATION_FIELDS where "
                                   "RDB$RELATION_NAME = 'CDOPERC' order by RDB$FIELD_POSITION"));
    q.Open();
    for (; !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("NOME")).AsString().trimmed().toUpper();
    return r;
}

void Executa(TConexao* c, const QString& sql, const QVariantList& valores)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(valores.at(i));
    q.ExecSQL();
}
} // namespace

TConexao* FConexaoSecundariaTipoOP()
{
    TConexao* zeZidivud = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    TConexao* roDuduriv = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    if (!zeZidivud)
        return nullptr;
    // An unreachable secondary database counts as none.
    TConexao* sec = FAbreConexaoFiscal();
    if (sec && sec->Connected() && FIdentidadeBanco(sec->Banco()) != FIdentidadeBanco(zeZidivud->Banco()))
        return sec;
    if (roDuduriv && FIdentidadeBanco(roDuduriv->Banco()) != FIdentidadeBanco(zeZidivud->Banco()))
        return zeZidivud;
    return nullptr;
}

void PCopiaCdOperc(TConexao* principal, TConexao* secundaria, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        throw Exception(QStringLiteral("Código da operação não pode ficar em branco!"));
    QVariantMap linha;
    {
        TQueryBdeDbExpress q(principal);
        q.SQL().SetText(QStringLiteral("select * from CDOPERC where CODOPER = :P1"));
        q.ParamByName(QStringLiteral("P1")).SetAsString(codigo);
        q.Open();
        if (q.IsEmpty())
            throw Exception(QStringLiteral("Código de operação não encontrado!"));
        for (const QString& c : Colunas(principal))
            linha.insert(c, q.FieldByName(c).Value());
    }
    QStringList comuns;
    for (const QString& c : Colunas(secundaria))
        if (linha.contains(c))
            comuns << c;
    QVariantList valores;
    for (const QString& c : std::as_const(comuns))
        valores << linha.value(c);
    IniciaTransacaoDbx(secundaria);
    try {
        const bool existe =
            FExisteLinha(secundaria, QStringLiteral("select CODOPER from CDOPERC where CODOPER = :P1"), {codigo});
        QStringList partes;
        for (int i = 0; i < comuns.size(); ++i)
            partes << (existe ? QStringLiteral("%1 = :P%2").arg(comuns.at(i)).arg(i + 1)
                              : QStringLiteral(":P%1").arg(i + 1));
        if (existe)
            Executa(secundaria,
                    QStringLiteral("update CDOPERC set %1 where CODOPER = :P%2").arg(partes.join(u','), QString::number(comuns.size() + 1)),
                    valores + QVariantList{codigo});
        else
            Executa(secundaria,
                    QStringLiteral("insert into CDOPERC (%1) values (%2)").arg(comuns.join(u','), partes.join(u',')),
                    valores);
        ConfirmaTransacaoDbx(secundaria);
    } catch (...) {
        CancelaTransacaoDbx(secundaria);
        throw;
    }
}

void PApagaCdOpercRemoto(TConexao* principal, TConexao* secundaria, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        throw Exception(QStringLiteral("Código da operação não pode ficar em branco!"));
    if (FExisteLinha(principal, QStringLiteral("select CODOPER from CDOPERC where CODOPER = :P1"), {codigo}))
        throw Exception(QStringLiteral("Código de operação original não foi apagado!"));
    IniciaTransacaoDbx(secundaria);
    try {
        Executa(secundaria, QStringLiteral("delete from CDOPERC where CODOPER = :P1"), {codigo});
        ConfirmaTransacaoDbx(secundaria);
    } catch (...) {
        CancelaTransacaoDbx(secundaria);
        throw;
    }
}
