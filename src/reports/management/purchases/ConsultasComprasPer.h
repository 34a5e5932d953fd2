#pragma once

// The reads of the purchases-by-period report: the entry decimals, the
// group and supplier checks and the received items of the period.

#include <QDate>
#include <QString>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

// The report's filter as typed.
struct TFiltroComprasPer {
    QString Empresa, Fornecedor, Grupo; // empty supplier or group: every one
    QDate DataIni, DataFim;
    bool AgrupaGrade = false; // the grades of a product summed in one line
    bool SoNoEstoque = false; // only items whose entry reached the stock ledger (synthetic)
};

namespace ConsultasComprasPer
{
// The decimals of the entry quantities and values (left as given without
// the settings row).
void PDecimaisEntrada(TConexao* conexao, int& decQtde, int& decValor);
bool FFornecedorExiste(TConexao* conexao, const QString& codigo);
QString FNomeFornecedor(TConexao* conexao, const QString& codigo);
// The lookup lists (CODIGO, MOSTRA): groups in code order, suppliers in name
// order.
QString SqlListaGrupos();
QString SqlListaFornecedores();
// The items of the period by date, invoice, supplier and product (and grade).
std::unique_ptr<TQueryBdeDbExpress> FAbreAnalitico(const TFiltroComprasPer& f);
// The items of the period summed per product (and grade).
std::unique_ptr<TQueryBdeDbExpress> FAbreSintetico(const TFiltroComprasPer& f);
} // namespace ConsultasComprasPer
