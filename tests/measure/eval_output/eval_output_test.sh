#!/bin/sh
# quillvue-cli eval prints the same bytes as the stored outputs: the example data files in
# full (expected/*.csv) and the generated benchmark files as SHA-256 digests
# (expected/generated.sha256), so a change of number text or of a result shows here.
# Usage: eval_output_test.sh CLI EXAMPLES [MAKE_BENCH_FILES] [--update]
# --update rewrites the stored outputs from CLI (for a deliberate change of output only).
set -eu
cli=$1
examples=$2
generator=${3:-}
update=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# case name, then the eval arguments
run_case() {
  name=$1
  shift
  if ! "$cli" eval "$@" >"$work/$name.csv" 2>"$work/$name.err"; then
    echo "FAIL $name: eval failed: $(cat "$work/$name.err")"
    status=1
  fi
}

# Each example with labels of every value kind: complex, real, and angles in degrees.
ex=$examples
run_case amp_s "$ex/amp.s2p" "S[1,1]" "S[2,1]" "S[1,2]" "S[2,2]"
run_case amp_derived "$ex/amp.s2p" "DB(|S[2,1]|)" "Ang(S[1,1])" K B1 GMax MSG "VSWR[1]" \
  "Z[1,1]" "Y[2,1]" "H[1,2]" "G[2,2]" "ABCD[1,2]"
run_case amp_interpolated --interpolate 333 4 "$ex/amp.s2p" "S[2,1]" "DB(|S[1,1]|)"
run_case bpf "$ex/bpf.s2p" "S[2,1]" "DB(|S[2,1]|)" "Ang(S[2,1])" "Z[1,2]" GMax
run_case splitter "$ex/splitter.s3p" "S[2,1]" "S[3,1]" "DB(|S[2,3]|)" "Y[1,1]"
run_case antenna "$ex/antenna.s1p" "S[1,1]" "DB(|S[1,1]|)" "VSWR[1]" "Z[1,1]"
run_case amp_raw --raw "$ex/amp_raw.prn" "S[2,1]" GMax K

if [ -n "$generator" ]; then
  "$generator" "$work/gen"
  g=$work/gen
  run_case gen_one_port_ri "$g/one_port_ri.s1p" "S[1,1]" "DB(|S[1,1]|)"
  run_case gen_two_port_ma "$g/two_port_ma.s2p" "DB(|S[2,1]|)" K GMax "S[1,2]"
  run_case gen_two_port_ma_interpolated --interpolate 1000 4 "$g/two_port_ma.s2p" "DB(|S[2,1]|)"
  run_case gen_two_port_db "$g/two_port_db.s2p" "S[2,1]" "Ang(S[1,1])"
  run_case gen_four_port_ri "$g/four_port_ri.s4p" "S[4,1]" "DB(|S[2,3]|)"
  # The version 2 files hold the same numbers, so their outputs are stored with the same
  # digests as the version 1 files'.
  run_case gen_two_port_ma_v2 "$g/two_port_ma_v2.ts" "DB(|S[2,1]|)" K GMax "S[1,2]"
  run_case gen_four_port_ri_v2 "$g/four_port_ri_v2.ts" "S[4,1]" "DB(|S[2,3]|)"
  run_case gen_two_port_y_ri "$g/two_port_y_ri.s2p" "S[1,1]" "Y[2,1]"
fi

if [ "$update" = "--update" ]; then
  mkdir -p "$here/expected"
  for f in "$work"/*.csv; do
    case $(basename "$f") in
      gen_*) ;;
      *) cp "$f" "$here/expected/" ;;
    esac
  done
  if [ -n "$generator" ]; then
    (cd "$work" && sha256sum gen_*.csv) >"$here/expected/generated.sha256"
  fi
  exit $status
fi

for f in "$here"/expected/*.csv; do
  name=$(basename "$f")
  if ! cmp -s "$f" "$work/$name"; then
    echo "FAIL $name differs from the stored output:"
    diff "$f" "$work/$name" | head -5
    status=1
  fi
done
if [ -n "$generator" ]; then
  if ! (cd "$work" && sha256sum --quiet -c "$here/expected/generated.sha256"); then
    echo "FAIL the generated files' outputs differ from the stored digests"
    status=1
  fi
fi
[ $status -eq 0 ] && echo "eval output matches the stored output"
exit $status
