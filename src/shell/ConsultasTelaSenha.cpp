/*
 * Serves the sign-on window's reads, each method through its own short-lived TQueryBdeDbExpress on
 * m_conexao. Every method copies its rows into Qt values before returning, so no dataset stays
 * open between calls. ConfereSenha builds on SenhaArmazenada, AvisoGatilhosInativos on
 * GatilhosEstoqueInativos, and ColecaoDigitais on Digitais.
 */
#include "shell/ConsultasTelaSenha.h"

#include "core/db/QueryBdeDbExpress.h"
#include "core/LeitorDigital.h"
#include "core/Senhas.h"
#include "core/entidades/Filial.h"

QList<QPair<QString, QString>> TConsultasTelaSenha::Filiais() const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::Filial::SqlCodEmpresaNomeEmpresaOrdemCodEmpresa());
    q.Open();
    QList<QPair<QString, QString>> r;
    // Rows are kept in the order the Filial statement returns them.
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                  q.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString()});
    return r;
}

QStringList TConsultasTelaSenha::GatilhosEstoqueInativos() const
{
    // The four triggers keep the stock balances of MVGERAL; a missing one
    // counts as inactive.
    QStringList faltam{QStringLiteral("MVGERAL_BI0"), QStringLiteral("MVGERAL_AI0"), QStringLiteral("MVGERAL_AU0"),
                       QStringLiteral("MVGERAL_AD0")};
    // The query lists the active triggers of MVGERAL, and each is crossed off the expected list.
    // Whatever is left is either missing or inactive.
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select trim(RDB$TRIGGER_NAME) as NOME from RDB$TRIGGERS "
                                   "where RDB$RELATION_NAME = 'MVGERAL' and coalesce(RDB$TRIGGER_INACTIVE, 0) = 0"));
    q.Open();
    for (; !q.Eof(); q.Next())
        faltam.removeAll(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed().toUpper());
    return faltam;
}

std::optional<QString> TConsultasTelaSenha::SenhaArmazenada(const QString& usuario) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select SENHA from CADUSUA where USUARIO = :USUARIO"));
    q.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
    q.Open();
    // An unknown user gives nullopt, which ConfereSenha tells apart from a stored value.
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("SENHA")).AsString();
}

QList<TDigitaisUsuario> TConsultasTelaSenha::Digitais() const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select USUARIO, DIGITAL1, DIGITAL2, DIGITAL3 from CADUSUA"));
    q.Open();
    QList<TDigitaisUsuario> r;
    // One entry per CADUSUA row, with the three fingerprint columns in order 1, 2, 3.
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("USUARIO")).AsString(),
                  {q.FieldByName(QStringLiteral("DIGITAL1")).Value().toByteArray(),
                   q.FieldByName(QStringLiteral("DIGITAL2")).Value().toByteArray(),
                   q.FieldByName(QStringLiteral("DIGITAL3")).Value().toByteArray()}});
    return r;
}

bool TConsultasTelaSenha::ConfereSenha(const QString& usuario, const QString& senha) const
{
    const std::optional<QString> armazenada = SenhaArmazenada(usuario);
    // One verify routine for every typed password.
    const bool confere = FVerificaSenha(senha, armazenada.value_or(QString()));
    // The user must be non-empty, found and matching; any one failing gives false.
    return !usuario.isEmpty() && armazenada && confere;
}

QString TConsultasTelaSenha::AvisoGatilhosInativos() const
{
    const QStringList inativos = GatilhosEstoqueInativos();
    // An empty result means every expected trigger is active, and callers read it as "go on".
    if (inativos.isEmpty())
        return QString();
    return QStringLiteral("O sistema não pode ser usado: os gatilhos do estoque (tabela MVGERAL) precisam estar "
                          "ativos no banco de dados, e estes estão desativados: %1.\n\n"
                          "Entre em contato com o suporte para reativá-los.")
        .arg(inativos.join(QStringLiteral(", ")));
}

std::shared_ptr<TColecaoUsuarioBiometrico> TConsultasTelaSenha::ColecaoDigitais() const
{
    auto usuarios = std::make_shared<TColecaoUsuarioBiometrico>();
    // Each user is added with their three fingerprints in column order.
    for (const TDigitaisUsuario& d : Digitais())
        usuarios->FAdiciona(d.usuario)->PDefineDigitais({d.digitais[0], d.digitais[1], d.digitais[2]});
    return usuarios;
}
