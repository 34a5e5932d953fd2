#!/usr/bin/env bash
# Measures a cold build: no compiler cache (CCACHE_DISABLE=1), a build folder
# of its own made afresh, a given number of jobs and build type.
#
#   scripts/medir-compilacao.sh [-j JOBS] [-t TYPE] [-d FOLDER] [-k] [TARGET...]
#
#   -j JOBS    parallel jobs (default 2, the CI machine's count)
#   -t TYPE    CMAKE_BUILD_TYPE (default Teste, the type CI builds)
#   -d FOLDER  build folder (default build-medida-<type>-j<jobs>; emptied first)
#   -k         keep the build folder afterwards (it is removed by default)
#   TARGET...  build only these targets (default: everything)
#
# Prints the wall time, the CPU seconds (user + sys of the compiler and linker
# processes; on a machine shared with other builds this is the steadier
# figure), the lines of code built and the CPU and wall seconds per 10,000
# lines. Lines: every .cpp/.h of src, app, tests and bench for a full build;
# for some targets, the .cpp files those targets compile plus the .h files
# beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=$PWD

jobs=2
tipo=Teste
pasta=""
manter=0
while getopts "j:t:d:kh" op; do
  case $op in
    j) jobs=$OPTARG ;;
    t) tipo=$OPTARG ;;
    d) pasta=$OPTARG ;;
    k) manter=1 ;;
    *) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
alvos=("$@")
[ -n "$pasta" ] || pasta="$raiz/build-medida-$tipo-j$jobs"
case $pasta in /*) ;; *) pasta="$raiz/$pasta" ;; esac
[ "$pasta" != "$raiz" ] && [ "$pasta" != "$raiz/build" ] \
  || { echo "pasta de compilação recusada: $pasta" >&2; exit 2; }

export CCACHE_DISABLE=1
rm -rf "$pasta"
# The logs stay after the build folder is gone.
registro="$pasta-registro"
mkdir -p "$registro"
medida=$(mktemp)
# DUDORER_CMAKE_ARGS adds configure options (e.g. -DDUDORER_UNITY=OFF).
# shellcheck disable=SC2086
/usr/bin/time -o "$medida" -f "%e" cmake -S "$raiz" -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE="$tipo" ${DUDORER_CMAKE_ARGS:-} \
  >"$registro/configuracao.log" 2>&1 || { cat "$registro/configuracao.log" >&2; exit 1; }
tempo_cfg=$(tail -1 "$medida")

args=(--build "$pasta" -j"$jobs")
[ ${#alvos[@]} -eq 0 ] || args+=(--target "${alvos[@]}")
if ! /usr/bin/time -o "$medida" -f "%e %U %S" cmake "${args[@]}" >"$registro/compilacao.log" 2>&1; then
  tail -30 "$registro/compilacao.log" >&2
  echo "a compilação falhou (registro em $registro/compilacao.log)" >&2
  exit 1
fi
read -r parede usuario sistema < <(tail -1 "$medida")
rm -f "$medida"

# Lines of code built.
if [ ${#alvos[@]} -eq 0 ]; then
  linhas=$(find src app tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 cat | wc -l)
else
  lista=$(mktemp)
  # The sources the targets compile; a unity batch stands for the files it
  # includes. Generated files (moc, resources) are not counted.
  ninja -C "$pasta" -t commands "${alvos[@]}" | grep -oE ' -c [^ ]+\.(cpp|cxx)' | sed 's/^ -c //' | sort -u \
    | while read -r f; do
        case $f in
          /*/Unity/unity_*) sed -n 's/^#include "\(.*\)"$/\1/p' "$f" ;;
          */Unity/unity_*) sed -n 's/^#include "\(.*\)"$/\1/p' "$pasta/$f" ;;
          /*) echo "$f" ;;
          *) echo "$pasta/$f" ;;
        esac
      done | grep -v "^$pasta" | sort -u >"$lista" || true
  linhas=$( { cat "$lista"; sed 's|/[^/]*$||' "$lista" | sort -u \
              | while read -r d; do find "$d" -maxdepth 1 -name '*.h'; done; } \
            | sort -u | xargs -r cat | wc -l)
  rm -f "$lista"
fi

cpu=$(echo "$usuario + $sistema" | bc)
unidades=$(grep -cE '^\[[0-9]+/[0-9]+\] Building' "$registro/compilacao.log" || true)
printf 'Compilação fria (sem ccache): tipo %s, %s tarefas, %s\n' "$tipo" "$jobs" \
  "$([ ${#alvos[@]} -eq 0 ] && echo 'tudo' || echo "alvos: ${alvos[*]}")"
printf '  configuração:    %ss\n' "$tempo_cfg"
printf '  parede:          %ss (%dm%02ds)\n' "$parede" "$(echo "$parede/60" | bc)" "$(echo "$parede%60/1" | bc)"
printf '  CPU:             %ss (usuário %ss + sistema %ss)\n' "$cpu" "$usuario" "$sistema"
printf '  unidades:        %s\n' "$unidades"
printf '  linhas:          %s\n' "$linhas"
printf '  CPU por 10 mil linhas:    %.1fs\n' "$(echo "$cpu * 10000 / $linhas" | bc -l)"
printf '  parede por 10 mil linhas: %.1fs\n' "$(echo "$parede * 10000 / $linhas" | bc -l)"
printf '  carga média da máquina:   %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$manter" -eq 0 ]; then
  rm -rf "$pasta"
fi
