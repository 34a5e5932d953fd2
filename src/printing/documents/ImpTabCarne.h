#pragma once

// Carnê coupons of an order laid out by TABCARNE: one coupon per receivable
// of the order, every field placed by a layout row, printed as text (always
// to the preview, from which the user prints).

#include <QDate>
#include <QList>
#include <QString>

class TConexao;
class TPrintFast;

class TDmImpTabCarne
{
public:
    explicit TDmImpTabCarne(TConexao* conexao);

    struct TParcela {
        QString CodDocto, TipoDocto, CodCliente;
        QDate Dt_Vencimento;
        double ValorDocto = 0;
    };
    struct TCampo {
        QString Nome, Rotulo, Valor, Tipo, Tabela, Campo, TabelaChave, CampoChave;
        int Linha = 0, Coluna = 0, Decimais = 0, Tamanho = 0;
        bool FimLinha = false;
    };
    struct TCampoImpressao {
        int Coluna = 0;
        QString Texto;
    };
    struct TColunasImpressao {
        int Linhas = 0;
        QList<TCampoImpressao> Campos;
    };
    using TMatrizImpressao = QList<TColunasImpressao>;

    // Asks the destination ("Impressão de Carnês", report key
    // "DmImpTabCarne") and prints every coupon `passadas` times.
    // impressora: the printer to use (a caller may hand its own output).
    void PImprimeCarnes(int passadas, const QString& tipoPedido, const QString& pedido, const QString& cliente,
                        TPrintFast& impressora);

    // One pass laid out (for the printer, and for the callers that look at it).
    TMatrizImpressao FMontaMatriz();

private:
    QString FValorTabela(const TCampo& campo);
    QString FValorCampo(const TCampo& campo, const TParcela& parcela, int k);
    bool FIdentificadorValido(const QString& tabela, const QString& coluna);
    TConexao* m_conexao;
    QString m_tipoPedido, m_pedido, m_cliente;
    int m_distancia = 0;
};
