#!/usr/bin/env bash
# Encyclopedia questions and a template statement through drmlik-chat, at the knowledge levels
# that decide them. Usage: knowledge_questions.sh APP_DIR TESTS_SOURCE_DIR
set -euo pipefail
app="$1" tests="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bash "$tests/data/knowledge/make_app.sh" "$app" "$tests/data/knowledge/app" "$work/app"
failures=0

# chat LEVEL: the sentences on stdin, the answers and the diagnostic lines on stdout.
chat() {
    sed "s/^Knowledge=.*/Knowledge=$1/" "$tests/data/knowledge/profile.ini" > "$work/profile.ini"
    "$app/drmlik-chat" --app-dir "$work/app" --settings "$work/profile.ini" --seed 7 --diagnostics --dry-run \
        --now "2026-12-12 10:00:00"
}

# expect OUTPUT QUESTION ANSWER TAG: the answer line follows the question's turn, then its tag.
expect() {
    local output="$1" question="$2" answer="$3" tag="$4"
    if ! grep -A1 -F -x -- "$answer" <<<"$output" | grep -q -F -- "# tag=$tag "; then
        echo "FAIL: '$question' should answer '$answer' with tag '$tag'"
        failures=$((failures + 1))
    fi
}

small="$(printf '%s\n' 'Kolik měří Sněžka?' 'Kolik měří Lysá hora?' 'Co je Česko a jaké má hlavní město?' \
    'Kolik obyvatel má Česko?' 'Kdo je Karel Čapek?' 'Co je počítač?' 'Co je parní stroj?' 'Co znamená NATO?' \
    'Kudy teče Vltava?' | chat 1)"
echo "$small"
expect "$small" 'Kolik měří Sněžka?' 'Sněžka měří 1603 m.' 'snezka'
expect "$small" 'Kolik měří Lysá hora?' 'To nevím, promiň' ''
expect "$small" 'Co je Česko a jaké má hlavní město?' 'Česko je stát, má hlavní město Praha.' 'cesko'
expect "$small" 'Kolik obyvatel má Česko?' 'Česko má 10,9 milionu obyvatel.' 'cesko'
expect "$small" 'Kdo je Karel Čapek?' 'Karel Čapek byl český spisovatel.' 'capek'
expect "$small" 'Co je počítač?' 'Počítač je stroj, který zpracovává data.' 'pocitac'
expect "$small" 'Co je parní stroj?' 'To nevím, promiň.' 'nevim'
expect "$small" 'Co znamená NATO?' 'Promiň, to nevím.' 'nato'
expect "$small" 'Kudy teče Vltava?' 'Vltava teče ze Šumavy přes Prahu do Labe.' 'vltava'

big="$(printf '%s\n' 'Kde leží a kolik měří Lysá hora?' 'Co znamená NATO?' 'Co je parní stroj?' 'Kde leží Nová Guinea?' \
    'Kdo je Franta Novák?' | chat 3)"
echo "$big"
expect "$big" 'Kde leží a kolik měří Lysá hora?' 'Leží v Beskydech a měří 1323 m.' 'lysa'
expect "$big" 'Co znamená NATO?' 'Severoatlantická aliance' 'nato'
expect "$big" 'Co je parní stroj?' 'Parní stroj přeměňuje teplo páry na pohyb.' 'parni stroj'
expect "$big" 'Kde leží Nová Guinea?' 'To nevím, promiň.' 'nevim'
expect "$big" 'Kdo je Franta Novák?' 'Sorry Josefe, to nevím.' 'nevim'

genius="$(printf '%s\n' 'Kde leží Nová Guinea?' 'Co znamená UFO?' 'Mám hlad.' | chat 4)"
echo "$genius"
expect "$genius" 'Kde leží Nová Guinea?' 'Papua Nová Guinea leží v Oceánii.' 'nova'
expect "$genius" 'Co znamená UFO?' 'Neidentifikovaný létající objekt' 'ufo'
if ! grep -A1 -E -x 'Hlad Průměrně (1\.|2\.)' <<<"$genius" | grep -q -E '# tag=hlad(n2)? '; then
    echo "FAIL: 'Mám hlad.' should answer from its template with the tag hlad or hladn2"
    failures=$((failures + 1))
fi

none="$(printf '%s\n' 'Kolik měří Sněžka?' 'Kudy teče Vltava?' | chat 0)"
echo "$none"
if grep -q -F -e 'Sněžka měří' -e 'Vltava teče' <<<"$none"; then
    echo "FAIL: with the databases off no lookup may answer"
    failures=$((failures + 1))
fi

exit $((failures > 0))
