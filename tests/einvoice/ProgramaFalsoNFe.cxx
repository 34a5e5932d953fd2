// Programa de console falso dos testes das NF-e. Primeiro argumento:
//   ecoa ...           escreve cada argumento seguinte numa linha
//   volume N           escreve N bytes na saída de erro e depois N na saída
//   dorme MS           escreve "inicio" e dorme MS milissegundos
//   entrada            copia a entrada para a saída
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string modo = argv[1];
    if (modo == "ecoa") {
        for (int i = 2; i < argc; ++i)
            std::printf("%s\n", argv[i]);
    } else if (modo == "volume" && argc > 2) {
        const long n = std::atol(argv[2]);
        std::string e(size_t(n), 'e'), o(size_t(n), 'o');
        std::fwrite(e.data(), 1, e.size(), stderr);
        std::fflush(stderr);
        std::fwrite(o.data(), 1, o.size(), stdout);
    } else if (modo == "dorme" && argc > 2) {
        std::printf("inicio\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(argv[2])));
    } else if (modo == "entrada") {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0)
            std::fwrite(buf, 1, n, stdout);
    }
    return 0;
}
