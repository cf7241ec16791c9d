#!/usr/bin/env bash
# Configures and builds the whole suite into build/ (or $VELTRIX_BUILD_DIR).
# Writes the wall-clock build time to <build>/build_seconds and the CPU time
# (user + system of every process it ran) to <build>/build_cpu_seconds.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_BASEDIR=$top
export CCACHE_NOHASHDIR=true
# No mtime/ctime sloppiness: a header edited while a unit that includes it
# compiles would otherwise file the old object under the new header's hash.
export CCACHE_SLOPPINESS=pch_defines,time_macros
# The plain, sanitizer and fuzzer builds share the cache: room for all three.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-12G}
mkdir -p "$CCACHE_DIR"
start=$(date +%s)
# VELTRIX_CMAKE_ARGS: further configure options (the sanitizer builds use it).
# shellcheck disable=SC2086
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Release} ${VELTRIX_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -- -j"$(nproc)" "$@"
echo $(( $(date +%s) - start )) > "$build/build_seconds"
# The second line of `times`: user and system time of the finished children.
# Written to a file first: in a pipeline `times` would run in a subshell,
# whose children are none of the build's.
times > "$build/build_times"
sed -n 2p "$build/build_times" | awk '{ n = 0; for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); n += t[1] * 60 + t[2] }
  printf "%d\n", n }' > "$build/build_cpu_seconds"
