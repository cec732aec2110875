#!/usr/bin/env bash
# The everyday skills in one scripted conversation on a fixed date.
set -u
APP="$1"
FX="$(mktemp -d)"
trap 'rm -rf "$FX"' EXIT
source "$(dirname "$0")/skills_fixture.bash"
make_fixture "$APP" "$FX"

out="$(printf '%s\n' 'Kdo má dnes svátek?' 'Dobré ráno' 'Kolik je hodin?' 'jaké bude počasí zítra?' 'kolik je 7/2?' \
    'Petr je chytrý' 'kdo je Petr?' 'Resetuj počítač' 'ano' 'Kdo má narozeniny?' 'řekni vtip' 'kolik je 10/0?' 'Vypni počítač' 'ano' \
    | chat --now "2026-12-24 07:30:00" --dry-run)" || { echo "exit status $?"; exit 1; }
expect_line "$out" 'Dnes je Štědrý den a svátek slaví Adam a Eva.'
expect_line "$out" 'Dobré ráno, doufám že ses dobře vyspal.'
expect_line "$out" 'Je přesně 7:30:00'
expect_line "$out" 'Zítra bude jasno, teplota okolo -3°C. Biopředpověď na stupni 3. To je těžká zátěž.'
expect_line "$out" '3.5'
grep -qE '^Petr je chytrý, (asi to tak bude|to je přece jasný|sám jsi to říkal)\.$' <<<"$out" || { echo "no recall"; echo "$out"; exit 1; }
expect_line "$out" 'Já resetuju počítač. Mám to teda opravdu udělat, jo?'
expect_line "$out" '[system] restart'
expect_line "$out" 'Dnes má narozeniny například Humphrey Bogart'
expect_line "$out" 'Jde pes do baru.'
expect_line "$out" 'Sorry, ale nulou dělit jaksi nejde.'
expect_line "$out" '[system] shut down'
[ "$(grep -c '^\[system\]' <<<"$out")" = 2 ] || { echo "unexpected system actions"; echo "$out"; exit 1; }

# The fact is kept in the supplement file as three Windows-1250 lines with CR LF.
printf 'Petr\r\nje\r\nchytr\375\r\n' | cmp - "$FX/doplnky.dbf" || { echo "supplement file differs"; od -c "$FX/doplnky.dbf"; exit 1; }

# A female user is greeted with her own text; the weather for today.
sed -i 's/^Sex=Muž/Sex=Žena/' "$FX/settings.ini"
out="$(printf '%s\n' 'Dobré ráno' 'jaké bude počasí dnes?' 'kolik místa na disku c?' | chat --now "2026-12-24 07:30:00")"
expect_line "$out" 'Dobrý ráno, vyspala ses do růžova?'
expect_line "$out" 'Dnes bude zataženo s přeháňkami, teplota okolo 7°C. Biopředpověď na stupni 2. To je střední zátěž.'
grep -qE '^Na céčku máš [0-9]+(\.[0-9]{1,2})?MB volnýho místa\.$' <<<"$out" || { echo "no free space"; echo "$out"; exit 1; }
echo ok
