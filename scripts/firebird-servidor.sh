#!/usr/bin/env bash
# Starts or stops a Firebird server on 127.0.0.1 for the server-mode tests.
#   scripts/firebird-servidor.sh start   -> prints the SYSDBA password it set
#   scripts/firebird-servidor.sh stop
# The server runs as user firebird, listens on loopback only and keeps its
# lock files apart from the embedded engine's.
set -euo pipefail

SEGURANCA=/var/lib/firebird/3.0/system/security3.fdb
TRAVAS=/tmp/firebird-servidor-teste
CONF=/etc/firebird/3.0/firebird.conf

case "${1:-}" in
start)
  [ -x /usr/sbin/fbguard ] && [ -f "$SEGURANCA" ] || { echo "servidor Firebird não instalado" >&2; exit 1; }
  [ "$(id -u)" -eq 0 ] || { echo "é preciso ser root para iniciar o servidor" >&2; exit 1; }
  grep -Eq '^RemoteBindAddress *= *(localhost|127\.0\.0\.1)' "$CONF" \
    || { echo "o servidor não está restrito a 127.0.0.1 ($CONF)" >&2; exit 1; }
  "$0" stop >/dev/null 2>&1 || true
  senha=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
  # The security database is opened embedded (as root) to set the password.
  printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$senha" \
    | isql-fb -q -user SYSDBA "$SEGURANCA" >/dev/null
  chown firebird:firebird "$SEGURANCA"
  mkdir -p "$TRAVAS" && chown firebird:firebird "$TRAVAS"
  runuser -u firebird -- env FIREBIRD_LOCK="$TRAVAS" /usr/sbin/fbguard -daemon -forever \
    -pidfile "$TRAVAS/fbguard.pid"
  for _ in $(seq 50); do
    if echo "select 1 from rdb\$database;" | isql-fb -q -user SYSDBA -password "$senha" \
         "localhost:employee" >/dev/null 2>&1 || (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
      echo "$senha"
      exit 0
    fi
    sleep 0.2
  done
  echo "o servidor Firebird não respondeu em 127.0.0.1:3050" >&2
  exit 1
  ;;
stop)
  if [ -f "$TRAVAS/fbguard.pid" ]; then
    kill "$(cat "$TRAVAS/fbguard.pid")" 2>/dev/null || true
    rm -f "$TRAVAS/fbguard.pid"
  fi
  pkill -u firebird -x fbguard 2>/dev/null || true
  pkill -u firebird -x firebird 2>/dev/null || true
  for _ in $(seq 50); do
    pgrep -u firebird -x firebird >/dev/null || break
    sleep 0.1
  done
  ;;
*)
  echo "uso: $0 start|stop" >&2
  exit 2
  ;;
esac
