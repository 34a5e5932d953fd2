#pragma once

// The writes of the shift opening screen: one MVTURNO row per attendant on
// duty, and the deletion of an opening by its number. The caller holds the
// transaction.

#include <QDate>
#include <QString>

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

private:
    TConexao* m_con;
};
