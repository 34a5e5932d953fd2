#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;
class TDMSintegra;

// Dialog values that only the header lines take.
struct TCabecalhoSintegra {
    QString Fax, Telefone, Numero, Contato;
    bool Retificacao = false;
};

// Writes the staged rows of a run as the lines of the Sintegra file, in the
// record order of the file, and keeps the counters of record 90.
class TEscritorSintegra
{
public:
    TEscritorSintegra(TDMSintegra& dm, QIODevice& saida, const TCabecalhoSintegra& cabecalho);

    // Every record in file order, the two records 90 last.
    void PGravaTudo();

    void PGravaCabecalho();
    void PGravaRegistro50();
    void PGravaRegistro51();
    void PGravaRegistro53();
    void PGravaRegistro54();
    void PGravaRegistro55();
    void PGravaRegistro60();
    void PGravaRegistro61();
    void PGravaRegistro61R();
    void PGravaRegistro70();
    void PGravaRegistro74();
    void PGravaRegistro75();
    void PGravaRegistro88();
    void PGravaRegistro88STITNF();
    void PGravaRegistro88STES();
    void PGravaRegistro88SM();
    void PGravaRegistro88EAN();
    void PGravaRegistro88DV();
    void PGravaRegistro90();

    int Cont50 = 0, ContInutilizadas = 0, Cont51 = 0, Cont53 = 0, Cont54 = 0, Cont55 = 0, Cont60 = 0, Cont61 = 0,
        Cont70 = 0, Cont74 = 0, Cont75 = 0, Cont88 = 0;

    std::function<void(const QString& passo, int atual, int total)> Progresso;

private:
    void Linha(const QString& linha, bool fimDeLinha = true);
    QString Num(double valor, int n, int d);
    // Num added at the end of the line being built.
    void AnexaNum(QString& linha, double valor, int n, int d);
    // The warning of a negative value, when the number has a minus sign.
    void AvisaNegativo(QStringView numero);
    void AvisaNegativo();
    void Passo(const QString& texto, int atual, int total);
    void Documento(const QString& registro, const QString& documento);
    // The document as its number and series (shared, not copied): its text
    // is made only for a warning.
    void Documento(const QString& registro, const QString& numero, const QString& serie);

    TDMSintegra& m_dm;
    QIODevice& m_saida;
    TCabecalhoSintegra m_cab;
    QString m_registro, m_documento;
    QString m_numeroDocumento, m_serieDocumento;
    bool m_documentoEmPartes = false;
    QByteArray m_bytes; // the bytes of the last line, their room kept
};
