#!/usr/bin/env bash
# The completion scripts of quorvel-cli load without errors in bash, zsh and fish, and each
# completes an option and a sort key; bash and zsh quote a preset name with a blank, bash offers the
# rule modes the program takes.
# Usage: test_completions.sh COMPLETIONS_FOLDER QUORVEL_CLI
set -euo pipefail
folder=$1
program=$2
failed=0

expect() { # what, got, wanted
    if [[ $2 != *"$3"* ]]; then
        echo "FAIL $1: got '$2', wanted '$3'" >&2
        failed=1
    else
        echo "ok   $1"
    fi
}

bash_complete() { # words...
    bash --norc --noprofile -c '
        set -e
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        _quorvel_cli
        printf "%s " "${COMPREPLY[@]}"' bash "$folder/quorvel-cli.bash" "$@" 2>&1
}
expect "bash option" "$(bash_complete quorvel-cli --so)" "--sort"
expect "bash sort key" "$(bash_complete quorvel-cli --sort -m)" "-modified"

# A stand-in quorvel-cli that lists two presets, one with blanks.
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\nprintf "My Holiday  2024\\nwork\\n"\n' >"$fake/quorvel-cli"
chmod +x "$fake/quorvel-cli"
expect "bash quotes a preset" "$(PATH=$fake:$PATH bash_complete quorvel-cli --preset My)" 'My\ Holiday\ \ 2024 '
expect "bash completes a typed-quoted preset" \
    "$(PATH=$fake:$PATH bash_complete quorvel-cli --preset 'My\ Ho')" 'My\ Holiday\ \ 2024 '
expect "bash leaves a plain preset" "$(PATH=$fake:$PATH bash_complete quorvel-cli --save-preset w)" "work "

# The modes bash offers are those the program names when it refuses an unknown one.
modes_of() { # rule option
    "$program" "$1" '?' 2>&1 | sed -n "s/.*mode '?' (\(.*\)).*/\1/p" | sed 's/, / /g'
}
for rule in --name --ext --number; do
    offered=$(bash_complete quorvel-cli "$rule" '')
    expect "bash $rule modes" "|${offered% }|" "|$(modes_of "$rule")|"
done

zsh_loaded=$(zsh -f -c '
    zsh -n "$1" || exit 1
    fpath=("${1:h}" $fpath)
    autoload -Uz compinit && compinit -u -d "$(mktemp)"
    autoload +X _quorvel-cli && print -r -- "$_comps[quorvel-cli]"' zsh "$folder/_quorvel-cli" 2>&1)
expect "zsh loads" "$zsh_loaded" "_quorvel-cli"

# zsh completes a preset name with blanks as one word, through an interactive shell.
zsh_complete() { # words typed before the Tab
    PATH=$fake:$PATH timeout 20 zsh -f -c '
        zmodload zsh/zpty
        zpty z zsh -f -i
        zpty -w z "PS1=\"> \"; fpath=($1 \$fpath); autoload -Uz compinit; compinit -u -d $(mktemp)"
        zpty -w -n z "$2"$'"'"'\t'"'"'
        out=""
        for i in {1..100}; do
            zpty -r -t z chunk && out+=$chunk
            [[ $out == *"$3"* ]] && break
            sleep 0.1
        done
        zpty -d z
        print -r -- "$out"' zsh "$folder" "$1" "$2" 2>&1
}
expect "zsh quotes a preset" "$(zsh_complete 'quorvel-cli --preset My' 'Holiday')" 'My\ Holiday\ \ 2024'

expect "fish option" "$(fish --no-config -c "source $folder/quorvel-cli.fish; complete -C 'quorvel-cli --so'" 2>&1)" "--sort"
expect "fish sort key" "$(fish --no-config -c "source $folder/quorvel-cli.fish; complete -C 'quorvel-cli --sort=-m'" 2>&1)" "--sort=-modified"

if [[ $failed -ne 0 ]]; then
    exit 1
fi
