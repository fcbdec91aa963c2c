#!/usr/bin/env bash
# check_dos_zip.sh SKOR.ZIP VERSION: the FreeDOS package has exactly its
# layout, deflated, with DOS names, its texts are DOS text of at most 80
# columns (plain ASCII, but for the Turkish manual: code page 857, with its
# Turkish letters, at most 79 columns), its LSM carries VERSION and a
# one-line Description, and its sources build it. The floppy SKOR.IMG
# beside it carries the same manuals.
set -euo pipefail
zip_file=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected=$'APPINFO/SKOR.LSM\nBIN/SKOR.COM\nDOC/SKOR/LICENSE.TXT\nDOC/SKOR/SKOR.TXT\nDOC/SKOR/SKOR_TR.TXT\nSOURCE/SKOR/SOURCES.ZIP'
entries=$(unzip -Z1 "$zip_file" | LC_ALL=C sort)
[ "$entries" = "$expected" ] || fail "entries are:"$'\n'"$entries"

while read -r name; do
    IFS=/ read -r -a parts <<<"$name"
    for part in "${parts[@]}"; do
        [[ $part =~ ^[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?$ ]] || fail "not an upper-case 8.3 name: $part in $name"
    done
done <<<"$entries"

# Every entry deflated: unzip -v's method column.
methods=$(unzip -v "$zip_file" | awk '$1 ~ /^[0-9]+$/ && $NF ~ /\// { print $2 }' | sort -u)
[ "$methods" = "Defl:X" ] || fail "compression methods: $methods"

# dos_text FILE NAME COLUMNS: CR LF throughout (as many CRs as LFs, each
# right before an LF), and no line wider than COLUMNS bytes, which on DOS's
# one-byte code pages are as many columns.
dos_text() {
    local crs lfs pairs long
    [ -s "$1" ] || fail "$2 is empty"
    crs=$(tr -cd '\r' <"$1" | wc -c)
    lfs=$(tr -cd '\n' <"$1" | wc -c)
    pairs=$(grep -c $'\r$' "$1" || true)
    [ "$crs" -eq "$lfs" ] && [ "$pairs" -eq "$lfs" ] || fail "$2: $lfs LF, $crs CR, $pairs CR LF"
    long=$(tr -d '\r' <"$1" | LC_ALL=C awk -v max="$3" 'length > max { print NR }')
    [ -z "$long" ] || fail "$2: lines over $3 columns: $long"
}

unzip -q "$zip_file" -d "$scratch"
for text in APPINFO/SKOR.LSM DOC/SKOR/SKOR.TXT DOC/SKOR/LICENSE.TXT; do
    dos_text "$scratch/$text" "$text" 80
    LC_ALL=C grep -n '[^[:print:]'$'\r''	]' "$scratch/$text" && fail "$text: not plain ASCII"
done

# The Turkish manual, read as a Turkish DOS screen shows it: code page 857.
turkish=DOC/SKOR/SKOR_TR.TXT
dos_text "$scratch/$turkish" "$turkish" 79
# Its first lines, up to the first blank one, name its code page and show
# which of its letters code page 437 shows otherwise: they read the same in
# 437 as in 857 but for one line, which holds exactly those letters.
header="$scratch/SKOR_TR.HEAD"
sed '/^\r$/q' "$scratch/$turkish" >"$header"
grep -q '857' "$header" || fail "$turkish: its first lines do not name code page 857"
shown_otherwise=$( (diff <(iconv -f CP437 -t UTF-8 "$header") <(iconv -f CP857 -t UTF-8 "$header") || true) |
    sed -n 's/^> //p' | tr -d '\r')
[ "$(wc -l <<<"$shown_otherwise")" = 1 ] ||
    fail "$turkish: its first lines read otherwise in 437 but for one line:"$'\n'"$shown_otherwise"
# The file's letters that 437 shows otherwise, one a line.
wrong_in_437=$(od -An -v -tx1 "$scratch/$turkish" | tr -s ' ' '\n' | grep '^[89a-f]' | sort -u |
    while read -r byte; do
        in_857=$(printf "\\x$byte" | iconv -f CP857 -t UTF-8)
        [ "$(printf "\\x$byte" | iconv -f CP437 -t UTF-8)" = "$in_857" ] || echo "$in_857"
    done | sort)
[ "$(tr -s ' ' '\n' <<<"$shown_otherwise" | sed '/^$/d' | sort)" = "$wrong_in_437" ] ||
    fail "$turkish: its first lines name '$shown_otherwise' as the letters 437 shows otherwise, the file has:"$'\n'"$wrong_in_437"
decoded="$scratch/SKOR_TR.UTF-8"
iconv -f CP857 -t UTF-8 "$scratch/$turkish" >"$decoded" || fail "$turkish is not code page 857"
for letter in ı ş ğ İ Ş Ğ ç ö ü; do
    grep -q "$letter" "$decoded" || fail "$turkish: no $letter in it, read as code page 857"
done
image="$(dirname "$zip_file")/SKOR.IMG"
for text in SKOR.TXT SKOR_TR.TXT; do
    MTOOLS_SKIP_CHECK=1 mcopy -n -i "$image" "::/$text" "$scratch/image-$text" || fail "SKOR.IMG has no $text"
    cmp -s "$scratch/image-$text" "$scratch/DOC/SKOR/$text" || fail "SKOR.IMG's $text is not SKOR.ZIP's"
done

lsm_version=$(tr -d '\r' <"$scratch/APPINFO/SKOR.LSM" | sed -n 's/^Version: *//p')
[ "$lsm_version" = "$version" ] || fail "LSM version '$lsm_version', CMake's '$version'"
for field in Begin3 Title: Version: Entered-date: Description: Summary: Keywords: Author: Maintained-by: Platforms: \
             Copying-policy: End; do
    tr -d '\r' <"$scratch/APPINFO/SKOR.LSM" | grep -q "^$field" || fail "LSM has no $field"
done
# FreeDOS's package lists show a package by its Description's first line:
# the line after it starts a field of its own, not a continuation.
after_description=$(tr -d '\r' <"$scratch/APPINFO/SKOR.LSM" | sed -n '/^Description:/{n;p;q}')
[[ $after_description =~ ^[A-Za-z-]+: ]] ||
    fail "the LSM's Description runs on to another line: $after_description"
cmp -s "$scratch/BIN/SKOR.COM" "$(dirname "$zip_file")/SKOR.COM" || fail "BIN/SKOR.COM is not the built SKOR.COM"

# The sources: the tree itself, with the date that the archive's rebuild
# takes, and the files the DOS program is built from.
sources="$scratch/SOURCE/SKOR/SOURCES.ZIP"
unzip -q "$sources" -d "$scratch/sources"
for file in CMakeLists.txt CMakePresets.json LICENSE app/main.cpp platform/dos/link.ld cmake/dos-toolchain.cmake; do
    [ -f "$scratch/sources/$file" ] || fail "SOURCES.ZIP has no $file"
done
grep -qx '[0-9][0-9]*' "$scratch/sources/SOURCE_DATE_EPOCH" || fail "SOURCES.ZIP has no SOURCE_DATE_EPOCH"
echo "SKOR.ZIP: layout, names, compression, texts, version and sources as they should be"
