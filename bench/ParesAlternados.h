#pragma once

// A program against its plain baseline in alternated pairs: pair 1 runs the
// program then the baseline, pair 2 the baseline then the program, and so
// on, so that neither side always finds the caches warm or the machine
// quieter. Each pair gives a ratio program / baseline in CPU time of the
// process (the embedded engine's threads too) and in wall time; the median
// of those ratios and their spread are printed. Other builds on the machine
// move single runs a lot: the ratio within a pair moves much less.
#include "BaseBench.h"
#include "RegistroBench.h"

#include <QElapsedTimer>
#include <cstdio>
#include <type_traits>
#include <utility>
#include <vector>

// One timed run: wall and CPU time (ms).
struct TAmostra {
    double parede = 0, cpu = 0;
};

// Times `f` as a whole.
template <class F>
TAmostra MedeAmostra(F&& f)
{
    QElapsedTimer relogio;
    const double cpu = CpuMs();
    relogio.start();
    std::forward<F>(f)();
    return {double(relogio.nsecsElapsed()) / 1e6, CpuMs() - cpu};
}

// The pairs of a benchmark: 5 by default, DUDORER_BENCH_PARES in the
// environment for more, one in the smoke run.
inline int ParesPadrao(int pares = 5)
{
    if (Fumaca())
        return 1;
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("DUDORER_BENCH_PARES", &ok);
    return ok && n > 0 ? n : pares;
}

struct TPares {
    std::vector<TAmostra> programa, base;
};

namespace pares_detalhe {
template <class F>
TAmostra Roda(F& f)
{
    if constexpr (std::is_same_v<std::invoke_result_t<F&>, TAmostra>)
        return f();
    else
        return MedeAmostra(f);
}
} // namespace pares_detalhe

// Runs `pares` alternated pairs. Each side is a callable that either returns
// its own TAmostra (to leave an untimed set-up or undo out, see MedeAmostra)
// or returns nothing and is timed whole.
template <class P, class B>
TPares MedePares(int pares, P&& programa, B&& base)
{
    TPares r;
    for (int i = 0; i < pares; ++i) {
        if (i % 2 == 0) {
            r.programa.push_back(pares_detalhe::Roda(programa));
            r.base.push_back(pares_detalhe::Roda(base));
        } else {
            r.base.push_back(pares_detalhe::Roda(base));
            r.programa.push_back(pares_detalhe::Roda(programa));
        }
    }
    return r;
}

// The median of a figure and the spread of the per-pair ratios.
struct TRazaoPares {
    double programa = 0, base = 0; // medians of each side (ms)
    double razao = 0;              // median of the per-pair ratios
    double minimo = 0, maximo = 0; // lowest and highest per-pair ratio
    double Dispersao() const { return razao > 0 ? (maximo - minimo) / razao : 0.0; }
};

struct TResumoPares {
    TRazaoPares cpu, parede;
    size_t pares = 0;
};

inline TRazaoPares ResumeRazao(const TPares& p, double TAmostra::*campo)
{
    TRazaoPares r;
    std::vector<double> prog, base, razoes;
    for (size_t i = 0; i < p.programa.size() && i < p.base.size(); ++i) {
        prog.push_back(p.programa[i].*campo);
        base.push_back(p.base[i].*campo);
        if (p.base[i].*campo > 0)
            razoes.push_back(p.programa[i].*campo / (p.base[i].*campo));
    }
    r.programa = MedianaValores(prog);
    r.base = MedianaValores(base);
    r.razao = MedianaValores(razoes);
    if (!razoes.empty()) {
        r.minimo = *std::min_element(razoes.begin(), razoes.end());
        r.maximo = *std::max_element(razoes.begin(), razoes.end());
    }
    return r;
}

inline TResumoPares ResumePares(const TPares& p)
{
    return {ResumeRazao(p, &TAmostra::cpu), ResumeRazao(p, &TAmostra::parede), std::min(p.programa.size(), p.base.size())};
}

// Prints the pairs' medians in CPU and wall, the median ratio and its
// spread; `meta` (> 0) is the goal of the ratio, judged on the CPU median
// (the wall also counts the waits for a core on a busy machine).
inline TResumoPares ImprimePares(const char* nome, const TPares& p, double meta = 0)
{
    const TResumoPares r = ResumePares(p);
    std::printf("%s  [%zu pares alternados, medianas]\n", nome, r.pares);
    auto linha = [&](const char* eixo, const TRazaoPares& x, bool comMeta) {
        std::printf("    %-7s programa %9.1f ms, base %9.1f ms, razão %5.2fx (pares %.2f a %.2f, dispersão %3.0f %%)", eixo,
                    x.programa, x.base, x.razao, x.minimo, x.maximo, 100.0 * x.Dispersao());
        if (comMeta && meta > 0)
            std::printf("  meta <= %.2gx: %s", meta, Meta(x.razao <= meta));
        std::printf("\n");
    };
    linha("CPU", r.cpu, true);
    linha("parede", r.parede, false);
    std::fflush(stdout);
    return r;
}
