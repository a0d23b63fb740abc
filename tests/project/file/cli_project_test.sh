#!/bin/sh
# quillvue-cli make-project and info: the demo project is remade from the command in
# examples/README.md and must match examples/demo.prj byte for byte; info lists it; bad
# measurement names, kinds and files are refused; a template carries its All-Files entries.
set -eu
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples"/*.s?p "$examples"/*.prn "$work"/
cd "$work"

sed -n '/^quillvue-cli make-project demo.prj/,/^```/p' "$examples/README.md" | sed '$d' |
  sed "s|^quillvue-cli|\"\$cli\"|" >make_demo.sh
cli="$cli" sh -e make_demo.sh >/dev/null
cmp demo.prj "$examples/demo.prj"

"$cli" info demo.prj >info.txt
cat >expected.txt <<EOT
project: demo.prj
data files: 5
  amp	touchstone	$work/amp.s2p
  bpf	touchstone	$work/bpf.s2p
  splitter	touchstone	$work/splitter.s3p
  antenna	touchstone	$work/antenna.s1p
  amp_raw	raw	$work/amp_raw.prn
graphs: 4
  Gain and match	rect
    amp:DB(|S[2,1]|)
    bpf:DB(|S[2,1]|)
    amp:DB(|S[1,1]|)	(right)
    bpf:DB(|S[1,1]|)	(right)
  Match	smith
    amp:S[1,1]
    bpf:S[1,1]
    splitter:S[1,1]
    antenna:S[1,1]
  Splitter	polar
    splitter:S[2,1]
    splitter:S[3,1]
    splitter:S[3,2]
  Stability	table
    amp:K
    amp:B1
    amp:GMax
    amp_raw:GMax
EOT
diff expected.txt info.txt

fails() {
  expected=$1
  shift
  set +e
  "$cli" "$@" >out.txt 2>err.txt
  status=$?
  set -e
  if [ "$status" -ne "$expected" ]; then
    echo "expected status $expected, got $status: $*"
    cat err.txt
    exit 1
  fi
}
fails 1 make-project x.prj --data amp.s2p --graph G --kind rect --measure "amp:NOPE"
grep -q "'NOPE' is not a measurement label" err.txt
fails 1 make-project x.prj --data amp.s2p --graph G --kind rect --measure "bpf:S[1,1]"
fails 2 make-project x.prj --graph G --kind bar
fails 2 make-project x.prj --measure "amp:S[1,1]"
fails 1 make-project x.prj --data missing.s2p
fails 1 make-project x.prj --graph G --kind rect --graph G --kind smith
test ! -e x.prj

head -c 40 demo.prj >cut.prj
fails 1 info cut.prj
grep -q "Error Opening Project: Read failed" err.txt
printf 'not a project file at all' >text.prj
fails 1 info text.prj
grep -q "Error Opening Project: Read failed" err.txt
printf ':\001\001\000\000\012\000\000\000QUILLVIEW-\001\000\000\000' >other.prj
fails 1 info other.prj
grep -q "Error Opening Project: Invalid project file" err.txt

"$cli" make-project t.pjt --data amp.s2p --graph G --kind rect \
  --measure "All Files:DB(|S[2,1]|)" --measure "amp:S[1,1]" >/dev/null
"$cli" info t.pjt | grep -q "^data files: 0$"
"$cli" make-project b.prj --template t.pjt --data bpf.s2p >/dev/null
"$cli" info b.prj >info.txt
grep -q "^    bpf:DB(|S\[2,1\]|)$" info.txt
if grep -q "amp:" info.txt; then
  echo "template kept a single-file entry"
  exit 1
fi

# Moved with its data files, the project still finds them.
mkdir moved
mv demo.prj ./*.s?p ./*.prn moved/
"$cli" info moved/demo.prj 2>err.txt | grep -q "^  amp	touchstone	$work/moved/amp.s2p$"
test ! -s err.txt
echo "quillvue-cli project commands: ok"
