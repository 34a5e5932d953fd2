#pragma once

// Print of one copy of a point-of-sale order (type "55") from its layout
// table ("TabPDV", or "TabPDV2" for the label product groups) through the
// caller's text report. Each layout row places a field of a named data
// source, a computed value, a label or a column of the item block at a line
// offset and a column. The caller starts the report, calls PImprimePedido
// once per copy (a new engine each time) and finishes the report.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class TConexao;
class TDataSet;
class TMemTable;
class TPrintFast;
class TQuery;

class TImpressaoPedido : public QObject
{
public:
    explicit TImpressaoPedido(QObject* dono = nullptr);
    ~TImpressaoPedido() override;

    void PImprimePedido(const QString& codEmpresa, const QString& codPedido, const QString& tabela, int numVias, int via,
                        TPrintFast& impressora, TConexao* conexao);

    // The installation whose agreement rows ("CONVENIO n") print instead of
    // the reprint text: the company name of the login context compared with
    // Dudorer.ini [ImpressaoPedido] EmpresaConvenios (empty: none).
    static QString EmpresaConvenios();

    // The named data source (without regard to case); nullptr when none.
    TDataSet* Fonte(const QString& nome) const;

private:
    struct TLinha {
        QString Nome, Rotulo, Tabela, Campo, TabelaChave, CampoChave, Tipo, Selecionado, Fixo, DadoProduto, SoPrimeira,
            UltimaPagina;
        int Linha = 0, Coluna = 0, Tamanho = 0, Decimais = 0;
    };
    struct TColunaProduto {
        int Coluna = 0, Tamanho = 0, Decimais = 0, Linha = 0;
        QString Nome, Tabela, Campo, TabelaChave, CampoChave, Tipo;
    };
    struct TParcela {
        QString CodDocto, Vencimento, Valor;
    };
    struct TCheque {
        QString DtEmissao, DtEntrada, CodCliente, CgcCpf, Sacado, CodBanco, CodAgen, NomeBanco, Conta, NumCheque;
        double VlrCheque = 0;
    };

    // ---- Run state ----
    TPrintFast* m_pf = nullptr;
    TConexao* m_conexao = nullptr;
    QString m_empresa, m_pedido, m_tabela, m_mascaraPreco, m_codPedidoTroca;
    int m_numVias = 1, m_via = 1;
    QString m_valor, m_mascara;
    bool m_imprimeValor = true;
    bool m_temEncerramento = false, m_primeiraPagina = true, m_pulaPagina = false, m_precoLiquido = true;
    bool m_trocaSelecionada = false, m_imprimindoTroca = false, m_quantTroca = false;
    int m_itensPagina = 10, m_itensCabec = 0, m_itensRodape = 0, m_numPaginas = 0, m_linhasItens = 10;
    int m_numItens = 0, m_itensTroca = 0;
    double m_somaQuantidade = 0;
    int m_itensEscritos = 0, m_linhasExtras = 0;
    bool m_blocoNaPagina = false;
    int m_itensRestantes = 0;
    double m_totalPedido = 0, m_totalItens = 0, m_somaItens = 0;
    QVector<TParcela> m_parcelas;
    QVector<TCheque> m_cheques;
    QStringList m_convenios;
    QStringList m_extenso;
    int m_linhaExtenso = 0, m_posExtenso = 1;
    QVector<TColunaProduto> m_colunas;
    bool m_controleSerie = false;

    // ---- Layout ----
    TMemTable* m_tabPdv = nullptr;
    QVector<TLinha> m_layout;
    int m_atual = 0;
    const TLinha* Opcao(const QString& nome) const;
    bool OpcaoSelecionada(const QString& nome) const;

    // ---- Sources ----
    QHash<QString, TDataSet*> m_fontes;
    TQuery* NovaFonte(const QString& nome);
    TQuery* Q(const QString& nome) const;
    void Abre(const QString& nome, const QString& sql, const QVariantList& valores);
    QString Texto(const QString& fonte, const QString& campo) const;
    double Numero(const QString& fonte, const QString& campo) const;
    bool TabelaExiste(const QString& tabela);
    QHash<QString, bool> m_tabelasExistentes;

    // ---- Pass ----
    void PImprimeVia();
    void PAbreSatelites();
    void PAbreItens(const QString& codPedido, bool comOrdem);
    double FTotalItens();
    void PContaPaginas();
    void PCarregaParcelasReceber();
    void PCarregaParcelasPrazo();
    void PCarregaCheques();
    void PCarregaConvenios();
    void PPulaLinhas(int n);
    void PEscreve(const QString& texto, int coluna);
    bool FUltimaPagina(int pagina) const;
    void PImprimeCampoTabela(int pagina);
    // Computed rows.
    void PImprimeCampoMemoria(int pagina);
    void PCampoParcela(const TLinha& l, int prefixo, int campo);
    void PCampoCheque(const QString& nome);
    void PValorNumerico(double x, const TLinha& l);
    void PFormataNumerico(const TLinha& l);
    QString PLinhaExtenso(int largura);
    QString FFormaPagamento();
    double FAbertoAntesVenda();
    double FAbertoAposVenda();
    double FDebitoAntesVenda();
    // Item block.
    void PImprimeProdutos();
    void PPassaParaTroca();
    void PCarregaProduto();
    void PImprimeProdutoTabela(const TColunaProduto& c);
    void PImprimeProdutoMemoria(const TColunaProduto& c);
    void PImprimePermuta(const TColunaProduto& c, const QString& prod, const QString& grade);
    void PImprimeComponentesKit(const TColunaProduto& c, const QString& prod);
    void PNumeroColuna(double v, const TColunaProduto& c, bool semPontos = true);
    QString FDescricaoGrade();
    QStringList FLotes();
    bool FItemDoPedido();
};

// A number as the order print reads it back from a field: "1.234,50",
// "1234,5" or "1234.5"; empty is 0, anything else raises.
double FLeNumeroImpressao(const QString& texto);
