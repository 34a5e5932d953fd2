#include "reports/management/station/FRlMvTurnos.h"

#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QCheckBox>
#include <QLineEdit>

TFRlMvTurnos::TFRlMvTurnos(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo | Turno)
{
    setObjectName(QStringLiteral("FRlMvTurnos"));
    setWindowTitle(QStringLiteral("Movimento de Turnos"));
    CkTurnosFechados = new QCheckBox(QStringLiteral("Listar Turnos Encerrados"), this);
    CkTurnosFechados->setObjectName(QStringLiteral("CkTurnosFechados"));
    Coloca(QString(), CkTurnosFechados);
    Title1 = QStringLiteral("MOVIMENTO DE TURNOS");
    PageWidth = 86;
}

void TFRlMvTurnos::PImprime()
{
    QString sql = QStringLiteral(
        "SELECT MVTURNO.*, TURNOS.DESCRICAO, VENDEND.NOME FROM MVTURNO "
        "LEFT JOIN TURNOS  ON (MVTURNO.CODTURNO    = TURNOS.CODTURNO) "
        "LEFT JOIN VENDEND ON (MVTURNO.CODVENDEDOR = VENDEND.CODVENDEDOR) "
        "WHERE(MVTURNO.CODEMPRESA = :PCODEMPRESA) "
        "AND(DTMOVIMENTO BETWEEN :PDATAINI AND :PDATAFIM) ");
    QVariantList p{CodEmpresaIni->text(), FDataParam(DataIni->DataValor()), FDataParam(DataFim->DataValor())};
    if (!CodTurno->text().trimmed().isEmpty()) {
        sql += QStringLiteral("AND(MVTURNO.CODTURNO = :PCODTURNO) ");
        p << CodTurno->text().trimmed();
    }
    if (!CkTurnosFechados->isChecked())
        sql += QStringLiteral("AND((MVTURNO.STATUS = 'N')OR(MVTURNO.STATUS IS NULL)) ");
    sql += QStringLiteral(
        "ORDER BY MVTURNO.CODEMPRESA, MVTURNO.DTMOVIMENTO, MVTURNO.HRABERTURA, MVTURNO.NUMORD, MVTURNO.CODVENDEDOR");
    auto q = FAbreConsultaPosto(sql, p);
    if (q->IsEmpty()) {
        SemDados();
        return;
    }
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("DATA INI.   DATA FIN.   HORA INI.  HORA FIN.  TURNO                  DATA ENCERRAMENTO"));
    linha(QString(86, QLatin1Char('=')));
    while (!q->Eof()) {
        if (DevePararLinha())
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
        for (; !q->Eof() && q->FieldByName(QStringLiteral("NUMORD")).AsString() == numOrd; q->Next())
            linha(q->FieldByName(QStringLiteral("CODVENDEDOR")).AsString() + QStringLiteral("  ") +
                  q->FieldByName(QStringLiteral("NOME")).AsString());
        linha(QString());
        linha(QString());
    }
    s.NovaPagina();
    FinalizaSaida();
}
