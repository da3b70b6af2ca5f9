#!/bin/sh
# Improves the wheels of the sample libraries from their recipes, in the compact text form:
# each line of samples/pickN.recipe runs `wheelgen best` for its seconds, starting from the
# wheel kept in samples/wheels/pickN/, and a wheel it makes replaces the kept one only when it
# has fewer games (a kept wheel at the best known size is not searched again). Each recipe is
# dealt out to JOBS wheelgen runs side by side, each searching on one processor. A wheel made
# within a time limit depends on the machine and its load; whatever is made is checked against
# every draw before it is written, and the build checks every kept wheel again. The pick-6
# recipe takes about two hours of processor time.
#
# Usage: samples/make_sample_wheels.sh [WHEELGEN] [RECIPE NAME ...]
#   WHEELGEN defaults to build/bin/wheelgen (made by `make`); the names default to pick4 pick5
#   pick6. JOBS (default 2) sets the runs side by side; their lines go to
#   ${TMPDIR:-/tmp}/make_sample_wheels.NAME.partI.log.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
wheelgen=${1:-$here/../build/bin/wheelgen}
[ $# -gt 0 ] && shift
names=${*:-pick4 pick5 pick6}
jobs=${JOBS:-2}
logs=${TMPDIR:-/tmp}/make_sample_wheels

for name in $names; do
  recipe="$here/$name.recipe"
  out="$here/wheels/$name"
  mkdir -p "$out"
  pids=
  i=1
  while [ "$i" -le "$jobs" ]; do
    "$wheelgen" recipe "$recipe" --form text --dir "$out" --part "$i/$jobs" --jobs 1 --improve \
      > "$logs.$name.part$i.log" &
    pids="$pids $!"
    i=$((i + 1))
  done
  failed=0
  for pid in $pids; do wait "$pid" || failed=1; done
  if [ "$failed" -ne 0 ]; then
    echo "make_sample_wheels: $name: a wheelgen run failed (its lines: $logs.$name.part*.log)" >&2
    exit 1
  fi
  echo "$name: $(ls "$out" | wc -l) wheels in $out"
done
