#!/usr/bin/env bash
# The five mini-games played through the program on the fixture room (tests/e2e/scenes/MiniGamesFixture.json):
# each is started from its prop, played to its happy ending (and the wiring game also left by its back button),
# and the dumps show the room handed back: no game running, the overlay hidden, the bar button usable.
# A screenshot of each board is kept in $MINIGAME_SHOTS when that is set.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
scene="$here/scenes/MiniGamesFixture.json"
shots=${MINIGAME_SHOTS:-$work}
# Camera at the origin, half height 6 on 1080 px: world (x, y) is screen (960 + 90x, 540 - 90y).
# Screen points: the back button (110, 110); the bar button (120, 985).

add() { awk "BEGIN { print $1 + $2 }"; }
run() {  # run NAME SECONDS: plays $work/NAME.txt, dumps to $work/NAME.json
  "$PLAYHOUSE" --headless --seed 1 --scene "$scene" --script "$work/$1.txt" --seconds "$2" --dump "$work/$1.json" \
    > "$work/$1.log" 2>&1 || { cat "$work/$1.log"; fail "$1: the headless run failed"; }
}

# check DUMP PYTHON: the expression holds on the dump; helpers: comp(path, type) -> fields, active(path), statics
check() {
  python3 - "$1" "$2" <<'PY' || fail "$(basename "$1"): $2"
import json, sys
dump = json.load(open(sys.argv[1]))
objs = {o["path"]: o for s in dump["scenes"] for o in s["objects"]}
statics = dump["statics"]
def comp(path, type):
    return next(c["fields"] for c in objs[path]["components"] if c["type"] == type)
def active(path):
    return objs[path]["activeSelf"]
def room_free():
    gm = statics["GameManager"]
    return not gm["ForMiniGame"] and not statics["CameraController"]["stop"] and not statics["ItemMover"]["stop"] \
        and comp("Canvas/BarButton", "Button")["interactable"]
sys.exit(0 if eval(sys.argv[2]) else 1)
PY
}

# ---- wiring: four straight cables turned once join the server to the computer ----
{
  echo "0.5 tap 1620 985"           # the plug (a button standing in for the room's plug)
  t=1.0
  for x in 717 879 1041 1203; do    # the middle row's tiles, y 459; the straight cable's button at (960, 960)
    echo "$t down 960 960"; echo "$(add $t +0.1) move 900 700"; echo "$(add $t +0.2) move $x 459"
    echo "$(add $t +0.3) up"; echo "$(add $t +0.5) tap $x 459"
    t=$(add $t +0.8)
    [ "$x" = 1041 ] && echo "$(add $t -0.05) screenshot $shots/wiring.png"
  done
  echo "4.2 dump $work/wiring_mid.json"   # the path is complete; the board closes 1.5 s after
} > "$work/wiring.txt"
run wiring 6
check "$work/wiring_mid.json" 'statics["GameManager"]["ForMiniGame"] and not comp("Main Camera/WiringGame", "ServerMiniGame")["MiniGameStarted"]'
check "$work/wiring.json" 'room_free() and not active("Main Camera/WiringGame/Popup")'
check "$work/wiring.json" 'all(not comp(f"Main Camera/WiringGame/Popup/Tiles/T{r}{c}", "BlockType")["statusOfBlock"] for r in range(3) for c in range(4))'

# ---- wiring left by the back button: the board is empty again ----
printf '%s\n' "0.5 tap 1620 985" "1.0 down 960 960" "1.1 move 717 459" "1.2 up" "1.5 tap 110 110" > "$work/wiring_back.txt"
run wiring_back 4
check "$work/wiring_back.json" 'room_free() and not comp("Main Camera/WiringGame/Popup/Tiles/T10", "BlockType")["statusOfBlock"]'

# ---- baking: hold the button near the end so the marker ends in the green ----
printf '%s\n' "0.5 tap 1800 985" "1.5 screenshot $shots/baking.png" "9.2 down 1293 675" "10.4 dump $work/baking_end.json" \
  "11.0 up" "11.2 dump $work/baking_result.json" > "$work/baking.txt"
run baking 14
check "$work/baking_end.json" '"face_happy" in json.dumps(comp("Main Camera/BakingGame/Popup/HeatBar/Marker", "SpriteRenderer")["sprite"])'
check "$work/baking_result.json" 'not comp("Main Camera/BakingGame", "BakingMiniGame")["inTime"] and statics["GameManager"]["ForMiniGame"]'
check "$work/baking_result.json" '1.04 <= objs["Main Camera/BakingGame/Popup/HeatBar/Marker"]["localPosition"][0] <= 2.95'
check "$work/baking_result.json" '"chicken_raw" in json.dumps(comp("Room/Level0/Oven/Area/Chicken", "SpriteRenderer")["sprite"])'
check "$work/baking.json" 'room_free() and not active("Main Camera/BakingGame/Popup")'

# ---- laundry: the cart held between two pipes catches garments until the bar is full ----
printf '%s\n' "1.2 tap 1410 810" "1.4 tap 1095 810" "1.6 tap 780 810" "2.0 down 960 837" "2.2 move 780 837" \
  "6.0 screenshot $shots/laundry.png" "45 up" > "$work/laundry.txt"
run laundry 48
check "$work/laundry.json" 'room_free() and not active("Main Camera/LaundryGame/Popup")'
check "$work/laundry.json" 'comp("Main Camera/LaundryGame", "ClothesMiniGame")["counterForClothes"] >= 12'
check "$work/laundry.json" 'comp("Main Camera/LaundryGame/Popup/Bar", "SpriteRenderer")["size"][0] == 0'
check "$work/laundry.json" 'not any(p.startswith("Main Camera/LaundryGame/") and "(Clone)" in p for p in objs)'

# ---- maze: the arrows walk the character along the winding way to the flag ----
# up (1690, 720), down (1690, 960), left (1550, 840), right (1830, 840); 2.5 units a second, 1.4-unit cells
hold() { echo "$1 down $3 $4"; echo "$(add $1 +$2) up"; }
{
  echo "0.5 tap 780 180"; echo "0.7 tap 1140 180"; echo "0.9 tap 1500 180"
  hold 1.2 1.68 1830 840    # right three cells
  hold 3.0 0.8 1690 720     # up one, against the wall
  hold 4.0 2.0 1830 840     # right to the end of the row
  hold 6.2 0.8 1690 720     # up one
  echo "7.2 screenshot $shots/maze.png"
  hold 7.2 1.8 1550 840     # left three cells
  hold 9.2 0.8 1690 720     # up one
  hold 10.2 3.0 1550 840    # left to the flag
} > "$work/maze.txt"
run maze 14
check "$work/maze.json" 'room_free() and not active("Main Camera/MazeGame/Popup")'
check "$work/maze.json" 'not comp("Main Camera/MazeGame", "PuzzelMiniGame")["isGameStarted"] and comp("Main Camera/MazeGame", "PuzzelMiniGame")["xPos"] == 0'
check "$work/maze.json" 'sum(active(f"Room/Level0/Vents/Hole{i}") for i in range(3)) >= 1'
grep -q 'jere' "$work/maze.log" || fail "maze: the character never reached the flag"

# ---- tools: each tool of the bar carried to its outline; the bar's tools are read from a first run ----
printf '%s\n' "2.5 tap 195 315" "3.0 screenshot $shots/tools.png" > "$work/tools_probe.txt"
run tools_probe 3.1
python3 - "$work/tools_probe.json" > "$work/tools.txt" <<'PY' || fail "tools: reading the bar"
import json, sys
dump = json.load(open(sys.argv[1]))
objs = {o["path"]: o for s in dump["scenes"] for o in s["objects"]}
screen = lambda p: (round(960 + 90 * p[0]), round(540 - 90 * p[1]))
print("2.5 tap 195 315")
t = 3.2
for name in ["Hammer", "Wrench", "Screwdriver", "Saw", "Pliers"]:
    tool = objs[f"Main Camera/ToolGame/Popup/Bar/{name}"]
    if not tool["activeSelf"]:
        continue
    drag = next(c["fields"] for c in tool["components"] if c["type"] == "ToolDragging")
    (x0, y0), (x1, y1) = screen(tool["position"]), screen(objs[drag["ReferenceOfObject"]]["position"])
    print(f"{t:.1f} down {x0} {y0}\n{t + 0.1:.1f} move {(x0 + x1) // 2} {(y0 + y1) // 2}\n{t + 0.2:.1f} move {x1} {y1}\n{t + 0.3:.1f} up")
    t += 0.6
PY
run tools 6
check "$work/tools.json" 'room_free() and not active("Main Camera/ToolGame/Popup")'
check "$work/tools.json" 'statics["ToolDragingMiniGame"]["counterForComplete"] == 3'
check "$work/tools.json" 'all(comp(f"Room/Level0/ToolBoard/Hook{i}/Holder/{n}", "Interactable")["isAllowToDrag"] for i, n in enumerate(["Hammer", "Wrench", "Saw"]))'
# ---- the server room: its plug (plugged in at the start) taken out, put back, and the path completed ----
{
  echo "0.8 tap 843 805"; echo "1.2 tap 843 805"    # the plug at (-1.3, -2.95): out, then in, which opens the game
  t=1.8
  for x in 717 879 1041 1203; do
    echo "$t down 960 960"; echo "$(add $t +0.1) move $x 459"; echo "$(add $t +0.2) up"; echo "$(add $t +0.4) tap $x 459"
    t=$(add $t +0.7)
  done
} > "$work/server_room.txt"
"$PLAYHOUSE" --headless --seed 1 --scene ServerRoom --script "$work/server_room.txt" --seconds 7 --dump "$work/server_room.json" \
  > "$work/server_room.log" 2>&1 || { cat "$work/server_room.log"; fail "server room: the headless run failed"; }
check "$work/server_room.json" 'room_free() and comp("Level0/Plug", "ForSwitch")["isPlugged"] and not active("Main Camera/WiringGame/Popup")'
# ---- the kitchen: the oven's start button above the door; with nothing in the oven it starts nothing ----
# The camera is panned to the counter first (its right limit, x 9.33); the start button is then at (1195, 700).
printf '%s\n' "1.0 down 1700 150" "1.2 move 1000 150" "1.4 move 300 150" "1.5 up" "2.0 tap 1195 700" \
  "2.3 dump $work/kitchen_empty.json" > "$work/kitchen.txt"
"$PLAYHOUSE" --headless --seed 1 --scene Kitchen --script "$work/kitchen.txt" --seconds 3 --dump "$work/kitchen.json" \
  > "$work/kitchen.log" 2>&1 || { cat "$work/kitchen.log"; fail "kitchen: the headless run failed"; }
check "$work/kitchen_empty.json" 'room_free() and not active("Main Camera/BakingGame/Popup")'
check "$work/kitchen_empty.json" 'not comp("Level0/Counter/OvenButton", "ToStartBakeMiniGame")["hasChild"]'

# ---- the kitchen's full bake: the oven door opened (1195, 800), the bread dragged from the counter (903, 650)
# into the oven (1195, 830), the door shut by a tap on its turned leaf (1130, 800, over the bread's edge),
# the start button, and the heat held near the end so the marker ends in the green ----
printf '%s\n' "1.0 down 1700 150" "1.2 move 1000 150" "1.4 move 300 150" "1.5 up" "2.0 tap 1195 800" \
  "3.2 down 903 650" "3.4 move 1000 750" "3.6 move 1195 830" "3.8 up" "4.8 dump $work/bake_open.json" \
  "5.0 tap 1130 800" "6.3 dump $work/bake_shut.json" "6.5 tap 1195 700" "7.0 dump $work/bake_started.json" \
  "15.2 down 1293 675" "16.4 dump $work/bake_end.json" "17.0 up" "17.2 dump $work/bake_result.json" > "$work/bake.txt"
"$PLAYHOUSE" --headless --seed 1 --scene Kitchen --script "$work/bake.txt" --seconds 21 --dump "$work/bake.json" \
  > "$work/bake.log" 2>&1 || { cat "$work/bake.log"; fail "kitchen bake: the headless run failed"; }
check "$work/bake_open.json" '"Level0/Counter/Oven/Food/Bread" in objs and objs["Level0/Counter/OvenDoor"]["localRotation"][1] == 70'
check "$work/bake_shut.json" 'objs["Level0/Counter/OvenDoor"]["localRotation"][1] == 0 and "Level0/Counter/Oven/Food/Bread" in objs'
check "$work/bake_shut.json" 'comp("Level0/Counter/OvenButton", "ToStartBakeMiniGame")["hasChild"]'
check "$work/bake_started.json" 'statics["GameManager"]["ForMiniGame"] and active("Main Camera/BakingGame/Popup")'
check "$work/bake_end.json" '"face_happy" in json.dumps(comp("Main Camera/BakingGame/Popup/HeatBar/Marker", "SpriteRenderer")["sprite"])'
check "$work/bake_result.json" '1.04 <= objs["Main Camera/BakingGame/Popup/HeatBar/Marker"]["localPosition"][0] <= 2.95'
check "$work/bake_result.json" '"bread" in json.dumps(comp("Level0/Counter/Oven/Food/Bread", "SpriteRenderer")["sprite"])'
check "$work/bake.json" 'room_free() and not active("Main Camera/BakingGame/Popup")'

# ---- the laundry room: one of the three washers starts the catching game, played to the full bar ----
# The camera is panned to its left limit (x -9.33): the washers stand at screen x 810, 1116 and 1422.
printf '%s\n' "1.0 down 300 150" "1.2 move 1000 150" "1.4 move 1700 150" "1.5 up" \
  "2.0 tap 810 720" "2.2 tap 1116 720" "2.4 tap 1422 720" "3.0 down 960 837" "3.2 move 780 837" "6.0 screenshot $shots/laundry_room.png" "45 up" \
  > "$work/laundry_room.txt"
"$PLAYHOUSE" --headless --seed 1 --scene Laundry --script "$work/laundry_room.txt" --seconds 48 --dump "$work/laundry_room.json" \
  > "$work/laundry_room.log" 2>&1 || { cat "$work/laundry_room.log"; fail "laundry room: the headless run failed"; }
check "$work/laundry_room.json" 'room_free() and not active("Main Camera/LaundryGame/Popup")'
check "$work/laundry_room.json" 'comp("Main Camera/LaundryGame", "ClothesMiniGame")["counterForClothes"] >= 12'
echo "mini-games: ok (wiring, baking, laundry, maze, tools; the server room's plug, the kitchen's oven and its full bake, the laundry's washers)"
