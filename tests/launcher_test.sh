#!/usr/bin/env bash
# The menu entry's launcher: it starts the program in the user's working folder under
# $XDG_DATA_HOME (or ~/.local/share), copies the shipped teaching texts there when they are
# missing, and never overwrites a text a teacher has changed.
# Usage: launcher_test.sh <launcher script> <folder of the six teaching texts>
set -uo pipefail

launcher=$(realpath "$1")
texts=$(realpath "$2")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
passes=0
failures=0
check() {
    if eval "$1"; then
        echo "ok: $2"
        passes=$((passes + 1))
    else
        echo "FAIL: $2"
        failures=$((failures + 1))
    fi
}

# An installed layout: the launcher beside a stand-in program that reports where it runs and
# what it finds there, the texts under share/portail.
mkdir -p "$root/usr/bin" "$root/usr/share/portail" "$root/home"
cp "$launcher" "$root/usr/bin/portail-lanceur"
cat >"$root/usr/bin/portail" <<'PROGRAM'
#!/bin/sh
pwd > "$OUTPUT/ran-in"
ls > "$OUTPUT/found"
echo "$@" > "$OUTPUT/arguments"
PROGRAM
chmod +x "$root/usr/bin/portail" "$root/usr/bin/portail-lanceur"
names="maquette.txt consigne1.txt consigne2.txt pilote1.txt cdc1.txt cdc2.txt"
for name in $names; do cp "$texts/$name" "$root/usr/share/portail/"; done
export OUTPUT=$root
export HOME=$root/home

# First start, with $XDG_DATA_HOME set: the folder is made and seeded with the six texts.
XDG_DATA_HOME=$root/data "$root/usr/bin/portail-lanceur" --une-option --panne=copt0,moteur
folder=$root/data/portail
check '[ "$(cat "$root/ran-in")" = "$folder" ]' "the program runs in \$XDG_DATA_HOME/portail"
for name in $names; do
    check 'cmp -s "$texts/$name" "$folder/$name"' "$name is copied on first start"
done
check '[ "$(cat "$root/arguments")" = "--une-option --panne=copt0,moteur" ]' "the arguments reach the program"

# A teacher's change stays; a text removed since comes back; the settings file is left alone.
printf 'Texte adapté par le professeur\r\n' >"$folder/consigne1.txt"
rm "$folder/cdc2.txt"
echo "Vitesse=3" >"$folder/parametrage.txt"
XDG_DATA_HOME=$root/data "$root/usr/bin/portail-lanceur"
check 'grep -q "adapté" "$folder/consigne1.txt"' "a changed text is never overwritten"
check 'cmp -s "$texts/cdc2.txt" "$folder/cdc2.txt"' "a missing text is copied again"
check 'grep -qx "Vitesse=3" "$folder/parametrage.txt"' "the settings file is kept"

# Without $XDG_DATA_HOME, or with a relative one, the folder lies under ~/.local/share.
env -u XDG_DATA_HOME "$root/usr/bin/portail-lanceur"
check '[ "$(cat "$root/ran-in")" = "$HOME/.local/share/portail" ]' "without \$XDG_DATA_HOME: ~/.local/share/portail"
(cd "$root" && XDG_DATA_HOME=relative "$root/usr/bin/portail-lanceur")
check '[ "$(cat "$root/ran-in")" = "$HOME/.local/share/portail" ]' "a relative \$XDG_DATA_HOME is ignored"
check '[ ! -e "$root/relative" ]' "nothing is made under a relative \$XDG_DATA_HOME"

# A user whose data folder cannot be made gets the shell's message and no program.
rm -f "$root/ran-in"
touch "$root/blocked"
XDG_DATA_HOME=$root/blocked "$root/usr/bin/portail-lanceur" 2>/dev/null
status=$?
check '[ "$status" -ne 0 ] && [ ! -e "$root/ran-in" ]' "an unusable folder stops the launcher with an error"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
