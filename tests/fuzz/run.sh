#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own build folder and runs each for a short fixed
# time, starting from the committed corpus. Fails on any crash, leak or sanitizer report.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$src/build/fuzz}
seconds=${FUZZ_SECONDS:-20}
cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCELLBREAK_FUZZ=ON -DCELLBREAK_BUILD_TESTS=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build "$out" --target fuzz_scene fuzz_script
for target in scene script; do
  work="$out/corpus-$target"
  mkdir -p "$work"
  cp -n "$src/tests/fuzz/corpus/$target/"* "$work/" 2>/dev/null || true
  "$out/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    "$work" 2>"$out/fuzz_$target.log" || { tail -50 "$out/fuzz_$target.log"; exit 1; }
  tail -3 "$out/fuzz_$target.log"
done
# The priority-file and configuration parsers.
cmake --build "$out" --target fuzz_ads_config
work="$out/corpus-adsconfig"
mkdir -p "$work"
cp -n "$src/tests/fuzz/corpus/adsconfig/"* "$work/" 2>/dev/null || true
"$out/fuzz_ads_config" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
  "$work" 2>"$out/fuzz_ads_config.log" || { tail -50 "$out/fuzz_ads_config.log"; exit 1; }
tail -3 "$out/fuzz_ads_config.log"
