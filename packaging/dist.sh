#!/usr/bin/env bash
# dist.sh SOURCE_DIR BUILD_DIR VERSION EPOCH DIST_DIR
#
# The whole release, into DIST_DIR and nothing else there: SKOR.ZIP and
# SKOR.IMG from a DOS build of its own (refused when its SKOR.COM is over
# its budget), the two DOS manuals as that build puts them into both (so a
# DOS user can check a manual read on its own against SHA256SUMS), the
# Debian package from BUILD_DIR (a host build with Debian's flags), the
# source archive, and SHA256SUMS.
# Every date inside them is EPOCH.
set -euo pipefail
src=$(realpath "$1")
build=$(realpath "$2")
version=$3
epoch=$4
dist=$(realpath -m "$5")
work="$build/dist-work"
export SOURCE_DATE_EPOCH=$epoch

rm -rf "$work"
mkdir -p "$work"

echo "-- the source archive"
bash "$src/packaging/source_snapshot.sh" "$src" "$version" "$epoch" "$work/sources" --tar "$work/skor-$version.tar.gz"

echo "-- the DOS programs and packages"
cmake -S "$src" --preset dos -B "$work/dos" >"$work/dos-configure.log"
cmake --build "$work/dos" --target all dos_package
# A SKOR.COM over its budget builds (its test com_size_SKOR fails), but
# no release holds one.
cmake -DFILE="$work/dos/SKOR.COM" -P "$src/cmake/check_size.cmake" ||
    { echo "dist.sh: no release with a SKOR.COM over its budget" >&2; exit 1; }

echo "-- the Debian package"
# cpack makes the package's folders with the umask's modes.
(umask 022 && cd "$build" && cpack -B "$work/deb")

rm -rf "$dist"
mkdir -p "$dist"
deb="skor_${version}-1_amd64.deb"
manuals="$work/dos/dos-package/DOC/SKOR"
cp "$work/dos/SKOR.ZIP" "$work/dos/SKOR.IMG" "$manuals/SKOR.TXT" "$manuals/SKOR_TR.TXT" "$work/deb/$deb" \
    "$work/skor-$version.tar.gz" "$dist/"
(cd "$dist" && sha256sum SKOR.IMG SKOR.ZIP SKOR.TXT SKOR_TR.TXT "skor-$version.tar.gz" "$deb" >SHA256SUMS)
echo "-- the release, in $dist:"
(cd "$dist" && ls -l && cat SHA256SUMS)
