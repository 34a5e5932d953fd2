#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

class TConexao;
struct TMvGeral;

// One item of a manual stock movement, as typed: quantity in the unit shown
// on the row (the entry unit for entries and used-goods purchases).
struct TItemMovEnSai {
    QString CodProd;
    QString CodGrade = QStringLiteral("0000");
    double Quantidade = 0;
    double ValorUnit = 0;
};

// Lot of one item of a document.
struct TLoteItem {
    QString CodProd;
    QString Lote;
    QDate DtFabricacao, DtValidade;
    double QuantidadeBaixada = 0; // consumption kept when an entry is rewritten
    QString Fabricante;
};

// A manual stock movement document: branch, date, kind letter ("E" entry,
// "S" exit, "C" used-goods purchase) and number, with its items.
struct TDocMovEnSai {
    QString CodEmpresa;
    QDate Data;
    QString TipoMov;
    QString Documento;
    QVector<TItemMovEnSai> Itens;
    // Serial numbers of the document (product, number); written only while
    // PARAFAT.CONTROLESERIE is "S".
    QList<QPair<QString, QString>> Series;
    // Lots of the items of lot-controlled products (one per product).
    QList<TLoteItem> Lotes;
};

// A quantity or unit value typed in the item grid. Only digits, "," and "."
// are numbers here, with at most one ",": anything else (a sign, an
// exponent, a second comma) is NumeroInvalido ("Número inválido."). Eight
// or more digits before the decimal mark are NumeroLongo ("Número
// inválido!"). With a "," the dots are thousands marks; without one a
// single "." is the decimal mark. An empty cell reads as 0.
enum TNumeroCelula { NumeroValido, NumeroInvalido, NumeroLongo };
TNumeroCelula FLeNumeroCelula(const QString& texto, double& valor);
// The message of a refused cell.
QString FMensagemNumeroCelula(TNumeroCelula resultado);

// Stock figures of a product and grade in the branch (COMPPROD), all 0
// without a row: available (Estoque - QuantBloqueada), current stock and
// the branch's cost price.
struct TEstoqueItemMovEnSai {
    double Disponivel = 0, Atual = 0, PrecoCusto = 0;
    bool Existe = false;
};
// emTransito (PARATLM.ESTOQUEEMTRANSITO "S"): the available stock is the
// row's ESTOQUEDISPONIVEL; otherwise the stock less the blocked quantity.
TEstoqueItemMovEnSai FEstoqueItemMovEnSai(TConexao* conexao, const QString& codEmpresa, const QString& codProd,
                                          const QString& codGrade, bool emTransito = false);

// Whether the stock in transit counts (PARATLM.ESTOQUEEMTRANSITO "S");
// raises when the parameter cannot be read (an old database).
bool FEstoqueEmTransitoMovEnSai(TConexao* conexao);
// The error shown when that read fails.
QString FErroEstoqueEmTransitoMovEnSai(const QString& motivo);

// What the status line says after a document was saved ("I", "A") or
// removed ("E").
QString FTextoGravadoMovEnSai(const QString& modo, const QString& documento);

// The refusal of an alteration of a document with an inactive product
// (PRODUTO.ATIVO "N"), naming the first one; empty when every product is
// active.
QString FProdutoBloqueadoMovEnSai(TConexao* conexao, const TDocMovEnSai& documento);

// The stored items of the document (its MVENTSAI rows, quantities as
// typed) whose product and grade are not among the document's items.
QVector<TItemMovEnSai> FItensRetiradosMovEnSai(TConexao* conexao, const TDocMovEnSai& documento);

// Ledger type of a kind letter: "E" "05", "S" "54", "C" "13"; empty otherwise.
QString FTipoMvGeralEnSai(const QString& tipo);

// Quantity in the product's stock unit: entries and purchases of a product
// whose entry unit differs from its sale unit are multiplied ("M") or
// divided ("D") by PRODUTO.FATORCONVERSAO; exits, other products and a zero
// divisor leave it unchanged.
double FQtdeConvertida(TConexao* conexao, const QString& codProd, const QString& tipo, double quantidade);

// True when the item lowers the product named in PRODUTO.CODPRODBAIXA: the
// product has one and the kind is not "E" or PARAFAT.BAIXAENTRADAPRODBAIXA is "S".
bool FBaixaOutroProduto(TConexao* conexao, const QString& codProd, const QString& tipo);

// The product whose ledger row an item writes: CODPRODBAIXA when the item
// lowers another product, else its own code.
QString FProdutoDoLivro(TConexao* conexao, const QString& codProd, const QString& tipo);

// Stock availability of an item of a manual movement (checked only when
// PARAFAT.VALIDARESTOQUE is "S"). The product checked is CODPRODBAIXA with
// the quantity converted by FATORCONVBAIXA when the product lowers another
// one. Quantities are the row's (the entry unit for entries and purchases)
// and are compared in the stock unit. An entry being altered, consulted or
// removed item by item (porItem: Del in the grid) may only go down by what
// is still in stock; removing a whole entry document (modo "E", porItem
// false) needs its whole quantity in stock. Answers EstoquePassa, or
// EstoqueRecusa / EstoqueSemEstoque with the message to show (the caller
// removes the row on EstoqueSemEstoque).
enum TVerificaEstoque { EstoquePassa, EstoqueRecusa, EstoqueSemEstoque };
TVerificaEstoque FVerificaEstoque(TConexao* conexao, const TDocMovEnSai& documento, const QString& modo,
                                  const QString& codProd, const QString& codGrade, double quantidade,
                                  const QString& celula, QString& mensagem, bool porItem = true);

// Saves and removes manual stock movement documents: the MVENTSAI rows and
// their ledger rows (MVGERAL through PGRAVA_MVGERAL, agent "A" "0000000000"),
// the audit rows, and the ledger check, in one transaction of the given
// connection (RoDuduriv). Every refusal and error is shown to the user; a
// failed call leaves the database as it was.
class TGravacaoMovEnSai
{
public:
    explicit TGravacaoMovEnSai(TConexao* conexao);

    // Mode "I" writes a new document; mode "A" updates the stored items and
    // appends the new ones.
    bool Grava(const TDocMovEnSai& documento, const QString& modo);
    // Removes the whole document (every MVENTSAI row and its ledger rows).
    bool Exclui(const TDocMovEnSai& documento);
    // Removes one stored item of the document and its ledger row.
    bool ExcluiItem(const TDocMovEnSai& documento, const TItemMovEnSai& item);
    // Why a stored item cannot be removed (its ledger row missing, its lot
    // already consumed), or empty.
    QString FConfereRemocaoItem(const TDocMovEnSai& documento, const TItemMovEnSai& item);

    // True when the date is on or before PARAFAT.DT_MOVBLOQUEIO.
    bool DataBloqueada(const QDate& data);

private:
    QString Parametro(const QString& coluna);
    // Removes one stored item inside the open transaction: its serial
    // numbers, integration row, ledger row, lots, audit row and MVENTSAI
    // row. Throws the refusal when it cannot go.
    void PRemoveItem(const TDocMovEnSai& d, const TItemMovEnSai& item);
    // Cash account of the purchases of used goods (PARACXA); empty = none.
    QString ContaCompraUsado();
    // The purchase's cash entry ("D") or its reversal ("C").
    void PGravaCaixaCompraUsado(const TDocMovEnSai& d, double valor, const QString& dc);
    // The item's ledger row ("05", "54" or "13", agent "A"), and its
    // integration row when the integration is on. Raises the writer's
    // failure with the item's code; a lock conflict passes unchanged.
    void GravaLedger(const TDocMovEnSai& d, const TItemMovEnSai& item, const QString& operacao);
    // The MVINTEG row of the ledger row just written, altered or removed.
    void IntegraLedger(const TMvGeral& mv);
    // CONTSER rows of the document: numbers no longer listed go, new ones
    // are written. A number moved since (MOVATUAL "N") cannot go: throws.
    void PGravaSeries(const TDocMovEnSai& d);
    // Removes the document's CONTSER rows of one product ("" = every product),
    // throwing when one of them has moved since.
    void PExcluiSeriesProduto(const TDocMovEnSai& d, const QString& codProd);
    // Removes the document's lot rows (LOTEMOVBAIXA of an exit, LOTES of an
    // entry or purchase), narrowed to the product and lot when given.
    void PExcluiLotes(const TDocMovEnSai& d, const QString& codProd = QString(), const QString& lote = QString());
    // The integration row of one written row (MVINTEG), when the integration
    // is on and PARAINT.IMPENTRADAS_SAIDAS is "S".
    void Integra(const QString& nome, const QString& tabela, const QString& condicao, const QVariantList& chave,
                 const QString& textoChave, const QString& acao);
    // Rewrites the lot rows of every lot-controlled item.
    void PGravaLotes(const TDocMovEnSai& d);

    TConexao* m_conexao;
};
