#!/usr/bin/env bash
# The programs' command lines and a new user's first piped run: GNU --help and --version, output
# that cannot be written, no display for the desktop program, defaults instead of a failure, and
# no control sequence from the settings reaching the terminal.
set -u
app="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
expect() { # name, condition
    if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
# A user of their own with nothing but the data: no profile, no display.
fresh() { rm -rf "$work/home"; mkdir "$work/home"; }
run() { env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }

# --help and --version print and exit 0; the same into a full disk says so and exits 1.
programs=(drmlik-chat drmlik-dbf)
[ -x "$app/drmlik" ] && programs+=(drmlik)
fresh
for program in "${programs[@]}"; do
    for option in --help --version; do
        out="$(run "$app/$program" "$option" 2>"$work/err")"
        status=$?
        expect "$program $option exits 0" '[ $status -eq 0 ] && [ -n "$out" ] && [ ! -s "$work/err" ]'
        run "$app/$program" "$option" >/dev/full 2>"$work/err"
        status=$?
        expect "$program $option >/dev/full exits 1 with a message" \
            '[ $status -eq 1 ] && grep -q "^$program: zápis na standardní výstup selhal" "$work/err"'
    done
done
out="$(run "$app/drmlik-dbf" --version)"
expect "drmlik-dbf names its version" '[[ "$out" == "drmlik-dbf "[0-9]* ]]'
run "$app/drmlik-dbf" --bogus >/dev/null 2>&1
expect "drmlik-dbf: unknown option exits 64" '[ $? -eq 64 ]'
printf '|a||b|\n' | run "$app/drmlik-dbf" pack >"$work/ab.dbf"
run "$app/drmlik-dbf" unpack "$work/ab.dbf" >/dev/full 2>"$work/err"
expect "unpack into a full disk exits 1" '[ $? -eq 1 ] && [ -s "$work/err" ]'
printf 'Kolik je hodin?\n' | run "$app/drmlik-chat" --app-dir "$app" --settings "$src/data/turn/profile.ini" \
    --dry-run >/dev/full 2>"$work/err"
expect "answers into a full disk exit 1" '[ $? -eq 1 ] && grep -q "zápis na standardní výstup selhal" "$work/err"'

# The desktop program without a display: a Czech message and 1, not an abort.
if [ -x "$app/drmlik" ]; then
    run "$app/drmlik" >/dev/null 2>"$work/err"
    status=$?
    expect "drmlik without a display exits 1" '[ $status -eq 1 ] && grep -q "grafické prostředí" "$work/err"'
    expect "drmlik without a display wrote nothing" '[ -z "$(find "$work/home" -type f)" ]'
fi

# A new user's first piped run answers with the proposals and one line on stderr, every time,
# and keeps them out of the profile, so that a terminal still asks.
fresh
for attempt in first second; do
    out="$(printf 'Kolik je hodin?\n' | run "$app/drmlik-chat" --app-dir "$app" --dry-run \
        --now "2026-12-24 07:30:00" 2>"$work/err")"
    status=$?
    expect "new user, $attempt piped run exits 0" '[ $status -eq 0 ]'
    expect "new user, $attempt piped run answers" '[ "$(wc -l <<<"$out")" -eq 1 ] && grep -q "7" <<<"$out"'
    expect "new user, $attempt piped run: one note" '[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "výchozím profilem" "$work/err"'
done
conf="$work/home/.config/Drmlik/Drmlik.conf"
expect "the proposals are not stored" '! grep -q "^Name=" "$conf" 2>/dev/null'
expect "the settings are the user's alone" '[ ! -e "$conf" ] || [ "$(stat -c %a "$conf")" = 600 ]'

# Escape sequences and control characters in the names never reach the terminal.
esc=$'\e'
bel=$'\a'
sed -e "s/^Name=.*/Name=Jo${esc}[2Jsef/" -e "s/^Salutation=.*/Salutation=Jo${esc}]0;pwned${bel}sefe/" \
    -e "s/^MyName=.*/MyName=J${esc}[31man/" -e "s/^MySalutation=.*/MySalutation=Hon${esc}[31mzo/" \
    "$src/data/turn/profile.ini" >"$work/esc.ini"
printf 'Jak se jmenuješ?\nAhoj\nJak se jmenuju?\nkonec\n' |
    run "$app/drmlik-chat" --app-dir "$app" --settings "$work/esc.ini" --seed 1 --dry-run >"$work/esc.out" 2>&1
expect "names shown, their control characters as U+FFFD" 'grep -q "�" "$work/esc.out"'
expect "no control character reaches the terminal" \
    '! LC_ALL=C grep -qP "[\x00-\x08\x0b-\x1f\x7f]|\xc2[\x80-\x9f]" "$work/esc.out"'

[ $failures -eq 0 ]
