#!/usr/bin/env bash
# Builds the threaded modules with ThreadSanitizer into build-tsan (or
# $VELTRIX_TSAN_DIR) and runs their tests there; fails on any report.
# The threaded modules: the main-thread queue, the local-socket road, the
# driver and its service, the automation endpoint, the CAN access client, its
# server and the driver libraries over it, the driver interface library
# MivoApi, the connections' receive path, the trace, the J1939 engine and its
# add-in, the script engine (workers, interrupts) and the macros' worker
# threads, the plot channels' stores and the chart's render thread, the DBC
# reader's worker and the DBC window that loads and writes on it, the symbol
# editor's model, whose dropped files are freed on a thread of their own. A module added
# later puts its test program in the list below.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VELTRIX_TSAN_DIR:-$top/build-tsan}
targets=(test_platform_threads test_platform_ipc test_platform_driver veltrix-driver-service
         test_platform_com com_endpoint_peer test_busaccess_mivo4_client test_busaccess_mivo4_core
         test_busaccess_mivo4_server Mivo4
         test_platform_busapi2 test_platform_busapi4 test_veltrix_connections test_veltrix_trace test_addins_plot_model
         test_addins_j1939 test_addins_j1939_server J1939AddIn j1939_incomplete_mivoapi
         test_mivoapi MivoApi test_platform_script test_scriptmodule ScriptModule test_scriptmodule_host
         veltrix_test_comserver test_veltrix_macros test_veltrix_stdmacros test_veltrix_stdmacros_files
         test_addins_plot_chart test_addins_plot_addin test_symedit_convert test_addins_dbc_core test_addins_dbc_ui
         test_symedit_model)
# --steps: only configure and print the build steps still to do (CI's
# budget, scripts/ci-budget.sh, weighs the stage by them).
# VELTRIX_TSAN_BUILD_SECONDS: the build stops after that long (CI's time),
# and the stage is then left out, named in the log.
# VELTRIX_TSAN_TARGETS: a smaller set (space separated) for a quick look.
if [ -n "${VELTRIX_TSAN_TARGETS:-}" ]; then
  read -r -a targets <<<"$VELTRIX_TSAN_TARGETS"
fi
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=true
# As in scripts/build.sh: no mtime sloppiness, so a header edited during a
# build files no stale object.
export CCACHE_SLOPPINESS=pch_defines,time_macros
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRIX_SANITIZE=thread >/dev/null || exit 1
# Only what these tests need is built.
existing=()
for t in "${targets[@]}"; do
  if ninja -C "$build" -t query "$t" >/dev/null 2>&1; then existing+=("$t"); fi
done
if [ "${1:-}" = --steps ]; then
  . "$top/scripts/ci-budget.sh"
  ci_steps_to_do "$build" "${existing[@]}"
  exit 0
fi
build_started=$(date +%s)
limit_build=()
[ -n "${VELTRIX_TSAN_BUILD_SECONDS:-}" ] && limit_build=(timeout "$VELTRIX_TSAN_BUILD_SECONDS")
"${limit_build[@]}" cmake --build "$build" --target "${existing[@]}" -- -j"${VELTRIX_JOBS:-$(nproc)}"
rc=$?
if [ "$rc" -eq 124 ] && [ -n "${VELTRIX_TSAN_BUILD_SECONDS:-}" ]; then
  echo "tsan: stage left out: its build did not end within the ${VELTRIX_TSAN_BUILD_SECONDS} s of CI's time left"
  exit 0
fi
[ "$rc" -eq 0 ] || exit 1
echo "BENCH tsan.build_seconds $(( $(date +%s) - build_started )) s"
# halt_on_error: a race fails its test at once; second_deadlock_stack names both lock orders.
# log_path: every process of a test program writes its reports into that
# program's folder, also the driver service it starts, which runs in the
# background with its standard error on /dev/null (a race there would
# otherwise only show as the clients' time-outs).
# The programs run side by side (VELTRIX_TSAN_JOBS at a time, default 4):
# each test process has a runtime folder, driver service and nets of its own.
export QT_QPA_PLATFORM=offscreen
supp=$top/scripts/tsan.supp
jobs=${VELTRIX_TSAN_JOBS:-4}
limit=${VELTRIX_TSAN_TIMEOUT:-900}
results=$build/tsan-results
rm -rf "$results" "$build"/tsan-reports-*
mkdir -p "$results"

# Tests left out of a program's run, as a negative GoogleTest filter. Only
# tests whose threads are all Qt's own belong here: the plotter's export by
# file ending saves large images, which Qt converts on its thread pool; the
# pool hands its buffers over under Qt's internal locks, which the sanitizer
# cannot see (the reports stop at QArrayData's allocation, with no frame of
# ours to tell them apart from a real race, so no suppression fits).
# The same holds for Qt's raster painting: a large widget painted offscreen
# (the DBC dialog at its least size) is filled by Qt on its global thread
# pool, whose pooled threads hand their task lists over under Qt's own
# locks; the reports are between two pooled threads, in Qt alone. The
# plotter's tool bar test paints its chart at full window size the same way.
declare -A left_out=(
  [test_addins_plot_addin]=PlotterDialogs.ExportWritesByTheLastThreeCharactersOfTheName:Plotter.TheSpanPanelHidesNoToolbarButton:Plotter.ASignalDraggedOntoAnAxisOrALegendRowBindsThatChannel
  [test_addins_dbc_ui]=MessageList.TheDialogKeepsItsLeastSizeAndRoomForTheCount
)

# Runs one test program; writes "passed" or "FAILED" to its result file.
run_one() {
  local t=$1 exe=$build/tests/$1 mine=$build/tsan-reports-$1 log=$build/tsan-$1.log rc
  local filter=()
  [ -n "${left_out[$t]:-}" ] && filter=("--gtest_filter=-${left_out[$t]}")
  mkdir -p "$mine"
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:log_path=$mine/tsan:suppressions=$supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}" \
    VELTRIX_TEST_BIN=$build/bin timeout "$limit" "$exe" "${filter[@]}" >"$log" 2>&1
  rc=$?
  # Reports of this program and of the processes it started.
  if ls "$mine"/* >/dev/null 2>&1; then rc=1; else rmdir "$mine"; fi
  if [ "$rc" -eq 0 ]; then echo passed >"$results/$t"; else echo FAILED >"$results/$t"; fi
}

started=$(date +%s)
programs=()
for t in "${existing[@]}"; do
  # Helper programs (the endpoint's peer, the test server, the modules the
  # tests load) are built for the tests that use them; they are no tests.
  case $t in test_*) ;; *) continue ;; esac
  [ -x "$build/tests/$t" ] && programs+=("$t")
done
for t in "${programs[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run_one "$t" &
done
wait

passed=0
failed=0
for t in "${programs[@]}"; do
  if [ "$(cat "$results/$t" 2>/dev/null)" = passed ]; then
    passed=$((passed + 1))
    echo "tsan: $t passed"
  else
    failed=$((failed + 1))
    echo "tsan: $t FAILED (log: $build/tsan-$t.log)"
    grep -hE 'WARNING: ThreadSanitizer|SUMMARY|\[  FAILED  \]' "$build/tsan-$t.log" "$build/tsan-reports-$t"/* 2>/dev/null | head -20
  fi
done
echo "BENCH tsan.test_seconds $(( $(date +%s) - started )) s"
echo "tsan: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
