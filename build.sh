#!/usr/bin/env bash
# Set-up, build, run and test on a fresh Debian 12 machine.
#   ./build.sh run [player options]   install what is missing, build, run the headless player
#   ./build.sh test                   install what is missing, build, run the whole test suite
#   ./build.sh test-asan              the same under AddressSanitizer and UBSan
#   ./build.sh test-tsan              the audio tests (two threads meet there) under ThreadSanitizer
#   ./build.sh bench                  Release build, run the benchmarks
#   ./build.sh fuzz [seconds]         clang build of the fuzz targets (ASan, UBSan), each run for
#                                     the given time (default 60 s); crash inputs are kept in
#                                     tests/fuzz/corpus/<target>/, which the test suite replays
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  g++ cmake ninja-build pkg-config ccache
  libbullet-dev librttr-dev nlohmann-json3-dev libpcre2-dev libfmt-dev libsqlite3-dev libsndfile1-dev
  libboost-stacktrace-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev
)
# The benchmarks alone compare with spdlog.
bench_packages=(libspdlog-dev)
# The sanitizer builds and the fuzz targets build with clang and its sanitizer runtimes: clang
# builds the instrumented code in under half g++'s time, and in less memory.
clang_packages=(clang-16 libclang-rt-16-dev)

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" \
    || { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
}

jobs=$(nproc)
# Memory this run may use: what is free now, and no more than a control group's limit.
memory_kib=$(awk '/MemAvailable/ { print $2 }' /proc/meminfo)
for limit in /sys/fs/cgroup/memory.max /sys/fs/cgroup/memory/memory.limit_in_bytes; do
  if [ -r "$limit" ] && read -r bytes <"$limit" && [ "$bytes" != max ] && [ "$bytes" -lt $((memory_kib * 1024)) ]; then
    memory_kib=$((bytes / 1024))
  fi
done
memory_gib=$((memory_kib / 1048576))
at_most_jobs() { local n=$1; [ "$n" -lt "$jobs" ] || n=$jobs; [ "$n" -ge 1 ] || n=1; echo "$n"; }
# Test processes at once: one per core, and under the sanitizers no more than one per 2 GiB of
# memory (each loads the instrumented libraries' relocated data, about a gigabyte).
sanitized_jobs=$(at_most_jobs $((memory_gib / 2)))
# Compiles at once: one per 2.5 GiB of memory. A unity batch takes up to 2.5 GiB while g++
# compiles it for the normal build, and up to 3 GiB while clang instruments it (most take 1.5).
build_jobs=$(at_most_jobs $((memory_gib * 2 / 5)))
build() {
  cmake --preset "$1" >/dev/null
  echo "building $1: $build_jobs compiles at once ($jobs cores, $memory_gib GiB free)"
  cmake --build --preset "$1" -j "$build_jobs"
}

cmd=${1:-test}
shift || true
case "$cmd" in
  setup) install_packages "${packages[@]}" ;;
  run)
    install_packages "${packages[@]}"; build dev
    exec ./build/dev/app/skarvel play "$@" ;;
  test)
    install_packages "${packages[@]}"; build dev
    ctest --preset dev -j "$jobs" "$@" ;;
  test-asan)
    install_packages "${packages[@]}" "${clang_packages[@]}"; build asan
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --preset asan -j "$sanitized_jobs" "$@" ;;
  test-tsan)
    install_packages "${packages[@]}" "${clang_packages[@]}"; build tsan
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ./build/tsan/tests/tests_audio "$@" ;;
  bench)
    install_packages "${packages[@]}" "${bench_packages[@]}"; build release
    ./build/release/bench/skarvel_bench "$@" ;;
  fuzz)
    install_packages "${packages[@]}" "${clang_packages[@]}"; build fuzz
    seconds=${1:-60}
    failed=()
    for fuzzer in build/fuzz/tests/fuzz/fuzz_*; do
      name=${fuzzer##*/fuzz_}
      kept=tests/fuzz/corpus/$name
      work=build/fuzz/corpus/$name  # what the fuzzer learns; only crash inputs go into the checkout
      mkdir -p "$kept" "$work"
      log=build/fuzz/$name.log
      echo "fuzzing $name for $seconds s (log: $log)"
      if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$kept/" "$work" "$kept" >"$log" 2>&1; then
        echo "  $name: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') executions, no fault"
      else
        failed+=("$name")
        echo "  $name: FAULT, input kept in $kept/"
        grep -E "ERROR|SUMMARY|PropertyFailed|what\(\)|artifact" "$log" | head -8
      fi
    done
    [ ${#failed[@]} -eq 0 ] || { echo "faults in: ${failed[*]}" >&2; exit 1; } ;;
  *) echo "usage: $0 run|test|test-asan|bench|fuzz|setup" >&2; exit 2 ;;
esac
