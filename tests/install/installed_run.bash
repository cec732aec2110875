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

    after="$(cd "$tree" && find . -printf '%p %s %m\n' | sort && find . -type f -exec md5sum {} + | sort)"
    [ "$before" = "$after" ] || { echo "FAIL: the installed tree changed"; diff <(echo "$before") <(echo "$after"); return 1; }
    echo "ok: installed run keeps the user's files in $own"
}
