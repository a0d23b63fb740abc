#!/bin/sh
# quillvue-cli print: a table of 1,000 rows prints on several A4 pages with the column
# titles on every page and every row exactly once, in order; --pages prints just those
# pages and refuses pages the table does not have; a table too wide for the page is cut
# across as well, every value printed once; a graph prints whole on one page; the tree
# prints its items; wrong arguments are refused.
set -eu
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A one-port of 1,000 points at 1 ... 1000 MHz.
awk 'BEGIN { print "# MHz S RI R 50"; for (k = 1; k <= 1000; ++k) printf "%d %.4f 0\n", k, k / 2000 }' >long.s1p
"$cli" make-project p.prj --data long.s1p --graph "Long" --kind table --measure "long:|S[1,1]|" \
  --graph "Curve" --kind rect --measure "long:|S[1,1]|" >/dev/null

"$cli" print p.prj --table Long --out table.pdf >out.txt
pages=$(pdfinfo table.pdf | awk '/^Pages:/ { print $2 }')
[ "$pages" -gt 1 ] || { echo "one page only"; exit 1; }
grep -q "table.pdf: $pages pages" out.txt
page=1
: >rows.txt
while [ "$page" -le "$pages" ]; do
  pdftotext -layout -f "$page" -l "$page" table.pdf page.txt
  grep -q "Freq (MHz)" page.txt || grep -q "Freq (GHz)" page.txt ||
    { echo "page $page has no column titles"; exit 1; }
  # The first number of each row line is its frequency.
  awk '$1 ~ /^[0-9.]+$/ && NF >= 2 { print $1 }' page.txt >>rows.txt
  page=$((page + 1))
done
[ "$(wc -l <rows.txt)" -eq 1000 ] || { echo "rows: $(wc -l <rows.txt)"; exit 1; }
sort -g rows.txt | uniq | cmp -s - rows.txt || { echo "rows out of order or doubled"; exit 1; }

"$cli" print p.prj --table Long --pages 2-3 --out part.pdf >/dev/null
[ "$(pdfinfo part.pdf | awk '/^Pages:/ { print $2 }')" -eq 2 ]
pdftotext -layout -f 2 -l 3 table.pdf whole23.txt
pdftotext -layout part.pdf part.txt
cmp -s whole23.txt part.txt || { echo "pages 2-3 differ"; exit 1; }

# A page range the table does not have is refused: nothing written, a failing status.
for range in "$((pages + 2))" "2-$((pages + 1))"; do
  status=0
  "$cli" print p.prj --table Long --pages "$range" --out beyond.pdf >/dev/null 2>err.txt || status=$?
  [ "$status" -eq 1 ] || { echo "--pages $range: status $status"; exit 1; }
  grep -q "which has $pages pages" err.txt || { echo "--pages $range:"; cat err.txt; exit 1; }
  [ ! -e beyond.pdf ] || { echo "--pages $range wrote a file"; exit 1; }
done

# The right edges of the numbers starting each line of page $2 of $1 (the frequencies),
# one line each, from the words' boxes: they line up when none is shifted.
frequency_edges() {
  pdftotext -bbox -f "$2" -l "$2" "$1" - | awk -F'"' '/<word / {
      text = $0; sub(/.*">/, "", text); sub(/<.*/, "", text)
      y = $4; if (!(y in left) || $2 + 0 < left[y]) { left[y] = $2 + 0; word[y] = text; right[y] = $6 }
    }
    END { for (y in left) if (word[y] ~ /^[0-9.]+$/) print right[y] }' | sort -u
}

# A table of 17 measurements (35 columns) over 300 frequencies is cut across and down:
# each page has its heading, the frequency column and the column titles of its columns;
# every value is printed once and every frequency once on each sheet across.
awk 'BEGIN { print "# GHz S RI R 50"; for (k = 1; k <= 300; ++k)
  printf "%.1f %.5f %.5f %.5f %.5f %.5f %.5f %.5f %.5f\n", k / 10, 0.5 - k / 1000, -k / 3000,
    2 + k / 500, 1 - k / 700, 0.01 + k / 90000, 0.02 + k / 70000, 0.3 + k / 2000, -0.1 - k / 4000 }' >amp.s2p
set --
for kind in S Y Z H; do for ports in "[1,1]" "[1,2]" "[2,1]" "[2,2]"; do set -- "$@" --measure "amp:$kind$ports"; done; done
"$cli" make-project wide.prj --data amp.s2p --graph Wide --kind table "$@" --measure "amp:G[1,1]" >/dev/null
"$cli" table wide.prj --graph Wide --out wide.csv
[ "$(head -1 wide.csv | tr ',' '\n' | wc -l)" -eq 35 ] && [ "$(wc -l <wide.csv)" -eq 301 ]
"$cli" print wide.prj --table Wide --out wide.pdf >out.txt
pages=$(pdfinfo wide.pdf | awk '/^Pages:/ { print $2 }')
grep -q "wide.pdf: $pages pages" out.txt
: >freqs.txt
: >values.txt
: >titles.txt
page=1
while [ "$page" -le "$pages" ]; do
  pdftotext -layout -f "$page" -l "$page" wide.pdf page.txt
  head -1 page.txt | grep -Eq "^ *Wide : +page $page *$" || { echo "page $page heading:"; head -1 page.txt; exit 1; }
  grep -q "Freq (GHz)" page.txt || { echo "page $page has no frequency column"; exit 1; }
  awk '$1 ~ /^[0-9.]+$/ { print $1 >>"freqs.txt"; for (i = 2; i <= NF; ++i) print $i >>"values.txt" }' page.txt
  grep -o '[SYZHG]\[[12],[12]\]' page.txt >>titles.txt || true
  [ "$(frequency_edges wide.pdf "$page" | wc -l)" -eq 1 ] || { echo "page $page: frequencies shifted"; exit 1; }
  page=$((page + 1))
done
tail -n +2 wide.csv | cut -d, -f2- | tr ',' '\n' | sort >want.txt
sort values.txt | cmp -s - want.txt || { echo "the values printed differ from the table's"; exit 1; }
# Each frequency on every sheet across, and as many sheets across for every row.
across=$(sort freqs.txt | uniq -c | awk '{ print $1 }' | sort -u)
[ "$(echo "$across" | wc -l)" -eq 1 ] && [ "$across" -ge 2 ] || { echo "sheets across: $across"; exit 1; }
sort -u freqs.txt | cmp -s - "$(tail -n +2 wide.csv | cut -d, -f1 | sort >wantf.txt; echo wantf.txt)" ||
  { echo "frequencies differ"; exit 1; }
# Every column title once on the sheets of each block of rows (two columns per measurement).
blocks=$((pages / across))
[ $((blocks * across)) -eq "$pages" ] && [ "$blocks" -ge 2 ]
[ "$(sort titles.txt | uniq -c | awk -v n=$((2 * blocks)) '$1 != n' | wc -l)" -eq 0 ] &&
  [ "$(sort -u titles.txt | wc -l)" -eq 17 ] || { echo "column titles:"; sort titles.txt | uniq -c; exit 1; }

# Two files on different grids: on the first sheet, which has columns of the first file
# only, the rows of the second show nothing but their frequency, in place.
awk 'BEGIN { print "# GHz S RI R 50"; for (k = 1; k <= 10; ++k) printf "%d %.4f 0\n", k, k / 20 }' >a.s1p
awk 'BEGIN { print "# GHz S RI R 50"; for (k = 1; k <= 10; ++k) printf "%.1f %.4f 0\n", k + 0.5, k / 30 }' >b.s1p
set --
for m in "S[1,1]" "Y[1,1]" "Z[1,1]" "|S[1,1]|" "DB(|S[1,1]|)" "Ang(S[1,1])" "Re(Y[1,1])" \
  "Im(Y[1,1])" "Re(Z[1,1])" "Im(Z[1,1])"; do set -- "$@" --measure "a:$m"; done
"$cli" make-project grids.prj --data a.s1p --data b.s1p --graph Grids --kind table "$@" \
  --measure "b:|S[1,1]|" >/dev/null
"$cli" print grids.prj --table Grids --out grids.pdf >/dev/null
[ "$(pdfinfo grids.pdf | awk '/^Pages:/ { print $2 }')" -eq 2 ]
for page in 1 2; do
  pdftotext -layout -f "$page" -l "$page" grids.pdf page.txt
  [ "$(awk '$1 ~ /^[0-9.]+$/ && NF == 1' page.txt | wc -l)" -eq $((page == 1 ? 10 : 0)) ] ||
    { echo "page $page: rows with the frequency only"; cat page.txt; exit 1; }
  [ "$(frequency_edges grids.pdf "$page" | wc -l)" -eq 1 ] || { echo "page $page: frequencies shifted"; exit 1; }
done

"$cli" print p.prj --graph Curve --out graph.pdf >/dev/null
[ "$(pdfinfo graph.pdf | awk '/^Pages:/ { print $2 }')" -eq 1 ]
pdftotext graph.pdf - | grep -q "Curve"

# The tree: every data file and graph of the project.
"$cli" print p.prj --tree --out tree.pdf >/dev/null
pdftotext tree.pdf tree.txt
grep -q "^Data Files$" tree.txt && grep -q "^long \[" tree.txt && grep -q "^Graphs$" tree.txt &&
  grep -q "^Long$" tree.txt && grep -q "^Curve$" tree.txt && grep -q "^long:|S\[1,1\]|$" tree.txt ||
  { echo "the tree lacks items"; cat tree.txt; exit 1; }

# Refusals: exit 2 for usage, 1 for a project that does not hold what was asked.
status=0; "$cli" print p.prj --table Long --mode sideways --out x.pdf 2>/dev/null || status=$?
[ "$status" -eq 2 ]
status=0; "$cli" print p.prj --table Long --out x.png 2>/dev/null || status=$?
[ "$status" -eq 2 ]
status=0; "$cli" print p.prj --graph Long --out x.pdf 2>/dev/null || status=$?
[ "$status" -eq 1 ]
status=0; "$cli" print p.prj --table Nothing --out x.pdf 2>/dev/null || status=$?
[ "$status" -eq 1 ]
status=0; "$cli" print p.prj --tree --table Long --out x.pdf 2>/dev/null || status=$?
[ "$status" -eq 2 ]

# Output that cannot be written fails and keeps the file it was to replace.
"$cli" print p.prj --tree --out kept.pdf >/dev/null
cp kept.pdf before.pdf
chmod a-w kept.pdf
status=0; "$cli" print p.prj --table Long --out kept.pdf >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] && cmp -s kept.pdf before.pdf || { echo "a refused print changed the file"; exit 1; }
echo "old" >kept.csv
chmod a-w kept.csv
status=0; "$cli" table p.prj --graph Long --out kept.csv 2>/dev/null || status=$?
[ "$status" -eq 1 ] && [ "$(cat kept.csv)" = "old" ] || { echo "a refused table changed the file"; exit 1; }
status=0; "$cli" print p.prj --tree --out no/such/dir/x.pdf 2>/dev/null || status=$?
[ "$status" -eq 1 ]
ls __zuk*.tmp >/dev/null 2>&1 && { echo "a temporary file was left"; exit 1; }
echo "cli print: ok"
