#!/usr/bin/env bash
# Scripted conversations through drmlik-chat: endings, mood figures, transcript, bad input.
set -u
app="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$app/." "$work/app"
rm -f "$work/app/pokec.txt" "$work/app/doplnky.dbf"
chat() { "$work/app/drmlik-chat" --app-dir "$work/app" "$@"; }
failures=0
expect() { # name, condition
    if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}

# An empty line, thanks and an exit phrase; the exit phrase does not save the mood.
cp "$src/data/turn/profile.ini" "$work/s.ini"
out="$(printf '\nDíky!\nkonec\n' | chat --settings "$work/s.ini" --seed 1 --dry-run)"
status=$?
expect "exit phrase exits 0" '[ $status -eq 0 ]'
expect "empty line remark" '[ "$(sed -n 1p <<<"$out")" = "Nemáš slov, co?" ]'
expect "thanks at the restored level" '[ "$(sed -n 2p <<<"$out")" = "Nemáš zač." ]'
expect "farewell box" 'grep -qx "\[Čau\] .*" <<<"$out"'
expect "exit phrase keeps the stored mood" 'cmp -s "$src/data/turn/profile.ini" "$work/s.ini"'

# End of input closes the window, which saves the mood level.
cp "$src/data/turn/profile.ini" "$work/s2.ini"
printf '\nDíky!\n' | chat --settings "$work/s2.ini" --seed 1 >/dev/null
expect "end of input saves the mood" 'grep -qx "Nalada=3" "$work/s2.ini"'

# Ten neutral turns with the moderate nature from the average level.
cp "$src/data/turn/profile.ini" "$work/s3.ini"
out="$(printf '\n\n\n\n\n\n\n\n\n\n' | chat --settings "$work/s3.ini" --seed 1 --diagnostics)"
expect "ten neutral turns" '[ "$(grep "^#" <<<"$out" | tail -1)" = "# tag=nechapu mood=-5,-5,-5 label=Dobrá level=2 stage=fallback" ]'

# The transcript: start block, two lines a turn, end block, Windows-1250 with CR LF.
sed 's/^SaveTalk=0/SaveTalk=1/' "$src/data/turn/profile.ini" > "$work/s4.ini"
printf 'ano\nano ano\n' | chat --settings "$work/s4.ini" --seed 1 --now "2026-12-24 07:30:00" >/dev/null
transcript="$(iconv -f WINDOWS-1250 -t UTF-8 "$work/app/pokec.txt" | tr -d '\r')"
expect "transcript is CR LF" '[ "$(grep -c $'"'"'\r$'"'"' "$work/app/pokec.txt")" -eq 10 ]'
expect "transcript start" '[ "$(sed -n 2p <<<"$transcript")" = "Začátek ukládání v 7:30:00,24.12.2026" ]'
expect "transcript turn" '[ "$(sed -n 4p <<<"$transcript")" = "Josef: \"ano\"" ]'
expect "transcript end" '[ "$(sed -n 9p <<<"$transcript")" = "Konec hovoru v 7:30:00,24.12.2026" ]'

# Bad input: invalid UTF-8, NUL and control bytes, a 10,000-character line.
cp "$src/data/turn/profile.ini" "$work/s5.ini"
{ printf 'ahoj \xff\xfe j\x01\x02\n'; printf 'a\0b\n'; head -c 10000 /dev/zero | tr '\0' 'x'; printf '\n'; } \
    | chat --settings "$work/s5.ini" --seed 1 > "$work/bad.txt" 2>&1
status=$?
expect "bad input does not crash" '[ $status -eq 0 ] && [ "$(wc -l < "$work/bad.txt")" -ge 3 ]'

# A joke of several lines is one answer line, its lines joined by " / ".
cp "$src/data/turn/profile.ini" "$work/s7.ini"
printf '[Values]\nNalada=1\n' >> "$work/s7.ini"
out="$(printf 'vtip\nvtip\nvtip\nvtip\n' | chat --settings "$work/s7.ini" --seed 3)"
expect "one line per joke" '[ "$(wc -l <<<"$out")" -eq 4 ]'
expect "joke lines joined" 'grep -q " / " <<<"$out"'

# Instant typing still picks the user's half of a masculine/feminine answer; the transcript keeps both.
sed -e 's/^Sex=Muž/Sex=Žena/' -e 's/^TypeItNow=0/TypeItNow=1/' -e 's/^SaveTalk=0/SaveTalk=1/' \
    "$src/data/turn/profile.ini" > "$work/s8.ini"
rm -f "$work/app/pokec.txt"
out="$(printf 'Baví mě cestování\n' | chat --settings "$work/s8.ini" --seed 1)"
transcript="$(iconv -f WINDOWS-1250 -t UTF-8 "$work/app/pokec.txt" | tr -d '\r')"
expect "feminine half with instant typing" '[ "$out" = "Cestování rozšiřuje obzory. Kde už jsi byla?" ]'
expect "transcript keeps the pair" 'grep -qxF "Jan: \"Cestování rozšiřuje obzory. Kde už jsi byl?/Cestování rozšiřuje obzory. Kde už jsi byla?\"" <<<"$transcript"'

# Usage errors and an incomplete store.
chat --bogus >/dev/null 2>&1
expect "unknown option exits 64" '[ $? -eq 64 ]'
printf '[User]\nName=Josef\n' > "$work/s6.ini"
err="$(printf 'ahoj\n' | chat --settings "$work/s6.ini" 2>&1 >/dev/null)"
status=$?
expect "incomplete store exits 2" '[ $status -eq 2 ] && grep -q "Nová verze" <<<"$err"'

[ $failures -eq 0 ]
