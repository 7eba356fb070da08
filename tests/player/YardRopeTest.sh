#!/usr/bin/env bash
# The yard's rope rests under the far damping while the camera is away and gets its links'
# own damping back once the camera, following the player, comes near.
source "$(dirname "$0")/PlayerScript.sh"

out=$("$player" play --scene Yard --seconds 5 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "yard run exited $code"
far=$(grep -n "Rope is far: first link drag 1.00, angular drag 1.00, solver iterations 100" <<<"$out" | head -1 | cut -d: -f1)
near=$(grep -n "Rope is near: first link drag 0.10, angular drag 0.20, solver iterations 100" <<<"$out" | head -1 | cut -d: -f1)
[ -n "$far" ] || fail "the rope did not start far under the far damping"
[ -n "$near" ] || fail "the rope did not get its damping back when the camera came near"
[ "$far" -lt "$near" ] || fail "near came before far"
grep -qiE "error|exception" <<<"$out" && fail "the run logged an error"
echo "rope test passed"
