#!/usr/bin/env bash
# A full disk (a file size limit here), a stray lock and a damaged settings file: the old files
# stay whole, the reason is said in Czech, and the next start goes on as before.
set -u
APP="$1"
FX="/tmp/drmlik-e2e-$$-$RANDOM"
mkdir -p "$FX" || exit 1
trap 'rm -rf "$FX"' EXIT
source "$(dirname "$0")/skills_fixture.bash"
make_fixture "$APP" "$FX"
fail() { echo "$*"; exit 1; }
no_copies() { ! ls -a "$1" | grep -qE '\.[A-Za-z0-9]{6}$|\.lock$'; }

# The mood level is saved at the end (an impossible stored one is always saved anew): the limit
# fails that save.
sed -i 's/^Nalada=.*$/Nalada=99999999999/' "$FX/settings.ini"
# Remarks make the profile larger than the limit of 1 KiB, as a grown profile is.
for i in $(seq 40); do printf '; remark %d, kept as it was written\n' "$i"; done >> "$FX/settings.ini"
cp "$FX/settings.ini" "$FX/settings.old"
err="$( (ulimit -f 1; printf 'ty jsi debil\nty jsi debil\n' | chat 2>&1 >/dev/null) )" || fail "exit $?: $err"
cmp -s "$FX/settings.old" "$FX/settings.ini" || fail "the settings changed: $(cat "$FX/settings.ini")"
grep -qF "Do souboru '$FX/settings.ini' nelze zapisovat: soubor by přesáhl povolenou velikost. Nastavení zůstalo uložené, jak bylo." <<<"$err" ||
    fail "no Czech message: $err"
no_copies "$FX" || fail "a temporary copy or lock stayed: $(ls -a "$FX")"
err="$(printf 'ahoj\n' | chat 2>&1 >/dev/null)" || fail "the next start failed: $err"
[ -z "$err" ] || fail "the next start said: $err"
grep -qx 'Nalada=[1-5]' "$FX/settings.ini" || fail "the mood was not saved once there was room"

# A folder in place of the lock: the close does not hang, the settings stay and the lock is named.
sed -i 's/^Nalada=.*$/Nalada=99999999999/' "$FX/settings.ini"
mkdir "$FX/settings.ini.lock"
cp "$FX/settings.ini" "$FX/settings.old"
err="$(printf 'ahoj\n' | timeout 60 "$APP/drmlik-chat" --app-dir "$FX" --settings "$FX/settings.ini" --seed 7 2>&1 >/dev/null)" ||
    fail "exit $?: $err"
cmp -s "$FX/settings.old" "$FX/settings.ini" || fail "the settings changed under a stray lock"
grep -qF "je zamčen zámkem '$FX/settings.ini.lock', který je poškozený nebo to není soubor." <<<"$err" || fail "lock not named: $err"
rmdir "$FX/settings.ini.lock"

# An emptied or cut settings file is named, never taken for a new version, and not replaced.
for damaged in '' '[User]
Name=Jos'; do
    printf '%s' "$damaged" > "$FX/damaged.ini"
    err="$(printf 'ahoj\n' | "$APP/drmlik-chat" --app-dir "$FX" --settings "$FX/damaged.ini" 2>&1 >/dev/null)"
    status=$?
    [ "$status" = 1 ] || fail "exit $status for a damaged settings file: $err"
    grep -qF "Soubor nastavení '$FX/damaged.ini' je prázdný nebo poškozený." <<<"$err" || fail "not named: $err"
    grep -qF 'Nová verze' <<<"$err" && fail "taken for a new version: $err"
    [ "$(cat "$FX/damaged.ini")" = "$damaged" ] || fail "the damaged file was replaced"
done

# drmlik-dbf keeps the old record file whole when the new one cannot be written.
printf '|stary||zaznam|\n' | "$APP/drmlik-dbf" pack /dev/stdin "$FX/out.dbf" || fail "pack failed"
cp "$FX/out.dbf" "$FX/out.old"
big="$(for i in $(seq 200); do printf '|zaznam %d||s delsim textem|\n' "$i"; done)"
err="$( (ulimit -f 1; "$APP/drmlik-dbf" pack /dev/stdin "$FX/out.dbf" <<<"$big" 2>&1) )" && fail "pack claimed success"
cmp -s "$FX/out.old" "$FX/out.dbf" || fail "the record file changed"
grep -qF "Do souboru '$FX/out.dbf' nelze zapisovat: soubor by přesáhl povolenou velikost." <<<"$err" || fail "no Czech message: $err"
no_copies "$FX" || fail "a temporary copy stayed: $(ls -a "$FX")"
echo ok
