/*
 * Reads the users register's related data and rewrites a user's access rows. Every ACESSOS
 * statement filters or fills SISTEMAC with the same fixed system code, so rows written by
 * TGravaAcessosUsuario are the ones FNiveisAcesso reads back. A full rewrite is Apaga followed by
 * one Insere per option, inside the caller's transaction.
 */
#include "shell/admin/ConsultasCadUsua.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Vendedor.h"

bool TConsultasCadUsua::FVendedorCadastrado(const QString& codVendedor) const
{
    return Entidades::Vendedor::Existe(m_con, codVendedor);
}

// Static, so it is usable without a connection.
QString TConsultasCadUsua::SqlPerfilCe()
{
    return QStringLiteral("select 1 from PERFILCE where CODPERFIL = :P1");
}

QString TConsultasCadUsua::FModeloLeitorDigital() const
{
    return Entidades::ParaCad::ModeloLeitorDigital(m_con);
}

// The option is trimmed and upper-cased to match TOpcaoAcesso::chave; if two rows share an option
// after that, QHash::insert keeps the last one read.
QHash<QString, QString> TConsultasCadUsua::FNiveisAcesso(const QString& usuario) const
{
    QHash<QString, QString> niveis;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select OPCAOMENU, NIVELACESS from ACESSOS where SISTEMAC = :S and USUARIO = :U"));
    // This literal must match the one in Apaga and Insere, or written rows would not be read back.
    q.ParamByName(QStringLiteral("S")).SetAsString(QStringLiteral("ZUZ"));
    q.ParamByName(QStringLiteral("U")).SetAsString(usuario);
    q.Open();
    for (; !q.Eof(); q.Next())
        niveis.insert(q.FieldByName(QStringLiteral("OPCAOMENU")).AsString().trimmed().toUpper(),
                      q.FieldByName(QStringLiteral("NIVELACESS")).AsString().trimmed());
    return niveis;
}

// Removes every option row of the user for this system, so the Insere calls that follow leave
// exactly the new set.
void TGravaAcessosUsuario::Apaga(const QString& usuario) const
{
    TQueryBdeDbExpress apaga(m_con);
    apaga.SQL().SetText(QStringLiteral("delete from ACESSOS where SISTEMAC = :S and USUARIO = :U"));
    apaga.ParamByName(QStringLiteral("S")).SetAsString(QStringLiteral("ZUZ"));
    apaga.ParamByName(QStringLiteral("U")).SetAsString(usuario);
    apaga.ExecSQL();
}

void TGravaAcessosUsuario::Insere(const QString& usuario, const QString& opcao, const QString& nivel) const
{
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("insert into ACESSOS (SISTEMAC, USUARIO, OPCAOMENU, NIVELACESS) values (:S, :U, :O, :N)"));
    q.ParamByName(QStringLiteral("S")).SetAsString(QStringLiteral("ZUZ"));
    q.ParamByName(QStringLiteral("U")).SetAsString(usuario);
    q.ParamByName(QStringLiteral("O")).SetAsString(opcao);
    q.ParamByName(QStringLiteral("N")).SetAsString(nivel);
    q.ExecSQL();
}
