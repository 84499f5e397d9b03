#!/bin/bash
# Runs cpu_share's modes interleaved in an Xvfb of its own with openbox, and prints for each mode
# the share of one core taken by the probe and the X server together, as min / median / max over
# the rounds, then the ratios of the medians: at rest against a bare window woken every 10 ms,
# animating against a bare window moving a picture.
# Usage: bench/cpu_share.sh <build dir> [rounds, 5] [seconds, 60] [display, :95]
set -eu
build=$1
rounds=${2:-5}
seconds=${3:-60}
display=${4:-:95}
probe=$build/bench/cpu_share
modes=(idle timer animate move)

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $wm $server 2>/dev/null; wait 2>/dev/null' EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1

declare -A shares
for ((round = 0; round < rounds; ++round)); do
    # Each round starts with another mode, so that no mode always follows the same one.
    for ((i = 0; i < ${#modes[@]}; ++i)); do
        mode=${modes[$(((i + round) % ${#modes[@]}))]}
        line=$(DISPLAY=$display PORTAIL_SERVER_PID=$server "$probe" "$mode" "$seconds")
        echo "$line"
        program=$(echo "$line" | sed -E 's/.* s: ([0-9.]+) % of one core.*/\1/')
        xserver=$(echo "$line" | sed -E 's/.*X server ([0-9.]+) %.*/\1/')
        both=$(awk -v p="$program" -v s="$xserver" 'BEGIN { printf "%.3f", p + s }')
        shares[$mode]="${shares[$mode]:-} $both"
    done
done

# min median max of a list of numbers.
stats() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f %.2f %.2f\n", v[1], m, v[NR] }'; }
echo "mode: min / median / max % of one core, probe and X server together, $rounds runs of $seconds s"
declare -A median
for mode in "${modes[@]}"; do
    read -r lo mid hi < <(echo "${shares[$mode]}" | stats)
    median[$mode]=$mid
    echo "$mode: $lo / $mid / $hi"
done
awk -v a="${median[idle]}" -v b="${median[timer]}" 'BEGIN { printf "at rest / bare timer: %.2f\n", a / b }'
awk -v a="${median[animate]}" -v b="${median[move]}" 'BEGIN { printf "animating / bare moving picture: %.2f\n", a / b }'
