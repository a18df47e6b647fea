# bash completion for quorvel-cli: its options, the sort keys, the rule modes, presets, run
# ids and folders.

# The words of the list (one a line) that begin with what is typed, each quoted as the shell
# reads it back, so that a name with a blank completes as one word. What is typed is taken
# without the quote or backslashes it may have been typed with.
_quorvel_cli_quoted() { # list typed
    local typed=${2#[\'\"]} word
    typed=${typed//\\/}
    COMPREPLY=()
    while IFS= read -r word; do
        if [[ -n $word && $word == "$typed"* ]]; then
            COMPREPLY+=("$(printf '%q' "$word")")
        fi
    done <<<"$1"
}

_quorvel_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local IFS=$'\n'
    case $prev in
    --sort)
        COMPREPLY=($(compgen -W $'name\n-name\nsize\n-size\nmodified\n-modified' -- "$cur"))
        return
        ;;
    --name | --ext)
        local modes=$'no-change\nprefix\ninfix\nsuffix\nreplace\nleft\nright\nleft-trim\nright-trim\nswap\nreverse\nupper-case\nlower-case\nproper-case\nfind-and-replace'
        [[ $prev == --name ]] && modes+=$'\npattern'
        COMPREPLY=($(compgen -W "$modes" -- "$cur"))
        return
        ;;
    --number)
        COMPREPLY=($(compgen -W $'no-change\nname-prefix\nname-suffix\nname-replace\nextension-prefix\nextension-suffix\nextension-replace' -- "$cur"))
        return
        ;;
    --settings | --from-list)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
        return
        ;;
    --preset | --save-preset)
        _quorvel_cli_quoted "$(quorvel-cli --list-presets 2>/dev/null)" "$cur"
        return
        ;;
    --undo)
        if [[ $cur != -* ]]; then
            COMPREPLY=($(compgen -W "$(quorvel-cli --history 2>/dev/null | cut -f1)" -- "$cur"))
            return
        fi
        ;;
    --mask | --name-text | --name-count | --name-find | --ext-text | --ext-count | --ext-find | --start | --inc | --pad | --depth)
        return
        ;;
    --only)
        COMPREPLY=($(compgen -W 'files folders' -- "$cur"))
        return
        ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W $'--settings\n--preset\n--from-list\n--edit\n--sort\n--mask\n--name\n--name-text\n--name-count\n--name-find\n--ext\n--ext-text\n--ext-count\n--ext-find\n--number\n--start\n--inc\n--pad\n--number-per-folder\n-r\n--recursive\n--depth\n--only\n--hidden\n--underscores-to-spaces\n--collapse-spaces\n--set-date-now\n--save-preset\n--undo\n--history\n--list-presets\n--list-fields\n--dry-run\n--yes\n--skip-conflicts\n--allow-unsafe-renames\n-z\n--null\n--help\n--version' -- "$cur"))
        return
    fi
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -d -- "$cur"))
}

complete -F _quorvel_cli quorvel-cli
