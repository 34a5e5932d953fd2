#pragma once

#include <functional>

// The reads the sales screen makes of the registers, of the signed-on user
// and of its own sales: every statement here, the screen only shows what
// comes back. Row sets that the screen walks field by field come back as
// opened queries.

#include <QDate>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

// The CADUSUA columns the screen reads of a user; empty when the user or
// the column is missing.
struct TUsuarioVendaPdv {
    bool Encontrado = false;
    QString CodVendedor, AcessaSomatoria, Gerente, TpVendaAutorizados, Alfa, PodeMexerData, CodOpercAutorizados;
    QString Senha, LiberaTroca; // the password's salted hash; the exchange release
};
TUsuarioVendaPdv FUsuarioVendaPdv(TConexao* conexao, const QString& usuario);
// The users with their three fingerprints stored (CADUSUA), by user.
struct TDigitaisUsuarioPdv {
    QString Usuario, Gerente;
    QByteArray Digital1, Digital2, Digital3;
};
QVector<TDigitaisUsuarioPdv> FDigitaisUsuariosPdv(TConexao* conexao);
// The fingerprint reader model (PARACAD.ModeloLeitorDigital); empty when none.
QString FModeloLeitorDigitalPdv(TConexao* conexao);

// The shift the screen opens on: its order number and day, and the control
// numbers of the same shift still open that day ("c1","c2", quoted).
struct TTurnoVendaPdv {
    bool Encontrado = false;
    QString NumOrd, Controles;
};
TTurnoVendaPdv FTurnoVendaPdv(TConexao* conexao, const QString& empresa, const QString& controle, const QString& codTurno);

// Cash registers the user has open on the day (ABERTURACAIXA, not closed).
int FCaixasAbertosPdv(TConexao* conexao, const QString& usuario, const QDate& dia, const QString& empresa);
// The branch's checkout was closed on the day (FECHAMENTOCHECKOUT).
bool FCheckoutFechadoPdv(TConexao* conexao, const QString& empresa, const QDate& dia);

// A salesman of the register, active or not.
struct TVendedorPdv {
    bool Encontrado = false;
    QString Nome;
    QVariant Comissao; // as stored (null when empty)
};
TVendedorPdv FVendedorPdv(TConexao* conexao, const QString& codVendedor);

// The first row's column of a parameter table (PARAPDV, PARAFAT ...),
// trimmed; fixed names only.
QString FParametroPdv(TConexao* conexao, const QString& tabela, const QString& coluna);

// Active salesmen (code, name) by name: with filtraEmpresa those of the
// branch or of none, else those active or not marked.
QVector<QPair<QString, QString>> FVendedoresAtivosPdv(TConexao* conexao, bool filtraEmpresa, const QString& empresa);
// The code of the active salesman of a bar code; invalid when none.
QVariant FVendedorCodigoBarrasPdv(TConexao* conexao, const QString& codBarras);

// Names and small facts of the registers; empty or invalid when missing.
QString FNomeClientePdv(TConexao* conexao, const QString& codCliente);
// The customer is registered; its name (trimmed) in nome.
bool FClienteCadastradoPdv(TConexao* conexao, const QString& codCliente, QString& nome);
QString FTipoVendaClientePdv(TConexao* conexao, const QString& codCliente);
double FLimiteCreditoClientePdv(TConexao* conexao, const QString& codCliente);
QString FDescricaoPrazoPdv(TConexao* conexao, const QString& codPrazo);
bool FProdutoCadastradoPdv(TConexao* conexao, const QString& codProd);
// The product's description, trimmed; empty when it is not registered.
QString FDescricaoProdutoPdv(TConexao* conexao, const QString& codProd);
double FCustoProdutoPdv(TConexao* conexao, const QString& empresa, const QString& codProd, const QString& codGrade);
// The kind of an operation (CDOPERC.TPOPERACAO), active or not; invalid
// when it is not registered.
QVariant FTipoOperacaoPdv(TConexao* conexao, const QString& codOper);
bool FExistemTiposVendaPdv(TConexao* conexao);
// True while at least one item of an existing sales list is stored (the
// button is shown only then); a table that cannot be read counts as none.
bool FExistemListasVenda(TConexao* conexao);
bool FContaCaixaCadastradaPdv(TConexao* conexao, const QString& conta);
// The freight of the customer's neighbourhood (BAIRROS); invalid when none.
QVariant FFreteBairroClientePdv(TConexao* conexao, const QString& codCliente);
// The freight of a locality of the freight table (TBFRETE); invalid when the
// locality is not registered. The localities' list statement gives CODIGO and
// MOSTRA by description.
QVariant FFreteLocalPdv(TConexao* conexao, const QString& codLocal);
QString FSqlLocaisFretePdv();
// The order statuses (code, description) by description.
QVector<QPair<QString, QString>> FStatusPedidoPdv(TConexao* conexao);
// The printer port of the sale document (RELATORP, TabPDV) of a system.
QString FPortaImpressoraVendaPdv(TConexao* conexao, const QString& sistema);
// The supervisor release password as stored now (PARACAD.SenhaLib).
QString FSenhaLiberacaoPdv(TConexao* conexao);

// The products suggested with a product (SUGESTVENDAS), each with its
// description, price and stock in the branch (zeros and empty when the
// product or its stock row is missing).
struct TProdutoAgregadoPdv {
    QString CodProd, Descricao;
    double Estoque = 0, Preco = 0;
};
QVector<TProdutoAgregadoPdv> FProdutosAgregadosPdv(TConexao* conexao, const QString& empresa, const QString& codProd);
// The price mask of PARATLM (MascPreco) as stored.
QString FMascaraPrecoTlmPdv(TConexao* conexao);

// A sale type: found, its description and its price kind (null when empty).
struct TTipoVendaPdv {
    bool Encontrado = false;
    QString Descricao;
    QVariant UsarPreco;
};
TTipoVendaPdv FTipoVendaPdv(TConexao* conexao, const QString& codTVenda);

// Profitability parameters (first PARARENTABILIDADE row; zeros when none).
struct TParametrosRentabilidadePdv {
    bool Ativa = false;
    double PercRentDesejado = 0, CustoOperacional = 0, CustosVenda = 0, CustosFinanceiros = 0;
};
TParametrosRentabilidadePdv FParametrosRentabilidadePdv(TConexao* conexao);

// The customer's open receivables (situations 1, 3, 5): all of them and
// those due before the day.
struct TAbertoClientePdv {
    double Aberto = 0, Atraso = 0;
};
TAbertoClientePdv FAbertoClientePdv(TConexao* conexao, const QString& codCliente, const QDate& dia);

// Sales of the screen.
// The fiscal coupon a sale became (PEDIDOC.NUMCUPOM); empty when none.
QString FCupomVendaPdv(TConexao* conexao, const QString& empresa, const QString& pedido);
bool FExistemVendasPdv(TConexao* conexao, const QString& empresa);
// A remote release request of a sale approved from another station.
bool FLiberacaoRemotaAprovadaPdv(TConexao* conexao, const QString& codLiberacao);
// The sale's header row (with CODPEDIDOCALC, the number in 10 digits) and
// its item rows in their order, opened.
std::unique_ptr<TQueryBdeDbExpress> FAbreCabecalhoVendaPdv(TConexao* conexao, const QString& empresa, const QString& pedido);
std::unique_ptr<TQueryBdeDbExpress> FAbreItensVendaPdv(TConexao* conexao, const QString& empresa, const QString& pedido);
// The search's statement (F8): the sales of a branch and type in a date
// range, optionally of one customer, one customer order number, or not yet
// invoiced; parameters PCODEMPRESA, PTIPOPEDIDO, PDATAINI, PDATAFIM and,
// when asked, PCODCLIENTE and PPEDIDOCLIENTE.
QString FSqlPesquisaVendasPdv(bool porCliente, bool porSegundo, bool naoFaturados);
// The search's filters: an empty date is no bound, an empty customer or
// customer order number no filter.
struct TFiltroPesquisaVendasPdv {
    QString CodEmpresa;
    QDate DataIni, DataFim;
    QString CodCliente, PedidoCliente;
    bool NaoFaturados = false;
};
// The sales found, each a row of the search grid's eleven columns (branch,
// type, number, customer, dates, salesman and name, discount, total,
// observation); the total is written by formataTotal. Raises when the
// search fails.
QVector<QStringList> FPesquisaVendasPdv(TConexao* conexao, const TFiltroPesquisaVendasPdv& filtro,
                                        const std::function<QString(double)>& formataTotal);

// Deliveries of the sale.
// Removes the exchange lines (TIPOENTREGA 'D') of a delivery.
void ExcluiTrocasEntregaPdv(TConexao* conexao, int idEntrega, const QString& empresa);
// The quote a stored sale of the customer was imported from, with the
// quote's customer and freight.
struct TOrcamentoEntregaPdv {
    bool Encontrado = false;
    QString CodOrc, CodCliente;
    double Frete = 0;
};
TOrcamentoEntregaPdv FOrcamentoEntregaPdv(TConexao* conexao, const QString& empresa, const QString& pedido,
                                          const QString& codCliente);
