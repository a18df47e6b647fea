#!/usr/bin/env bash
# Every option that a program's --help names is in its manual page, so that the two never
# drift apart; and the page renders without warnings.
# Usage: test_manpage.sh PROGRAM MANPAGE
set -euo pipefail
program=$1
page=$2
# The page's text with troff's escaped hyphens as plain ones.
text=$(sed -e 's/\\-/-/g' "$page")
options=$("$program" --help | grep -oE '(^|[[ ,(|])--?[a-z][a-z-]*' | sed -E 's/^[[ ,(|]//' | sort -u)
[[ -n $options ]] || { echo "FAIL no options found in $program --help" >&2; exit 1; }
missing=0
for option in $options; do
    if ! grep -qF -- "$option" <<<"$text"; then
        echo "FAIL $option of $program --help is not in $page" >&2
        missing=1
    fi
done
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l --warnings=all "$page" 2>&1 >/dev/null || true)
if [[ -n $warnings ]]; then
    echo "FAIL $page renders with warnings: $warnings" >&2
    missing=1
fi
[[ $missing -eq 0 ]] && echo "ok   $(wc -w <<<"$options") options of $program in $page"
exit $missing
