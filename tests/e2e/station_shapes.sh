#!/usr/bin/env bash
# The station's lift buttons are fully on screen, pulse included, on a 4:3 tablet, a 16:10 and a 16:9 screen
# and a 19.5:9 phone: in the lobby as the station opens, and on the cells and gym floors as each ride up arrives
# (the up button tapped where that screen shows it). Measured in the state dumps; screenshots of each floor
# are written on the way.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
cd "$work"
for size in 1024x768 1920x1200 1920x1080 2340x1080; do
  w=${size%x*} h=${size#*x}
  # Screen pixels of a world point for a camera at (cx, cy) showing 12 units of height.
  at() { awk -v w="$w" -v h="$h" -v x="$1" -v y="$2" -v cx="$3" -v cy="$4" \
           'BEGIN { u = h / 12; printf "%d %d", w / 2 + (x - cx) * u + 0.5, h / 2 - (y - cy) * u + 0.5 }'; }
  cat > "shapes-$size.txt" <<SCRIPT
3.0 dump lobby-$size.json
3.0 screenshot lobby-$size.png
3.1 tap $(at 8.3 0.6 2.8 0)
7.0 dump cells-$size.json
7.0 screenshot cells-$size.png
7.1 tap $(at 8.3 20.6 2.8 20)
11.0 dump gym-$size.json
11.0 screenshot gym-$size.png
SCRIPT
  "$PLAYHOUSE" --headless --offline --scene Station --size "$size" --seconds 11.1 --script "shapes-$size.txt" \
    > "log-$size.txt" 2>&1 || { cat "log-$size.txt"; fail "the station at $size did not run"; }
  python3 - "$w" "$h" "lobby-$size.json" "cells-$size.json" "gym-$size.json" <<'PY' \
    || fail "a lift button of the station is cut off at $size"
import json, sys
w, h = int(sys.argv[1]), int(sys.argv[2])
for level, path in enumerate(sys.argv[3:]):
    d = json.load(open(path))
    assert d["statics"]["GameManager"]["SelectedLevel"] == level, (path, d["statics"]["GameManager"])
    objs = {o["path"]: o for o in d["scenes"][0]["objects"]}
    cam = objs["Main Camera"]
    size = next(c for c in cam["components"] if c["type"] == "Camera")["fields"]["orthographicSize"]
    half_h, half_w = size, size * w / h
    buttons = [p for p in objs if p in (f"Level{level}/LiftUp", f"Level{level}/LiftDown")]
    assert len(buttons) == (1 if level in (0, 2) else 2), buttons
    for p in buttons:
        o = objs[p]
        box = next(c for c in o["components"] if c["type"] == "BoxCollider2D")["fields"]["size"]
        reach = 1.1  # the pulse grows the button to 1.1 times its size
        x0 = o["position"][0] - box[0] * reach / 2
        x1 = o["position"][0] + box[0] * reach / 2
        y0 = o["position"][1] - box[1] * reach / 2
        y1 = o["position"][1] + box[1] * reach / 2
        cx, cy = cam["position"][0], cam["position"][1]
        assert cx - half_w <= x0 and x1 <= cx + half_w and cy - half_h <= y0 and y1 <= cy + half_h, \
            (path, p, (x0, x1, y0, y1), "view", (cx - half_w, cx + half_w, cy - half_h, cy + half_h))
PY
  [ "$(png_size "gym-$size.png")" = "$size" ] || fail "no screenshot of the gym at $size"
done
echo "station shapes: ok (the lift buttons on screen at 4:3, 16:10, 16:9 and 19.5:9 on every floor)"
