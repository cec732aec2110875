#!/usr/bin/env bash
# Builds a fixture app folder: the knowledge files packed from the fixture sources, the other
# record files taken from the built app folder. Usage: make_app.sh APP_DIR FIXTURE_DIR DEST
set -euo pipefail
app="$1" fixture="$2" dest="$3"
mkdir -p "$dest/databaze" "$dest/inteligence"
cp "$app"/databaze/*.dbf "$dest/databaze/" 2>/dev/null || true
for source in "$fixture"/databaze/*.txt "$fixture"/inteligence/*.txt; do
    folder="$(basename "$(dirname "$source")")"
    "$app/drmlik-dbf" pack "$source" "$dest/$folder/$(basename "$source" .txt).dbf"
done
printf 'Jde takhle medv\xec' > "$dest/datvtipy.txt"
printf 'd lesem.\r\n$\r\n' >> "$dest/datvtipy.txt"
