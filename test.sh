#!/usr/bin/env bash
# Installs what is missing, builds Tavrin with its tests (under AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
root="$PWD"
./tools/install-deps.sh

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build="${TAVRIN_TEST_BUILD_DIR:-build-test}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRIN_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" > /dev/null
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j "$(nproc)"

# The SMS parsers read outside input: they are fuzzed for a minute from the
# committed corpus, in a build of their own with clang and libFuzzer (Core only).
cd "$root"
fuzz="${TAVRIN_FUZZ_BUILD_DIR:-build-fuzz}"
cmake -S . -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DTAVRIN_SANITIZE=ON \
  -DTAVRIN_FUZZ=ON -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" > /dev/null
cmake --build "$fuzz" --target sms_parsing_fuzz
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
if ! "$fuzz/sms_parsing_fuzz" -max_total_time=60 -timeout=10 -artifact_prefix="$fuzz/" \
    "$corpus" tests/Core/DataExchange/fuzz-corpus > "$fuzz/fuzz.log" 2>&1; then
  tail -n 60 "$fuzz/fuzz.log"
  echo "The SMS parsing fuzz target found a fault; the input is in $fuzz/." >&2
  exit 1
fi
grep -E '^Done [0-9]+ runs' "$fuzz/fuzz.log"
