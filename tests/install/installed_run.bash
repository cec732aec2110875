# Runs a short conversation with an installed drmlik-chat and checks where its files went:
# sourced by the install tests (not a test itself).
# Usage: check_installed_run <root of the installed tree> <bin dir> <work dir> <source dir>
check_installed_run() {
    local tree="$1" bin="$2" work="$3" source="$4"
    local home="$work/home"
    local own="$home/.local/share/Drmlik/Drmlik"
    mkdir -p "$home/.config/Drmlik"
    sed 's/^SaveTalk=.*/SaveTalk=1/' "$source/data/turn/profile.ini" > "$home/.config/Drmlik/Drmlik.conf"
    local before after out
    before="$(cd "$tree" && find . -printf '%p %s %m\n' | sort && find . -type f -exec md5sum {} + | sort)"

    # A fresh home, as a new user has it: nothing but the settings.
    run() { env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$bin/drmlik-chat" --dry-run --now "2026-12-24 07:30:00" --seed 3; }
    out="$(printf '%s\n' 'Petr je chytrý' 'Ahoj' | run 2>&1)" || { echo "FAIL: first run, status $?"; echo "$out"; return 1; }
    printf 'Petr\r\nje\r\nchytr\375\r\n' | cmp -s - "$own/doplnky.dbf" ||
        { echo "FAIL: the taught fact is not in $own/doplnky.dbf"; echo "$out"; ls -laR "$home"; return 1; }
    [ -f "$own/databaze/programy.dbf" ] || { echo "FAIL: no program list in the user's folder"; return 1; }
    grep -q 'Josef: "Ahoj"' "$own/pokec.txt" || { echo "FAIL: no transcript in the user's folder"; return 1; }

    # The next run remembers what the first was told.
    out="$(printf '%s\n' 'kdo je Petr?' | run 2>&1)" || { echo "FAIL: second run, status $?"; echo "$out"; return 1; }
    grep -qE '^Petr je chytrý, ' <<<"$out" || { echo "FAIL: the fact was forgotten"; echo "$out"; return 1; }

    # What it told about itself, and the files it made: the user's alone.
    sed -i 's/^Understanding=0$/Understanding=1/' "$home/.config/Drmlik/Drmlik.conf"
    printf '%s\n' 'Jmenuji se Pepa' | run >/dev/null 2>&1
    local path
    for path in "$own" "$own/databaze" "$home/.local" "$home/.local/share" "$home/.local/share/Drmlik"; do
        [ "$(stat -c %a "$path")" = 700 ] || { echo "FAIL: folder $path is $(stat -c %a "$path"), not 700"; return 1; }
    done
    for path in "$own/doplnky.dbf" "$own/databaze/programy.dbf" "$own/pokec.txt" "$own/osobni.txt"; do
        [ "$(stat -c %a "$path" 2>/dev/null)" = 600 ] ||
            { echo "FAIL: $path is $(stat -c %a "$path" 2>&1), not 600"; return 1; }
    done

    # A new user without a profile, input piped: the answer and a note, never a failure.
    local newcomer="$work/newcomer" err
    mkdir "$newcomer"
    out="$(echo "Kolik je hodin?" | env -i HOME="$newcomer" PATH=/usr/bin:/bin LANG=C.UTF-8 "$bin/drmlik-chat" \
        2>"$work/newcomer.err")" || { echo "FAIL: a new user's piped run, status $?"; cat "$work/newcomer.err"; return 1; }
    [ -n "$out" ] && [ "$(wc -l <"$work/newcomer.err")" -eq 1 ] ||
        { echo "FAIL: a new user's piped run"; echo "$out"; cat "$work/newcomer.err"; return 1; }
    [ "$(stat -c %a "$newcomer/.config/Drmlik/Drmlik.conf")" = 600 ] && [ "$(stat -c %a "$newcomer/.config")" = 700 ] ||
        { echo "FAIL: a new user's settings are not theirs alone"; ls -laR "$newcomer"; return 1; }

    after="$(cd "$tree" && find . -printf '%p %s %m\n' | sort && find . -type f -exec md5sum {} + | sort)"
    [ "$before" = "$after" ] || { echo "FAIL: the installed tree changed"; diff <(echo "$before") <(echo "$after"); return 1; }
    echo "ok: installed run keeps the user's files in $own"
}
