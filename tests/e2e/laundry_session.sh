#!/usr/bin/env bash
# Dressing a character in the laundry, played from laundry_session.txt: take the officer out of
# the bar, open the wardrobe's door, drop the red dress on the officer. The officer then wears
# the red dress (outfit 1) and the garment holds the outfit the officer wore (0), folded.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")

sed "s#SHOT2#$work/hung.png#; s#SHOT#$work/dressed.png#; s#DUMP2#$work/hung.json#; s#DUMP#$work/end.json#" \
  "$here/laundry_session.txt" > "$work/script.txt"
"$PLAYHOUSE" --headless --scene Laundry --script "$work/script.txt" --seconds 10.8 --offline > "$work/log.txt" 2>&1 \
  || { cat "$work/log.txt"; fail "the laundry session did not run"; }
if grep -q '^\[error\]' "$work/log.txt"; then grep '^\[error\]' "$work/log.txt"; fail "the session logged errors"; fi
[ -s "$work/dressed.png" ] && [ -s "$work/hung.png" ] || fail "no screenshot"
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

# On the clothes line: the jumper hangs from the middle hanger's hook, at its centre, unfolded.
python3 - "$work/hung.json" > "$work/hung.txt" <<'PY' || { cat "$work/hung.txt"; fail "the jumper does not hang on the hanger"; }
import json, sys
found = {}
def walk(o):
    found[o["path"]] = o
    for c in o.get("children", []):
        walk(c)
for scene in json.load(open(sys.argv[1]))["scenes"]:
    for o in scene["objects"]:
        walk(o)
jumper = found.get("Level0/ClothesLine/Hanger1/Hook/StripedJumper")
if not jumper:
    sys.exit(print("the jumper is at " + next((p for p in found if p.endswith("/StripedJumper")), "nowhere")) or 1)
picture = next(c["fields"]["sprite"]["path"] for c in jumper["components"] if c["type"] == "SpriteRenderer")
bad = []
if any(abs(v) > 0.01 for v in jumper["localPosition"][:2]):
    bad.append("not at the hook: %s" % jumper["localPosition"])
if "folded" in picture:
    bad.append("shown folded: " + picture)
statics = json.load(open(sys.argv[1]))["statics"]
if statics["ItemMover"]["selectedItem"] is not None or statics["ItemMover"]["stop"]:
    bad.append("ItemMover is still holding or busy")
for b in bad:
    print(b)
sys.exit(1 if bad else 0)
PY
echo "laundry session: ok"
