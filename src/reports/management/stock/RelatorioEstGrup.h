#pragma once

#include "core/ConstrucaoRelatorio.h"
#include "reports/management/stock/ConsultasEstGrup.h"

#include <QDate>
#include <functional>

// What the stock-by-group report is asked for: the period, the group (empty:
// every one) and its name, the kind and the prices shown.
struct TOpcoesEstGrup {
    QDate DataIni, DataFim;
    QString Grupo, NomeGrupo;
    bool Sintetico = false, PrecoEntrada = false, PrecoCusto = false, PrecoVenda = false;
};

// "Relatório de Estoque por Grupo": the stock of each product and grade of
// every group after the last movement of each day, analytic or synthetic.
class TRelatorioEstGrup
{
public:
    // status: the caption shown while the movements are read.
    TRelatorioEstGrup(TConstrucaoRelatorio& relatorio, const TOpcoesEstGrup& opcoes,
                      std::function<void(const QString&)> status);

    void PImprime();

private:
    // The number part of a line: the stock, then each chosen price.
    QString FNumeros(const TTotaisEstGrup& t) const;
    // Each prints its lines and adds them to the grand total; false when
    // the user stopped it.
    bool PImprimeAnalitico(TSaidaRelatorio& s, QList<TLinhaEstGrup>& linhas, TTotaisEstGrup& totalGeral);
    bool PImprimeSintetico(TSaidaRelatorio& s, QList<TLinhaEstGrup>& linhas, TTotaisEstGrup& totalGeral);

    TConstrucaoRelatorio& m_r;
    const TOpcoesEstGrup m_o;
    std::function<void(const QString&)> m_status;
};
