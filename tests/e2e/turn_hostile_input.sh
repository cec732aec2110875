#!/usr/bin/env bash
# Hostile input and files left by a crash: line ends of every kind, huge lines, stale locks.
set -u
APP="$1"
FX="/tmp/drmlik-e2e-$$-$RANDOM"
mkdir -p "$FX" || exit 1
trap 'rm -rf "$FX"' EXIT
source "$(dirname "$0")/skills_fixture.bash"
make_fixture "$APP" "$FX"

# A lone CR ends a sentence like LF and CR LF do; nothing is stored from the merged junk.
out="$(printf 'ahoj\rkolik je hodin?\rjak se máš?\r\nahoj\n' | chat --now "2026-12-24 12:00:00")" || { echo "exit $?"; exit 1; }
[ "$(wc -l <<<"$out")" = 4 ] || { echo "expected four answers"; echo "$out"; exit 1; }
expect_line "$out" 'Je přesně 12:00:00'
[ ! -s "$FX/doplnky.dbf" ] || { echo "junk stored"; od -c "$FX/doplnky.dbf"; exit 1; }

# A line of 64 MiB is cut; the next line is a sentence of its own.
{ head -c $((64 * 1024 * 1024)) /dev/zero | tr '\0' 'a'; printf '\nkolik je hodin?\n'; } |
    "$APP/drmlik-chat" --app-dir "$FX" --settings "$FX/settings.ini" --seed 7 \
        --now "2026-12-24 12:00:00" >"$FX/out.txt" 2>/dev/null || { echo "exit $?"; exit 1; }
expect_line "$(cat "$FX/out.txt")" 'Je přesně 12:00:00'
[ "$(wc -l <"$FX/out.txt")" = 2 ] || { echo "expected two answers"; cat "$FX/out.txt"; exit 1; }

# An empty lock left by a kill beside the settings stalls neither start nor close.
sed -i 's/^Nalada=.*$/Nalada=99999999999/' "$FX/settings.ini"
: > "$FX/settings.ini.lock"
printf 'half' > "$FX/settings.ini.Ab12Cd"
printf 'ahoj\n' | chat >/dev/null || { echo "exit $?"; exit 1; }
grep -qx 'Nalada=[1-5]' "$FX/settings.ini" || { echo "mood not saved"; cat "$FX/settings.ini"; exit 1; }
[ ! -e "$FX/settings.ini.Ab12Cd" ] || { echo "temporary copy left"; exit 1; }

# A disk that fills up while a fact is saved (a file size limit here): the file stays as it was,
# the reason is said in Czech, and later runs work as before.
: > "$FX/doplnky.dbf"
for i in $(seq 101); do printf 'a\r\nje\r\nb\r\n' >> "$FX/doplnky.dbf"; done
cp "$FX/doplnky.dbf" "$FX/doplnky.before"
out="$( (ulimit -f 1; printf 'Pes je zvíře\nahoj\n' | chat --now "2026-12-24 12:00:00") )" || { echo "exit $?"; echo "$out"; exit 1; }
cmp "$FX/doplnky.before" "$FX/doplnky.dbf" || { echo "half a fact stayed"; exit 1; }
grep -qF 'Fakt „Pes je zvíře“ se nepodařilo uložit' <<<"$out" || { echo "no message"; echo "$out"; exit 1; }
grep -qiE 'unknown|error' <<<"$out" && { echo "an English reason"; echo "$out"; exit 1; }
out="$(printf 'kdo je a?\n' | chat --now "2026-12-24 12:00:00")" || { echo "exit $?"; exit 1; }
grep -qE '^A je b, ' <<<"$out" || { echo "no recall after the failed save"; echo "$out"; exit 1; }
echo ok
