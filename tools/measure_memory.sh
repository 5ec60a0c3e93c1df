#!/usr/bin/env bash
# Peak resident memory of the game, headless, as reported by `/usr/bin/time -v`
# (Debian package `time`):
#   1. the first room of assets/build.json for 20 s of play driven by
#      tools/memory_session.txt (drags and taps), headless runs draw nothing;
#   2. the same, then drawn once by the software renderer at 1920 x 1080 and
#      saved as a PNG: the pictures it shows are rasterized and cached. Saving
#      adds two full-frame copies (about 16 MB at 1920 x 1080) that the game in
#      a window never makes, so the game's own figure lies between 1 and 2;
#   3. each scene of assets/build.json loaded on its own (one process per scene,
#      two frames, no drawing).
# Usage: tools/measure_memory.sh [PATH/TO/playhouse]   (default build-rel/playhouse,
# a Release build: cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release)
# Run from the repository root. Prints one line per run: what, peak RSS in MB.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
playhouse=${1:-$root/build-rel/playhouse}
[ -x "$playhouse" ] || { echo "measure_memory: no program at $playhouse (build it first, or pass its path)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "measure_memory: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }
cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Peak RSS in MB of one run; the run's output goes to $work/log.txt.
peak() {
  if ! /usr/bin/time -v -o "$work/time.txt" "$playhouse" "$@" > "$work/log.txt" 2>&1; then
    echo "measure_memory: the run failed: $playhouse $*" >&2
    cat "$work/log.txt" >&2
    exit 1
  fi
  awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.txt"
}

scenes=$(python3 -c 'import json,sys; print("\n".join(json.load(open(sys.argv[1]))["scenes"]))' assets/build.json)
first=$(echo "$scenes" | head -n 1)

session=(--headless --offline --scene 0 --seconds 20 --script tools/memory_session.txt)
echo "play  $first, 20 s session: $(peak "${session[@]}") MB"
echo "play  $first, 20 s session, then drawn and saved: $(peak "${session[@]}" --screenshot "$work/end.png") MB"
while IFS= read -r scene; do
  [ -n "$scene" ] || continue
  echo "load  $scene: $(peak --headless --offline --scene "$scene" --frames 2) MB"
done <<< "$scenes"
