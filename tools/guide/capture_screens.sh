#!/bin/sh
# Captures the screens of the user guide in README.md from the real programs: sets up a
# directory as `make demo` does (sample libraries, help file, draw histories, KORPRINT.EXE,
# ZAZAREZ.EXE, histavo set up there), runs varnw in a private tmux server of 80x25, walks the
# main road with the keys the guide names, and writes each screen into the README between
#   <!-- screen: NAME -->  and  <!-- /screen -->
# as a fenced block. With --check it writes into a temporary copy instead and fails (exit 1)
# when the README's screens differ from what the programs show now; exit 77 when tmux is
# missing.
#
# Usage: capture_screens.sh [--check] BIN_DIR README
#   BIN_DIR: where the build put varnw, histavo and the sample files (build/bin).
#
# Nothing on the screens changes from run to run: the numbers are typed, the histories and
# the wheel search are fixed. The one thing that does, the date a wheel is saved, is shown
# as MM/DD/YY.
set -eu

check=no
if [ "${1:-}" = "--check" ]; then
  check=yes
  shift
fi
if [ $# -ne 2 ]; then
  echo "usage: capture_screens.sh [--check] BIN_DIR README" >&2
  exit 2
fi
bin=$(cd "$1" && pwd)
readme=$2
here=$(cd "$(dirname "$0")" && pwd)
prepare="$here/../../samples/prepare_demo.sh"

command -v tmux >/dev/null 2>&1 || { echo "capture_screens: tmux is not installed" >&2; exit 77; }
for file in varnw histavo VARNW.HLP KORPRINT.EXE ZAZAREZ.EXE PICK6.WLB LOTTO649.SLH; do
  [ -e "$bin/$file" ] || { echo "capture_screens: $bin/$file is missing (build first)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/guide-screens.XXXXXX")
socket="guide-screens-$$"
cleanup() {
  # The server leaves its socket file behind.
  socket_path=$(tmux -L "$socket" display -p '#{socket_path}' 2>/dev/null || true)
  tmux -L "$socket" kill-server 2>/dev/null || true
  [ -z "$socket_path" ] || rm -f "$socket_path"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

demo="$work/demo"
screens="$work/screens"
mkdir -p "$screens"
sh "$prepare" "$demo" "$bin/VARNW.HLP" "$bin/KORPRINT.EXE" "$bin/ZAZAREZ.EXE" \
  "$bin"/*.WLB "$bin"/*.SLH 2>/dev/null
"$bin/histavo" setup "$demo" >/dev/null

printf 'set -g status off\n' > "$work/tmux.conf"
tmux_() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
tmux_ new-session -d -x 80 -y 25 -c "$demo" \
  "env -u TMUX -u LC_ALL -u LC_CTYPE -u NO_COLOR LANG=C.UTF-8 TERM=screen PS1='\$ ' bash --norc --noprofile"

pane() { tmux_ capture-pane -p; }
keys() { tmux_ send-keys "$@"; }
type_text() { tmux_ send-keys -l "$1"; }

# Waits (up to 60 seconds) until the pane shows TEXT, then until it stops changing.
wait_for() {
  tries=0
  until pane | grep -qF -- "$1"; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ]; then
      echo "capture_screens: the screen never showed \"$1\"; it shows:" >&2
      pane >&2
      exit 1
    fi
    sleep 0.1
  done
  before=$(pane)
  while sleep 0.3; after=$(pane); [ "$after" != "$before" ]; do before=$after; done
}

# The date varnw shows for today: month padded with a space, day and year with a zero.
today=$(date +%m/%d/%y | sed 's/^0/ /')

# Saves the pane as screen NAME: 25 rows, trailing blanks removed, today's date masked.
capture() {
  pane | sed -e 's/[[:space:]]*$//' -e "s|$today|MM/DD/YY|g" > "$screens/$1"
  rows=$(wc -l < "$screens/$1")
  while [ "$rows" -lt 25 ]; do echo >> "$screens/$1"; rows=$((rows + 1)); done
}

wait_for '$'
type_text "$bin/varnw"
keys Enter
wait_for 'Press Enter to Begin'
keys Enter

# Choose: the bar on 4/5 over 10 numbers.
wait_for '66007 Win 6 with 6 Right, 7 Nrs in 7 Games'
keys Right Right Right Right Down Down Down
wait_for '64110 Win 4 with 5 Right, 10 Nrs in 7 Games'
capture choose

# Enter the numbers.
keys Enter
wait_for 'Enter Your Best 10 Numbers'
keys 0 3 1 1 1 7 2 2 2 9 3 4 3 8 4 2 4 5 4 9
wait_for 'Numbers Entered:  10 of 10'
capture numbers

# The tickets.
keys F10
wait_for 'Games:    1 to    7'
capture tickets

# Save with a reference.
keys F5
wait_for 'Enter Reference:'
type_text 'Lucky ten'
wait_for 'Enter Reference:  Lucky Ten'
capture save
keys Enter
wait_for 'REF: Lucky Ten'

# Print: the printer settings (left without printing).
keys F2
wait_for 'PRINTER SETTINGS'
capture print
keys Escape
wait_for 'F7-TestDrive'

# Win check of the saved wheel against numbers typed in.
keys Escape
wait_for 'F8-Generator'
keys F10
wait_for 'WHEELS SAVED FOR WIN CHECK'
capture saved
keys F7
wait_for 'Win Check Options'
keys 3
wait_for 'ENTER THE WINNING NUMBERS'
keys 0 3 1 1 1 7 2 2 2 9 4 0 Enter 0 8
wait_for 'Nrs Drawn:  03 11 17 22 29 40'
keys F10
wait_for 'WIN CHECK RESULTS'
capture check
keys Enter
wait_for 'WHEELS SAVED FOR WIN CHECK'

# Back to the saved wheel's tickets, and the test drive against the Lotto 6/49 history.
keys Enter
wait_for 'F7-TestDrive'
keys F7
wait_for '2 History Files Available'
keys l Enter
wait_for 'F4-GroupTest'
wait_for 'TOTALS:'
capture testdrive
keys Escape
wait_for 'F7-TestDrive'
keys Escape
wait_for 'WHEELS SAVED FOR WIN CHECK'
keys Escape
wait_for 'F8-Generator'

# Make a wheel with ZAZAREZ.EXE on F8 and add it to the pick-6 library.
keys F8
wait_for 'Generator From Wheel'
keys Enter 7 Enter 3 Enter 3 Enter 1 Enter
wait_for 'How long to search'
keys F10
wait_for 'Add it to a library (Y/N)?'
keys y
wait_for 'Add to Which Library'
keys 1
wait_for 'Kept as 63007-1.BIN.'
capture generator
keys Escape
wait_for 'F8-Generator'
# The new wheel among the pick-6 wheels of 7 numbers.
keys F3
wait_for 'Choose Wheels'
keys 2
wait_for 'Pick 6 Wheels by NUMBERS USED'
wait_for '630  7  1      3    Win 3 with 3 Right'
capture newwheel
keys Escape
wait_for 'Exit Program (Y/N)?'
keys y
wait_for '$'

# Writes README with every marked block replaced by its screen, to stdout.
fill_readme() {
  awk -v screens="$screens" '
    /^<!-- screen: [a-z]+ -->$/ {
      print
      name = $3
      file = screens "/" name
      if ((getline line < file) <= 0) { print "no screen named " name > "/dev/stderr"; exit 1 }
      close(file)
      print "```text"
      while ((getline line < file) > 0) print line
      close(file)
      print "```"
      skipping = 1
      next
    }
    /^<!-- \/screen -->$/ { skipping = 0 }
    !skipping { print }
  ' "$1"
}

fill_readme "$readme" > "$work/README.new"
if [ "$check" = yes ]; then
  if ! diff -u "$readme" "$work/README.new"; then
    echo "capture_screens: the screens in $readme differ from what the programs show now;" >&2
    echo "run tools/guide/capture_screens.sh BIN_DIR $readme to take them again" >&2
    exit 1
  fi
  echo "capture_screens: the screens in $readme are those the programs show"
else
  cp "$work/README.new" "$readme"
  echo "capture_screens: screens written into $readme"
fi
