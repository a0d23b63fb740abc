#!/bin/sh
# quillvue-cli render on a command line: silent when it worked, even with no desktop
# session in the environment; a data file missing from the disk is a warning that names
# it and the graphs drawn without it (exit 0, what the other files give still drawn);
# two renders into one folder at once both come out whole and leave no temporary file.
set -eu
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The environment of a plain login without a desktop, plus what the sanitizers of a test
# build need to run at all.
bare() {
  env -i PATH="$PATH" ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
    ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} "$cli" "$@"
}

printf '# GHZ S MA R 50\n1 0.5 0 2 90 0.1 0 0.4 0\n2 0.4 10 4 80 0.1 0 0.3 5\n' >amp.s2p
printf '# GHZ S MA R 50\n1 0.5 0 3 90 0.1 0 0.4 0\n2 0.4 10 6 80 0.1 0 0.3 5\n' >lna.s2p
"$cli" make-project p.prj --data amp.s2p --data lna.s2p \
  --graph Gain --kind rect --measure "amp:|S[2,1]|" --measure "lna:|S[2,1]|" \
  --graph Match --kind smith --measure "amp:S[1,1]" \
  --graph Values --kind table --measure "amp:|S[2,1]|" --measure "lna:|S[2,1]|" >/dev/null

# Success says nothing, on either stream.
status=0
bare render p.prj --graph Gain --out gain.png >out.txt 2>err.txt || status=$?
[ "$status" -eq 0 ] || { echo "render failed: $status"; cat err.txt; exit 1; }
[ ! -s out.txt ] && [ ! -s err.txt ] || { echo "render printed:"; cat out.txt err.txt; exit 1; }
[ -s gain.png ]
"$cli" render p.prj --graph Gain --out alone.png >/dev/null 2>&1
cmp -s gain.png alone.png || { echo "the render is not repeatable"; exit 1; }

# A data file gone from the disk: drawn without it, a warning naming it, exit 0.
mkdir moved
cp amp.s2p p.prj moved/
status=0
bare render moved/p.prj --out moved/all.png >out.txt 2>err.txt || status=$?
[ "$status" -eq 0 ] || { echo "render without lna.s2p failed: $status"; cat err.txt; exit 1; }
[ ! -s out.txt ]
expected="quillvue-cli render: warning: data file 'lna' not found ($work/moved/lna.s2p); Gain drawn without it"
[ "$(cat err.txt)" = "$expected" ] || { echo "unexpected warning:"; cat err.txt; exit 1; }
grep -qi error err.txt && { echo "a warning that says error"; exit 1; }
[ -s moved/all-Gain.png ] && [ -s moved/all-Match.png ]
# What amp gives is still there: its column of the table is full.
status=0
bare table moved/p.prj --graph Values >table.csv 2>err.txt || status=$?
[ "$status" -eq 0 ]
grep -q "Values written without it" err.txt
[ "$(awk -F, 'NR > 1 && $2 != "" { n++ } END { print n + 0 }' table.csv)" -eq 2 ] ||
  { echo "amp's values are missing"; cat table.csv; exit 1; }
# With no data file left the graph is drawn empty: a warning for each, still exit 0.
rm moved/amp.s2p
status=0
bare render moved/p.prj --graph Gain --out moved/none.png >/dev/null 2>err.txt || status=$?
[ "$status" -eq 0 ]
[ "$(grep -c "warning: data file" err.txt)" -eq 2 ]
cmp -s moved/none.png moved/all-Gain.png && { echo "amp's trace was not drawn"; exit 1; }

# Two renders into one folder at once, twice over: both whole, no temporary file left.
mkdir two
"$cli" render p.prj --graph Match --out match.png >/dev/null 2>&1
round=1
while [ "$round" -le 5 ]; do
  "$cli" render p.prj --graph Gain --out two/gain.png >/dev/null 2>&1 &
  first=$!
  "$cli" render p.prj --graph Match --out two/match.png >/dev/null 2>&1 &
  second=$!
  wait "$first" && wait "$second" || { echo "a render failed in round $round"; exit 1; }
  cmp -s two/gain.png gain.png && cmp -s two/match.png match.png ||
    { echo "a render was mangled in round $round"; exit 1; }
  ls two/__zuk*.tmp >/dev/null 2>&1 && { echo "a temporary file was left"; exit 1; }
  round=$((round + 1))
done
echo "cli render: ok"
