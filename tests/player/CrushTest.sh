#!/usr/bin/env bash
# The crush scene in the player: the chain breaks at its middle link, the dodger leaps away,
# the weight crushes the player (code, health, sound, lock, hurt command), the player stands
# up again, and the summary tells the events and the actors. The snapshot shows the weight
# lying on the ground exactly where its bounds project through the main camera.
source "$(dirname "$0")/PlayerScript.sh"
probe=$2

out=$("$player" play --scene Crush --seconds 15 --seed 1 --data-dir "$data" --snapshot "$data/crush.png" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "crush run exited $code"
grep -qiE "error|exception" <<<"$out" && fail "the run logged an error"
broke=$(line "Link 2 broke at 1\.0[0-9] s")
dodge=$(line "Dodger runs jump at ")
crush=$(line "Player receives Crush from Weight .*CrushHazard")
health=$(line "Player health 3 -> 0$")
sound=$(line "Player sound ImpactCrush plays at ")
lock=$(line "Player lock Lock1 locked at ")
hurt=$(line "Player runs hurt at ")
stand=$(line "Player runs standup at ")
freed=$(line "Player lock Lock1 free at ")
for step in broke dodge crush health sound lock hurt stand freed; do [ -n "${!step}" ] || fail "no line for: $step"; done
[ "$broke" -lt "$dodge" ] && [ "$dodge" -lt "$crush" ] && [ "$crush" -lt "$health" ] && [ "$health" -lt "$lock" ] &&
    [ "$lock" -lt "$hurt" ] && [ "$hurt" -lt "$stand" ] && [ "$stand" -lt "$freed" ] ||
    fail "the break, dodge, crush, health, lock, hurt and stand-up came out of order"
grep -q "Dodger receives" <<<"$out" && fail "the dodger was hit"
[ "$(grep -c "Player receives" <<<"$out")" -eq 1 ] || fail "the player was hit more than once"

summary=$(sed -n "/^summary: frames/,\$p" <<<"$out" | tail -n +2)
grep -qE "^summary: game events .*HealthDepleted 1.*HealthDecreased 1" <<<"$summary" || fail "no game events line"
grep -qxF "summary: actor Player: health 0/3, locked keys none" <<<"$summary" || fail "no summary line of the player"
grep -qxF "summary: actor Dodger: health 3/3, locked keys none" <<<"$summary" || fail "no summary line of the dodger"

# The weight's red covers its bounds on the screen to within a pixel, its bottom on the ground.
rest=$(grep -m1 -E "Weight rests at .* with its bottom at y " <<<"$out") || fail "the weight never came to rest"
read -r bottom x0 x1 y0 y1 < <(sed -E 's/.*bottom at y ([-0-9.]+), on screen x ([-0-9.]+) to ([-0-9.]+), y ([-0-9.]+) to ([-0-9.]+).*/\1 \2 \3 \4 \5/' <<<"$rest")
awk -v b="$bottom" 'BEGIN { exit !(b > -0.05 && b < 0.05) }' || fail "the weight rests at y $bottom, not on the ground"
pixels=$("$probe" "$data/crush.png" --extent 216 25 25) || fail "the snapshot does not decode"
echo "$pixels"
grep -qx "size 1334 750" <<<"$pixels" || fail "the snapshot is not the camera's size"
read -r _ ex0 ey0 ex1 ey1 count < <(grep "^extent" <<<"$pixels")
awk -v a="$ex0" -v b="$x0" -v c="$ex1" -v d="$x1" -v e="$ey0" -v f="$y0" -v g="$ey1" -v h="$y1" '
    function near(p, q) { return p - q <= 1.5 && q - p <= 1.5 }
    BEGIN { exit !(near(a, b) && near(c + 1, d) && near(e, f) && near(g + 1, h)) }' ||
    fail "the red box $ex0 $ey0 $ex1 $ey1 is not the weight's projection $x0 $y0 $x1 $y1"
[ "$count" -eq $(( (ex1 - ex0 + 1) * (ey1 - ey0 + 1) )) ] || fail "the weight's box is not all red ($count pixels)"
below=$("$probe" "$data/crush.png" $(( (ex0 + ex1) / 2 )) $(( ey0 - 1 ))) || fail "the snapshot does not decode"
grep -qE "^pixel .*: 127 127 127 255$" <<<"$below" || fail "no ground right below the weight: $below"
echo "crush test passed"
