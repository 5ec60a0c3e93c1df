#!/usr/bin/env bash
# The fridge, played from fridge_session.txt: open it, put the cake from the second table
# on its bottom shelf, shut it (the cake hidden and out of reach), open it again (the cake
# can be taken), and carry the cake back to the table.
PLAYHOUSE=$1
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")

sed "s#DUMP1#$work/shut.json#; s#DUMP2#$work/open.json#; s#DUMP3#$work/end.json#" \
  "$here/fridge_session.txt" > "$work/script.txt"
"$PLAYHOUSE" --headless --scene Kitchen --script "$work/script.txt" --seconds 9 --offline > "$work/log.txt" 2>&1 \
  || { cat "$work/log.txt"; fail "the fridge session did not run"; }
if grep -q '^\[error\]' "$work/log.txt"; then grep '^\[error\]' "$work/log.txt"; fail "the session logged errors"; fi

# The cake's entry in a dump: its drag flag and whether it is shown.
cake() {
  awk '/^          "path": "Level0\/Fridge\/BottomShelf\/P[01]\/Cake"/ { found = NR }
       { line[NR] = $0 }
       END { if (!found) { print "missing"; exit }
             for (i = found - 40; i < found + 20; i++) {
               if (line[i] ~ /"isAllowToDrag"/) drag = line[i]
               if (i > found && line[i] ~ /"activeInHierarchy"/) { shown = line[i]; break } }
             gsub(/[ ,]/, "", drag); gsub(/[ ,]/, "", shown); print drag, shown }' "$1"
}
[ "$(cake "$work/shut.json")" = '"isAllowToDrag":false "activeInHierarchy":false' ] \
  || fail "in the shut fridge the cake should be hidden and out of reach: $(cake "$work/shut.json")"
[ "$(cake "$work/open.json")" = '"isAllowToDrag":true "activeInHierarchy":true' ] \
  || fail "in the opened fridge the cake should be shown and draggable: $(cake "$work/open.json")"
[ "$(dump_path "$work/end.json" Cake)" = "Level0/Table2/Points/P1/Cake" ] \
  || fail "the cake was not carried back to the table (it is at $(dump_path "$work/end.json" Cake))"
statics=$(sed -n '/^  "statics": {/,$p' "$work/end.json" | tr -d ' \n')
case "$statics" in *'"selectedItem":null,"stop":false}'*) ;; *) fail "ItemMover is still holding or busy";; esac
