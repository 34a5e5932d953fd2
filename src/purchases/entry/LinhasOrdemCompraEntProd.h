#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "purchases/entry/OrdemCompraEntProd.h"

class TConexao;

// The lists of purchase orders the entry shows, each row as the texts of
// its cells: the open orders to pick from, the lines of the order for the
// partial import and the lines still to be delivered.
struct TGradeItensOc {
    QStringList Titulos;
    QList<QStringList> Linhas;
    bool Grades = false; // a "Grade" column after the description
    // The first column shown right-aligned (the four numbers at the end).
    int PrimeiraDireita() const { return static_cast<int>(Titulos.size()) - 4; }
};

// Number, issue date, buyer and his name, supplier and its name, term and its description.
QList<QStringList> FLinhasOrdensAbertasEntProd(TConexao* conexao);
// The order's lines of the branch at the entry date: mark, code, description,
// grade (when grades are kept), quantity, price, delivered and subtotal; a
// line with nothing left to deliver starts marked "-------".
TGradeItensOc FGradeItensOcEntProd(TConexao* conexao, const QString& codEmpresa, const QString& numeroOc,
                                   const QDate& entrada);
// The order's lines of the branch still to deliver: order, item, delivered,
// quantity, unit price and delivery date.
QList<QStringList> FLinhasItensPendentesOcEntProd(TConexao* conexao, const QString& numeroOc,
                                                  const QString& codEmpresa);

// What marking a line of the order's list does, from the line as it is
// shown (its mark, code, grade, quantity and delivered).
struct TMarcaItemOc {
    enum TReacao {
        Nenhuma,        // a line that cannot be marked: nothing happens
        Desmarca,       // a marked line is unmarked (its quantity back to 0)
        JaNaNota,       // the product is on the invoice: told, the line stays unmarked
        SemCodigo,      // an empty line: its quantity back to 0
        Recusa,         // told, the line stays unmarked (lots, no balance)
        SaldoIntegral,  // told, the line is marked with its whole balance
        PedeQuantidade, // marked; the delivered quantity is asked
    };
    TReacao Reacao = Nenhuma;
    QString Aviso;
    double Saldo = 0;
    QString TextoSaldo;   // the balance with the entry's quantity decimals
    double Tolerancia = 0; // PARAFAT.PERCTOLQTDEOC
    int Casas = 0;         // PARAFAT.DECIMAISQTDEENT
};

struct TLinhaMarcaOc {
    QString Marca, Codigo, Grade, Quantidade, Entregue;
    bool Grades = false;
    // The invoice being entered.
    QString CodEmpresa, NumeroNf, CodFornec;
};

// The reaction to marking (or unmarking) the line.
TMarcaItemOc FMarcaItemOcEntProd(TConexao* conexao, const TLinhaMarcaOc& linha);
// A number typed or shown in the user's format ("." only as thousands separator).
double FNumeroOcEntProd(QString texto);

// The rows of the order's list as shown (mark, code, description, grade when
// grades are kept, ...): some row with a code is left unmarked.
bool FFaltaMarcarOcEntProd(const QList<QStringList>& lista);
// The order's line of each row marked "*", with the quantity chosen for the
// row (`quantidades`, as typed), matched by the code and, when grades are
// kept, by the grade (the first four characters of the fourth cell); a
// marked row not in the order is left out.
QList<QPair<TOrdemCompraEntProd::TLinha, double>>
FLinhasMarcadasOcEntProd(const QList<QStringList>& lista, const QStringList& quantidades,
                         const QList<TOrdemCompraEntProd::TLinha>& linhas, bool grades);
