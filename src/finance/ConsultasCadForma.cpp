/*
 * Serves the payment-form register: lookup statements for cash accounts and kinds of entry,
 * existence checks, and code reservation in FORPGTO. A new code is reserved by inserting a FORPGTO
 * row with only CODFORMA, and such a row counts as a reservation while DESCFORMA is null or empty.
 * CodigoUsado, LiberaReserva and DescartaReservas all test that emptiness, so a saved form is
 * never taken for a reservation nor deleted with one. EscreveListagem walks the register's own
 * dataset and looks up each kind of entry's description per row.
 */
#include "finance/ConsultasCadForma.h"

#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

QString TConsultasCadForma::FiltroSemVC()
{
    return QStringLiteral("CODFORMA <> 'VC'");
}

bool TConsultasCadForma::ContaCaixaValida(const QString& conta) const
{
    // Seven underscores restrict the match to codes of exactly seven characters, the last level.
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from PCONTAS where CONTACX = :P1 and CONTACX like '_______'"),
                        {conta});
}

QString TConsultasCadForma::SqlListaContasCaixa()
{
    // Example: "1234567" is shown as "12.34.567", the form the mask types.
    return QStringLiteral("select substring(CONTACX from 1 for 2) || '.' || substring(CONTACX from 3 for 2) || '.' || "
                          "substring(CONTACX from 5 for 3) as CODIGO, DESCRICAO as MOSTRA from PCONTAS "
                          "where CONTACX like '_______' order by DESCRICAO");
}

QString TConsultasCadForma::SqlListaTiposLancamento()
{
    return QStringLiteral("select CODIGO, DESCRICAO as MOSTRA from TIPOLAN where TIPO = :P1 order by DESCRICAO");
}

bool TConsultasCadForma::TipoLancamentoExiste(const QString& codigo, const QString& tipo) const
{
    // An empty tipo drops the type condition and accepts the code of any type.
    if (tipo.isEmpty())
        return FExisteLinha(m_conexao, QStringLiteral("select 1 from TIPOLAN where CODIGO = :P1"), {codigo});
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from TIPOLAN where CODIGO = :P1 and TIPO = :P2"),
                        {codigo, tipo});
}

QString TConsultasCadForma::DescricaoTipoLancamento(const QString& codigo) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from TIPOLAN where CODIGO = :P1"), {codigo});
}

bool TConsultasCadForma::CodigoUsado(const QString& codigo) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from FORPGTO where CODFORMA = :P1 "
                                                  "and DESCFORMA is not null and DESCFORMA <> ''"),
                        {codigo});
}

QString TConsultasCadForma::ReservaProximoCodigo() const
{
    const QString ultimo =
        FPrimeiroTexto(m_conexao, QStringLiteral("select max(CODFORMA) from FORPGTO where ") + FiltroSemVC());
    // The "VC" form is left out of the maximum. Example: highest "07" gives "08"; "99" gives
    // (99+1)%100 = 0, written "00"; no row gives "01", as does a non-numeric maximum, which
    // converts to 0.
    const QString proposta =
        ultimo.isEmpty() ? QStringLiteral("01") : QStringLiteral("%1").arg((ultimo.toInt() + 1) % 100, 2, 10, QLatin1Char('0'));
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("insert into FORPGTO (CODFORMA) values (:CodForma)"));
    q.ParamByName(QStringLiteral("CodForma")).SetAsString(proposta);
    q.ExecSQL();
    return proposta;
}

void TConsultasCadForma::LiberaReserva(const QString& codigo) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("delete from FORPGTO where CODFORMA = :CodForma "
                                   "and (DESCFORMA is null or DESCFORMA = '')"));
    q.ParamByName(QStringLiteral("CodForma")).SetAsString(codigo);
    q.ExecSQL();
}

void TConsultasCadForma::DescartaReservas(const QString& reservado, const QString& digitado) const
{
    TQueryBdeDbExpress q(m_conexao);
    // Both the reserved and the typed code are cleared in one statement, only while they still
    // have no description.
    q.SQL().SetText(QStringLiteral("delete from FORPGTO where CODFORMA in (:Reservado, :Digitado) "
                                   "and (DESCFORMA is null or DESCFORMA = '')"));
    q.ParamByName(QStringLiteral("Reservado")).SetAsString(reservado);
    q.ParamByName(QStringLiteral("Digitado")).SetAsString(digitado);
    q.ExecSQL();
}

void TConsultasCadForma::EscreveListagem(TDataSet& t, const TColunaListagem& coluna) const
{
    for (t.First(); !t.Eof(); t.Next()) {
        const QString pag = t.FieldByName(QStringLiteral("TIPOLANPAG")).AsString();
        const QString rec = t.FieldByName(QStringLiteral("TIPOLANREC")).AsString();
        coluna(t.FieldByName(QStringLiteral("CODFORMA")).AsString(), 2, false);
        coluna(t.FieldByName(QStringLiteral("DESCFORMA")).AsString(), 7, false);
        coluna(t.FieldByName(QStringLiteral("ORIGDEST")).AsString(), 42, false);
        // A form without a payment kind leaves its two columns unwritten and the line continues
        // with the receipt kind.
        if (!pag.isEmpty()) {
            coluna(pag, 56, false);
            coluna(DescricaoTipoLancamento(pag), 60, false);
        }
        if (!rec.isEmpty()) {
            coluna(rec, 78, false);
            coluna(DescricaoTipoLancamento(rec), 82, true);
        } else {
            // Without a receipt kind an empty text at column 84 still ends the line.
            coluna(QString(), 84, true);
        }
    }
}
