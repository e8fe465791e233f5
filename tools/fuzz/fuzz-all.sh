#!/usr/bin/env bash
# Runs every loader's fuzzing program for SECONDS (600 by default), four at a time.
#   tools/fuzz/fuzz-all.sh [seconds] [work folder]
# Found inputs land in <work>/<loader>/found; each program's log is <work>/<loader>.log.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-600}"
work="${2:-${TMPDIR:-/tmp}/pocket-arcade-fuzz}"
bin="$root/build/fuzz/bin"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
fuzz_one() {
    local loader="$1"
    mkdir -p "$work/$loader/corpus" "$work/$loader/found"
    "$bin/fuzz-$loader" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$work/$loader/found/" "$work/$loader/corpus" "$root/tools/fuzz/corpus/$loader" \
        > "$work/$loader.log" 2>&1
    echo "$loader: exit $? after $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$loader.log" | grep -o '[0-9]*$') runs, $(ls "$work/$loader/found" | wc -l) found"
}
export -f fuzz_one
export bin work seconds root
printf '%s\n' preferences gamedata gamedata9 yaml xml-config json-config | xargs -P 4 -I{} bash -c 'fuzz_one {}'
