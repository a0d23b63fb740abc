#!/usr/bin/env bash
# The RF analysis labels against the plain ones they are held to, through quillvue-cli
# eval in a release build: GD(S[2,1]) vs Ang(S[2,1]) on a 1,000,000-point 2-port (goal
# <= 1.5x), DB(|SDD[2,1]|) vs DB(|S[2,1]|) on a 100,000-point 4-port (goal <= 2x). The
# files are generated once into the temporary folder.
#
# Usage: bench/rf_eval.sh [REPEATS]     (default 5 runs of every command)
set -euo pipefail
cd "$(dirname "$0")/.."

REPEATS=${1:-5}
case "$REPEATS" in
  '' | *[!0-9]* | 0) echo "usage: bench/rf_eval.sh [REPEATS]" >&2; exit 2 ;;
esac
BUILD=build/release

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUILL_BUILD_TESTS=OFF -DQUILL_BUILD_BENCH=ON > /dev/null
cmake --build "$BUILD" --target quillvue-cli

/usr/bin/python3 bench/rf_eval.py "$BUILD/src/app/cli/quillvue-cli" \
  "${TMPDIR:-/tmp}/quill_rf_eval_bench" "$REPEATS"
