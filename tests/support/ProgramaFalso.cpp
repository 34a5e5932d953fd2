// Stand-in for outside programs in tests: writes its arguments, one per
// line, to the file named by PROGRAMA_FALSO_SAIDA, then waits the number of
// milliseconds in PROGRAMA_FALSO_ESPERA (default 0) and ends with the code in
// PROGRAMA_FALSO_CODIGO (default 0).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    if (const char* saida = std::getenv("PROGRAMA_FALSO_SAIDA")) {
        if (FILE* f = std::fopen(saida, "w")) {
            for (int i = 1; i < argc; ++i)
                std::fprintf(f, "%s\n", argv[i]);
            std::fclose(f);
        }
    }
    if (const char* espera = std::getenv("PROGRAMA_FALSO_ESPERA"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(espera)));
    if (const char* codigo = std::getenv("PROGRAMA_FALSO_CODIGO"))
        return std::atoi(codigo);
    return 0;
}
