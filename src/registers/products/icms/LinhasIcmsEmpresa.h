#pragma once

#include "registers/products/icms/TributacaoIcmsEmpresa.h"

class TMemTable;

// The working table of the per-branch ICMS screen: one row a branch, as
// the grid shows it ("Sim"/"Não" for the substitution), read back into
// the product's list.

// Makes the table's columns (CodEmpresa, NomeEmpresa, AliqIcms, BaseIcms,
// AliqIcmsEcf, Substituicao, CodClasFis, NBM) and opens it.
void FCriaTabelaIcmsFiliais(TMemTable& tabela);
// Appends the branch's row.
void FAcrescentaIcmsFilial(TMemTable& tabela, const TIcmsPorEmpresa& icms);
// Whether a row of the table is the branch's.
bool FFilialNaTabela(TMemTable& tabela, const QString& codEmpresa);
// Every row of the table into the list, each under codProd.
void FRefazListaIcms(TMemTable& tabela, TColTributIcmsEmpresa& lista, const QString& codProd);
