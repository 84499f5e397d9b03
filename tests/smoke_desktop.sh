#!/usr/bin/env bash
# Starts the real program in an X server with a window manager, as a pupil's desktop would, and
# checks what the offscreen tests cannot see: the exact titles, the outer places of the three
# windows, the clock in the caption, and that closing the main window ends the program.
# Usage: smoke_desktop.sh <portail program> <folder of the six teaching texts>
set -uo pipefail

program=$(realpath "$1")
texts=$(realpath "$2")
skip=77

for tool in Xvfb openbox xdotool xwininfo xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is missing, so no X server with a window manager can run here" \
            "(tools/setup.sh installs it on Debian)."
        exit $skip
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tries=$1
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# The X server picks a display number nobody uses and tells it once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 100 test -s "$work/display" || { cat "$work/xvfb.log"; fail "the X server did not start"; }
export DISPLAY=:$(head -n 1 "$work/display")

openbox --config-file /etc/xdg/openbox/rc.xml >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 100 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" || fail "openbox did not start"

for name in maquette.txt consigne1.txt consigne2.txt pilote1.txt cdc1.txt cdc2.txt; do
    cp "$texts/$name" "$work/" || fail "teaching text $name is missing"
done

cd "$work" || exit 1
QT_QPA_PLATFORM=xcb "$program" >"$work/portail.log" 2>&1 &
portail=$!
pids+=("$portail")

window_named() {
    xdotool search --all --onlyvisible --pid "$portail" --name "$1" 2>/dev/null | head -n 1
}
shows() { [ -n "$(window_named "$1")" ]; }
wait_for 100 shows '^Maquette$' || fail "the mock-up window did not show"
wait_for 100 shows '^Variables système$' || fail "the variables window did not show"
main=$(window_named '^Portail')
[ -n "$main" ] || fail "the main window did not show"
mockup=$(window_named '^Maquette$')
variables=$(window_named '^Variables système$')

title_of() { xdotool getwindowname "$1"; }
[ "$(title_of "$mockup")" = "Maquette" ] || fail "mock-up title is '$(title_of "$mockup")'"
[ "$(title_of "$variables")" = "Variables système" ] || fail "variables title is '$(title_of "$variables")'"

# The clock: the fixed text, exactly 23 spaces, the time with seconds, nothing after it.
clock='^Portail coulissant - Etude de la chaîne d'"'"'informations {23}[0-9]{1,2}:[0-9]{2}:[0-9]{2}( [AP]M)?$'
wait_for 30 bash -c "xdotool getwindowname $main | grep -Eq \"\$0\"" "$clock" ||
    fail "main window title is '$(title_of "$main")'"
first=$(title_of "$main")
wait_for 30 bash -c "[ \"\$(xdotool getwindowname $main)\" != \"\$0\" ]" "$first" ||
    fail "the clock in the caption does not tick: '$first'"
title_of "$main" | grep -Eq "$clock" || fail "main window title is '$(title_of "$main")'"

# Outer rectangle of a window: its place and size with the frame the window manager gave it.
outer() {
    local info left top width height l r t b
    info=$(xwininfo -id "$1")
    left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
    echo "$((left - ${l:-0})) $((top - ${t:-0})) $((width + ${l:-0} + ${r:-0})) $((height + ${t:-0} + ${b:-0}))"
}

places_right() {
    read -r ml mt mw _ < <(outer "$main")
    read -r ql qt qw _ < <(outer "$mockup")
    read -r vl vt _ _ < <(outer "$variables")
    [ "$ml $mt" = "0 0" ] && [ "$ql $qt" = "$((ml + mw - qw)) $((mt + 71))" ] && [ "$vl $vt" = "$ml $((mt + 560))" ]
}
if ! wait_for 50 places_right; then
    fail "outer places: main $(outer "$main"), mock-up $(outer "$mockup"), variables $(outer "$variables")" \
        "(expected main at 0 0, mock-up's right edge on the main window's and its top 71 below, variables" \
        "at the main window's left and 560 below)"
fi
read -r ml mt mw mh < <(outer "$main")
read -r ql qt qw qh < <(outer "$mockup")
read -r vl vt vw vh < <(outer "$variables")
echo "titles exact; outer places: main $ml,$mt ${mw}x$mh; mock-up $ql,$qt ${qw}x$qh; variables $vl,$vt ${vw}x$vh"

# Closing the main window through the window manager ends the program; a program still running
# ten seconds later is ended here and reported.
xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4 >/dev/null 2>&1
(
    sleep 10
    kill "$portail" 2>/dev/null
) &
watchdog=$!
wait "$portail"
status=$?
kill "$watchdog" 2>/dev/null
wait "$watchdog" 2>/dev/null
[ "$status" -ne 143 ] || fail "the program still ran ten seconds after its main window was closed"
[ "$status" -eq 0 ] || { cat "$work/portail.log"; fail "the program ended with status $status"; }
echo "closing the main window ended the program"
echo "PASS: desktop smoke test"
