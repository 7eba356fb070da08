#!/usr/bin/env bash
# The balance scene's creature is thrown onto its back and held down: it settles, kicks,
# recovers and runs its stand-up command, in that order, and once let go it stands
# upright on the moving platform, riding it without walking.
source "$(dirname "$0")/PlayerScript.sh"

out=$("$player" play --scene BalanceDemo --seconds 9 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "balance run exited $code"
knocked=$(line "Creature is knocked over at ")
kick=$(line "Creature kicks at ")
recovers=$(line "Creature recovers at ")
stands=$(line "Creature standup ")
free=$(line "Creature is let go at 6")
for step in knocked kick recovers stands free; do [ -n "${!step}" ] || fail "no line for: $step"; done
[ "$knocked" -lt "$kick" ] && [ "$kick" -lt "$recovers" ] && [ "$recovers" -lt "$stands" ] && [ "$stands" -lt "$free" ] ||
    fail "the knock, kick, recovery, stand-up and release came out of order"
kickTime=$(grep -m1 -oE "kicks at [0-9.]+" <<<"$out" | grep -oE "[0-9.]+$")
awk -v t="$kickTime" 'BEGIN { exit !(t >= 3.0) }' || fail "the kick came at $kickTime s, inside the settle time"
[ "$(grep -c "Creature standup " <<<"$out")" -eq 1 ] || fail "the creature stood up more than once"
grep -qE "Creature at [0-9.]+ s: upright \(tilt [0-9]+ degrees\), standing on Platform, idle" <<<"$out" ||
    fail "the creature does not end upright and idle on the platform"
grep -qiE "error|exception" <<<"$out" && fail "the run logged an error"
echo "balance demo test passed"
