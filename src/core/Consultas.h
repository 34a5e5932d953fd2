#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TConexao;
class TQueryBdeDbExpress;
class TStoredProcBdeDbExpress;

// Open, lookup and check helpers over business tables. Every value is bound
// as a parameter; an empty argument adds no condition. Each returns true when
// a row exists and leaves the query open on the first row.

// ENCEFAT of the branch (zero-filled to 2), by order type, order and customer.
bool FAbreEncefat(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& TipoPedido,
                  const QString& CodPedido, const QString& CodCliente);

// PRODUTO of that code (every product when the code is empty).
bool FAbreProduto(TQueryBdeDbExpress& consulta, const QString& CodProd);

// MVGERAL rows by branch (zero-filled to 2), product (zero-filled to 6),
// grade, agent type, agent code, document, movement date ("dd/mm/yyyy") and
// movement type.
bool FExisteMvGeral(TQueryBdeDbExpress& consulta, const QString& CodEmpresa = QString(),
                    const QString& CodProd = QString(), const QString& CodGrade = QString(),
                    const QString& TipoAgente = QString(), const QString& CodigoAgente = QString(),
                    const QString& Documento = QString(), const QString& Dt_Movimento = QString(),
                    const QString& TipoMov = QString());

// Stock, average cost and cost of a product and grade at the end of a day,
// from the last ledger movement on or before it. All 0 without a movement
// or on an error.
void PPosicaoEstoqueData(TConexao* conexao, const QString& CodEmpresa, const QString& CodProd,
                         const QString& CodGrade, const QDate& data, double& quantidade, double& precoMedio,
                         double& precoCusto);

// Left-fills a code with zeros to the width (longer codes are kept).
QString FZeros(const QString& codigo, int largura);

class QLineEdit;
class TDataSet;

// CLIENTE of that code (every customer when the code is empty).
bool FAbreCliente(TQueryBdeDbExpress& consulta, const QString& CodCliente);

// PEDIDOC of the branch (zero-filled to 2), by order type, order and
// customer. "ZZ" / "ZZZZZZZZ" match no order: an empty result to append to.
bool FAbrePedidoC(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& TipoPedido = QString(),
                  const QString& CodPedido = QString(), const QString& CodCliente = QString());

// PEDIDOI of the branch, by order type, order, customer, product and grade.
bool FAbrePedidoI(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& TipoPedido = QString(),
                  const QString& CodPedido = QString(), const QString& CodCliente = QString(),
                  const QString& CodProd = QString(), const QString& CodGrade = QString());

// Filters of FAbreMvTurno; empty ones add no condition, dates ("dd/mm/yyyy")
// only when valid.
struct TFiltroMvTurno {
    QString CodEmpresa;
    QString Dt_Movimento;
    QString CodTurno;
    QString CodVendedor;
    QString Status;
    QString Dt_Fechamento;
    QString HrTermino;
    QString Controle;
};

// MVTURNO with the shift's DESCRICAO (TURNOS) and the attendant's NOME
// (VENDEND), ordered by attendant, then chronologically.
bool FAbreMvTurno(TQueryBdeDbExpress& consulta, const TFiltroMvTurno& filtro = {});

// Looks for the open shift (STATUS "N") of the logged branch and the
// salesperson whose window, from DT_MOVIMENTO + HRABERTURA to DT_FECHAMENTO +
// HRTERMINO (both included), contains the moment. Found: the login context
// gets the shift code, caption and control number. Otherwise the warning
// "Não há turno aberto para este usuário!" and false.
bool FBuscaTurnoAberto(TQueryBdeDbExpress& consulta, const QString& CodVendedor, const QString& DataTexto,
                       const QString& HoraTexto);

// FECHAMC with TURNOS.DESCRICAO, by branch, closing date and shift. The
// order is a list of column names (with ASC/DESC); anything else is refused.
bool FAbreFechamC(TQueryBdeDbExpress& consulta, const QString& CodEmpresa = QString(),
                  const QString& DtEncerra = QString(), const QString& CodTurno = QString(),
                  const QString& Ordem = QString());

// DOCUREC by branch, customer, document type, document code (a prefix),
// bank number, issue date ("dd/mm/yyyy") and origin document.
bool FLocalizaDocuRec(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& CodCliente,
                      const QString& TipoDocto, const QString& CodDocto, const QString& NossoNumero = QString(),
                      const QString& Dt_Emissao = QString(), const QString& NumDocOrig = QString());

// MOVIREC of a title, optionally by movement type, date and order number.
bool FLocalizaMoviRec(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& CodCliente,
                      const QString& TipoDocto, const QString& CodDocto, const QString& TipoMov = QString(),
                      const QString& Dt_Movimento = QString(), const QString& NumOrd = QString());

// LOTES / LOTEMOVBAIXA rows; the date applies when valid.
bool FAbreLotes(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& TipoMov,
                const QString& CodFornec, const QString& Documento, const QString& CodProd,
                const QString& CodLote, const QDate& Dt_Entrada = QDate());
bool FAbreLoteMovBaixa(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& TipoMov,
                       const QString& Documento, const QString& CodProd, const QString& CodLote,
                       const QDate& Dt_Movimento = QDate());

// Customer code typed in an edit: true when the edit is disabled or empty.
// Otherwise zero-fills it to 8 and looks the customer up; unknown, blocked
// or inactive customers are refused with a warning (the last two also clear
// the edit and the name).
bool FValidaCodCliente(QLineEdit& codigo, TQueryBdeDbExpress& consultaCliente, QLineEdit* nome = nullptr);

// Salesperson code typed in an edit, left-filled to 4 and located in the
// dataset (column CODVENDEDOR).
bool FValidaCodVendedor(QLineEdit& codigo, TDataSet& vendedores);

// Credit check of the customer in the edit for a sale of that value: blocked
// or inactive customer, credit limit (PCREDITODISPONIVEL), overdue titles
// (PARACAD.BloqCliDebito) and the expiry of the customer's register.
bool FVerificaCreditoCliente(TQueryBdeDbExpress& consultaCliente, QLineEdit& codigo, double valorVenda,
                             QLineEdit* nome = nullptr);

// Whether the quantity may be used for the product: a quantity with
// decimals needs FRACIONADO = "S" (of CODPRODBAIXA when set) while
// PARAFAT.ControlaProdutoFracionado is "S".
bool FValidaFracionado(TConexao* conexao, const QString& CodProd, const QString& QuantidadeTexto);

// SELECT of the product columns the screens use, ending with a WHERE clause
// on PRODUTO.CODPROD. With "S" the prices, margins, price descriptions and
// promotion come from the PRECOFILIAL row of the current branch. Callers
// append conditions beginning with " and " and must bind every value they
// add as a parameter: never splice typed text into it.
QString FMontaSelectProduto(const QString& PrecoPorFilial);
void FMontaSelectProduto(const QString& PrecoPorFilial, QString& sql);

// The same statement with PRODUTO's price columns read from PRECOFILIAL.
QString FTrocaPrecoProdutoPorFilial(const QString& sql);

// Creates the PRECOFILIAL row of the product in the current branch when it
// is missing; leaves the query closed.
void PCriaPrecoFilial(const QString& CodProd, TQueryBdeDbExpress& consulta);

// " And CdOperC.CodOper In ('..','..')" with the operations linked to the
// signed-on user, or empty when there are none.
QString FOperacoesUsuario(TConexao* conexao);

// Arguments of FTotalPedido.
struct TArgsTotalPedido {
    QString CodEmpresa;
    QString TipoPedido;
    QString CodPedido;
    bool AplicaDesconto = false;
    double PercDesconto = 0;
    double ValorDesconto = 0;
    double Frete = 0;
    double OutraDeducao = 0;
    double OutrasDespesas = 0;
    double Seguro = 0;
    QString TipoFrete;
    int Decimais = 0;       // 0: PARAFAT.DecimaisPrecosProduto, else 5
    bool SomaIpi = false;   // adds each item's IPI (PEDIDOI.IPI is the rate, %)
    QString Tipo;           // kept for the callers that pass it; not used
};

// Total of an order from its PEDIDOI rows; the query is left open on them.
double FTotalPedido(TQueryBdeDbExpress& consulta, const TArgsTotalPedido& args);

// Runs PCONV_BAIXA_QUANT_PRECO_DESC over the item. On a database error the
// message is shown and the arguments stay as they were.
bool FConverteUnidadeProduto(TStoredProcBdeDbExpress& procedimento, QString& CodProd, double& Quantidade,
                             double& Preco, double& Desconto, QString& UnidadeSaida, const QString& TipoMov,
                             const QString& Converter, const QString& BaixarOutroProduto);

// Deletes the newest CONTSER row of the product and serial in the current
// branch when its ULTIMOMOV is the (non-zero) movement number.
bool FExcluiUltimoMovSerie(TQueryBdeDbExpress& consulta, const QString& NumSerie, const QString& CodProd,
                           int UltimoMov);

// Serials of a document in CONTSER (see the .cpp for the rules).
void PListaSeriesDocumento(TQueryBdeDbExpress& consulta, QStringList& series, QStringList& produtos, bool faixa,
                           int& quantidade, const QString& CodEmpresa, const QString& TipoMov,
                           const QString& CodigoAgente, const QString& Documento);

// Cash balance of the branch at a date: SALDOST.SALDO of the latest row of
// the branch on or before the date; 0 without one.
double FSaldoCaixaData(TConexao* conexao, const QString& CodEmpresa, const QString& DataTexto);

// Bank account balance through CALC_SALDO_ATUAL_MOVIBAN; both 0 when the
// date does not convert.
void PSaldoContaBancaria(TConexao* conexao, const QString& CodEmpresa, const QString& CodBanco,
                         const QString& CodAgen, const QString& Conta, const QString& DataTexto,
                         const QString& NumOrd, double& saldo, double& saldoConciliado);
