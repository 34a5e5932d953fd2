#pragma once

// The sale document printed from a layout table (TABPDV or TABPDV2): every
// printed field is a row of the table (line feeds, column, width, decimals,
// label and where the value comes from). The engine walks the rows once per
// page: header fields, an item area where each unit sold prints the product
// rows, then footer fields; pages repeat until the items run out.
//
// The engine reads the sale through IFonteTabPdv, which the sales screen
// implements (its datasets, controls and routines), so that this library
// does not depend on the screen. TFonteTabPdvBanco implements it from the
// database for an order saved on the signed-on branch.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TConexao;
class TDataSet;
class TMemTable;
class TPrintFast;
class TQuery;

// One instalment of the instalment table: document code, due text ("A VISTA"
// when due on the issue date) and value ("###,###,##0.00").
struct TParcelaTabPdv {
    QString CodDocto, Vencimento, Valor;
};

// One cheque of the sale, as the closing form keyed it.
struct TChequeTabPdv {
    QString DtEmissao, DtEntrada, CodCliente, CGCCPF, Sacado, CodBanco, CodAgen, NomeBanco, Conta, NumCheque;
    double VlrCheque = 0;
};

// The mask "###,###,##0." followed by `decimais` zeros (none for 0 or less).
QString CasasDecimais(int decimais);
// The document number in the mask of its kind: "F" 999.999.999-99, "J"
// 99.999.999/9999-99 ("_" for missing digits); any other kind unchanged.
QString FFormataCNPJCPF(const QString& pessoa, const QString& numero);
// The amount in words split into three lines of at most `largura`
// characters, breaking at blanks.
QStringList FLinhasExtenso(double valor, int largura);

// What the layout engine reads from the sales screen.
class IFonteTabPdv
{
public:
    virtual ~IFonteTabPdv() = default;

    virtual TConexao* Conexao() = 0;
    virtual TPrintFast& Impressora() = 0;

    // The screen's datasets by component name, case-insensitive; null when
    // it has none of that name. "PedidoI" is the item query.
    virtual TDataSet* Dataset(const QString& nome) = 0;
    virtual TQuery& QueryItens() = 0;

    // Reopen the screen's datasets on a row.
    virtual void AbreCliente(const QString& codCliente) = 0;
    virtual void AbreProduto(const QString& codProd) = 0; // "Produto" and its main supplier "Fornece"
    virtual bool AbreEncefat(const QString& empresa, const QString& tipo, const QString& pedido) = 0;
    virtual void AbrePedidoCTroca(const QString& empresa, const QString& pedido) = 0;
    virtual void PosicionaFilial(const QString& empresa) = 0;

    // Controls of the screen.
    virtual QString CodPedido() = 0;
    virtual void DefineCodPedido(const QString& codigo) = 0;
    virtual QString CodPrazo() = 0;
    virtual QDate DataVenda() = 0;
    virtual double TotalGeral() = 0;
    virtual void DefineTotalPedido(double total) = 0;

    // State of the print run.
    virtual int ViaAtual() = 0;
    virtual int NumeroVias() = 0;
    // The product groups whose items the print keeps (empty: every item).
    virtual QStringList GruposFiltro() = 0;
    virtual QString CodPedidoGuardado() = 0;
    virtual bool NaoInsereFrete() = 0;

    // Routines of the screen.
    virtual QStringList ValorExtenso(double valor) = 0;
    virtual QList<TParcelaTabPdv> MatrizDocuRec(const QString& codPedido) = 0;
    virtual QList<TParcelaTabPdv> MatrizDocuRecTmp(TDataSet& parcelas) = 0;
    virtual bool FOperacaoGeraReceber() = 0;
    virtual void FMontaSQLPedidoI(const QString& empresa, const QString& tipo, const QString& pedido) = 0;
    virtual void FMontaSqlOrcCabe(const QString& empresa, const QString& orcamento) = 0;
    virtual void PAbreCompProd(const QString& empresa, const QString& codProd, const QString& codGrade) = 0;
    virtual QString FDescricaoGrade(const QString& codProd, const QString& codGrade) = 0;
    // The cheque print table, entries 1 to 100 (index 0 is entry 1).
    virtual QList<TChequeTabPdv> Cheques() = 0;
    virtual void PImprimeComponentesKit(int coluna) = 0;
};

// The group codes of a stored group list ("001","002" or '001', '002' or
// 001,002): each code without its quotes and blanks, empty ones dropped.
QStringList FCodigosGrupoLista(const QString& lista);

// The screen's datasets and routines read from the database, for an order of
// type "55" of the signed-on branch.
class TFonteTabPdvBanco : public IFonteTabPdv
{
public:
    TFonteTabPdvBanco(TConexao* conexao, TPrintFast& impressora);
    ~TFonteTabPdvBanco() override;

    // Opens the order's header (PedidoC) and the lookup datasets.
    void Carrega(const QString& codPedido);

    // Values of the controls and the run, set by the caller.
    QString Pedido, Prazo, Guardado;
    QStringList Grupos; // product groups kept (empty: every item)
    QDate Data;
    double Total = 0;
    double TotalPedidoEscrito = 0;
    int Via = 1, Vias = 1;
    QList<TChequeTabPdv> ListaCheques;

    TConexao* Conexao() override { return m_conexao; }
    TPrintFast& Impressora() override { return m_impressora; }
    TDataSet* Dataset(const QString& nome) override;
    TQuery& QueryItens() override;
    void AbreCliente(const QString& codCliente) override;
    void AbreProduto(const QString& codProd) override;
    bool AbreEncefat(const QString& empresa, const QString& tipo, const QString& pedido) override;
    void AbrePedidoCTroca(const QString& empresa, const QString& pedido) override;
    void PosicionaFilial(const QString& empresa) override;
    QString CodPedido() override { return Pedido; }
    void DefineCodPedido(const QString& codigo) override { Pedido = codigo; }
    QString CodPrazo() override { return Prazo; }
    QDate DataVenda() override { return Data; }
    double TotalGeral() override { return Total; }
    void DefineTotalPedido(double total) override { TotalPedidoEscrito = total; }
    int ViaAtual() override { return Via; }
    int NumeroVias() override { return Vias; }
    QStringList GruposFiltro() override { return Grupos; }
    QString CodPedidoGuardado() override { return Guardado; }
    bool NaoInsereFrete() override;
    QStringList ValorExtenso(double valor) override;
    QList<TParcelaTabPdv> MatrizDocuRec(const QString& codPedido) override;
    QList<TParcelaTabPdv> MatrizDocuRecTmp(TDataSet& parcelas) override;
    bool FOperacaoGeraReceber() override;
    void FMontaSQLPedidoI(const QString& empresa, const QString& tipo, const QString& pedido) override;
    void FMontaSqlOrcCabe(const QString& empresa, const QString& orcamento) override;
    void PAbreCompProd(const QString& empresa, const QString& codProd, const QString& codGrade) override;
    QString FDescricaoGrade(const QString& codProd, const QString& codGrade) override;
    QList<TChequeTabPdv> Cheques() override { return ListaCheques; }
    void PImprimeComponentesKit(int coluna) override;

private:
    TQuery& Consulta(const QString& nome, const QString& sql);
    void Abre(const QString& nome, const QVariantList& valores);
    TConexao* m_conexao;
    TPrintFast& m_impressora;
    QHash<QString, TQuery*> m_datasets; // by upper-case name
    std::vector<std::unique_ptr<TQuery>> m_donos;
};

// The engine: one copy of the sale per call. It neither starts nor ends the
// report; a layout error raises Exception with the message to show.
class TImprimeTabPdv
{
public:
    // tabela: "TABPDV" or "TABPDV2".
    TImprimeTabPdv(IFonteTabPdv& fonte, const QString& tabela);
    ~TImprimeTabPdv();
    void PImprimeTabPDV();

    // The layout as read (for the callers that look at it).
    struct TLinha {
        int Posicao = 0, Linha = 0, Coluna = 0, Tamanho = 0, Decimais = 0;
        QString Nome, Tipo, Rotulo, Tabela, Campo, TabelaChave, CampoChave;
        bool Selecionado = false, Fixo = false, Produto = false, UltimaPagina = false;
    };

private:
    IFonteTabPdv& m_fonte;
    QString m_tabela;
};

// The print of one copy of an order by the order-print engine, which
// registers itself here; while none is registered the layout engine above
// prints the copy from the same layout table.
using TImpressaoPedidoFn = std::function<void(const QString& empresa, const QString& pedido, const QString& layout,
                                              int vias, int via, TPrintFast& impressora, TConexao* conexao)>;
void DefineImpressaoPedido(TImpressaoPedidoFn impressao);
const TImpressaoPedidoFn& FImpressaoPedido();
inline bool FImpressaoPedidoDefinida() { return bool(FImpressaoPedido()); }
