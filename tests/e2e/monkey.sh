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
echo "monkey: ok ($scenes)"
