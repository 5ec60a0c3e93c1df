#!/usr/bin/env bash
# Three looks at the kitchen 2 s after it opens (the transition overlay has faded by then):
# a 16:9 screen, a 19.5:9 phone and a 4:3 tablet. Writes kitchen_<w>x<h>.png into the
# folder given as the argument. Run from the repository root after building; PLAYHOUSE
# may name another binary (default build/release/playhouse, which ./play builds), and SCENE
# another room (default Kitchen; SCENE=Laundry writes laundry_<w>x<h>.png).
set -euo pipefail
out=${1:?usage: tools/kitchen_screenshots.sh OUTPUT_FOLDER}
playhouse=${PLAYHOUSE:-build/release/playhouse}
scene=${SCENE:-Kitchen}
name=$(echo "$scene" | tr '[:upper:]' '[:lower:]')
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for size in 1920x1080 2340x1080 2048x1536; do
  "$playhouse" --headless --scene "$scene" --seconds 2 --size "$size" --offline --screenshot "$out/${name}_$size.png"
done
ls "$out"/"$name"_*.png
