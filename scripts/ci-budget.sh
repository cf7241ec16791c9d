# The time budget of .ci/run, sourced by it. CI stops a run at 90 minutes
# (VELTRIX_CI_LIMIT seconds), on machines with as few as two cores. The first
# stage (the README's test command) always runs whole; every later stage gets
# only what still fits before the limit less a margin (VELTRIX_CI_MARGIN,
# 10 minutes): its cost is estimated from its size (the build steps still to
# do, at the plain build's CPU per step times the stage's instrumentation
# factor, on this machine's cores) and the plain tests' time, and a stage that
# would not fit is shrunk to a part or left out, with one line in the log
# saying which and why. The estimates only choose; each build also runs under
# the stage's time, so that a wrong estimate costs that stage, not the run.
ci_limit=${VELTRIX_CI_LIMIT:-5400}
ci_margin=${VELTRIX_CI_MARGIN:-600}
ci_cores=$(nproc)
# Instrumented CPU per step against the plain build's, measured on two cores
# from an empty compiler cache: the AddressSanitizer build (library tests and
# one GUI half, 1014 steps) took 2872 s against the plain build's 3005 CPU-s
# for 1512 steps (2.85); ThreadSanitizer's costs about the same. The clang
# fuzz projects took 1.6 times the plain CPU per step (867 CPU-s for 320
# steps against 1.69). Sanitized tests take about 2.5 to 3 times the plain
# time (553 s against 189 s, one process a test, on two cores).
ci_asan_factor=${VELTRIX_CI_ASAN_FACTOR:-2.7}
ci_tsan_factor=${VELTRIX_CI_TSAN_FACTOR:-2.7}
ci_fuzz_factor=${VELTRIX_CI_FUZZ_FACTOR:-1.8}
ci_asan_test_factor=2.5
# The sanitizer stage runs each test program whole, once, as one process
# (scripts/run-whole.sh), not one process a test as the plain stage's ctest
# does. Measured on two cores (taskset -c 0,1), the library tests and
# gui_always (64 programs, 2587 tests): ctest one process a test took 189 s
# plain and 553 s under the sanitizers (746 CPU-s); whole, 78 s plain and
# 205 s under the sanitizers (206 CPU-s, a failed program's second run
# included): 0.37 of ctest's time. On eight cores the whole runs took 0.51
# of ctest's (the programs with serial tests, run alone at the end, weigh
# more there), so the estimate takes half.
ci_whole_test_factor=${VELTRIX_CI_WHOLE_TEST_FACTOR:-0.5}

# Seconds left before the limit less the margin.
ci_left() {
  echo $(( started + ci_limit - ci_margin - $(date +%s) ))
}

# The plain build's CPU seconds per step; a build that ran no step (all up to
# date) counts as one from an empty cache would, so that a later stage is not
# taken for free.
ci_cpu_per_step() {
  local cpu=$1 steps=$2
  if [ "$steps" -gt 0 ] && [ "$cpu" -gt 0 ]; then
    awk -v c="$cpu" -v s="$steps" 'BEGIN { printf "%.3f\n", c / s }'
  else
    echo 2.0
  fi
}

# The steps that building TARGETS in the configured build folder DIR still
# takes. A dry run (ninja -n) would stop at the glob check of the build files,
# which always looks due to it, so the commands are counted instead, less
# those whose outputs exist and are newer than every input listed for them.
ci_steps_to_do() {
  local dir=$1
  shift
  local all built
  all=$(ninja -C "$dir" -t commands "$@" 2>/dev/null | wc -l)
  # An empty folder (a fresh clone's) has done nothing yet.
  if [ ! -f "$dir/.ninja_log" ]; then
    echo "$all"
    return
  fi
  # Steps already done once: the commands in ninja's log (by their hash, as
  # one command may have several outputs). A changed input makes some of
  # them due again, which a count cannot see: the estimate is a floor there,
  # and the stage's time limit covers it.
  built=$(tail -n +2 "$dir/.ninja_log" | cut -f5 | sort -u | wc -l)
  echo $(( all > built ? all - built : 0 ))
}

# Seconds that STEPS build steps with FACTOR take on this machine's cores.
ci_build_estimate() {
  local steps=$1 factor=$2
  awk -v s="$steps" -v c="$ci_cpu_per_step" -v f="$factor" -v n="$ci_cores" \
    'BEGIN { printf "%d\n", s * c * f / n * 1.1 + 30 }'
}

# Seconds that the tests selected by a ctest label pattern take under a
# sanitizer, their programs run whole: their share of the plain tests' time,
# times the slowdown, times what running whole takes of ctest's time.
ci_test_estimate() {
  local pattern=$1 selected all
  all=$(cd build && ctest -N 2>/dev/null | sed -nE 's/^Total Tests: ([0-9]+)/\1/p')
  selected=$(cd build && ctest -N -L "$pattern" 2>/dev/null | sed -nE 's/^Total Tests: ([0-9]+)/\1/p')
  awk -v t="$plain_test_seconds" -v s="${selected:-0}" -v a="${all:-1}" -v f="$ci_asan_test_factor" \
    -v w="$ci_whole_test_factor" 'BEGIN { if (a < 1) a = 1; printf "%d\n", t * f * w * s / a + 20 }'
}
