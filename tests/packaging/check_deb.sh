#!/usr/bin/env bash
# check_deb.sh PACKAGE.deb VERSION: lintian finds no error in the Debian
# package, it holds the program, its manual page in English and in Turkish,
# copyright and changelog, the unpacked program runs the example, and both
# manual pages render without a warning.
set -euo pipefail
deb=$(realpath "$1")
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
project=$(realpath "$(dirname "$0")/../..")
# shellcheck source=readme_blocks.sh
source "$project/tests/packaging/readme_blocks.sh"

[ "$(basename "$deb")" = "skor_${version}-1_amd64.deb" ] || fail "file name $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Version)" = "${version}-1" ] || fail "version $(dpkg-deb -f "$deb" Version)"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "no libc6 in Depends (shlibdeps)"

echo "lintian (errors fail; warnings and notes listed):"
lintian --fail-on error --tag-display-limit 0 -I "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/skor usr/share/man/man1/skor.1.gz usr/share/man/tr/man1/skor.1.gz usr/share/doc/skor/copyright \
            usr/share/doc/skor/changelog.Debian.gz; do
    [ -f "$root/$file" ] || fail "no /$file in the package"
done

example="$scratch/example"
cmake -DDIR="$example" -P "$project/cmake/example.cmake"
out=$(cd "$example" && "$root/usr/bin/skor" </dev/null) || fail "skor ended with status $?"
[ "$out" = "$(readme_example "$project/README.md")" ] || fail "the example printed:"$'\n'"$out"
[ "$(stat -c %s "$example/top.dat")" -eq 240 ] || fail "top.dat is not 240 bytes"
[ "$(od -A n -t x1 "$example/ayar.opt" | tr -d ' \n')" = "4159415231320000" ] || fail "ayar.opt: $(od -c "$example/ayar.opt")"

bash "$(dirname "$0")/check_man_pages.sh" "$root/usr"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, lintian clean of errors, example and manual pages as they should be"
