#!/usr/bin/env bash
# Hostile command lines and files in place of the game's own: each run must end at once
# with a message naming what is wrong, never crash, hang or eat memory. Bounded: 20 s a
# run (then it is a hang) and 2 GB of memory (an RSS limit under AddressSanitizer).
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# (ldd into a file: grep -q would close the pipe early, and pipefail count that as "no".)
ldd "$PLAYHOUSE" > "$work/ldd.txt" 2>&1 || true
limited() {
  if grep -q libasan "$work/ldd.txt"; then
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=2048" timeout -s KILL 20 "$PLAYHOUSE" "$@"
  else
    (ulimit -v $((2 * 1024 * 1024)); exec timeout -s KILL 20 "$PLAYHOUSE" "$@")
  fi
}

# expected exit code, a text the output must hold, then the arguments
check() {
  local want=$1 text=$2
  shift 2
  set +e
  limited "$@" > "$work/out.txt" 2>&1 < /dev/null
  local code=$?
  set -e
  [ "$code" -ne 137 ] || fail "hang (killed after 20 s): $*"
  [ "$code" -eq "$want" ] || { cat "$work/out.txt"; fail "exit $code, wanted $want: $*"; }
  [ -z "$text" ] || grep -qF -- "$text" "$work/out.txt" || { cat "$work/out.txt"; fail "no \"$text\" in the output of: $*"; }
}

mkfifo "$work/pipe.txt"
echo '1e300 tap 10 10' > "$work/far.txt"
check 2 "/dev/zero: cannot be read (a device, not a regular file)" --headless --scene Demo --script /dev/zero
check 2 "pipe.txt: cannot be read (a pipe, not a regular file)" --headless --scene Demo --script "$work/pipe.txt"
check 2 "cannot be read (a folder, not a regular file)" --headless --scene Demo --script "$work"
check 2 "far.txt:1: expected a time in seconds from 0 to 1000000" --headless --scene Demo --script "$work/far.txt"
check 2 "--scene 99999999999: no build has that many scenes" --headless --scene 99999999999 --frames 1
check 2 "--scene: a scene name has at most 200 characters" --headless --scene "$(printf 'x%.0s' $(seq 1 251))" --frames 1
check 2 "--seconds needs a number of seconds from 0 to 1000000" --headless --scene Demo --seconds 1e308
check 2 "--fixed-dt needs seconds from 0.0001 to 1" --headless --scene Demo --fixed-dt 1e-300
check 2 "--frames needs a whole number" --headless --scene Demo --frames 36893488147419103232
check 2 "--seed needs a whole number" --headless --scene Demo --seed 18446744073709551616
check 2 "--size 10000x10000: expected WxH" --headless --scene Demo --frames 1 --size 10000x10000 --screenshot "$work/big.png"

# The largest picture the command line takes is drawn (8192 x 2048 pixels).
check 0 "" --headless --scene Demo --frames 1 --size 8192x2048 --screenshot "$work/wide.png"
[ "$(png_size "$work/wide.png")" = "8192x2048" ] || fail "the widest screenshot is $(png_size "$work/wide.png")"

# project.json as a pipe: the game starts with the default layers and says why.
cp -r "$root/assets" "$work/assets"
rm "$work/assets/project.json" && mkfifo "$work/assets/project.json"
PLAYHOUSE_ASSETS="$work/assets" check 1 "project.json: cannot be read (a pipe, not a regular file)" --validate
# Hostile pictures: a picture turned 10 degrees at 900 pixels (it crashed SDL's software renderer,
# reading outside its texture), one at scale 300, and a PNG whose data inflates far past its header.
folder() {  # DIR OBJECT: a minimal asset folder whose scene S holds a camera and OBJECT
  mkdir -p "$1/scenes" "$1/art"
  cp "$root/assets/project.json" "$1/"
  echo '{"scenes": ["S"]}' > "$1/build.json"
  printf '{"name": "S", "objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 6}]}, %s]}\n' "$2" > "$1/scenes/S.json"
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><rect width="200" height="200" fill="#c84"/></svg>' > "$1/art/box.svg"
}
for turned in "10 5" "45 300"; do
  read -r degrees scale <<<"$turned"
  folder "$work/turned" "{\"name\": \"P\", \"rotation\": [0, 0, $degrees], \"scale\": [$scale, $scale, 1], \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"art/box.svg\"}]}"
  PLAYHOUSE_ASSETS="$work/turned" check 0 "" --headless --scene S --frames 2 --screenshot "$work/turned.png"
  [ "$(png_size "$work/turned.png")" = "1920x1080" ] || fail "the turned picture's screenshot is $(png_size "$work/turned.png")"
done
folder "$work/bomb" '{"name": "P", "components": [{"type": "SpriteRenderer", "sprite": "art/bomb.png"}]}'
python3 -c "
import struct, zlib, sys
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
data = zlib.compress(bytes(64 << 20), 9)
sys.stdout.buffer.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 16, 16, 8, 6, 0, 0, 0)) + chunk(b'IDAT', data) + chunk(b'IEND', b''))" > "$work/bomb/art/bomb.png"
PLAYHOUSE_ASSETS="$work/bomb" check 1 'art/bomb.png' --validate
grep -qF 'inflates to more than the 1040 bytes a 16 x 16 picture has, in chunk 1 ("IDAT", at byte 33)' "$work/out.txt" ||
  { cat "$work/out.txt"; fail "the PNG bomb is not named with its chunk"; }
# Drawn, it is the missing-picture stand-in and the run goes on.
PLAYHOUSE_ASSETS="$work/bomb" check 0 "" --headless --scene S --frames 2 --screenshot "$work/bomb.png"
echo "hostile: ok"
