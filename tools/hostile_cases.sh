#!/usr/bin/env bash
# Hostile content, command lines and files thrown at the program, one line each:
#   tools/hostile_cases.sh PLAYHOUSE [CASE...]
# For each case: the exit status (or "crash"/"hang"), wall seconds, peak memory and the
# first line the program printed. Every run is bounded: 30 s (then it counts as a hang)
# and 4 GB of address space (beyond it, allocation fails). Fixtures are built in a
# temporary folder; the shipped assets are copied, never changed.
# Used for the before/after figures of hostile input; tests/e2e/hostile.sh checks the
# same classes in ./test with small inputs.
set -uo pipefail
playhouse=$(realpath "${1:?usage: tools/hostile_cases.sh PLAYHOUSE [CASE...]}")
shift
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
limit_seconds=${HOSTILE_SECONDS:-30}
limit_kb=$((4 * 1024 * 1024))

# A minimal asset folder: project.json, build.json with scene S, and the scene's objects ($2, JSON array items).
assets() {
  local dir=$work/$1
  mkdir -p "$dir/scenes" "$dir/prefabs" "$dir/animations" "$dir/art"
  cp "$root/assets/project.json" "$dir/"
  echo '{"scenes": ["S"]}' >"$dir/build.json"
  printf '{"name": "S", "objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 6}]}%s]}\n' "${2:+, $2}" >"$dir/scenes/S.json"
  echo "$dir"
}

# name  env-assets-dir-or-"-"  args...
run() {
  local name=$1 dir=$2
  shift 2
  local out=$work/$name.out
  local start end status
  start=$(date +%s.%N)
  (
    # AddressSanitizer reserves terabytes of address space: it gets an RSS limit instead.
    if ldd "$playhouse" 2>/dev/null | grep -c libasan >/dev/null; then
      export ASAN_OPTIONS=hard_rss_limit_mb=$((limit_kb / 1024)):detect_leaks=0
    else
      ulimit -v "$limit_kb"
    fi
    if [ "$dir" != - ]; then export PLAYHOUSE_ASSETS=$dir; fi
    exec /usr/bin/time -f '%M' -o "$work/$name.mem" timeout -s KILL "$limit_seconds" "$playhouse" "$@"
  ) >"$out" 2>&1 </dev/null
  status=$?
  end=$(date +%s.%N)
  local kb
  kb=$(tail -n 1 "$work/$name.mem" 2>/dev/null | grep -o '^[0-9]*$' || echo 0)
  local what="exit $status"
  if [ "$status" -eq 137 ]; then what="hang(killed at ${limit_seconds}s)"
  elif [ "$status" -ge 128 ]; then what="crash(signal $((status - 128)))"
  elif grep -q "Command terminated by signal" "$work/$name.mem" 2>/dev/null; then
    what="crash($(grep -o 'signal [0-9]*' "$work/$name.mem" | head -n 1))"
  fi
  local line
  line=$(grep -v '^\[info\]' "$out" | grep -v 'Command terminated' | head -n 1 | cut -c 1-150)
  printf '%-22s %-22s %7.2f s %8.1f MB  %s\n' "$name" "$what" "$(echo "$end - $start" | bc)" "$(echo "$kb / 1024" | bc -l)" "$line"
}
only="$*"
want() { [ -z "$only" ] || grep -qw "$1" <<<"$only"; }

# ---- content ----
if want anim_1e999; then
  d=$(assets anim_1e999 '{"name": "A", "components": [{"type": "Animator", "controller": "animations/bad.json"}]}')
  echo '{"states": [{"clip": {"length": 1e999, "curves": []}}]}' >"$d/animations/bad.json"
  run anim_1e999 "$d" --validate
fi
if want anim_partial; then
  d=$(assets anim_partial '{"name": "A", "components": [{"type": "Animator", "controller": "animations/part.json"}]}')
  echo '{"states": [{"clip": {"length": 1, "curves": [{"path": "", "property": "nonsense", "keys": [[0, 1]]}]}}]}' >"$d/animations/part.json"
  run anim_partial "$d" --validate
fi
if want prefab_chain; then
  d=$(assets prefab_chain '{"prefab": "prefabs/p0.json"}')
  for i in $(seq 0 4999); do echo "{\"name\": \"p$i\", \"children\": [{\"prefab\": \"prefabs/p$((i + 1)).json\"}]}" >"$d/prefabs/p$i.json"; done
  echo '{"name": "end"}' >"$d/prefabs/p5000.json"
  run prefab_chain "$d" --validate
fi
if want prefab_deep; then
  d=$(assets prefab_deep '{"prefab": "prefabs/q0.json"}')
  for i in $(seq 0 199); do
    inner="{\"prefab\": \"prefabs/q$((i + 1)).json\"}"
    for k in $(seq 1 59); do inner="{\"name\": \"l$k\", \"children\": [$inner]}"; done
    echo "$inner" >"$d/prefabs/q$i.json"
  done
  echo '{"name": "end"}' >"$d/prefabs/q200.json"
  run prefab_deep "$d" --validate
fi
if want amplify; then
  d=$(assets amplify '{"prefab": "prefabs/a.json"}')
  kids() { local p=$1 n=$2 s=""; for i in $(seq 1 "$n"); do s+="${s:+, }{\"prefab\": \"prefabs/$p.json\"}"; done; echo "$s"; }
  echo '{"name": "c"}' >"$d/prefabs/c.json"
  echo "{\"name\": \"b\", \"children\": [$(kids c 100)]}" >"$d/prefabs/b.json"
  echo "{\"name\": \"m\", \"children\": [$(kids b 100)]}" >"$d/prefabs/m.json"
  echo "{\"name\": \"a\", \"children\": [$(kids m 100)]}" >"$d/prefabs/a.json"
  run amplify "$d" --validate
fi
if want project_dir; then
  d=$(assets project_dir)
  rm "$d/project.json" && mkdir "$d/project.json"
  run project_dir "$d" --validate
fi
if want fifo_anim; then
  d=$(assets fifo_anim '{"name": "A", "components": [{"type": "Animator", "controller": "animations/pipe.json"}]}')
  mkfifo "$d/animations/pipe.json"
  run fifo_anim "$d" --validate
fi
if want fifo_project; then
  d=$(assets fifo_project)
  rm "$d/project.json" && mkfifo "$d/project.json"
  run fifo_project "$d" --validate
fi
if want zero_anim; then
  d=$(assets zero_anim '{"name": "A", "components": [{"type": "Animator", "controller": "animations/zero.json"}]}')
  ln -s /dev/zero "$d/animations/zero.json"
  run zero_anim "$d" --validate
fi
png_header() {  # width height: a PNG signature and IHDR only
  python3 -c "
import struct, sys, zlib
w, h = int(sys.argv[1]), int(sys.argv[2])
ihdr = struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)
sys.stdout.buffer.write(b'\x89PNG\r\n\x1a\n' + struct.pack('>I', 13) + b'IHDR' + ihdr + struct.pack('>I', zlib.crc32(b'IHDR' + ihdr)))" "$1" "$2"
}
sprite_scene() {  # picture scale
  echo "{\"name\": \"P\", \"scale\": [$2, $2, 1], \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"$1\"}]}"
}
if want png_huge; then
  d=$(assets png_huge "$(sprite_scene art/huge.png 1)")
  png_header 20000 20000 >"$d/art/huge.png"
  run png_huge "$d" --validate
fi
if want png_truncated; then
  d=$(assets png_truncated "$(sprite_scene art/cut.png 1)")
  python3 -c "
import struct, zlib, sys
raw = b''.join(b'\x00' + b'\x80\x40\x20\xff' * 64 for _ in range(64))
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 64, 64, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
sys.stdout.buffer.write(png[:len(png) // 2])" >"$d/art/cut.png"
  run png_truncated "$d" --validate
fi
if want png_bomb; then
  # 16 x 16 pixels in the header; the data inflates to 1 GB.
  d=$(assets png_bomb "$(sprite_scene art/bomb.png 1)")
  python3 -c "
import struct, zlib, sys
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
z = zlib.compressobj(9)
data = b''.join(z.compress(bytes(1 << 20)) for _ in range(1024)) + z.flush()
sys.stdout.buffer.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 16, 16, 8, 6, 0, 0, 0)) + chunk(b'IDAT', data) + chunk(b'IEND', b''))" >"$d/art/bomb.png"
  run png_bomb "$d" --validate
  run png_bomb_drawn "$d" --headless --scene S --frames 2 --screenshot "$work/shot.png"
fi
if want png_short_data; then
  # Whole chunks with right checksums, but half the rows the header promises.
  d=$(assets png_short_data "$(sprite_scene art/short.png 1)")
  python3 -c "
import struct, zlib, sys
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
raw = b''.join(b'\x00' + b'\x80\x40\x20\xff' * 64 for _ in range(32))
sys.stdout.buffer.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 64, 64, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))" >"$d/art/short.png"
  run png_short_data "$d" --validate
fi
turned_scene() {  # picture x y degrees scale
  echo "{\"name\": \"P\", \"position\": [$2, $3], \"rotation\": [0, 0, $4], \"scale\": [$5, $5, 1], \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"$1\"}]}"
}
for turned in "turned_900px 0 0 10 5" "turned_offscreen 5 3 10 20" "turned_scale300 0 0 45 300" "turned_far 1e6 0 45 1"; do
  read -r name x y deg scale <<<"$turned"
  if want "sprite_$name"; then
    d=$(assets "sprite_$name" "$(turned_scene art/box.svg "$x" "$y" "$deg" "$scale")")
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><rect width="200" height="200" fill="#c84"/><circle cx="100" cy="100" r="60" fill="#48c"/></svg>' >"$d/art/box.svg"
    run "sprite_$name" "$d" --headless --scene S --frames 2 --screenshot "$work/shot.png"
  fi
done
if want sprite_scale300; then
  d=$(assets sprite_scale300 "$(sprite_scene art/box.svg 300)")
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><rect width="200" height="200" fill="#c84"/></svg>' >"$d/art/box.svg"
  run sprite_scale300 "$d" --headless --scene S --frames 2 --screenshot "$work/shot.png"
fi
if want svg_dash; then
  d=$(assets svg_dash "$(sprite_scene art/dash.svg 1)")
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><path d="M0 0 L200 200 L0 200 L200 0 Z" stroke="#000" stroke-width="2" stroke-dasharray="0.00001"/></svg>' >"$d/art/dash.svg"
  run svg_dash "$d" --headless --scene S --frames 2 --screenshot "$work/shot.png"
fi
if want big_scene; then
  d=$(assets big_scene)
  python3 -c "
import json
objs = [{'name': 'Main Camera', 'tag': 'MainCamera', 'position': [0, 0, -10], 'components': [{'type': 'Camera'}]}]
objs += [{'name': 'o%d' % i} for i in range(400000)]
print(json.dumps({'name': 'S', 'objects': objs}))" >"$d/scenes/S.json"
  run big_scene "$d" --validate
fi
if want build_names; then
  d=$(assets build_names)
  python3 -c "
import json
print(json.dumps({'scenes': ['S'] + ['n%d' % i for i in range(200000)]}))" >"$d/build.json"
  run build_names "$d" --validate
fi
if want many_refs; then
  d=$(assets many_refs)
  python3 -c "
import json
objs = [{'name': 'Main Camera', 'tag': 'MainCamera', 'position': [0, 0, -10], 'components': [{'type': 'Camera'}]}]
objs += [{'name': 'o%d' % i} for i in range(80000)]
objs += [{'name': 'R', 'components': [{'type': 'IkChain', 'bones': ['o%d' % i for i in range(0, 80000)]}]}]
print(json.dumps({'name': 'S', 'objects': objs}))" >"$d/scenes/S.json"
  run many_refs "$d" --validate
fi
if want polygon_two; then
  d=$(assets polygon_two '{"name": "P", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 1]]}]}')
  run polygon_two "$d" --validate
fi
if want enum_negative; then
  d=$(assets enum_negative '{"name": "B", "components": [{"type": "Rigidbody2D", "bodyType": -1}]}')
  run enum_negative "$d" --validate
fi

# ---- the command line ----
want scene_huge_index && run scene_huge_index - --headless --scene 99999999999 --frames 1
want scene_long_name && run scene_long_name - --headless --scene "$(printf 'x%.0s' $(seq 1 251))" --frames 1
want seconds_1e308 && run seconds_1e308 - --headless --scene Demo --seconds 1e308
want fixed_dt_tiny && run fixed_dt_tiny - --headless --scene Demo --fixed-dt 1e-300 --seconds 1
want frames_65bit && run frames_65bit - --headless --scene Demo --frames 36893488147419103232
want size_10000 && run size_10000 - --headless --scene Demo --frames 1 --size 10000x10000 --screenshot "$work/big.png"
if want script_zero; then run script_zero - --headless --scene Demo --script /dev/zero; fi
if want script_dir; then run script_dir - --headless --scene Demo --script "$work"; fi
if want script_time; then
  echo '1e300 tap 10 10' >"$work/time.txt"
  run script_time - --headless --scene Demo --script "$work/time.txt"
fi
exit 0
