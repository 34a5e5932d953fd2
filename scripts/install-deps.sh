#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent and non-interactive: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libqt6sql6-sqlite
  qt6-charts-dev qt6-serialport-dev libqt6opengl6-dev
  qt6-translations-l10n
  firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2
  libxml2-dev libcurl4-openssl-dev libssl-dev libxlsxwriter-dev libzint-dev
  libfreexl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  poppler-utils zbar-tools
)
# The Firebird server (the fbguard service) is needed only for the server-mode test run.
# clang with its sanitizer runtimes builds the NF-e import fuzz target;
# xmllint checks the NF-e test fixtures against the schemas.
# lld links the test and benchmark programs much faster (ld.bfd when absent).
# xvfb gives a real (virtual) X display to drive and time the program in a
# window by hand, as a station's display would run it.
OPTIONAL=( firebird3.0-server clang-14 libclang-rt-14-dev libxml2-utils lld xvfb )

# A mark left by the last complete run: while no package was installed or
# removed since (dpkg's status file is older) and this script did not
# change, there is nothing to check. run.sh calls this before every start.
marca="$(cd "$(dirname "$0")/.." && pwd)/build/.dependencias-instaladas"
if [ -f "$marca" ] && [ "$marca" -nt "$0" ] && [ "$marca" -nt /var/lib/dpkg/status ]; then
  exit 0
fi
marca_ok() { mkdir -p "$(dirname "$marca")" && touch "$marca"; }

# One query for every package (one per package takes seconds on a busy
# machine, and run.sh pays it before every start).
instalados=$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" "${OPTIONAL[@]}" 2>/dev/null \
  | awk '$2 == "install" && $4 == "installed" { print $1 }' || true)
missing=()
for p in "${PACKAGES[@]}" "${OPTIONAL[@]}"; do
  grep -qxF "$p" <<< "$instalados" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  marca_ok
  exit 0
fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# Refresh the package lists once when they are missing or older than a day.
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -mtime -1 2>/dev/null | head -1)" ]; then
  $SUDO apt-get update -q
fi
# The server package asks for a SYSDBA password through debconf; keep it non-interactive.
echo "firebird3.0-server shared/firebird/enabled boolean false" | $SUDO debconf-set-selections 2>/dev/null || true
$SUDO apt-get install -y -q --no-install-recommends "${PACKAGES[@]}"
# The server is optional: a machine without it still builds and runs the embedded tests.
for p in "${OPTIONAL[@]}"; do
  $SUDO apt-get install -y -q --no-install-recommends "$p" || echo "aviso: $p não instalado (opcional)" >&2
done
marca_ok
