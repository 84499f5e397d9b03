#!/usr/bin/env bash
# The menu entry's launcher: it starts the program in the user's working folder under
# $XDG_DATA_HOME (or ~/.local/share), copies the shipped teaching texts there when they are
# missing, and never overwrites a text a teacher has changed.
# An exercise file named in a terminal reaches the program by its full name, and the menu entry
# with the exercise files' type makes the desktop's "open" hand a file to the launcher.
# Usage: launcher_test.sh <launcher script> <folder of the six teaching texts> <packaging folder>
set -uo pipefail

launcher=$(realpath "$1")
texts=$(realpath "$2")
packaging=$(realpath "$3")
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

# An exercise named from a terminal: the program, started elsewhere, gets its full name; a full
# name and the options pass unchanged, a name with spaces stays one argument.
mkdir -p "$root/classe 4B"
(cd "$root/classe 4B" && "$root/usr/bin/portail-lanceur" "le capteur.portail")
check '[ "$(cat "$root/arguments")" = "$root/classe 4B/le capteur.portail" ]' "a relative exercise gets its full name"
(cd "$root" && "$root/usr/bin/portail-lanceur" -platform offscreen /tmp/x.portail notes.txt)
check '[ "$(cat "$root/arguments")" = "-platform offscreen /tmp/x.portail notes.txt" ]' "other arguments pass unchanged"

# The menu entry takes a file and names the type; the type's file is one the system reads.
check 'grep -qx "Exec=portail-lanceur %f" "$packaging/portail.desktop"' "the menu entry takes a file"
check 'grep -qx "MimeType=application/x-portail-exercice;" "$packaging/portail.desktop"' "the menu entry lists the type"
share=$root/share
mkdir -p "$share/mime/packages" "$share/applications"
cp "$packaging/portail-exercice.xml" "$share/mime/packages/portail.xml"
cp "$packaging/portail.desktop" "$share/applications/"
if command -v update-mime-database >/dev/null; then
    update-mime-database "$share/mime" >/dev/null 2>&1
    check 'grep -q "application/x-portail-exercice:\*\.portail" "$share/mime/globs2"' "*.portail is an exercise file"
    check 'grep -q "<comment xml:lang=\"fr\">Exercice de Portail coulissant</comment>" \
        "$share/mime/application/x-portail-exercice.xml"' "the type has its French comment"
    check 'grep -qx "application/x-portail-exercice:portail" "$share/mime/icons"' "the type has the program's icon"
    # What the file manager does on a double-click: the desktop's "open" on the file. On an
    # installed system the menu's cache names the entry as the type's handler; here the user's
    # own list of defaults stands in for that cache.
    if command -v gio >/dev/null; then
        mkdir -p "$root/config"
        printf '[Default Applications]\napplication/x-portail-exercice=portail.desktop\n' >"$root/config/mimeapps.list"
        printf '{"format": "portail-exercice", "version": 1, "titre": "x"}\n' >"$root/classe 4B/essai.portail"
        rm -f "$root/arguments"
        env XDG_DATA_HOME="$share" XDG_DATA_DIRS="$share" XDG_CONFIG_HOME="$root/config" \
            PATH="$root/usr/bin:$PATH" DBUS_SESSION_BUS_ADDRESS=disabled: gio open "$root/classe 4B/essai.portail" \
            >/dev/null 2>&1
        for _ in $(seq 50); do [ -s "$root/arguments" ] && break; sleep 0.1; done
        check '[ "$(cat "$root/arguments" 2>/dev/null)" = "$root/classe 4B/essai.portail" ]' \
            "opening an exercise file on the desktop starts the launcher with it"
    fi
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
