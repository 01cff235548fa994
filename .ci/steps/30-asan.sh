#!/usr/bin/env bash
# The asan preset (AddressSanitizer + UndefinedBehaviorSanitizer, halting on the first error):
# every test, then a random-input stress of the real dialog. A stress failure prints its seed and
# the shortest event sequence found; TAVREL_STRESS_SEED and TAVREL_STRESS_EVENTS change the run.
set -euo pipefail
start=$SECONDS
bash tools/deps.sh

cmake --preset asan >/dev/null
log=build/asan/build.log
cmake --build --preset asan -j"$(nproc)" >"$log" 2>&1 || { tail -n 100 "$log"; exit 1; }
echo "asan build: $((SECONDS - start)) s"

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
echo "stress: $((SECONDS - stress_start)) s; asan step: $((SECONDS - start)) s"
