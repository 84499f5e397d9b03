#!/usr/bin/env bash
# Builds the two fuzz targets as the README says, with clang, so that a reader whose sources
# change cannot leave its target unlinkable; nothing is fuzzed here. Skipped without clang.
# Usage: fuzz_build.sh <source folder> <build folder for the fuzz targets>
set -uo pipefail

source_dir=$1
build_dir=$2
skip=77

if ! command -v clang++ >/dev/null 2>&1; then
    echo "SKIP: clang++ is missing, so the fuzz targets cannot be built here (tools/setup.sh installs it)."
    exit $skip
fi

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Only the two targets are built: the benchmarks and the tests are left out of this tree.
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPORTAIL_FUZZ=ON \
    -DPORTAIL_BENCH=OFF "${launcher[@]}" >"$build_dir.log" 2>&1 || {
    cat "$build_dir.log"
    echo "FAIL: configuring the fuzz build"
    exit 1
}
cmake --build "$build_dir" --target fuzz_texts fuzz_settings fuzz_exercise || {
    echo "FAIL: building the fuzz targets"
    exit 1
}
for target in fuzz_texts fuzz_settings fuzz_exercise; do
    [ -x "$build_dir/fuzz/$target" ] || { echo "FAIL: $target was not made"; exit 1; }
done
echo "fuzz_texts, fuzz_settings and fuzz_exercise built"
