#pragma once

// One printed NF made of several closed orders of one customer: the orders
// that may be invoiced, and the invoicing itself (NF headers and items, the
// links to the orders and the NF numbers) in one transaction.
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TConexao;

struct TPedidoFatura {
    QString Tipo, Codigo;
    QDate Data;
    double Valor = 0;
    bool Marcado = false;
};

struct TOpcoesFaturaVarios {
    QString CodEmpresa, CodOper, CodCliente, CodPrazo, CodTranspt;
    QString Serie = QStringLiteral("U");
    QDate DtEmissao, VencEspecifico;
    double DescontoPerc = 0, DescontoVlr = 0;
    QString Observacao, DadosAdic;
    bool PedidosNaObservacao = false; // "Incluir pedidos na Observação ?": its lines are not cut
    QList<TPedidoFatura> Pedidos;
};

class TFaturaVariosPedidos
{
public:
    explicit TFaturaVariosPedidos(TConexao* conexao) : m_conexao(conexao) {}

    // Closed orders of the customer in the period whose operation moved
    // stock, tied to no sale order and without an NF that stands.
    QList<TPedidoFatura> Localiza(const QString& CodEmpresa, const QString& CodCliente, const QDate& ini,
                                  const QDate& fim);

    // The orders of a bill (DOCURECFATURA), all marked; CodCliente gets the
    // bill's customer. Empty when the bill does not exist.
    QList<TPedidoFatura> LocalizaPorFatura(const QString& CodEmpresa, const QString& Fatura, QString& CodCliente);

    // The checks, then every write in one transaction. False when refused or
    // rolled back (the user has seen why); Numeros holds the NFs written.
    bool Fatura(const TOpcoesFaturaVarios& o, QStringList& Numeros);

    // The field that answers "Operação não cadastrada ou inválida !": an
    // operation of types 1 to 4.
    bool OperacaoValida(const QString& CodOper);

    // Lines the observation takes on the form, as the printer lays it out:
    // empty lines at its ends dropped, each line cut to the width of
    // "Tamanho Obs" (60 when missing) unless taken whole.
    int FLinhasObservacao(const QString& observacao, bool inteiras);

private:
    struct TAcumulo {
        QString CodProd, CodGrade, CodTribut, Tipo, Pedido;
        // The serial-number and exchanged-goods texts of this product and
        // grade over the run's orders; their lines count against the page.
        QString Series, Permutas;
        // The orders ("type|code") whose texts are already in them.
        QSet<QString> PedidosComTextos;
        double Quantidade = 0, Valor = 0, AliqIpi = 0, AliqIcm = 0, BaseIcm = 0, AliqIss = 0;
    };
    struct TTotaisNF {
        double Produtos = 0, Icm = 0, BaseIcm = 0, Ipi = 0, Iss = 0, BaseIss = 0;
        QString AliquotasIss;
        int Itens = 0;
    };
    // How the run lays the NFs out, read before anything is written.
    struct TLeiauteFatura {
        bool NotaUnica = false;
        int LinhasPagina = 1000000;
        bool ServicosAparte = false;
        int LinhasServico = 0;
    };
    // The steps of Fatura, in their order. The checks answer false after
    // showing why; the writes run inside the invoicing's transaction and
    // throw on failure.
    bool VerificaOperacao(const QString& CodOper, QVariantMap& operacao);
    bool VerificaPedidos(const TOpcoesFaturaVarios& o, TLeiauteFatura& leiaute, QList<TPedidoFatura>& marcados);
    void LeParametros(const TOpcoesFaturaVarios& o, TLeiauteFatura& leiaute);
    bool VerificaServicos(TLeiauteFatura& leiaute);
    QList<TAcumulo> AcumulaItens(const TOpcoesFaturaVarios& o, const QList<TPedidoFatura>& marcados);
    void AcumulaPedido(const TOpcoesFaturaVarios& o, const TPedidoFatura& p, QList<TAcumulo>& acumulo,
                       QHash<QString, int>& indice);
    QString FCodigoLivre(const TOpcoesFaturaVarios& o, const TPedidoFatura& p, const QHash<QString, int>& indice);
    QList<QList<int>> FPaginas(const QList<TAcumulo>& acumulo, const TLeiauteFatura& leiaute);
    QList<TTotaisNF> GravaItens(const TOpcoesFaturaVarios& o, const QString& cfop, const QList<TAcumulo>& acumulo,
                                const QList<QList<int>>& paginas, bool notaUnica, QStringList& Numeros);
    void GravaCabecalhos(const TOpcoesFaturaVarios& o, const QVariantMap& operacao, const QList<TTotaisNF>& totais,
                         const QStringList& Numeros);
    void GravaVinculos(const TOpcoesFaturaVarios& o, const QList<TPedidoFatura>& marcados, const QStringList& Numeros);

    QList<QVariantMap> Linhas(const QString& sql, const QVariantList& p = {});
    QVariant Valor(const QString& sql, const QVariantList& p = {});
    void Executa(const QString& sql, const QVariantList& p = {});
    QString FNovoNumero(const QString& CodEmpresa);
    QString FTabulacao(const QString& nome, const char* coluna);
    double Arredonda(double v) const;

    TConexao* m_conexao;
    int m_tipoArredondamento = 1;
    int m_decimais = 2;
};

// The confirmation of an invoicing: its NF, or the first and last of its NFs.
QString FTextoNotasEmitidas(const QStringList& numeros);
