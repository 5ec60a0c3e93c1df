#!/usr/bin/env bash
# A first visit to the kitchen, played from kitchen_session.txt: open the bar, stand the
# officer on the floor, hand it the cup, let it go over a chair, put the banana on a
# plate, let the teapot go at the right edge of the screen, pan the camera. Afterwards
# every item and character must be somewhere a child would expect, inside the room,
# and nothing may still block the next touch.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")

sed "s#SHOT1#$work/cup.png#; s#SHOT2#$work/seated.png#; s#SHOT3#$work/panned.png#; s#DUMP#$work/end.json#" \
  "$here/kitchen_session.txt" > "$work/script.txt"
"$PLAYHOUSE" --headless --scene Kitchen --script "$work/script.txt" --seconds 12.5 --offline > "$work/log.txt" 2>&1 \
  || { cat "$work/log.txt"; fail "the kitchen session did not run"; }
for f in cup seated panned; do [ -s "$work/$f.png" ] || fail "no screenshot $f.png"; done
[ -s "$work/end.json" ] || fail "no dump at the end of the session"
if grep -q '^\[error\]' "$work/log.txt"; then grep '^\[error\]' "$work/log.txt"; fail "the session logged errors"; fi

# Where each item and character ended, read from the dump (pretty-printed JSON, keys in
# alphabetical order: an object's components come before its "path", its "tag" after).
awk '
  function parent(p) { sub(/\/[^\/]*$/, "", p); return p }
  /^          "path": /      { n++; split($0, q, "\""); path[n] = q[4]
                               item[n] = pendingItem; area[n] = pendingArea; pendingItem = pendingArea = 0
                               getline; getline x; getline y
                               gsub(/[ ,]/, "", x); gsub(/[ ,]/, "", y); px[n] = x + 0; py[n] = y + 0; next }
  /^          "tag": "Ground"/ { ground[path[n]] = 1; ground[parent(path[n])] = 1; next }
  /"type": "(Interactable|CharacterManager)"/ { pendingItem = 1 }
  /"type": "PlacingObjectData"/ { pendingArea = 1 }
  /"(arrayOfPoints|arrayOfStandingPoints)": \[$/ { inList = 1; next }
  inList && /\]/             { inList = 0; next }
  inList                     { split($0, q, "\""); point[q[2]] = 1; next }
  END {
    for (i = 1; i <= n; i++) if (area[i]) areaObj[path[i]] = 1
    for (i = 1; i <= n; i++) {
      if (!item[i]) continue
      items++; p = parent(path[i])
      if (p in point) { if (++held[p] > 1) { print "two items rest on the point " p; bad++ } }
      else if (!(p in areaObj) && !(p in ground)) { print path[i] " rests under " p ", no point, area or ground"; bad++ }
      if (px[i] < -20.5 || px[i] > 20.5 || py[i] < -10 || py[i] > 6.5) {
        print path[i] " is outside the room, at " px[i] ", " py[i]; bad++ }
    }
    if (items < 20) { print "only " items " items and characters in the dump"; bad++ }
    exit bad > 0
  }' "$work/end.json" > "$work/places.txt" || { cat "$work/places.txt"; fail "an item or character is somewhere it cannot be"; }

# What the session did.
has() { grep -q "^          \"path\": \"$1\"," "$work/end.json" || fail "$2"; }
# Holding the cup raises the officer's arm (the hand drives the pose), and a character whose
# hand drives its pose is not seated: let go over the chair, the officer stands on the floor.
has "Level0/Floor/Officer" "the officer holding the cup is not standing on the floor by the chair"
has "Level0/Floor/Officer/SpriteMeshes/LeftArm_2/PlacingObjectForLeftHand/Point/Cup" "the officer does not hold the cup"
has "Level0/Table1/Points/P2/PlateB/Top/Point/Banana" "the banana is not on the plate"
# Over the counter, the teapot drops onto the counter top's free spot below it.
has "Level0/Counter/Points/P2/Teapot" "the teapot let go at the right edge did not land on the counter below it"

# Nothing blocks the next touch, and the pan moved the camera to the right.
statics=$(sed -n '/^  "statics": {/,$p' "$work/end.json" | tr -d ' \n')
case "$statics" in *'"CameraController":{"stop":false}'*) ;; *) fail "CameraController.stop is still set";; esac
case "$statics" in *'"selectedItem":null,"stop":false}'*) ;; *) fail "ItemMover is still holding or busy";; esac
camx=$(grep -A2 '^          "path": "Main Camera",' "$work/end.json" | sed -n '3p' | tr -d ' ,')
awk -v x="$camx" 'BEGIN { exit !(x > 5) }' || fail "the pan did not move the camera (x = $camx)"
echo "kitchen session: ok"
