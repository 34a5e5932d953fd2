#pragma once

#include "purchases/dialogs/ConsultasLancaGrade.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the grade-quantity dialog knows of the entry's item.
struct TContextoLancaGrade {
    QString Produto, Oc, Nf;
    int TipoGrade = 0;     // 3: composite grade
    int ProdNaoCadOc = 0;  // PARAFAT.PRODNAOCADOC: 1 warns, 2 forbids a grade not in the order
    bool Alteracao = false; // the item is being altered
};

// One line of the dialog's grid: the grade, its stock and the quantity proposed.
struct TLinhaLancaGrade {
    QString Grade, Descricao;
    double Estoque = 0;
    double Quantidade = 0;
};

// A quantity typed for a grade, checked against the order's: whether it
// stands, the warning to show (empty: none) and the quantity the line shows
// instead (the order's) when it is put back.
struct TConferenciaGradeOc {
    bool Aceita = true;
    QString Aviso;
    std::optional<double> Mostra;
};

// A composed grade launched with its quantity: whether it is listed, the
// warning to show (empty: none), where the focus goes, whether the grade
// typed is emptied and the quantity shown instead (the order's).
struct TLancamentoComposta {
    enum TFoco { Nenhum, Listas, Quantidade };
    bool Aceita = true;
    QString Aviso;
    TFoco Foco = Nenhum;
    bool LimpaGrade = false;
    std::optional<double> Mostra;
};

// The lists of the selection step of a composite grade: the division-1
// and division-2 lines ("CC - description") of the codes the product's
// grades use, in SUBGRADE's order.
struct TDivisoesGrade {
    QStringList Divisao1, Divisao2;
    // Both parts of the grade (its first four characters) are in the lists.
    bool Correta(const QString& grade) const;
};

// The rules of the grade-quantity dialog of the purchase entry: the
// quantities proposed for each grade and the checks of a typed one
// against the purchase order.
class TRegrasLancaGrade
{
public:
    TRegrasLancaGrade(const TConsultasLancaGrade& consultas, TContextoLancaGrade contexto);

    // The grade's quantity in the order; false without an order or when the grade is not in it.
    bool QuantidadeOc(const QString& grade, double& quantidade) const;
    // A grade of the order the invoice already records.
    bool GradeGravadaOc(const QString& grade) const;
    // The grid's lines: the product's grades (of a composite grade only the
    // chosen ones), each proposing the quantity chosen for it ("GGGG#1,5"
    // in `escolhidas`), else the invoice's or the order's; with an order
    // that forbids other grades, only the order's.
    QList<TLinhaLancaGrade> Linhas(const QStringList& escolhidas) const;

    // ---- Composite grades
    TDivisoesGrade Divisoes() const;
    // "GGGG - description1 description2", from SUBGRADE.
    QString DescricaoComposta(const QString& grade) const;
    // The chosen lines ("GGGG - description [quantity]"): whether a grade
    // is among them, their total and the grades as "GGGG#quantity".
    static bool Escolhida(const QStringList& linhas, const QString& grade);
    static double TotalEscolhidas(const QStringList& linhas);
    static QStringList Escolhidas(const QStringList& linhas);
    // A composed grade (its code, the quantity typed) launched beside the
    // chosen lines: given, with a quantity, a grade of the product (named
    // `produto` in the warning), not chosen yet, and within the order when
    // there is one (its quantity shown with `casas` decimals).
    TLancamentoComposta ConfereLancamento(const QString& grade, double quantidade, const QStringList& escolhidas,
                                          const QString& produto, int casas, bool bloqueia, double tolerancia) const;
    // A quantity as typed or shown ("1.234,5").
    static double Quantidade(QString texto);

    // A typed quantity against the order's (`naOc`, `mostrada` as the
    // dialog shows it): above it when the order is binding, or beyond the
    // tolerance (a percentage; 0: none) either way, it does not stand.
    static TConferenciaGradeOc ConfereOc(double digitada, double naOc, double mostrada, bool bloqueia, double tolerancia);

private:
    TConsultasLancaGrade m_consultas;
    TContextoLancaGrade m_contexto;
};
