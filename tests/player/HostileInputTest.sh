#!/usr/bin/env bash
# Hostile options, content and data folders end with one clear line (exit 2) or a run that
# says what it did instead; never an abort (134), a crash (139) or a hang.
source "$(dirname "$0")/PlayerScript.sh"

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
