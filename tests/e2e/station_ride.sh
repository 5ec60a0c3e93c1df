#!/usr/bin/env bash
# The station's lift, as a child plays it: open the character bar, drag the officer into the lift's cab on the
# lobby floor, press the up button; the officer steps out on the cells floor, free to be dragged, and the room
# takes touches again. Then into the cab again and up once more: on the gym floor, pan the room to the left and
# drag the officer onto the bench press, where he takes the exercise rod. Checked in the dumps on the way. And the
# telephone on the cells floor, whose receiver hangs on a cord.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
cd "$work"
cat > ride.txt <<'SCRIPT'
# the bar's button, bottom left
3.0 tap 119 985
# the officer from the bar into the cab
4.5 down 375 977
4.7 move 700 800
4.9 move 1100 700
5.1 move 1248 600
5.3 up 1248 600
# the up button beside the lift
6.5 tap 1455 288
10.2 screenshot cells.png
10.3 dump cells.json
# on the cells floor: from the lift spot back into the cab, and up again
10.5 down 960 747
10.7 move 1100 700
10.9 move 1248 620
11.1 up 1248 620
12.5 tap 1455 486
16.3 dump gym.json
# on the gym floor: the room dragged sideways, then the officer onto the bench press at its left end
16.4 down 300 420
16.6 move 560 420
16.8 move 820 420
16.9 up 820 420
17.9 down 1480 747
18.1 move 1000 720
18.3 move 500 700
18.5 move 148 675
18.7 up 148 675
20.4 screenshot bench.png
20.5 dump bench.json
SCRIPT
"$PLAYHOUSE" --headless --offline --data-dir "$work/data" --scene Station --seed 1 --script ride.txt --seconds 20.6 \
  > log.txt 2>&1 || { cat log.txt; fail "the ride in the station did not run"; }
python3 - cells.json gym.json bench.json <<'PY' || { fail "the officer should ride from the lobby to the cells and on to the gym, arrive free each time and take the bench press"; }
import json, sys

def load(path):
    d = json.load(open(path))
    return d["statics"], {o["path"]: o for o in d["scenes"][0]["objects"]}

def officer(objs):
    found = [o for p, o in objs.items() if p.endswith("/Officer") or p == "Officer"]
    assert found, "no officer"
    return found[0]

def arrived(path, level, floor_y):
    statics, objs = load(path)
    g = statics["GameManager"]
    assert g["SelectedLevel"] == level, (path, g)
    assert not g["ForUI"] and not g["ForMiniGame"] and g["ForLift"], (path, g)
    o = officer(objs)
    assert o["activeInHierarchy"], o["path"]
    assert o["path"].startswith(f"Level{level}/"), o["path"]
    assert abs(o["position"][1] - floor_y) < 1, (path, o["position"])
    drag = [c["fields"]["isAllowToDrag"] for c in o["components"] if "isAllowToDrag" in c["fields"]]
    assert drag and all(drag), (path, drag)
    for i in range(3):
        assert objs[f"Level{i}"]["activeInHierarchy"] == (i == level), (path, i)
    return objs

arrived(sys.argv[1], 1, 15.5)  # the cells floor stands 20 units up
arrived(sys.argv[2], 2, 35.5)  # the gym, 40
statics, objs = load(sys.argv[3])
o = officer(objs)
assert o["path"] == "Level2/BenchPress/Seat/Officer", o["path"]
assert statics["ItemMover"]["stop"] is False and statics["ItemMover"]["selectedItem"] is None, statics["ItemMover"]
rod = next(c for c in objs["Level2/BenchPress"]["components"] if c["type"] == "ExerciseRod")["fields"]
assert rod["LeftHandler"].startswith(o["path"] + "/") and rod["RightHandler"].startswith(o["path"] + "/"), rod
PY

# The telephone on the guard desk: up to the cells as above, lift the receiver off its cradle and lay it on the
# desk (the cord stretches after it), then let it go in the middle of the room: it slides home to the cradle.
# The cells' beds have their sitters: a prisoner in the locked cell, held there until its gate is tapped open,
# and an officer in an open one.
{ sed -n '/^3.0 tap/,/^6.5 tap/p' ride.txt; cat <<'SCRIPT'
9.6 down 1734 652
9.8 move 1800 670
10.0 move 1860 684
10.1 up 1860 684
10.8 dump desk.json
11.0 down 1854 702
11.2 move 1600 640
11.4 move 1300 560
11.5 up 1300 560
# the locked cell's gate, where the prisoner sits
11.6 tap 577 594
12.5 screenshot phone.png
12.6 dump home.json
SCRIPT
} > phone.txt
"$PLAYHOUSE" --headless --offline --scene Station --seed 1 --script phone.txt --seconds 12.7 > phone-log.txt 2>&1 \
  || { cat phone-log.txt; fail "the telephone run did not play"; }
python3 - desk.json home.json <<'PY' || { cat phone-log.txt; fail "the receiver should lie on the desk at the end of its cord, then slide home to its cradle; the prisoner sit locked in until the gate opens"; }
import json, math, sys

def state(path):
    objs = {o["path"]: o for o in json.load(open(path))["scenes"][0]["objects"]}
    receiver = [p for p in objs if p.endswith("/Receiver")]
    assert len(receiver) == 1, receiver
    cord = [o for o in objs.values() if any(c["type"] == "ThreadRenderer" for c in o["components"]) and o["activeInHierarchy"]]
    assert len(cord) == 1, [o["path"] for o in cord]
    line = next(c for c in cord[0]["components"] if c["type"] == "LineRenderer")["fields"]["positions"]
    return objs, receiver[0], line

def near(a, b):
    return math.dist(a[:2], b[:2]) < 0.02

objs, receiver, line = state(sys.argv[1])
assert receiver == "Level1/GuardDesk/Top/P0/Receiver", receiver
assert near(line[0], objs["Level1/GuardDesk/Phone/CordStart"]["position"]), line
assert near(line[-1], objs[receiver + "/CordEnd"]["position"]), (line, objs[receiver + "/CordEnd"]["position"])
assert math.dist(line[0][:2], line[-1][:2]) > 1.5, line  # stretched across the desk
def sitter(objs, name):
    path = next(p for p in objs if p.endswith("/" + name))
    drag = [c["fields"]["isAllowToDrag"] for c in objs[path]["components"] if "isAllowToDrag" in c["fields"]]
    return path.rsplit("/", 1)[0], drag

assert sitter(objs, "Sleeper") == ("Level1/Cell2/Bed/P0", [False]), sitter(objs, "Sleeper")  # locked in
assert sitter(objs, "Resting") == ("Level1/Cell0/Bed/P0", [True]), sitter(objs, "Resting")
objs, receiver, line = state(sys.argv[2])
assert sitter(objs, "Sleeper") == ("Level1/Cell2/Bed/P0", [True]), sitter(objs, "Sleeper")  # the gate opened
assert receiver == "Level1/GuardDesk/Phone/Cradle/P0/Receiver", receiver
assert near(objs[receiver]["position"], objs["Level1/GuardDesk/Phone/Cradle/P0"]["position"]), objs[receiver]["position"]
assert near(line[-1], objs[receiver + "/CordEnd"]["position"]), line
PY
[ "$(png_size cells.png)" = "1920x1080" ] || fail "no screenshot of the cells"
[ "$(png_size bench.png)" = "1920x1080" ] || fail "no screenshot of the bench press"
echo "station ride: ok"
