#!/usr/bin/env bash
# check_man_pages.sh PREFIX: the installed manual pages under PREFIX/share/man,
# the English one and the Turkish one beside it. At every width from 40 to
# 100 columns each renders with no warning in a UTF-8 locale, each listing
# line the text quotes reads as the program prints it, every literal in bold
# or italic reads whole (none broken, hyphenated or stretched), no byte
# position or range is broken across lines and no break hyphenates what is
# not a word. Each page's example, run as it gives it, prints the README's
# example, and its DOS lines are the README's. The two have as many
# sections, the Turkish page is UTF-8 with letters beyond ASCII, man finds
# the English page by default and the Turkish one for Turkish, whatis shows
# each page's whole NAME line at 80 columns, and apropos finds each page by
# the word for "score" in its language.
set -euo pipefail
prefix=$(realpath "$1")
man_dir=$prefix/share/man
readme=$(realpath "$(dirname "$0")/../../README.md")
# shellcheck source=readme_blocks.sh
source "$(dirname "$0")/readme_blocks.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

english=$man_dir/man1/skor.1.gz
turkish=$man_dir/tr/man1/skor.1.gz
for page in "$english" "$turkish"; do
    [ -f "$page" ] || fail "no $page"
done

# The widths the page is read at, from a narrow pane of a split terminal to
# a wide window. At 1000 columns no paragraph is broken: each width must
# show what that one shows, as the reader sees it.
widths=$(seq 40 100)
wide=1000
# plain PAGE WIDTH: the page as man shows it in a pipe, groff's warnings in
# $scratch/warnings.
plain() { LC_ALL=C.UTF-8 MANWIDTH=$2 man --warnings -l "$1" 2>"$scratch/warnings"; }
# A listing line or template quoted in the text: its one blank must stay
# one, so justification never touches it.
quoted_listing_lines() {
    grep -oE '"[[:space:]]*[0-9]+"|"(name|ad)[[:space:]]+(score|puan)"' "$1" || true
}
# Every literal in running text (a console text, a command, a file name) is
# set in bold or italic; it must never be broken across lines, hyphenated or
# stretched by justification. grotty marks bold and italic by overstrike or
# by SGR escapes, as its release and configuration choose: Debian 12's
# man-db 2.11 with groff 1.22 overstrikes, Debian 13's man-db 2.13 with
# groff 1.23 writes SGR. GROFF_NO_SGR, grotty's own switch in both, asks for
# overstrike, which marks each character by itself.
literals() {
    LC_ALL=C.UTF-8 MANWIDTH=$2 MAN_KEEP_FORMATTING=1 GROFF_NO_SGR=1 man -l "$1" 2>/dev/null |
        python3 "$(dirname "$0")/man_literals.py" | LC_ALL=C sort
}
# The words of one fact (a byte position or range) in plain text are never
# broken across lines either, and no break hyphenates what is not a word.
breaks() { python3 "$(dirname "$0")/man_breaks.py" <"$1" | LC_ALL=C sort; }
for page in "$english" "$turkish"; do
    plain "$page" "$wide" >"$scratch/wide.txt"
    quoted_listing_lines "$scratch/wide.txt" >"$scratch/wide.quoted"
    [ -s "$scratch/wide.quoted" ] || fail "$page: no quoted listing line found"
    breaks "$scratch/wide.txt" >"$scratch/wide.breaks"
    grep -q '^phrase ' "$scratch/wide.breaks" || fail "$page: no byte position or range found"
    literals "$page" "$wide" >"$scratch/wide.literals"
    [ -s "$scratch/wide.literals" ] || fail "$page: no literal found in bold or italic"
    for width in $widths; do
        plain "$page" "$width" >"$scratch/narrow.txt"
        [ ! -s "$scratch/warnings" ] || fail "$page at $width columns: warnings:"$'\n'"$(cat "$scratch/warnings")"
        quoted_listing_lines "$scratch/narrow.txt" >"$scratch/narrow.quoted"
        bad=$(grep -vE '^"( [0-9]+|(name|ad) (score|puan))"$' "$scratch/narrow.quoted" || true)
        [ -z "$bad" ] || fail "$page at $width columns shows:"$'\n'"$bad"
        [ "$(wc -l <"$scratch/narrow.quoted")" -eq "$(wc -l <"$scratch/wide.quoted")" ] ||
            fail "$page at $width columns shows $(wc -l <"$scratch/narrow.quoted") quoted listing lines, not $(wc -l <"$scratch/wide.quoted")"
        breaks "$scratch/narrow.txt" >"$scratch/narrow.breaks"
        diff "$scratch/wide.breaks" "$scratch/narrow.breaks" >/dev/null ||
            fail "$page at $width columns breaks a phrase or hyphenates after neither a letter nor a digit (< at $wide columns, > at $width; | a line's end):"$'\n'"$(diff "$scratch/wide.breaks" "$scratch/narrow.breaks" | grep '^[<>]')"
        literals "$page" "$width" >"$scratch/narrow.literals"
        diff "$scratch/wide.literals" "$scratch/narrow.literals" >/dev/null ||
            fail "$page at $width columns breaks or stretches a literal (< at $wide columns, > at $width; B bold, I italic):"$'\n'"$(diff "$scratch/wide.literals" "$scratch/narrow.literals" | grep '^[<>]')"
    done
done

sections() { zcat "$1" | grep -c '^\.SH'; }
[ "$(sections "$english")" -eq "$(sections "$turkish")" ] ||
    fail "the English page has $(sections "$english") sections, the Turkish one $(sections "$turkish")"
zcat "$turkish" | iconv -f UTF-8 -t UTF-8 >/dev/null || fail "$turkish is not UTF-8"
zcat "$turkish" | LC_ALL=C grep -q '[^[:print:][:space:]]' || fail "$turkish has no letter beyond ASCII"

# The page's examples, as a reader copies them: its first display, run in
# an empty folder with the installed skor first on the PATH, prints the
# README's example and leaves the files as the page says; its second, the
# DOS lines, is the end of the README's step dos-try, which the FreeDOS
# suites run. A display's lines are the page's text with its two escapes
# for a quote and a hyphen read; any other escape fails.
display() {
    zcat "$1" | awk -v want="$2" '/^\.nf$/ { n++; on = 1; next } /^\.fi$/ { on = 0 } on && n == want' |
        sed "s/\\\\(aq/'/g; s/\\\\-/-/g"
}
for page in "$english" "$turkish"; do
    display "$page" 1 >"$scratch/example"
    display "$page" 2 >"$scratch/dos"
    ! grep -q '\\' "$scratch/example" "$scratch/dos" || fail "$page: an escape left in a display:"$'\n'"$(cat "$scratch/example" "$scratch/dos")"
    rm -rf "$scratch/folder" && mkdir "$scratch/folder"
    out=$(cd "$scratch/folder" && PATH="$prefix/bin:$PATH" timeout 10 bash -euo pipefail "$scratch/example" </dev/null) ||
        fail "$page: the example ended with status $?:"$'\n'"$(cat "$scratch/example")"
    [ "$out" = "$(readme_example "$readme")" ] || fail "$page: the example printed:"$'\n'"$out"
    [ "$(stat -c %s "$scratch/folder/top.dat")" -eq 240 ] && [ "$(od -A n -j 6 -t x1 "$scratch/folder/ayar.opt" | tr -d ' \n')" = 0000 ] ||
        fail "$page: after the example top.dat is $(stat -c %s "$scratch/folder/top.dat") bytes, ayar.opt $(od -A n -t x1 "$scratch/folder/ayar.opt")"
    readme_block "$readme" dos-try | tail -n "$(wc -l <"$scratch/dos")" | diff - "$scratch/dos" >/dev/null ||
        fail "$page: the DOS lines are not the end of README.md's step dos-try:"$'\n'"$(cat "$scratch/dos")"
done

# Which page man picks: English by default, Turkish for -L tr.
[ "$(LC_ALL=C MANPATH=$man_dir man -w skor)" = "$english" ] || fail "man skor finds $(LC_ALL=C MANPATH=$man_dir man -w skor)"
[ "$(LC_ALL=C MANPATH=$man_dir man -L tr -w skor)" = "$turkish" ] ||
    fail "man -L tr skor finds $(LC_ALL=C MANPATH=$man_dir man -L tr -w skor)"
# whatis at 80 columns shows each page's NAME line whole: the Turkish one
# under a Turkish locale, the English one under any other.
cp -r "$man_dir" "$scratch/man"
mandb -q "$scratch/man" >/dev/null 2>&1 || fail "mandb cannot index $man_dir"
mkdir "$scratch/locales"
localedef -i tr_TR -f UTF-8 "$scratch/locales/tr_TR.UTF-8" 2>/dev/null || [ -d "$scratch/locales/tr_TR.UTF-8" ] ||
    fail "cannot make the tr_TR.UTF-8 locale (the locales package)"
# Under a Turkish locale man takes the Turkish page, and -L en the English.
turkish_man() { LOCPATH="$scratch/locales" LC_ALL=tr_TR.UTF-8 LANGUAGE= MANPATH="$scratch/man" man "$@"; }
[ "$(turkish_man -w skor)" = "$scratch/man/tr/man1/skor.1.gz" ] ||
    fail "man skor under tr_TR.UTF-8 finds $(turkish_man -w skor)"
[ "$(turkish_man -L en -w skor)" = "$scratch/man/man1/skor.1.gz" ] ||
    fail "man -L en skor under tr_TR.UTF-8 finds $(turkish_man -L en -w skor)"
# apropos finds each page by the word its language's reader looks for,
# "score" or "puan".
name_line() { zcat "$1" | sed -n '/^\.SH \(NAME\|AD\)$/{n;s/\\-/-/g;p;q}'; }
in_locale() { LOCPATH="$scratch/locales" LC_ALL=$1 LANGUAGE= COLUMNS=80 MANPATH="$scratch/man" "${@:2}"; }
for row in "C.UTF-8 $english score" "tr_TR.UTF-8 $turkish puan"; do
    read -r locale page word <<<"$row"
    description=$(name_line "$page" | sed 's/^skor - //')
    shown=$(in_locale "$locale" whatis skor)
    [[ "$shown" == "skor (1)"*" - $description" ]] ||
        fail "whatis skor under $locale at 80 columns shows:"$'\n'"$shown"$'\n'"not the NAME line: $description"
    found=$(in_locale "$locale" apropos "$word" 2>&1 || true)
    grep -qxF "$shown" <<<"$found" ||
        fail "apropos $word under $locale does not find the line:"$'\n'"$shown"$'\n'"it shows:"$'\n'"$found"
done
echo "manual pages: English and Turkish, rendered without warnings, listing lines, literals and byte positions intact" \
    "at 40 to 100 columns, the examples run as given, whatis whole at 80, each found in its language by man and by apropos"
