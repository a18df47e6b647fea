#!/usr/bin/env bash
# Times quorvel-cli over folder trees against the least a program can do, in interleaved
# rounds (each round starts at another program, the ratios taken within the round, the
# figures the medians over the rounds):
#   the dry run: quorvel-cli -r --dry-run with a number rule (name-replace, 7 digits) over
#   a tree of 1,000,000 empty files in 10,100 folders, its output to /dev/null, against the
#   bare single-threaded openat/getdents64/fstatat walk of the same tree
#   (bench_treescan --walk) and find TREE -printf '%s %T@ %p\n';
#   the real run: quorvel-cli -r --only files --number-per-folder --yes (name-replace, 4
#   digits) renaming 100,000 files in 1,010 folders, against the bare loop doing the same
#   renames through folder descriptors, renameat2 with RENAME_NOREPLACE (tree_rounds
#   --bare-list, given the renames quorvel-cli -z --dry-run prints, timed over its renames
#   alone). After each timed run the bare loop puts the old names back, untimed; each timed
#   piece of work starts after sync.
# Every time is of the whole process by the wall clock, but for the bare loop's renames.
# Then quorvel-cli's peak resident memory (/usr/bin/time -v) by listed entry, on each tree.
# The trees are made once in TREE_FOLDER (1,120,000 inodes and about 100 MB of folders:
# check df -i and df first) and kept there for later runs; the script removes nothing of
# them.
# Usage: bench/cli/bench_clitree.sh [BUILD_FOLDER] TREE_FOLDER [--rounds N]
set -euo pipefail
build=$(realpath "${1:-build}")
trees=${2:?usage: bench_clitree.sh BUILD_FOLDER TREE_FOLDER [--rounds N]}
shift 2
rounds=5
while [ $# -gt 0 ]; do
    case $1 in
    --rounds) rounds=$2; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
cli="$build/cli/quorvel-cli"
walk="$build/bench/listing/bench_treescan"
bareLoop="$build/bench/run/tree_rounds"
mkdir -p "$trees"
trees=$(realpath "$trees")
million="$trees/million"
hundred="$trees/hundred-thousand"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# quorvel-cli's journals and history go to the scratch folder.
export HOME="$work/home" XDG_STATE_HOME="$work/state" LC_ALL=C
mkdir -p "$HOME"

printf '[Look]\r\nMask=\r\n[Number]\r\nMode=3\r\nPad=7\r\n' >"$work/dry.ini"
printf '[Look]\r\nMask=\r\n[Number]\r\nMode=3\r\nPad=4\r\n' >"$work/run.ini"
runOptions=(--settings "$work/run.ini" -r --only files --number-per-folder)

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The milliseconds the command takes, its output thrown away.
time_whole() {
    sync
    local begin
    begin=$(milliseconds)
    "$@" >/dev/null
    echo $(($(milliseconds) - begin))
}

# quorvel-cli's peak resident memory in bytes by listed entry (files and folders).
memory_by_entry() {
    local entries=$1
    shift
    /usr/bin/time -v "$@" 2>"$work/time" >/dev/null
    awk -v n="$entries" '/Maximum resident set size/ { printf "%.0f", $NF * 1024 / n }' "$work/time"
}

# Prints a table of the figures of `programs` from `times` (PROGRAM,ROUND), each ratio to
# the first program of the same round.
report() {
    local title=$1 program round
    echo "$title, medians of $rounds rounds"
    printf '  %-24s %10s %14s\n' program "wall ms" "ratio to ${programs[0]}"
    for program in "${programs[@]}"; do
        local walls=() ratios=()
        for round in $(seq 1 "$rounds"); do
            walls+=("${times[$program,$round]}")
            ratios+=("$(awk -v a="${times[$program,$round]}" -v b="${times[${programs[0]},$round]}" \
                'BEGIN { printf "%.3f", a / (b > 0 ? b : 1) }')")
        done
        printf '  %-24s %10s %14.2f\n' "$program" "$(printf '%s\n' "${walls[@]}" | median)" \
            "$(printf '%s\n' "${ratios[@]}" | median)"
    done
}

# Runs each program of a round once, starting at another each round.
run_rounds() {
    local round i program
    for round in $(seq 1 "$rounds"); do
        for i in $(seq 0 $((${#programs[@]} - 1))); do
            program=${programs[$(((i + round - 1) % ${#programs[@]}))]}
            times[$program,$round]=$(time_program "$program")
        done
    done
}

dry_run_rounds() {
    "$walk" --walk "$million" >/dev/null # makes the tree once, and warms the caches
    local entries
    entries=$(find "$million" -mindepth 1 -not -path '*/.*' | wc -l)
    echo "dry run: $entries entries at $million"
    programs=(bare-walk quorvel-cli find)
    time_program() {
        case $1 in
        bare-walk) time_whole "$walk" --walk "$million" 2>/dev/null ;;
        quorvel-cli) time_whole "$cli" --settings "$work/dry.ini" -r --dry-run "$million" ;;
        find) time_whole find "$million" -printf '%s %T@ %p\n' ;;
        esac
    }
    declare -A times
    run_rounds
    report "quorvel-cli -r --dry-run over 1,000,000 files in 10,100 folders"
    echo "  quorvel-cli peak resident memory: $(memory_by_entry "$entries" "$cli" \
        --settings "$work/dry.ini" -r --dry-run "$million") bytes by entry"
}

# The renames quorvel-cli makes in the tree, OLD NUL NEW NUL, and the same backwards.
list_renames() {
    "$cli" "${runOptions[@]}" -z --dry-run "$hundred" >"$work/forward" 2>/dev/null
    perl -0ne 'chomp; push @names, $_;
        END { for (my $i = 0; $i < @names; $i += 2) { print "$names[$i + 1]\0$names[$i]\0" } }' \
        "$work/forward" >"$work/backward"
}

# Checks that every file of the tree has its new name, then gives the old ones back.
check_and_restore() {
    local renamed
    renamed=$(find "$hundred" -type f -name '0???.jpg' | wc -l)
    if [ "$renamed" -ne "$entries" ]; then
        echo "$1 renamed $renamed of $entries files" >&2
        exit 1
    fi
    "$bareLoop" --bare-list "$hundred" "$work/backward" >/dev/null
}

real_run_rounds() {
    "$walk" --small --walk "$hundred" >/dev/null
    list_renames
    entries=$(tr -cd '\0' <"$work/forward" | wc -c)
    entries=$((entries / 2))
    echo "real run: $entries files at $hundred"
    programs=(bare-loop quorvel-cli)
    time_program() {
        case $1 in
        bare-loop) "$bareLoop" --bare-list "$hundred" "$work/forward" | awk '{ printf "%d\n", $1 }' ;;
        quorvel-cli) time_whole "$cli" "${runOptions[@]}" --yes "$hundred" ;;
        esac
        check_and_restore "$1"
    }
    declare -A times
    run_rounds
    report "quorvel-cli -r --yes renaming 100,000 files in 1,010 folders"
    echo "  quorvel-cli --dry-run of the same: $(time_whole "$cli" "${runOptions[@]}" \
        --dry-run "$hundred") ms"
    echo "  quorvel-cli peak resident memory: $(memory_by_entry "$entries" "$cli" \
        "${runOptions[@]}" --yes "$hundred") bytes by file renamed"
    check_and_restore quorvel-cli
}

dry_run_rounds
real_run_rounds
