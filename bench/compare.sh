#!/usr/bin/env bash
# Side-by-side benchmark: quillvue-cli against scikit-rf (load, evaluation to CSV,
# interpolation, convert to RI Touchstone against write_touchstone) and against scikit-rf +
# matplotlib (rendering to PNG), on the same large generated files, in one run with the two
# alternating. Prints the median times, their ratio and the peak memory for each line, the
# in-process load speed as a fraction of a plain std::from_chars pass over the same numbers,
# and the in-process write of a 1,000,000-point 2-port against its read.
#
# Usage: bench/compare.sh [REPEATS]     (default 3 runs of every command)
# Needs the packages of scripts/install_deps.sh (./test.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

REPEATS=${1:-3}
case "$REPEATS" in
  '' | *[!0-9]* | 0) echo "usage: bench/compare.sh [REPEATS]" >&2; exit 2 ;;
esac
BUILD=build/release

./scripts/install_deps.sh
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUILL_BUILD_TESTS=OFF -DQUILL_BUILD_BENCH=ON > /dev/null
cmake --build "$BUILD" --target quillvue-cli datafile_bench

# The in-process benchmark writes the large files (once) into the temporary folder.
DATA="${TMPDIR:-/tmp}/quill_datafile_bench"
INPROCESS=$(mktemp)
trap 'rm -f "$INPROCESS"' EXIT
echo "In-process load and write benchmarks (generate the large files on the first run)..."
"$BUILD/bench/datafile/datafile_bench" \
  --benchmark_filter='BM_(FromCharsPass|Load)/|BM_(Read|Write)LargeTwoPort' \
  --benchmark_repetitions="$REPEATS" --benchmark_report_aggregates_only=true \
  --benchmark_format=json > "$INPROCESS"

/usr/bin/python3 bench/compare_tools.py --cli "$BUILD/src/app/cli/quillvue-cli" \
  --data "$DATA" --inprocess "$INPROCESS" --repeats "$REPEATS"
