#!/usr/bin/env bash
# The player on the checkout's content: the demo runs and ends with a summary (exit 0);
# a scene outside the build and a malformed input script are refused (exit 2); the input
# demo follows its script.
source "$(dirname "$0")/PlayerScript.sh"

out=$("$player" play --seconds 5 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "demo run exited $code"
grep -q "scene loaded: Intro" <<<"$out" || fail "no first scene"
grep -q "scene loaded: Yard" <<<"$out" || fail "no second scene"
grep -q "landed" <<<"$out" || fail "no demo events"
grep -q "Sparks: [1-9][0-9]* particles in the air" <<<"$out" || fail "the intro's sparks did not fly"
grep -q "Beacon rests at height 3.50" <<<"$out" || fail "the beacon's glide did not end where it should"
grep -q "Crusher hit Creature: result 1024, again in the same step: 4" <<<"$out" || fail "the router did not deliver, then throttle"
grep -q "achievement unlocked: FirstCrush" <<<"$out" || fail "the trigger key did not reach the listener"
grep -q "Crate C broke at x 8.0" <<<"$out" || fail "the crate did not break on the plank floor"
grep -q "^summary: frames 300, simulated 5.00 s, real .* s, objects alive [0-9]" <<<"$out" || fail "no summary"

out=$("$player" play --scene 99 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 2 ] || fail "--scene 99 exited $code"
grep -q "no scene '99' in the build" <<<"$out" || fail "no clear message for --scene 99"

out=$("$player" play --seconds -1 2>&1); code=$?
[ "$code" -eq 2 ] || fail "a negative --seconds exited $code"

# The input demo acts on its script's keys and stick in the frames they are due.
out=$("$player" play --scene InputDemo --input content/input/InputDemo.txt --seconds 3 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "input demo exited $code"
for line in "[30 | 0.50 s] [Info] move 1.0" "[60 | 1.00 s] [Info] move 0.0" "[72 | 1.20 s] [Info] jump" \
            "[96 | 1.60 s] [Info] look 0.80 0.00" "[132 | 2.20 s] [Info] move -1.0"; do
  grep -qF "$line" <<<"$out" || fail "input demo: no '$line'"
done
[ "$(grep -c "jump" <<<"$out")" -eq 1 ] || fail "input demo: one press, more than one jump"

# A malformed input script is refused, naming its line, before any scene loads.
script="$data/bad.txt"
printf '# warm up\n0.5 key-down space\n0.2 key-up space\n' >"$script"
out=$("$player" play --input "$script" --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 2 ] || fail "a bad input script exited $code"
grep -q "skarvel: bad input script $script:3: time 0.2 goes back" <<<"$out" || fail "no line for the bad script"
grep -q "scene loaded" <<<"$out" && fail "a scene loaded before the bad script was refused"

# The audio demo recorded, then captured in the bare capture scene: a WAV file a user can listen to.
out=$("$player" play --scene AudioDemo --seconds 3 --record "$data/demo.rec" --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "recording the audio demo exited $code"
grep -q "recording written to $data/demo.rec (180 frames)" <<<"$out" || fail "no recording written"
out=$("$player" play --scene AudioCapture --capture-wav "$data/demo.rec" --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "capturing the recording exited $code"
grep -q "WAV written to $data/demo.wav (2\.9[0-9] s)" <<<"$out" || fail "no WAV path and length printed"
wav="$data/demo.wav"
size=$(stat -c %s "$wav")
[ "$(head -c 4 "$wav")" = "RIFF" ] && [ "$(dd if="$wav" bs=1 skip=8 count=8 2>/dev/null)" = "WAVEfmt " ] || fail "not a WAV header"
data_size=$(od -An -t u4 -j 40 -N 4 "$wav" | tr -d ' ')
[ "$data_size" -eq $((size - 44)) ] && [ $((data_size % 4)) -eq 0 ] || fail "WAV data size $data_size in a file of $size bytes"
[ "$(tail -c +45 "$wav" | tr -d '\000' | head -c 1 | wc -c)" -eq 1 ] || fail "the captured WAV is silent"
for bad in "--replay $data/missing.rec" "--capture-wav $data/missing.rec" "--replay $wav"; do
  out=$("$player" play --scene AudioCapture $bad --data-dir "$data" 2>&1); code=$?
  [ "$code" -eq 2 ] || fail "$bad exited $code"
  grep -q "skarvel: cannot replay" <<<"$out" || fail "no clear message for $bad: $out"
done

out=$("$player" --help 2>&1); code=$?
[ "$code" -eq 0 ] || fail "--help exited $code"
for option in --scene --seconds --frame-rate --data-dir --seed --input --wall-clock --record --replay --capture-wav; do
  grep -q -- "$option" <<<"$out" || fail "--help does not document $option"
done
echo "player checks passed"
