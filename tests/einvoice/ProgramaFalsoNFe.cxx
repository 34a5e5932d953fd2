// Programa de console falso dos testes das NF-e. Primeiro argumento:
//   ecoa ...           escreve cada argumento seguinte numa linha
//   volume N           escreve N bytes na saída de erro e depois N na saída
//   dorme MS           escreve "inicio" e dorme MS milissegundos
//   entrada            copia a entrada para a saída
//   sai N              writes "fim" and exits with code N
//   aborta             crashes (abort) without writing anything
//   assina | cancela | cancelamentocompleto
//                      o programa de certificação das NFS-e: anexa os
//                      argumentos (separados por "|") ao arquivo de
//                      PROGRAMA_FALSO_NFE_ARGS, copia o pedido para
//                      PROGRAMA_FALSO_NFE_COPIA e, nos envios, grava a resposta
//                      (o arquivo de PROGRAMA_FALSO_NFE_RESPOSTA) e escreve
//                      PROGRAMA_FALSO_NFE_SAIDA na saída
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
    } else if (modo == "assina" || modo == "cancela" || modo == "cancelamentocompleto") {
        auto copia = [](const char* de, const char* para) {
            if (!de || !para)
                return;
            FILE* a = std::fopen(de, "rb");
            FILE* b = a ? std::fopen(para, "wb") : nullptr;
            char buf[4096];
            size_t n;
            while (a && b && (n = std::fread(buf, 1, sizeof buf, a)) > 0)
                std::fwrite(buf, 1, n, b);
            if (a)
                std::fclose(a);
            if (b)
                std::fclose(b);
        };
        if (const char* registro = std::getenv("PROGRAMA_FALSO_NFE_ARGS")) {
            if (FILE* f = std::fopen(registro, "a")) {
                for (int i = 1; i < argc; ++i)
                    std::fprintf(f, "%s%s", i > 1 ? "|" : "", argv[i]);
                std::fprintf(f, "\n");
                std::fclose(f);
            }
        }
        const bool envio = modo != "assina";
        if (argc > 4)
            copia(envio ? argv[4] : argv[3], std::getenv("PROGRAMA_FALSO_NFE_COPIA"));
        if (envio && argc > 5) {
            copia(std::getenv("PROGRAMA_FALSO_NFE_RESPOSTA"), argv[5]);
            if (const char* saida = std::getenv("PROGRAMA_FALSO_NFE_SAIDA"))
                std::printf("%s\n", saida);
        }
    } else if (modo == "sai" && argc > 2) {
        std::printf("fim\n");
        return std::atoi(argv[2]);
    } else if (modo == "aborta") {
        std::abort();
    } else if (modo == "entrada") {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0)
            std::fwrite(buf, 1, n, stdout);
    }
    return 0;
}
