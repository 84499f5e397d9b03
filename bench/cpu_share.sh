#!/bin/bash
# Runs cpu_share's modes in pairs, the program's mode and its baseline at the same time, each in an
# Xvfb of its own with openbox, and prints for each mode the share of one core taken by the probe
# and its X server together, as min / median / max over the rounds, then each pair's ratio: at rest
# against a bare window woken every 10 ms, animating against a bare window moving a picture.
# Side by side, both runs meet the same load from the rest of the machine, which on a shared
# virtual machine moves a lone run's figure by half; the two displays swap sides every round.
# Usage: bench/cpu_share.sh <build dir> [rounds, 5] [seconds, 60] [displays, :95 :96]
set -eu
build=$1
rounds=${2:-5}
seconds=${3:-60}
displays=("${4:-:95}" "${5:-:96}")
probe=$build/bench/cpu_share
pairs=("idle timer" "animate move")

servers=()
managers=()
trap 'kill ${managers[*]} ${servers[*]} 2>/dev/null; wait 2>/dev/null' EXIT
for display in "${displays[@]}"; do
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    servers+=($!)
done
sleep 1
for display in "${displays[@]}"; do
    DISPLAY=$display openbox >/dev/null 2>&1 &
    managers+=($!)
done
sleep 1

# The probe's and its X server's shares summed, from the probe's line.
both() {
    local program xserver
    program=$(echo "$1" | sed -E 's/.* s: ([0-9.]+) % of one core.*/\1/')
    xserver=$(echo "$1" | sed -E 's/.*X server ([0-9.]+) %.*/\1/')
    awk -v p="$program" -v s="$xserver" 'BEGIN { printf "%.3f", p + s }'
}

declare -A shares ratios
out=$(mktemp -d)
for ((round = 0; round < rounds; ++round)); do
    for pair in "${pairs[@]}"; do
        read -r mode baseline <<<"$pair"
        side=$((round % 2))
        DISPLAY=${displays[$side]} PORTAIL_SERVER_PID=${servers[$side]} "$probe" "$mode" "$seconds" >"$out/a" &
        first=$!
        DISPLAY=${displays[$((1 - side))]} PORTAIL_SERVER_PID=${servers[$((1 - side))]} \
            "$probe" "$baseline" "$seconds" >"$out/b" &
        second=$!
        wait $first $second
        cat "$out/a" "$out/b"
        a=$(both "$(cat "$out/a")")
        b=$(both "$(cat "$out/b")")
        shares[$mode]="${shares[$mode]:-} $a"
        shares[$baseline]="${shares[$baseline]:-} $b"
        ratios[$mode]="${ratios[$mode]:-} $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')"
    done
done
rm -r "$out"

# min median max of a list of numbers.
stats() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f %.2f %.2f\n", v[1], m, v[NR] }'; }
echo "mode: min / median / max % of one core, probe and X server together, $rounds runs of $seconds s"
declare -A median
for pair in "${pairs[@]}"; do
    for mode in $pair; do
        read -r lo mid hi < <(echo "${shares[$mode]}" | stats)
        median[$mode]=$mid
        echo "$mode: $lo / $mid / $hi"
    done
done
for pair in "${pairs[@]}"; do
    read -r mode baseline <<<"$pair"
    read -r lo mid hi < <(echo "${ratios[$mode]}" | stats)
    awk -v a="${median[$mode]}" -v b="${median[$baseline]}" -v lo="$lo" -v mid="$mid" -v hi="$hi" -v m="$mode" -v base="$baseline" \
        'BEGIN { printf "%s / %s: ratio of each round %.2f / %.2f / %.2f, of the medians %.2f\n", m, base, lo, mid, hi, a / b }'
done
