#!/usr/bin/env bash
# The window's start, as a player sees it: from the process start to the first
# frame on the screen (the game's own "start:" line), and the peak memory, over
# RUNS starts of SCENE in an Xvfb screen of 1920 x 1080. The first start fills the
# picture cache and measures the renderer (auto); it is reported apart ("cold"),
# the others read the cache ("warm"). Prints every start and the medians.
# Usage: tools/measure_start.sh [PATH/TO/playhouse] [SCENE] [RUNS] [extra game flags...]
#   defaults: build/rel/playhouse Station 7
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
playhouse=${1:-$root/build/rel/playhouse}
scene=${2:-Station}
runs=${3:-7}
shift $(( $# < 3 ? $# : 3 ))
[ -x "$playhouse" ] || { echo "measure_start: no program at $playhouse (build it first, or pass its path)" >&2; exit 2; }
command -v Xvfb > /dev/null || { echo "measure_start: no Xvfb (tools/setup.sh installs it)" >&2; exit 2; }
cd "$root"
work=$(mktemp -d)
source "$root/tools/xvfb.sh"
start_xvfb 1920x1080x24 "$work"
trap 'kill $xvfb 2> /dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy PLAYHOUSE_CACHE_DIR=$work/pictures
for i in $(seq 1 "$runs"); do
  /usr/bin/time -f "peak %M" -o "$work/time" "$playhouse" --scene "$scene" --size 1920x1080 --seconds 3 \
    --data-dir "$work/data" "$@" > "$work/run.log" 2>&1 || { cat "$work/run.log" >&2; exit 1; }
  ms=$(sed -n 's/.*first frame on the screen after \([0-9]*\) ms.*/\1/p' "$work/run.log")
  kb=$(awk '/peak/ { print $2 }' "$work/time")
  kind=$([ "$i" = 1 ] && echo cold || echo warm)
  echo "$kind $ms $kb"
done > "$work/starts"
while read -r kind ms kb; do
  awk -v k="$kind" -v ms="$ms" -v kb="$kb" 'BEGIN { printf "%s start: first frame after %s ms, peak memory %.1f MB\n", k, ms, kb / 1024 }' 
done < "$work/starts"
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
ms=$(awk '$1 == "warm" { print $2 }' "$work/starts" | median)
kb=$(awk '$1 == "warm" { print $3 }' "$work/starts" | median)
[ -n "$ms" ] && awk -v sc="$scene" -v ms="$ms" -v kb="$kb" -v n="$(( runs - 1 ))" \
  'BEGIN { printf "%s, warm: median %s ms to the first frame, median peak memory %.1f MB (%d starts)\n", sc, ms, kb / 1024, n }' 
grep -h "drawing:" "$work/run.log" || true
