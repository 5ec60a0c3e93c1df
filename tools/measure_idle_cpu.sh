#!/usr/bin/env bash
# CPU of the game's real window while the room stands idle, and its peak memory.
# Runs the game in an Xvfb screen of 1920 x 1080 (tools/setup.sh installs Xvfb),
# waits until the room has had SETTLE seconds without input (the opening cover
# gone), then reads the process's user + system CPU ticks from /proc/<pid>/stat
# over WINDOW seconds. Prints the share of one core and the peak resident memory
# (VmHWM). The machine may be shared: run it a few times and take the median.
# Usage: tools/measure_idle_cpu.sh [PATH/TO/playhouse] [SCENE] [SETTLE] [WINDOW] [extra game flags...]
#   defaults: build/rel/playhouse Kitchen 4 10
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
playhouse=${1:-$root/build/rel/playhouse}
scene=${2:-Kitchen}
settle=${3:-4}
span=${4:-10}
shift $(( $# < 4 ? $# : 4 ))
[ -x "$playhouse" ] || { echo "measure_idle_cpu: no program at $playhouse (build it first, or pass its path)" >&2; exit 2; }
command -v Xvfb > /dev/null || { echo "measure_idle_cpu: no Xvfb (tools/setup.sh installs it)" >&2; exit 2; }
cd "$root"
work=$(mktemp -d)
source "$root/tools/xvfb.sh"
start_xvfb 1920x1080x24 "$work"
game=""
trap 'kill $xvfb 2> /dev/null; [ -n "$game" ] && kill $game 2> /dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy PLAYHOUSE_CACHE_DIR=$work/pictures
"$playhouse" --scene "$scene" --size 1920x1080 --data-dir "$work/data" "$@" > "$work/run.log" 2>&1 &
game=$!
sleep "$settle"
kill -0 "$game" 2> /dev/null || { cat "$work/run.log" >&2; echo "measure_idle_cpu: the game ended early" >&2; exit 1; }
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
before=$(ticks)
sleep "$span"
used=$(( $(ticks) - before ))
hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$game/status")
hz=$(getconf CLK_TCK)
awk -v u="$used" -v hz="$hz" -v s="$span" -v m="$hwm" -v sc="$scene" \
  'BEGIN { printf "%s idle: %.1f%% of one core over %d s; peak memory %.1f MB\n", sc, 100 * u / hz / s, s, m / 1024 }'
grep -h "drawing:" "$work/run.log" || true
