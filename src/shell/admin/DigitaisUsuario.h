#pragma once

#include <QByteArray>
#include <QString>

class TConexao;
class TSenhaBiometrica;

// Enrolment of a user's fingerprints (CADUSUA.DIGITAL1..3): one finger at a
// time from the reader. A finger that the reader already identifies as
// another user's is refused, so that a finger on the reader names one user.
class TCadastroDigitais
{
public:
    enum Resultado { Capturada, SemLeitura, DeOutroUsuario };
    static constexpr int MaximoDigitais = 3;

    TCadastroDigitais(TConexao* conexao, TSenhaBiometrica* leitor) : m_conexao(conexao), m_leitor(leitor) {}

    // Turns the reader on; answers why it could not be (no reader configured,
    // not activated, the reader's failure), empty when it is ready.
    static QString FAtivaLeitor(TSenhaBiometrica* leitor);

    // Reads one finger for the user. Capturada: its template in modelo;
    // DeOutroUsuario: the user it belongs to in outroUsuario.
    Resultado FCaptura(const QString& usuario, QByteArray& modelo, QString& outroUsuario);

private:
    TConexao* m_conexao;
    TSenhaBiometrica* m_leitor;
};
