#!/usr/bin/env bash
# Logic libraries hold no windows: a file of a *_logic library may include
# neither a Qt Widgets header nor a file of a *_ui library.
# usage: check_layers.sh <source root> <QtWidgets include folder>
set -euo pipefail
root=$1
widgets=$2

# "library<TAB>path" for every file listed in an add_library() of src/.
list_files() {
    find "$root/src" -name CMakeLists.txt | while read -r cmake; do
        dir=$(dirname "$cmake")
        awk -v dir="$dir" '
            /add_library\(/ { lib = $0; sub(/.*add_library\(/, "", lib); sub(/[ \t].*/, "", lib); inlib = 1; next }
            inlib && /\)/ { inlib = 0 }
            inlib { for (i = 1; i <= NF; i++) if ($i ~ /\.(h|cpp)$/) print lib "\t" dir "/" $i }
        ' "$cmake"
    done
}

declare -A ui_files
logic_files=()
while IFS=$'\t' read -r lib path; do
    case $lib in
        *_ui) ui_files["$path"]=1 ;;
        *_logic) logic_files+=("$path") ;;
    esac
done < <(list_files)

if [ ${#logic_files[@]} -eq 0 ] || [ ${#ui_files[@]} -eq 0 ]; then
    echo "no libraries found under $root/src" >&2
    exit 2
fi

failures=0
for file in "${logic_files[@]}"; do
    [ -f "$file" ] || continue
    while IFS= read -r line; do
        [[ $line =~ include[[:space:]]*([<\"])([^>\"]+) ]] || continue
        kind=${BASH_REMATCH[1]}
        header=${BASH_REMATCH[2]}
        if [ "$kind" = "<" ]; then
            if [ -e "$widgets/$header" ]; then
                echo "$file: includes the widget header <$header>"
                failures=$((failures + 1))
            fi
        else
            for candidate in "$root/src/$header" "${file%/*}/$header"; do
                if [ -n "${ui_files[$candidate]:-}" ]; then
                    echo "$file: includes \"$header\" of a window library"
                    failures=$((failures + 1))
                    break
                fi
            done
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done

echo "${#logic_files[@]} logic files checked, $failures layering faults"
[ "$failures" -eq 0 ]
