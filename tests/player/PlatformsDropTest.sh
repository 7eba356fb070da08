#!/usr/bin/env bash
# The platform scene's creature lands on the upper ledge, asks to drop after a second and,
# still idling, comes to rest on the lower ledge; its ground object shows each step.
source "$(dirname "$0")/PlayerScript.sh"

out=$("$player" play --scene Platforms --seconds 4 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "platform run exited $code"
grounds=$(grep -E "Creature ground object: " <<<"$out" | sed -E 's/.*ground object: ([^(]*) \((.*) playing\).*/\1 \/ \2/')
expected=$'none / Idle\nUpper Ledge / Idle\nnone / Idle\nLower Ledge / Idle'
[ "$grounds" = "$expected" ] || fail "the creature's ground object changed as: $grounds"
asked=$(grep -n "Creature asks to drop at 1.0" <<<"$out" | head -1 | cut -d: -f1)
[ -n "$asked" ] || fail "the drop request was not sent after a second"
upper=$(grep -n "ground object: Upper Ledge" <<<"$out" | head -1 | cut -d: -f1)
lower=$(grep -n "ground object: Lower Ledge" <<<"$out" | head -1 | cut -d: -f1)
[ "$upper" -lt "$asked" ] && [ "$asked" -lt "$lower" ] || fail "the drop did not come between the two ledges"
grep -qiE "error|exception" <<<"$out" && fail "the run logged an error"
echo "platform drop test passed"
