#!/usr/bin/env bash
# A first visit to the kitchen, played from kitchen_session.txt: open the bar, stand the
# officer on the floor, hand it the cup, let it go over a chair, put the banana on a
# plate, let the teapot go at the right edge of the screen, pan the camera, take the salt
# shaker off its tray onto a plate, then carry the tray to a shelf (the salt hops back onto
# it and both shakers can be taken again where the tray is set down). Afterwards
# every item and character must be somewhere a child would expect, inside the room,
# and nothing may still block the next touch.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")

sed "s#SHOT1#$work/cup.png#; s#SHOT2#$work/seated.png#; s#SHOT3#$work/panned.png#; s#SHOT4#$work/tray.png#; s#DUMP2#$work/salt.json#; s#DUMP#$work/end.json#" \
  "$here/kitchen_session.txt" > "$work/script.txt"
"$PLAYHOUSE" --headless --scene Kitchen --script "$work/script.txt" --seconds 18 --offline > "$work/log.txt" 2>&1 \
  || { cat "$work/log.txt"; fail "the kitchen session did not run"; }
for f in cup seated panned tray; do [ -s "$work/$f.png" ] || fail "no screenshot $f.png"; done
[ -s "$work/end.json" ] || fail "no dump at the end of the session"
[ -s "$work/salt.json" ] || fail "no dump after the salt was taken off its tray"
if grep -q '^\[error\]' "$work/log.txt"; then grep '^\[error\]' "$work/log.txt"; fail "the session logged errors"; fi

# Where each item and character ended, read from the dump (pretty-printed JSON, keys in
# alphabetical order: an object's components come before its "path", its "tag" after).
awk '
  function parent(p) { sub(/\/[^\/]*$/, "", p); return p }
  /^          "path": /      { n++; split($0, q, "\""); path[n] = q[4]
                               item[n] = pendingItem; area[n] = pendingArea; part[n] = pendingPart
                               pendingItem = pendingArea = pendingPart = 0
                               getline; getline x; getline y
                               gsub(/[ ,]/, "", x); gsub(/[ ,]/, "", y); px[n] = x + 0; py[n] = y + 0; next }
  /^          "tag": "Ground"/ { ground[path[n]] = 1; ground[parent(path[n])] = 1; next }
  /"type": "(Interactable|CharacterManager)"/ { pendingItem = 1 }
  /"type": "HandlingTwoItems"/ { pendingPart = 1 }
  /"type": "PlacingObjectData"/ { pendingArea = 1 }
  /"(arrayOfPoints|arrayOfStandingPoints)": \[$/ { inList = 1; next }
  inList && /\]/             { inList = 0; next }
  inList                     { split($0, q, "\""); point[q[2]] = 1; next }
  END {
    for (i = 1; i <= n; i++) { if (area[i]) areaObj[path[i]] = 1; if (item[i]) itemObj[path[i]] = 1 }
    for (i = 1; i <= n; i++) {
      if (!item[i]) continue
      items++; p = parent(path[i])
      if (p in point) { if (++held[p] > 1) { print "two items rest on the point " p; bad++ } }
      else if (part[i] && (p in itemObj)) { }  # one of a pair of parts, home on its parent item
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

# The salt went onto the plate, the pepper stayed on its tray; lifted, the tray took the salt
# back, and set down on the shelf it hands both out again, home on the tray.
grep -q '^          "path": "Level0/Table2/Points/P0/PlateC/Top/Point/Salt",' "$work/salt.json" \
  || fail "the salt shaker did not go from its tray onto the plate"
python3 - "$work/salt.json" "$work/end.json" > "$work/pair.txt" <<'PY' || { cat "$work/pair.txt"; fail "the salt and pepper tray did not end as played"; }
import json, sys
def objects(path):
    found = {}
    def walk(o):
        found[o["path"]] = o
        for c in o.get("children", []):
            walk(c)
    for scene in json.load(open(path))["scenes"]:
        for o in scene["objects"]:
            walk(o)
    return found
def component(o, kind):
    return next(c for c in o["components"] if c["type"] == kind)
def fields(o, kind):
    return component(o, kind)["fields"]
first, end = objects(sys.argv[1]), objects(sys.argv[2])
bad = []
pepper = first.get("Level0/Table2/Points/P2/ShakerTray/Pepper")
if not pepper or not fields(pepper, "HandlingTwoItems")["isHanded"]:
    bad.append("the pepper is not out on its tray while the salt is on the plate")
tray = "Level0/Shelf1/Points/P2/ShakerTray"
if tray not in end:
    bad.append("the tray is not on the shelf's free end")
for name, x in (("Salt", -0.45), ("Pepper", 0.45)):
    o = end.get(tray + "/" + name)
    if not o:
        bad.append("the %s is not back on its tray" % name.lower())
        continue
    if not fields(o, "HandlingTwoItems")["isHanded"] or not component(o, "BoxCollider2D")["enabled"]:
        bad.append("the %s is not out for the taking where the tray was set down" % name.lower())
    local = o.get("localPosition")
    if local and (abs(local[0] - x) > 0.01 or abs(local[1] - 0.3) > 0.01):
        bad.append("the %s is not home on the tray: %s" % (name.lower(), local))
for b in bad:
    print(b)
sys.exit(1 if bad else 0)
PY

# Nothing blocks the next touch, and the pan moved the camera to the right.
statics=$(sed -n '/^  "statics": {/,$p' "$work/end.json" | tr -d ' \n')
case "$statics" in *'"CameraController":{"stop":false}'*) ;; *) fail "CameraController.stop is still set";; esac
case "$statics" in *'"selectedItem":null,"stop":false}'*) ;; *) fail "ItemMover is still holding or busy";; esac
camx=$(grep -A2 '^          "path": "Main Camera",' "$work/end.json" | sed -n '3p' | tr -d ' ,')
awk -v x="$camx" 'BEGIN { exit !(x > 5) }' || fail "the pan did not move the camera (x = $camx)"
echo "kitchen session: ok"
