#!/usr/bin/env bash
# The station's lift, as a child plays it: open the character bar, drag the officer into the lift's cab on the
# lobby floor, press the up button; the officer steps out on the cells floor, free to be dragged, and the room
# takes touches again. Checked in the dump at the end.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
cd "$work"
cat > ride.txt <<'SCRIPT'
# the bar's button, bottom left
3.0 tap 119 985
# the officer from the bar into the cab
4.5 down 607 977
4.7 move 900 800
4.9 move 1300 700
5.1 move 1500 600
5.3 up 1500 600
# the up button beside the lift
6.5 tap 1705 286
10.5 screenshot cells.png
10.6 dump ride.json
SCRIPT
"$PLAYHOUSE" --headless --offline --scene Station --seed 1 --script ride.txt --seconds 10.8 > log.txt 2>&1 \
  || { cat log.txt; fail "the ride in the station did not run"; }
python3 - ride.json <<'PY' || fail "the officer should ride from the lobby to the cells and arrive free"
import json, sys
d = json.load(open(sys.argv[1])); g = d["statics"]["GameManager"]
assert g["SelectedLevel"] == 1, g
assert not g["ForUI"] and not g["ForMiniGame"] and g["ForLift"], g
objs = {o["path"]: o for o in d["scenes"][0]["objects"]}
officer = [o for p, o in objs.items() if p.endswith("/Officer") or p == "Officer"]
assert officer, "no officer"
o = officer[0]
assert o["activeInHierarchy"], o["path"]
assert o["position"][1] > 10, o["position"]           # on the cells floor (20 units up)
drag = [c["fields"]["isAllowToDrag"] for c in o["components"] if "isAllowToDrag" in c["fields"]]
assert drag and all(drag), drag
assert objs["Level1"]["activeInHierarchy"] and not objs["Level0"]["activeInHierarchy"]
PY
[ "$(png_size cells.png)" = "1920x1080" ] || fail "no screenshot of the cells"
echo "station ride: ok"
