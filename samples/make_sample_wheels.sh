#!/bin/sh
# Makes the wheels of the sample libraries again from their recipes, in the compact text form:
# samples/pickN.recipe into samples/wheels/pickN/, each recipe dealt out to JOBS wheelgen runs
# side by side. A seed and a step budget give the same wheel on any machine, so the files
# change only when the recipe or the search does. The pick-6 recipe takes well over an hour of
# processor time.
#
# Usage: samples/make_sample_wheels.sh [WHEELGEN] [RECIPE NAME ...]
#   WHEELGEN defaults to build/bin/wheelgen (made by `make`); the names default to pick4 pick5
#   pick6. JOBS (default 2) sets the runs side by side.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
wheelgen=${1:-$here/../build/bin/wheelgen}
[ $# -gt 0 ] && shift
names=${*:-pick4 pick5 pick6}
jobs=${JOBS:-2}

for name in $names; do
  recipe="$here/$name.recipe"
  out="$here/wheels/$name"
  work=$(mktemp -d)
  pids=
  i=1
  while [ "$i" -le "$jobs" ]; do
    mkdir -p "$work/part$i"
    "$wheelgen" recipe "$recipe" --form text --dir "$work/part$i" --part "$i/$jobs" \
      > "$work/part$i.log" &
    pids="$pids $!"
    i=$((i + 1))
  done
  failed=0
  for pid in $pids; do wait "$pid" || failed=1; done
  if [ "$failed" -ne 0 ]; then
    echo "make_sample_wheels: $name: a wheelgen run failed (its lines: $work); $out is unchanged" >&2
    exit 1
  fi
  rm -rf "$out"
  mkdir -p "$out"
  cp "$work"/part*/*.txt "$out/"
  rm -rf "$work"
  echo "$name: $(ls "$out" | wc -l) wheels in $out"
done
