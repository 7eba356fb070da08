#!/usr/bin/env bash
# The input devices demo: left pressed against the facing turns the player, then moves it;
# an arcade stick plugged in at 2 s becomes the controller profile within a second, and
# pushing it makes the controller the device in use.
source "$(dirname "$0")/PlayerScript.sh"

out=$("$player" play --scene InputDevicesDemo --input content/input/InputDevicesDemo.txt --seconds 4.5 \
      --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "input devices run exited $code"

# Words of the keyboard press (before the stick comes in), in order, each run of a word once.
words=$(grep -E "Player (turn|move) -1.0 at 0\." <<<"$out" | sed -E 's/.*Player (turn|move) .*/\1/' | uniq | tr '\n' ' ')
[ "$words" = "turn move " ] || fail "the keyboard press sent: $words"
turns=$(grep -cE "Player turn -1.0 at 0\." <<<"$out")
[ "$turns" -ge 1 ] && [ "$turns" -le 6 ] || fail "the turn lasted $turns steps, not the turn window"
grep -qE "Device: Keyboard at 0\.5" <<<"$out" || fail "the keyboard did not become the device in use"

at=$(grep -E "Profile: Arcade Stick at " <<<"$out" | sed -E 's/.* at ([0-9.]+) s.*/\1/')
[ -n "$at" ] || fail "the arcade stick's profile was not chosen"
awk -v t="$at" 'BEGIN { exit !(t >= 2.0 && t <= 3.0) }' || fail "the profile came at $at s, not within a second of 2 s"
device=$(grep -E "Device: Controller at " <<<"$out" | sed -E 's/.* at ([0-9.]+) s.*/\1/')
[ -n "$device" ] || fail "the controller did not become the device in use"
awk -v t="$device" 'BEGIN { exit !(t >= 3.2 && t <= 4.2) }' || fail "the device changed at $device s"
grep -qE "Player move -0.9 at 3\." <<<"$out" || fail "the stick did not move the player"
grep -qiE "error|exception" <<<"$out" && fail "the run logged an error"
echo "input devices demo test passed"
