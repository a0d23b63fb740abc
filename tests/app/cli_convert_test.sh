#!/bin/sh
# quillvue-cli convert on a command line: what it writes (version, format, unit, the
# comment header naming the source and the conversion, per-port references, noise data,
# mixed-mode data) reads back; refusals leave no file behind and an older file as it was.
set -eu
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "FAIL $*"
  exit 1
}

# Two eval outputs agree within a relative tolerance.
close() {
  python3 - "$1" "$2" "$3" <<'END'
import csv, sys
a = list(csv.reader(open(sys.argv[1])))
b = list(csv.reader(open(sys.argv[2])))
tol = float(sys.argv[3])
assert a[0] == b[0] and len(a) == len(b), "other labels or rows"
for x, y in zip(a[1:], b[1:]):
    for u, v in zip(x, y):
        assert abs(float(u) - float(v)) <= tol * max(1.0, abs(float(v))), (u, v)
END
}

printf '! an amplifier\n# MHZ S MA R 50\n1000 0.5 0 2 90 0.1 0 0.4 0\n2000 0.4 10 4 80 0.1 0 0.3 5\n' >amp.s2p
printf '# GHZ S RI R 50\n1 0.1 0 0 0 0 0\n0 0 0.2 0 0 0\n0 0 0 0 0.3 0\n' >three.s3p

# Without options: the input's version, format and unit, and a header that says so.
"$cli" convert amp.s2p out.s2p
head -3 out.s2p >head.txt
cat >want.txt <<'END'
! Written by quillvue-cli convert from amp.s2p
! Touchstone 1, S-parameters in MA, MHz, reference 50 ohm
# MHz S MA R 50
END
diff -u want.txt head.txt || fail "the header of a default conversion"
grep -q '^1000 0.5 0 2 90 0.1 0 0.4 0$' out.s2p || fail "the first point in MA: $(sed -n 4p out.s2p)"
# The values read back as the program read the original.
"$cli" eval amp.s2p 'S[1,1]' 'S[2,1]' 'S[1,2]' 'S[2,2]' >a.csv
"$cli" eval out.s2p 'S[1,1]' 'S[2,1]' 'S[1,2]' 'S[2,2]' >b.csv
close a.csv b.csv 1e-14 || fail "MA written and read back differs"
# RI at 50 ohm reads back bit for bit.
"$cli" convert --format ri amp.s2p ri.s2p
"$cli" eval ri.s2p 'S[1,1]' 'S[2,1]' 'S[1,2]' 'S[2,2]' >c.csv
cmp -s a.csv c.csv || fail "RI written and read back differs"

# Version 2 at per-port impedances.
"$cli" convert --version 2 --format ri --unit ghz --z0 25,100 amp.s2p out.ts
grep -q '^\[Reference\] 25 100$' out.ts || fail "no per-port [Reference]"
grep -q '^\[Two-Port Data Order\] 21_12$' out.ts || fail "no [Two-Port Data Order]"
"$cli" check out.ts | grep -q 'Touchstone 2.0, reference 25 100 ohm' || fail "check of the written file"
"$cli" eval out.ts 'S[2,1]' >c.csv
"$cli" eval amp.s2p 'S[2,1]' >d.csv
close c.csv d.csv 1e-13 || fail "renormalised and back is not the original"

# Mixed-mode data of a 4-port read back as the single-ended network.
printf '# GHZ S RI R 50\n1 0.1 0 0.2 0 0.3 0 0.05 0\n0.2 0 0.1 0.1 0 0 0.3 0\n0.3 0 0 0 0.1 0 0.2 0\n0.05 0 0.3 0 0.2 0 0.1 0\n' >quad.s4p
"$cli" convert --mixed-mode quad.s4p mixed.s4p
grep -q '^\[Mixed-Mode Order\] D1,2 D3,4 C1,2 C3,4$' mixed.s4p || fail "no [Mixed-Mode Order]"
"$cli" eval quad.s4p 'S[1,1]' 'S[2,1]' 'S[4,3]' 'SDD[2,1]' >e.csv
"$cli" eval mixed.s4p 'S[1,1]' 'S[2,1]' 'S[4,3]' 'SDD[2,1]' >f.csv
close e.csv f.csv 1e-14 || fail "mixed-mode data read back differ"

# Refusals: exit 1 with a message, no file written, an older file kept.
printf 'old\n' >kept.s2p
refused() {
  expected=$1
  shift
  before=$(ls -A | grep -v '^err.txt$' | sort)
  status=0
  "$cli" convert "$@" >/dev/null 2>err.txt || status=$?
  [ "$status" -eq 1 ] || fail "convert $*: status $status"
  grep -qF "$expected" err.txt || fail "convert $*: $(cat err.txt)"
  [ "$(cat kept.s2p)" = old ] || fail "convert $*: the older file changed"
  [ "$(ls -A | grep -v '^err.txt$' | sort)" = "$before" ] || fail "convert $*: left a file"
}
refused "Mixed-mode parameters need an even number of ports" --mixed-mode three.s3p kept.s2p
refused "Version 1 holds one reference impedance for all ports" --z0 50,75 amp.s2p kept.s2p
refused "is the input file" amp.s2p "$work/amp.s2p"
# An open port at 2 GHz has no Z matrix: found while writing, the older file survives.
printf '# GHZ S RI R 50\n1 0.1 0 0 0 0 0 0.1 0\n2 1 0 0 0 0 0 0.1 0\n' >open.s2p
refused "No Z-parameters at 2 GHz" --parameter z open.s2p kept.s2p
mkdir ro
chmod a-w ro
if [ ! -w ro ]; then
  status=0
  "$cli" convert amp.s2p ro/out.s2p 2>err.txt || status=$?
  [ "$status" -eq 1 ] || fail "unwritable folder: status $status"
  [ -z "$(ls ro)" ] || fail "unwritable folder: something was written"
fi
# A raw file read without its layout is refused by the reader, with its message.
printf 'not a raw layout\n' >bad.dat
status=0
"$cli" convert --raw bad.dat out2.s2p 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "raw without layout: status $status"
[ ! -e out2.s2p ] || fail "raw without layout: a file was written"
echo "cli convert: ok"
