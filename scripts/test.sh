#!/usr/bin/env bash
# Sets up this machine and runs every test twice: in a normal build and in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the run. The
# concurrency tests also run once under ThreadSanitizer (a small build of just them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== normal build"
bash scripts/build.sh build/release
ctest --test-dir build/release -j "$jobs" --output-on-failure --timeout 600

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
bash scripts/build.sh build/sanitize -DGANTRIX_SANITIZE=ON -DGANTRIX_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build/sanitize -j "$jobs" --output-on-failure --timeout 900

echo "== ThreadSanitizer build of the concurrency tests"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGANTRIX_SANITIZE_THREAD=ON \
  -DGANTRIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/tsan -j "$jobs" --target gx_editor_threads_tests gx_realtime_threads_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build/tsan/tests/gx_editor_threads_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build/tsan/tests/gx_realtime_threads_tests
echo "== all tests passed"
