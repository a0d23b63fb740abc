#!/bin/sh
# quillvue-cli make-project --marker and markers on a small file whose readings are known
# exactly: the rows as printed (a plain marker between points, a tracking maximum made
# relative to it, one beyond the data), markers of a graph named with --graph only, a
# project without markers (the header alone), tracking markers that find the maximum of the
# data as they are when the table is printed, a data file gone from the disk (no stale
# value), the limit of 16 markers and the marker texts refused before anything is written.
set -eu
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "FAIL $*"
  exit 1
}

header="graph,marker,measurement,frequency_hz,value,value_im,reference,delta_frequency_hz,\
delta_value,delta_db,delta_deg,low_hz,high_hz,centre_hz,bandwidth_hz,q,problem"
# |S21| is 2, 4, 3 at 1, 2, 3 GHz; S11 is 0.5, 0.4j, -0.3.
printf '# GHZ S MA R 50\n1 0.5 0 2 0 0 0 0 0\n2 0.4 90 4 0 0 0 0 0\n3 0.3 180 3 0 0 0 0 0\n' \
  >amp.s2p
"$cli" make-project p.prj --data amp.s2p \
  --graph Gain --kind rect --measure 'amp:|S[2,1]|' \
  --marker 'amp:|S[2,1]|@1.5GHz' --marker 'amp:|S[2,1]|@max' --delta 1 \
  --marker 'amp:|S[2,1]|@12GHz' --marker 'amp:|S[2,1]|@bw1' \
  --graph Match --kind smith --marker 'amp:S[1,1]@2e9' --marker 'amp:S[1,1]@1500MHz' --delta 1 \
  --graph Plain --kind rect --measure 'amp:|S[2,1]|' >out.txt
[ "$(cat out.txt)" = "p.prj: 1 data files, 3 graphs, 6 markers" ] || fail "make-project said: $(cat out.txt)"

# |S21| at 1.5 GHz is 3; the maximum 4 at 2 GHz, 1 above marker 1 and 0.5 GHz right of it;
# the bandwidth 1 below the maximum (a real trace's own unit) runs from 1.5 GHz to the point
# at 3 GHz that has 3 exactly. S11 at 2 GHz is 0.4j (within the rounding of the angle), at
# 1.5 GHz 0.25 + 0.2j.
"$cli" markers p.prj >m.csv
[ "$(head -n 1 m.csv)" = "$header" ] || fail "header: $(head -n 1 m.csv)"
sed -n 2,5p m.csv >gain.csv
cat >want.csv <<'EOF'
Gain,1,"amp:|S[2,1]|",1.5e+09,3,,,,,,,,,,,,
Gain,2,"amp:|S[2,1]|",2e+09,4,,1,5e+08,1,,,,,,,,
Gain,3,"amp:|S[2,1]|",1.2e+10,,,,,,,,,,,,,no data at 12 GHz
Gain,4,"amp:|S[2,1]|",2e+09,4,,,,,,,1.5e+09,3e+09,2.25e+09,1.5e+09,1.5,
EOF
diff want.csv gain.csv || fail "the Gain rows differ"
# The quoted measurement holds a comma: awk gets the rows with it taken out.
sed 's/"[^"]*"/M/' m.csv >plain.csv
awk -F, 'NR == 6 { exit !($1 == "Match" && $2 == 1 && $4 == "2e+09" && ($5 < 0 ? -$5 : $5) < 1e-15 &&
  $6 > 0.4 - 1e-15 && $6 < 0.4 + 1e-15 && $7 $8 $9 $10 $11 $12 $13 $14 $15 $16 $17 == "") }' \
  plain.csv || fail "Match marker 1: $(sed -n 6p m.csv)"
# 0.25 + 0.2j against 0.4j: |ratio| = sqrt(0.1025) / 0.4, angle -(90 - atan2(0.2, 0.25)).
awk -F, 'NR == 7 { re = $5 - 0.25; im = $6 - 0.2; db = 20 * log(sqrt(0.1025) / 0.4) / log(10)
  deg = atan2(0.2, 0.25) * 45 / atan2(1, 1) - 90
  exit !($2 == 2 && $4 == "1.5e+09" && re * re + im * im < 1e-30 && $7 == 1 && $8 == "-5e+08" &&
         $9 == "" && ($10 - db) ^ 2 < 1e-24 && ($11 - deg) ^ 2 < 1e-20) }' plain.csv ||
  fail "Match marker 2: $(sed -n 7p m.csv)"
[ "$(wc -l <m.csv)" -eq 7 ] || fail "rows for the graph without markers"

# --graph chooses the graphs, in the order named; a graph without markers gives no row.
"$cli" markers p.prj --graph Match --graph Plain >match.csv
[ "$(cat match.csv)" = "$header
$(sed -n 6,7p m.csv)" ] || fail "--graph Match: $(cat match.csv)"
status=0
"$cli" markers p.prj --graph Nope >out.txt 2>err.txt || status=$?
[ "$status" -eq 1 ] && [ ! -s out.txt ] || fail "--graph Nope: status $status"
[ "$(cat err.txt)" = "p.prj: no graph named 'Nope'" ] || fail "--graph Nope said: $(cat err.txt)"

# A project without markers: the header alone.
"$cli" make-project none.prj --data amp.s2p --graph G --kind rect --measure 'amp:|S[2,1]|' \
  >/dev/null
[ "$("$cli" markers none.prj)" = "$header" ] || fail "a project without markers"

# The data change: the maximum and the bandwidth move with them, the plain marker reads the
# new value where it stands.
printf '# GHZ S MA R 50\n1 0.5 0 2 0 0 0 0 0\n2 0.4 90 1 0 0 0 0 0\n3 0.3 180 5 0 0 0 0 0\n' \
  >amp.s2p
"$cli" markers p.prj --graph Gain >moved.csv
cat >want.csv <<'EOF'
Gain,1,"amp:|S[2,1]|",1.5e+09,1.5,,,,,,,,,,,,
Gain,2,"amp:|S[2,1]|",3e+09,5,,1,1.5e+09,3.5,,,,,,,,
Gain,3,"amp:|S[2,1]|",1.2e+10,,,,,,,,,,,,,no data at 12 GHz
Gain,4,"amp:|S[2,1]|",3e+09,5,,,,,,,2.75e+09,,,,,no crossing above the marker
EOF
sed 1d moved.csv | diff want.csv - || fail "the markers after the data changed"

# The data file gone: the values are gone too, the reason is given, and a warning.
rm amp.s2p
status=0
"$cli" markers p.prj --graph Gain >gone.csv 2>err.txt || status=$?
[ "$status" -eq 0 ] || fail "markers without the data file: status $status"
grep -q "warning: data file 'amp' not found" err.txt || fail "no warning: $(cat err.txt)"
sed 's/"[^"]*"/M/' gone.csv | awk -F, 'NR > 1 && ($5 != "" || $17 != "trace failed") { bad = 1 }
  END { exit bad + (NR != 5) }' ||
  fail "markers without their data: $(cat gone.csv)"

# At most 16 markers a graph: the 17th is refused, nothing written.
set -- make-project many.prj --graph G --kind rect
k=1
while [ "$k" -le 17 ]; do
  set -- "$@" --marker "amp:|S[2,1]|@${k}GHz"
  k=$((k + 1))
done
status=0
"$cli" "$@" >/dev/null 2>err.txt || status=$?
[ "$status" -eq 2 ] && [ ! -e many.prj ] || fail "17 markers: status $status"
grep -q "graph 'G' has 16 markers, the most a graph holds" err.txt || fail "$(cat err.txt)"

# Marker texts refused as usage errors, before any file is read or written.
for bad in 'amp:K' '@1GHz' 'K@1GHz' ':K@1GHz' 'amp:@1GHz' 'amp:K@' 'amp:K@1 GHz x' \
  'amp:K@-1GHz' 'amp:K@1e999' 'amp:K@maximum' 'amp:K@bw' 'amp:K@bw0' 'amp:K@bw-3' \
  'amp:K@bwx' 'amp:K@bw3dB' 'amp:K@1uHz'; do
  status=0
  "$cli" make-project bad.prj --data nosuch.s2p --graph G --kind rect --marker "$bad" \
    >/dev/null 2>err.txt || status=$?
  [ "$status" -eq 2 ] && [ ! -e bad.prj ] || fail "--marker '$bad': status $status"
  grep -q "^quillvue-cli make-project: --marker '$bad': " err.txt ||
    fail "--marker '$bad' said: $(cat err.txt)"
done
echo "cli markers: ok"
