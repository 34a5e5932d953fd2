// DudorerPosto: the program. With "--criar-base ARQUIVO" it only creates a
// new database and ends; otherwise it connects and opens the main window.
#include "core/Encerramento.h"
#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/ui/FormRegistry.h"
#include "RegistraTelas.h"
#include "schema/AtualizaBaseDados.h"
#include "schema/CriaBase.h"
#include "core/Mensagens.h"
#include "core/ui/MensagensTela.h"
#include "shell/ConfigConexao.h"
#include "shell/MenuPrin.h"
#include "shell/TerminoPorSinal.h"
#include "shell/TraducoesQt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace {

QElapsedTimer g_relogioInicio;


QString PedeSenha(const char* pergunta)
{
    std::fprintf(stderr, "%s", pergunta);
    termios antigo{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &antigo) == 0;
    if (terminal) {
        termios novo = antigo;
        novo.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &novo);
    }
    std::string linha;
    std::getline(std::cin, linha);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antigo);
        std::fprintf(stderr, "\n");
    }
    return QString::fromStdString(linha);
}

int CriaBase(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    TOpcoesCriacao o;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--criar-base") && i + 1 < args.size()) {
            o.arquivo = args[++i];
        } else {
            // A password on the command line would show in the process list.
            std::fprintf(stderr, "Opção desconhecida: %s\nA senha do ADMIN vem da variável DUDORER_SENHA_ADMIN "
                                 "ou da entrada padrão.\n", qPrintable(args[i]));
            return 2;
        }
    }
    // From the environment (removed at once, so child processes never see
    // it) or from standard input.
    o.senhaAdmin = qEnvironmentVariable("DUDORER_SENHA_ADMIN");
    qunsetenv("DUDORER_SENHA_ADMIN");
    const TConfigConexao cfg = TConfigConexao::Le();
    o.usuarioBanco = cfg.bde.usuario;
    o.senhaBanco = cfg.bde.senha;
    if (o.arquivo.isEmpty()) {
        std::fprintf(stderr, "Uso: dudorer --criar-base ARQUIVO (senha do ADMIN em DUDORER_SENHA_ADMIN ou na entrada padrão)\n");
        return 2;
    }
    if (o.senhaAdmin.isEmpty()) {
        // At a terminal it is typed twice; from a pipe, the first line.
        const bool terminal = isatty(STDIN_FILENO);
        o.senhaAdmin = PedeSenha(terminal ? "Senha do usuário ADMIN: " : "");
        if (o.senhaAdmin.isEmpty() || (terminal && PedeSenha("Repita a senha: ") != o.senhaAdmin)) {
            std::fprintf(stderr, "As senhas não conferem ou estão vazias. Nada foi criado.\n");
            return 1;
        }
    }
    RegistraAtualizadorNaCriacao();
    try {
        CriaBaseDados(o);
    } catch (const Exception& e) {
        // A stop asked for half-way makes the build fail wherever it was:
        // say what happened, not the error it caused.
        if (EncerramentoPedido())
            std::fprintf(stderr, "A criação do banco foi interrompida por um sinal de término. Nada foi deixado em %s.\n",
                         qPrintable(o.arquivo));
        else
            std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stdout, "Banco de dados criado: %s\n", qPrintable(o.arquivo));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    g_relogioInicio.start();
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--criar-base") {
            // The build looks at the stop between its steps and drops its
            // work file; the watch only ends one stuck in a single statement.
            IniciaEsperaSinaisTermino(10000, 1,
                                      "\nA criação do banco foi interrompida por um sinal de término. Nada foi "
                                      "deixado no arquivo de destino (só o arquivo oculto .NOME.criando-NÚMERO ao "
                                      "lado, que pode ser apagado).\n");
            return CriaBase(argc, argv);
        }
    // Before any thread exists (Qt's, the database engine's), so that they
    // all keep the termination signals blocked. An end by the watch is not an
    // orderly one: its exit code tells it from the 0 of a clean stop.
    IniciaEsperaSinaisTermino(4000, 3,
                              "Encerramento por sinal: o programa não terminou a tempo e foi encerrado à força "
                              "(código de saída 3).\n");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DudorerPosto"));
    InstalaMensagensTela();
    FCarregaTraducoesQt(app);
    FormRegistry registro;
    RegistraTelas(registro);

    TTerminoPorSinal termino([](int) { EncerraPorSinal(); });
    TMenuPrin menu(registro, TConfigConexao::Le());
    try {
        if (!menu.Conecta())
            return SinalTerminoRecebido() ? 0 : 1; // the user chose not to open the previous database
    } catch (const Exception& e) {
        if (SinalTerminoRecebido())
            return 0;
        MsgAlerta(QStringLiteral("Não foi possível conectar ao banco de dados.\n\n%1").arg(e.Message()), QStringLiteral("Alerta"));
        return 1;
    }
    // A signal that came while connecting: its loop has already returned.
    if (SinalTerminoRecebido())
        return 0;
    if (qEnvironmentVariableIsSet("DUDORER_MEDIR_INICIO")) {
        // Start-up measurement: report when the sign-on window is on screen and end.
        menu.AoMostrarTelaSenha = [] {
            // The process's CPU time up to here (every thread, the engine's too).
            rusage uso{};
            getrusage(RUSAGE_SELF, &uso);
            const auto ms = [](const timeval& t) { return (long long)t.tv_sec * 1000 + t.tv_usec / 1000; };
            std::fprintf(stdout, "tela de senha: %lld ms cpu %lld %lld\n", (long long)g_relogioInicio.elapsed(),
                         ms(uso.ru_utime), ms(uso.ru_stime));
            std::fflush(stdout);
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        };
    } else if (qEnvironmentVariableIsSet("DUDORER_AVISA_PRONTO")) {
        // For the programs that drive this one: a line once it waits for the user.
        menu.AoMostrarTelaSenha = [] {
            std::fprintf(stdout, "pronto\n");
            std::fflush(stdout);
        };
    }
    menu.show();
    return app.exec();
}
