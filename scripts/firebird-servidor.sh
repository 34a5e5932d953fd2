#!/usr/bin/env bash
# Starts or stops a Firebird server on 127.0.0.1 for the server-mode tests.
#   scripts/firebird-servidor.sh start   -> prints the SYSDBA password it set
#   scripts/firebird-servidor.sh stop
# The port is FIREBIRD_PORTA (3050 when unset): another port lets these tests
# run beside a server that already holds 3050 (the tests read the same
# variable).
# The server runs as user firebird, listens on loopback only and keeps its
# lock files apart from the embedded engine's. "stop" ends only the server
# this checkout started, named by its pid file; other servers of the
# firebird user (another checkout's, the system's) are left alone, and
# "start" refuses when another server already holds the port.
set -euo pipefail

SEGURANCA=/var/lib/firebird/3.0/system/security3.fdb
TRAVAS=/tmp/firebird-servidor-teste
CONF=/etc/firebird/3.0/firebird.conf
# One pid file per checkout, so that two clones on one machine never stop
# each other's server.
raiz=$(cd "$(dirname "$0")/.." && pwd)
PID="$TRAVAS/fbguard-$(printf '%s' "$raiz" | md5sum | cut -c1-12).pid"
PORTA=${FIREBIRD_PORTA:-3050}
[[ "$PORTA" =~ ^[0-9]+$ ]] && [ "$PORTA" -ge 1 ] && [ "$PORTA" -le 65535 ] \
  || { echo "FIREBIRD_PORTA inválida: $PORTA" >&2; exit 2; }

porta_ocupada() { (exec 3<>"/dev/tcp/127.0.0.1/$PORTA") 2>/dev/null; }

# The server named by the pid file (fbguard writes the pid of the server it
# watches), when it is still running.
servidor() {
  [ -f "$PID" ] || return 1
  local p
  p=$(cat "$PID")
  [[ "$p" =~ ^[0-9]+$ ]] && [ "$(cat "/proc/$p/comm" 2>/dev/null)" = firebird ] && echo "$p"
}

case "${1:-}" in
start)
  [ -x /usr/sbin/fbguard ] && [ -f "$SEGURANCA" ] || { echo "servidor Firebird não instalado" >&2; exit 1; }
  [ "$(id -u)" -eq 0 ] || { echo "é preciso ser root para iniciar o servidor" >&2; exit 1; }
  grep -Eq '^RemoteBindAddress *= *(localhost|127\.0\.0\.1)' "$CONF" \
    || { echo "o servidor não está restrito a 127.0.0.1 ($CONF)" >&2; exit 1; }
  "$0" stop >/dev/null 2>&1 || true
  if porta_ocupada; then
    echo "outro servidor já atende em 127.0.0.1:$PORTA; não foi iniciado outro (escolha outra porta em FIREBIRD_PORTA)" >&2
    exit 1
  fi
  senha=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
  # The security database is opened embedded (as root) to set the password.
  printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$senha" \
    | isql-fb -q -user SYSDBA "$SEGURANCA" >/dev/null
  chown firebird:firebird "$SEGURANCA"
  mkdir -p "$TRAVAS" && chown firebird:firebird "$TRAVAS"
  if [ "$PORTA" = 3050 ]; then
    runuser -u firebird -- env FIREBIRD_LOCK="$TRAVAS" /usr/sbin/fbguard -daemon -forever \
      -pidfile "$PID"
  else
    # The guardian starts the server on the port of firebird.conf only: on
    # another port the server runs alone, its pid written as the guardian
    # writes it.
    setsid runuser -u firebird -- env FIREBIRD_LOCK="$TRAVAS" \
      sh -c 'echo $$ > "$1" && exec /usr/sbin/firebird -p "$2"' sh "$PID" "$PORTA" \
      </dev/null >/dev/null 2>&1 &
  fi
  for _ in $(seq 50); do
    if echo "select 1 from rdb\$database;" | isql-fb -q -user SYSDBA -password "$senha" \
         "localhost/$PORTA:employee" >/dev/null 2>&1 || porta_ocupada; then
      echo "$senha"
      exit 0
    fi
    sleep 0.2
  done
  echo "o servidor Firebird não respondeu em 127.0.0.1:$PORTA" >&2
  exit 1
  ;;
stop)
  # Its guardian first (it would start the server again), then the server.
  if srv=$(servidor); then
    g=$(awk '/^PPid:/ {print $2}' "/proc/$srv/status" 2>/dev/null || true)
    if [ -n "$g" ] && [ "$(cat "/proc/$g/comm" 2>/dev/null)" = fbguard ]; then
      kill "$g" 2>/dev/null || true
    fi
    kill "$srv" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$srv" 2>/dev/null || break
      sleep 0.1
    done
  fi
  rm -f "$PID"
  ;;
*)
  echo "uso: $0 start|stop" >&2
  exit 2
  ;;
esac
