#!/usr/bin/env bash
# `cmake --install` gives the standard tree, its desktop files pass their validators, and the
# installed terminal program writes only to the user's own folder.
set -u
build="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/installed_run.bash"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
P="$work/usr"
expected=(bin/drmlik-chat bin/drmlik-dbf
    share/drmlik/databaze/datosob.dbf share/drmlik/databaze/kompsl.dbf share/drmlik/inteligence/int3ot.dbf
    share/drmlik/datvtipy.txt share/drmlik/readme.htm share/drmlik/verze.htm share/drmlik/pictures/pozadi1.jpg
    share/drmlik/skins/louka.jpg share/applications/cz.drmlik.Drmlik.desktop
    share/metainfo/cz.drmlik.Drmlik.metainfo.xml share/icons/hicolor/scalable/apps/drmlik.svg
    share/man/man1/drmlik.1.gz share/man/man1/drmlik-chat.1.gz share/man/man1/drmlik-dbf.1.gz
    share/doc/drmlik/copyright share/doc/drmlik/changelog.gz
    share/doc/drmlik-chat/copyright share/doc/drmlik-chat/changelog.gz)
[ -x "$build/app/drmlik" ] && expected+=(bin/drmlik)
for size in 48 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/drmlik.png"); done
for file in "${expected[@]}"; do
    [ -e "$P/$file" ] || fail "not installed: $file"
done
for size in 48 128 256; do
    file -b "$P/share/icons/hicolor/${size}x${size}/apps/drmlik.png" | grep -q "$size x $size" || fail "icon is not $size px"
done
# What a run of the build's app folder adds is the user's, never the package's.
leaked="$(find "$P/share/drmlik" -name doplnky.dbf -o -name programy.dbf -o -name pokec.txt)"
[ -z "$leaked" ] || fail "user files installed: $leaked"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$P/share/applications/cz.drmlik.Drmlik.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$P/share/metainfo/cz.drmlik.Drmlik.metainfo.xml" >"$work/as.log" 2>&1 ||
        { cat "$work/as.log"; fail "AppStream metadata"; }
fi
for page in drmlik drmlik-chat drmlik-dbf; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$P/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "manual page $page: $warnings"
done

"$P/bin/drmlik-chat" --version | grep -qE '^drmlik-chat [0-9]+\.[0-9]+' || fail "--version"
check_installed_run "$P" "$P/bin" "$work" "$source_dir" || failures=$((failures + 1))

[ $failures -eq 0 ] && echo ok
exit $((failures > 0))
