#!/usr/bin/env bash
# A visit to the server room, played from server_room_session.txt: switch on the
# lamp over the desk, change the left monitor's picture, pan along the wall, and
# drag the robot arm's claw, then in the first-aid corner take a tissue from its box
# twice. The dumps must show each change, the claw where the finger left it, the
# tissue under the finger on the drag layer while held and on the floor where it was
# let go, and nothing blocking the next touch.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")

sed "s#SHOT#$work/arm.png#; s#HELD#$work/held.json#; s#DUMP2#$work/arm.json#; s#DUMP#$work/end.json#" \
  "$here/server_room_session.txt" > "$work/script.txt"
"$PLAYHOUSE" --headless --scene ServerRoom --script "$work/script.txt" --seconds 12 --offline > "$work/log.txt" 2>&1 \
  || { cat "$work/log.txt"; fail "the server room session did not run"; }
[ -s "$work/arm.png" ] || fail "no screenshot arm.png"
for f in arm held end; do [ -s "$work/$f.json" ] || fail "no dump $f.json"; done
if grep -q '^\[error\]' "$work/log.txt"; then grep '^\[error\]' "$work/log.txt"; fail "the session logged errors"; fi

python3 - "$work/arm.json" "$work/held.json" "$work/end.json" > "$work/checks.txt" <<'PY' || { cat "$work/checks.txt"; fail "the server room did not end as played"; }
import json, sys
def load(path):
    dump = json.load(open(path))
    found = {}
    def walk(o):
        found[o["path"]] = o
        for c in o.get("children", []):
            walk(c)
    for scene in dump["scenes"]:
        for o in scene["objects"]:
            walk(o)
    return dump, found
dump, objects = load(sys.argv[1])
def component(path, kind):
    for c in objects[path]["components"]:
        if c["type"] == kind:
            return c["fields"] if "fields" in c else c
    raise KeyError(kind + " on " + path)
bad = []
def check(ok, what):
    if not ok:
        bad.append(what)
check(objects["Level0/Lamp2/Glow"]["activeSelf"] is True, "the lamp over the desk is not lit")
check(objects["Level0/LightSwitch2/On"]["activeSelf"] is True and objects["Level0/LightSwitch2/Off"]["activeSelf"] is False,
      "the switch does not show its on picture")
check(objects["Level0/Lamp1/Glow"]["activeSelf"] is False, "the other lamp lit too")
check(component("Level0/Monitor1", "SpriteRenderer")["sprite"]["path"] == "art/server/monitor_fish.svg",
      "the left monitor does not show the fish")
check(component("Level0/Monitor2", "SpriteRenderer")["sprite"]["path"] == "art/server/monitor_smile.svg",
      "the right monitor changed although nobody touched it")
camera = objects["Main Camera"]["position"]
check(camera[0] > 6, "the pan did not move the camera (x = %s)" % camera[0])
target = objects["Level0/RobotArm/Target"]["position"]
wrist = objects["Level0/RobotArm/Shoulder/Elbow/Wrist"]["position"]
check(abs(target[0] - 11.56) < 0.15 and abs(target[1] + 0.22) < 0.15, "the arm's target is not under the finger: %s" % target)
check(abs(wrist[0] - target[0]) < 0.05 and abs(wrist[1] - target[1]) < 0.05, "the claw did not reach its target: %s" % wrist)
check(objects["Level0/Plug"] and component("Level0/Plug", "ForSwitch")["isPlugged"] is True, "the plug was pulled")
statics = dump["statics"]
check(statics["CameraController"]["stop"] is False, "CameraController.stop is still set")
check(statics["ItemMover"]["selectedItem"] is None and statics["ItemMover"]["stop"] is False, "ItemMover is still holding or busy")

# The tissue box: the press handed out its tissue, under the finger on the drag layer.
held, objects = load(sys.argv[2])
tissue = objects.get("Tissue")
check(tissue is not None and held["statics"]["ItemMover"]["selectedItem"] == "Tissue", "the press on the box did not put the tissue in the finger")
if tissue:
    check(tissue["activeSelf"] is True, "the tissue is still hidden in its box")
    check(abs(tissue["position"][0] + 12.5) < 0.05 and abs(tissue["position"][1] + 3.5) < 0.05 and tissue["position"][2] == 0,
          "the tissue is not under the finger: %s" % tissue["position"])
    check(component("Tissue", "SpriteRenderer")["sortingLayerName"] == "Drag_Layer", "the held tissue is not on the drag layer")
# The second press took it from the floor where it was left and it lies where it was let go again.
end, objects = load(sys.argv[3])
taken = end["statics"]["ItemMover"]["previousPosition"]
check(abs(taken[0] + 12.5) < 0.05 and abs(taken[1] + 3.5) < 0.05, "the second press did not take the tissue from the floor: %s" % taken)
tissue = objects.get("Level0/Tissue")
check(tissue is not None, "the tissue does not lie on the floor")
if tissue:
    check(abs(tissue["position"][0] + 9) < 0.05, "the tissue was not let go in front of the rack: %s" % tissue["position"])
    check(component("Level0/Tissue", "SpriteRenderer")["sortingLayerName"] == "Default", "the tissue stayed on the drag layer")
check(end["statics"]["ItemMover"]["selectedItem"] is None and end["statics"]["ItemMover"]["stop"] is False,
      "ItemMover is still holding or busy at the end")
check(end["statics"]["CameraController"]["stop"] is False, "CameraController.stop is still set at the end")
for b in bad:
    print(b)
sys.exit(1 if bad else 0)
PY
echo "server room session: ok"
