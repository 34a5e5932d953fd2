#pragma once

// Runs a console program with a list of arguments (no shell), feeds it the
// input, collects its output and error output (apart, read as they come) and
// waits for its end up to the time-out; past it the program is ended (exit
// code 1223) and the answer is false, with the texts read so far. A program
// that ends within the time gives true whatever its exit code: callers judge
// by the reply files and texts.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Exit code of a program ended by the time-out.
inline constexpr int CODIGO_SAIDA_TEMPO_ESGOTADO = 1223;

// How the program's console window is shown: "N" hides it, any other value
// shows it; foraDaTela shows it at 4000, 4000 (off the visible screen),
// whatever "exibir" says.
struct TJanelaExecucao {
    bool Visivel = true;
    bool Posicionada = false;
    int X = 0;
    int Y = 0;
};
TJanelaExecucao FJanelaExecucao(const QString& exibir, bool foraDaTela);

// codigoSaida (when given) receives the program's exit code, 1223 when the
// time-out ended it, or -1 when it could not be started. The window follows
// FJanelaExecucao on Windows (a console of its own); on Linux a console
// program has no window.
bool ExecutaComPipes(const QString& programa, const QStringList& argumentos, QByteArray& saida, QByteArray& erro,
                     const QByteArray& entrada, const QString& exibir, bool foraDaTela, int tempoLimiteMs,
                     int* codigoSaida = nullptr);
