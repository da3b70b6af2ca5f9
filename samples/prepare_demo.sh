#!/bin/sh
# Prepares the demo directory: copies the given files (the sample libraries, the help file,
# the generator program ZAZAREZ.EXE, which VARNW offers on F8) into it. A file is replaced only
# when this script placed it and it is unchanged since, so whatever the player made or changed
# there (VARNW.DEF, win check files, a library that gained wheels) is never overwritten. What
# was placed is listed in DEMO_DIR/.placed, one "checksum size name" line per file.
#
# Usage: prepare_demo.sh DEMO_DIR FILE...
set -eu

if [ $# -lt 1 ]; then
  echo "usage: prepare_demo.sh DEMO_DIR FILE..." >&2
  exit 2
fi
demo=$1
shift
manifest="$demo/.placed"
mkdir -p "$demo"
touch "$manifest"

checksum() { cksum < "$1" | awk '{print $1 " " $2}'; }
recorded() { awk -v name="$1" '$3 == name {print $1 " " $2}' "$manifest"; }

for source in "$@"; do
  name=$(basename "$source")
  existing_name=
  # The suite looks files up without regard to case: a "pick6.wlb" there stands for PICK6.WLB.
  existing=$(find "$demo" -maxdepth 1 -iname "$name" | head -n 1)
  if [ -n "$existing" ]; then
    existing_name=$(basename "$existing")
    if [ ! -f "$existing" ] || [ "$(recorded "$existing_name")" != "$(checksum "$existing")" ]; then
      echo "prepare_demo: keeping $existing: not placed here by the demo, or changed since" >&2
      continue
    fi
    [ "$existing_name" = "$name" ] || rm -f "$existing"
  fi
  cp "$source" "$demo/.$name.new"
  mv -f "$demo/.$name.new" "$demo/$name"
  awk -v name="$name" -v old="$existing_name" '$3 != name && $3 != old' "$manifest" > "$manifest.new"
  echo "$(checksum "$demo/$name") $name" >> "$manifest.new"
  mv -f "$manifest.new" "$manifest"
done
