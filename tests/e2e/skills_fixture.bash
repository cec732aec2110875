# Builds a small app folder for the skill conversations: sourced by the skills_*.sh scripts (not a test itself).
# Usage: make_fixture <app-dir> <fixture-dir>; writes <fixture-dir>/settings.ini too.
make_fixture() {
    local app="$1" fx="$2"
    mkdir -p "$fx/databaze" "$fx/inteligence"
    pack() { printf '%s\n' "${@:2}" | "$app/drmlik-dbf" pack /dev/stdin "$fx/$1" || exit 1; }
    pack databaze/datosob.dbf '|xqzosoba||xqz||Xqz je nikdo.||1|'
    pack databaze/datstaty.dbf '|xqzstat||xqz||1||1||Xqz||Xqz||Xqz||1|'
    pack databaze/dathory.dbf '|xqzhora||xqz||xqz||hora||1||Xqz||Xqz||1|'
    pack databaze/datzeme.dbf '|xqzmisto||Xqz je nikde.||1|'
    pack databaze/datveci.dbf '|xqzvec||Xqz je nic.||1|'
    pack databaze/datzkrat.dbf '|xqz||Xqz||1|'
    pack databaze/pocasi.dbf '|2312215 12412307 225120-3 32612410 1|'
    pack databaze/datnad.dbf '|debil|' '|blby|' '|kreten|'
    pack databaze/neslova.dbf '|to|' '|ono|' '|tohle|'
    pack databaze/kompsl.dbf '|sem|' '|jsem|'
    pack databaze/svatky.dbf '|1212Simona|' '|2312Vlasta|' '|1503Kristýna|'
    pack databaze/narozeniny.dbf '|1224||Humphrey Bogart|'
    for f in datjs datjsot int2oz int2ot int3oz int3ot int4oz int4ot int5oz int5ot \
             datjst datjsott int2ozt int2ott int3ozt int3ott int4ozt int4ott int5ozt int5ott; do
        pack "inteligence/$f.dbf" '|xqzxqz|'
    done
    printf 'Jde pes do baru.\r\n' > "$fx/datvtipy.txt"
    cat > "$fx/settings.ini" <<'INI'
[User]
Name=Josef
BirthDate=01.05
Salutation=Josefe
Sex=Muž
[Options]
MyName=Jan
MySalutation=Honzo
Nature=Klidná
Knowledge=2
SaveTalk=0
TypeItNow=1
Shities=Off
SpeedText=0
Grammar=Ano
Understanding=0
Transparency=1
Screen=1
Font=1
[Values]
Nalada=3
[MsgBoxes]
Colors=1
INI
}

# Runs the chat on stdin with the fixture; extra options follow.
chat() {
    "$APP/drmlik-chat" --app-dir "$FX" --settings "$FX/settings.ini" --seed 7 "$@"
}

# expect_line <output> <exact line>
expect_line() {
    if ! grep -qxF -- "$2" <<<"$1"; then
        echo "missing line: $2"
        echo "--- output:"
        echo "$1"
        exit 1
    fi
}
