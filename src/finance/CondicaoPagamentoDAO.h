#pragma once

#include "finance/CondicaoPagamento.h"

#include <QString>

class TConexao;

// Turns a payment condition into instalments and writes them as
// receivables (DOCUREC/MOVIREC), payables (DOCUPAG/MOVIPAG) or the
// instalments of an order (PARCPEDC). Every statement runs on the
// connection given at creation, inside the caller's transaction: the DAO
// never begins, commits or rolls back one, so an exception leaves what was
// written to the caller's roll-back.
class TCondicaoPagamentoDAO
{
public:
    explicit TCondicaoPagamentoDAO(TConexao* conexao);

    // Completes the condition (defaults, administrator or finance company)
    // and appends the instalments of its payment term. False when no
    // receivable is due (operation without receivables, total not above
    // zero, finance company that generates none); Parcelas is then as it was.
    // Raises Exception for a blank customer inside the receivable writer.
    bool FCalculaParcelas(TCondicaoPagamento& condicao, int deslocamento);

    // Number of instalments the loaded term (or finance plan) gives.
    int FQuantidadeParcelas(const TCondicaoPagamento& condicao) const;
    // Appends `quantidade` computed instalments, lettered from deslocamento + 1.
    void PMontaParcelas(TCondicaoPagamento& condicao, int quantidade, int deslocamento);
    // Document number of an instalment: Documento + "-" + letters of `numero`
    // (prefixed by CodEmpresaDocto + "/" for type "56" orders of another branch).
    void PNumeraParcela(const TCondicaoPagamento& condicao, TParcelas& parcela, int numero) const;

    // Writers.
    void PGeraContasReceber(TCondicaoPagamento& condicao, int deslocamento);
    void PGeraContasPagar(TCondicaoPagamento& condicao);
    void PGravaParcPedC(const QString& codEmpresa, const QString& tipoPedido, const TColParcelas& parcelas,
                        const QString& codPedido);

    // True after creation and after a writer that got to its end having written.
    bool Concluido() const { return m_concluido; }

private:
    struct TPrazo {
        bool encontrado = false;
        QString codForma;
        int vencerNoDia = 0;
        int carencia = 0;
        int numParcelas = 0;
        int tipoVenda = -1;
        int tipoIntegracao = -1;
        int diasCompensacao = 0;
        int prazo[7] = {0, 0, 0, 0, 0, 0, 0};
        double percent[7] = {0, 0, 0, 0, 0, 0, 0};
    };

    void LimpaTrabalho();
    void LembraContexto(const TCondicaoPagamento& condicao);
    void LeOperacao(const QString& codOper);
    void LeParametrosFaturamento();
    void LeParametrosGerais();
    void LeParametrosReceber();
    void LeParametrosPagar();
    void LePrazo(const QString& codPrazo);
    void LeAdministradora(const QString& codigo);
    void LeFinanceira(const TCondicaoPagamento& condicao);
    void GravaLog(const QString& tabela, const QString& chave);
    bool PrimeiraAVistaPeloPrazo() const;

    TConexao* m_conexao;
    bool m_concluido = true;

    // Working values, cleared by each calculation.
    QString m_codEmpresaEntrada;
    QString m_usuario;
    QString m_sistema;
    QDate m_dataMovimento;
    bool m_geraRec = true;
    bool m_geraPagar = true;
    QString m_tpDocPdvCart;
    QString m_cartCartao;
    QString m_liquidarAVistaRec = QStringLiteral("S");
    QString m_liquidarAVistaPagar = QStringLiteral("S");
    bool m_usarLog = false;
    bool m_integCondPag = false;
    QString m_opEntDocRec;
    QString m_opEntDocPagar;
    QString m_chavePedido;
    bool m_pedido56 = false;
    int m_vinculo = 0;          // binding used by the builder
    QString m_letraVinculo;
    double m_taxaRetencao = 0;
    // administrator
    QString m_admCliente;
    QString m_admPrazo;
    double m_admPercDesc = 0;
    int m_admDiasCompensacao = 0;
    int m_admDiaVencimento = 0;
    // finance company
    bool m_finEncontrada = false;
    QString m_finCliente;
    QString m_finContaCx;
    QString m_finPrazo;
    QString m_finEmpresaRec;
    bool m_finGeraRec = false;
    int m_finDiasCompensacao = 0;
    double m_planoTaxaRetencao = 0;
    int m_planoNumParc = 0;
    bool m_planoEntrada = false;
    TPrazo m_prazo;
};
