#!/usr/bin/env bash
# The yard's ambience plays under its group: the summary counts the voices played and the
# mix is not silent. Coming from the intro, the director plays its one-shot in the yard too.
source "$(dirname "$0")/PlayerScript.sh"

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

played() { sed -nE 's/.*voices played ([0-9]+).*/\1/p' <<<"$1"; }
yardOnly=$(played "$summary")
out=$("$player" play --seconds 3 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "demo run exited $code"
grep -q "\[Info\] played Chime in Yard" <<<"$out" || fail "the director played no sound in the yard"
summary=$(grep "^summary:" <<<"$out")
[ "$(played "$summary")" -eq $((yardOnly + 1)) ] || fail "the director's one-shot is not counted: $summary"
grep -qiE "error|exception" <<<"$out" && fail "the demo run logged an error"
echo "director sound test passed"
