#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded database when it
# does not exist yet, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Configured once: afterwards ninja itself runs CMake again when a CMake
# file or the list of sources changed, so a start with nothing changed
# costs no configuration.
if [ ! -f build/build.ninja ] || ! grep -qx 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' build/CMakeCache.txt; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# Only the program (the tests and benchmarks are test.sh's), and only when
# a source or build file is newer than it: even a build with nothing to do
# checks every source and glob, most of a second.
if [ ! -x build/app/dudorer ] \
   || [ -n "$(find src app schema cmake CMakeLists.txt -newer build/app/dudorer -print -quit)" ]; then
  cmake --build build --target dudorer -j"$(nproc)"
fi

# The program reads its settings (Caminho.Dir, Dudorer.ini) and keeps its
# default database (dados/DUDORER.FDB) in its own folder: build/app.
PASTA=build/app
BANCO=$PASTA/dados/DUDORER.FDB
if [ ! -f "$PASTA/Caminho.Dir" ] && [ ! -f "$BANCO" ]; then
  echo "Criando o banco de dados $BANCO"
  if [ -z "${DUDORER_SENHA_ADMIN:-}" ] && [ ! -t 0 ]; then
    # No terminal to ask on: make a password and show it once.
    DUDORER_SENHA_ADMIN=$(head -c 9 /dev/urandom | base64 | tr -d '/+=')
    echo "Acesso inicial: usuário ADMIN, senha $DUDORER_SENHA_ADMIN (guarde-a: ela não é mostrada de novo)"
  fi
  # The password goes through the environment, never on the command line;
  # empty, the program asks for it on the terminal.
  if [ -n "${DUDORER_SENHA_ADMIN:-}" ]; then
    DUDORER_SENHA_ADMIN="$DUDORER_SENHA_ADMIN" ./build/app/dudorer --criar-base "$BANCO"
  else
    env -u DUDORER_SENHA_ADMIN ./build/app/dudorer --criar-base "$BANCO"
  fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "aviso: nenhuma tela gráfica (DISPLAY) encontrada; o programa precisa de uma sessão gráfica." >&2
fi
exec ./build/app/dudorer "$@"
