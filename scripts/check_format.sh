#!/usr/bin/env bash
# Fails, naming each file and line, when a C++ source or test is not formatted as
# .clang-format says. Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "check_format: the files above are not formatted (clang-format -i FILE)" >&2
  exit 1
fi
