#!/usr/bin/env bash
# The Debian package that `cpack -G DEB` makes from this build passes lintian without an
# error; lintian's warnings and notes are printed for the reader.
# Usage: test_lintian.sh CPACK_CONFIG
set -euo pipefail
config=$1

if ! command -v lintian >/dev/null; then
    echo "skipped: lintian is not installed"
    exit 77
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! cpack --config "$config" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    exit 1
fi
debs=("$out"/*.deb)
lintian --fail-on error --display-info --tag-display-limit 0 "${debs[@]}"
