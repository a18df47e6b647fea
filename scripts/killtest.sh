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
# The tree shapes are the same three in a tree of 31 folders over three levels below the
# trial's folder (3, 9 and 18 folders, named by number as the files are), each holding its
# share of the files, renamed with -r and --number-per-folder: in each folder the sub-folders
# are numbered first, then the files, so that a run renames folders and the files inside
# them in the same run (a shift, swaps or cycles of folders as of files), and the tree must
# end with every folder and file under its old name.
# A trial takes a few seconds; the script is not part of CI.
# With --card (as root, with exfat-fuse and exfatprogs), the folders of the trials are on a
# FUSE exFAT card, an image on a loop device as camera cards are mounted, which ignores
# letter case and has no rename that refuses to replace: the runs are given
# --allow-unsafe-renames, and the shapes have fewer files, as such a card lists slowly.
# With --tree, only the tree shapes are tried.
# Usage: scripts/killtest.sh [--card] [--tree] [BUILD_FOLDER] [TRIALS] [SEED]
set -euo pipefail
card=""
treesOnly=""
while [ "${1:-}" = --card ] || [ "${1:-}" = --tree ]; do
    case $1 in
    --card) card=yes ;;
    --tree) treesOnly=yes ;;
    esac
    shift
done
build=$(realpath "${1:-build}")
trials=${2:-12}
RANDOM=${3:-$$}
cli="$build/cli/quorvel-cli"
[ -x "$cli" ] || { echo "no quorvel-cli in $build" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

shapes=(shift swaps cycles tree-shift tree-swaps tree-cycles)
[ -n "$treesOnly" ] && shapes=(tree-shift tree-swaps tree-cycles)
# Sorting by size gives the cycles; their files hold as many bytes as their rank, so they
# are fewer. A tree's files are shared out among its folders.
declare -A counts=([shift]=20000 [swaps]=20000 [cycles]=5000
    [tree-shift]=20000 [tree-swaps]=20000 [tree-cycles]=5000)
# The sub-folders of a folder of the tree shapes, by its level (0 for the trial's folder).
treeFanOut=(3 3 2 0)
treeFolders=31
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
    counts=([shift]=2000 [swaps]=2000 [cycles]=500
        [tree-shift]=2000 [tree-swaps]=2000 [tree-cycles]=500)
    runOptions=(--allow-unsafe-renames)
    folders=$work/card
fi

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# Fills a folder with `count` numbered files after `first` - 1 numbered sub-folders: the
# files 00001.dat ... (or from `first` on), each holding its name padded with blanks to a
# length of its own, rising with the number or, with `shuffled`, in random order.
fill_folder() {
    local dir=$1 first=$2 count=$3 shuffled=$4 n
    local -a lengths
    for ((n = 0; n < count; n++)); do
        lengths[n]=$((20 + n))
    done
    if [ -n "$shuffled" ]; then
        for ((n = count - 1; n > 0; n--)); do
            local other=$((RANDOM % (n + 1)))
            local kept=${lengths[n]}
            lengths[n]=${lengths[other]}
            lengths[other]=$kept
        done
    fi
    for ((n = 0; n < count; n++)); do
        local name
        printf -v name '%05d.dat' $((first + n))
        printf '%*s' "${lengths[n]}" "$name" >"$dir/$name"
    done
}

# A folder of the tree shapes at `level`: its sub-folders 00001 ... made and filled first,
# then its own share of the files, numbered after its sub-folders.
fill_tree() {
    local dir=$1 level=$2 count=$3 shuffled=$4 sub
    local subFolders=${treeFanOut[$level]}
    for ((sub = 1; sub <= subFolders; sub++)); do
        local name
        printf -v name '%05d' "$sub"
        mkdir "$dir/$name"
        fill_tree "$dir/$name" $((level + 1)) "$count" "$shuffled"
    done
    fill_folder "$dir" $((subFolders + 1)) $((count / treeFolders)) "$shuffled"
}

# A fresh folder for a trial under `trialdir`, filled so that the number rule over the list
# sorted by `sort` gives the shape, and the rules file; `shapeOptions` are the options a run
# of the shape is given. Sets HOME and XDG_STATE_HOME to folders of the trial.
make_trial() {
    local shape=$1 stamp=$2 count=${counts[$1]} start shuffled=""
    [ "${shape#tree-}" = cycles ] && shuffled=yes
    rm -rf "$trialdir" "$folder"
    mkdir -p "$folder" "$trialdir/home"
    if [ "$shape" = "${shape#tree-}" ]; then
        fill_folder "$folder" 1 "$count" "$shuffled"
        shapeOptions=()
    else
        fill_tree "$folder" 0 "$count" "$shuffled"
        shapeOptions=(-r --number-per-folder)
    fi
    case ${shape#tree-} in
    shift) start=2 sort=name ;;
    swaps) start=1 sort=-name ;;
    cycles) start=1 sort=size ;;
    esac
    printf '[Number]\nMode=3\nStart=%d\nPad=5\n[Special]\nSetDateToNow=%d\n' \
        "$start" "$stamp" >"$trialdir/rules.ini"
    export HOME="$trialdir/home" XDG_STATE_HOME="$trialdir/state"
}

# Every name in the folder and the folders below it, dot names included, each file's with
# its write time (a folder's changes with every rename inside it), and every file's checksum.
snapshot() {
    (cd "$1" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P %T@\n' \) | sort &&
        find . -type f -printf '%P\0' | xargs -0 -r md5sum -- | sort)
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
    run_whole --settings "$trialdir/rules.ini" --sort "$sort" --yes "${shapeOptions[@]}" \
        "${runOptions[@]}" "$folder"
    runTime[$shape]=$(($(milliseconds) - begin + 1))
    begin=$(milliseconds)
    run_whole --undo --yes
    undoTime[$shape]=$(($(milliseconds) - begin + 1))
    echo "$shape: ${counts[$shape]} files, run ${runTime[$shape]} ms, undo ${undoTime[$shape]} ms"
done

failures=0
for ((trial = 1; trial <= trials; trial++)); do
    shape=${shapes[$(((trial - 1) % ${#shapes[@]}))]}
    stamp=$(((trial - 1) / ${#shapes[@]} % 2))
    trialdir="$work/$trial"
    folder="$folders/$trial"
    make_trial "$shape" "$stamp"
    snapshot "$folder" >"$trialdir/before"

    runDelay=$((RANDOM % (${runTime[$shape]} * 11 / 10)))
    run_killed "$runDelay" --settings "$trialdir/rules.ini" --sort "$sort" --yes \
        "${shapeOptions[@]}" "${runOptions[@]}" "$folder"
    renamed=$(renamed_since "$trialdir/before")
    line=$(printf 'trial %2d: %-11s stamp=%d  run killed at %4d ms (exit %3d, %5d renamed)' \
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
