#!/usr/bin/env bash
# The asan preset (AddressSanitizer + UndefinedBehaviorSanitizer, halting on the first error):
# every test, then a random-input stress of the real dialog. A stress failure prints its seed and
# the shortest event sequence found; TAVREL_STRESS_SEED and TAVREL_STRESS_EVENTS change the run.
set -euo pipefail
# shellcheck source=.ci/lib.sh
source "$(dirname "$0")/../lib.sh"
bash tools/deps.sh

build_preset asan build/asan/build.log
echo "asan build: $((SECONDS - step_start)) s"

ctest --preset asan

# The same environment as the preset's tests. Leaks inside system libraries only are
# suppressed (tools/lsan.supp); the program's own never are.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp"
stress_start=$SECONDS
build/asan/tests/stress/tavrel_stress --seed "${TAVREL_STRESS_SEED:-20260}" \
    --events "${TAVREL_STRESS_EVENTS:-20000}" --max-paste 1048576 2>build/asan/stress.err ||
    { tail -n 60 build/asan/stress.err; exit 1; }
echo "stress: $((SECONDS - stress_start)) s"
step_done asan
