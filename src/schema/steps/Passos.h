#pragma once

// Shared tools of the update steps: column lists in the steps' own notation,
// keys, and the PSQL texts kept as resources beside the step units.

#include "schema/AtualizaBaseDados.h"

namespace passos {

// The columns of one table, made in order by fbAtualizaEstruturaCampos.
// Each entry is "NAME TYPE-WORD [NN] [=\"default\"]"; entries are separated
// by ';'. NN passes "NOT NULL". ANTERIOR marks an earlier form of a column
// that a later step of the list widens: it is made only when the column is
// missing, so that a repeated run never takes the column back.
void Campos(TAtualizaBaseDados& a, const QString& tabela, const QString& definicoes);

void Pk(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas);
void Unica(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas);
void Fk(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas,
        const QString& tabelaRef, const QString& colunasRef);
void Indice(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas,
            bool unico = false);

// The text of a PSQL resource (":/schema/passos/<nome>.sql").
QString Sql(const QString& nome);

// A column whose step default is one blank keeps DEFAULT ' ' for later
// inserts, as the screens that write the table expect; the column
// primitive fills the existing rows but gives no DEFAULT clause for a blank.
void PadraoBranco(TAtualizaBaseDados& a, const QString& tabela, const QString& coluna);

// Sends a whole PSQL statement kept as a resource (CREATE OR ALTER ...),
// with parameter parsing off; a failure is logged under the resource name.
void ExecutaRecurso(TAtualizaBaseDados& a, const QString& nome);
// A procedure kept as a whole CREATE OR ALTER resource, sent only when the
// stored body differs from it; a failure is logged under the label given.
void Procedimento(TAtualizaBaseDados& a, const QString& nome, const QString& rotulo);
// A function, procedure or trigger of the base layout, from its file there
// (":/schema/base/FUNC_<name>.sql", "PROC_<name>.sql", "TRIG_<name>.sql"),
// sent whole only when the stored body differs from the file's: a database
// that holds an older form of an object the base owns is brought to the
// current one. A failure is logged under the file name.
void ObjetoDaBase(TAtualizaBaseDados& a, const QString& arquivo);
// The text of a file of the base layout (":/schema/base/<arquivo>"), trimmed.
QString TextoDaBase(const QString& arquivo);
// A trigger whose body (from DECLARE/BEGIN on) is a resource of the same name.
void Trigger(TAtualizaBaseDados& a, const QString& tabela, const QString& nome, int evento);

// Trigger events of fbAtualizaTrigger.
enum TEvento : int { AntesInclusao = 0, AposInclusao, AntesAlteracao, AposAlteracao, AntesExclusao, AposExclusao,
                     ExcluiTrigger };

// Runs statements on a statement object of its own, in one transaction; a
// failure rolls that block back and is not logged. False when it failed.
bool ExecutaSilencioso(TAtualizaBaseDados& a, const QStringList& comandos);

// The first column of every row the query reads, trimmed.
QStringList Coluna(TAtualizaBaseDados& a, const QString& sql);

// True when the query (first column of the first row) answers more than 0.
bool Existe(TAtualizaBaseDados& a, const QString& sql, const QVariantList& parametros = {});

// A primary key added only when the table has none on the same columns,
// whatever its name or column order (the base may carry it already).
void ChaveSeFaltar(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas);
// An index made only when no index of that name exists and the table has
// none on the same columns (the base's index of the name is kept).
void IndiceSeFaltar(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas);
// A descending index made only when no index of that name exists on the
// table; a failure is recorded under rotulo. A step's transaction goes on
// after it.
void IndiceDescendenteSeFaltar(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas,
                               const QString& rotulo);

// A member number column takes the VARCHAR20 domain, by DDL, where it exists
// with another one.
void MatriculaVarchar20(TAtualizaBaseDados& a, const QString& tabela);

} // namespace passos
