#pragma once

#include <QByteArray>

// The optical consultations of one customer as the register's page keeps
// them in memory until the customer is saved: found by date and patient,
// written from the page's texts, shown back as texts, checked before a
// consultation is kept. No widget here: the page maps its fields by column.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TConexao;

class TListaConsultasOftalmologicas
{
public:
    // The typed texts of one consultation, by column (the measures, the text
    // columns, PACIENTE), with the date as typed and the prism kind.
    struct TTextos {
        QHash<QString, QString> Colunas;
        QString Data;
        int TipoPrisma = 0;
    };
    // A refused consultation: the message and the column to go back to
    // ("" when none).
    struct TRecusa {
        QString Mensagem;
        QString Coluna;
        bool Recusada() const { return !Mensagem.isEmpty(); }
    };

    // A number typed the Brazilian way ("1.234,50"); a number shown so ("0,00").
    static double Numero(const QString& texto);
    static QString TextoNumero(double valor);
    // Whether the prism kind can be chosen for the typed prism.
    static bool TipoPrismaLivre(const QString& prisma) { return Numero(prisma) > 0; }
    // Only these users configure the logo printed on a consultation.
    static bool PodeConfigurarLogo(const QString& usuario);
    // The logo as it is written: a BMP file as it is, a JPEG converted to
    // BMP. False when the file cannot be read or converted.
    static bool FBytesLogo(const QString& arquivo, QByteArray& bytes);

    // The customer's stored consultations ("" or "00000000": none).
    void Carrega(TConexao* conexao, const QString& codigo);
    // Replaces the stored consultations of the customer by the list; runs in
    // the caller's transaction.
    void Grava(TConexao* conexao, const QString& codigo) const;

    const QList<QVariantMap>& Lista() const { return m_consultas; }
    // The index of the consultation of the date (dd/MM/yyyy) and patient; -1.
    int Localiza(const QString& data, const QString& paciente) const;

    // What keeps a typed consultation out (the date is checked by the page).
    TRecusa Recusa(const TTextos& textos, bool inclusao) const;
    // Keeps the typed consultation: replaces the one of the same date and
    // patient, or adds it.
    void Guarda(const TTextos& textos);
    // Takes out the consultation of the date and patient.
    void Exclui(const QString& data, const QString& paciente);

    // The texts of a cleared page and of the consultation at i.
    static TTextos TextosVazios();
    TTextos Textos(int i) const;
    // Date, doctor and patient of each consultation.
    QList<QStringList> LinhasGrade() const;

private:
    QList<QVariantMap> m_consultas;
};
