#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (AddressSanitizer and UndefinedBehaviorSanitizer
# on) and runs each reader's fuzzer on its kept corpus, four at a time.
#
#   scripts/fuzz.sh [seconds per fuzzer, default 300] [--merge]
#
# --merge folds what the run found into tests/fuzz/corpus/<reader>, minimised, so that the
# test builds replay it. Crashes are kept in build/fuzz/artifacts-<reader>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
merge=${2:-}
folder=build/fuzz
readers=(state fxp fxb ini)
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DGANTRIX_FUZZ=ON -DGANTRIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$folder" -j 4 --target $(printf 'gx_fuzz_%s ' "${readers[@]}")

for reader in "${readers[@]}"; do
  work="$folder/corpus-$reader"
  mkdir -p "$work" "$folder/artifacts-$reader"
  "$folder/tests/fuzz/gx_fuzz_$reader" "$work" "tests/fuzz/corpus/$reader" \
    -max_total_time="$seconds" -max_len=20000 -print_final_stats=1 \
    -artifact_prefix="$folder/artifacts-$reader/" >"$folder/fuzz-$reader.log" 2>&1 &
done
status=0
wait || status=$?

for reader in "${readers[@]}"; do
  log="$folder/fuzz-$reader.log"
  echo "== $reader: $(grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$log" | tr '\n' ' ')"
  grep -E 'ERROR|fuzz check failed|Test unit written' "$log" || echo "   no failure found"
  if [ "$merge" = "--merge" ]; then
    merged="$folder/merged-$reader"
    rm -rf "$merged" && mkdir -p "$merged"
    "$folder/tests/fuzz/gx_fuzz_$reader" -merge=1 -max_len=20000 "$merged" \
      "tests/fuzz/corpus/$reader" "$folder/corpus-$reader" >/dev/null 2>&1
    rm -rf "tests/fuzz/corpus/$reader" && mv "$merged" "tests/fuzz/corpus/$reader"
    echo "   corpus: $(ls "tests/fuzz/corpus/$reader" | wc -l) files"
  fi
done
exit $status
