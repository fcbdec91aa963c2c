#!/usr/bin/env bash
# check_man_pages.sh PREFIX: the installed manual pages under PREFIX/share/man,
# the English one and the Turkish one beside it. Each renders with no warning
# in a UTF-8 locale, the two have as many sections, the Turkish page is UTF-8
# with letters beyond ASCII, and man finds the English page by default and the
# Turkish one for Turkish.
set -euo pipefail
man_dir=$1/share/man
fail() { echo "FAIL: $*" >&2; exit 1; }

english=$man_dir/man1/skor.1.gz
turkish=$man_dir/tr/man1/skor.1.gz
for page in "$english" "$turkish"; do
    [ -f "$page" ] || fail "no $page"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: warnings:"$'\n'"$warnings"
done

sections() { zcat "$1" | grep -c '^\.SH'; }
[ "$(sections "$english")" -eq "$(sections "$turkish")" ] ||
    fail "the English page has $(sections "$english") sections, the Turkish one $(sections "$turkish")"
zcat "$turkish" | iconv -f UTF-8 -t UTF-8 >/dev/null || fail "$turkish is not UTF-8"
zcat "$turkish" | LC_ALL=C grep -q '[^[:print:][:space:]]' || fail "$turkish has no letter beyond ASCII"

# Which page man picks: English by default, Turkish for -L tr.
[ "$(LC_ALL=C MANPATH=$man_dir man -w skor)" = "$english" ] || fail "man skor finds $(LC_ALL=C MANPATH=$man_dir man -w skor)"
[ "$(LC_ALL=C MANPATH=$man_dir man -L tr -w skor)" = "$turkish" ] ||
    fail "man -L tr skor finds $(LC_ALL=C MANPATH=$man_dir man -L tr -w skor)"
echo "manual pages: English and Turkish, rendered without warnings, each found in its language"
