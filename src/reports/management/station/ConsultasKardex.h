#pragma once

// The reads of the stock card report ("Kardex"): the filter's lists and
// checks, the products and grades, the movements of each product in the
// period and the names shown beside them.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class TQueryBdeDbExpress;

// The codes the filter checks.
enum class TCodigoKardex { Fornecedor, Grupo, Subgrupo };

// The report's filter as typed.
struct TFiltroKardex {
    QString ProdIni, ProdFim, Grade, Fornecedor, Grupo, Subgrupo;
    QDate DataIni, DataFim;
    QStringList Tipos; // the movement types checked
};

namespace ConsultasKardex
{
// (code trimmed, name trimmed) of the suppliers, groups and a group's subgroups.
QList<QPair<QString, QString>> FFornecedores();
QList<QPair<QString, QString>> FGrupos();
QList<QPair<QString, QString>> FSubgrupos(const QString& grupo);
// The first or last product (code, description); empty when none.
QPair<QString, QString> FProdutoExtremo(bool ultimo);
// The product's description; false when it is not registered.
bool FDescricaoProduto(const QString& codProd, QString& descricao);
// The product's grade kind (0 when unknown).
int FTipoGrade(const QString& codProd);
// The product's grades (code, plain grade description), by code.
QList<QPair<QString, QString>> FGradesProduto(const QString& codProd);
// The descriptions of the two sub-grades of a grade code, in order.
QStringList FSubgrades(const QString& codGrade);
// The same as the grade list shows them.
QStringList FSubgradesLista(const QString& codGrade);
// The code is registered (a subgroup within its group).
bool FCadastrado(TCodigoKardex tipo, const QString& codigo, const QString& grupo = QString());
// The product has the grade; the grade's description.
bool FProdutoTemGrade(const QString& codProd, const QString& codGrade);
QString FDescricaoGrade(const QString& codGrade);
// A customer's or supplier's name (tipoAgente "C" or "F"); false when not registered.
bool FNomeAgente(const QString& tipoAgente, const QString& codigo, QString& nome);
// The branch (code, name) on the other side of a transfer document of a day.
bool FEmpresaTransferencia(bool saida, const QDate& data, const QString& documento, QString& empresa, QString& nome);
bool FControleReceituario();
// The products and grades moved in the period under the filter:
// CODPROD, CODGRADE, DESCRICAO, GRADE.
std::unique_ptr<TQueryBdeDbExpress> FAbreProdutos(const TFiltroKardex& f);
// The product's movements in the branch and period, in ledger order.
std::unique_ptr<TQueryBdeDbExpress> FAbreMovimentos(const QString& empresa, const QString& codProd, const QString& codGrade,
                                                    const QDate& ini, const QDate& fim);
QString FReceituario(const QString& empresa, const QString& tipo, const QString& documento, const QString& codProd,
                     const QString& codGrade);
QString FCidadeCliente(const QString& codCliente);
// The items of the product's grade list ("code - description"): the
// standard grade alone for a product without grades (tipo 0 or 2), else
// its grades, described by name (tipo 1) or by their subgrades; tipo
// answers the product's kind of grade.
QStringList FItensGrade(const QString& codProd, int& tipo);
} // namespace ConsultasKardex
