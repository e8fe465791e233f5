#!/usr/bin/env bash
# Random play over many seeds under the address and undefined-behaviour sanitizers.
#
#   tools/soak/soak.sh [--build build/soak] [--seeds 40] [--first 1] [--minutes 15] [--stuck 10] [--jobs 4]
#                      [--out DIR]
#
# build/soak is the sanitizers at full optimisation (cmake --preset soak); build/sanitize, the
# same at -O0, works too but plays about ten times slower.
# Seed n starts at the gate (odd n) or the hub (even n), with videos ready (n mod 4 < 2) or not.
# Each run's log is DIR/seed-<n>.log. Passes when every run passed and every game was reached.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/soak"
seeds=40
first=1
minutes=15
stuck=10
jobs=4
out="${TMPDIR:-/tmp}/pocket-arcade-soak"
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$(cd "$2" && pwd)"; shift 2 ;;
        --seeds) seeds="$2"; shift 2 ;;
        --first) first="$2"; shift 2 ;;
        --minutes) minutes="$2"; shift 2 ;;
        --stuck) stuck="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
soak="$build/bin/soak"
[[ -x "$soak" ]] || { echo "soak.sh: no $soak; build it with cmake --preset soak && cmake --build --preset soak" >&2; exit 2; }
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

run_seed() {
    local seed="$1"
    local start=() ads=ready
    (( seed % 2 == 0 )) && start=(--scene MainScene)
    (( seed % 4 >= 2 )) && ads=none
    local data="$out/data-$seed"
    rm -rf "$data"
    "$soak" monkey --minutes "$minutes" --stuck "$stuck" --seed "$seed" --hub "${start[@]}" --host "ads=$ads" \
        --data-dir "$data" > "$out/seed-$seed.log" 2>&1
    echo "exit $?" >> "$out/seed-$seed.log"
}
export -f run_seed
export soak minutes stuck out
last=$((first + seeds - 1))
seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'run_seed {}'

passed=0 failed=0
declare -A games
for seed in $(seq "$first" "$last"); do
    log="$out/seed-$seed.log"
    if grep -q '^PASS' "$log" && grep -q '^exit 0' "$log"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "seed $seed failed:"; grep -m3 -E 'FAIL|ERROR|runtime error|Sanitizer' "$log" | sed 's/^/    /'
    fi
    for game in $(grep '^games reached' "$log" | cut -d: -f2); do games[$game]=1; done
done
echo "$passed of $seeds seeds passed, $((seeds * minutes)) minutes of game time"
echo "games reached: ${!games[*]} (${#games[@]} of 7)"
[[ $failed -eq 0 && ${#games[@]} -eq 7 ]]
