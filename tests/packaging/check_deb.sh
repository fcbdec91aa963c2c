#!/usr/bin/env bash
# check_deb.sh PACKAGE.deb VERSION: lintian --pedantic finds nothing in the
# Debian package but the tags docs/release.md explains, its Installed-Size
# is dpkg's rule over what it installs, it holds the program (stripped as
# dh_strip strips), its manual page in English and in Turkish, the copyright
# with the permission text alone as its licence, the upstream changelog
# (NEWS) and the Debian one, the unpacked program runs the example, and both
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

# The tags docs/release.md explains, the only ones lintian may show.
explained='initial-upload-closes-no-bugs hardening-no-fortify-functions'
echo "lintian --pedantic -I (any tag but $explained fails):"
report=$(lintian --fail-on none --pedantic -I --tag-display-limit 0 "$deb" 2>&1) ||
    fail "lintian did not run:"$'\n'"$report"
tags=$(grep -v 'running with root privileges' <<<"$report" || true)
[ -z "$tags" ] || sed 's/^/    /' <<<"$tags"
unexplained=$(awk -v explained=" $explained " '$2 == "skor:" && index(explained, " " $3 " ") == 0' <<<"$tags")
[ -z "$unexplained" ] || fail "lintian tags that docs/release.md does not explain:"$'\n'"$unexplained"

# dpkg's rule (dpkg-gencontrol's, deb-substvars(5)) over the data archive's
# listing: a regular file or a symlink (the length of its target) in KiB,
# rounded up, a hard link nothing more, and 1 for any other entry, the root
# among them.
by_rule=$(dpkg-deb -c "$deb" | awk '
    { kind = substr($1, 1, 1) }
    kind == "-" { kib += int(($3 + 1023) / 1024); next }
    kind == "l" { target = $0; sub(/.* -> /, "", target); kib += int((length(target) + 1023) / 1024); next }
    kind == "h" { next }
    { kib += 1 }
    END { print kib + 0 }')
installed_size=$(dpkg-deb -f "$deb" Installed-Size)
[ "$installed_size" = "$by_rule" ] || fail "Installed-Size $installed_size, by dpkg's rule $by_rule"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/skor usr/share/man/man1/skor.1.gz usr/share/man/tr/man1/skor.1.gz usr/share/doc/skor/copyright \
            usr/share/doc/skor/changelog.gz usr/share/doc/skor/changelog.Debian.gz; do
    [ -f "$root/$file" ] || fail "no /$file in the package"
done
zcat "$root/usr/share/doc/skor/changelog.gz" | cmp -s - "$project/NEWS" || fail "changelog.gz is not NEWS"
# dh_strip's sections: .comment and .note by those names (.note.* stay).
sections=$(LC_ALL=C readelf -S -W "$root/usr/bin/skor" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\).*/\1/p')
[ -n "$sections" ] || fail "readelf lists no sections in the program"
leftover=$(grep -x -e '\.comment' -e '\.note' -e '\.symtab' <<<"$sections" || true)
[ -z "$leftover" ] || fail "the program keeps sections dh_strip removes: ${leftover//$'\n'/ }"
# The License paragraph: the permission text, indented as a field's
# continuation, and not the LICENSE's heading and copyright line again.
licence=$(awk '/^License:/ { on = 1; next } on && /^[^ ]/ { on = 0 } on' "$root/usr/share/doc/skor/copyright")
first=$(head -n 1 <<<"$licence")
[[ $first == " Permission is hereby granted"* ]] || fail "the copyright's licence text starts: $first"
! grep -q -i -e 'copyright (c)' -e 'MIT License' <<<"$licence" ||
    fail "the copyright's licence text holds a heading or copyright line:"$'\n'"$licence"

example="$scratch/example"
cmake -DDIR="$example" -P "$project/cmake/example.cmake"
out=$(cd "$example" && "$root/usr/bin/skor" </dev/null) || fail "skor ended with status $?"
[ "$out" = "$(readme_example "$project/README.md")" ] || fail "the example printed:"$'\n'"$out"
[ "$(stat -c %s "$example/top.dat")" -eq 240 ] || fail "top.dat is not 240 bytes"
[ "$(od -A n -t x1 "$example/ayar.opt" | tr -d ' \n')" = "4159415231320000" ] || fail "ayar.opt: $(od -c "$example/ayar.opt")"

bash "$(dirname "$0")/check_man_pages.sh" "$root/usr"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, Installed-Size $installed_size by dpkg's rule, lintian showing only the explained tags, example and manual pages as they should be"
