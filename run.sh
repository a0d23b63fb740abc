#!/usr/bin/env bash
# Installs what is missing, builds a release and starts QuillView with the given
# files. Without a display it says so and renders the demo project instead.
set -euo pipefail

# The viewer takes relative names against its own folder, as when files are
# dropped on it; names typed in a shell mean the current folder, so pass them whole.
files=()
for f in "$@"; do
  files+=("$(realpath -m -- "$f")")
done

cd "$(dirname "$0")"

./scripts/install_deps.sh

BUILD_DIR=build/release
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUILL_BUILD_TESTS=OFF -DQUILL_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target quillvue quillvue-cli

BIN="$BUILD_DIR/src/app"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: neither DISPLAY nor WAYLAND_DISPLAY is set, so the QuillView window cannot open."
  echo "Run it on a desktop, or under a virtual display: xvfb-run ./run.sh"
  # The graphs of the given project (or of the demo) as pictures instead.
  project=""
  if [ ${#files[@]} -eq 1 ] && [[ "${files[0]}" == *.prj ]]; then
    project="${files[0]}"
  elif [ ${#files[@]} -eq 0 ] && [ -f examples/demo.prj ]; then
    project="$PWD/examples/demo.prj"
  fi
  if [ -n "$project" ]; then
    out="$BUILD_DIR/pictures"
    mkdir -p "$out"
    name=$(basename "$project" .prj)
    echo "Drawing the graphs of $project into $out:"
    "$BIN/cli/quillvue-cli" render "$project" --out "$out/$name.png"
    ls -1 "$out/$name"*.png
  fi
  exit 0
fi

# With no file named, the demo project opens when there is one.
if [ ${#files[@]} -eq 0 ] && [ -f examples/demo.prj ]; then
  files=("$PWD/examples/demo.prj")
fi
exec "$BIN/quillvue" "${files[@]}"
