#pragma once

// The reads the cash-flow and cheque report filters share (the branches,
// the customer statuses, the settings they look at) and the cheque
// movement report's reads.

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class TConexao;
class TQueryBdeDbExpress;

// The cheque movement report's filter.
struct TFiltroCheques {
    QVariant EmpresaIni, EmpresaFim;
    QDate EmissaoIni, EmissaoFim, BaixaIni, BaixaFim;
    bool SoBaixados = false; // else those not written off as well
    QString Tipo;            // "V" cash, "P" post-dated, else every cheque
    double ValorIni = 0, ValorFim = 0; // no value range when ValorFim is 0
};

namespace ConsultasFluxo
{
// The branches (CODEMPRESA, NOMEEMPRESA) by name, read both ways.
std::unique_ptr<TQueryBdeDbExpress> FAbreFiliaisPorNome(TConexao* conexao);
// The branches (every column) by code.
std::unique_ptr<TQueryBdeDbExpress> FAbreFiliaisPorCodigo(TConexao* conexao);
bool FFilialExiste(TConexao* conexao, const QString& codigo);
// The branch's code as registered; empty when it is not.
QString FFilialCadastrada(TConexao* conexao, const QString& codigo);
QString FPrimeiraFilial(TConexao* conexao);
QString FUltimaFilial(TConexao* conexao);
// The customer statuses (CODCLASCLI, DESCRICAO) by description.
std::unique_ptr<TQueryBdeDbExpress> FAbreClassesCliente(TConexao* conexao);
bool FClasseClienteExiste(TConexao* conexao, const QString& codigo);
// Whether the branch lists may open: the installation's switch, when its
// column exists; none when it does not.
std::optional<bool> FAbrirComboFiliais(TConexao* conexao);
// Whether the cheques of pre-settlements are marked (receivables setting).
bool FPreLiquidacao(TConexao* conexao);
// The balance of the cheques issued before the period: those not posted
// add, those posted subtract.
double FSaldoAnteriorCheques(const QVariant& empresaIni, const QVariant& empresaFim, const QDate& antes);
// The cheques of the filter by issue, entry and number, every row kept.
std::unique_ptr<TQueryBdeDbExpress> FAbreCheques(TConexao* conexao, const TFiltroCheques& f);
// Whether a cheque is in a pre-settlement.
bool FChequePreLiquidado(TConexao* conexao, const QVariantList& cheque);
} // namespace ConsultasFluxo

// Stock value of the branches' products: "C" cost, "M" average, "V" sale price.
double FValorEstoque(TConexao* conexao, const QString& empresaIni, const QString& empresaFim, const QString& preco);
