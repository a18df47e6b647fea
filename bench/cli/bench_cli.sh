#!/usr/bin/env bash
# Times quorvel-cli against the least a program can do and against its peers, on a folder
# of empty files (100,000 by default), with the prefix rule "x_" and a real run:
#   the bare renameat2 loop (bare_prefix_rename), the same loop writing each "old -> new"
#   line as the rename lands (bare-print: what quorvel-cli must do at the least, as it
#   reports every rename before it touches the next entry), quorvel-cli --yes, mmv,
#   util-linux rename (rename.ul) and file-rename (Debian's "rename" package).
# Every run gets a fresh folder made the same way. A round runs each program once, one
# right after the other, and each program's time is divided by the bare loop's time of the
# same round: on a shared machine the load drifts, so only ratios measured side by side
# mean much. The figures are medians over the rounds, of wall-clock time and of CPU time
# (user + system).
# Then the scaling of the directory scan: scan_timer over folders of 1,000, 10,000 and
# 100,000 entries, and of 1,000,000 with --million (it needs about 1 GB of disk and a
# minute to make), with quorvel-cli's peak memory by entry on each, for names of 16 and of
# 29 bytes.
# Usage: bench/cli/bench_cli.sh [BUILD_FOLDER] [--count N] [--rounds N] [--million]
#                               [--no-peers] [--no-scaling] [--only "PROGRAM ..."]
# --only times the named programs alone (the bare loop always runs, as the yardstick).
set -euo pipefail
build=$(realpath "${1:-build}")
shift || true
count=100000
rounds=3
million=no
peers=yes
scaling=yes
tools=(bare bare-print quorvel-cli mmv rename.ul file-rename)
while [ $# -gt 0 ]; do
    case $1 in
    --count) count=$2; shift ;;
    --rounds) rounds=$2; shift ;;
    --million) million=yes ;;
    --no-peers) peers=no ;;
    --no-scaling) scaling=no ;;
    --only) read -r -a tools <<<"bare $2"; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
cli="$build/cli/quorvel-cli"
bare="$build/bench/cli/bare_prefix_rename"
scan="$build/bench/cli/scan_timer"
peak="$build/bench/cli/peak_memory"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The peers come from Debian packages; missing ones are installed as
# scripts/install-deps.sh installs the project's own.
install_peers() {
    local missing=()
    command -v mmv >/dev/null || missing+=(mmv)
    command -v rename.ul >/dev/null || missing+=(util-linux)
    command -v file-rename >/dev/null || missing+=(rename)
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

printf '[Look]\r\nMask=\r\n[Name]\r\nMode=1\r\nValueStr=x_\r\n' >"$work/rules.ini"

# A folder of N empty files named photo_000001.jpg and on, or with the prefix given in
# place of "photo_".
make_folder() {
    rm -rf "$1"
    mkdir "$1"
    (cd "$1" && seq -f "${3:-photo_}%06g.jpg" 1 "$2" | xargs touch)
}

# The names of the current folder, for the peers that take them as arguments or input,
# listed whole before the first rename: a listing that runs beside the renames would meet
# renamed names again.
list_names() { ls -f | grep -v '^\.\.\?$' >"$work/names"; }

# Each program renames every entry of the current folder to "x_" and its name.
run_tool() {
    case $1 in
    bare) "$bare" x_ . ;;
    bare-print) "$bare" --print x_ . ;;
    quorvel-cli) "$cli" --settings "$work/rules.ini" --yes . ;;
    mmv) mmv -r '*' 'x_#1' ;;
    rename.ul) list_names && xargs -d '\n' rename.ul --no-overwrite '' x_ <"$work/names" ;;
    file-rename) list_names && file-rename 's/^/x_/' <"$work/names" ;;
    esac
}

# Prints "WALL_MS CPU_MS" of one run of a program in a fresh folder, and checks its work.
time_tool() {
    make_folder "$work/f" "$count"
    local TIMEFORMAT='%R %U %S' timing
    timing=$({ time (cd "$work/f" && run_tool "$1" >/dev/null 2>&1); } 2>&1)
    local renamed
    renamed=$(ls -f "$work/f" | grep -c '^x_photo_' || true)
    if [ "$renamed" -ne "$count" ]; then
        echo "$1 renamed $renamed of $count entries" >&2
        exit 1
    fi
    awk -v t="$timing" 'BEGIN { split(t, p, " "); printf "%d %d\n", p[1] * 1000, (p[2] + p[3]) * 1000 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

compare_peers() {
    local round tool i wall cpu
    declare -A walls cpus
    echo "real run, $count entries, $rounds rounds (each ratio: the program / the bare loop of its round)"
    for round in $(seq 1 "$rounds"); do
        # Each round starts at another program, so that none always runs first.
        for i in $(seq 0 $((${#tools[@]} - 1))); do
            tool=${tools[$(((i + round - 1) % ${#tools[@]}))]}
            read -r wall cpu < <(time_tool "$tool")
            walls[$tool,$round]=$wall
            cpus[$tool,$round]=$cpu
        done
    done
    printf '%-12s %9s %9s %11s %10s\n' program "wall ms" "cpu ms" "wall ratio" "cpu ratio"
    for tool in "${tools[@]}"; do
        local wallRatios=() cpuRatios=() wallTimes=() cpuTimes=()
        for round in $(seq 1 "$rounds"); do
            wallTimes+=("${walls[$tool,$round]}")
            cpuTimes+=("${cpus[$tool,$round]}")
            wallRatios+=("$(awk -v a="${walls[$tool,$round]}" -v b="${walls[bare,$round]}" 'BEGIN { printf "%.3f", a / (b > 0 ? b : 1) }')")
            cpuRatios+=("$(awk -v a="${cpus[$tool,$round]}" -v b="${cpus[bare,$round]}" 'BEGIN { printf "%.3f", a / (b > 0 ? b : 1) }')")
        done
        printf '%-12s %9s %9s %11.2f %10.2f\n' "$tool" \
            "$(printf '%s\n' "${wallTimes[@]}" | median)" "$(printf '%s\n' "${cpuTimes[@]}" | median)" \
            "$(printf '%s\n' "${wallRatios[@]}" | median)" "$(printf '%s\n' "${cpuRatios[@]}" | median)"
    done
    make_folder "$work/f" "$count"
    local dry=()
    for round in $(seq 1 "$rounds"); do
        local start end
        start=$(date +%s%N)
        "$cli" --settings "$work/rules.ini" --dry-run "$work/f" >/dev/null
        end=$(date +%s%N)
        dry+=($(((end - start) / 1000000)))
    done
    echo "quorvel-cli --dry-run: $(printf '%s\n' "${dry[@]}" | median) ms"
}

# quorvel-cli's peak resident memory on the folder, in bytes by entry above its peak on an
# empty folder: a dry run with no rule (the listing and an empty plan) and one with the
# prefix rule (a new name for every entry and its plan).
cli_memory() {
    local folder=$1 entries=$2 empty listing renaming
    mkdir -p "$work/empty"
    empty=$("$peak" "$cli" --settings "$work/none.ini" --dry-run "$work/empty")
    listing=$("$peak" "$cli" --settings "$work/none.ini" --dry-run "$folder")
    renaming=$("$peak" "$cli" --settings "$work/rules.ini" --dry-run "$folder")
    awk -v n="$entries" -v e="$empty" -v l="$listing" -v r="$renaming" \
        'BEGIN { printf "%12.0f %12.0f", (l - e) / n, (r - e) / n }'
}

scan_scaling() {
    local sizes=(1000 10000 100000)
    [ "$million" = yes ] && sizes+=(1000000)
    printf '[Look]\r\nMask=\r\n' >"$work/none.ini"
    echo "directory scan: median of five scans (scan_timer), microseconds per entry;"
    echo "quorvel-cli --dry-run: peak resident bytes by entry, with no rule and with the prefix,"
    echo "of names of 16 bytes (photo_000001.jpg) and of 29 (holiday_in_portugal000001.jpg):"
    echo "at most 1.2 x (160 + name bytes), $(awk 'BEGIN { printf "%.0f and %.0f", 1.2 * 176, 1.2 * 189 }')"
    printf '%9s %10s %10s %12s %12s %12s %12s %12s %12s\n' entries "full ms" "lean ms" \
        "full us/e" "lean us/e" "cli B/e" "prefix B/e" "cli29 B/e" "prefix29 B/e"
    local size entries full lean
    for size in "${sizes[@]}"; do
        make_folder "$work/s" "$size"
        read -r entries full lean < <("$scan" "$work/s")
        awk -v n="$entries" -v f="$full" -v l="$lean" \
            'BEGIN { printf "%9d %10.1f %10.1f %12.3f %12.3f", n, f, l, f * 1000 / n, l * 1000 / n }'
        printf ' %s' "$(cli_memory "$work/s" "$entries")"
        make_folder "$work/s" "$size" holiday_in_portugal
        printf ' %s\n' "$(cli_memory "$work/s" "$entries")"
        rm -rf "$work/s"
    done
}

if [ "$peers" = yes ]; then
    install_peers
    compare_peers
fi
if [ "$scaling" = yes ]; then
    scan_scaling
fi
