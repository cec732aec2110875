#!/usr/bin/env bash
# Start-up ends with the loader's error message when a knowledge file is missing or broken.
# Usage: knowledge_load_failures.sh APP_DIR TESTS_SOURCE_DIR
set -euo pipefail
app="$1" tests="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# fails NAME: drmlik-chat on the spoilt fixture must print the four lines and exit 1.
fails() {
    cp "$tests/data/knowledge/profile.ini" "$work/profile.ini"
    local status=0
    echo 'Ahoj' | "$app/drmlik-chat" --app-dir "$work/app" --settings "$work/profile.ini" --dry-run \
        >"$work/out" 2>"$work/err" || status=$?
    if [[ $status -ne 1 ]] || [[ -s "$work/out" ]] ||
        [[ "$(sed -n '1p;3p;4p' "$work/err")" != $'Vyskytla se chyba:\nOhlaste prosím tuto skutečnost autorovi.\nProgram bude ukončen.' ]] ||
        ! sed -n 2p "$work/err" | grep -q -E '^[0-9]+: .+'; then
        echo "FAIL: $1 (status $status)"
        cat "$work/err"
        failures=$((failures + 1))
    else
        echo "ok: $1: $(sed -n 2p "$work/err")"
    fi
}

fresh() {
    rm -rf "$work/app"
    bash "$tests/data/knowledge/make_app.sh" "$app" "$tests/data/knowledge/app" "$work/app"
}

fresh
rm "$work/app/inteligence/int3ot.dbf"
fails 'missing template file'

fresh
printf '\r\n' >>"$work/app/databaze/datstaty.dbf"
fails 'blank line after the last record'

fresh
for i in $(seq 1 101); do
    echo "|stat$i|| ||1 km2||1||Město||Stát $i||v Evropě||3|"
done >"$work/states.txt"
"$app/drmlik-dbf" pack "$work/states.txt" "$work/app/databaze/datstaty.dbf"
fails '101st state'

# The same fixture with 100 states starts normally.
sed -i '101d' "$work/states.txt"
"$app/drmlik-dbf" pack "$work/states.txt" "$work/app/databaze/datstaty.dbf"
if ! echo 'Ahoj' | "$app/drmlik-chat" --app-dir "$work/app" --settings "$work/profile.ini" --dry-run >/dev/null 2>&1; then
    echo "FAIL: 100 states should load"
    failures=$((failures + 1))
fi

exit $((failures > 0))
