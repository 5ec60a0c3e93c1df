#!/usr/bin/env bash
# Three looks at the kitchen 2 s after it opens (the transition overlay has faded by then):
# a 16:9 screen, a 19.5:9 phone and a 4:3 tablet. Writes kitchen_<w>x<h>.png into the
# folder given as the argument. Run from the repository root after building; PLAYHOUSE
# may name another binary (default build/release/playhouse, which ./play builds).
set -euo pipefail
out=${1:?usage: tools/kitchen_screenshots.sh OUTPUT_FOLDER}
playhouse=${PLAYHOUSE:-build/release/playhouse}
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for size in 1920x1080 2340x1080 2048x1536; do
  "$playhouse" --headless --scene Kitchen --seconds 2 --size "$size" --offline --screenshot "$out/kitchen_$size.png"
done
ls "$out"/kitchen_*.png
