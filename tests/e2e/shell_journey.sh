#!/usr/bin/env bash
# A child's way round the building, offline: from the menu (privacy notice, advert choice, play) through
# the loading scene into the station, through the laundry door, and back by the back key. Each stop is
# checked in a dump; the menu and the loading scene are photographed.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
cd "$work"
cat > journey.txt <<'SCRIPT'
# the first-run privacy notice, then "adverts without tracking"
0.5 tap 960 760
1.0 tap 740 690
1.6 screenshot menu.png
1.8 tap 986 780
2.3 dump leaving.json
3.4 screenshot loading.png
3.5 dump loading.json
8.5 dump kitchen.json
# drag the station's lobby until the laundry door shows, open it, then its next button
9.0 down 1500 300
9.2 move 1100 300
9.4 move 700 300
9.6 move 300 300
9.7 up 300 300
11.2 tap 1509 800
11.6 dump open.json
11.8 tap 1509 772
14.5 dump laundry.json
15.0 key back
16.5 dump back.json
SCRIPT
"$PLAYHOUSE" --headless --offline --seed 3 --script journey.txt --seconds 16.8 > log.txt 2>&1 \
  || { cat log.txt; fail "the journey from the menu did not run"; }
check() {  # dump, expected scene, python condition on d (the dump) and g (GameManager)
  python3 - "$1" "$2" "$3" <<'PY' || fail "$1: $4"
import json, sys
d = json.load(open(sys.argv[1])); g = d["statics"]["GameManager"]
names = [s["name"] for s in d["scenes"] if s["name"] != "DontDestroyOnLoad"]
assert names == [sys.argv[2]], names
assert eval(sys.argv[3]), sys.argv[3]
PY
}
check leaving.json MainMenu 'g["ForUI"] and d["statics"]["_1MainMenu"]["isPolicy"] is False' "play should hold the menu for its second"
check loading.json Loading 'd["statics"]["Loading"]["SceneToLoad"] == 1 and not g["ForUI"]' "the loading scene should aim at build index 1"
check kitchen.json Station 'not g["ForUI"] and not g["ForMiniGame"]' "the first room, the station, should arrive free"
check open.json Station 'True' "the station should still show while the door is open"
check laundry.json Laundry 'not g["ForUI"] and g["SelectedLevel"] == 0' "the laundry door should lead to the laundry"
check back.json Station 'not g["ForUI"]' "the back key should lead from the laundry to the station"
[ "$(png_size menu.png)" = "1920x1080" ] || fail "no screenshot of the menu"
[ "$(png_size loading.png)" = "1920x1080" ] || fail "no screenshot of the loading scene"
echo "shell journey: ok"
