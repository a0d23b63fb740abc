#!/bin/sh
# quillvue-cli eval refuses bad options and labels with their messages, and a measurement
# that cannot be computed fails alone: the others of the same file still compute.
# Usage: eval_errors_test.sh CLI EXAMPLES
set -eu
cli=$1
ex=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
printf '# Hz S RI R 50\n1e9 0.1 0 0.5 0 0.5 0 0.1 0\n' >"$work/one.s2p"

# expected exit code, expected line of the error output, then the eval arguments
case_of() {
  code=$1
  message=$2
  shift 2
  set +e
  "$cli" eval "$@" >"$work/out" 2>"$work/err"
  got=$?
  set -e
  if [ "$got" != "$code" ] || ! grep -qxF -- "$message" "$work/err"; then
    echo "FAIL eval $*: exit $got, expected $code with: $message"
    sed 's/^/  /' "$work/err"
    status=1
  fi
}

case_of 2 "quillvue-cli eval: --z0: Reference impedance must be a number above 0: '0'" \
  --z0 0 "$ex/amp.s2p" "S[1,1]"
case_of 2 "quillvue-cli eval: --z0: Reference impedance must be a number above 0: '-3'" \
  --z0 50,-3 "$ex/amp.s2p" "S[1,1]"
case_of 2 "quillvue-cli eval: --z0: Reference impedance must be a number above 0: 'abc'" \
  --z0 abc "$ex/amp.s2p" "S[1,1]"
case_of 2 "quillvue-cli eval: --z0: Reference impedance must be a number above 0: ''" \
  --z0 50,,50 "$ex/amp.s2p" "S[1,1]"
case_of 2 "quillvue-cli eval: --z0: Reference impedance must be a number above 0: 'inf'" \
  --z0 inf "$ex/amp.s2p" "S[1,1]"
case_of 1 "S[1,1]: 3 reference impedances given for a 2-port data file" \
  --z0 75,75,75 "$ex/amp.s2p" "S[1,1]" "Y[1,1]"
case_of 1 "GD(S[2,1]): Group delay needs at least two frequency points in 'one'" \
  "$work/one.s2p" "GD(S[2,1])"
case_of 1 "GD(S[3,1]): Port index exceeds number of ports in 'amp'" "$ex/amp.s2p" "GD(S[3,1])"
case_of 1 "SDD[1,1]: Mixed-mode parameters need an even number of ports" "$ex/splitter.s3p" \
  "SDD[1,1]"
case_of 1 "GD(SCC[1,1]): Mixed-mode parameters need an even number of ports" \
  "$ex/antenna.s1p" "GD(SCC[1,1])"
case_of 1 "SDC[2,1]: Mixed-mode port index exceeds number of port pairs in 'amp'" \
  "$ex/amp.s2p" "SDC[2,1]"
case_of 1 "DB(|SCD[1,2]|): Mixed-mode port index exceeds number of port pairs in 'amp'" \
  --pairs halves "$ex/amp.s2p" "DB(|SCD[1,2]|)"
case_of 1 "SDD[0,1]: Port index below 1 in 'amp'" "$ex/amp.s2p" "SDD[0,1]"
case_of 2 "quillvue-cli eval: --pairs is adjacent (ports 1 & 2, 3 & 4, ...) or halves (ports 1 & 3, 2 & 4)" \
  --pairs 13 "$ex/amp.s2p" "SDD[1,1]"
case_of 1 "NFMIN: Data file 'amp' has no noise data" "$ex/amp.s2p" NFMIN
printf '# GHz S RI R 50\n1e0 0 0 1 0 1 0 0 0\n2 0 0 1 0 1 0 0 0\n2 1.5 0.5 0 0.1\n' >"$work/noisy.s2p"
case_of 1 "S[2,1]: its frequencies are not those of NFMIN; evaluate it on its own" \
  "$work/noisy.s2p" NFMIN "S[2,1]"
case_of 1 "RN: its frequencies are not those of DB(|S[2,1]|); evaluate it on its own" \
  "$work/noisy.s2p" "DB(|S[2,1]|)" RN
case_of 1 "Ang(GOPT): Data file 'antenna' has no noise data" "$ex/antenna.s1p" "Ang(GOPT)"
case_of 1 "MU1: MU1 can only be computed for two-port data files" "$ex/antenna.s1p" MU1
case_of 1 "DB(U): U can only be computed for two-port data files" "$ex/splitter.s3p" "DB(U)"

# The failure stays with the measurements that need it: Y of the same file reports none.
"$cli" eval --z0 75,75,75 "$ex/amp.s2p" "S[1,1]" "Y[1,1]" >"$work/out" 2>"$work/err" || true
if grep -q "^Y\[1,1\]" "$work/err"; then
  echo "FAIL Y[1,1] failed with the S-based measurement:"
  cat "$work/err"
  status=1
fi
# The display reference leaves Y and Z alone and moves S.
"$cli" eval "$ex/amp.s2p" "Y[2,1]" "Z[1,1]" "S[1,1]" >"$work/at50" 
"$cli" eval --z0 75 "$ex/amp.s2p" "Y[2,1]" "Z[1,1]" "S[1,1]" >"$work/at75"
if [ "$(cut -d, -f1-5 "$work/at50")" != "$(cut -d, -f1-5 "$work/at75")" ]; then
  echo "FAIL --z0 changed Y or Z"
  status=1
fi
if [ "$(cut -d, -f6- "$work/at50")" = "$(cut -d, -f6- "$work/at75")" ]; then
  echo "FAIL --z0 75 left S as it was"
  status=1
fi
exit $status
