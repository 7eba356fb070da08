#!/usr/bin/env bash
# The yard's camera rig follows the player (by then about 6 units from where it began), and
# --snapshot writes what the main camera shows at the end: the player's red box in the
# middle, the ground below, the sky above.
source "$(dirname "$0")/PlayerScript.sh"
probe=$2

out=$("$player" play --scene Yard --seconds 5 --data-dir "$data" --snapshot "$data/yard.png" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "yard run exited $code"
grep -q "snapshot written to $data/yard.png" <<<"$out" || fail "no snapshot reported"
pixels=$("$probe" "$data/yard.png" 667 375 667 700 100 200) || fail "the snapshot does not decode"
echo "$pixels"
grep -qx "size 1334 750" <<<"$pixels" || fail "the snapshot is not the screen's size"
grep -qx "pixel 667 375: 216 25 25 255" <<<"$pixels" || fail "the player is not in the middle of the picture"
grep -qx "pixel 667 700: 140 191 242 255" <<<"$pixels" || fail "no sky at the top"
grep -qx "pixel 100 200: 76 153 63 255" <<<"$pixels" || fail "no ground below the player"

# A scene without a main camera has nothing to show: refused after the run.
out=$("$player" play --scene InputDemo --seconds 0.1 --data-dir "$data" --snapshot "$data/none.png" 2>&1); code=$?
echo "$out"
[ "$code" -eq 2 ] || fail "a snapshot without a main camera exited $code"
grep -q "no main camera" <<<"$out" || fail "no clear message without a main camera"
echo "snapshot test passed"
