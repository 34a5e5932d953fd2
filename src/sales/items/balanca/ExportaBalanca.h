#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class TConexao;

// Item files for the label scales' own software: CADTXT.TXT and
// SETORTXT.TXT (Filizola) and TXITENS.TXT (Toledo). Fixed-width records of
// one byte per character (Latin-1), each ended by CR LF.

// The branch's bar-code settings (PARAMPDV).
struct TParamBalanca {
    QString Identificador;
    int DigsRef = 0, TamCodEnvio = 0, DigsPreco = 0, Decimais = 0;
    static TParamBalanca Le(TConexao* conexao, const QString& codEmpresa);
};

struct TProdutoBalanca {
    QString Referencia, Unidade, Descricao;
    double Preco = 0;
    int Validade = 0;
};

// Validity in days: the free field titled "VALIDADE" (the last of them),
// its text up to the first blank; 0 otherwise.
int FValidadeBalanca(const QStringList& titulos, const QStringList& campos);

QByteArray FRegistroCadTxt(const TProdutoBalanca& p, const TParamBalanca& par);
QByteArray FRegistroSetorTxt(const TProdutoBalanca& p, const TParamBalanca& par);
QByteArray FRegistroTxItens(const TProdutoBalanca& p, const TParamBalanca& par);

// Writes one record per product whose reference starts with the branch's
// identifier into the file. progresso (may be empty) is told the count
// first (done -1, total) and then every hundredth product. Raises on a
// failing file.
using TProgressoBalanca = std::function<void(int feitos, int total)>;
using TRegistroBalanca = QByteArray (*)(const TProdutoBalanca&, const TParamBalanca&);
int PGravaArquivoBalanca(TConexao* conexao, const TParamBalanca& par, const QString& arquivo, TRegistroBalanca registro,
                         const TProgressoBalanca& progresso = {});
