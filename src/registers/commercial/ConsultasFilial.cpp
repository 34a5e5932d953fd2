/*
 * Serves the branch register: state and city look-ups, the accounts and opening balance the
 * accounting checks use, the branch's e-mail rows, and the auxiliary rows a new branch needs.
 * Reads run local queries with bound values. The e-mail writes go through a TGravadorRegistro
 * keyed on CODEMPRESA and CODEMAIL. GravaEmails wraps all of its rows in one transaction, while
 * GravaRegiaoMatriz and ApagaEmails open none of their own.
 */
#include "registers/commercial/ConsultasFilial.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/NumeroNotaFiscal.h"
#include "core/ParamEcf.h"
#include "core/SaldoCaixa.h"
#include "registers/commercial/GenPDV.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/Estado.h"
#include "core/entidades/Filial.h"

#include <QDate>

QList<QPair<QString, QString>> TConsultasFilial::CidadesDoEstado(const QString& uf) const
{
    QList<QPair<QString, QString>> cidades;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::Cidade::SqlCodCidadeCidadePorEstadoOrdemCidade());
    q.ParamByName(QStringLiteral("P1")).SetValue(uf);
    q.Open();
    for (; !q.Eof(); q.Next())
        cidades.append({q.FieldByName(QStringLiteral("CODCIDADE")).AsString(), q.FieldByName(QStringLiteral("CIDADE")).AsString()});
    return cidades;
}

QString TConsultasFilial::NomeCidade(const QString& codCidade) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CIDADE as V from CIDADES where CODCIDADE = :P1"), {codCidade});
}

bool TConsultasFilial::CidadeDoEstado(const QString& codCidade, const QString& uf) const
{
    return Entidades::Cidade::ExistePorCodCidadeEstado(m_conexao, codCidade, uf);
}

bool TConsultasFilial::EstadoExiste(const QString& uf) const
{
    return Entidades::Estado::Existe(m_conexao, uf);
}

bool TConsultasFilial::FilialExiste(const QString& codEmpresa) const
{
    return Entidades::Filial::Existe(m_conexao, codEmpresa);
}

bool TConsultasFilial::TemContas(const QString& codEmpresa) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 CODEMPRESA from CONTACT where CODEMPRESA = :P1"),
                        {codEmpresa});
}

QString TConsultasFilial::UltimoSaldoInicial(const QString& codEmpresa) const
{
    // max over no rows still yields one row, whose value is null.
    return FPrimeiroTexto(m_conexao, QStringLiteral("select max(ANOMES) as V from INICIOSALDOCTB where CODEMPRESA = :P1"),
                          {codEmpresa});
}

void TConsultasFilial::GravaRegiaoMatriz(const QString& uf) const
{
    TQueryBdeDbExpress q(m_conexao);
    // There is no where clause, so every ParaFat row takes the state.
    q.SQL().SetText(QStringLiteral(" Update ParaFat Set REGIAO00 = :Estado"));
    q.ParamByName(QStringLiteral("Estado")).SetValue(uf);
    q.ExecSQL();
}

void TConsultasFilial::AbreEmails(TQueryBdeDbExpress& q, const QString& codEmpresa) const
{
    q.SQL().SetText(QStringLiteral("Select * From FiliaisEmail Where CodEmpresa = :PCodEmpresa Order By CodEmail"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetValue(codEmpresa);
    q.Open();
}

QList<TEmailFilial> TConsultasFilial::Emails(const QString& codEmpresa) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreEmails(q, codEmpresa);
    QList<TEmailFilial> emails;
    for (; !q.Eof(); q.Next())
        emails.append({q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("CODEMAIL")).AsInteger(),
                       q.FieldByName(QStringLiteral("EMAIL")).AsString()});
    return emails;
}

void TConsultasFilial::GravaEmails(const QList<TEmailFilial>& emails, bool inclusao) const
{
    // The key columns given here are the ones Altera and Inclui work with, and each e-mail's
    // branch and number fill them.
    TGravadorRegistro gravador(m_conexao, QStringLiteral("FILIAISEMAIL"),
                               {QStringLiteral("CODEMPRESA"), QStringLiteral("CODEMAIL")});
    // The transaction is opened on the recorder's own connection, so the recorder's writes are the
    // ones confirmed together.
    TTransacao transacao(gravador.Conexao());
    for (const TEmailFilial& e : emails) {
        const QVariantMap chave{{QStringLiteral("CODEMPRESA"), e.empresa}, {QStringLiteral("CODEMAIL"), e.codigo}};
        // One flag covers the whole list. On an inclusion every row is inserted with its address;
        // otherwise each row's address is updated and its key is left unchanged.
        if (inclusao) {
            QVariantMap linha = chave;
            linha.insert(QStringLiteral("EMAIL"), e.email);
            gravador.Inclui(linha);
        } else {
            gravador.Altera(chave, {{QStringLiteral("EMAIL"), e.email}});
        }
    }
    transacao.Confirma();
}

void TConsultasFilial::CriaAuxiliares(const QString& codEmpresa) const
{
    // The four helpers run in this order, each given the branch code; the cash-balance helper also
    // gets today's local date.
    TGenPDV(m_conexao).FCriaGeneratorsFilial(codEmpresa);
    GaranteParamEcfFilial(m_conexao, codEmpresa);
    GaranteSaldoCaixaFilial(m_conexao, codEmpresa, QDate::currentDate());
    GaranteNumeroNotaFilial(m_conexao, codEmpresa);
}

void TConsultasFilial::ApagaEmails(const QString& codEmpresa) const
{
    // Only CODEMPRESA goes into the key passed to Exclui, so CODEMAIL is left out of the match.
    TGravadorRegistro(m_conexao, QStringLiteral("FILIAISEMAIL"), {QStringLiteral("CODEMPRESA"), QStringLiteral("CODEMAIL")})
        .Exclui(QVariantMap{{QStringLiteral("CODEMPRESA"), codEmpresa}});
}
