#!/usr/bin/env bash
# The documented headless run writes a screenshot of the asked size and a state dump.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"

"$PLAYHOUSE" --headless --scene Demo --seconds 2 --screenshot "$work/out.png" --dump "$work/out.json" --offline \
  > "$work/log.txt" 2>&1 || { cat "$work/log.txt"; fail "the headless run failed"; }
[ -s "$work/out.png" ] || fail "no screenshot"
[ "$(png_size "$work/out.png")" = "1920x1080" ] || fail "screenshot is $(png_size "$work/out.png"), not 1920x1080"
grep -q '"Ball"' "$work/out.json" || fail "the dump lacks the scene's objects"

"$PLAYHOUSE" --headless --scene Demo --frames 3 --size 2048x1536 --screenshot "$work/tablet.png" > /dev/null 2>&1 \
  || fail "the tablet-sized run failed"
[ "$(png_size "$work/tablet.png")" = "2048x1536" ] || fail "tablet screenshot is $(png_size "$work/tablet.png")"

# A script drives the run; its screenshot and dump commands write files too.
cat > "$work/script.txt" <<'SCRIPT'
# tap the play button, then look
0.2 tap 960 990
0.5 screenshot SHOT
0.6 dump DUMP
SCRIPT
sed -i "s#SHOT#$work/mid.png#; s#DUMP#$work/mid.json#" "$work/script.txt"
"$PLAYHOUSE" --headless --scene Demo --script "$work/script.txt" > "$work/log2.txt" 2>&1 || { cat "$work/log2.txt"; fail "scripted run failed"; }
[ -s "$work/mid.png" ] && [ -s "$work/mid.json" ] || fail "script screenshot/dump missing"

# Bad command lines and scripts are refused with a message.
set +e
"$PLAYHOUSE" --headless --bogus > "$work/bad.txt" 2>&1; code=$?
set -e
[ "$code" -eq 2 ] && grep -q -- '--bogus' "$work/bad.txt" || fail "an unknown argument must exit 2 and be named"
echo "1 jump 3 4" > "$work/badscript.txt"
set +e
"$PLAYHOUSE" --headless --scene Demo --script "$work/badscript.txt" > "$work/bad2.txt" 2>&1; code=$?
set -e
[ "$code" -ne 0 ] && grep -q 'badscript.txt:1: unknown verb' "$work/bad2.txt" || fail "a bad script line must be named"
echo "headless demo: ok"
