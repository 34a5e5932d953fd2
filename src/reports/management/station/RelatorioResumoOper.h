#pragma once

#include "core/ConstrucaoRelatorio.h"

#include <QDate>
#include <QStringList>

struct TRecebimentosResumo;

// What the operations summary is asked for: the branch, the period (also as
// typed, for the heading), the product group (empty: every one) and its
// name, the synthetic form and whether the shift totals follow it.
struct TOpcoesResumoOper {
    QString Empresa;
    QDate Inicio, Fim;
    QString InicioTexto, FimTexto;
    QString Grupo, NomeGrupo;
    bool Sintetico = false;
    bool TotalizaTurnos = false;
};

// "Resumo de Operações": what the branch received at its shift closings, by
// payment form, against what it sold and bought in a period. Analytic: the
// receipts shared over the closings' products; synthetic: the receipts with
// their percentages beside one line per fuel product and per other group,
// the totals, the difference and, on request, the shift totals.
class TRelatorioResumoOper
{
public:
    TRelatorioResumoOper(TConstrucaoRelatorio& relatorio, const TOpcoesResumoOper& opcoes);

    void PImprime();
    // The share of the chosen group in the closings' receipts (1 without one).
    double FRateiaFormasRec();

private:
    QString GrupoCombustivelParam() const;
    void PAnalitico();
    void PSintetico();
    QStringList FLinhasRecebimentos(const TRecebimentosResumo& r, double fator, double recebido) const;
    void PImprimeTurnos(TSaidaRelatorio& s, double fator);

    TConstrucaoRelatorio& m_r;
    const TOpcoesResumoOper m_o;
};
