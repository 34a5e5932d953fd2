#pragma once

#include "optics/records/Receitas.h"

#include <QSet>
#include <QString>

class TConsultasReceitas;
class TMemTable;

// The prescriptions marked in the grid for printing, by code and branch.
class TMarcasReceitas
{
public:
    bool Marcada(const TColReceitas& lista, int linha) const;
    bool Marcada(const TReceita& r) const { return m_chaves.contains(Chave(r)); }
    // Whether any prescription of the list is marked.
    bool Alguma(const TColReceitas& lista) const;
    // The row's mark turned over; answers whether every row is now marked
    // (an empty list: no).
    bool Alterna(const TColReceitas& lista, int linha);
    // Every prescription of the list marked, or none.
    void MarcaTodas(const TColReceitas& lista, bool marca);

private:
    static QString Chave(const TReceita& r);
    QSet<QString> m_chaves;
};

// The rows of the prescription grid: one a prescription of the list.
class TGradeReceitas
{
public:
    // The fields of the grid's data set.
    static void DefineCampos(TMemTable& tabela);
    // The data set emptied and filled from the list, with the marks and the
    // names of the doctor and the patient.
    static void Preenche(TMemTable& tabela, const TColReceitas& lista, const TMarcasReceitas& marcas,
                         const TConsultasReceitas& consultas);
};
