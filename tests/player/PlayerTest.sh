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

# Hostile options, content and data folders end with one clear line (exit 2) or a run that
# says what it did instead; never an abort (134), a crash (139) or a hang.
player=$(cd "$(dirname "$player")" && pwd)/$(basename "$player")
play() { timeout 60 "$player" play "$@"; }
expect_refused() {  # expect_refused <message> <player arguments...>
  local message=$1; shift
  out=$(play "$@" 2>&1); code=$?
  [ "$code" -eq 2 ] || fail "$* exited $code: $out"
  grep -q -- "$message" <<<"$out" || fail "$* did not say '$message': $out"
}
expect_refused "--seconds: Value nan is not a number" --seconds nan --data-dir "$data"
expect_refused "--frame-rate: Value 1e7 is not a number from 1 to 1000" --frame-rate 1e7 --data-dir "$data"
expect_refused "--frame-rate: Value 0 is not a number" --frame-rate 0 --data-dir "$data"

# The project's frame rate is held to the same range.
project=$(mktemp -d)
trap 'rm -rf "$data" "$project"' EXIT
cp -r content "$project/content"
sed -i 's/"targetFrameRate": [0-9]*/"targetFrameRate": 2000000000/' "$project/content/project.json"
out=$(cd "$project" && play --data-dir "$data" 2>&1); code=$?
[ "$code" -eq 2 ] || fail "a targetFrameRate of 2000000000 exited $code"
grep -q "targetFrameRate 2000000000 is outside 1 to 1000" <<<"$out" || fail "no clear message for targetFrameRate: $out"

store=$(mktemp -d -p "$data")
mkdir "$store/prefs.sqlite"
expect_refused "cannot open the preferences: .*prefs.sqlite" --seconds 0.1 --data-dir "$store"
[ "$(wc -l <<<"$out")" -eq 1 ] || fail "a store that is a folder was reported in more than one line: $out"

# A full disk (every write fails) before the store exists leaves no empty store behind.
store=$(mktemp -d -p "$data")
out=$(ulimit -f 0; trap '' XFSZ; play --seconds 0.1 --data-dir "$store" 2>&1); code=$?
[ "$code" -eq 2 ] || fail "a full disk exited $code: $out"
grep -q "cannot open the preferences" <<<"$out" || fail "no clear message for a full disk: $out"
[ ! -e "$store/prefs.sqlite" ] || fail "a full disk left a store file behind"

store=$(mktemp -d -p "$data")
: > "$store/prefs.sqlite"
out=$(play --seconds 0.1 --data-dir "$store" 2>&1); code=$?
[ "$code" -eq 0 ] || fail "a zero-byte store exited $code: $out"
grep -q "prefs.sqlite.corrupt-1" <<<"$out" || fail "a zero-byte store was not reported: $out"
[ -e "$store/prefs.sqlite.corrupt-1" ] || fail "a zero-byte store was not moved aside"

# A data folder the player may not write (holding a store it cannot move aside): the run goes on
# with the preferences in memory and says so once.
store=$(mktemp -d -p "$data")
printf 'not a store' > "$store/prefs.sqlite"
if [ "$(id -u)" -ne 0 ]; then
  chmod a-w "$store"
  out=$(play --seconds 0.1 --data-dir "$store" 2>&1); code=$?
  chmod u+w "$store"
elif unshare -m true 2>/dev/null; then
  out=$(unshare -m sh -c 'mount --bind -o ro "$1" "$1" && shift && exec timeout 60 "$@"' sh "$store" \
        "$player" play --seconds 0.1 --data-dir "$store" 2>&1); code=$?
else
  code=skip
fi
if [ "$code" != skip ]; then
  [ "$code" -eq 0 ] || fail "a read-only data folder exited $code: $out"
  [ "$(grep -c "preferences are kept in memory" <<<"$out")" -eq 1 ] || fail "no single notice for a read-only folder: $out"
  [ "$(cat "$store/prefs.sqlite")" = "not a store" ] || fail "the unreadable store in a read-only folder changed"
else
  echo "skipped: no way to make a read-only data folder here"
fi
echo "hostile input checks passed"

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

# The arena: eight full creatures, three breaking chains with weights, crates and the
# hazards run half a minute without an error or exception line.
out=$("$player" play --scene Arena --seconds 30 --data-dir "$data" 2>&1); code=$?
echo "$out"
[ "$code" -eq 0 ] || fail "arena exited $code"
grep -q "scene loaded: Arena" <<<"$out" || fail "arena: the scene did not load"
! grep -qE "\] (error|exception|assert): " <<<"$out" || fail "arena: error or exception lines"
[ "$(grep -c "Link 2 breaks at" <<<"$out")" -eq 3 ] || fail "arena: not every chain broke"
grep -q "^summary: frames .*, simulated 30.00 s" <<<"$out" || fail "arena: no summary of the whole run"
echo "arena checks passed"
