#pragma once

#include "optics/records/Receitas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TDataSet;

// One product and grade of the order with its lens units.
struct TUnidadeLente {
    QString CodProd;
    QString Descricao;
    QString CodGrade;
    QString Grade;          // grade code + " | " + grade description
    double Quantidade = 0;  // units not yet in an eye of a prescription that is not cancelled
    double QtdeOriginal = 0;
    // The product list entry of the row.
    QString Entrada() const;
};

// The order's lens units, kept while prescriptions are entered, so that no
// product and grade is given to more eyes than the order has units.
class TUnidadesReceita
{
public:
    QList<TUnidadeLente> kbmProd;
    QList<TUnidadeLente> KbmProdOriginal;

    // From the order's item lines (CodProd, Descricao, Grade, Quantidade as text).
    void PCarregaUnidades(TDataSet& itens);
    // Adds one item line (the same product and grade sum up).
    void PAdicionaItem(const QString& codProd, const QString& descricao, const QString& grade, double quantidade);
    // Copies the current rows as the order's own.
    void PGuardaOriginal() { KbmProdOriginal = kbmProd; }
    // Back to the order's quantities.
    void PRestauraOriginal();
    // The entries of the product lists, sorted.
    QStringList PCarregaProdutos() const;
    // Takes the units of the prescriptions of the list that are not cancelled.
    void PBaixaUnidadesReceitas(const TColReceitas& lista);
    int FUnidadesCanceladas(const TColReceitas& lista, const QString& codProd, const QString& codGrade) const;

    // The unit check of one eye whose entry is entradas[olho]; alterada is the
    // prescription being altered (null while including). False after filling
    // the message.
    bool FConfereUnidades(const TColReceitas& lista, const QString (&entradas)[TItensReceita::NumOlhos], int olho,
                          const TReceita* alterada, QString& mensagem) const;
    bool FConfereUnidadesAlteracao(const TColReceitas& lista, const QString (&entradas)[TItensReceita::NumOlhos],
                                   const QString& entrada, const TReceita& alterada, QString& mensagem) const;
    // After a confirmed prescription.
    void PAtualizaUnidades(const QString (&entradas)[TItensReceita::NumOlhos], const TReceita* alterada);
    // A deleted prescription gives its units back (unless cancelled).
    void PDevolveUnidadesReceita(const TReceita& receita);
    // True when a lens needing prescriptions is not fully covered; the
    // message and whether it is the "Alerta" box.
    bool FFaltamReceitas(const TColReceitas& lista, const std::function<bool(const QString&)>& exigeReceita,
                         QString& mensagem, bool& alerta) const;

    TUnidadeLente* Linha(const QString& codProd, const QString& codGrade);
    const TUnidadeLente* Linha(const QString& codProd, const QString& codGrade) const;
};
