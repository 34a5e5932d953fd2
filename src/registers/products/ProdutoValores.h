#pragma once

#include "registers/products/ProdutoGravacao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <functional>

// What the product register holds at the confirmation, as typed: the values
// by column (texts trimmed, numbers as numbers, boxes as true or false), the
// prices and the grade lists; and the rules that make of it the rows the
// writer stores.
struct TValoresProduto {
    QString TipoProd;             // as shown: T, P, I or S
    bool Desativado = false;
    QVariantMap Campos;           // column -> typed value
    // Written only when the field is shown on the screen.
    bool MostraFarmaciaPopular = false;
    bool MostraContaCxa = false;
    bool MostraVolume = false;
    std::array<bool, 6> TiposDiversos{};
    std::array<double, 4> Lucros{};
    std::array<double, 4> Precos{};
    std::array<QString, 4> DescricoesPreco;
    QStringList TextosPreco;      // the price edits' texts, for the price log
    double PrecoPromocional = 0;
    QDate InicioPromocao, FimPromocao;
    QStringList BarrasPorGrade;   // "grade=bar code"
    QStringList PrecosPorGrade;   // "grade=price"
    QString CodTipoServico;
};

// The parameter rows (PARAFAT, PARACAD, PARANF) that decide which columns
// are written.
class TRegrasValoresProduto
{
public:
    TRegrasValoresProduto(const QVariantMap& paraFat, const QVariantMap& paraCad, const QVariantMap& paraNf);

    // A parameter as the register reads it: trimmed, empty when absent.
    QString Param(const QString& tabela, const QString& coluna) const;
    // Fills the PRODUTO, PRODUTODETALHE and price columns of `dados`, its
    // grade maps and the service kind.
    void Preenche(const TValoresProduto& v, TDadosProduto& dados) const;

    // Prices 1 to 4, their margins and names and the promotion as stored
    // (campo answers a column of the row read), into the values shown;
    // dates before 1901 are none.
    static void LePrecos(const std::function<QVariant(const QString&)>& campo, TValoresProduto& v);

    // The kind of product as stored (R third parties, V own make) from the
    // screen's (T, P), and back.
    static QString TipoGravado(const QString& tipoTela);
    static QString TipoTela(const QString& tipoGravado);

private:
    bool Sim(const QString& tabela, const QString& coluna) const;
    void PreencheProduto(const TValoresProduto& v, QVariantMap& p) const;
    static void PreencheDetalhe(const TValoresProduto& v, QVariantMap& det);
    static void PreenchePrecos(const TValoresProduto& v, TDadosProduto& dados);

    QVariantMap m_paraFat, m_paraCad, m_paraNf;
};
