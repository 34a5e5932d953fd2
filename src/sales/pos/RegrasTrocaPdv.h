#pragma once

// The rules of the exchange form ("Formulário de Troca") that do not depend
// on the screen: which order may be exchanged, the items it sold (what may
// come back and how much of it), and the value of a returned item. The form
// asks and shows what comes back.

#include "sales/pos/ConsultasTrocaPdv.h"
#include "sales/pos/GravaVendaPdv.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class TConexao;

// Why a typed source order cannot be used (empty Mensagem: it can).
struct TRecusaPedidoTrocaPdv {
    QString Mensagem;
    bool LimpaPedido = false; // the typed code is cleared
    bool Informacao = false;  // told as information, not as a warning
    bool Aceito() const { return Mensagem.isEmpty(); }
};

// A line of the exchange grid as typed.
struct TCelulasTrocaPdv {
    QString CodProd, Grade, Qtde, Preco, Serie;
};
// A typed line checked for the exchange: taken (Linha), or refused with what
// the form does about it.
struct TLinhaTrocaChecadaPdv {
    enum TAcao {
        Aceita,
        Recusa,         // warned, the cursor on Campo
        EscolheGrade,   // the grade list shown, then warned
        Descarta,       // told, the line cleared
        JaAvisada,      // the fraction check told the user; the cursor on Campo
        AcimaDaVendida, // told, the quantity back to Vendida, the cursor on it
    };
    enum TCampo { Codigo, Grade, Qtde, Preco, Serie };
    TAcao Acao = Aceita;
    TCampo Campo = Codigo;
    QString Mensagem;
    TLinhaTroca Linha;
    bool QtdeUnitaria = false; // a product with serial numbers comes back one by one
    double Vendida = 0;
};

class TRegrasTrocaPdv
{
public:
    TRegrasTrocaPdv(TConexao* conexao, const QString& empresa);

    // The order code as stored: zero-filled to 8 digits (empty stays empty).
    static QString FCodigoPedido(const QString& digitado);

    // Forgets the loaded source order.
    void Limpa();
    // Checks the order against the rules of an exchange and, when accepted,
    // keeps its items and discount. recarregando: an exchange already
    // informed is being shown again (the order is not checked as "already
    // exchanged" nor against the sale's customer). clienteVenda: the sale's
    // customer, when the opener knows it (empty: it becomes the order's).
    TRecusaPedidoTrocaPdv FCarrega(const QString& pedido, bool recarregando, QString* clienteVenda,
                                   TPedidoOrigemTrocaPdv& cabecalho);

    const QString& PedidoCarregado() const { return m_pedidoCarregado; }
    double Comissao() const { return m_comissao; }

    // What the source order sold.
    double QtdeVendida(const QString& prod, const QString& grade) const;
    bool FItemNoPedido(const QString& prod, const QString& grade) const;
    bool FProdutoNoPedido(const QString& prod) const;
    // The product's grades in the order, first seen first.
    QStringList FGradesNoPedido(const QString& prod) const;
    // More than the order sold of the item (both rounded to 5 decimals).
    bool FAcimaDaVendida(double qtde, const QString& prod, const QString& grade) const;

    // The product keyed on a line: active, not blocked for sale and, with a
    // source order (comPedido), one the order sold.
    TRecusaPedidoTrocaPdv FRecusaProduto(const TProdutoTrocaPdv& p, bool comPedido) const;

    // The value of a returned item: the price it was sold at (or the
    // current one, when the exchange is free or the current price rules),
    // less the source order's discount rate.
    double FPrecoTroca(const QString& prod, const QString& grade, bool trocaLivre, bool precoAtual) const;

    // A product without serial number comes back once per grade.
    static bool FGradeJaInformada(const QVector<TLinhaTroca>& anteriores, const QString& prod, const QString& grade);
    // The serial number of a returned item, checked against the lines
    // before it and against CONTSER. Empty when accepted, else the refusal.
    QString FRecusaSerie(const QVector<TLinhaTroca>& anteriores, const QString& pedido, const QString& prod,
                         const QString& serie) const;
    // One typed line against the lines before it and the source order
    // (none, or trocaLivre: any product and quantity). fracionadoAceito is
    // the fraction check of a quantity, which tells the user when it refuses.
    TLinhaTrocaChecadaPdv FChecaLinha(const TCelulasTrocaPdv& celulas, const QVector<TLinhaTroca>& anteriores,
                                      const QString& pedido, bool trocaLivre,
                                      const std::function<bool(const QString& prod, const QString& qtde)>& fracionadoAceito) const;
    // Every typed line with a product checked in order, as the confirmation
    // takes them: the lines taken, the row of the first refused (-1: none)
    // with its check, and the rows of serial products (checked up to the
    // refusal) whose quantity becomes 1.
    struct TLinhasChecadasPdv {
        QVector<TLinhaTroca> Linhas;
        int LinhaRecusada = -1;
        TLinhaTrocaChecadaPdv Recusa;
        QVector<int> QtdeUnitaria;
    };
    TLinhasChecadasPdv FChecaLinhas(const QVector<TCelulasTrocaPdv>& linhas, const QString& pedido, bool trocaLivre,
                                    const std::function<bool(const QString& prod, const QString& qtde)>& fracionadoAceito) const;
    // The typed lines with a product: their total (quantity times price),
    // whether there is one, and another row of the product and grade.
    static double FTotalLinhas(const QVector<TCelulasTrocaPdv>& linhas);
    static bool FAlgumProduto(const QVector<TCelulasTrocaPdv>& linhas);
    static bool FLinhaDuplicada(const QVector<TCelulasTrocaPdv>& linhas, int linha, const QString& prod, const QString& grade);
    // Whether the typed exchange password is the stored one (a password
    // never set releases nothing).
    bool FSenhaConfere(const QString& digitada) const;

    // The grade text of a product without grades.
    static QString GradePadrao() { return QStringLiteral("0000 - GRADE PADRÃO"); }
    // "code - description" of a grade of the product; existe false when the
    // product has no such grade.
    QString FDescricaoGrade(const TProdutoTrocaPdv& p, const QString& grade, bool& existe) const;
    // The grades offered for a product, as "code - description": those the
    // source order sold (comPedido) or else all of the product's.
    QStringList FGradesParaEscolha(const TProdutoTrocaPdv& p, bool comPedido) const;

private:
    TConexao* m_conexao;
    QString m_empresa;
    QVector<TItemOrigemTrocaPdv> m_origem;
    QString m_pedidoCarregado;
    double m_taxaDesconto = 0;
    double m_comissao = 0;
};
