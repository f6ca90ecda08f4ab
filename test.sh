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

# What reads the modem's output is fuzzed in a build of its own with clang and
# libFuzzer (Core, the modem simulator and the fuzz targets): the SMS parsers
# for a minute from their committed corpus; then the modem worker on the
# simulated modem under scripted faults, every committed script replayed, then
# fuzzed for half a minute. A finding fails the run and leaves its input in
# the fuzz build's folder.
cd "$root"
fuzz="${TAVRIN_FUZZ_BUILD_DIR:-build-fuzz}"
cmake -S . -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DTAVRIN_SANITIZE=ON \
  -DTAVRIN_FUZZ=ON -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" > /dev/null
cmake --build "$fuzz" --target sms_parsing_fuzz modem_worker_fuzz
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
# fuzz_run <log> <what it found a fault in> <program and arguments...>
fuzz_run() {
  local log="$fuzz/$1" what="$2"
  shift 2
  if ! "$@" -artifact_prefix="$fuzz/" > "$log" 2>&1; then
    tail -n 60 "$log"
    echo "The $what fuzz target found a fault; the input is in $fuzz/." >&2
    exit 1
  fi
}
fuzz_run fuzz.log "SMS parsing" "$fuzz/sms_parsing_fuzz" -max_total_time=60 -timeout=10 \
  "$corpus" tests/Core/DataExchange/fuzz-corpus
grep -E '^Done [0-9]+ runs' "$fuzz/fuzz.log"
# One script runs in a second or two; a drain that does not end in ten
# seconds is a finding of its own, well within the timeout.
fuzz_run modem-replay.log "modem worker" "$fuzz/modem_worker_fuzz" -timeout=60 \
  tests/Core/DataExchange/modem-fuzz-corpus/*
echo "Replayed $(ls tests/Core/DataExchange/modem-fuzz-corpus | wc -l) modem worker scripts"
rm -rf "${corpus:?}"/*
# A script is at most 48 bytes (16 steps of up to three).
fuzz_run modem-fuzz.log "modem worker" "$fuzz/modem_worker_fuzz" -max_total_time=30 -timeout=60 \
  -max_len=48 -len_control=0 "$corpus" tests/Core/DataExchange/modem-fuzz-corpus
grep -E '^Done [0-9]+ runs' "$fuzz/modem-fuzz.log"
