#!/usr/bin/env bash
# A child drags the cup from a shelf point onto the free point of the table nearest to where it is let go.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
# Camera at the origin, half height 6 on 1080 px: 90 px a unit; world (x, y) is screen (960 + 90x, 540 - 90y).
cat > "$work/drag.txt" <<'SCRIPT'
# the cup rests on Shelf/P0 at (-4.8, 0); the table's right point is at (4.8, -2)
0.6 down 528 525
0.7 move 700 600
0.8 move 900 680
0.9 move 1360 700
1.0 up
2.0 dump DUMP
SCRIPT
sed -i "s#DUMP#$work/after.json#" "$work/drag.txt"
"$PLAYHOUSE" --headless --scene "$here/scenes/DragFixture.json" --script "$work/drag.txt" --dump "$work/end.json" \
  > "$work/log.txt" 2>&1 || { cat "$work/log.txt"; fail "the headless run failed"; }
grep -q '"path": "Room/Level0/Table/P1/Cup"' "$work/after.json" || {
  grep -o '"path": "[^"]*Cup"' "$work/after.json"; fail "the cup should rest on the table's right point"; }
tr -d ' \n' < "$work/after.json" | grep -q '"ItemMover":{[^}]*"stop":false' || fail "ItemMover.stop should be false"
tr -d ' \n' < "$work/after.json" | grep -q '"CameraController":{"stop":false}' || fail "CameraController.stop should be false"
echo "drag fixture: ok"
