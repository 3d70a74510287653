#!/bin/sh
# Builds Spirecrawl and then plays it (./build.sh play [ARGS]), runs every test
# (./build.sh test), installs it (./build.sh install PREFIX) or makes its Debian package
# (./build.sh package). Installs the Debian packages each needs when run as root; otherwise
# prints the one line to run first.
set -eu
cd "$(dirname "$0")"

# What the game needs to build and run, and what the tests add to that.
GAME_PACKAGES="g++ cmake ninja-build libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
libpng-dev libsqlite3-dev nlohmann-json3-dev libvorbis-dev libfontconfig-dev fonts-dejavu-core"
# The package step's tools (dpkg-shlibdeps, and file to find the programs for it); the tests
# make a package too and validate the desktop entry and the AppStream metadata.
PACKAGE_PACKAGES="dpkg-dev file"
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream $PACKAGE_PACKAGES"
# Clang with its sanitizer and libFuzzer runtimes: the fuzzing needs it, and the sanitizer build
# takes half the time with it. Installed as root; without it the fuzzing is skipped and the
# sanitizer build uses g++.
CLANG_PACKAGES="clang libclang-rt-14-dev"

# Another install running (an update at boot, a second terminal) is waited for, not failed on.
# apt-get waits for the dpkg lock by itself; the package lists' lock it does not wait for.
APT="apt-get -q -o DPkg::Lock::Timeout=900"
apt_update() {
  log=$(mktemp)
  tries=0
  until $APT update 2>"$log"; do
    if ! grep -q "Could not get lock" "$log" || [ $tries -ge 90 ]; then
      cat "$log" >&2
      rm -f "$log"
      return 1
    fi
    [ $tries = 0 ] && echo "Waiting for another package install to finish..."
    tries=$((tries + 1))
    sleep 10
  done
  cat "$log" >&2
  rm -f "$log"
}

need() {  # need PACKAGE...
  missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    apt_update
    DEBIAN_FRONTEND=noninteractive $APT install -y --no-install-recommends $missing
  else
    echo "Spirecrawl needs some Debian packages. Install them with:"
    echo "  sudo apt-get install$missing"
    exit 1
  fi
}

jobs=$(nproc 2>/dev/null || echo 2)
build() {  # build DIR [CMAKE OPTIONS...]
  dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  ninja -C "$dir" -j "$jobs" --quiet
}
# The game and its assets only: no tests, no benchmarks. Its own optimisation, not the one
# the test command leaves in the build folder.
build_game() {
  build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DSPIRECRAWL_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG"
}

case "${1:-play}" in
  play)
    [ $# -gt 0 ] && shift
    need $GAME_PACKAGES
    build_game
    exec ./build/spirecrawl "$@"
    ;;
  test)
    need $GAME_PACKAGES $TEST_PACKAGES
    if [ "$(id -u)" = 0 ]; then need $CLANG_PACKAGES; fi
    export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
    # Line tables are all the debug information a failing test's trace needs, and cost far
    # less to build than the full kind; -O1 builds in four fifths of the time -O2 takes, and
    # the suite does not time the difference.
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DSPIRECRAWL_BENCH=ON -DSPIRECRAWL_WERROR=ON \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
    ctest --test-dir build --output-on-failure -j "$jobs"
    # The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer. Built by clang
    # where it is there (it compiles the sanitized tree in half the time g++ takes), together
    # with the fuzz target of save loading, which then fuzzes for a minute on one core while
    # the test programs build on the other; the sanitizer tests, some of which time
    # themselves, wait until it is over.
    if command -v clang++ >/dev/null 2>&1 &&
       [ -n "$(find /usr/lib/llvm-*/lib/clang -name 'libclang_rt.asan-x86_64.a' 2>/dev/null | head -n 1)" ] &&
       [ -n "$(find /usr/lib/llvm-*/lib/clang -name 'libclang_rt.fuzzer-x86_64.a' 2>/dev/null | head -n 1)" ]; then
      cmake -S . -B build-sanitize -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSPIRECRAWL_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=Debug -DSPIRECRAWL_SANITIZE=ON -DBUILD_TESTING=ON -DSPIRECRAWL_BENCH=OFF \
        -DSPIRECRAWL_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
      ninja -C build-sanitize -j "$jobs" --quiet fuzz_record
      sh fuzz/run.sh 60 --in build-sanitize >build/fuzz.log 2>&1 &
      fuzzing=$!
      trap 'kill "$fuzzing" 2>/dev/null || true' EXIT  # a failed build does not leave it running
      ninja -C build-sanitize -j "$jobs" --quiet
      fuzzed=0
      wait "$fuzzing" || fuzzed=$?
      trap - EXIT
      cat build/fuzz.log
      [ "$fuzzed" = 0 ] || { echo "Fuzzing failed (exit code $fuzzed)." >&2; exit 1; }
    else
      sh fuzz/run.sh 60 --if-clang
      build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSPIRECRAWL_SANITIZE=ON -DBUILD_TESTING=ON \
        -DSPIRECRAWL_BENCH=OFF -DSPIRECRAWL_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1
    fi
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/.ci/lsan.supp":print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
    ;;
  fuzz)
    # The record and grid loader under libFuzzer: ./build.sh fuzz [SECONDS] (default 600).
    sh fuzz/run.sh "${2:-600}"
    ;;
  soak)
    # Under the sanitizers, side by side: the player program playing on through restarts,
    # the back key, failing saves and odd taps, and random play; ./build.sh soak [EVENTS]
    # (default 1000000 in all, a fifth of them random play).
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSPIRECRAWL_SANITIZE=ON -DSPIRECRAWL_BENCH=OFF
    export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy SPIRECRAWL_SOAK_EVENTS="${2:-1000000}"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions="$PWD/.ci/lsan.supp":print_suppressions=0
    started=$(date +%s)
    failed=0
    ./build-sanitize/tests/test_driver --gtest_filter='Soak.RandomPlay*' >build-sanitize/soak-random.log 2>&1 &
    random=$!
    ./build-sanitize/tests/test_driver --gtest_filter='Soak.ThePlayer*' >build-sanitize/soak-player.log 2>&1 || failed=1
    wait $random || failed=1
    for log in build-sanitize/soak-player.log build-sanitize/soak-random.log; do
      grep -v '^\[---\|^\[===\|^Running main\|^Note: Google Test filter\|^$' "$log" || true
    done
    echo "soak: $SPIRECRAWL_SOAK_EVENTS events in $(($(date +%s) - started)) s"
    exit $failed
    ;;
  install)
    if [ $# -ne 2 ]; then
      echo "usage: ./build.sh install PREFIX" >&2
      exit 2
    fi
    need $GAME_PACKAGES
    build_game
    cmake --install build --prefix "$2" >/dev/null
    echo "Spirecrawl is installed in $2: start it with $2/bin/spirecrawl or from the desktop's menu."
    ;;
  package)
    # Its own folder: the package's layout (/usr, the program in /usr/games) and Debian's
    # hardening flags must not leak into the build that plays and installs into a prefix.
    need $GAME_PACKAGES $PACKAGE_PACKAGES
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    build build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DSPIRECRAWL_BENCH=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DSPIRECRAWL_DESKTOP_EXEC=/usr/games/spirecrawl \
      -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
    rm -rf build-deb/package
    cpack --config build-deb/CPackConfig.cmake -B "$PWD/build-deb/package" >/dev/null
    for deb in build-deb/package/spirecrawl_*.deb; do
      mv "$deb" .
      echo "Made $(basename "$deb"): install it with sudo apt-get install ./$(basename "$deb")"
    done
    ;;
  *)
    echo "usage: ./build.sh play [--data DIR] [--seed N] | ./build.sh test | ./build.sh install PREFIX | ./build.sh package" >&2
    exit 2
    ;;
esac
