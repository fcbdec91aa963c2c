#!/usr/bin/env bash
# What one whole run of the release build (Debian's hardened flags) costs:
# instructions executed (callgrind) and system calls made (strace), in the
# example's folder (cmake/example.cmake: an empty "top.dat" and an 8-byte
# "ayar.opt"), beside
# the same run written in plain C (bench/plain_run.c) and built with the
# same flags. Exits non-zero when a figure of the program is over the
# plain-C run's.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
program="$root/build/release/skor"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The yardstick, with the flags the release build takes from dpkg-buildflags
# (cmake/debian_build_flags.cmake).
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
# shellcheck disable=SC2046  # the flags are words
gcc $(flags CPPFLAGS) $(flags CFLAGS) $(flags LDFLAGS) -o "$scratch/plain_run" "$root/bench/plain_run.c"

# The example's folder, made afresh for each run.
run="$scratch/run"
fresh_files() { cmake -DDIR="$run" -P "$root/cmake/example.cmake"; }
# instructions PROGRAM / system_calls PROGRAM: one run's figure.
instructions() {
    fresh_files
    (cd "$run" && valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" \
        "$1" >/dev/null 2>"$scratch/valgrind.log" </dev/null)
    sed -n 's/^summary: *//p' "$scratch/callgrind.out"
}
system_calls() {
    fresh_files
    (cd "$run" && strace -f -c -o "$scratch/strace.log" "$1" >/dev/null </dev/null)
    awk '$NF == "total" { print $(NF-2) }' "$scratch/strace.log"
}

status=0
# report WHAT PROGRAM_FIGURE PLAIN_C_FIGURE
report() {
    local verdict=ok
    if (( $2 > $3 )); then verdict=OVER; status=1; fi
    printf '%-14s skor %8d  plain C %8d  ratio %s  %s\n' "$1" "$2" "$3" \
        "$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.3f", a / b }')" "$verdict"
}
report instructions "$(instructions "$program")" "$(instructions "$scratch/plain_run")"
report "system calls" "$(system_calls "$program")" "$(system_calls "$scratch/plain_run")"
exit $status
