#!/usr/bin/env bash
# What one whole run of the release build costs: instructions executed
# (callgrind) and system calls made (strace), in a scratch folder with an
# empty "top.dat" and an 8-byte "ayar.opt". Exits non-zero when a figure is
# over its budget.
set -euo pipefail

max_instructions=165000
max_syscalls=95

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
program="$root/build/release/skor"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fresh_files() {
    : >"$scratch/top.dat"
    printf 'AYAR1234' >"$scratch/ayar.opt"
}

fresh_files
(cd "$scratch" && valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" \
    "$program" >/dev/null 2>"$scratch/valgrind.log" </dev/null)
instructions=$(sed -n 's/^summary: *//p' "$scratch/callgrind.out")

fresh_files
(cd "$scratch" && strace -f -c -o "$scratch/strace.log" "$program" >/dev/null </dev/null)
syscalls=$(awk '$NF == "total" { print $(NF-2) }' "$scratch/strace.log")

status=0
report() {
    local verdict=ok
    if (( $2 > $3 )); then verdict=OVER; status=1; fi
    printf '%-14s %8d  (budget %d)  %s\n' "$1" "$2" "$3" "$verdict"
}
report instructions "$instructions" "$max_instructions"
report "system calls" "$syscalls" "$max_syscalls"
exit $status
