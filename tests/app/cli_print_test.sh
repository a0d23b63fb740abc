#!/bin/sh
# quillvue-cli print: a table of 1,000 rows prints on several A4 pages with the column
# titles on every page and every row exactly once, in order; --pages prints just those
# pages and refuses pages the table does not have; a graph prints whole on one page; the
# tree prints its items; wrong arguments are refused.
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
