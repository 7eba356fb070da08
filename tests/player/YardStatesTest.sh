#!/usr/bin/env bash
# The yard's creature enters its calm state, turns alert once the player is within its
# tracker's range and calm again when the player has moved out of it.
source "$(dirname "$0")/PlayerScript.sh"

out=$("$player" play --seconds 20 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "demo run exited $code"
lines=$(grep -E "state: Creature " <<<"$out" | sed -E 's/.*state: //')
expected=$'Creature none -> Calm\nCreature Calm -> Alert\nCreature Alert -> Calm'
[ "$lines" = "$expected" ] || fail "the creature's states changed as: $lines"
grep -qiE "error|exception" <<<"$out" && fail "the run logged an error"
echo "yard states test passed"
