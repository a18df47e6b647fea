#!/usr/bin/env bash
# Starts the window under Xvfb on a private session bus with accessibility on, and prints
# its accessibility tree (needs at-spi2-core and python3-pyatspi).
# Usage: scripts/accessibility-tree.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in xvfb-run dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "needs $tool: apt-get install xvfb xauth dbus-x11 at-spi2-core python3-pyatspi" >&2; exit 1; }
done
program=$(pwd)/${1:-build}/app/quorvel
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Documents/sub"
touch "$home/Documents/a.txt" "$home/Documents/b.jpg"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_STATE_HOME=$home/.local/state
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 1
    "$1" &
    pid=$!
    sleep 2
    /usr/bin/python3 "$2" quorvel || true
    kill $pid
' _ "$program" "$(pwd)/scripts/accessibility_tree.py"
