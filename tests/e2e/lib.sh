# Helpers for the end-to-end checks: each check runs the real program.
# Usage in a check: source lib.sh; PLAYHOUSE=path/to/playhouse
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Width and height of a PNG file, from its IHDR chunk.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  echo "${w}x${h}"
}
# World position "x y" of the object whose path ends in /NAME (or is NAME) in a state dump.
dump_position() {
  awk -v name="$2" '
    /^          "path": / { split($0, q, "\""); p = q[4]
                            if (p == name || substr(p, length(p) - length(name)) == "/" name) {
                              getline; getline x; getline y; gsub(/[ ,]/, "", x); gsub(/[ ,]/, "", y)
                              print x, y; exit } }' "$1"
}
# Path of the object whose path ends in /NAME in a state dump.
dump_path() {
  awk -v name="$2" '
    /^          "path": / { split($0, q, "\""); p = q[4]
                            if (p == name || substr(p, length(p) - length(name)) == "/" name) { print p; exit } }' "$1"
}
# A script time that falls inside frame N of a headless run at 60 frames a second: a command
# or dump written at it is sent before frame N runs (a dump is written after frame N).
frame_time() { awk -v n="$1" 'BEGIN { printf "%.6f", (n - 0.25) / 60 }'; }
