#!/usr/bin/env bash
# Every field and date conversion that quorvel-cli --list-fields prints is in each manual
# page given, so that the pages never lag behind the template's fields.
# Usage: test_manfields.sh QUORVEL_CLI MANPAGE...
set -euo pipefail
program=$1
shift
terms=$("$program" --list-fields | sed -n -E 's/^  (\{[a-z]+\}|%.) .*/\1/p')
[[ $(wc -l <<<"$terms") -ge 30 ]] || { echo "FAIL too few fields in $program --list-fields" >&2; exit 1; }
missing=0
for page in "$@"; do
    text=$(sed -e 's/\\-/-/g' "$page")
    while IFS= read -r term; do
        if ! grep -qxF ".B $term" <<<"$text"; then
            echo "FAIL $term is not in $page" >&2
            missing=1
        fi
    done <<<"$terms"
done
[[ $missing -eq 0 ]] && echo "ok   $(wc -l <<<"$terms") fields and conversions in $# pages"
exit $missing
