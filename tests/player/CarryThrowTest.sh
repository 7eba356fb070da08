#!/usr/bin/env bash
# The carry scene's level script has the creature carry the crate: it is picked up, leaves
# the hand along the creature's facing and flies at least three units, and the slot is free.
source "$(dirname "$0")/PlayerScript.sh"

out=$("$player" play --scene Carry --seconds 4 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "carry run exited $code"
grep -q "Creature runs carry on Crate" <<<"$out" || fail "the level script gave no command"
grep -q "Creature picked up Crate" <<<"$out" || fail "the crate was not picked up"
speed=$(grep -E "Crate left the hand at" <<<"$out" | sed -E 's/.*moving (-?[0-9.]+) along x.*/\1/')
[ -n "$speed" ] || fail "the crate never left the hand"
awk -v s="$speed" 'BEGIN { exit !(s > 0) }' || fail "the crate left moving $speed along x, not along the facing"
flown=$(grep -E "Crate flew" <<<"$out" | sed -E 's/.*flew ([0-9.]+) units.*/\1/')
[ -n "$flown" ] || fail "the flight was not reported"
awk -v f="$flown" 'BEGIN { exit !(f >= 3) }' || fail "the crate flew only $flown units"
grep -q "slot 1 is free" <<<"$out" || fail "the slot is still taken"
grep -qiE "error|exception" <<<"$out" && fail "the run logged an error"
echo "carry throw test passed"
