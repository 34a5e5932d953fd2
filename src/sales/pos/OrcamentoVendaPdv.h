#pragma once

// What the sales screen reads of the quote a sale comes from, and the check
// of a sale keyed by hand against its quote (PARAFAT.GridManualImpOrc "S").

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class TConexao;
class TParametrosPdv;
class TQueryBdeDbExpress;

struct TItemOrcamentoPdv {
    QString CodProd;
    double Quantidade = 0;
    double PrecoUnit = 0;
};

// A line of the keyed sale: the code and the quantity and price as read
// from the grid.
struct TLinhaConferenciaPdv {
    QString CodProd;
    double Quantidade = 0;
    double PrecoUnit = 0;
};

struct TDivergenciaOrcamentoPdv {
    QString Mensagem;  // empty: the sale matches the quote
    bool Aviso = false; // a warning (else an information)
};

// The quote's items (ORCITEM), in their order.
QVector<TItemOrcamentoPdv> FItensOrcamentoPdv(TConexao* conexao, const QString& empresa, const QString& orcamento);
// The gifts of the quote's promotions (ORCITEMPROMOCAO), each with the
// product of its promotion as the product that earned it.
struct TBrindeOrcamentoPdv {
    QString CodProd, CodProdOriginal;
    double Quantidade = 0, PrecoUnit = 0;
};
QVector<TBrindeOrcamentoPdv> FBrindesOrcamentoPdv(TConexao* conexao, const QString& empresa, const QString& orcamento);
// The quote's header row (ORCCABE, every column) and its item rows (ORCITEM,
// every column, by order and product), opened for the import to walk.
std::unique_ptr<TQueryBdeDbExpress> FAbreCabecalhoOrcamentoPdv(TConexao* conexao, const QString& empresa,
                                                               const QString& orcamento);
std::unique_ptr<TQueryBdeDbExpress> FAbreItensOrcamentoPdv(TConexao* conexao, const QString& empresa,
                                                           const QString& orcamento);
// The quote's header as a sale takes it: texts trimmed, the sale type in
// 4 digits (or empty).
struct TCabecalhoOrcamentoPdv {
    bool Encontrado = false;
    QString Cliente, Vendedor, Vendedor2, Prazo, TipoVenda, Transportadora, Observacao, CodLocal, OrcVendaTroca;
    bool GeraReserva = false;
    double Frete = 0, QtdFrete = 0, Total = 0, DescPromocao = 0, DescontoValor = 0, DescontoPerc = 0;
    QDate DataEntrega;
};
TCabecalhoOrcamentoPdv FCabecalhoOrcamentoPdv(TConexao* conexao, const QString& empresa, const QString& orcamento);
// The salesman and the term already typed that the quote's own replace, each
// a notice.
QStringList FAvisosCabecalhoOrcamentoPdv(const TCabecalhoOrcamentoPdv& orcamento, const QString& vendedor,
                                         const QString& prazo);
// The components the quote kept for one of its kits (ORCITENSKIT), for the
// kit's whole quantity, by product and grade.
struct TComponenteOrcamentoPdv {
    QString CodProd, CodGrade;
    double Quantidade = 0, PrecoUnit = 0;
};
QVector<TComponenteOrcamentoPdv> FComponentesKitOrcamentoPdv(TConexao* conexao, const QString& empresa,
                                                             const QString& orcamento, const QString& codKit);
// The quote's service fee (ORCCABE.TaxaServico); 0 when none.
double FTaxaServicoOrcamentoPdv(TConexao* conexao, const QString& empresa, const QString& orcamento);

// The quote chosen for import weighed before its header is taken: a quote
// without a registered customer is only warned about (nothing of it is
// taken); a refusal drops the import.
struct TOrcamentoImportadoPdv {
    QString Cliente, Vendedor;
    QString TipoVenda; // 4 digits, or empty
    bool GeraReserva = false;
    bool DaMesmaEmpresa = true; // made in the branch importing it
};
struct TChecagemImportacaoOrcamentoPdv {
    QString Mensagem; // empty: imported
    bool Recusa = false;
    bool SemCliente = false;
};
TChecagemImportacaoOrcamentoPdv FChecaImportacaoOrcamentoPdv(TConexao* conexao, const TParametrosPdv& par,
                                                             const TOrcamentoImportadoPdv& orcamento, bool tipoVendaVisivel);
// The same for the header read of the quote, made in the branch `empresaOrcamento`.
TChecagemImportacaoOrcamentoPdv FChecaImportacaoOrcamentoPdv(TConexao* conexao, const TParametrosPdv& par,
                                                             const TCabecalhoOrcamentoPdv& cabecalho,
                                                             const QString& empresaOrcamento, bool tipoVendaVisivel);

// Each quote item keyed exactly once, at the quote's quantity and at its
// price to the cent, and no product keyed that the quote lacks; the first
// difference found. A quote without items matches anything.
TDivergenciaOrcamentoPdv FConfereOrcamentoManual(const QVector<TItemOrcamentoPdv>& orcamento,
                                                 const QVector<TLinhaConferenciaPdv>& linhas);
