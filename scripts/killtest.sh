#!/usr/bin/env bash
# Kills quorvel-cli with SIGKILL at random moments of runs and Undos and checks that Undo
# still gives every file its old name, content and write time back.
# Each trial makes a fresh folder of numbered files and renames them with a number rule, in
# one of three shapes: a shift (every file to the next number, a chain renamed from its
# free end), a reversal (pairs of files swapped through a temporary name) and a random
# permutation (cycles of every length), in some trials with "Set date to now". The run is
# killed at a random moment within the time a whole run takes, or a little after it. In
# every other trial the Undo that follows is killed the same way, and a second Undo then
# finishes the work. The folder must end with exactly the files it began with, under their
# names, with their contents and write times, and no temporary name left.
# A trial takes a few seconds; the script is not part of CI.
# With --card (as root, with exfat-fuse and exfatprogs), the folders of the trials are on a
# FUSE exFAT card, an image on a loop device as camera cards are mounted, which ignores
# letter case and has no rename that refuses to replace: the runs are given
# --allow-unsafe-renames, and the shapes have fewer files, as such a card lists slowly.
# Usage: scripts/killtest.sh [--card] [BUILD_FOLDER] [TRIALS] [SEED]
set -euo pipefail
card=""
if [ "${1:-}" = --card ]; then
    card=yes
    shift
fi
build=$(realpath "${1:-build}")
trials=${2:-12}
RANDOM=${3:-$$}
cli="$build/cli/quorvel-cli"
[ -x "$cli" ] || { echo "no quorvel-cli in $build" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

shapes=(shift swaps cycles)
# Sorting by size gives the cycles; their files hold as many bytes as their rank, so they
# are fewer.
declare -A counts=([shift]=20000 [swaps]=20000 [cycles]=5000)
# What a run is given besides its rules, and where the trials' folders are: apart from the
# trials' own files (rules, home, journals), which a run must not see.
runOptions=()
folders=$work/folders
mkdir "$folders"
if [ -n "$card" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "--card needs root" >&2; exit 2; }
    truncate -s 512M "$work/card.img"
    mkfs.exfat "$work/card.img" >/dev/null
    device=$(losetup -f --show "$work/card.img")
    mkdir "$work/card"
    mount.exfat-fuse "$device" "$work/card"
    trap 'umount "$work/card"; sleep 0.2; losetup -d "$device"; rm -rf "$work"' EXIT
    counts=([shift]=2000 [swaps]=2000 [cycles]=500)
    runOptions=(--allow-unsafe-renames)
    folders=$work/card
fi

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# A fresh folder for a trial under `trialdir`: the files 00001.dat ..., each holding its
# name padded with blanks to a length of its own, rising with the number or, for cycles,
# in random order, so that the number rule over the list sorted by `sort` gives the shape;
# and the rules file. Sets HOME and XDG_STATE_HOME to folders of the trial.
make_trial() {
    local shape=$1 stamp=$2 count=${counts[$1]} n start
    local -a lengths
    for ((n = 0; n < count; n++)); do
        lengths[n]=$((20 + n))
    done
    if [ "$shape" = cycles ]; then
        for ((n = count - 1; n > 0; n--)); do
            local other=$((RANDOM % (n + 1)))
            local kept=${lengths[n]}
            lengths[n]=${lengths[other]}
            lengths[other]=$kept
        done
    fi
    rm -rf "$trialdir" "$folder"
    mkdir -p "$folder" "$trialdir/home"
    for ((n = 1; n <= count; n++)); do
        local name
        printf -v name '%05d.dat' "$n"
        printf '%*s' "${lengths[n - 1]}" "$name" >"$folder/$name"
    done
    case $shape in
    shift) start=2 sort=name ;;
    swaps) start=1 sort=-name ;;
    cycles) start=1 sort=size ;;
    esac
    printf '[Number]\nMode=3\nStart=%d\nPad=5\n[Special]\nSetDateToNow=%d\n' \
        "$start" "$stamp" >"$trialdir/rules.ini"
    export HOME="$trialdir/home" XDG_STATE_HOME="$trialdir/state"
}

# Every name in the folder, dot names included, with its write time, and every checksum.
snapshot() {
    (cd "$1" && find . -mindepth 1 -printf '%P %T@\n' | sort && md5sum -- * | sort)
}

# quorvel-cli to the end; prints its errors and fails on an exit status other than 0.
run_whole() {
    local status=0
    "$cli" "$@" >/dev/null 2>"$work/errors" </dev/null || status=$?
    if [ "$status" -ne 0 ]; then
        echo "quorvel-cli $* exited with $status:" >&2
        cat "$work/errors" >&2
        return 1
    fi
}

# Starts quorvel-cli, kills it after `delay` milliseconds (unless it has finished by then)
# and sets `status` to how it ended.
run_killed() {
    local delay=$1
    shift
    "$cli" "$@" >/dev/null 2>"$work/errors" </dev/null &
    local pid=$!
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -9 "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
}

# How many names of the snapshot `before` no longer hold their content: the files the
# killed run had renamed.
renamed_since() {
    snapshot "$folder" | diff "$1" - | grep -c '^< [0-9a-f]\{32\} ' || true
}

# The time a whole run and a whole Undo of each shape take here, with stamps, in
# milliseconds: the kills fall within them or a tenth after (for an Undo, within its part
# of the whole).
declare -A runTime undoTime
trialdir="$work/calibration"
folder="$folders/calibration"
for shape in "${shapes[@]}"; do
    make_trial "$shape" 1
    begin=$(milliseconds)
    run_whole --settings "$trialdir/rules.ini" --sort "$sort" --yes "${runOptions[@]}" "$folder"
    runTime[$shape]=$(($(milliseconds) - begin + 1))
    begin=$(milliseconds)
    run_whole --undo --yes
    undoTime[$shape]=$(($(milliseconds) - begin + 1))
    echo "$shape: ${counts[$shape]} files, run ${runTime[$shape]} ms, undo ${undoTime[$shape]} ms"
done

failures=0
for ((trial = 1; trial <= trials; trial++)); do
    shape=${shapes[$(((trial - 1) % 3))]}
    stamp=$(((trial - 1) / 3 % 2))
    trialdir="$work/$trial"
    folder="$folders/$trial"
    make_trial "$shape" "$stamp"
    snapshot "$folder" >"$trialdir/before"

    runDelay=$((RANDOM % (${runTime[$shape]} * 11 / 10)))
    run_killed "$runDelay" --settings "$trialdir/rules.ini" --sort "$sort" --yes \
        "${runOptions[@]}" "$folder"
    renamed=$(renamed_since "$trialdir/before")
    line=$(printf 'trial %2d: %-6s stamp=%d  run killed at %4d ms (exit %3d, %5d renamed)' \
        "$trial" "$shape" "$stamp" "$runDelay" "$status" "$renamed")
    if ((trial % 2 == 0)); then
        # An Undo takes about as long as the part of the run it undoes.
        undoDelay=$((RANDOM % (${undoTime[$shape]} * 11 * (renamed + 1) / 10 / ${counts[$shape]} + 1)))
        run_killed "$undoDelay" --undo --yes
        line+=$(printf ', undo killed at %4d ms (exit %3d)' "$undoDelay" "$status")
    fi
    run_whole --undo --yes || failures=$((failures + 1))
    snapshot "$folder" >"$trialdir/after"
    if cmp -s "$trialdir/before" "$trialdir/after"; then
        echo "$line: restored"
    else
        echo "$line: DIFFERS"
        diff "$trialdir/before" "$trialdir/after" | head -20 >&2 || true
        failures=$((failures + 1))
    fi
    rm -rf "$trialdir" "$folder"
done
echo "$trials trials, $failures failed"
[ "$failures" -eq 0 ]
