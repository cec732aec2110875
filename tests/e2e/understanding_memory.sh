#!/usr/bin/env bash
# Conversations about the user, each in a fresh copy of the app folder, through drmlik-chat with
# the understanding layer on.
# Usage: understanding_memory.sh <app-dir> <tests-dir> [conversation-file] [percent that must pass, 100]
# File format: "# id sex=m|f" opens a conversation; a plain line is what the user types; "=> regex"
# must match and "!> regex" must not match the answer to the line before (both folded: lower case,
# no diacritics, extended regex); "--- restart" ends the program and starts it again a day later.
set -u
APP="$1"
TESTS="$2"
FILE="${3:-$TESTS/data/understanding/memory-own.txt}"
NEED="${4:-100}"
[ -x "$APP/drmlik-chat" ] || { echo "no drmlik-chat in $APP"; exit 1; }
[ -r "$FILE" ] || { echo "cannot read $FILE"; exit 1; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

fold() {
    sed 'y/áäčďéěëíňóöřšťúůüýžÁÄČĎÉĚËÍŇÓÖŘŠŤÚŮÜÝŽ/aacdeeeinoorstuuuyzaacdeeeinoorstuuuyz/' | tr 'A-Z' 'a-z'
}

new_app() {
    rm -rf "$WORK/app"
    mkdir -p "$WORK/app"
    cp -r "$APP"/. "$WORK/app"/
    rm -f "$WORK/app/osobni.txt" "$WORK/app/drmlik" "$WORK/app/drmlik-chat" "$WORK/app/drmlik-dbf"
    : > "$WORK/app/doplnky.dbf"
    local sex="Muž" salutation="Josefe" name="Josef"
    if [ "$1" = f ]; then sex="Žena" salutation="Jano" name="Jana"; fi
    cat > "$WORK/settings.ini" <<INI
[User]
Name=$name
BirthDate=01.05
Salutation=$salutation
Sex=$sex
[Options]
MyName=Jan
MySalutation=Honzo
Nature=Klidná
Knowledge=4
SaveTalk=0
TypeItNow=1
Shities=Off
SpeedText=0
Grammar=Ne
Understanding=1
Transparency=1
Screen=1
Font=1
[Values]
Nalada=3
[MsgBoxes]
Colors=1
INI
}

passed=0
failed=0
id=""
day=0
lines=()   # what the user types in the running program
checks=()  # "<turn index><TAB><=>|!>><TAB><regex>"
problems=""

# Runs the collected lines as one program run and checks their answers.
run_segment() {
    [ "${#lines[@]}" -gt 0 ] || return 0
    local now
    now="$(date -u -d "2026-12-13 +$day days" +%Y-%m-%d) 10:00:00"
    local out
    out="$(printf '%s\n' "${lines[@]}" | HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/data" \
        "$APP/drmlik-chat" --app-dir "$WORK/app" --settings "$WORK/settings.ini" --seed 7 --now "$now" \
        --diagnostics 2>&1)"
    # the answer of each turn is the line before its diagnostics line
    local answers=() previous="" line
    while IFS= read -r line; do
        if [[ "$line" == "# tag="* ]]; then answers+=("$previous"); fi
        previous="$line"
    done <<<"$out"
    local check turn kind regex answer folded
    for check in "${checks[@]}"; do
        IFS=$'\t' read -r turn kind regex <<<"$check"
        answer="${answers[$turn]:-<no answer>}"
        folded="$(printf '%s' "$answer" | fold)"
        regex="$(printf '%s' "$regex" | fold)"
        if [ "$kind" = "=>" ] && ! grep -qE -- "$regex" <<<"$folded"; then
            problems+="  $id: \"${lines[$turn]}\" → \"$answer\" does not match /$regex/"$'\n'
        elif [ "$kind" = "!>" ] && grep -qE -- "$regex" <<<"$folded"; then
            problems+="  $id: \"${lines[$turn]}\" → \"$answer\" matches /$regex/"$'\n'
        fi
    done
    lines=()
    checks=()
}

finish_conversation() {
    [ -n "$id" ] || return 0
    run_segment
    if [ -z "$problems" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        printf 'FAIL %s\n%s' "$id" "$problems"
    fi
    problems=""
    id=""
}

while IFS= read -r raw || [ -n "$raw" ]; do
    line="${raw%$'\r'}"
    case "$line" in
    "# "*)
        [[ "$line" =~ ^#\ [^\ ]+(\ [a-z]+=[^\ ]*)*$ ]] || continue
        finish_conversation
        read -r _ id _ <<<"$line"
        sex=m
        [[ "$line" == *"sex=f"* ]] && sex=f
        day=0
        mkdir -p "$WORK/home"
        rm -rf "$WORK/home"/*
        new_app "$sex"
        ;;
    "--- restart"*)
        run_segment
        day=$((day + 1))
        ;;
    "=> "* | "!> "*)
        [ "${#lines[@]}" -gt 0 ] && checks+=("$((${#lines[@]} - 1))"$'\t'"${line:0:2}"$'\t'"${line:3}")
        ;;
    "" | "#"*) ;;
    *)
        [ -n "$id" ] && lines+=("$line")
        ;;
    esac
done <"$FILE"
finish_conversation

total=$((passed + failed))
echo "$passed passed, $failed failed"
[ "$total" -gt 0 ] || { echo "no conversation in $FILE"; exit 1; }
[ $((passed * 100)) -ge $((NEED * total)) ]
