#!/usr/bin/env bash
# check_release.sh: the release is the same bytes however and wherever it is
# built. It builds the release three times, each with another time zone,
# locale, umask, number of build jobs and clock date:
#   A  in this tree, as `cmake --workflow --preset dist` (build/dist/);
#   B  and C  from A's source archive, unpacked into two other folders
#      (C's with a space in its path).
# Every file of the three build/dist/ folders must be identical (diffoscope
# shows where they are not). Then: SHA256SUMS checks; the source archive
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
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=readme_blocks.sh
source tests/packaging/readme_blocks.sh

# A Turkish locale, whose case rules (i and dotted I) trip up programs that
# lower or upper names; made here, as the machine may have none installed.
locales="$scratch/locales"
mkdir -p "$locales"
localedef -i tr_TR -f UTF-8 "$locales/tr_TR.UTF-8" 2>/dev/null || [ -d "$locales/tr_TR.UTF-8" ] \
    || fail "cannot make the tr_TR.UTF-8 locale (the locales package)"

# build_release LABEL TREE TZ LOCALE UMASK JOBS CLOCK: the dist workflow in
# TREE, under faketime's CLOCK ("+0d" for the real one).
build_release() {
    local label=$1 tree=$2 zone=$3 locale=$4 mask=$5 jobs=$6 clock=$7 start=$SECONDS
    echo "-- release $label in $tree: TZ=$zone LC_ALL=$locale umask $mask, $jobs jobs, clock $clock"
    (
        cd "$tree"
        umask "$mask"
        env TZ="$zone" LC_ALL="$locale" LANG="$locale" LOCPATH="$locales" CMAKE_BUILD_PARALLEL_LEVEL="$jobs" \
            faketime -f "$clock" cmake --workflow --preset dist >"$scratch/$label.log" 2>&1
    ) || { tail -n 40 "$scratch/$label.log"; fail "release $label did not build"; }
    echo "   $(( SECONDS - start )) s"
}

build_release A "$root" UTC C 022 "$(nproc)" +0d
dist="$root/build/dist"
tarball="$dist/skor-$version.tar.gz"
[ -f "$tarball" ] || fail "no skor-$version.tar.gz in build/dist"

# The other two builds' trees, unpacked at different depths.
# C's path holds a space, as a user's folder may.
declare -A tree=([B]="$scratch/B/here" [C]="$scratch/C/with space/down")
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
[ "$(wc -l <"$dist/SHA256SUMS")" -eq 4 ] || fail "SHA256SUMS should list the four artefacts"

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
