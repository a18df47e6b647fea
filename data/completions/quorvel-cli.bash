# bash completion for quorvel-cli: its options, the sort keys, presets, run ids and folders.

_quorvel_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local IFS=$'\n'
    case $prev in
    --sort)
        COMPREPLY=($(compgen -W $'name\n-name\nsize\n-size\nmodified\n-modified' -- "$cur"))
        return
        ;;
    --settings | --from-list)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
        return
        ;;
    --preset)
        COMPREPLY=($(compgen -W "$(quorvel-cli --list-presets 2>/dev/null)" -- "$cur"))
        return
        ;;
    --undo)
        if [[ $cur != -* ]]; then
            COMPREPLY=($(compgen -W "$(quorvel-cli --history 2>/dev/null | cut -f1)" -- "$cur"))
            return
        fi
        ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W $'--settings\n--preset\n--from-list\n--edit\n--sort\n--undo\n--history\n--list-presets\n--dry-run\n--yes\n-z\n--null\n--help\n--version' -- "$cur"))
        return
    fi
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -d -- "$cur"))
}

complete -F _quorvel_cli quorvel-cli
