#!/usr/bin/env bash
# The actor and health demos in the player.
source "$(dirname "$0")/PlayerScript.sh"

# The actor demo: the actor sets itself up, holds a lock while it falls and frees it when its
# contact relay reports the floor.
out=$("$player" play --scene Actors --seconds 3 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "actor demo exited $code"
for line in "Hopper is set up with" "lock Lock1 of Hopper is held (falling)" "Hopper touched Floor" \
            "lock Lock1 of Hopper is free (no data)"; do
  grep -qF "$line" <<<"$out" || fail "actor demo: no '$line'"
done
grep -qxF "summary: actor Hopper: locked keys none" <<<"$out" || fail "actor demo: the freed lock is still listed"
echo "actor demo checks passed"

# The health demo's summary: the standard events published on the process-wide bus, then one
# line per actor with its health, its state when it has states and its locked keys.
out=$("$player" play --scene Health --seconds 3 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "health demo exited $code"
expected="summary: game events HealthIncreased 1, ActorStateChanged 1
summary: actor Creature: health 3/3, state Upright, locked keys none
summary: actor Keeper: locked keys none"
[ "$(sed -n "/^summary: frames/,\$p" <<<"$out" | tail -n +2)" = "$expected" ] || fail "health demo: summary lines differ"
echo "health demo summary checks passed"
