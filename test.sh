#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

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

ctest --test-dir build --output-on-failure -j"$(nproc)"
