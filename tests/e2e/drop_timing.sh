#!/usr/bin/env bash
# A drop watched frame by frame in the real program: the cup let go over the table waits
# 0.05 s (3 frames), is parented to the table's point without having moved yet, and slides
# onto the point over exactly 15 frames (0.25 s). A fast flick, whose last move arrives in
# the frame of the release, lands where the finger was let go, not where it was a frame earlier.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
# Camera at the origin, half height 6 on 1080 px: 90 px a unit; world (x, y) is screen (960 + 90x, 540 - 90y).
# The cup rests on Shelf/P0 at (-4.8, 0); the table (3 x 1 at (4, -2)) has its right point at (4.8, -2).

# run NAME SCRIPT-LINES...: plays the lines (first word a frame number) and dumps every frame from 40 to 80.
run() {
  local name=$1; shift
  local script="$work/$name.txt"
  : > "$script"
  for line in "$@"; do
    set -- $line
    local f=$1; shift
    echo "$(frame_time "$f") $*" >> "$script"
  done
  for f in $(seq 40 80); do echo "$(frame_time "$f") dump $work/$name-$f.json" >> "$script"; done
  sort -s -n -k1,1 -o "$script" "$script"
  "$PLAYHOUSE" --headless --scene "$here/scenes/DragFixture.json" --script "$script" --frames 82 \
    > "$work/$name.log" 2>&1 || { cat "$work/$name.log"; fail "$name: the headless run failed"; }
}
near() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d < 1e-4 && d > -1e-4) }'; }

# ---- a drop: frames per move ----
run drop "30 down 528 525" "34 move 900 680" "38 move 1364 725" "44 up"
# The finger let go at world (4.489, -2.056); the cup hangs 0.167 below it (picked that far under its pivot).
drop=""
for f in $(seq 44 80); do
  case "$(dump_path "$work/drop-$f.json" Cup)" in *Table/P1/Cup) drop=$f; break;; esac
done
[ -n "$drop" ] || fail "the cup never reached the table's right point"
[ "$drop" -eq 47 ] || fail "the drop ran in frame $drop; the release waits 0.05 s, so frame 47"
read -r x0 y0 <<< "$(dump_position "$work/drop-$((drop - 1)).json" Cup)"
read -r x1 y1 <<< "$(dump_position "$work/drop-$drop.json" Cup)"
{ near "$x0" "$x1" && near "$y0" "$y1"; } || fail "the cup moved in the frame of its drop: ($x0, $y0) -> ($x1, $y1)"
read -r x2 y2 <<< "$(dump_position "$work/drop-$((drop + 1)).json" Cup)"
near "$x1" "$x2" && fail "the cup did not start moving in the frame after its drop"
arrived=""
for f in $(seq "$drop" 80); do
  read -r x y <<< "$(dump_position "$work/drop-$f.json" Cup)"
  if near "$x" 4.8 && near "$y" -2; then arrived=$f; break; fi
done
[ -n "$arrived" ] || fail "the cup never arrived on the point (4.8, -2)"
[ $((arrived - drop)) -eq 15 ] || fail "the move onto the point took $((arrived - drop)) frames, not 15 (0.25 s)"
echo "drop: waits 3 frames, moves over $((arrived - drop)) frames"

# ---- a flick: the last move and the release in one frame ----
run flick "30 down 528 525" "34 move 700 600" "38 move 1364 725" "38 up"
path=$(dump_path "$work/flick-60.json" Cup)
case "$path" in
  *Table/P1/Cup) ;;
  *) read -r x y <<< "$(dump_position "$work/flick-60.json" Cup)"
     fail "the flicked cup landed at ($x, $y) under $path, not on the table's right point";;
esac
read -r x y <<< "$(dump_position "$work/flick-40.json" Cup)"
{ near "$x" 4.4889 && near "$y" -2.2222; } || fail "the flicked cup waits for its drop at ($x, $y), not where the finger let go (4.489, -2.222)"
echo "drop timing: ok"
