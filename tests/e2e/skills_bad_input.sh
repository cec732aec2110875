#!/usr/bin/env bash
# Odd input: nothing runs that the user did not name, nothing stored is lost.
set -u
APP="$1"
# A folder name in lower case: the quick commands see the text lower-cased.
FX="/tmp/drmlik-e2e-$$-$RANDOM"
mkdir -p "$FX" || exit 1
trap 'rm -rf "$FX"' EXIT
source "$(dirname "$0")/skills_fixture.bash"
make_fixture "$APP" "$FX"

# A program list with a quoted name holding a comma and a last line cut short.
printf '"Moje, hra",mh,/bin/true, 2, 0\r\nPul,pu' > "$FX/databaze/programy.dbf"
cp "$FX/databaze/programy.dbf" "$FX/programy.before"
marker="$FX/pwned"
out="$(printf '%s\n' \
    'kolik je 99999999999999999*99?' \
    '12345678901234567890123456789012345678901234567890123456789012345678901/3' \
    "spusť mh" \
    "spusť program files/x y.exe" \
    "spusť \"calc\".exe" \
    "spusť true; touch $marker; x.exe" \
    "spusť true | touch $marker.com" \
    "spusť \$(touch $marker).exe" \
    "spusť \`touch $marker\`.exe" \
    "www.x.cz;touch $marker;.sh" \
    "http://\$(touch $marker).cz" \
    'www.seznam.cz' \
    | chat --now "2026-12-24 12:00:00" --dry-run)" || { echo "exit status $?"; exit 1; }
expect_line "$out" 'Ne, s tak velkýma číslama nepočítám, tečka.'
expect_line "$out" '[system] start /bin/true (minimised)'
expect_line "$out" "Nemohl být otevřen soubor:'program files/x y.exe'. Ujistěte se, že existuje!!"
expect_line "$out" "Nemohl být otevřen soubor:'true; touch $marker; x.exe'. Ujistěte se, že existuje!!"
expect_line "$out" '[system] open http://www.seznam.cz'
[ "$(grep -c '^\[system\] start' <<<"$out")" = 1 ] || { echo "an unnamed program was started"; echo "$out"; exit 1; }
grep '^\[system\] open' <<<"$out" | grep -qvE '^\[system\] open https?://[^ ;|`$()]+$' && { echo "odd address opened"; echo "$out"; exit 1; }
[ ! -e "$marker" ] && ! ls "$FX" | grep -q pwned || { echo "a shell ran"; exit 1; }
cmp "$FX/programy.before" "$FX/databaze/programy.dbf" || { echo "program list changed"; exit 1; }

# A supplement file cut in the middle of a fact loses only that part at the next start.
printf 'Petr\r\nje\r\nchytr\375\r\nPes\r\n' > "$FX/doplnky.dbf"
out="$(printf '%s\n' 'Pes je zvíře' 'kdo je Petr?' | chat --now "2026-12-24 12:00:00")" || { echo "exit status $?"; echo "$out"; exit 1; }
printf 'Petr\r\nje\r\nchytr\375\r\nPes\r\nje\r\nzv\355\370e\r\n' | cmp - "$FX/doplnky.dbf" || { od -c "$FX/doplnky.dbf"; exit 1; }
grep -qE '^Petr je chytrý, ' <<<"$out" || { echo "no recall"; echo "$out"; exit 1; }

# A last fact without its line end gets the new fact on a line of its own.
printf 'Petr\r\nje\r\nchytr\375' > "$FX/doplnky.dbf"
out="$(printf '%s\n' 'Pes je zvíře' 'kdo je Pes?' | chat --now "2026-12-24 12:00:00")"
printf 'Petr\r\nje\r\nchytr\375\r\nPes\r\nje\r\nzv\355\370e\r\n' | cmp - "$FX/doplnky.dbf" || { od -c "$FX/doplnky.dbf"; exit 1; }
grep -qE '^Pes je zvíře, ' <<<"$out" || { echo "no recall"; echo "$out"; exit 1; }
echo ok
