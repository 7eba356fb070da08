#!/usr/bin/env bash
# The arena: eight full creatures, three breaking chains with weights, crates and the
# hazards run half a minute without an error or exception line.
source "$(dirname "$0")/PlayerScript.sh"

out=$("$player" play --scene Arena --seconds 30 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "arena exited $code"
grep -q "scene loaded: Arena" <<<"$out" || fail "arena: the scene did not load"
! grep -qE "\] (error|exception|assert): " <<<"$out" || fail "arena: error or exception lines"
[ "$(grep -c "Link 2 breaks at" <<<"$out")" -eq 3 ] || fail "arena: not every chain broke"
grep -q "^summary: frames .*, simulated 30.00 s" <<<"$out" || fail "arena: no summary of the whole run"
echo "arena checks passed"
