#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (AddressSanitizer and UndefinedBehaviorSanitizer
# on) and runs each reader's fuzzer on its kept corpus, all at once. The bank readers (fxb,
# hostchunk) take inputs as long as a bank of 64 stored programs and damage one field of a
# sound bank at a time; the others take inputs a little longer than a program file.
#
#   scripts/fuzz.sh [seconds per fuzzer, default 300] [--merge]
#
# --merge adds to tests/fuzz/corpus/<reader> the inputs of the run that reach code or
# branches the kept corpus does not, so that the test builds replay them; nothing kept is
# removed. Crashes are kept in build/fuzz/artifacts-<reader>/.
#
#   scripts/fuzz.sh hostcalls [first random start, default from the clock] [runs, default 200]
#
# runs the hostile-host fuzzer instead: random host calls into the plug-in library built with
# AddressSanitizer and UndefinedBehaviorSanitizer (build/sanitize), 20000 calls per run; a
# run that fails is replayed alone with its random start and 1 run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "hostcalls" ]; then
  start=${2:-$(date +%s)}
  runs=${3:-200}
  bash scripts/build.sh build/sanitize -DGANTRIX_SANITIZE=ON -DGANTRIX_BUILD_BENCHMARKS=OFF >/dev/null
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build/sanitize/tests/fuzz/gx_host_call_fuzz build/sanitize/vst2/gantrix64.so "$start" "$runs" 20000
  exit $?
fi
seconds=${1:-300}
merge=${2:-}
folder=build/fuzz
readers=(state fxp fxb hostchunk ini)
declare -A max_len=([state]=20000 [fxp]=20000 [fxb]=1200000 [hostchunk]=1200000 [ini]=20000)
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DGANTRIX_FUZZ=ON -DGANTRIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$folder" -j 4 --target $(printf 'gx_fuzz_%s ' "${readers[@]}")

pids=()
for reader in "${readers[@]}"; do
  work="$folder/corpus-$reader"
  mkdir -p "$work" "$folder/artifacts-$reader" "tests/fuzz/corpus/$reader"
  "$folder/tests/fuzz/gx_fuzz_$reader" "$work" "tests/fuzz/corpus/$reader" \
    -max_total_time="$seconds" -max_len="${max_len[$reader]}" -print_final_stats=1 \
    -artifact_prefix="$folder/artifacts-$reader/" >"$folder/fuzz-$reader.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done

for reader in "${readers[@]}"; do
  log="$folder/fuzz-$reader.log"
  echo "== $reader: $(grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$log" | tr '\n' ' ')"
  grep -E 'ERROR|fuzz check failed|Test unit written' "$log" || echo "   no failure found"
  if [ "$merge" = "--merge" ]; then
    "$folder/tests/fuzz/gx_fuzz_$reader" -merge=1 -use_counters=0 -max_len="${max_len[$reader]}" \
      "tests/fuzz/corpus/$reader" "$folder/corpus-$reader" >/dev/null 2>&1
    echo "   corpus: $(ls "tests/fuzz/corpus/$reader" | wc -l) files"
  fi
done
exit $status
