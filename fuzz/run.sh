#!/bin/sh
# Builds the record and grid fuzz target with clang's libFuzzer and runs it:
#   fuzz/run.sh [SECONDS] [--if-clang] [--in BUILD_DIR]
# With --if-clang a machine without clang (and not root to install it) skips with a note.
# With --in the target comes ready built from that build folder (the test command's sanitizer
# build); otherwise it is built in build-fuzz.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-600}
[ $# -gt 0 ] && shift
optional=""
dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --if-clang) optional=yes ;;
    --in) dir=$2; shift ;;
  esac
  shift
done

have_fuzzer() {
  command -v clang++ >/dev/null 2>&1 &&
    [ -n "$(find /usr/lib/llvm-*/lib/clang -name 'libclang_rt.fuzzer-x86_64.a' 2>/dev/null | head -n 1)" ]
}
if ! have_fuzzer; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang libclang-rt-14-dev
  elif [ -n "$optional" ]; then
    echo "Fuzzing skipped: it needs clang and libFuzzer (sudo apt-get install clang libclang-rt-14-dev)."
    exit 0
  else
    echo "Fuzzing needs clang and libFuzzer. Install them with:"
    echo "  sudo apt-get install clang libclang-rt-14-dev"
    exit 1
  fi
fi

if [ -z "$dir" ]; then
  dir=build-fuzz
  # The game's libraries are built as libFuzzer wants them (see SPIRECRAWL_FUZZ); line tables
  # are all a finding's trace needs.
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DSPIRECRAWL_FUZZ=ON -DSPIRECRAWL_SANITIZE=ON -DSPIRECRAWL_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
  ninja -C "$dir" -j "$(nproc 2>/dev/null || echo 2)" fuzz_record
fi
# New inputs go to the build's own corpus; the real saves in fuzz/corpus seed it.
mkdir -p "$dir/corpus" "$dir/findings"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "./$dir/fuzz/fuzz_record" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -dict=fuzz/json.dict -artifact_prefix="$dir/findings/" -print_final_stats=1 \
  "$dir/corpus" fuzz/corpus
