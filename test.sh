#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

# The compiler cache lives outside the clone, so that it stays warm between
# runs on the same machine (a CI clone is new every time).
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
mkdir -p "$CCACHE_DIR"

# CI builds the light "Teste" type (-O1, no debug information); by hand the
# tests run on the same RelWithDebInfo build as ./run.sh.
tipo=RelWithDebInfo
if [ "${CI:-}" = "true" ]; then
  tipo=Teste
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$tipo"
inicio=$(date +%s)
# The CPU of the compilers and linkers too (bash's own clock of the children).
TIMEFORMAT="  CPU da compilação: %Us de usuário + %Ss de sistema"
time cmake --build build -j"$(nproc)"
fim=$(date +%s)
echo "Compilação ($tipo, $(nproc) núcleos, ccache em $CCACHE_DIR): $(( (fim - inicio) / 60 ))m$(( (fim - inicio) % 60 ))s"

# Server mode: a Firebird server on 127.0.0.1 for the database-layer tests,
# when the server package is here and we may start it.
if [ -x /usr/sbin/fbguard ] && [ "$(id -u)" -eq 0 ]; then
  if senha=$(./scripts/firebird-servidor.sh start); then
    export DUDORER_TEST_SENHA_BANCO="$senha"
    trap './scripts/firebird-servidor.sh stop' EXIT
  else
    echo "aviso: servidor Firebird não iniciado; os testes em modo servidor serão pulados" >&2
  fi
fi

# ctest starts the longest tests first when it knows their times from an
# earlier run of the same build folder; a new clone has none, and a long
# test met at the end of the list keeps one core busy alone. The times of a
# reference run (tests/custos-ctest.txt, in ctest's own format, the suites of
# 1.5 s or more) stand in for them until this folder has its own.
if [ ! -f build/Testing/Temporary/CTestCostData.txt ]; then
  mkdir -p build/Testing/Temporary
  cp tests/custos-ctest.txt build/Testing/Temporary/CTestCostData.txt
fi
inicio=$(date +%s)
ctest --test-dir build --output-on-failure -j"$(nproc)"
fim=$(date +%s)
echo "Testes ($(nproc) em paralelo): $(( (fim - inicio) / 60 ))m$(( (fim - inicio) % 60 ))s"

# The NF-e import fuzz target (built when clang is present): 60 seconds over
# the test fixtures, 5 s per input, 1 GB of memory at most.
if [ -x build/fuzz/fuzz_nfe_import ]; then
  corpus=$(mktemp -d)
  cp tests/einvoice/bindings/dados/nfeProc_v*.xml "$corpus"/
  (cd build/fuzz && ./fuzz_nfe_import -max_total_time=60 -timeout=5 -rss_limit_mb=1024 \
     -dict=../../fuzz/nfe.dict "$corpus")
  rm -rf "$corpus"
fi
