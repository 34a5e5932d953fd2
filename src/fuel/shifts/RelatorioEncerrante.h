#pragma once

#include "fuel/shifts/DadosEncerrante.h"

#include <vector>

class TConexao;
class TSaidaRelatorio;
struct TLeituraAutomatica;

// The printed shift closing ("RELATORIO DE ENCERRANTE") built from a stored
// closing: the general report (readings, products, cash balance) and the
// report per attendant (one page each), and on request the analytic
// listings after the general report.
class TRelatorioEncerrante
{
public:
    TRelatorioEncerrante(TConexao* conexao, const TDadosEncerrante& dados, TSaidaRelatorio& saida)
        : m_conexao(conexao), m_dados(dados), m_saida(saida)
    {
    }
    void Geral();
    // The analytic listings that follow the general report: the coupons of
    // each payment form with their documents and cheques, CTF, and the
    // forecourt receipts, exchanges, vouchers and expenses of the shift.
    void Analitico();
    void PorCaixa();

private:
    void Linha(const QString& texto = QString());
    void Regra(int n, QChar c);
    void Rotulo(const QString& rotulo, double valor, const QString& mascara);
    void Cabecalho();
    void ListaFormaPagto(const QString& coluna, const QString& titulo, const QString& colunas);
    void ListaCTF();
    void ListaPista(int lista);
    TConexao* m_conexao;
    const TDadosEncerrante& m_dados;
    TSaidaRelatorio& m_saida;
};

// The body of "ENCERRANTES AUTOMATICOS": the opening date and the shift, when
// the pump controller read the nozzles (the first reading), and one line per
// reading with the nozzle's name, the readings and the litres out.
void FImprimeEncerrantesAutomaticos(TSaidaRelatorio& saida, const TDadosEncerrante& d,
                                    const std::vector<TLeituraAutomatica>& leituras);
