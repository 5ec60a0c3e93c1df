#!/usr/bin/env bash
# Compares two builds of the game room by room, headless: the state dump after
# SECONDS (byte for byte) and a screenshot at 1920 x 1080 (the largest channel
# difference and how many pixels differ, tools/png_diff.py).
# Usage: tools/compare_rooms.sh OLD/playhouse NEW/playhouse [SECONDS]   (default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
old=$1 new=$2 seconds=${3:-3}
cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
scenes=$(python3 -c 'import json; print(" ".join(json.load(open("assets/build.json"))["scenes"]))')
status=0
for s in $scenes; do
  for which in old new; do
    "${!which}" --headless --scene "$s" --seconds "$seconds" --dump "$work/$which-$s.json" \
      > "$work/$which-$s.log" 2>&1 || { cat "$work/$which-$s.log"; status=1; }
    "${!which}" --headless --scene "$s" --seconds "$seconds" --screenshot "$work/$which-$s.png" \
      >> "$work/$which-$s.log" 2>&1 || { cat "$work/$which-$s.log"; status=1; }
  done
  if cmp -s "$work/old-$s.json" "$work/new-$s.json"; then dump="identical"; else dump="DIFFERS"; status=1; fi
  read -r worst differ total large < <(tools/png_diff.py "$work/old-$s.png" "$work/new-$s.png")
  echo "$s: dump $dump; screenshot: largest difference $worst/255; $differ of $total pixels differ, $large by more than 32"
done
exit $status
