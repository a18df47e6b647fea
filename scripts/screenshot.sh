#!/usr/bin/env bash
# Takes screenshots of the real window under Xvfb, opened on a folder of a few dozen
# files: as it opens, with entries selected and sorted by size, with the Infix boxes
# shown, with Find and Replace previewing and marking a pattern that does not compile, and
# with Previews in conflict and the message Process gives for them; then on a folder of a
# few photos with dates taken, named by a Pattern template, and with a template that does
# not parse; then back on the first folder, with a Preview edited in place, names given by
# hand in italics with the tooltip of one, and the selected names edited as text; last,
# with two presets and two runs of quorvel-cli (one undone), the Presets button, its open
# menu and the Undo History dialog.
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in xvfb-run xdotool import ffmpeg exiftool; do
    command -v "$tool" >/dev/null || { echo "needs $tool: apt-get install xvfb xauth xdotool imagemagick ffmpeg libimage-exiftool-perl" >&2; exit 1; }
done
build=${1:-build}
out=${2:-build/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
program=$(pwd)/$build/app/quorvel
cli=$(pwd)/$build/cli/quorvel-cli

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Documents/Holiday 2010" "$home/Documents/Scans" "$home/.config"
cd "$home/Documents"
for i in $(seq -w 1 24); do
    head -c $((10#$i * 1371)) /dev/zero >"IMG_20100$i.jpg"
done
for name in "notes.txt" "Budget 2010.ods" "report_final_v2.pdf" "photo list.csv" \
    "setup.sh" "archive.tar.gz" "README" "song.mp3" "movie.mkv" "letter.odt"; do
    head -c 5000 /dev/urandom >"$name"
done
touch -d "2010-07-14 12:00:00" ./*
# Photos taken a few seconds and days apart, and one without a date taken.
photos="$home/Documents/Holiday 2010"
for i in 1 2 3 4 5; do
    ffmpeg -nostdin -loglevel error -f lavfi -i "color=c=0x${i}08040:s=16x16" -frames:v 1 \
        "$photos/DSC0$i.jpg"
    [ "$i" = 5 ] || exiftool -q -overwrite_original \
        -DateTimeOriginal="2010:07:1$i 1$i:0$i:2$i" "$photos/DSC0$i.jpg"
done
touch -d "2010-08-01 09:30:00" "$photos"/*

export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_STATE_HOME=$home/.local/state
export XDG_DOCUMENTS_DIR=$home/Documents
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    set -euo pipefail
    out=$1; program=$2; photos=$3; cli=$4
    # Starts the program and sets pid and window.
    open_window() {
        "$program" &
        pid=$!
        window=""
        for _ in $(seq 50); do
            window=$(xdotool search --onlyvisible --name "Quorvel" 2>/dev/null | head -1 || true)
            [ -n "$window" ] && break
            sleep 0.2
        done
        [ -n "$window" ] || { echo "the window did not open" >&2; kill $pid; exit 1; }
        xdotool windowmove "$window" 0 0
        sleep 1.5
    }
    open_window
    import -window "$window" "$out/window.png"
    # Select every entry, then sort by Size twice (descending).
    xdotool windowfocus "$window"; sleep 0.3; xdotool key ctrl+a
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 188 + 130 + 130 + 30)) $((Y + 24 + 10)) click 1
    sleep 0.3
    xdotool click 1
    sleep 0.5
    import -window "$window" "$out/selected.png"
    # Name mode Infix: Alt+M focuses the mode list, the third item is Infix.
    xdotool key alt+m Home Down Down
    sleep 0.5
    import -window "$window" "$out/infix.png"
    # Name mode Find and Replace, the item before the last: a pattern and its replacement,
    # then a pattern that does not compile, its box drawn in the error colour.
    xdotool key End Up alt+v
    xdotool type --delay 30 "/IMG_(\d+)/"
    xdotool key Tab
    xdotool type --delay 30 "photo-\$1"
    sleep 1.2
    import -window "$window" "$out/find.png"
    xdotool key shift+Tab End
    for _ in $(seq 12); do xdotool key BackSpace; done
    xdotool type --delay 30 "/(/"
    sleep 0.3
    import -window "$window" "$out/find-error.png"
    # Two masks that both list one photo, every entry selected and one new name for all:
    # the second listing is greyed, the Previews in conflict are red, and Process says why
    # it renames nothing.
    xdotool key alt+k
    xdotool type --delay 30 "*.jpg IMG_2010001.jpg"
    sleep 1.2
    xdotool key ctrl+a
    sleep 0.3
    # The group box accelerator goes back to the find box, the last control focused in it.
    xdotool key alt+v shift+Tab
    sleep 0.3
    xdotool key Home Down Down Down Down
    sleep 0.5
    xdotool key alt+v End
    for _ in $(seq 12); do xdotool key BackSpace; done
    xdotool type --delay 30 "same"
    sleep 1.2
    import -window "$window" "$out/conflict.png"
    xdotool mousemove $((X + 438 + 37)) $((Y + 410 + 12)) click 1
    sleep 0.8
    import -window root "$out/conflict-message.png"
    xdotool key Return
    sleep 0.3
    # Larger window: the list grows, the rest keeps its distances.
    xdotool windowsize "$window" 900 600
    sleep 0.7
    import -window "$window" "$out/larger.png"
    # The smallest window (without a window manager nothing enforces it, so the script
    # asks for it exactly): only the list and the folder list shrink.
    xdotool windowsize "$window" 681 350
    sleep 0.7
    import -window "$window" "$out/smallest.png"
    kill $pid
    wait $pid || true
    # Without the settings the closed window saved, the next one opens on the documents
    # folder, which is now the photos.
    rm -rf "${XDG_CONFIG_HOME:?}"/*
    echo "XDG_DOCUMENTS_DIR=\"$photos\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
    # The photos, every one selected, named by the date each was taken (the one without a
    # date taken is in conflict); then a template with an unknown field, its box drawn in
    # the error colour and the Previews left as they were.
    open_window
    xdotool windowfocus "$window"; sleep 0.3; xdotool key ctrl+a
    xdotool key alt+m End alt+v
    xdotool type --delay 30 "{taken:%Y-%m-%d_%H%M%S}"
    sleep 1.2
    import -window "$window" "$out/pattern.png"
    xdotool type --delay 30 " {nope}"
    sleep 1.2
    import -window "$window" "$out/pattern-error.png"
    kill $pid
    wait $pid || true
    # The first folder again, five entries selected under a name prefix; the second of them
    # is named by hand in place (F2), then the third (Down goes on to it).
    rm -rf "${XDG_CONFIG_HOME:?}"/*
    echo "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
    open_window
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool windowfocus "$window"; sleep 0.3
    xdotool key alt+m Home Down alt+v
    xdotool type --delay 30 "2010 "
    row() { echo $((Y + 24 + 28 + 18 * $1)); }
    xdotool mousemove $((X + 188 + 40)) "$(row 2)" click 1
    xdotool key shift+Down shift+Down shift+Down shift+Down ctrl+Up ctrl+Up ctrl+Up
    sleep 0.8
    xdotool key F2
    xdotool type --delay 30 "Budget for the trip.ods"
    sleep 0.5
    import -window "$window" "$out/edit-in-place.png"
    xdotool key Down
    xdotool type --delay 30 "First photo.jpg"
    xdotool key Return
    sleep 0.5
    xdotool mousemove $((X + 188 + 130 + 60)) "$(row 3)"
    sleep 2
    import -window root -crop "${WIDTH}x${HEIGHT}+0+0" "$out/hand-edit.png"
    # The selected names as text, the two names by hand among them.
    xdotool mousemove $((X + 188 + 40)) "$(row 2)" click 3
    sleep 0.5
    xdotool key t
    sleep 1
    dialog=$(xdotool search --onlyvisible --name "Edit Names as Text" | head -1)
    import -window "$dialog" "$out/edit-as-text.png"
    xdotool key Escape
    kill $pid
    presets=$XDG_CONFIG_HOME/quorvel/presets
    mkdir -p "$presets"
    printf "[Look]\nMask=*.jpg\n[Name]\nMode=1\nValueStr=holiday_\n" >"$presets/Camera card.ini"
    printf "[Look]\nMask=*.ods\n[Number]\nMode=1\n" >"$presets/Scan batch.ini"
    "$cli" --preset "Camera card" --yes "$photos" >/dev/null
    "$cli" --preset "Scan batch" --yes "$XDG_DOCUMENTS_DIR" >/dev/null
    "$cli" --undo --yes >/dev/null
    open_window
    xdotool windowfocus "$window"; sleep 0.3
    xdotool key alt+t
    sleep 0.7
    import -window root -crop 700x520+0+0 "$out/presets-menu.png"
    xdotool key Escape
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 300)) $((Y + 60)) click 3
    sleep 0.5
    xdotool key h
    sleep 1
    import -window root -crop 700x480+0+0 "$out/undo-history.png"
    kill $pid
' _ "$out" "$program" "$photos" "$cli"
echo "screenshots in $out"
