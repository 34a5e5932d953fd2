#pragma once

// The text of NFs of several orders on the station's pre-printed form, laid
// out by TABULANF: one block of lines per NF page, "Linhas Entre NF" blank
// lines after each.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TConexao;
struct TCampoTabulacao;
class TTabulacao;

class TImprimeNotaVarios
{
public:
    explicit TImprimeNotaVarios(TConexao* conexao) : m_conexao(conexao) {}

    // Every NF of the list (numbers of this run), in number order.
    QStringList Linhas(const QString& CodEmpresa, const QStringList& numeros, const QString& serie,
                       const QString& observacao, bool pedidosNaObservacao);
    // Whether the layout has a field to print: without one the NF would come
    // out as a blank page.
    bool TabulacaoConfigurada();
    // Said instead of printing when it has none, with the screen that sets it.
    static QString MsgTabulacaoNaoConfigurada();

private:
    QList<QVariantMap> Consulta(const QString& sql, const QVariantList& p = {});
    // The services block of an NF (of one of its pages when pagina is not
    // 0): altura lines laid out by TABULASERVICO.
    QStringList BlocoServicos(const QVariantMap& nf, const QString& ordemSql, int altura, int pagina);
    // A table field of the layout: Tabela.Campo on the print's current row
    // of that table, or, with TabelaChave, on the row of Tabela whose
    // CampoChave equals CampoChave of TabelaChave's current row (empty when
    // there is none). Names are checked in the catalogue before any SQL.
    QString CampoTabela(const TCampoTabulacao& c, const QVariantMap& nf, const QVariantMap& item, bool servicos);
    // Campo of the print's current row of tabela (already checked).
    QString ValorLinha(const QString& tabela, const QString& campo, const QVariantMap& nf, const QVariantMap& item);
    // The item's description: a registered product's own, an unregistered
    // one's free description in the NF's orders (PRDNCAD): its first line,
    // or (completa) its whole free text.
    QString Descricao(const QVariantMap& nf, const QVariantMap& item, bool completa);
    // The item's serial numbers, or the goods taken in exchange for it, over
    // the NF's orders.
    QString TextoDoItem(const QVariantMap& nf, const QVariantMap& item, bool permutas);
    // CIDADES.CIDADE of the customer's city column, "???????" when missing.
    QString Cidade(const char* coluna, const QString& cliente);
    // Quantity × unit discount (desconto) or × unit price over the goods or
    // the service items of an order; 0 without an order.
    double TotalPedido(const QString& CodEmpresa, const QString& tipoPedido, const QString& codPedido, bool desconto,
                       bool servicos);
    bool TemTabela(const QString& tabela);
    bool TemColuna(const QString& tabela, const QString& coluna);

    // The steps of Linhas.
    struct TExecucao;
    struct TPaginaNota;
    void LeOpcoes(const TTabulacao& tab, TExecucao& x, const QString& observacao, bool pedidosNaObservacao);
    static QStringList LinhasAdicionais(const TExecucao& x, const QString& texto);
    void LeParcelas(TExecucao& x, const QStringList& numeros);
    void ImprimeNotaDaLista(const TTabulacao& tab, TExecucao& x, const QString& numero, QStringList& saida);
    QString ValorCampo(const TExecucao& x, const TPaginaNota& pg, const TCampoTabulacao& c, int i);

    TConexao* m_conexao;
    QHash<QString, bool> m_catalogo; // tables and TABLE.COLUMN names found
};
