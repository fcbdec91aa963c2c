#!/usr/bin/env bash
# source_snapshot.sh SOURCE_DIR VERSION EPOCH STAGE [--tar FILE.tar.gz] [--zip FILE.zip]
#
# The program's complete sources, as a release hands them out: in a git
# checkout the tracked files, in an unpacked source archive every file but
# the build/ folder. They are staged under STAGE/skor-VERSION/ together
# with a SOURCE_DATE_EPOCH file holding EPOCH, which dates a rebuild from
# the archive as the checkout's commit dated this one. Then:
#   --tar: a gzipped tar of skor-VERSION/;
#   --zip: a zip of the tree's own paths, stored (the zip it goes into
#          compresses it).
# Both are the same bytes for the same files and EPOCH, whatever the
# folder, clock, time zone, locale or umask: fixed order, modes, owners and
# times, and no name or time in the gzip header.
set -euo pipefail
src=$(realpath "$1")
version=$2
epoch=$3
stage=$4
shift 4
tarball=""
zipfile=""
while (( $# > 0 )); do
    case "$1" in
        --tar) tarball=$(realpath -m "$2"); shift 2 ;;
        --zip) zipfile=$(realpath -m "$2"); shift 2 ;;
        *) echo "source_snapshot.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
export LC_ALL=C TZ=UTC

top=$(git -C "$src" rev-parse --show-toplevel 2>/dev/null || true)
if [ -n "$top" ] && [ "$(realpath "$top")" = "$src" ]; then
    mapfile -t files < <(git -C "$src" -c core.quotepath=off ls-files | sort)
else
    mapfile -t files < <(cd "$src" && find . -path ./build -prune -o -type f -print | sed 's|^\./||' \
                         | grep -vx SOURCE_DATE_EPOCH | sort)
fi

root="$stage/skor-$version"
rm -rf "$stage"
mkdir -p "$root"
for file in "${files[@]}"; do
    [ -f "$src/$file" ] || { echo "source_snapshot.sh: $file is listed but not there" >&2; exit 1; }
    mkdir -p "$root/$(dirname "$file")"
    cp "$src/$file" "$root/$file"
    if [ -x "$src/$file" ]; then chmod 755 "$root/$file"; else chmod 644 "$root/$file"; fi
done
echo "$epoch" >"$root/SOURCE_DATE_EPOCH"
chmod 644 "$root/SOURCE_DATE_EPOCH"
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -exec touch -h -d "@$epoch" {} +

if [ -n "$tarball" ]; then
    rm -f "$tarball"
    (cd "$stage" && find "skor-$version" | sort \
        | tar --format=gnu --no-recursion --owner=0 --group=0 --numeric-owner --mtime="@$epoch" -cf - -T -) \
        | gzip -9n >"$tarball"
fi
if [ -n "$zipfile" ]; then
    rm -f "$zipfile"
    (cd "$root" && find . -type f | sed 's|^\./||' | sort | zip -X -0 -q "$zipfile" -@)
fi
