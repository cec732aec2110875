#!/usr/bin/env bash
# Kills drmlik-chat and the save driver with SIGKILL at random moments while they write, and checks
# after each kill that every file holds its old or its new whole content, that nothing written
# before is lost, and that the next start is quick.
# Usage: kill_test.sh APP_DIR DRIVER TESTS_DIR; DRMLIK_KILLS kills (default 20), at most
# DRMLIK_KILL_SECONDS seconds (default 45, 0: no limit).
set -u
APP="$1"
DRIVER="$2"
kills_wanted="${DRMLIK_KILLS:-20}"
seconds="${DRMLIK_KILL_SECONDS:-45}"
FX="/tmp/drmlik-kill-$$-$RANDOM"
mkdir -p "$FX" || exit 1
trap 'rm -rf "$FX"' EXIT
source "$3/e2e/skills_fixture.bash"
make_fixture "$APP" "$FX"
sed -i 's/^SaveTalk=0$/SaveTalk=1/' "$FX/settings.ini"
: > "$FX/databaze/programy.dbf"
cp "$FX/inteligence/datjs.dbf" "$FX/datjs.fixture"
fail() { echo "after kill $kills: $*"; exit 1; }

# The sentences of one run: each stores a fact of its own and adds two transcript lines.
sentences() {
    local n=$1 count=$2
    for ((i = 0; i < count; i++)); do printf 'Vec%dx%d je hezka\n' "$n" "$i"; done
}

# The settings file is complete and holds a mood level.
check_settings() {
    local keys
    keys=$(grep -cE '^(Name|Sex|BirthDate|Salutation|MyName|MySalutation|Shities|Screen|Font|SaveTalk|Transparency|Nature|Grammar|SpeedText|TypeItNow|Knowledge|Colors)=' "$FX/settings.ini")
    [ "$keys" = 17 ] || fail "settings lost keys ($keys)"
    grep -qxE 'Nalada=[1-5]' "$FX/settings.ini" || fail "no mood level in the settings"
    # The questionnaire's answers all come from one save: their numbers agree.
    local numbers
    numbers=$(grep -E '^(Name|Salutation|MyName|MySalutation)=' "$FX/settings.ini" | sed -E 's/^[A-Za-z]+=[^0-9]*//' | sort -u | wc -l)
    [ "$numbers" = 1 ] || fail "a mixed profile: $(grep -E '^(Name|Salutation|MyName|MySalutation)=' "$FX/settings.ini" | tr '\n' ' ')"
}

# $1 is a prefix of $2.
is_prefix() {
    local size
    size=$(stat -c %s "$1")
    cmp -s -n "$size" "$1" "$2" && [ "$(stat -c %s "$2")" -ge "$size" ]
}

start=$(date +%s)
kills=0
run=0
while [ "$kills" -lt "$kills_wanted" ]; do
    if [ "$seconds" != 0 ] && [ $(( $(date +%s) - start )) -ge "$seconds" ]; then
        break
    fi
    run=$((run + 1))
    cp "$FX/doplnky.dbf" "$FX/doplnky.old" 2>/dev/null || : > "$FX/doplnky.old"
    cp "$FX/pokec.txt" "$FX/pokec.old" 2>/dev/null || : > "$FX/pokec.old"
    before_programs=$(grep -c '' "$FX/databaze/programy.dbf")

    # The next start after a kill: it must answer at once, and it repairs what the kill left.
    printf 'ahoj\n' | chat >/dev/null 2>"$FX/err.txt" || fail "start failed: $(cat "$FX/err.txt")"
    [ ! -s "$FX/err.txt" ] || fail "the start said: $(cat "$FX/err.txt")"
    ls "$FX" | grep -qE '^settings\.ini\.[A-Za-z0-9]{6}$' && fail "a temporary copy of the settings stayed"
    check_settings
    [ $(( $(grep -c '' "$FX/doplnky.dbf") % 3 )) = 0 ] || fail "a partial fact stayed after the start"
    is_prefix "$FX/doplnky.old" "$FX/doplnky.dbf" || fail "facts were lost"
    cp "$FX/doplnky.dbf" "$FX/doplnky.old"
    cp "$FX/pokec.txt" "$FX/pokec.old"

    # drmlik-chat writing facts, transcript lines and, at the end of its input, the settings.
    sentences "$run" $((RANDOM % 12 + 1)) >"$FX/in.txt"
    chat <"$FX/in.txt" >/dev/null 2>&1 &
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 150)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # The save driver writing the program list, templates and questionnaires (40 at most); not beside the chat,
    # whose start clears temporary copies. The loader takes at most 100 templates a file.
    if [ "$(grep -c '' "$FX/inteligence/datjs.dbf")" -gt 50 ]; then cp "$FX/datjs.fixture" "$FX/inteligence/datjs.dbf"; fi
    cp "$FX/inteligence/datjs.dbf" "$FX/datjs.old"
    "$DRIVER" "$FX" $((before_programs + 1)) >"$FX/driver.txt" 2>"$FX/driver-err.txt" &
    dpid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 60)))"
    kill -KILL "$dpid" 2>/dev/null
    wait "$dpid" 2>/dev/null
    kills=$((kills + 2))
    [ ! -s "$FX/driver-err.txt" ] || fail "the driver failed: $(cat "$FX/driver-err.txt")"

    # Facts: old ones kept, then whole lines only (a partial last fact is mended at the next start).
    is_prefix "$FX/doplnky.old" "$FX/doplnky.dbf" || fail "facts were lost"
    [ ! -s "$FX/doplnky.dbf" ] || [ "$(tail -c 1 "$FX/doplnky.dbf" | od -An -c | tr -d ' ')" = '\n' ] ||
        fail "half a line in the supplement file"
    # Transcript: old lines kept, new ones whole.
    is_prefix "$FX/pokec.old" "$FX/pokec.txt" || fail "transcript lines were lost"
    [ "$(tail -c 2 "$FX/pokec.txt" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "half a line in the transcript"
    # Settings: the old or the new file, whole.
    check_settings
    # Program list: one of the lists the driver saved, whole, never shorter than before.
    entries=$(grep -c '' "$FX/databaze/programy.dbf")
    [ "$entries" -ge "$before_programs" ] || fail "the program list lost entries"
    for ((i = 1; i <= entries; i++)); do printf 'Hra %d,hra%d,/usr/bin/hra%d, 1, 0\r\n' "$i" "$i" "$i"; done |
        cmp -s - "$FX/databaze/programy.dbf" || fail "the program list is not a whole saved list"
    # Templates: old ones kept, every line a whole record.
    is_prefix "$FX/datjs.old" "$FX/inteligence/datjs.dbf" || fail "templates were lost"
    "$APP/drmlik-dbf" unpack "$FX/inteligence/datjs.dbf" >/dev/null 2>&1 || fail "a broken template line"
    # History: whole lines only, none lost.
    if [ -e "$FX/historie" ]; then
        grep -qvxE 'veta [0-9]+' "$FX/historie" && fail "a broken history line"
        history_lines=$(grep -c '' "$FX/historie")
        [ "$history_lines" -ge "${before_history:-0}" ] || fail "history lines were lost"
        before_history=$history_lines
    fi
    # Keep the files small.
    if [ "$entries" -gt 300 ]; then : > "$FX/databaze/programy.dbf"; fi
    if [ "$(stat -c %s "$FX/pokec.txt")" -gt 1000000 ]; then : > "$FX/pokec.txt"; fi
done
echo "kill test: $kills kills in $run runs, $(( $(date +%s) - start )) s, no damage"
