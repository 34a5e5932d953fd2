#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// What Escape does on the product-grade screen.
enum class TEscProdGrade {
    Cancela,            // drops the product being edited
    LimpaResultado,     // clears the composite grade being built
    PerguntaPendentes,  // asks about changes not stored; closes when there are none
    Fecha,
};

struct TEstadoEscProdGrade {
    bool composta = false;      // the composite-grade panel is showing
    bool editando = false;      // "Novo" is offered and a product code is typed
    bool temResultado = false;  // a composite grade is being built
};

TEscProdGrade FEscProdGrade(const TEstadoEscProdGrade& estado);

// A grade as the lists show it, "GRADE - DESCRIÇÃO": the grade and the
// description, split at the first '-' and trimmed.
QPair<QString, QString> FDivideTextoGrade(const QString& texto);

// A composite grade being built from one division of each list ("01 - AZUL",
// "02 - P"): the codes side by side, then the descriptions.
class TCompostaEmMontagem
{
public:
    // The text chosen on the initial (first) or the final list.
    void Escolhe(bool inicial, const QString& texto);
    void Limpa() { *this = TCompostaEmMontagem(); }
    // "0102 - AZUL P"
    QString Texto() const;

private:
    QString m_cod1, m_desc1, m_cod2, m_desc2;
};
// Whether a built text names a grade of the lists: its first two characters
// the code of an initial division, the next two of a final one.
bool FCompostaValida(const QString& texto, const QStringList& iniciais, const QStringList& finais);

// One pair of the automatic definition: a grade to relate, or the warning
// of a grade the product already has.
struct TParComposto {
    QString grade;
    QString descricao;
    QString aviso;  // not empty: the pair is not related
};
// Every pair of the initial and final divisions chosen ("01 - AZUL"), in the
// order of the lists, initial first; `existente` tells the grades the product
// already has.
QList<TParComposto> FParesCompostos(const QStringList& iniciais, const QStringList& finais,
                                    const std::function<bool(const QString&)>& existente);
