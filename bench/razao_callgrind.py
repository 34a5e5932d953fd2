#!/usr/bin/env python3
"""Median ratio in instructions of the alternated pairs a benchmark dumped
under valgrind --tool=callgrind --instr-atstart=no (see BenchSintegra.cpp).

    razao_callgrind.py PREFIXO [PROGRAMA [BASE]]

PREFIXO is the --callgrind-out-file given to valgrind: its dumps PREFIXO.1,
PREFIXO.2, ... are read in order, two to a pair; PROGRAMA and BASE are the
names the benchmark gave its dumps ("sintegra" and "base" by default)."""
import glob
import re
import statistics
import sys


def contagem(arquivo):
    nome, total = None, None
    with open(arquivo, errors="replace") as f:
        for linha in f:
            m = re.match(r"desc: Trigger: Client Request: (\S+)", linha)
            if m:
                nome = m.group(1)
            m = re.match(r"(?:totals|summary): (\d+)", linha)
            if m:
                total = int(m.group(1))
    return nome, total


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    prefixo = sys.argv[1]
    programa = sys.argv[2] if len(sys.argv) > 2 else "sintegra"
    base = sys.argv[3] if len(sys.argv) > 3 else "base"
    arquivos = sorted(glob.glob(prefixo + ".*"), key=lambda a: int(a.rsplit(".", 1)[1]) if a.rsplit(".", 1)[1].isdigit() else -1)
    dumps = [contagem(a) for a in arquivos if a.rsplit(".", 1)[1].isdigit()]
    dumps = [(n, t) for n, t in dumps if n in (programa, base) and t]
    razoes, progs, bases = [], [], []
    for i in range(0, len(dumps) - 1, 2):
        par = dict(dumps[i : i + 2])
        if programa in par and base in par:
            progs.append(par[programa])
            bases.append(par[base])
            razoes.append(par[programa] / par[base])
    if not razoes:
        sys.exit("nenhum par %s/%s em %s.*" % (programa, base, prefixo))
    mediana = statistics.median(razoes)
    print(
        "instruções: %s %.0f M, %s %.0f M, razão %.2fx (pares %.2f a %.2f, dispersão %.0f %%)  [%d pares alternados, medianas]"
        % (programa, statistics.median(progs) / 1e6, base, statistics.median(bases) / 1e6, mediana, min(razoes),
           max(razoes), 100 * (max(razoes) - min(razoes)) / mediana, len(razoes))
    )


if __name__ == "__main__":
    main()
