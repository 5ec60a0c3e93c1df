#!/usr/bin/env bash
# Dressing a character in the laundry, played from laundry_session.txt: take the officer out of
# the bar, open the wardrobe's door, drop the red dress on the officer. The officer then wears
# the red dress (outfit 1) and the garment holds the outfit the officer wore (0), folded.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")

sed "s#SHOT#$work/dressed.png#; s#DUMP#$work/end.json#" "$here/laundry_session.txt" > "$work/script.txt"
"$PLAYHOUSE" --headless --scene Laundry --script "$work/script.txt" --seconds 7.5 --offline > "$work/log.txt" 2>&1 \
  || { cat "$work/log.txt"; fail "the laundry session did not run"; }
if grep -q '^\[error\]' "$work/log.txt"; then grep '^\[error\]' "$work/log.txt"; fail "the session logged errors"; fi
[ -s "$work/dressed.png" ] || fail "no screenshot"
grep -q '^\[info\] Changing Clothes' "$work/log.txt" || fail "the dress was not put on the officer"

# The value of a field of the object at PATH, as the dump writes it (components come before the path).
field() {
  awk -v path="$2" -v key="\"$3\":" '
    /^          "path": / { split($0, q, "\""); if (q[4] == path) { print last; exit } ; last = "" }
    index($0, key) { v = $0; sub(/.*: /, "", v); sub(/,$/, "", v); last = v }' "$1"
}
officer=$(dump_path "$work/end.json" Officer)
[ -n "$officer" ] || fail "no officer in the dump"
[ "$(field "$work/end.json" "$officer" currentDressNumber)" = 1 ] || fail "the officer does not wear dress 1"
dress=$(dump_path "$work/end.json" RedDress)
[ "$(field "$work/end.json" "$dress" currentIndexHolding)" = 0 ] || fail "the red dress does not hold the officer's old outfit 0"
statics=$(sed -n '/^  "statics": {/,$p' "$work/end.json" | tr -d ' \n')
case "$statics" in *'"selectedItem":null,"stop":false}'*) ;; *) fail "ItemMover is still holding or busy";; esac
