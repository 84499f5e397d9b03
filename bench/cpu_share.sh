#!/bin/bash
# Runs the program's modes in pairs, each beside what it is read against at the same time, each in
# an Xvfb of its own with openbox, and prints for each mode the share of one core taken by the
# probe and its X server together, as min / median / max over the rounds, then each pair's ratio,
# round by round and of the medians. The pairs, "mode:against":
#   idle:b1f                the program at rest against B1f (baseline b1f)
#   idle+chart:idle         the timing chart's window open at rest, against the program without it
#   animate+chart:animate   the same while animating
#   animate:movef           animating against movef (baseline movef)
#   idle+journal:idle, animate+journal:animate, idle+fault:idle, animate+fault:animate
#                           the journal's window open, a sensor's fault active
#   idle:timer, animate:move  against the former baselines B1 and the moving picture, for reference
# b1f and movef run the stand-alone baseline program; the others cpu_share (bench/cpu_share.cpp).
# Side by side, both runs meet the same load from the rest of the machine, which on a shared
# virtual machine moves a lone run's figure by half; the two displays swap sides every round.
# Usage: bench/cpu_share.sh <build dir> [rounds, 6] [seconds, 60] [displays, :95 :96]
# PORTAIL_PAIRS="idle:b1f animate:movef" runs only the pairs named.
set -eu
build=$1
rounds=${2:-6}
seconds=${3:-60}
displays=("${4:-:95}" "${5:-:96}")
pairs=(${PORTAIL_PAIRS:-idle:b1f idle+chart:idle animate+chart:animate animate:movef idle+journal:idle
    animate+journal:animate idle+fault:idle animate+fault:animate idle:timer animate:move})

# The command that runs a mode: the stand-alone baselines, or cpu_share.
command_of() {
    case $1 in
    b1f | movef) echo "$build/bench/baseline $1" ;;
    *) echo "$build/bench/cpu_share $1" ;;
    esac
}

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

declare -A first_shares second_shares ratios
out=$(mktemp -d)
for ((round = 0; round < rounds; ++round)); do
    for pair in "${pairs[@]}"; do
        mode=${pair%%:*}
        baseline=${pair#*:}
        side=$((round % 2))
        DISPLAY=${displays[$side]} PORTAIL_SERVER_PID=${servers[$side]} $(command_of "$mode") "$seconds" >"$out/a" &
        first=$!
        DISPLAY=${displays[$((1 - side))]} PORTAIL_SERVER_PID=${servers[$((1 - side))]} \
            $(command_of "$baseline") "$seconds" >"$out/b" &
        second=$!
        wait $first $second
        cat "$out/a" "$out/b"
        a=$(both "$(cat "$out/a")")
        b=$(both "$(cat "$out/b")")
        first_shares[$pair]="${first_shares[$pair]:-} $a"
        second_shares[$pair]="${second_shares[$pair]:-} $b"
        ratios[$pair]="${ratios[$pair]:-} $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')"
    done
done
rm -r "$out"

# min median max of a list of numbers.
stats() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f %.3f %.3f\n", v[1], m, v[NR] }'; }
echo "min / median / max % of one core, probe and X server together, $rounds rounds of $seconds s, side by side"
for pair in "${pairs[@]}"; do
    mode=${pair%%:*}
    baseline=${pair#*:}
    read -r alo amid ahi < <(echo "${first_shares[$pair]}" | stats)
    read -r blo bmid bhi < <(echo "${second_shares[$pair]}" | stats)
    read -r lo mid hi < <(echo "${ratios[$pair]}" | stats)
    awk -v m="$mode" -v b="$baseline" -v alo="$alo" -v amid="$amid" -v ahi="$ahi" -v blo="$blo" -v bmid="$bmid" \
        -v bhi="$bhi" -v lo="$lo" -v mid="$mid" -v hi="$hi" 'BEGIN {
            printf "%s / %s: %s / %s / %s against %s / %s / %s; ratio of each round %.2f / %.2f / %.2f, of the medians %.2f\n",
                m, b, alo, amid, ahi, blo, bmid, bhi, lo, mid, hi, amid / bmid }'
done
