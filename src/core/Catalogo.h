#pragma once

#include <QString>

class TConexao;

// Probes of optional tables and configuration rows. A table or column missing
// from an older database counts as "not set".

// True when the current branch issues NF-e: PARANFE has CODEMPRESA and the
// branch's TIPOAMBIENTE is filled.
bool FTipoAmbienteNFe(TConexao* conexao);

// The same over PARANFSE (NFS-e).
bool FTipoAmbienteNFSe(TConexao* conexao);

// True when PARANF.UTILIZAREDF (first row) is "S" and the current branch is
// in the state of São Paulo.
bool FUtilizaREDF(TConexao* conexao);

// The certificate name kept in NFECERT.TEXTOCERTIFICADO of the branch: the
// trimmed text between "nomeCertificado=" and "nomeCSP=". The name is left
// unchanged when the table or either marker is missing. Callers put the name
// in double quotes on the command line of the outside NF-e programs, so any
// double quote inside it is dropped.
void FNomeCertificadoNFe(TConexao* conexao, const QString& CodEmpresa, QString& nome);
