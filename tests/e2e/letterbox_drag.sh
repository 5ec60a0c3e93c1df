#!/usr/bin/env bash
# A script's X Y are pixels of the window, as a mouse's are and as a screenshot shows
# them, whatever the window's shape: the same drag, written at each size in that
# size's pixels, lands the cup on the same point of the table. Sizes the rooms are
# laid out for (16:9, 4:3, 19.5:9) and letterboxed ones (tiny, too wide, portrait).
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)

# The window pixel (top-left origin) of world (x, y) with the fixture's camera at the origin
# showing 12 units of height: the game is laid out at the nearest supported size (4:3 to
# 2.4:1, at least 640 x 360) and scaled into the window, centred, in whole pixels.
pixel() {  # W H X Y
  python3 - "$@" <<'PY'
import math, sys
W, H, x, y = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
w, h = float(W), float(H)
if w / h > 2.4: w = h * 2.4
elif w / h < 4 / 3: h = w / (4 / 3)
grow = max(1.0, 640 / w, 360 / h)
gw, gh = round(w * grow), round(h * grow)
if abs(gw - W) <= 1 and abs(gh - H) <= 1: gw, gh = W, H
scale, ox, oy = 1.0, 0.0, 0.0
if (gw, gh) != (W, H):
    if gw / gh > W / H:
        scale = W / gw; oy = (H - math.floor(gh * scale)) // 2
    else:
        scale = H / gh; ox = (W - math.floor(gw * scale)) // 2
ppu = gh / 12
print("%.4f %.4f" % (ox + (gw / 2 + x * ppu) * scale, oy + (gh / 2 - y * ppu) * scale))
PY
}

for size in 1920x1080 1024x768 2340x1080 64x64 320x180 4000x500 600x1000; do
  w=${size%x*} h=${size#*x}
  # From the cup on Shelf/P0 (-4.8, 0) to beside the table's right point (4.8, -2).
  {
    echo "0.6 down $(pixel "$w" "$h" -4.8 0.17)"
    echo "0.7 move $(pixel "$w" "$h" -2.9 -0.7)"
    echo "0.8 move $(pixel "$w" "$h" -0.7 -1.6)"
    echo "0.9 move $(pixel "$w" "$h" 4.4 -1.8)"
    echo "1.0 up"
  } > "$work/drag.txt"
  "$PLAYHOUSE" --headless --scene "$here/scenes/DragFixture.json" --size "$size" --script "$work/drag.txt" \
    --seconds 2 --dump "$work/end.json" > "$work/log.txt" 2>&1 || { cat "$work/log.txt"; fail "the run at $size failed"; }
  path=$(dump_path "$work/end.json" Cup)
  [ "$path" = "Room/Level0/Table/P1/Cup" ] || { cat "$work/drag.txt"; fail "at $size the cup ended at $path, not on the table's right point"; }
  read -r cx cy <<<"$(dump_position "$work/end.json" Cup)"
  awk -v x="$cx" -v y="$cy" 'BEGIN { exit !((x - 4.8) ^ 2 + (y + 2) ^ 2 < 0.01) }' ||
    fail "at $size the cup stands at ($cx, $cy), not at the table's right point (4.8, -2)"
done
echo "letterbox drag: ok (the same world place at 16:9, 4:3, 19.5:9, 64x64, 320x180, 4000x500, 600x1000)"
