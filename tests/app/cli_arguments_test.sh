#!/bin/sh
# quillvue-cli's command lines: for each line of cli_arguments/cases the exit status and
# both output streams, compared with cli_arguments/expected.txt, so a change of argument
# handling, of a message or of an exit status shows here.
# Usage: cli_arguments_test.sh CLI [--update]
# --update rewrites expected.txt from CLI (for a deliberate change only).
set -eu
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
update=${2:-}
here=$(cd "$(dirname "$0")" && pwd)/cli_arguments
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
cd "$work/run"
printf '# GHZ S MA R 50\n1 0.5 0 2 90 0.1 0 0.4 0\n2 0.4 10 4 80 0.1 0 0.3 5\n' >amp.s2p

grep -v '^#' "$here/cases" | while IFS= read -r line; do
  if [ "$line" = "(none)" ]; then set --; else eval "set -- $line"; fi
  status=0
  "$cli" "$@" >"$work/out" 2>"$work/err" || status=$?
  echo "\$ quillvue-cli $line"
  echo "status $status"
  echo "stdout:"
  sed "s|$work/run|WORK|g" "$work/out"
  echo "stderr:"
  sed "s|$work/run|WORK|g" "$work/err"
  # Files a case wrote must not change the next ones.
  find . -mindepth 1 ! -name amp.s2p -exec rm -rf {} +
done >"$work/actual.txt"

if [ "$update" = "--update" ]; then
  cp "$work/actual.txt" "$here/expected.txt"
  exit 0
fi
if ! diff -u "$here/expected.txt" "$work/actual.txt"; then
  echo "FAIL quillvue-cli's command lines give other statuses or outputs than expected.txt"
  exit 1
fi
echo "cli arguments: ok"
