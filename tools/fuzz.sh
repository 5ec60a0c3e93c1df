#!/usr/bin/env bash
# Builds the libFuzzer fuzzers (fuzz/) with clang into build/fuzz and runs each
# for a bounded time:  tools/fuzz.sh [SECONDS]   (default 20 s per fuzzer).
# The long run is tools/fuzz.sh 3600. Each fuzzer starts from its seed corpus
# under fuzz/corpus/ and keeps what it finds in build/fuzz/corpus/ (not committed).
# Prints one line per fuzzer; exits non-zero if any finds a crash, a sanitizer
# report, a slow input or runaway memory, saving the input under build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-20}
case "$seconds" in '' | *[!0-9]*) echo "usage: tools/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac

out=$root/build/fuzz
mkdir -p "$out/crashes" "$out/logs"
if [ ! -f "$out/build.ninja" ]; then
  cmake -S fuzz -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$out/logs/configure.log" 2>&1 ||
    { cat "$out/logs/configure.log" >&2; echo "fuzz: configuring the fuzzers failed" >&2; exit 1; }
fi
cmake --build "$out" -j "${FUZZ_JOBS:-$(nproc)}" >"$out/logs/build.log" 2>&1 ||
  { tail -n 60 "$out/logs/build.log" >&2; echo "fuzz: building the fuzzers failed (full log: $out/logs/build.log)" >&2; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Log lines that escape the fuzzers' capture would only slow the run.
unset PLAYHOUSE_LOG_ECHO

failed=0
dict=$root/fuzz/json.dict
# name  binary  seed folders (the dictionary: $dict, empty for none)
run() {
  local name=$1 binary=$2; shift 2
  local work=$out/corpus/$name log=$out/logs/$name.log
  mkdir -p "$work" "$out/crashes/$name"
  local status=0
  "$out/$binary" "$work" "$@" \
    ${dict:+-dict="$dict"} -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$out/crashes/$name/" >"$log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  local artifact
  artifact=$(grep -o 'Test unit written to [^ ]*' "$log" | tail -n 1 | sed 's/Test unit written to //' || true)
  if [ "$status" -eq 0 ] && [ -z "$artifact" ]; then
    echo "fuzz $name: ok, ${runs:-?} inputs in ${seconds} s, corpus $(ls "$work" | wc -l) files"
  else
    failed=1
    local what
    what=$(grep -m 1 -oE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer): [a-z-]+[^ ]*|runtime error: .*|==[0-9]+== ERROR: .*' "$log" | head -n 1 || true)
    echo "fuzz $name: FAILED (${what:-exit status $status}); log $log"
    if [ -n "$artifact" ]; then
      echo "  input saved to $artifact"
      echo "  reproduce: $out/$binary $artifact"
    fi
  fi
}

run scene_loader scene_loader_fuzzer "$root/fuzz/corpus/scenes" "$root/assets/scenes" "$root/assets/prefabs"
run stored_settings stored_settings_fuzzer "$root/fuzz/corpus/settings"
dict="" run picture picture_fuzzer "$root/fuzz/corpus/pictures"
exit "$failed"
