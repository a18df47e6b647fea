#!/usr/bin/env bash
# Times quorvel-cli over a folder of 100,000 empty files: a dry run, and a real run that
# puts the prefix "x_" before every name, beside the same rename done by a bare C++ loop
# and by file-rename (Debian's "rename" package). Each real run gets a fresh folder.
# Usage: bench/cli/bench_cli.sh [BUILD_FOLDER] [COUNT]
set -euo pipefail
build=$(realpath "${1:-build}")
count=${2:-100000}
cli="$build/cli/quorvel-cli"
bare="$build/bench/cli/bare_prefix_rename"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '[Look]\r\nMask=\r\n[Name]\r\nMode=1\r\nValueStr=x_\r\n' >"$work/rules.ini"

fresh_folder() {
    rm -rf "$work/f"
    mkdir "$work/f"
    (cd "$work/f" && seq -f 'photo_%06g.jpg' 1 "$count" | xargs touch)
}

# Prints the milliseconds the command took; its output goes to /dev/null.
time_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

# The median of three timings of a command, each in a fresh folder when it renames.
median_ms() {
    local fresh=$1
    shift
    local times=()
    for _ in 1 2 3; do
        [ "$fresh" = fresh ] && fresh_folder
        times+=("$(cd "$work/f" && time_ms "$@")")
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 2p
}

fresh_folder
dry=$(median_ms same "$cli" --settings "$work/rules.ini" --dry-run "$work/f")
real=$(median_ms fresh "$cli" --settings "$work/rules.ini" --yes "$work/f")
[ -e "$work/f/x_photo_000001.jpg" ] || { echo "quorvel-cli did not rename" >&2; exit 1; }
loop=$(median_ms fresh "$bare" x_ "$work/f")
peer=$(median_ms fresh sh -c "ls -f | grep -v '^\.\.\?$' | file-rename 's/^/x_/'")
[ -e "$work/f/x_photo_000001.jpg" ] || { echo "file-rename did not rename" >&2; exit 1; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }'; }
echo "entries:                 $count"
echo "quorvel-cli --dry-run:   $dry ms"
echo "quorvel-cli --yes:       $real ms"
echo "bare loop:               $loop ms   (quorvel-cli / bare loop: $(ratio "$real" "$loop"))"
echo "file-rename:             $peer ms   (quorvel-cli / file-rename: $(ratio "$real" "$peer"))"
