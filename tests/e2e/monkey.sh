#!/usr/bin/env bash
# The monkey plays every shipped scene for a minute with several seeds; every invariant must hold.
# A run replayed from its own input script ends in the identical state.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
scenes=$(tr -d '\n ' < "$root/assets/build.json" | sed 's/.*"scenes":\[\([^]]*\)\].*/\1/' | tr -d '"' | tr ',' ' ')
seconds=${MONKEY_SECONDS:-60}
# The shipped scenes, and the fixture rooms the end-to-end checks use.
for scene in $scenes "$root"/tests/e2e/scenes/*.json; do
  for seed in 1 2 3; do
    "$PLAYHOUSE" --monkey --scene "$scene" --seed "$seed" --seconds "$seconds" --monkey-out "$work/$(basename "$scene" .json)-$seed.txt" \
      > "$work/log.txt" 2>&1 || { cat "$work/log.txt"; fail "monkey on $scene with seed $seed"; }
  done
done

# Replay determinism: the same input twice gives byte-identical dumps.
first=$(echo $scenes | cut -d' ' -f1)
"$PLAYHOUSE" --monkey --scene "$first" --seed 7 --seconds 15 --monkey-out "$work/replay.txt" --dump "$work/a.json" > /dev/null 2>&1 \
  || fail "monkey run for the replay"
"$PLAYHOUSE" --headless --scene "$first" --seed 7 --seconds 15 --script "$work/replay.txt" --dump "$work/b.json" > /dev/null 2>&1 \
  || fail "replay run"
"$PLAYHOUSE" --headless --scene "$first" --seed 7 --seconds 15 --script "$work/replay.txt" --dump "$work/c.json" > /dev/null 2>&1 \
  || fail "second replay run"
cmp -s "$work/a.json" "$work/b.json" || fail "the replayed run ended in another state than the monkey's"
cmp -s "$work/b.json" "$work/c.json" || fail "two runs of the same script ended in different states"

# The monkey rides the station's lift (it taps the buttons now and then and carries characters into the
# cab): among a few seeds, the first whose run leaves the lobby by the lift is replayed with a dump twice a
# second, which must show the station on another level; the replay ends in the monkey's own state, twice.
rode=""
for seed in 5 10 11 1 2 3; do
  "$PLAYHOUSE" --monkey --scene Station --seed "$seed" --seconds 30 --monkey-out "$work/lift.txt" --dump "$work/lift-a.json" \
    > "$work/log.txt" 2>&1 || { cat "$work/log.txt"; fail "monkey riding the lift with seed $seed"; }
  { grep '^#' "$work/lift.txt"
    { grep -v '^#' "$work/lift.txt"; for i in $(seq 1 59); do echo "$((i / 2)).$((i % 2 * 5)) dump $work/lift-at-$i.json"; done; } \
      | sort -s -g -k1,1; } > "$work/lift-watched.txt"
  "$PLAYHOUSE" --headless --scene Station --seed "$seed" --seconds 30 --script "$work/lift-watched.txt" --dump "$work/lift-b.json" \
    > /dev/null 2>&1 || fail "replay of the lift run with seed $seed"
  if python3 - "$work"/lift-at-*.json <<'PY'
import json, sys
for path in sys.argv[1:]:
    d = json.load(open(path))
    if d["scenes"][0].get("name") == "Station" and d["statics"]["GameManager"]["SelectedLevel"] > 0:
        sys.exit(0)
sys.exit(1)
PY
  then rode=$seed; break; fi
  rm -f "$work"/lift-at-*.json
done
[ -n "$rode" ] || fail "the monkey never rode the station's lift (seeds 5 10 11 1 2 3, 30 s each)"
cmp -s "$work/lift-a.json" "$work/lift-b.json" || fail "the replayed lift run (seed $rode) ended in another state than the monkey's"
"$PLAYHOUSE" --headless --scene Station --seed "$rode" --seconds 30 --script "$work/lift.txt" --dump "$work/lift-c.json" > /dev/null 2>&1 \
  || fail "second replay of the lift run"
cmp -s "$work/lift-b.json" "$work/lift-c.json" || fail "two replays of the lift run (seed $rode) ended in different states"

# The first room (build index 1, the one with the character bar) for the checks below.
room=1
[ "$(echo $scenes | wc -w)" -ge 2 ] || room=0

# Neighbouring seeds play unrelated games: no stretch of 12 gestures of seed 2004 appears in
# seed 2003's run (they used to be one stream shifted by one draw). Only the gestures matter
# here: a run stopped by an invariant (exit 3) still wrote them.
for seed in 2003 2004; do
  set +e
  "$PLAYHOUSE" --monkey --scene "$room" --seed "$seed" --seconds 20 --monkey-out "$work/seed$seed.txt" > /dev/null 2>&1
  code=$?
  set -e
  [ "$code" -eq 0 ] || [ "$code" -eq 3 ] || fail "monkey with seed $seed exited $code"
  grep -v '^#' "$work/seed$seed.txt" | cut -d' ' -f2- > "$work/moves$seed.txt"
done
awk -v n=12 'NR == FNR { a = a $0 "\n"; next } { w[FNR % n] = $0; if (FNR >= n) { s = ""; for (i = FNR - n + 1; i <= FNR; ++i) s = s w[i % n] "\n"; if (index(a, s)) { print "shared"; exit } } }' \
  "$work/moves2003.txt" "$work/moves2004.txt" | grep -q shared && fail "seeds 2003 and 2004 play the same gestures"

# Odd window shapes: the room is letterboxed at the nearest supported size, and the bar keeps
# one character a point. The replay command the run writes (with --size and --fixed-dt) ends
# in the same state.
for size in 16x16 100x16 4000x200; do
  for seed in 1 2; do
    "$PLAYHOUSE" --monkey --scene "$room" --seed "$seed" --seconds "$seconds" --size "$size" --fixed-dt 0.02 \
      --monkey-out "$work/odd.txt" --dump "$work/odd-a.json" > "$work/log.txt" 2>&1 \
      || { cat "$work/log.txt"; fail "monkey at $size with seed $seed"; }
  done
  replay=$(grep '^# replay with: ' "$work/odd.txt" | sed 's/^# replay with: playhouse //')
  case "$replay" in *"--size $size --fixed-dt 0.02"*) ;; *) fail "the replay command leaves out the size or frame time: $replay" ;; esac
  # shellcheck disable=SC2086  # the command is written for a shell: split it as one
  eval "\"\$PLAYHOUSE\" $replay --seconds $seconds --dump \"\$work/odd-b.json\"" > /dev/null 2>&1 || fail "replay at $size"
  cmp -s "$work/odd-a.json" "$work/odd-b.json" || fail "the replay at $size ended in another state than the monkey's"
done
echo "monkey: ok ($scenes; the station's lift ridden with seed $rode; seeds independent; letterboxed at 16x16, 100x16, 4000x200)"
