#!/usr/bin/env bash
# Runs the fuzz targets from their corpora: scripts/fuzz.sh [TARGET] [SECONDS]
#   TARGET   one of build/fuzz/fuzz_* without the prefix, or "all" (default)
#   SECONDS  how long each target runs (default 60)
# New inputs that find new paths go to build/fuzz/corpus/<target> (the
# committed seeds in tools/fuzz/corpus stay as they are); a crash, leak or
# time-out leaves its input in build/fuzz/artifacts/<target>/ and fails the run.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
target=${1:-all}
seconds=${2:-60}
fuzz=$build/fuzz
seeds=$top/tools/fuzz/corpus
if ! ls "$fuzz"/fuzz_* >/dev/null 2>&1; then
  echo "fuzz: no fuzz targets in $fuzz (is clang installed and the suite built?)" >&2
  exit 1
fi
if [ "$target" = all ]; then
  targets=$(cd "$fuzz" && ls fuzz_* | sed 's/^fuzz_//')
else
  targets=$target
fi
failed=0
passed=0
for t in $targets; do
  exe=$fuzz/fuzz_$t
  if [ ! -x "$exe" ]; then
    echo "fuzz: no target $t" >&2
    failed=$((failed + 1))
    continue
  fi
  mkdir -p "$fuzz/corpus/$t" "$fuzz/artifacts/$t"
  log=$fuzz/artifacts/$t/last.log
  echo "fuzz: $t for ${seconds}s"
  # Readers whose faults need large inputs (deep nesting, many nested
  # arrays) get room for them; the others keep libFuzzer's default length.
  maxlen=()
  case $t in
    projectfile|remotewire) maxlen=(-max_len=262144) ;;
  esac
  # -timeout: one input taking longer than that is a hang; -rss_limit_mb: a
  # reader that asks for memory without bound is a fault too.
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 LSAN_OPTIONS=suppressions=$top/tools/fuzz/lsan.supp \
    "$exe" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 "${maxlen[@]}" \
    -artifact_prefix="$fuzz/artifacts/$t/" "$fuzz/corpus/$t" "$seeds/$t" >"$log" 2>&1
  rc=$?
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$log" | sed "s/^/fuzz: $t /"
  if [ $rc -ne 0 ]; then
    echo "fuzz: $t FAILED (exit $rc); the input is in $fuzz/artifacts/$t/"
    grep -E 'ERROR|SUMMARY|==[0-9]+==' "$log" | head -20
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
