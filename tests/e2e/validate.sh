#!/usr/bin/env bash
# --validate passes on the shipped assets and fails, naming file and place, on a broken scene.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

"$PLAYHOUSE" --validate > "$work/ok.txt" 2>&1 || { cat "$work/ok.txt"; fail "the shipped assets do not validate"; }

cp -r "$root/assets" "$work/assets"
python_free_edit() {  # make one reference of the demo scene point at nothing
  sed -i 's#"targetGraphic": "Canvas/Play Button"#"targetGraphic": "Canvas/No Such Button"#' "$work/assets/scenes/Demo.json"
}
python_free_edit
# refused ASSETS PATTERN WHAT: validating the assets under ASSETS exits 1 with an error matching PATTERN.
refused() {
  local code=0
  PLAYHOUSE_ASSETS="$1" "$PLAYHOUSE" --validate > "$1.txt" 2>&1 || code=$?
  [ "$code" -eq 1 ] || { cat "$1.txt"; fail "$3 must fail the validation (exit 1), got $code"; }
  grep -q "$2" "$1.txt" || { cat "$1.txt"; fail "the error about $3 must name the file, the JSON path and the object"; }
}
refused "$work/assets" 'scenes/Demo.json: /objects/[0-9]*/children/[0-9]*/components/[0-9]*/targetGraphic: no object at "Canvas/No Such Button"' \
  "a broken reference"
# Every item and hand of the kitchen is big enough for a child's finger (other rooms are
# told by the same warning).
if grep -q 'Kitchen.json: .*rule "touch targets"' "$work/ok.txt"; then
  grep 'Kitchen.json: .*rule "touch targets"' "$work/ok.txt"; fail "a kitchen item or hand is too small to touch"; fi

# Nor is anything in the station: the vending machine's drinks, the lift's buttons.
if grep -q 'Station.json: .*warning' "$work/ok.txt"; then
  grep 'Station.json: .*warning' "$work/ok.txt"; fail "the station has a warning"; fi

# A station whose lift buttons on the cells floor overlap is refused, naming the file, the place and the button.
cp -r "$root/assets" "$work/lift"
python3 - "$work/lift/scenes/Station.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
level1 = next(o for o in d["objects"] if o["name"] == "Level1")
up = next(o for o in level1["children"] if o["name"] == "LiftUp")
down = next(o for o in level1["children"] if o["name"] == "LiftDown")
down["position"] = list(up["position"])
json.dump(d, open(sys.argv[1], "w"), indent=1)
PY
refused "$work/lift" 'scenes/Station.json: /objects/[0-9]*/children/[0-9]*: the lift.s up and down buttons overlap.*rule "lift", at "Level1/LiftDown"' \
  "overlapping lift buttons"

# A spoon too small to touch is a warning that names the place; the content still validates.
cp -r "$root/assets" "$work/small"
sed -i 's#"fields": {"size": \[1.1, 1.5\], "offset": \[0, 0.75\]}#"fields": {"size": [0.6, 1.5], "offset": [0, 0.75]}#' "$work/small/scenes/Kitchen.json"
PLAYHOUSE_ASSETS="$work/small" "$PLAYHOUSE" --validate > "$work/small.txt" 2>&1 \
  || { cat "$work/small.txt"; fail "a warning must not fail the validation"; }
grep -q 'scenes/Kitchen.json: /objects/[0-9/a-z]*: warning: this item is a touch target of 1.10 world units across.*rule "touch targets", at "Level0/Counter/Points/P[34]/\(Fork\|Spoon\)"' "$work/small.txt" \
  || { cat "$work/small.txt"; fail "the touch-target warning must name the file, the JSON path and the item"; }
echo "validate: ok"
