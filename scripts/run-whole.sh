#!/usr/bin/env bash
# Runs each test program of a build folder whole, once, as one process, with
# folders of its own (a fresh HOME, XDG folders, runtime folder and registry),
# up to JOBS at a time, and names every program that failed whole with its
# failed tests. ctest runs one test per process, which hides a test that
# depends on what an earlier one in the same process left behind (a cached
# singleton, a registry value, a static); this run finds those.
#
#   scripts/run-whole.sh [-j JOBS] [-L LABELS] [-E EXCLUDE] [-t SECONDS] [-r] [-c] BUILD_DIR
#
# The programs and their tests are ctest's: -L and -E are ctest's label and
# exclude patterns; a program runs whole less the tests that -E leaves out.
# A program with tests that ctest runs alone (RUN_SERIAL: real protocol
# time-outs) runs alone too, after the others. -t: the time one program may
# take (default 1800 s). -r: a program that failed whole runs whole once
# more, alone (not one that ran out of time); one that passes then is named
# as flaky and counts as passed (a sanitizer report of either run still
# stands in its report folder). -c:
# the selected tests that are not one case of a test program (a program run
# with other arguments or environment) run through ctest afterwards, so that
# the run covers every selected test. The environment is handed on (a
# sanitizer's options and report folder too). Exits 1 when a program failed.
set -uo pipefail
jobs=$(nproc)
limit=1800
rerun=0
with_ctest=0
labels=
exclude=
usage() { sed -n '9p' "$0" >&2; exit 2; }
while getopts "j:L:E:t:rc" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    L) labels=$OPTARG ;;
    E) exclude=$OPTARG ;;
    t) limit=$OPTARG ;;
    r) rerun=1 ;;
    c) with_ctest=1 ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || usage
build=$(cd "$1" && pwd) || exit 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Reads ctest's JSON listing (one key or value a line, as ctest writes it)
# and prints its tests as below.
tests_from_json() {
  awk '
    function unquote(s) { sub(/^[^"]*"/, "", s); sub(/",?[[:space:]]*$/, "", s); gsub(/\\\\/, "\\", s); return s }
    function flush() {
      if (name != "") {
        gtest = (cmdn == 3 && c[2] ~ /^--gtest_filter=/ && c[3] == "--gtest_also_run_disabled_tests")
        printf "%s\t%s\t%s\t%s\t%d\n", name, c[1], gtest ? substr(c[2], 16) : "", wd, serial
      }
      name = ""; wd = ""; serial = 0; cmdn = 0; delete c
    }
    /^  "tests" :/ { intests = 1; next }
    !intests { next }
    /^    \{/ { flush(); next }
    /^      "command" :/ { incmd = 1; next }
    incmd && /^      \]/ { incmd = 0; next }
    incmd && /^        "/ { c[++cmdn] = unquote($0); next }
    /^      "name" :/ { name = unquote(substr($0, index($0, ":") + 1)); next }
    /"name" : "RUN_SERIAL"/ { serial = 1; next }
    /"name" : "WORKING_DIRECTORY"/ { getwd = 1; next }
    getwd && /"value" :/ { wd = unquote(substr($0, index($0, ":") + 1)); getwd = 0; next }
    END { flush() }
  '
}

# ctest's tests as "name<TAB>program<TAB>case<TAB>working folder<TAB>serial",
# case empty where the test is not one case of a gtest program.
tests_of() {
  local args=()
  [ -n "$labels" ] && args+=(-L "$labels")
  [ -n "$1" ] && args+=(-E "$1")
  (cd "$build" && ctest --show-only=json-v1 "${args[@]}" 2>"$work/listing") >"$work/json" || return 1
  tests_from_json <"$work/json"
}
# A listing that fails (a program that cannot list its tests) or selects no
# program is an error, not a run that passed: it ran nothing.
if ! tests_of "$exclude" >"$work/selected" || ! tests_of "" >"$work/all"; then
  echo "whole: ctest could not list the tests of $build:"
  head -20 "$work/listing"
  exit 1
fi

# The programs: those with a selected case, most cases first (the longest
# runs start early), the serial ones apart. A program not built (ctest's
# stand-in names a missing file) is left out.
awk -F'\t' '$3 != "" { n[$2]++; if ($5 == "1") s[$2] = 1; wd[$2] = $4 }
  END { for (p in n) printf "%d\t%s\t%s\t%d\n", n[p], p, wd[p], (p in s) }' "$work/selected" |
  sort -t$'\t' -k1,1nr >"$work/programs"
# ctest's stand-ins for programs not built.
not_built=$(awk -F'\t' '$1 ~ /_NOT_BUILT$/' "$work/all" | wc -l)
: >"$work/parallel"
: >"$work/serial"
while IFS=$'\t' read -r _ program wd serial; do
  if [ ! -x "$program" ]; then
    not_built=$((not_built + 1))
    continue
  fi
  # The cases -E leaves out become the program's negative filter.
  filter=$(awk -F'\t' -v p="$program" 'NR == FNR { if ($2 == p) keep[$3] = 1; next }
    $2 == p && $3 != "" && !($3 in keep) { printf "%s%s", sep, $3; sep = ":" }' "$work/selected" "$work/all")
  if [ "$serial" = 1 ]; then
    printf '%s\t%s\t%s\n' "$program" "$wd" "$filter" >>"$work/serial"
  else
    printf '%s\t%s\t%s\n' "$program" "$wd" "$filter" >>"$work/parallel"
  fi
done <"$work/programs"

if [ ! -s "$work/parallel" ] && [ ! -s "$work/serial" ]; then
  echo "whole: no test program selected in $build${labels:+ (labels $labels)}"
  exit 1
fi

# Runs one program whole in a fresh set of folders; writes its output to
# <work>/<program>.log and its outcome ("passed", "failed", "crashed <rc>",
# "timed out") to <work>/<program>.result.
run_one() {
  local program=$1 wd=$2 filter=$3 name log home rc began
  began=$(date +%s)
  name=$(basename "$program")
  log=$work/$name.log
  home=$(mktemp -d "${TMPDIR:-/tmp}/veltrix-whole-XXXXXX")
  mkdir -p "$home"/{home,config,data,cache,registry,runtime}
  chmod 700 "$home/runtime"
  local args=()
  [ -n "$filter" ] && args+=("--gtest_filter=-$filter")
  # The folder variables are set fresh, and the markers by which a test
  # program started by a test keeps its parent's folders are cleared, so
  # that nothing of the caller's environment is shared.
  # (The shell's own word on a program killed by a signal is left out: the
  # outcome below names it.)
  { (cd "$wd" 2>/dev/null || cd "$home"
   exec env -u VELTRIX_TEST_REGISTRY_DIR -u VELTRIX_TEST_CONFIG_HOME \
     -u VELTRIX_TEST_DATA_HOME -u VELTRIX_TEST_CACHE_HOME -u VELTRIX_TEST_HOME \
     -u VELTRIX_TEST_RUNTIME_DIR -u GTEST_FILTER \
     HOME="$home/home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
     XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
     VELTRIX_REGISTRY_DIR="$home/registry" QT_QPA_PLATFORM=offscreen \
     timeout -k 10 "$limit" "$program" "${args[@]}") >"$log" 2>&1 </dev/null; } 2>/dev/null
  rc=$?
  echo $(( $(date +%s) - began )) >"$work/$name.seconds"
  rm -rf "$home"
  if [ "$rc" -eq 0 ]; then
    echo passed
  elif [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    echo "timed out after $limit s"
  elif [ "$rc" -eq 1 ] && grep -q '^\[==========\] .* ran\.' "$log"; then
    echo failed
  else
    echo "crashed, exit code $rc"
  fi >"$work/$name.result"
}

# The tests a failed run names, or the one it was in when it stopped.
failed_tests() {
  if grep -q '^\[==========\] .* ran\.' "$1"; then
    sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$1" | sort -u
  else
    awk '/^\[ RUN      \]/ { t = $4 } /^\[       OK \]|^\[  FAILED  \]|^\[  SKIPPED \]/ { t = "" }
         END { if (t != "") print t " (running when it stopped)" }' "$1"
  fi
}

# Runs the programs listed in a file, N at a time.
run_list() {
  local list=$1 n=$2 running=0 program wd filter
  while IFS=$'\t' read -r program wd filter; do
    run_one "$program" "$wd" "$filter" &
    running=$((running + 1))
    if [ "$running" -ge "$n" ]; then
      wait -n
      running=$((running - 1))
    fi
  done <"$list"
  wait
}

outcome() { cat "$work/$(basename "$1").result"; }

started=$(date +%s)
run_list "$work/parallel" "$jobs"
run_list "$work/serial" 1
cat "$work/parallel" "$work/serial" >"$work/ran"
: >"$work/failed"
while IFS=$'\t' read -r program wd filter; do
  [ "$(outcome "$program")" = passed ] || printf '%s\t%s\t%s\n' "$program" "$wd" "$filter" >>"$work/failed"
done <"$work/ran"

flaky=()
if [ "$rerun" -eq 1 ] && [ -s "$work/failed" ]; then
  # A program that ran out of time is not run again: a hang would take the
  # time twice.
  : >"$work/again"
  : >"$work/still"
  while IFS=$'\t' read -r program wd filter; do
    name=$(basename "$program")
    if [[ $(outcome "$program") == timed\ out* ]]; then
      printf '%s\t%s\t%s\n' "$program" "$wd" "$filter" >>"$work/still"
      continue
    fi
    mv "$work/$name.log" "$work/$name.first.log"
    mv "$work/$name.result" "$work/$name.first.result"
    printf '%s\t%s\t%s\n' "$program" "$wd" "$filter" >>"$work/again"
  done <"$work/failed"
  # Alone, as a failed ctest test is run again.
  run_list "$work/again" 1
  while IFS=$'\t' read -r program wd filter; do
    name=$(basename "$program")
    if [ "$(outcome "$program")" = passed ]; then
      flaky+=("$name")
    else
      printf '%s\t%s\t%s\n' "$program" "$wd" "$filter" >>"$work/still"
    fi
  done <"$work/again"
  mv "$work/still" "$work/failed"
fi

# The cases' counts from each program's closing lines.
tests_passed=0
tests_failed=0
while IFS=$'\t' read -r program _ _; do
  log=$work/$(basename "$program").log
  n=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" | tail -1)
  f=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below.*/\1/p' "$log" | tail -1)
  # A program that stopped early counts as one failed case.
  [ -z "$n$f" ] && f=1
  tests_passed=$((tests_passed + ${n:-0}))
  tests_failed=$((tests_failed + ${f:-0}))
done <"$work/ran"

for name in "${flaky[@]}"; do
  echo "whole: flaky: $name ($(cat "$work/$name.first.result") whole, passed whole when run again):"
  failed_tests "$work/$name.first.log" | sed 's/^/  /'
done
while IFS=$'\t' read -r program _ _; do
  name=$(basename "$program")
  echo "whole: FAILED: $name ($(outcome "$program")$([ -f "$work/$name.first.result" ] && echo ", twice")):"
  failed_tests "$work/$name.log" | sed 's/^/  /'
  tail -40 "$work/$name.log" | sed 's/^/  | /'
done <"$work/failed"
ran=$(wc -l <"$work/ran")
failed=$(wc -l <"$work/failed")
[ "$not_built" -gt 0 ] && echo "whole: $not_built program(s) not built, not run"
# The slowest runs: what the stage's time is made of.
while IFS=$'\t' read -r program _ _; do
  name=$(basename "$program")
  printf '%s %s\n' "$(cat "$work/$name.seconds")" "$name"
done <"$work/ran" | sort -nr | head -5 | awk '{ printf "%s%s %d s", sep, $2, $1; sep = ", " } END { if (NR) print "" }' |
  sed 's/^/whole: the slowest: /'
echo "whole: $ran programs in $(( $(date +%s) - started )) s: $((ran - failed)) passed whole, $failed failed whole; their cases $tests_passed passed, $tests_failed failed"

# The selected tests that are no case of a program: through ctest.
ctest_rc=0
if [ "$with_ctest" -eq 1 ]; then
  others=$(awk -F'\t' '$3 == "" && $1 !~ /_NOT_BUILT$/ { printf "%s^%s$", sep, $1; sep = "|" }' "$work/selected" |
    sed 's/[.]/\\./g')
  if [ -n "$others" ]; then
    (cd "$build" && ctest -R "$others" --output-on-failure --timeout "$limit" --repeat until-pass:$((rerun + 1))) \
      >"$work/ctest.log" 2>&1
    ctest_rc=$?
    grep -E 'Test +#[0-9]+: |tests passed' "$work/ctest.log"
    [ "$ctest_rc" -eq 0 ] || tail -60 "$work/ctest.log"
  fi
fi
[ "$failed" -eq 0 ] && [ "$ctest_rc" -eq 0 ]
