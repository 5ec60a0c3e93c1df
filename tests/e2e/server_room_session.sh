#!/usr/bin/env bash
# A visit to the server room, played from server_room_session.txt: switch on the
# lamp over the desk, change the left monitor's picture, pan along the wall, and
# drag the robot arm's claw. The dump at the end must show each change, the claw
# where the finger left it, and nothing blocking the next touch.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")

sed "s#SHOT#$work/arm.png#; s#DUMP#$work/end.json#" "$here/server_room_session.txt" > "$work/script.txt"
"$PLAYHOUSE" --headless --scene ServerRoom --script "$work/script.txt" --seconds 6 --offline > "$work/log.txt" 2>&1 \
  || { cat "$work/log.txt"; fail "the server room session did not run"; }
[ -s "$work/arm.png" ] || fail "no screenshot arm.png"
[ -s "$work/end.json" ] || fail "no dump at the end of the session"
if grep -q '^\[error\]' "$work/log.txt"; then grep '^\[error\]' "$work/log.txt"; fail "the session logged errors"; fi

python3 - "$work/end.json" > "$work/checks.txt" <<'PY' || { cat "$work/checks.txt"; fail "the server room did not end as played"; }
import json, sys
dump = json.load(open(sys.argv[1]))
objects = {}
def walk(o):
    objects[o["path"]] = o
    for c in o.get("children", []):
        walk(c)
for scene in dump["scenes"]:
    for o in scene["objects"]:
        walk(o)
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
for b in bad:
    print(b)
sys.exit(1 if bad else 0)
PY
echo "server room session: ok"
