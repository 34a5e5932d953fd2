#pragma once

// Seed routines of the NF-e parameters that the update steps of the 1.10 to
// 2.00 layout change call: the layout versions of every branch (PARANFE),
// the state addresses without a version, the version of every address, the
// authorities replaced by the virtual ones and the 1.10 schema files that go.

#include "schema/steps/SementesNFe.h"

#include <QList>
#include <QString>

class TAtualizaBaseDados;

// Sets one version column of PARANFE on every branch (nothing when PARANFE
// has no row). Only the columns of the layout versions and UFWS are taken;
// another name is logged and nothing is written.
void PAlterarPNFe(TAtualizaBaseDados& a, const QString& coluna, const QString& valor);

// True when PARANFE has every layout version column (they come with the
// earlier NF-e steps).
bool FTemVersoesNFe(TAtualizaBaseDados& a);

// Every branch on layout 2.00 (application 2.0.05), in one statement.
void PAlterarParaNFEv110_200(TAtualizaBaseDados& a);

// The SP, GO, SV, AN, BA, RS and MT addresses of layout 2.00 without a
// version (100 rows), in the order of the versioned list.
void PAlteraParaNfeWSEstados(TAtualizaBaseDados& a);

// Addresses without a version get "2.00"; the column is then marked NOT NULL
// (only when it is not yet).
void PAtualizaNFeVersaoXML(TAtualizaBaseDados& a);

// Branches of the authorities DF and ES move to the virtual ones (SV and AN),
// and the DF and ES addresses are deleted.
void PAlterarWSParaSefazVirtual(TAtualizaBaseDados& a);

// The 1.10 schema files leave PARANFEXSD.
void PExcluirParaNFeXsdV110(TAtualizaBaseDados& a);

// The federal revenue's contingency services ("RF": 1 reception, 2
// consultation) in homologation and then in production.
QList<TEnderecoWSNFe> FEnderecosWSNFeRF();
// Those four rows, without a version.
void PAlteraParaNfeWSRF(TAtualizaBaseDados& a);
// The fourteen MG rows of services 1 to 7 of layout 2.00, without a version.
void PAlteraParaNfeWSMG(TAtualizaBaseDados& a);
