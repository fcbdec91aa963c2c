#!/usr/bin/env bash
# check_release.sh: the release is the same bytes however and wherever it is
# built. It builds the release three times, each with another time zone,
# locale, umask, number of build jobs and clock date:
#   A  in this tree, as `cmake --workflow --preset dist` (build/dist/);
#   B  and C  from A's source archive, unpacked into two other folders
#      (C's with a space in its path), B's on another file system than
#      the tree's where the machine has one (a tmpfs, as /dev/shm is).
# Every file of the three build/dist/ folders must be identical (diffoscope
# shows where they are not). Then: SHA256SUMS lists every other file of the
# release and checks; the README's line for checking a download prints OK
# for each file of a DOS user's download (SKOR.ZIP, SKOR.IMG and the two
# manuals, which are SKOR.ZIP's) and FAILED for a damaged one; the source archive
# unpacks to skor-VERSION/ alone, and in it the dos preset builds the
# SKOR.COM of SKOR.ZIP and the release preset builds a skor that prints
# the README's example;
# SKOR.ZIP's SOURCE/SKOR/SOURCES.ZIP holds the files of the source archive;
# the Debian package passes check_deb.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
version=$(sed -n 's/^project(skor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
scratch=$(mktemp -d)
elsewhere_scratch=
trap 'rm -rf "$scratch" ${elsewhere_scratch:+"$elsewhere_scratch"}' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=readme_blocks.sh
source tests/packaging/readme_blocks.sh

# A Turkish locale, whose case rules (i and dotted I) trip up programs that
# lower or upper names; made here, as the machine may have none installed.
locales="$scratch/locales"
mkdir -p "$locales"
localedef -i tr_TR -f UTF-8 "$locales/tr_TR.UTF-8" 2>/dev/null || [ -d "$locales/tr_TR.UTF-8" ] \
    || fail "cannot make the tr_TR.UTF-8 locale (the locales package)"

# file_system FOLDER: the type and block size of FOLDER's file system, the
# two things of it that have reached a package before (cpack's sum of
# st_size, which for a folder is the file system's).
file_system() { stat -f -c '%T, %S-byte blocks' "$1"; }

# build_release LABEL TREE TZ LOCALE UMASK JOBS CLOCK: the dist workflow in
# TREE, under faketime's CLOCK ("+0d" for the real one).
build_release() {
    local label=$1 tree=$2 zone=$3 locale=$4 mask=$5 jobs=$6 clock=$7 start=$SECONDS
    echo "-- release $label in $tree ($(file_system "$tree")): TZ=$zone LC_ALL=$locale umask $mask, $jobs jobs, clock $clock"
    (
        cd "$tree"
        umask "$mask"
        env TZ="$zone" LC_ALL="$locale" LANG="$locale" LOCPATH="$locales" CMAKE_BUILD_PARALLEL_LEVEL="$jobs" \
            faketime -f "$clock" cmake --workflow --preset dist >"$scratch/$label.log" 2>&1
    ) || { tail -n 40 "$scratch/$label.log"; fail "release $label did not build"; }
    echo "   $(( SECONDS - start )) s"
}

build_release A "$root" UTC C 022 "${SKOR_JOBS:-$(nproc)}" +0d
dist="$root/build/dist"
tarball="$dist/skor-$version.tar.gz"
[ -f "$tarball" ] || fail "no skor-$version.tar.gz in build/dist"

# The other two builds' trees, unpacked at different depths.
# C's path holds a space, as a user's folder may. B's is on another file
# system than the tree's: /dev/shm (a tmpfs on Debian) or the temporary
# folder (a tmpfs on Debian 13), whichever is first.
for place in /dev/shm "${TMPDIR:-/tmp}"; do
    if [ -d "$place" ] && [ -w "$place" ] && [ "$(file_system "$place")" != "$(file_system "$root")" ]; then
        elsewhere_scratch=$(mktemp -d -p "$place")
        break
    fi
done
if [ -z "$elsewhere_scratch" ]; then
    [ "${SKOR_STRICT:-0}" != 1 ] ||
        fail "no file system here but the tree's ($(file_system "$root")) for one of the releases (SKOR_STRICT=1)"
    echo "-- note: /dev/shm and ${TMPDIR:-/tmp} are on the tree's file system ($(file_system "$root")): all three releases are built on it"
    elsewhere_scratch=$(mktemp -d)
fi
declare -A tree=([B]="$elsewhere_scratch/B/here" [C]="$scratch/C/with space/down")
for label in B C; do
    mkdir -p "${tree[$label]}"
    tar -xzf "$tarball" -C "${tree[$label]}"
    tree[$label]+="/skor-$version"
done
build_release B "${tree[B]}" Pacific/Kiritimati tr_TR.UTF-8 077 1 +400d
build_release C "${tree[C]}" America/St_Johns C.UTF-8 002 3 +1100d

echo "-- comparing the three releases"
names=$(cd "$dist" && ls -A)
differ=0
for label in B C; do
    other="${tree[$label]}/build/dist"
    [ "$(cd "$other" && ls -A)" = "$names" ] || fail "release $label holds $(cd "$other" && ls -A | xargs)"
    for name in $names; do
        if ! cmp -s "$dist/$name" "$other/$name"; then
            echo "$name differs between A and $label:"
            diffoscope --text - "$dist/$name" "$other/$name" | head -n 80 || true
            differ=1
        fi
    done
done
(( differ == 0 )) || fail "the releases differ"
echo "   identical: $(echo $names)"

(cd "$dist" && sha256sum -c --strict SHA256SUMS) || fail "sha256sum -c SHA256SUMS"
listed=$(sed 's/^[0-9a-f]\{64\}  //' "$dist/SHA256SUMS" | LC_ALL=C sort)
[ "$listed" = "$(grep -vx SHA256SUMS <<<"$names" | LC_ALL=C sort)" ] ||
    fail "SHA256SUMS lists:"$'\n'"$listed"$'\n'"the release holds:"$'\n'"$names"

echo "-- the DOS manuals, and checking a DOS user's download as the READMEs say"
for manual in SKOR.TXT SKOR_TR.TXT; do
    unzip -p "$dist/SKOR.ZIP" "DOC/SKOR/$manual" | cmp -s - "$dist/$manual" ||
        fail "the release's $manual is not SKOR.ZIP's DOC/SKOR/$manual"
done
# The Turkish README may word its comments in Turkish; its command is the same.
readme_block README.md checksums >"$scratch/checksums.run"
readme_block README.tr.md checksums >"$scratch/checksums.tr"
diff <(sed 's/[[:space:]]*#.*$//' "$scratch/checksums.run") <(sed 's/[[:space:]]*#.*$//' "$scratch/checksums.tr") \
    >/dev/null || fail "README.tr.md's checksum step is not README.md's"
download="$scratch/download"
mkdir "$download"
cp "$dist/SKOR.ZIP" "$dist/SKOR.IMG" "$dist/SKOR.TXT" "$dist/SKOR_TR.TXT" "$dist/SHA256SUMS" "$download/"
# check_download: the README's step in the download's folder, its output
# and its status on the last line.
check_download() {
    local status=0 out
    out=$(cd "$download" && bash -euo pipefail "$scratch/checksums.run" 2>&1 </dev/null) || status=$?
    printf '%s\nstatus %s\n' "$out" "$status"
}
want=$'SKOR.IMG: OK\nSKOR.ZIP: OK\nSKOR.TXT: OK\nSKOR_TR.TXT: OK\nstatus 0'
got=$(check_download)
[ "$got" = "$want" ] || fail "the README's check of SKOR.ZIP, SKOR.IMG and the manuals printed:"$'\n'"$got"
sed 's/^/   /' <<<"$got"
# The same with a byte of the floppy changed: the step must say so.
byte=$(od -An -tu1 -j 512 -N 1 "$download/SKOR.IMG")
# shellcheck disable=SC2059
printf "\\$(printf %03o $(( (byte + 1) % 256 )))" | dd of="$download/SKOR.IMG" bs=1 seek=512 conv=notrunc status=none
got=$(check_download)
grep -qx 'SKOR.IMG: FAILED' <<<"$got" && [ "$(tail -n 1 <<<"$got")" = "status 1" ] ||
    fail "with SKOR.IMG damaged, the README's check printed:"$'\n'"$got"
echo "   and with a byte of SKOR.IMG changed: SKOR.IMG: FAILED, status 1"

echo "-- the source archive"
outside=$(tar -tzf "$tarball" | grep -v "^skor-$version/" || true)
[ -z "$outside" ] || fail "entries outside skor-$version/: $outside"
tar -tzf "$tarball" | grep -q -e '^skor-[^/]*/\.git/' -e '^skor-[^/]*/build/' && fail "the archive holds .git or build/"
unpacked="$scratch/archive"
mkdir -p "$unpacked"
tar -xzf "$tarball" -C "$unpacked"
(
    cd "$unpacked/skor-$version"
    cmake --preset dos >/dev/null && cmake --build --preset dos >/dev/null
    cmake --preset release >/dev/null && cmake --build --preset release >/dev/null
) || fail "the dos or release preset does not build in the source archive"
unzip -p "$dist/SKOR.ZIP" BIN/SKOR.COM >"$scratch/SKOR.COM"
cmp "$scratch/SKOR.COM" "$unpacked/skor-$version/build/dos/SKOR.COM" \
    || fail "the dos preset in the source archive builds another SKOR.COM than SKOR.ZIP's"
example="$scratch/example"
cmake -DDIR="$example" -P cmake/example.cmake
out=$(cd "$example" && "$unpacked/skor-$version/build/release/skor" </dev/null) ||
    fail "the source archive's skor ended with status $?"
[ "$out" = "$(readme_example README.md)" ] || fail "the source archive's skor printed:"$'\n'"$out"
echo "   unpacks to skor-$version/; its dos preset builds SKOR.ZIP's SKOR.COM, its release preset a skor that runs"

echo "-- SKOR.ZIP's sources"
unzip -p "$dist/SKOR.ZIP" SOURCE/SKOR/SOURCES.ZIP >"$scratch/SOURCES.ZIP"
mkdir -p "$scratch/inner" "$scratch/outer"
unzip -q "$scratch/SOURCES.ZIP" -d "$scratch/inner"
tar -xzf "$tarball" -C "$scratch/outer"
diff -r "$scratch/inner" "$scratch/outer/skor-$version" || fail "SOURCES.ZIP and the source archive differ"
echo "   SOURCES.ZIP holds the files of skor-$version.tar.gz"

echo "-- the Debian package of the release"
bash tests/packaging/check_deb.sh "$dist/skor_${version}-1_amd64.deb" "$version"

(cd "$dist" && for name in $names; do printf '  %-22s %8d bytes\n' "$name" "$(stat -c %s "$name")"; done)
echo "reproducible: $(echo $names | wc -w) files identical in 3 builds"
