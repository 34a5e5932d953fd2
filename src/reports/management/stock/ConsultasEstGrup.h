#pragma once

// The reads of the stock-by-group report and the gathering of its rows: the
// stock each product and grade of a group had after its last movement of
// each day it moved, with the day's entry, cost and sale prices, and the
// markers of the day and group totals.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TQueryBdeDbExpress;

// Markers: the day total after a group's products of the day, the group
// total after its last day.
enum TOrdemEstGrup { EstGrupProduto = 0, EstGrupDia = 1, EstGrupGrupo = 2 };

// One row: a product and grade of a group on a day, or a marker.
struct TLinhaEstGrup {
    QString CodGrupo, Descricao, CodProd, CodGrade, DescProduto, DescGrade;
    QDate Dia;
    double Estoque = 0, PrecoEntrada = 0, PrecoCusto = 0, PrecoVenda = 0;
    int Ordem = EstGrupProduto;
};

struct TTotaisEstGrup {
    double Estoque = 0, PrecoEntrada = 0, PrecoCusto = 0, PrecoVenda = 0;
    void Soma(const TLinhaEstGrup& l)
    {
        Estoque += l.Estoque;
        PrecoEntrada += l.PrecoEntrada;
        PrecoCusto += l.PrecoCusto;
        PrecoVenda += l.PrecoVenda;
    }
};

// The day of a group's total marker (after every day).
inline const QDate kDiaGrupoEstGrup(2999, 12, 31);

namespace ConsultasEstGrup
{
// The branch's movements of the period (of one group when given), by
// group, day, product, grade and sequence.
std::unique_ptr<TQueryBdeDbExpress> FAbreMovimentos(const QString& empresa, const QDate& inicio, const QDate& fim,
                                                    const QString& grupo);
// The movements gathered into one row per group, day, product and grade
// (the stock after the day's last movement) and the markers; false when
// deveParar() stopped it.
bool FJuntaLinhas(TQueryBdeDbExpress& q, const std::function<bool()>& deveParar, QList<TLinhaEstGrup>& linhas);
} // namespace ConsultasEstGrup
