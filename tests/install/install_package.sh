#!/usr/bin/env bash
# The Debian package: made by CPack from the build, unpacked into a temporary root, its terminal
# program holds a conversation with a fresh home without writing into the unpacked tree.
set -u
build="$1"
source_dir="$2"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed; skipped"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/installed_run.bash"

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/package/drmlik_*.deb)"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6core6' || { echo "FAIL: no library dependencies"; dpkg-deb -I "$deb"; exit 1; }
mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
check_installed_run "$work/root" "$work/root/usr/bin" "$work" "$source_dir" || exit 1

if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { echo "FAIL: lintian"; cat "$work/lintian.log"; exit 1; }
fi
echo ok
