#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless: once in a normal
# build, once in a build of the core library alone (so nothing in it can come to need Qt), once
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the tests that use threads under
# ThreadSanitizer. Also checks the formatting and that each source folder includes only the folders
# its layer may include (tools/include_graph.sh).
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && ctest --output-on-failure -j"$jobs")
}

echo "== Formatting =="
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "== Folders =="
tools/include_graph.sh
echo "== Tests =="
run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j"$jobs" --target make_resources show_window
echo "== Install, desktop files and Debian package =="
tests/install/check_install.sh build/test
echo "== The core library alone, without Qt =="
run_suite build/core -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_WITH_UI=OFF -DZORVIK_BENCH=OFF
echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DZORVIK_SANITIZE=ON -DZORVIK_BENCH=OFF
echo "== Tests that use threads, under ThreadSanitizer =="
cmake -S . -B build/threads -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_WITH_UI=OFF -DZORVIK_BENCH=OFF \
    -DZORVIK_SANITIZE_THREADS=ON >/dev/null
cmake --build build/threads -j"$jobs" --target core_tests
TSAN_OPTIONS=halt_on_error=1 build/threads/tests/core_tests --gtest_filter='Master.LimitsAndStopStillGiveALegalMove:GameTest.*'
echo "All tests passed."
