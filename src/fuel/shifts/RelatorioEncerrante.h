#pragma once

#include "fuel/shifts/DadosEncerrante.h"

class TConexao;
class TSaidaRelatorio;

// The printed shift closing ("RELATORIO DE ENCERRANTE") built from a stored
// closing: the general report (readings, products, cash balance) and the
// report per attendant (one page each).
class TRelatorioEncerrante
{
public:
    TRelatorioEncerrante(TConexao* conexao, const TDadosEncerrante& dados, TSaidaRelatorio& saida)
        : m_conexao(conexao), m_dados(dados), m_saida(saida)
    {
    }
    void Geral();
    void PorCaixa();

private:
    void Linha(const QString& texto = QString());
    void Regra(int n, QChar c);
    void Rotulo(const QString& rotulo, double valor, const QString& mascara);
    void Cabecalho();
    TConexao* m_conexao;
    const TDadosEncerrante& m_dados;
    TSaidaRelatorio& m_saida;
};
