#!/usr/bin/env bash
# "firebird-servidor.sh stop" ends the server this checkout started (named by
# its pid file) and that server's guardian, and leaves every other server of
# the firebird user running.
#
#   TesteFirebirdServidor.sh <path of scripts/firebird-servidor.sh>
#
# Two stand-in servers run as user firebird, each under a stand-in guardian
# (copies of sleep and bash named "firebird" and "fbguard", as the real ones
# are named): one is this checkout's, written to its pid file as fbguard
# does; the other stands for another checkout's or the system's server.
# Needs root and the firebird user; skipped (77) otherwise.
set -euo pipefail

script=$1
if [ "$(id -u)" -ne 0 ] || ! id firebird >/dev/null 2>&1 || ! command -v runuser >/dev/null; then
  echo "pulado: precisa de root e do usuário firebird"
  exit 77
fi

tmp=$(mktemp -d)
chmod 755 "$tmp"
# The stand-ins started here, ended on the way out by their pids.
iniciados=()
limpa() {
  for p in "${iniciados[@]}"; do
    kill "$p" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap limpa EXIT

# A checkout of its own, so that its pid file is not a real checkout's.
mkdir -p "$tmp/checkout/scripts"
cp "$script" "$tmp/checkout/scripts/firebird-servidor.sh"
cp "$(command -v sleep)" "$tmp/firebird"
cp "$(command -v bash)" "$tmp/fbguard"

# Starts a guardian with its server as user firebird; sets guarda, srv
# (their pids) and ru (the runuser in between, a child of this shell).
inicia() {
  local fifo=$tmp/fifo-$1
  mkfifo -m 666 "$fifo"
  runuser -u firebird -- "$tmp/fbguard" -c "\"$tmp/firebird\" 100000 & echo \"\$\$ \$!\" > \"$fifo\"; wait" &
  ru=$!
  read -r guarda srv < "$fifo"
  iniciados+=("$srv" "$guarda")
}

# Alive: the process exists and is not a zombie waiting to be reaped.
vivo() {
  [ -r "/proc/$1/stat" ] && [ "$(sed 's/^.*) //' "/proc/$1/stat" | cut -d' ' -f1)" != Z ]
}

inicia nosso
guarda_nosso=$guarda srv_nosso=$srv ru_nosso=$ru
inicia outro
guarda_outro=$guarda srv_outro=$srv

# fbguard -pidfile writes the pid of the server it watches.
travas=/tmp/firebird-servidor-teste
mkdir -p "$travas"
pid="$travas/fbguard-$(printf '%s' "$tmp/checkout" | md5sum | cut -c1-12).pid"
echo "$srv_nosso" > "$pid"

"$tmp/checkout/scripts/firebird-servidor.sh" stop

falhas=0
if vivo "$srv_nosso"; then
  echo "FALHA: o servidor deste checkout continua rodando depois de stop"; falhas=1
fi
if ! vivo "$srv_outro" || ! vivo "$guarda_outro"; then
  echo "FALHA: stop parou um servidor que este checkout não iniciou"; falhas=1
fi
if [ -e "$pid" ]; then
  echo "FALHA: o arquivo de pid ficou depois de stop"; falhas=1
  rm -f "$pid"
fi
# Our guardian was ended too: runuser returns once it is gone (a guardian
# left running would hold the test until its time limit).
wait "$ru_nosso" || true
[ "$falhas" -eq 0 ] && echo "ok: stop parou só o servidor deste checkout"
exit "$falhas"
