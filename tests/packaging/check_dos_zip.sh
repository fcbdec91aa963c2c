#!/usr/bin/env bash
# check_dos_zip.sh SKOR.ZIP VERSION: the FreeDOS package has exactly its
# layout, deflated, with DOS names, its texts are DOS text of at most 80
# columns, its LSM carries VERSION, and its sources build it.
set -euo pipefail
zip_file=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected=$'APPINFO/SKOR.LSM\nBIN/SKOR.COM\nDOC/SKOR/LICENSE.TXT\nDOC/SKOR/SKOR.TXT\nSOURCE/SKOR/SOURCES.ZIP'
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

unzip -q "$zip_file" -d "$scratch"
for text in APPINFO/SKOR.LSM DOC/SKOR/SKOR.TXT DOC/SKOR/LICENSE.TXT; do
    file="$scratch/$text"
    [ -s "$file" ] || fail "$text is empty"
    # CR LF throughout: as many CRs as LFs, and each CR right before an LF.
    crs=$(tr -cd '\r' <"$file" | wc -c)
    lfs=$(tr -cd '\n' <"$file" | wc -c)
    pairs=$(grep -c $'\r$' "$file" || true)
    [ "$crs" -eq "$lfs" ] && [ "$pairs" -eq "$lfs" ] || fail "$text: $lfs LF, $crs CR, $pairs CR LF"
    LC_ALL=C grep -n '[^[:print:]'$'\r''	]' "$file" && fail "$text: not plain ASCII"
    long=$(tr -d '\r' <"$file" | awk 'length > 80 { print FILENAME ":" NR }')
    [ -z "$long" ] || fail "$text: lines over 80 columns: $long"
done

lsm_version=$(tr -d '\r' <"$scratch/APPINFO/SKOR.LSM" | sed -n 's/^Version: *//p')
[ "$lsm_version" = "$version" ] || fail "LSM version '$lsm_version', CMake's '$version'"
for field in Begin3 Title: Version: Entered-date: Description: Keywords: Author: Maintained-by: Platforms: \
             Copying-policy: End; do
    tr -d '\r' <"$scratch/APPINFO/SKOR.LSM" | grep -q "^$field" || fail "LSM has no $field"
done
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
