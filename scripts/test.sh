#!/usr/bin/env bash
# Sets up this machine and runs every test twice: in a normal build and in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the run. The
# concurrency tests also run once under ThreadSanitizer (a small build of just them).
# Every phase (each build, each test run) ends with a line "== phase: N s".
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

# Runs a command as one phase of the run and says how long it took, also when it failed.
phase()
{
  local name=$1
  shift
  local start=$SECONDS status=0
  echo "== $name"
  "$@" || status=$?
  echo "== $name: $((SECONDS - start)) s"
  return "$status"
}

phase "set-up" bash scripts/setup.sh

phase "normal build" bash scripts/build.sh build/release
phase "normal tests" ctest --test-dir build/release -j "$jobs" --output-on-failure --timeout 600

phase "AddressSanitizer + UndefinedBehaviorSanitizer build" \
  bash scripts/build.sh build/sanitize -DGANTRIX_SANITIZE=ON -DGANTRIX_BUILD_BENCHMARKS=OFF
phase "AddressSanitizer + UndefinedBehaviorSanitizer tests" \
  env ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build/sanitize -j "$jobs" --output-on-failure --timeout 900

tsan_build()
{
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGANTRIX_SANITIZE_THREAD=ON \
    -DGANTRIX_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build build/tsan -j "$jobs" --target gx_editor_threads_tests gx_realtime_threads_tests
}
phase "ThreadSanitizer build of the concurrency tests" tsan_build
phase "ThreadSanitizer tests" env TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  bash -c 'build/tsan/tests/gx_editor_threads_tests && build/tsan/tests/gx_realtime_threads_tests'
echo "== all tests passed"
