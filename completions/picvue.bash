# picvue.bash - bash completion for picvue, mgeconv, picvue-script and mgewrite: the options each
# program's --help lists, the values it names for them, and .mge pictures, disk images and archives
# (any case) and folders.
# The options and values are read from --help when completing, so they follow the program.

# The options $1 --help lists (words like -o and --look at the start of an option line), and
# --help, which every program takes.
_picvue_options()
{
    { echo '  --help'; "$1" --help 2>/dev/null; } |
        sed -nE 's/^ +((-[A-Za-z0-9], +)?--?[A-Za-z][A-Za-z0-9-]*).*/\1/p' |
        grep -oE -- '--?[A-Za-z][A-Za-z0-9-]*' | sort -u
}

# The literal values $1 --help gives option $2: lines "--look native", "--look viewer", or
# "--opt a|b|c"; nothing when it names a placeholder (FILE, N).
_picvue_option_values()
{
    "$1" --help 2>/dev/null |
        sed -nE "s/^ +(-[A-Za-z0-9]+, +)?$2[ =]([a-z0-9][a-z0-9|:-]*)( .*)?$/\\2/p" | tr '|' '\n' | sort -u
    # mgewrite names its patterns in the description rather than on lines of their own.
    [[ ${1##*/} == mgewrite && $2 == --pattern ]] && printf '%s\n' testcard sunset
}

# What the option $2 of $1 takes: "none" (a flag), "file", "dir", "word" (completed from the help's
# literal values) or "other" (a number or text).
_picvue_option_argument()
{
    local line
    line=$("$1" --help 2>/dev/null | grep -E -m1 -- "^ +(-[A-Za-z0-9]+, +)?$2([ =,]|$)" | sed -E "s/^ +(-[A-Za-z0-9]+, +)?$2(, +--[A-Za-z0-9-]+)?//")
    case $line in
        " "[a-z]* | " NAME"*) echo word ;;
        " DIR"*) echo dir ;;
        " FILE"* | " OUT"*) echo file ;;
        " "[A-Z]*) echo other ;;
        *) echo none ;;
    esac
}

# The values picvue --help gives the setting $1: for PICVUE_DISPLAY the presenters (png: and
# dump: ask for a file after them) and auto, for the others the ones of "NAME=a|b|c"; FILE for a
# setting that takes a file name. (zsh completes setting values with it.)
_picvue_setting_values()
{
    local help spec
    help=$(picvue --help 2>/dev/null)
    spec=$(sed -nE "s/^ +$1=([^ ]+).*/\\1/p" <<<"$help" | head -n 1)
    case $spec in
        PRESENTER) echo auto; sed -nE '/^Presenters:/,/^[^ ]/ s/^  ([a-z]+:?)[A-Z]* .*/\1/p' <<<"$help" ;;
        FILE) echo FILE ;;
        *[a-z0-9]*) tr '|' '\n' <<<"$spec" | grep -v '^[A-Z]' ;;
    esac
}

# .mge files in any case, and folders to go into.
_picvue_pictures()
{
    local IFS=$'\n' entry
    local -a found
    compopt -o filenames 2>/dev/null
    for entry in $(compgen -f -- "$cur"); do
        case ${entry,,} in
            *.mge | *.dsk | *.jvc | *.vdk | *.dmk | *.zip | *.tar | *.tar.gz | *.tgz | *.gz | *.7z) found+=("$entry") ;;
            *) [[ -d $entry ]] && found+=("$entry") ;;
        esac
    done
    COMPREPLY=("${found[@]}")
}

_picvue()
{
    local cur prev words cword
    _init_completion -n =: || return
    local program=${words[0]}

    if [[ $prev == -* && $cur != -* ]]; then
        case $(_picvue_option_argument "$program" "$prev") in
            word)
                COMPREPLY=($(compgen -W "$(_picvue_option_values "$program" "$prev")" -- "$cur"))
                return ;;
            dir) _filedir -d; return ;;
            file) _filedir; return ;;
            other) return ;;
        esac
    fi

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_picvue_options "$program")" -- "$cur"))
        return
    fi
    case $program in
        picvue-script) _filedir pvs ;;
        mgewrite) _filedir ;;
        *) _picvue_pictures ;;
    esac
}
complete -F _picvue picvue mgeconv picvue-script mgewrite
