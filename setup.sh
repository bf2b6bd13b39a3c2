#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, builds, and then either starts
# the designer (run: only what building and running need) or runs every test
# (test, with the test packages; test-sanitize builds with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/;
# test-tsan builds with ThreadSanitizer in build-tsan/ and runs the tests of
# code with threads, those named in tsan_tests below; bench
# builds with optimisation in build-bench/ and runs the benchmarks under a
# private X server; fuzz [SECONDS] builds the libFuzzer targets with clang in
# build-fuzz/ and runs them all at once for SECONDS each, 60 by default, see
# tests/fuzz/README.md).
set -euo pipefail
cd "$(dirname "$0")"

# Building and running (the fonts are compiled into the program; cairo and
# the URW fonts draw the printed page, libcups sends it to a printer;
# nlohmann-json reads and writes project files).
packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev
  hershey-fonts-data console-setup-linux xfonts-base libcairo2-dev libfontconfig-dev
  libfreetype-dev fonts-urw-base35 nlohmann-json3-dev libcups2-dev)
# The tests: GoogleTest, the real-window tests' X server, tools and window
# manager (full screen), the keyboard map tools, the printed page's PDF reader,
# the package check (with the desktop entry's and the MIME type's tools) and
# the CUPS scheduler the printing tests start for themselves, with lpstat.
test_packages=(libgtest-dev faketime xvfb xdotool x11-apps x11-xkb-utils x11-utils imagemagick python3
  openbox poppler-utils lintian desktop-file-utils shared-mime-info cups-daemon cups-client)
# The benchmarks, run beside SDL2_gfx under a private X server; the window
# latency benchmark's input (XTest) and its look at the screen (XDamage).
bench_packages=(libbenchmark-dev libsdl2-gfx-dev xvfb xdotool libxtst-dev libxdamage-dev time)
# Only the fuzz command needs these (libFuzzer comes with clang's runtime);
# clang 16, as clang 14 lacks what the C++ library's <source_location> needs.
fuzz_packages=(clang-16 libclang-rt-16-dev llvm)
# What test-tsan runs, a GoogleTest filter: the tests whose code runs on more
# than one thread (the worker pool's and what draws on it); a new threaded
# suite's pattern goes here.
tsan_tests='WorkerPool*:BandedRedraw*:GlyphCache*:Raster.TextInBandsOnThePool*:ProjectWriter*:ProjectScenario.WithoutWaiting*:ProjectScenario.ALarge*:PrintBoxScenario*'

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() { # dir, extra cmake flags...
  local dir=$1; shift
  cmake -S . -B "$dir" -DROVAVO_WERROR=ON "$@"
  cmake --build "$dir" -j"$(nproc)"
}

case "${1:-run}" in
  run)
    install_missing
    build build
    # The build finds its data in data/; test3.prg is written here.
    mkdir -p build/work
    cd build/work && exec ../rovavororo
    ;;
  test)
    packages+=("${test_packages[@]}")
    install_missing
    build build -DROVAVO_TESTS=ON
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  test-sanitize)
    packages+=("${test_packages[@]}")
    install_missing
    build build-sanitize -DROVAVO_SANITIZE=ON -DROVAVO_TESTS=ON
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" -E '^xvfb_'
    ;;
  test-tsan)
    packages+=("${test_packages[@]}")
    install_missing
    build build-tsan -DROVAVO_TSAN=ON -DROVAVO_TESTS=ON
    # Five times over: each run draws new random forms and meets other timings.
    cd build-tsan
    exec env TSAN_OPTIONS=halt_on_error=1 ./rovavororo_tests --gtest_filter="$tsan_tests" \
      --gtest_repeat=5
    ;;
  bench)
    packages+=("${bench_packages[@]}")
    install_missing
    # -O2 as the shipped program has (GCC 12 warns falsely at -O3).
    build build-bench -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
    shift
    exec bench/run.sh build-bench "$@"
    ;;
  fuzz)
    packages+=("${fuzz_packages[@]}")
    install_missing
    cmake -S . -B build-fuzz -DROVAVO_WERROR=ON -DROVAVO_FUZZ=ON -DCMAKE_C_COMPILER=clang-16 \
      -DCMAKE_CXX_COMPILER=clang++-16
    cmake --build build-fuzz -j"$(nproc)" --target fuzz_targets
    exec tests/fuzz/run.sh build-fuzz "${2:-60}"
    ;;
  *)
    echo "Usage: $0 run | test | test-sanitize | test-tsan | bench | fuzz [SECONDS]" >&2
    exit 2
    ;;
esac
