#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

class TConexao;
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

// The product query of the label dialog with its filter lines; values
// are bound by SetParametrosEtqPro.
// soGrade: only the columns the grid shows (code, description, unit).
QString MontaSqlProdutoEtiqueta(const TFiltroEtqPro& filtro, bool soGrade = false);
void SetParametrosEtqPro(TQuery& q, const TFiltroEtqPro& filtro);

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

    // ---- Label definitions
    void AbreListaEtiquetas(TSQLQuery& q) const;
    void AbreEtiqueta(TSQLQuery& q, const QString& codEtiq) const;

private:
    TConexao* m_conexao;
};
