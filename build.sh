#!/bin/sh
# Builds Spirecrawl and then plays it (./build.sh play [ARGS]) or runs every test
# (./build.sh test). Installs the Debian packages it needs when run as root.
set -eu
cd "$(dirname "$0")"

PACKAGES="g++ cmake ninja-build libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
libsqlite3-dev nlohmann-json3-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
  else
    echo "Spirecrawl needs some Debian packages. Install them with:"
    echo "  sudo apt-get install$missing"
    exit 1
  fi
fi

jobs=$(nproc 2>/dev/null || echo 2)
build() {  # build DIR [CMAKE OPTIONS...]
  dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  ninja -C "$dir" -j "$jobs"
}

case "${1:-play}" in
  play)
    [ $# -gt 0 ] && shift
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec ./build/spirecrawl "$@"
    ;;
  test)
    export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure -j "$jobs"
    # The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSPIRECRAWL_SANITIZE=ON -DSPIRECRAWL_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/.ci/lsan.supp":print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
    sh fuzz/run.sh 60 --if-clang
    ;;
  fuzz)
    # The record and grid loader under libFuzzer: ./build.sh fuzz [SECONDS] (default 600).
    sh fuzz/run.sh "${2:-600}"
    ;;
  soak)
    # Random play under the sanitizers: ./build.sh soak [EVENTS] (default 100000).
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSPIRECRAWL_SANITIZE=ON -DSPIRECRAWL_BENCH=OFF
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy SPIRECRAWL_SOAK_EVENTS="${2:-100000}" \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/.ci/lsan.supp":print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ./build-sanitize/tests/test_driver --gtest_filter='Soak.*'
    ;;
  *)
    echo "usage: ./build.sh play [--headless] [--data DIR] [--seed N] | ./build.sh test" >&2
    exit 2
    ;;
esac
