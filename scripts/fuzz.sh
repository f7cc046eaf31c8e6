#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them for FUZZ_SECONDS in all (default 300),
# shared equally between the targets, so adding one does not lengthen the run.
# Any crash or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
budget=${FUZZ_SECONDS:-300}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
shopt -s nullglob
targets=()
for f in build/fuzz/fuzz/*/fuzz_*; do
  if [ -x "$f" ]; then targets+=("$f"); fi
done
[ ${#targets[@]} -gt 0 ] || exit 0
seconds=$((budget / ${#targets[@]}))
[ $seconds -ge 1 ] || seconds=1
status=0
for f in "${targets[@]}"; do
  name=$(basename "$f")
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=fuzz/seeds/$name
  [ -d "$seeds" ] || seeds=
  echo "fuzz: $name for ${seconds}s"
  if ! "$f" -max_total_time="$seconds" -print_final_stats=0 "$corpus" $seeds >"build/fuzz/$name.log" 2>&1; then
    echo "fuzz: $name FAILED"; tail -n 40 "build/fuzz/$name.log"; status=1
  fi
done
exit $status
