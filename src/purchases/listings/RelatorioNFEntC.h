#pragma once

#include "core/ConstrucaoRelatorio.h"

#include <QString>
#include <QVector>

class TConexao;
class TQueryBdeDbExpress;

// One column of the synthetic listing, as configured for it (VARCOREL).
struct TColunaSinteticoNFEntC {
    QString Tabela, Campo, Descricao, Mascara, TotalCol;
    int Tamanho = 0;
};

// What the listings print besides the invoices: the periods as typed, the
// item order, the reference column and the synthetic listing's columns.
struct TOpcoesRelatorioNFEntC {
    QString EmissaoIni, EmissaoFim, EntradaIni, EntradaFim;
    int Ordem = 0;
    bool RefProd = false, RefFabr = false;
    QVector<TColunaSinteticoNFEntC> Colunas;
};

// The printed listings of the entered purchase invoices selected (notas).
class TRelatorioNFEntC
{
public:
    TRelatorioNFEntC(TConexao* conexao, TConstrucaoRelatorio& relatorio, TQueryBdeDbExpress& notas,
                     const TOpcoesRelatorioNFEntC& opcoes);

    void PImprimeSintetico();
    void PImprimeAnalitico();
    void PImprimeProdutosPorNota();
    void PImprimeEspelho();

private:
    // One instalment of the invoice (letter A, B, …): its amount, and its due date in vencimento.
    QString FValorParcela(const QString& codEmpresa, const QString& codFornec, const QString& numeroNF,
                          const QString& letra, QString& vencimento);

    TConexao* m_conexao;
    TConstrucaoRelatorio& m_r;
    TQueryBdeDbExpress& m_notas;
    const TOpcoesRelatorioNFEntC m_o;
};
