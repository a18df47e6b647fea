#!/usr/bin/env bash
# Quorvel's desktop entry, installed beside a file manager's, leaves the file manager the
# opener of folders for both xdg-mime and GLib's gio, where no mimeapps.list pins one: with
# Quorvel in the user's own data folder (searched first) and with both in one folder, where
# Quorvel's name sorts before the file manager's.
# Usage: test_default_opener.sh DESKTOP_ENTRY
set -euo pipefail
entry=$1

for tool in xdg-mime gio update-desktop-database; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (xdg-utils, libglib2.0-bin, desktop-file-utils)"
        exit 77
    fi
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failed=0

# GLib drops an entry whose program is not on the PATH, so both programs are stand-ins.
mkdir -p "$root/bin"
for program in quorvel files; do
    printf '#!/bin/sh\n' >"$root/bin/$program"
    chmod +x "$root/bin/$program"
done

write_file_manager() { # applications folder
    cat >"$1/zz-files.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Files
Exec=files %U
MimeType=inode/directory;
ENTRY
}

in_desktop() { # command... (a desktop with no folder opener pinned)
    env -i PATH="$root/bin:$PATH" HOME="$root" XDG_DATA_HOME="$root/home" \
        XDG_DATA_DIRS="$root/system" XDG_CONFIG_HOME="$root/config" \
        XDG_CONFIG_DIRS="$root/config-dirs" "$@"
}

expect_file_manager() { # layout
    local xdg gio
    xdg=$(in_desktop xdg-mime query default inode/directory)
    gio=$(in_desktop gio mime inode/directory)
    gio=${gio%%$'\n'*}
    if [[ $xdg != zz-files.desktop || $gio != *": zz-files.desktop" ]]; then
        echo "FAIL $1: xdg-mime answered '$xdg', gio answered '$gio'" >&2
        failed=1
    else
        echo "ok   $1"
    fi
}

for layout in "Quorvel in the user's folder" "both in the system folder"; do
    rm -rf "$root/home" "$root/system"
    mkdir -p "$root/home/applications" "$root/system/applications"
    write_file_manager "$root/system/applications"
    if [[ $layout == both* ]]; then
        cp "$entry" "$root/system/applications/quorvel.desktop"
    else
        cp "$entry" "$root/home/applications/quorvel.desktop"
    fi
    update-desktop-database "$root/home/applications" "$root/system/applications"
    expect_file_manager "$layout"
done
exit $failed
