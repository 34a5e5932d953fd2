#pragma once

// Seed routines of the NF-e parameter tables, called by the update steps
// that lay those tables down.

#include <QList>
#include <QString>
#include <QVariantList>

class TAtualizaBaseDados;

// Import settings of supplier NF-e files: for every branch, layouts "1.10"
// and "2.00" in PARANFEIMP, each with the folder the program ships its
// schema package in (FPastaXsdImportacaoNFe), and their two schema files in
// PARANFEIMPXSD (the layout first, the processed NF-e second). A layout the
// branch already has is left as it is, except that a row holding the
// branch's PARANFE emission folder (what an earlier seed gave both layouts)
// takes the shipped folder. One transaction for the whole run; a failure
// rolls it back and is logged.
void PAlteraParaNFeImp(TAtualizaBaseDados& a);
// The shipped schema folder of a layout version, relative to the program's
// folder: "schemas/nfe/PL_005f" for "1.10", "schemas/nfe/PL_006v" for "2.00".
QString FPastaXsdImportacaoNFe(const QString& versao);

// Address of one tax-authority web service (state or shared authority,
// service, environment). The row is found by that key alone: an existing
// row takes the address (and the version, when one is given); a missing one
// is inserted. Without a version, a new row gets "2.00" where the version
// column is already required, and none otherwise.
void PAlterarWebService(TAtualizaBaseDados& a, const QString& uf, const QString& tipo, const QString& ambiente,
                        const QString& url);
void PAlterarWebService(TAtualizaBaseDados& a, const QString& uf, const QString& tipo, const QString& ambiente,
                        const QString& url, const QString& versao);

// One schema file of a kind of document, at its position in that kind's
// list; a new row takes the highest IDNFEXSD plus 1.
void PAlterarParaNFeXsd(TAtualizaBaseDados& a, const QString& tipo, int ordem, const QString& arquivo);
void PAlterarParaNFeXsd(TAtualizaBaseDados& a, const QString& tipo, int ordem, const QString& arquivo,
                        const QString& versao);

// Every layout 2.00 web-service address (the Pernambuco rows last).
void PAlteraParaNfeWSv200(TAtualizaBaseDados& a);

// The layout 2.00 schema-file lists, then the import settings per branch.
void PAlteraParaNFeXSDv200(TAtualizaBaseDados& a);

// One web-service address row of layout 2.00.
struct TEnderecoWSNFe {
    QString uf, tipo, ambiente, url;
};

// The layout 2.00 addresses in the order PAlteraParaNfeWSv200 writes them
// (each authority's services 1..7 and C in production, then in
// homologation; Pernambuco last).
QList<TEnderecoWSNFe> FEnderecosWSNFe200();

// The writing statement of a seed in a transaction of its own; a failure is
// rolled back and logged under the label with "Exceção: " and the message.
void PGravaSementeNFe(TAtualizaBaseDados& a, const QString& sql, const QVariantList& valores, const QString& rotulo);

// The address with its host replaced as the installation's settings say:
// section [HostsNFe] of Dudorer.ini, one key per host of the seeds with the
// host to use instead (e.g. nfe.fazenda.sp.gov.br=nfe2.fazenda.sp.gov.br).
// Scheme, path and query stay.
QString FEnderecoNFeInstalacao(const QString& url);
