// Stand-in for the system's print command (lp) in tests: writes its
// arguments, one per line, to the file named by LP_FALSO_ARGUMENTOS, copies
// what it reads on its input to the file named by LP_FALSO_SAIDA, writes
// LP_FALSO_ERRO to its error output and ends with the code in LP_FALSO_CODIGO
// (default 0).
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (const char* argumentos = std::getenv("LP_FALSO_ARGUMENTOS")) {
        if (FILE* f = std::fopen(argumentos, "w")) {
            for (int i = 1; i < argc; ++i)
                std::fprintf(f, "%s\n", argv[i]);
            std::fclose(f);
        }
    }
    FILE* saida = nullptr;
    if (const char* nome = std::getenv("LP_FALSO_SAIDA"))
        saida = std::fopen(nome, "wb");
    char bloco[4096];
    size_t lidos;
    while ((lidos = std::fread(bloco, 1, sizeof bloco, stdin)) > 0)
        if (saida)
            std::fwrite(bloco, 1, lidos, saida);
    if (saida)
        std::fclose(saida);
    if (const char* erro = std::getenv("LP_FALSO_ERRO"))
        std::fprintf(stderr, "%s\n", erro);
    const char* codigo = std::getenv("LP_FALSO_CODIGO");
    return codigo ? std::atoi(codigo) : 0;
}
