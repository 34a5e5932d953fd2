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
OPTIONAL=( firebird3.0-server clang-14 libclang-rt-14-dev libxml2-utils lld )

missing=()
for p in "${PACKAGES[@]}" "${OPTIONAL[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
