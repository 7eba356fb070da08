# The opening every player test script sources: the player's path is the script's first
# argument, scratch data lives in a folder removed at exit.
set -uo pipefail
player=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The number of the first line of the run's output ($out) that matches, empty if none.
line() { grep -n -m1 -E "$1" <<<"$out" | cut -d: -f1; }
