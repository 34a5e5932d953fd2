#pragma once

// The stock disciplines of a product (serial, batch, grade and the product
// it consumes): which of them exclude each other and which consumption
// products fit, answered as the refusal text the register shows.
#include <QString>

// The disciplines as typed on the register.
struct TControlesProduto {
    bool serie = false;          // "Controle de Série" is "S"
    bool lote = false;           // "Controle de Lote" is "S"
    bool baixa = false;          // a product to consume is typed
    bool baixaEncontrada = false; // ... and its description was found
    bool grade = false;          // a kind of grade is checked
    bool usaGradeBaixar = false; // grades relate to the consumed product's grades
    bool serieEmUso = true;      // the serial field is on the register
    bool loteEmUso = true;       // the batch field is on the register
};

// The controls of the product to consume, as stored.
struct TProdutoBaixar {
    QString codigo, descricao;        // the product typed
    QString baixaTerceiro;            // the product it consumes in turn (empty: none)
    QString descricaoTerceiro;
    bool serie = false, lote = false; // its serial and batch control
};

class TRegrasControlesProduto
{
public:
    enum TControle { Grade, Lote, Serie, ProdutoBaixar };

    // The end of "O Produto <descrição> não poderá utilizar " when
    // `controle` is refused beside the others; empty when it may be used.
    static QString Conflito(TControle controle, const TControlesProduto& c);
    // The end of the same sentence when the product is itself consumed by
    // another (whose code and description follow it).
    static QString ConsumidoPorOutro(TControle controle);
    // The refusal of a product to consume for the product `codigo` -
    // `descricao`; empty when it fits.
    static QString RecusaProdutoBaixar(const QString& codigo, const QString& descricao, const TProdutoBaixar& b);
    // The refusal when the consumed product's kind of grade (0 none, 1
    // comum, 2 especial, 3 composta) does not match the product's; empty
    // when it does. `semGrades`: an edited product with no grade recorded.
    static QString GradeDaBaixa(int tipoGrade, int tipoGradeBaixa, bool semGrades);
    // Grades relate one by one to the consumed product's grades.
    static bool RelacionaGrades(bool usaGradeBaixar, int tipoGrade, int tipoGradeBaixa);
    static QString NomeTipoGrade(int tipo);
    // The question when the kind of grade moves from `atual` to `tipo` on a
    // product with grades listed; empty when there is nothing to confirm.
    static QString PerguntaMudancaGrade(int atual, int tipo, bool temGrades);
    // A stored S/N control read back (empty is "N").
    static QString SimNaoGravado(const QString& gravado);
    // Why a fractional product refuses the serial or batch control typed
    // ("S"); empty when it takes neither.
    static QString RecusaFracionado(const QString& serie, const QString& lote);
};
