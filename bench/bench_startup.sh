#!/usr/bin/env bash
# Start-up, side by side on this machine:
#   quorvel-cli's dry run of a prefix on an empty folder against `ls -1` of the same folder,
#   wall time and peak memory of the whole run (startup_timer);
#   the window's first paint against a minimal Qt Widgets program built with the same flags
#   (minimal_window), from just before the program is started to the end of its first
#   window's first round of paints (startup_timer with first_paint_probe preloaded), and
#   the peak memory until then.
# A round runs each program once, each round starting at another one; a program's ratio is
# the median of its time divided by the yardstick's (ls, the minimal window) of the same
# round, as the load of a shared machine drifts. Both run with HOME and the XDG folders in
# a fresh temporary folder, and the window offscreen unless QT_QPA_PLATFORM says otherwise.
# --before FOLDER times the quorvel-cli and quorvel found there too, in the same rounds
# (copies of an older build, for a before-and-after).
# Usage: bench/bench_startup.sh [BUILD_FOLDER] [--rounds N] [--before FOLDER]
set -euo pipefail
build=$(realpath "${1:-build}")
shift || true
rounds=11
before=
while [ $# -gt 0 ]; do
    case $1 in
    --rounds) rounds=$2; shift ;;
    --before) before=$(realpath "$2"); shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
timer="$build/bench/cli/startup_timer"
probe="$build/bench/app/first_paint_probe.so"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/config" "$work/empty"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DOCUMENTS_DIR="$work/empty"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
printf '[Look]\r\nMask=\r\n[Name]\r\nMode=1\r\nValueStr=x_\r\n' >"$work/rules.ini"

# Runs program NAME once; prints "MICROSECONDS PEAK_BYTES".
run() {
    local name=$1 folder=${2:-$build}
    case $name in
    ls) "$timer" ls -1 "$work/empty" ;;
    quorvel-cli*) "$timer" "$folder/quorvel-cli" --settings "$work/rules.ini" --dry-run "$work/empty" ;;
    minimal) "$timer" --first-paint "$probe" "$build/bench/app/minimal_window" 2>/dev/null ;;
    quorvel*) "$timer" --first-paint "$probe" "$folder/quorvel" 2>/dev/null ;;
    esac
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare TITLE YARDSTICK PROGRAM...: each PROGRAM as "name" or "name@folder".
compare() {
    local title=$1 programs=("${@:2}") round i program name folder time peak
    declare -A times peaks
    for round in $(seq 1 "$rounds"); do
        for i in $(seq 0 $((${#programs[@]} - 1))); do
            program=${programs[$(((i + round - 1) % ${#programs[@]}))]}
            name=${program%@*}
            folder=
            [ "$program" = "$name" ] || folder=${program#*@}
            read -r time peak < <(run "$name" "$folder")
            times[$program,$round]=$time
            peaks[$program,$round]=$peak
        done
    done
    echo "$title, $rounds rounds (ratio: the program / ${programs[0]} of the same round)"
    printf '%-20s %9s %9s %10s\n' program "ms" "ratio" "peak MiB"
    for program in "${programs[@]}"; do
        local ms=() ratios=() mib=()
        for round in $(seq 1 "$rounds"); do
            ms+=("$(awk -v t="${times[$program,$round]}" 'BEGIN { print t / 1000 }')")
            ratios+=("$(awk -v t="${times[$program,$round]}" -v y="${times[${programs[0]},$round]}" 'BEGIN { print t / y }')")
            mib+=("$(awk -v p="${peaks[$program,$round]}" 'BEGIN { print p / 1048576 }')")
        done
        printf '%-20s %9.1f %9.2f %10.1f\n' "${program%@*}" \
            "$(printf '%s\n' "${ms[@]}" | median)" "$(printf '%s\n' "${ratios[@]}" | median)" \
            "$(printf '%s\n' "${mib[@]}" | median)"
    done
    echo
}

clis=(ls quorvel-cli@"$build/cli")
windows=(minimal quorvel@"$build/app")
if [ -n "$before" ]; then
    clis+=(quorvel-cli-before@"$before")
    windows+=(quorvel-before@"$before")
fi
compare "quorvel-cli --dry-run on an empty folder" "${clis[@]}"
compare "first paint ($QT_QPA_PLATFORM)" "${windows[@]}"
