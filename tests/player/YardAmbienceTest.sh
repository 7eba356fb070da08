#!/usr/bin/env bash
# The yard's ambience plays under its group: the summary counts the voices played and the
# mix is not silent.
set -uo pipefail
player=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$("$player" play --scene Yard --seconds 3 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "yard run exited $code"
summary=$(grep "^summary:" <<<"$out")
grep -qE "voices played [1-9][0-9]*" <<<"$summary" || fail "no voice played in the yard"
peak=$(sed -nE 's/.*mix peak ([0-9.]+).*/\1/p' <<<"$summary")
[ -n "$peak" ] || fail "no mix peak in the summary"
awk -v p="$peak" 'BEGIN { exit !(p > 0.05) }' || fail "the mix was silent (peak $peak)"
grep -qiE "error|exception" <<<"$out" && fail "the run logged an error"
echo "ambience test passed"
