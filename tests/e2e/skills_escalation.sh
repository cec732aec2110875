#!/usr/bin/env bash
# Insults make the bot ruder as its mood worsens; asking the same question a fifth time ends the program.
set -u
APP="$1"
FX="$(mktemp -d)"
trap 'rm -rf "$FX"' EXIT
source "$(dirname "$0")/skills_fixture.bash"
make_fixture "$APP" "$FX"
sed -i 's/^Nature=.*/Nature=Umírněná/' "$FX/settings.ini"

middling='Neštvi mě.|Nech toho, blbče.|Už mě štveš.|Jesli nepřestaneš nadávat, tak \.\.\.|Tvoje nadávky mě začínají štvát.|Seš trapnej.|Ach jo, zas bude nadávat.|Neštvi.|Jdi do háje s těma nadávkama.|Už mě neštvi.'
awful='Už mě neser.|Jdi do prdele s těma nadávkama.|Už nenadávej, ty hnoji zasranej.|JDI DO HAJZLU - je ti to jasný\?|Skoč do záchodu a spláchni se, ty trubko.|Ty hovado, cheš zformátovat disk\? Může být.|Ještě jedna nadávka a disk můžeš hodit do koše.|Nebuzeruj, ty pako.|Jdi se zahrabat \.\.\.|Vrať se do hrobu, já ty tvoje nadávky poslouchat nemíním.'

out="$(yes 'ty jsi debil' | head -n 6 | chat --now "2026-12-24 12:00:00" --diagnostics)" || { echo "exit status $?"; exit 1; }
answers="$(grep -v '^#' <<<"$out")"
[ "$(wc -l <<<"$answers")" = 6 ] || { echo "expected six answers"; echo "$out"; exit 1; }
head -n 1 <<<"$answers" | grep -qxE "$middling" || { echo "first insult not answered calmly"; echo "$out"; exit 1; }
tail -n 1 <<<"$answers" | grep -qxE "$awful" || { echo "sixth insult not answered rudely"; echo "$out"; exit 1; }
tail -n 1 <<<"$out" | grep -q 'tag=nadavka .*label=Hrozná' || { echo "mood did not reach Hrozná"; echo "$out"; exit 1; }

# Asked in a calm mood: the previous run has saved its bad one.
sed -i 's/^Nalada=.*/Nalada=3/; s/^Nature=.*/Nature=Klidná/' "$FX/settings.ini"
out="$(yes 'Kolik je hodin?' | head -n 7 | chat --now "2026-12-24 12:00:00")"
status=$?
[ "$status" = 0 ] || { echo "exit status $status"; exit 1; }
expect_line "$out" '[Jan :-(] Tak ty toho nenecháš? Já s tebou končím, sbohem.'
[ "$(grep -c '^Je přesně 12:00:00$' <<<"$out")" = 1 ] || { echo "time answered more than once"; echo "$out"; exit 1; }
[ "$(tail -n 1 <<<"$out")" = '!!!!!!!!!' ] || [ "$(grep -c . <<<"$out")" -le 6 ] || { echo "turns after the end"; echo "$out"; exit 1; }
echo ok
