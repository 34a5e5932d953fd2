#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class TConexao;
class TMemTable;
class TQuery;
class TSQLQuery;

// Filters of the product query of the label dialog.
struct TFiltroEtqPro {
    bool Faixa = false;      // the range filter (else one product by code)
    bool Alfabetica = true;  // order of the range
    QString Inicial, Final;  // range bounds (first letters, or codes)
    QString CodProd;         // the one product
    QString Grupo, SubGrupo, Fabricante, Fornecedor, Local;
};

// The range filter as typed: the bounds and the group trimmed, the other
// codes completed with zeros (subgroup 3, maker 5, supplier 6, place 8).
TFiltroEtqPro FFiltroFaixaEtqPro(bool alfabetica, const QString& inicial, const QString& ultimo, const QString& grupo,
                                 const QString& subGrupo, const QString& fabricante, const QString& fornecedor,
                                 const QString& local);

// The product query of the label dialog with its filter lines; values
// are bound by SetParametrosEtqPro.
// soGrade: only the columns the grid shows (code, description, unit).
QString MontaSqlProdutoEtiqueta(const TFiltroEtqPro& filtro, bool soGrade = false);
void SetParametrosEtqPro(TQuery& q, const TFiltroEtqPro& filtro);

// One product as the label grid shows it.
struct TProdutoEtq {
    QString CodProd, Descricao, Unidade;
    bool Ativo = true, Bloqueado = false;
};
// Why a product typed in the grid takes no label: deactivated or blocked
// for sale; empty when it may.
QString FRecusaProdutoEtq(const TProdutoEtq& produto);

// The check of a label count typed in the grid.
struct TQtdEtiquetas {
    int Quantidade = 0;
    QString Erro;        // empty when accepted
    bool Repoe = false;  // the cell goes back to the labels per product
};
// Whole numbers above zero only (thousands dots allowed): a fraction could
// not be expanded into labels.
TQtdEtiquetas FQtdEtiquetas(const QString& texto);

// A marked grid row to print: the product and its count as typed.
struct TLinhaEtq {
    QString CodProd, Quantidade;
};

// A row of an import grid: its cells as shown (a null cell is left without
// an item) and the value kept with the row (a movement's date).
struct TLinhaImportacaoEtq {
    QStringList Celulas;
    QVariant Data;
};

// One item of an imported invoice or movement: the product and its quantity.
struct TItemImportadoEtq {
    QString CodProd;
    double Quantidade = 0;
};

// The filter codes of the label dialog checked when left with Enter.
enum class TFiltroCodigoEtq { Grupo, SubGrupo, Fabricante, Fornecedor, Local, Produto };

// A code typed in a filter, checked: the code completed with zeros, its
// description, or why it is refused (empty when registered).
struct TCodigoFiltroEtq {
    QString Codigo, Descricao, Erro;
};

// The reads of the product label dialog: the filters' look-ups and lists,
// the invoices and movements products are imported from, and the label
// definitions of the product family ("P").
class TConsultasEtqPro
{
public:
    explicit TConsultasEtqPro(TConexao* conexao) : m_conexao(conexao) {}

    // ---- Look-ups of one code (:C), the description first.
    static QString DescricaoGrupo();
    static QString DescricaoFabricante();
    static QString NomeFornecedor();
    static QString DescricaoLocal();
    static QString DescricaoProduto();

    // ---- Lists: code and description.
    static QString ListaGrupos();
    static QString ListaSubGrupos();
    // The subgroups of one group (:GRUPO).
    static QString ListaSubGruposDoGrupo();
    static QString ListaFabricantes();
    static QString ListaFornecedores();
    static QString ListaLocais();

    // ---- Imports
    // The branch's purchase invoices entered in the period (of the supplier
    // when one is given), by supplier name.
    void AbreNotas(TSQLQuery& q, const QDateTime& inicio, const QDateTime& fim, const QString& codEmpresa,
                   const QString& codFornec) const;
    void AbreItensNota(TSQLQuery& q, const QString& codEmpresa, const QString& codFornec, const QString& numeroNF) const;
    // The stock movements of the period, one row per document, date and type.
    void AbreMovimentos(TSQLQuery& q, const QDateTime& inicio, const QDateTime& fim, const QString& documento,
                        const QString& tipoMov) const;
    void AbreItensMovimento(TSQLQuery& q, const QString& documento, const QVariant& data) const;
    // The same as the import grids show them: an invoice's supplier name
    // and code, number, branch, issue and entry dates; a movement's date
    // (kept too as stored), document and type.
    QList<TLinhaImportacaoEtq> Notas(const QDateTime& inicio, const QDateTime& fim, const QString& codEmpresa,
                                     const QString& codFornec) const;
    QList<TLinhaImportacaoEtq> Movimentos(const QDateTime& inicio, const QDateTime& fim, const QString& documento,
                                          const QString& tipoMov) const;
    QList<TItemImportadoEtq> ItensNota(const QString& codEmpresa, const QString& codFornec, const QString& numeroNF) const;
    QList<TItemImportadoEtq> ItensMovimento(const QString& documento, const QVariant& data) const;

    // ---- Label definitions
    void AbreListaEtiquetas(TSQLQuery& q) const;
    void AbreEtiqueta(TSQLQuery& q, const QString& codEtiq) const;
    // The text label layout of the file (TABETQ), by position.
    void AbreLayoutTexto(TSQLQuery& q, const QString& arquivo) const;

    // A filter's code as typed, completed and looked up; a subgroup among
    // the subgroups of `grupo` (of any group when none).
    TCodigoFiltroEtq ConfereCodigo(TFiltroCodigoEtq filtro, const QString& texto,
                                   const QString& grupo = QString()) const;

    // ---- Reads for the grid
    // The description of a look-up (one code bound to its only parameter);
    // nothing when the code is not registered.
    std::optional<QString> Descricao(const QString& sql, const QString& codigo) const;
    // A list's codes and descriptions (one value bound when given).
    QList<QPair<QString, QString>> Lista(const QString& sql, const QString& parametro = QString()) const;
    // One product by code; nothing when not registered.
    std::optional<TProdutoEtq> Produto(const QString& codProd) const;
    // The products of the range filter, in its order.
    QList<TProdutoEtq> Produtos(const TFiltroEtqPro& filtro) const;
    // The rows of a personalised label's statement under the filter: each
    // field as text (numbers through the label's mask, "###,##0.00" when it
    // has none).
    QList<QStringList> LinhasPersonalizadas(const QString& comando, const QString& mascara, const TFiltroEtqPro& filtro,
                                            const QString& codEmpresa) const;

    // ---- The records the text and own labels print from
    // The fields of the product query, no rows.
    void CriaProdTmp(TMemTable& tmp) const;
    // The skipped positions first (blank records), then each row's product
    // as many times as its count; the message when a count is not a whole
    // number (empty when filled).
    QString PreencheProdTmp(TMemTable& tmp, int saltar, const QList<TLinhaEtq>& linhas) const;

private:
    TConexao* m_conexao;
};
