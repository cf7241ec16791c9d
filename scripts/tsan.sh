#!/usr/bin/env bash
# Builds the threaded modules with ThreadSanitizer into build-tsan (or
# $VELTRIX_TSAN_DIR) and runs their tests there; fails on any report.
# The threaded modules: the main-thread queue, the local-socket road, the
# driver and its service, the automation endpoint, the CAN access client and
# the driver libraries over it, the connections' receive path, the trace, the
# J1939 nodes, the driver's C library and the script engine (workers,
# interrupts). A module added later puts its test program in the list below.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VELTRIX_TSAN_DIR:-$top/build-tsan}
targets=(test_platform_threads test_platform_ipc test_platform_driver veltrix-driver-service
         test_platform_com com_endpoint_peer test_busaccess_mivo4_client test_busaccess_mivo4_core
         test_platform_busapi2 test_platform_busapi4 test_veltrix_connections test_veltrix_trace
         test_addins_j1939 test_mivoapi MivoApi test_platform_script test_scriptmodule_host veltrix_test_comserver)
# VELTRIX_TSAN_TARGETS: a smaller set (space separated) for a quick look.
if [ -n "${VELTRIX_TSAN_TARGETS:-}" ]; then
  read -r -a targets <<<"$VELTRIX_TSAN_TARGETS"
fi
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=true
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRIX_SANITIZE=thread >/dev/null || exit 1
# Only what these tests need is built.
existing=()
for t in "${targets[@]}"; do
  if ninja -C "$build" -t query "$t" >/dev/null 2>&1; then existing+=("$t"); fi
done
cmake --build "$build" --target "${existing[@]}" -- -j"${VELTRIX_JOBS:-$(nproc)}" || exit 1
# halt_on_error: a race fails its test at once; second_deadlock_stack names both lock orders.
# log_path: every process writes its reports into one folder, also the driver
# service, which runs in the background with its standard error on /dev/null
# (a race there would otherwise only show as the clients' time-outs).
reports=$build/tsan-reports
rm -rf "$reports"
mkdir -p "$reports"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:log_path=$reports/tsan:suppressions=$top/scripts/tsan.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen
passed=0
failed=0
for t in "${existing[@]}"; do
  # Helper programs (the endpoint's peer, the test server) are built for the
  # tests that start them; they are no tests of their own.
  case $t in test_*) ;; *) continue ;; esac
  exe=$build/tests/$t
  [ -x "$exe" ] || continue
  log=$build/tsan-$t.log
  VELTRIX_TEST_BIN=$build/bin "$exe" >"$log" 2>&1
  rc=$?
  # Reports of this program and of the processes it started.
  mine=$build/tsan-reports-$t
  rm -rf "$mine"
  if ls "$reports"/* >/dev/null 2>&1; then
    mkdir -p "$mine"
    mv "$reports"/* "$mine"/
    rc=1
  fi
  if [ "$rc" -eq 0 ]; then
    passed=$((passed + 1))
    echo "tsan: $t passed"
  else
    failed=$((failed + 1))
    echo "tsan: $t FAILED (log: $log)"
    grep -hE 'WARNING: ThreadSanitizer|SUMMARY|\[  FAILED  \]' "$log" "$mine"/* 2>/dev/null | head -20
  fi
done
echo "tsan: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
