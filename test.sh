#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the sources, builds QuillView with the
# sanitizers and strict warnings, and runs every test on Qt's offscreen platform. Exits
# non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install_deps.sh
# Formatting first: it takes seconds, the build takes many minutes.
./scripts/check_format.sh

BUILD_DIR=${QUILL_TEST_BUILD_DIR:-build/test}
JOBS=${QUILL_JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DQUILL_WERROR=ON -DQUILL_SANITIZE=ON \
  -DQUILL_BUILD_TESTS=ON -DQUILL_BUILD_BENCH=ON
cmake --build "$BUILD_DIR" -j "$JOBS"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
