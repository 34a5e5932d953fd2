/*
 * Lists the shift openings of one branch over a period. Each opening gets a line with its dates,
 * hours, shift name and closing date, followed by the attendants who worked in it. The SQL is
 * built here, with optional filters for a single shift and for leaving out closed shifts. The
 * query returns one row per opening and attendant, ordered so that the rows of one opening come
 * together. PImprime prints the opening from its first row and then consumes all of its rows.
 */
#include "reports/management/station/RelatorioMvTurnos.h"

#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

TRelatorioMvTurnos::TRelatorioMvTurnos(TConstrucaoRelatorio& relatorio, const TOpcoesMvTurnos& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

void TRelatorioMvTurnos::PImprime()
{
    QString sql = QStringLiteral(
        "SELECT MVTURNO.*, TURNOS.DESCRICAO, VENDEND.NOME FROM MVTURNO "
        "LEFT JOIN TURNOS  ON (MVTURNO.CODTURNO    = TURNOS.CODTURNO) "
        "LEFT JOIN VENDEND ON (MVTURNO.CODVENDEDOR = VENDEND.CODVENDEDOR) "
        "WHERE(MVTURNO.CODEMPRESA = :PCODEMPRESA) "
        "AND(DTMOVIMENTO BETWEEN :PDATAINI AND :PDATAFIM) ");
    // The parameters follow the placeholder order. PCODTURNO is appended only together with its
    // clause, so the two stay in step.
    QVariantList p{m_o.Empresa, FDataParam(m_o.Inicio), FDataParam(m_o.Fim)};
    if (!m_o.Turno.isEmpty()) {
        sql += QStringLiteral("AND(MVTURNO.CODTURNO = :PCODTURNO) ");
        p << m_o.Turno;
    }
    // Without Encerrados, only rows whose status is 'N' or NULL are kept.
    if (!m_o.Encerrados)
        sql += QStringLiteral("AND((MVTURNO.STATUS = 'N')OR(MVTURNO.STATUS IS NULL)) ");
    // NUMORD follows the date and opening hour in the ordering; the grouping below relies on rows
    // of the same NUMORD being adjacent.
    sql += QStringLiteral(
        "ORDER BY MVTURNO.CODEMPRESA, MVTURNO.DTMOVIMENTO, MVTURNO.HRABERTURA, MVTURNO.NUMORD, MVTURNO.CODVENDEDOR");
    auto q = FAbreConsultaPosto(sql, p);
    // With no rows, SemDados is called and no output is started.
    if (q->IsEmpty()) {
        m_r.SemDados();
        return;
    }
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("DATA INI.   DATA FIN.   HORA INI.  HORA FIN.  TURNO                  DATA ENCERRAMENTO"));
    linha(QString(86, QLatin1Char('=')));
    // There is no Next here. The inner loop always advances at least one row, because the current
    // row matches numOrd, so the outer loop moves on.
    while (!q->Eof()) {
        if (m_r.DevePararLinha())
            return;
        const QString numOrd = q->FieldByName(QStringLiteral("NUMORD")).AsString();
        linha(FDataTexto(q->FieldByName(QStringLiteral("DTMOVIMENTO")).AsDateTime()) + QStringLiteral("  ") +
              FDataTexto(q->FieldByName(QStringLiteral("DTTERMINO")).AsDateTime()).leftJustified(10) +
              QStringLiteral("  ") + q->FieldByName(QStringLiteral("HRABERTURA")).AsString().leftJustified(8) +
              QStringLiteral("   ") + q->FieldByName(QStringLiteral("HRTERMINO")).AsString().leftJustified(8) +
              QStringLiteral("   ") + FAjustaEsquerda(q->FieldByName(QStringLiteral("DESCRICAO")).AsString(), 20) +
              QStringLiteral("   ") + FDataTexto(q->FieldByName(QStringLiteral("DTFECHAMENTO")).AsDateTime()));
        linha(QString(86, QLatin1Char('-')));
        linha(QStringLiteral("FRENTISTAS"));
        linha(QString(36, QLatin1Char('=')));
        // Rows with NUMORD 7, 7, 9 give one block for 7 with two attendants, then a block for 9.
        for (; !q->Eof() && q->FieldByName(QStringLiteral("NUMORD")).AsString() == numOrd; q->Next())
            linha(q->FieldByName(QStringLiteral("CODVENDEDOR")).AsString() + QStringLiteral("  ") +
                  q->FieldByName(QStringLiteral("NOME")).AsString());
        linha(QString());
        linha(QString());
    }
    s.NovaPagina();
    m_r.FinalizaSaida();
}
