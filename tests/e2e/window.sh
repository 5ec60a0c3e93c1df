#!/usr/bin/env bash
# The game in a real window on a laptop's 1366 x 768 screen (Xvfb): it opens at the largest
# 16:9 that fits instead of 1920 x 1080, a window run ends after --frames, with --fixed-dt
# it leaves the state a headless run of the same frames leaves, and while the
# window is hidden (as a window manager hides a minimized one) time stands still and the
# game takes next to no CPU. Skipped where there is no Xvfb or xdotool (tools/setup.sh
# installs them).
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
if ! command -v Xvfb > /dev/null || ! command -v xdotool > /dev/null; then
  echo "window: skipped (no Xvfb or xdotool)"
  exit 0
fi
source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb 1366x768x24 "$work" || fail "Xvfb did not start"
display=$DISPLAY
trap 'kill $xvfb 2> /dev/null; [ -n "${game:-}" ] && kill $game 2> /dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy PLAYHOUSE_CACHE_DIR=$work/pictures  # never the player's cache
# The X11 and D-Bus libraries keep some memory until the process ends; that is not the game's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry > /dev/null 2>&1 || fail "Xvfb did not start on $display"

# --frames ends a window run by itself.
timeout 120 "$PLAYHOUSE" --scene Kitchen --frames 20 --data-dir "$work/data" --dump "$work/frames.json" \
  > "$work/frames.log" 2>&1 || { cat "$work/frames.log"; fail "a window run with --frames 20 did not end by itself"; }
[ -s "$work/frames.json" ] || fail "the window run wrote no dump"

# With --fixed-dt a window run steps as a headless one does, whatever the clock: the same
# state after the same frames (the browser check's replays stand on it).
fixed=(--scene Kitchen --size 1280x720 --fixed-dt 0.02 --frames 90)
timeout 120 "$PLAYHOUSE" "${fixed[@]}" --data-dir "$work/fixed-window" --dump "$work/fixed-window.json" \
  > "$work/fixed.log" 2>&1 || { cat "$work/fixed.log"; fail "a window run with --fixed-dt failed"; }
"$PLAYHOUSE" --headless "${fixed[@]}" --data-dir "$work/fixed-headless" --dump "$work/fixed-headless.json" \
  > "$work/fixed.log" 2>&1 || { cat "$work/fixed.log"; fail "the headless run with --fixed-dt failed"; }
cmp -s "$work/fixed-window.json" "$work/fixed-headless.json" || {
  diff "$work/fixed-headless.json" "$work/fixed-window.json" | head -20
  fail "a window run with --fixed-dt 0.02 left another state than the headless run of the same frames"; }
echo "window: with --fixed-dt the same state as headless after 90 frames"

# The window fits the screen.
"$PLAYHOUSE" --scene Kitchen --seconds 3 --data-dir "$work/data" > "$work/run.log" 2>&1 &
game=$!
window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Playhouse$' 2> /dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { cat "$work/run.log"; fail "no window appeared"; }
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$size" = "1365x768" ] || fail "on a 1366 x 768 screen the window is $size, not the largest 16:9 that fits (1365x768)"
echo "window: opens at $size on a 1366 x 768 screen"

# Hidden, the game stands still: it outlives its 3 s of frame time, using almost no CPU.
xdotool windowunmap "$window"
sleep 0.5
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
before=$(ticks)
sleep 4
kill -0 "$game" 2> /dev/null || fail "time went on while the window was hidden: the 3 s run ended"
used=$(( $(ticks) - before ))
hz=$(getconf CLK_TCK)
awk -v u="$used" -v hz="$hz" 'BEGIN { exit !(u / hz < 0.2) }' \
  || fail "hidden for 4 s the game used $(awk -v u="$used" -v hz="$hz" 'BEGIN { print u / hz }') s of CPU"
echo "window: hidden for 4 s it used $(awk -v u="$used" -v hz="$hz" 'BEGIN { printf "%.2f", u / hz }') s of CPU"
xdotool windowmap "$window"
for _ in $(seq 300); do kill -0 "$game" 2> /dev/null || break; sleep 0.1; done
kill -0 "$game" 2> /dev/null && fail "shown again, the run did not go on to its end"
wait "$game" || { cat "$work/run.log"; fail "the window run failed"; }
game=""
echo "window: ok"
