#!/usr/bin/env bash
# Kills quorvel-cli with SIGKILL at random moments of runs and of Undos, on shifts
# (numbers up by one) and swaps (numbers reversed, every pair a cycle through a temporary
# name), and checks that Undo, run until it completes, gives every file its old name and
# content back and leaves nothing else in the folder.
# Usage: scripts/kill-runs.sh [BUILD_FOLDER] [TRIALS] [FILES]
set -euo pipefail
cli=$(realpath "${1:-build}")/cli/quorvel-cli
trials=${2:-20}
files=${3:-5000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_STATE_HOME=$work/state
mkdir -p "$HOME"

# Starts the command in the background and kills it after a random number of
# milliseconds below the limit, unless it ended before; counts the kills.
kills=0
kill_within() {
    local limit=$1
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$(printf '%d.%03d' $((RANDOM % limit / 1000)) $((RANDOM % limit % 1000)))"
    if kill -9 "$pid" 2>/dev/null; then
        kills=$((kills + 1))
    fi
    wait "$pid" 2>/dev/null || true
}

# A run's time on these files, in milliseconds, as the range of the kills' moments.
(cd "$work" && mkdir timing && cd timing && seq 1 "$files" | sed 's/$/.txt/' | xargs -n 1000 touch)
printf '[Number]\r\nMode=3\r\nStart=1\r\n' >"$work/rules.ini"
started=$(date +%s%N)
"$cli" --settings "$work/rules.ini" --sort -name --yes "$work/timing" >/dev/null
run_ms=$((($(date +%s%N) - started) / 1000000 + 1))
rm -rf "$work/timing" "$XDG_STATE_HOME"

failures=0
for trial in $(seq 1 "$trials"); do
    folder=$work/folder
    rm -rf "$folder" "$XDG_STATE_HOME"
    mkdir -p "$folder"
    (cd "$folder" && seq 1 "$files" | sed 's/$/.txt/' | xargs -n 1000 touch)
    for name in "$folder"/*; do printf '%s' "${name##*/}" >"$name"; done
    if [ $((trial % 2)) -eq 0 ]; then
        kind=swaps sort=-name start=1
    else
        kind=shift sort=name start=2
    fi
    printf '[Number]\r\nMode=3\r\nStart=%s\r\n' "$start" >"$work/rules.ini"
    kill_within "$run_ms" "$cli" --settings "$work/rules.ini" --sort "$sort" --yes "$folder"
    kill_within "$run_ms" "$cli" --undo --yes
    for _ in 1 2 3; do
        "$cli" --undo --yes >/dev/null 2>&1 && break || true
    done
    wrong=0
    for i in $(seq 1 "$files"); do
        content=
        [ -f "$folder/$i.txt" ] && content=$(<"$folder/$i.txt")
        [ "$content" = "$i.txt" ] || wrong=$((wrong + 1))
    done
    extra=$(($(ls -A "$folder" | wc -l) - files))
    if [ "$wrong" -ne 0 ] || [ "$extra" -ne 0 ]; then
        echo "trial $trial ($kind): $wrong files wrong, $extra names too many"
        ls -A "$folder" | grep -v '^[0-9]*\.txt$' | head -5
        failures=$((failures + 1))
    fi
done
echo "$trials trials ($files files each, $kills processes killed): $failures failed"
[ "$failures" -eq 0 ]
