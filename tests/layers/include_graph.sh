#!/usr/bin/env bash
# The folders of src/ are layers: a folder includes only folders of lower layers, or of its own
# layer where no circle arises. The order below is the one place it is written.
set -euo pipefail
layers=(
    "core"
    "knowledge personality skills teaching"
    "understanding"
    "platform speech"
    "turn"
    "shell"
    "app"
)
declare -A level
for i in "${!layers[@]}"; do
    for folder in ${layers[$i]}; do
        level[$folder]=$i
    done
done

src="$1/src"
fail=0
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    if [ -z "${level[$folder]+set}" ]; then
        echo "src/$folder has no place in the order of layers"
        fail=1
    fi
done

# "included including" pairs, one per folder pair.
edges=$(cd "$src" && grep -rHo --include='*.h' --include='*.cpp' '^#include "[a-z]*/' . |
    sed -E 's#^\./([a-z]+)/[^:]*:\#include "([a-z]+)/$#\2 \1#' | awk '$1 != $2' | sort -u)
while read -r included including; do
    [ -n "$included" ] || continue
    if [ -z "${level[$included]+set}" ] || [ -z "${level[$including]+set}" ]; then
        continue # reported above
    fi
    if [ "${level[$included]}" -gt "${level[$including]}" ]; then
        echo "src/$including includes src/$included, a higher layer:"
        (cd "$src" && grep -rn --include='*.h' --include='*.cpp' "^#include \"$included/" "$including" | head -5)
        fail=1
    fi
done <<<"$edges"

if ! tsort <<<"$edges" >/dev/null 2>"${TMPDIR:-/tmp}/tsort.$$"; then
    echo "the folders of src/ include one another in a circle:"
    cat "${TMPDIR:-/tmp}/tsort.$$"
    fail=1
fi
rm -f "${TMPDIR:-/tmp}/tsort.$$"
[ "$fail" -eq 0 ] && echo "layers, bottom to top: ${layers[*]}"
exit "$fail"
