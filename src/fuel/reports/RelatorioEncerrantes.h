#pragma once

#include "core/ConstrucaoRelatorio.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TConexao;
struct TTurnoEncerrantes;

// What the cash closing report is asked for: the branch (empty: the first),
// the shift (empty: all), the period as typed (invalid dates: open ends) and
// the sections.
struct TOpcoesEncerrantes {
    QString Empresa, Turno;
    QDate DataIni, DataFim;
    QString TextoIni, TextoFim;
    bool Vendas = false, Vendedores = false, Grupos = false, GruposAnalitico = false, VendaPrazos = false,
         DetalharFormasPagto = false, Acrescimos = false;
};

// "Fechamento de Caixa": per shift with closings in the period, the nozzle
// totalizers, the products sold, the sales and payment totals, and the
// sections asked for.
class TRelatorioEncerrantes
{
public:
    TRelatorioEncerrantes(TConexao* conexao, TConstrucaoRelatorio& relatorio, const TOpcoesEncerrantes& opcoes);

    void PImprime();

private:
    bool PImprimeEncerrantes(const QString& empresa, const QString& turno, const QString& descricao);
    void PImprimeSubGrupos(TSaidaRelatorio& saida, const QString& empresa, const QString& turno);
    void PImprimeTickets(TSaidaRelatorio& saida, const QStringList& controles);
    void PImprimeCartoes(TSaidaRelatorio& saida, const QStringList& controles);
    void PImprimeVendaPrazos(TSaidaRelatorio& saida, const QString& empresa, const QString& turno);
    void PImprimeCartaFrete(TSaidaRelatorio& saida, const QStringList& controles);
    void PImprimeChequeVista(TSaidaRelatorio& saida, const QStringList& controles);
    void PImprimeCheqPreDatados(TSaidaRelatorio& saida, const QStringList& controles);
    void PImprimeCTF(TSaidaRelatorio& saida, const QStringList& controles);
    void PImprimeAcrescimos(TSaidaRelatorio& saida, const QString& empresa, const QString& turno);
    // The branch and shift over the period asked (open ends: 1950 and 2999).
    TTurnoEncerrantes PeriodoTurno(const QString& empresa, const QString& turno) const;

    TConexao* m_conexao;
    TConstrucaoRelatorio& m_r;
    const TOpcoesEncerrantes m_o;
    TSaidaRelatorio* m_saida = nullptr;
    bool m_iniciada = false;
};
