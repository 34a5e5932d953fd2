#pragma once

// The writes of the shift opening screen: one MVTURNO row per attendant on
// duty, and the deletion of an opening by its number. The caller holds the
// transaction.

#include <QDate>
#include <QString>
#include <QStringList>

class TConexao;

struct TFrentistaTurno {
    QString CodEmpresa, CodTurno, CodVendedor, HoraIni, HoraFim, Controle, NumOrd;
    QDate DataIni, DataFim;
};

class TGravaAbreTurno
{
public:
    explicit TGravaAbreTurno(TConexao* conexao) : m_con(conexao) {}

    void InsereFrentista(const TFrentistaTurno& f) const;
    void ExcluiAbertura(const QString& empresa, const QString& numOrd) const;
    // A whole opening in one transaction of its own: the rows of the opening
    // numbered `anterior` go first (an alteration; empty: none), then one row
    // per attendant as `modelo` has it, each with a control number of its
    // own and all with one new opening number. Raises on failure (nothing
    // changed).
    void GravaAbertura(TFrentistaTurno modelo, const QStringList& vendedores, const QString& anterior) const;

private:
    TConexao* m_con;
};
