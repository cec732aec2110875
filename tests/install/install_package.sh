#!/usr/bin/env bash
# The Debian packages: made by CPack from the build, the terminal package with the data apart from
# the desktop package, their dependencies from dpkg-shlibdeps, the programs hardened; unpacked into
# a temporary root, the terminal program holds a conversation with a fresh home without writing
# into the unpacked tree.
set -u
build="$1"
source_dir="$2"
for tool in cpack dpkg-deb dpkg-shlibdeps readelf; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed; skipped"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/installed_run.bash"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
chat="$(ls "$work"/package/drmlik-chat_*.deb)"
desktop="$(ls "$work"/package/drmlik_*.deb 2>/dev/null)"
field() { dpkg-deb -f "$1" "$2"; }

# The terminal package needs QtCore and no window system; the data and the record tool are in it.
depends="$(field "$chat" Depends)"
grep -q 'libqt6core6' <<<"$depends" || fail "drmlik-chat: no library dependencies: $depends"
! grep -qE 'libqt6(gui|widgets)|qt6-qpa-plugins' <<<"$depends" || fail "drmlik-chat depends on the window system: $depends"
contents="$(dpkg-deb -c "$chat")"
for file in usr/bin/drmlik-chat usr/bin/drmlik-dbf usr/share/drmlik/databaze/datosob.dbf \
    usr/share/man/man1/drmlik-chat.1.gz usr/share/doc/drmlik-chat/copyright; do
    grep -q " \./$file\$" <<<"$contents" || fail "drmlik-chat lacks $file"
done
! grep -qE ' \./usr/(bin/drmlik$|share/applications|share/drmlik/pictures)' <<<"$contents" ||
    fail "drmlik-chat holds the desktop's files"

if [ -n "$desktop" ]; then
    depends="$(field "$desktop" Depends)"
    version="$(field "$chat" Version)"
    for wanted in "drmlik-chat (= $version)" libqt6widgets6 qt6-translations-l10n; do
        grep -qF "$wanted" <<<"$depends" || fail "drmlik does not depend on $wanted: $depends"
    done
    ! grep -q 'qt6-qpa-plugins' <<<"$depends" || fail "drmlik names qt6-qpa-plugins: $depends"
    grep -q 'speech-dispatcher-espeak-ng' <<<"$(field "$desktop" Recommends)" || fail "drmlik recommends no voice"
    contents="$(dpkg-deb -c "$desktop")"
    for file in usr/bin/drmlik usr/share/applications/cz.drmlik.Drmlik.desktop usr/share/drmlik/pictures/pozadi1.jpg \
        usr/share/doc/drmlik/copyright; do
        grep -q " \./$file\$" <<<"$contents" || fail "drmlik lacks $file"
    done
    ! grep -qE ' \./usr/(bin/drmlik-chat|share/drmlik/databaze)' <<<"$contents" || fail "drmlik holds the terminal's files"
fi

mkdir "$work/root"
for deb in "$chat" $desktop; do dpkg-deb -x "$deb" "$work/root"; done

# Debian's hardening: stack protector, relro and bind-now in every program. Fortified calls leave
# a mark only where a size is known when compiling, so their flag is looked for where it is given.
for program in "$work"/root/usr/bin/*; do
    name="$(basename "$program")"
    readelf -d "$program" | grep -qE 'BIND_NOW|FLAGS.*\bNOW\b' || fail "$name: no bind-now"
    readelf -lW "$program" | grep -q 'GNU_RELRO' || fail "$name: no relro"
    readelf --dyn-syms -W "$program" | grep -q '__stack_chk_fail' || fail "$name: no stack protector"
done
for source in src/app/chat/main.cpp src/app/dbf/main.cpp src/core/SafeFiles.cpp; do
    grep -B1 "\"file\": \".*/$source\"" "$build/compile_commands.json" | grep -q -- '-D_FORTIFY_SOURCE=2 ' ||
        fail "$source is built without fortified calls"
done

check_installed_run "$work/root" "$work/root/usr/bin" "$work" "$source_dir" || failures=$((failures + 1))

if command -v lintian >/dev/null; then
    for deb in "$chat" $desktop; do
        lintian --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
            { fail "lintian $(basename "$deb")"; cat "$work/lintian.log"; }
    done
fi
[ $failures -eq 0 ] && echo ok
exit $((failures > 0))
