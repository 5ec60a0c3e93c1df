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
set +e
PLAYHOUSE_ASSETS="$work/assets" "$PLAYHOUSE" --validate > "$work/bad.txt" 2>&1
code=$?
set -e
[ "$code" -eq 1 ] || { cat "$work/bad.txt"; fail "a broken scene must exit 1, got $code"; }
grep -q 'scenes/Demo.json: /objects/[0-9]*/children/[0-9]*/components/[0-9]*/targetGraphic: no object at "Canvas/No Such Button"' "$work/bad.txt" \
  || { cat "$work/bad.txt"; fail "the error must name the file and the JSON path"; }
echo "validate: ok"
