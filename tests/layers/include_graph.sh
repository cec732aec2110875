#!/usr/bin/env bash
# The folders of src/ include one another one way only: no cycle, and the ground layer includes
# no other folder.
set -euo pipefail
src="$1/src"
edges=$(cd "$src" && grep -rHo --include='*.h' --include='*.cpp' '^#include "[a-z]*/' . |
    sed -E 's#^\./([a-z]+)/[^:]*:\#include "([a-z]+)/$#\2 \1#' | awk '$1 != $2' | sort -u)
fail=0
if grep -q ' core$' <<<"$edges"; then
    echo "the ground layer src/core includes other folders:"
    grep ' core$' <<<"$edges"
    fail=1
fi
if ! tsort <<<"$edges" >/dev/null 2>"${TMPDIR:-/tmp}/tsort.$$"; then
    echo "the folders of src/ include one another in a circle:"
    cat "${TMPDIR:-/tmp}/tsort.$$"
    fail=1
fi
rm -f "${TMPDIR:-/tmp}/tsort.$$"
[ "$fail" -eq 0 ] && echo "layers, bottom to top: $(tsort <<<"$edges" | tr '\n' ' ')"
exit "$fail"
