#!/usr/bin/env bash
# Runs one fuzz target for FUZZ_SMOKE_SECONDS (20 unless set) from its checked-in seeds, and
# fuzz/dict/NAME.dict when there is one. New inputs go to BUILD/smoke/NAME, never into fuzz/corpus/; a finding
# is kept in BUILD/findings/ and fails the run, which then prints the end of the fuzzer's log.
# usage: tools/fuzz_smoke.sh NAME BUILD
set -euo pipefail
name=$1
build=$(realpath "$2")
cd "$(dirname "$0")/.."
seconds=${FUZZ_SMOKE_SECONDS:-20}
rm -rf "$build/smoke/$name" && mkdir -p "$build/smoke/$name" "$build/findings"
dict=()
[ -f "fuzz/dict/$name.dict" ] && dict=("-dict=fuzz/dict/$name.dict")
log=$build/smoke/$name.log
if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "${dict[@]}" \
     -artifact_prefix="$build/findings/$name-" "$build/smoke/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
  echo "fuzz-smoke: $name: $(sed -n "s/^stat::number_of_executed_units: *//p" "$log") runs, no finding"
else
  echo "fuzz-smoke: $name FAILED; its log:" >&2
  tail -n 60 "$log" >&2
  exit 1
fi
