#!/usr/bin/env bash
# What a clean build costs: builds everything from an empty folder with the
# compiler cache off and prints the CPU and wall time, then the 20 compile
# steps and the 10 link steps that took longest (from ninja's log).
#   scripts/build-profile.sh [-jN] [BUILD_DIR]   (default: all cores, build-profile/)
# -jN: a machine shared with other builds gets a fair figure at fewer jobs.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=()
if [[ ${1:-} == -j* ]]; then
  jobs=("$1"); shift
fi
build=${1:-$top/build-profile}
rm -rf "$build"
CCACHE_DISABLE=1 VELTRIX_BUILD_DIR=$build bash "$top/scripts/build.sh" "${jobs[@]}" >"$build.log" 2>&1 || {
  tail -20 "$build.log"; exit 1; }
echo "BENCH build.cpu_s $(cat "$build/build_cpu_seconds") s"
echo "BENCH build.wall_s $(cat "$build/build_seconds") s"
# .ninja_log: start and end in ms, then the output; the last entry of an output counts.
# (sort -rn is left to finish: head closing the pipe early would end this
# script under pipefail.)
steps() {
  awk -F'\t' 'NR > 1 { t[$4] = $2 - $1 } END { for (o in t) printf "%8.1f s  %s\n", t[o] / 1000, o }' \
    "$build/.ninja_log" | grep -E "$1" | sort -rn | awk -v n="$2" 'NR <= n'
}
echo "The 20 longest compile steps:"
steps '\.o$' 20
echo "The 10 longest link steps:"
steps '( |/)(lib/[^/]*\.a|bin/[^/.]*|bin/[^/]*\.so|tests/[^/.]*|tests/[^/]*\.so|bench/[^/.]*)$' 10
