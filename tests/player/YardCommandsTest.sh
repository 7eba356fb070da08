#!/usr/bin/env bash
# The director gives the yard's creature two commands in one text: each starts only after
# the one before it ended, and both end as succeeded.
source "$(dirname "$0")/PlayerScript.sh"

out=$("$player" play --seconds 5 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "demo run exited $code"
grep -q "Creature is told: hop spin" <<<"$out" || fail "the director gave no commands"
lines=$(grep -E "Creature (starts|ends) " <<<"$out" | sed -E 's/.*\[Info\] //')
expected=$'Creature starts hop\nCreature ends hop: succeeded\nCreature starts spin\nCreature ends spin: succeeded'
[ "$lines" = "$expected" ] || fail "the commands ran as: $lines"
grep -qiE "error|exception" <<<"$out" && fail "the run logged an error"
echo "yard commands test passed"
