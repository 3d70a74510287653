#!/bin/sh
# Builds the record and grid fuzz target with clang's libFuzzer and runs it:
#   fuzz/run.sh [SECONDS] [--if-clang]
# With --if-clang a machine without clang (and not root to install it) skips with a note.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-600}
optional=${2:-}

have_fuzzer() {
  command -v clang++ >/dev/null 2>&1 &&
    [ -n "$(find /usr/lib/llvm-*/lib/clang -name 'libclang_rt.fuzzer-x86_64.a' 2>/dev/null | head -n 1)" ]
}
if ! have_fuzzer; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang libclang-rt-14-dev
  elif [ "$optional" = "--if-clang" ]; then
    echo "Fuzzing skipped: it needs clang and libFuzzer (sudo apt-get install clang libclang-rt-14-dev)."
    exit 0
  else
    echo "Fuzzing needs clang and libFuzzer. Install them with:"
    echo "  sudo apt-get install clang libclang-rt-14-dev"
    exit 1
  fi
fi

# -O1 with line tables: what libFuzzer is meant to be built with, and quick to build.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  -DSPIRECRAWL_FUZZ=ON -DSPIRECRAWL_SANITIZE=ON -DSPIRECRAWL_BENCH=OFF -DBUILD_TESTING=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -fsanitize-ignorelist=$PWD/fuzz/clang-ignore.txt" >/dev/null
ninja -C build-fuzz -j "$(nproc 2>/dev/null || echo 2)" fuzz_record
# New inputs go to the build's own corpus; the real saves in fuzz/corpus seed it.
mkdir -p build-fuzz/corpus build-fuzz/findings
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ./build-fuzz/fuzz/fuzz_record -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -dict=fuzz/json.dict -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 \
  build-fuzz/corpus fuzz/corpus
