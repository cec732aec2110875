#!/usr/bin/env bash
# drmlik-dbf: the shipped record files unpack to their sources, pack and unpack are inverse,
# and a bad line names its number and leaves no output file.
# Usage: knowledge_dbf.sh APP_DIR TESTS_SOURCE_DIR
set -euo pipefail
app="$1" tests="$2"
data="$tests/../data"
dbf="$app/drmlik-dbf"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for source in "$data"/databaze/*.txt "$data"/inteligence/*.txt "$tests"/data/knowledge/app/*/*.txt; do
    folder="$(basename "$(dirname "$source")")"
    name="$(basename "$source" .txt)"
    # "#" lines are notes of the source and are not packed.
    grep -v '^#' "$source" >"$work/records.txt" || true
    "$dbf" pack "$source" "$work/packed.dbf" || { fail "cannot pack $source"; continue; }
    "$dbf" unpack "$work/packed.dbf" | cmp -s - "$work/records.txt" || fail "pack then unpack changes $source"
    [[ "$(tr -cd '\r' <"$work/packed.dbf" | wc -c)" -eq "$(wc -l <"$work/records.txt")" ]] || fail "$source stores a CR inside a line"
    [[ "$(wc -l <"$work/packed.dbf")" -eq "$(wc -l <"$work/records.txt")" ]] || fail "$source stores an LF inside a line"
    shipped="$app/$folder/$name.dbf"
    if [[ "$source" == "$data"/* && -f "$shipped" ]]; then
        "$dbf" unpack "$shipped" | cmp -s - "$work/records.txt" || fail "$shipped does not unpack to its source"
    fi
done

# Standard input and output work as files do.
printf '|red||green||blue|\n|a|| ||c|\n' >"$work/plain.txt"
"$dbf" pack <"$work/plain.txt" >"$work/stdout.dbf"
"$dbf" pack "$work/plain.txt" "$work/file.dbf"
cmp -s "$work/stdout.dbf" "$work/file.dbf" || fail "pack to stdout differs from pack to a file"
[[ "$(head -c 200 "$work/file.dbf" | od -An -c | tr -d ' \n')" == *'\r\n'* ]] || fail "record lines must end with CR LF"
"$dbf" unpack <"$work/file.dbf" | cmp -s - "$work/plain.txt" || fail "unpack from stdin"

# bad INPUT LINE: pack must fail naming the line and write nothing.
bad() {
    local status=0
    printf "$1" >"$work/bad.txt"
    "$dbf" pack "$work/bad.txt" "$work/bad.dbf" 2>"$work/err" || status=$?
    [[ $status -eq 1 ]] || fail "pack of '$1' should exit 1, not $status"
    [[ ! -e "$work/bad.dbf" ]] || fail "pack of '$1' left an output file"
    grep -q "$2" "$work/err" || fail "pack of '$1' should name line $2: $(cat "$work/err")"
    rm -f "$work/bad.dbf"
}
bad '|a|\n\n|b|\n' 'Řádek 2'
bad '|a|\n|b||c\n' 'Řádek 2'
bad '|a|\n|b|\n|Ωmega|\n' 'Řádek 3'
bad '|a\tb|\n' 'Řádek 1'
bad 'x|a|\n' 'Řádek 1'
# Every field boundary is checked: a shifted field never packs silently.
bad '|jan novak| |novak||Je to Jan.||3|\n' 'Řádek 1'
bad '|||\n' 'Řádek 1'
bad '|a|x|b|\n' 'Řádek 1'
bad '|a||b|x\n' 'Řádek 1'
bad '|a||b||\n' 'Řádek 1'
bad '|a||b|||c|\n' 'Řádek 1'
# A note counts as a line of the source, not as a record.
bad '# poznámka\n|a|\n|b||\n' 'Řádek 3'

# Notes are left out and the records keep their own line numbers as keys.
printf '# stav k 1. 12. 2026\n|red||green||blue|\n# další\n|a|| ||c|\n' >"$work/noted.txt"
"$dbf" pack "$work/noted.txt" "$work/noted.dbf"
cmp -s "$work/noted.dbf" "$work/file.dbf" || fail "notes change the packed records"

# An existing output file survives a failed pack unchanged.
cp "$work/file.dbf" "$work/keep.dbf"
printf '|a|\n\n' | "$dbf" pack /dev/stdin "$work/keep.dbf" 2>/dev/null && fail "blank line accepted"
cmp -s "$work/keep.dbf" "$work/file.dbf" || fail "a failed pack changed the existing output file"

status=0
"$dbf" unpack "$work/missing.dbf" 2>/dev/null || status=$?
[[ $status -eq 1 ]] || fail "unpack of a missing file should exit 1"

exit $((failures > 0))
