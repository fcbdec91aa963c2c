#!/usr/bin/env bash
# check_readme_steps.sh SOURCE_DIR [DOS_DIR]: runs the Linux steps that
# README.md gives, as it gives them, in a fresh copy of the sources: the
# quick start, the example's output, the install from source and its
# removal, the first try on files of one's own, and, with DOS_DIR (a DOS
# build's folder of SKOR.IMG and SKOR.ZIP), the emulator's floppies made
# with the release's files and those of ../shared beside the sources.
# README.tr.md must give the same steps, word for word. A step is the
# indented block after a line `<!-- test: NAME -->`. (The full floppy's
# lines and qemu's are run by the DOS suites, which start FreeDOS on it.)
#
# The quick start's apt-get line is checked, not run: each package it names
# must be installed. The install goes into two scratch prefixes in turn
# (each given by --prefix), each holding a file and a folder of its own
# beforehand; after the one removal both must be exactly as they were.
# Between them, the README's command for the Turkish page shows it whole
# under LANG=C, where a plain man loses its Turkish letters.
set -euo pipefail
source_dir=$(realpath "$1")
dos_dir=${2:+$(realpath "$2")}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=readme_blocks.sh
source "$(dirname "$0")/readme_blocks.sh"

# The Turkish README may word its comments in Turkish; its commands are the
# same.
strip_comments() { sed 's/[[:space:]]*#.*$//' "$1"; }
for step in quick-start example-output install turkish-page remove try dos-floppies dos-install-floppy; do
    readme_block "$source_dir/README.md" "$step" >"$scratch/$step"
    readme_block "$source_dir/README.tr.md" "$step" >"$scratch/$step.tr"
    diff <(strip_comments "$scratch/$step") <(strip_comments "$scratch/$step.tr") >/dev/null ||
        fail "README.tr.md's step $step is not README.md's:"$'\n'"$(diff "$scratch/$step" "$scratch/$step.tr")"
done

# The sources as a new clone has them: no build folder.
src="$scratch/src"
mkdir "$src"
tar -C "$source_dir" --exclude=./build -cf - . | tar -C "$src" -xf -

# run_step NAME [DIR]: each line of the step, in the copy (or in its folder
# DIR), under bash with errexit.
run_step() {
    echo "\$ (README: $1)"
    sed 's/^/    /' "$scratch/$1"
    (cd "$src/${2:-.}" && bash -euo pipefail "$scratch/$1.run") </dev/null
}

echo "-- the quick start"
for package in $(grep '^apt-get ' "$scratch/quick-start" | grep -o 'install -y .*' | cut -d' ' -f3-); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        fail "the quick start installs $package, which is not installed here"
done
grep -v '^apt-get ' "$scratch/quick-start" >"$scratch/quick-start.run"
run_step quick-start >"$scratch/quick-start.out" 2>&1 ||
    fail "the quick start failed:"$'\n'"$(tail -n 30 "$scratch/quick-start.out")"
# The example's lines stand together in the output, as the README shows them.
if ! awk 'NR == FNR { want[++n] = $0; next } { out[++m] = $0 }
          END {
              for (i = 1; i + n - 1 <= m; i++) {
                  for (k = 1; k <= n && out[i + k - 1] == want[k]; k++) {}
                  if (k > n) exit 0
              }
              exit 1
          }' "$scratch/example-output" "$scratch/quick-start.out"; then
    fail "the example's output is not the README's:"$'\n'"$(cat "$scratch/example-output")"$'\n'"the quick start printed:"$'\n'"$(tail -n 16 "$scratch/quick-start.out")"
fi
sed -n '/ 10000$/,/bytes 6 and 7/p' "$scratch/quick-start.out"

echo "-- two installs, into two scratch prefixes, and one removal"
# Each prefix holds a file and folders of its own beforehand; the one
# removal must leave both exactly as they were.
prefixes=("$scratch/prefix-1" "$scratch/prefix-2")
for prefix in "${prefixes[@]}"; do
    mkdir -p "$prefix/bin" "$prefix/share/man/man1"
    echo 'not ours' >"$prefix/bin/other"
done
listing() { (cd "$scratch" && find prefix-1 prefix-2 | LC_ALL=C sort); }
listing >"$scratch/before"
# man_finds [VAR=VALUE...]: where man finds the English page and the
# Turkish one, with no MANPATH but the one given.
man_finds() {
    local how
    for how in "" "-L tr"; do
        # shellcheck disable=SC2086
        env -u MANPATH -u LANGUAGE LC_ALL=C.UTF-8 "$@" man -w $how skor 2>/dev/null || true
    done
}
echo "find before the installs:"; sed 's/^/    /' "$scratch/before"

sed 's|$| --prefix "$SKOR_PREFIX"|' "$scratch/install" >"$scratch/install.run"
for prefix in "${prefixes[@]}"; do
    SKOR_PREFIX=$prefix run_step install >"$scratch/install.out" 2>&1 ||
        fail "the install into $prefix failed:"$'\n'"$(cat "$scratch/install.out")"
    for file in bin/skor share/man/man1/skor.1.gz share/man/tr/man1/skor.1.gz share/doc/skor/copyright; do
        [ -f "$prefix/$file" ] || fail "the install into $prefix left out $file"
    done
    [ ! -e "$prefix/share/doc/skor/changelog.Debian.gz" ] || fail "the install put the Debian changelog in place"
    bash "$source_dir/tests/packaging/check_man_pages.sh" "$prefix"
    # man finds both pages under a prefix of its own only by the PATH or
    # MANPATH, as the README says.
    pages=$(printf '%s\n' "$prefix/share/man/man1/skor.1.gz" "$prefix/share/man/tr/man1/skor.1.gz")
    [ "$(man_finds PATH="$prefix/bin:$PATH")" = "$pages" ] ||
        fail "with $prefix/bin on the PATH man finds:"$'\n'"$(man_finds PATH="$prefix/bin:$PATH")"
    [ "$(man_finds MANPATH="$prefix/share/man")" = "$pages" ] ||
        fail "with MANPATH=$prefix/share/man man finds:"$'\n'"$(man_finds MANPATH="$prefix/share/man")"
    ! man_finds | grep -qF "$prefix/" || fail "man finds the pages in $prefix with neither PATH nor MANPATH set for it"
done
# The Turkish page whole whatever the locale, as the README's command
# shows it: here under LANG=C, where a plain `man -L tr skor` loses the
# Turkish letters.
cp "$scratch/turkish-page" "$scratch/turkish-page.run"
page_header='Kullanıcı Komutları'
(unset LC_ALL LANGUAGE; export LANG=C MANPATH="${prefixes[0]}/share/man"; run_step turkish-page) \
    >"$scratch/turkish-page.out" 2>&1 || fail "the Turkish page's command failed:"$'\n'"$(cat "$scratch/turkish-page.out")"
grep -q "$page_header" "$scratch/turkish-page.out" ||
    fail "the README's command does not show the Turkish page whole:"$'\n'"$(head -n 8 "$scratch/turkish-page.out")"
echo "-- the Turkish page under LANG=C"
sed -n '1,2p' "$scratch/turkish-page.out"
grep "$page_header" "$scratch/turkish-page.out"
if env -u LC_ALL -u LANGUAGE LANG=C MANPATH="${prefixes[0]}/share/man" man -L tr skor 2>/dev/null | grep -q "$page_header"; then
    fail "under LANG=C man -L tr skor shows the Turkish letters: the README says it loses them"
fi
echo "find after the installs:"; listing | sed 's/^/    /'
record=$src/build/release/install_files.txt
grep -qvE "^($scratch/prefix-1|$scratch/prefix-2)/" "$record" &&
    fail "the install record names a path outside the prefixes:"$'\n'"$(cat "$record")"

cp "$scratch/remove" "$scratch/remove.run"
run_step remove >"$scratch/remove.out" 2>&1 || fail "the removal failed:"$'\n'"$(cat "$scratch/remove.out")"
echo "find after the removal:"; listing | sed 's/^/    /'
listing | diff "$scratch/before" - >/dev/null ||
    fail "the removal did not leave both prefixes as they were:"$'\n'"$(listing | diff "$scratch/before" -)"
# Again, with nothing recorded: status 2 and what it misses.
status=0
run_step remove >"$scratch/remove-again.out" 2>&1 || status=$?
{ [ "$status" = 2 ] && grep -q 'nothing to remove: ' "$scratch/remove-again.out"; } ||
    fail "a removal with nothing recorded ended with status $status:"$'\n'"$(cat "$scratch/remove-again.out")"
echo "a second removal, with nothing recorded: status 2 and \"nothing to remove: ...\""

echo "-- a first try on files of one's own"
cp "$scratch/try" "$scratch/try.run"
mkdir "$scratch/tmp"
TMPDIR="$scratch/tmp" run_step try >"$scratch/try.out" 2>&1 || fail "the first try failed:"$'\n'"$(cat "$scratch/try.out")"
[ "$(sed -n '/^ 10000$/,$p' "$scratch/try.out")" = "$(readme_example "$source_dir/README.md")" ] ||
    fail "the first try printed:"$'\n'"$(cat "$scratch/try.out")"
echo "-- the emulator's floppies"
shared=$source_dir/../shared
boot_floppy=$shared/freedos/freedos722.img
fdinst=$shared/fdinst/FDINST16.EXE
missing=()
for need in "$dos_dir/SKOR.IMG" "$dos_dir/SKOR.ZIP" "$boot_floppy" "$fdinst"; do
    [ -n "$dos_dir" ] && [ -f "$need" ] || missing+=("$need")
done
for program in mformat mcopy; do
    command -v "$program" >/dev/null || missing+=("$program (mtools)")
done
floppies=false
if [ "${#missing[@]}" -gt 0 ]; then
    [ "${SKOR_STRICT:-0}" != 1 ] || fail "the emulator's floppies need: ${missing[*]}"
    echo "the emulator's floppies: skipped: ${missing[*]}"
else
    # The release's files where the release command puts them, and the
    # copy's ../shared the one beside the sources.
    mkdir -p "$src/build/dist"
    cp "$dos_dir/SKOR.IMG" "$dos_dir/SKOR.ZIP" "$src/build/dist/"
    ln -s "$(realpath "$shared")" "$scratch/shared"
    cp "$scratch/dos-floppies" "$scratch/dos-floppies.run"
    run_step dos-floppies >"$scratch/dos-floppies.out" 2>&1 ||
        fail "the emulator's floppies failed:"$'\n'"$(cat "$scratch/dos-floppies.out")"
    try=$src/build/try
    cmp -s "$try/SKOR.IMG" "$dos_dir/SKOR.IMG" || fail "build/try/SKOR.IMG is not the release's"
    cmp -s "$try/FDBOOT.IMG" "$boot_floppy" || fail "build/try/FDBOOT.IMG is not the boot floppy"
    [ "$(stat -c %A "$try/FDBOOT.IMG" | cut -c3)" = w ] || fail "qemu may not write to FDBOOT.IMG"
    cp "$scratch/dos-install-floppy" "$scratch/dos-install-floppy.run"
    run_step dos-install-floppy build/try >"$scratch/dos-install-floppy.out" 2>&1 ||
        fail "the install floppy failed:"$'\n'"$(cat "$scratch/dos-install-floppy.out")"
    mkdir "$scratch/install-floppy"
    MTOOLS_SKIP_CHECK=1 mcopy -i "$try/INSTALL.IMG" ::/SKOR.ZIP ::/FDINST16.EXE "$scratch/install-floppy/"
    cmp -s "$scratch/install-floppy/SKOR.ZIP" "$dos_dir/SKOR.ZIP" || fail "INSTALL.IMG's SKOR.ZIP is not the release's"
    cmp -s "$scratch/install-floppy/FDINST16.EXE" "$fdinst" || fail "INSTALL.IMG's FDINST16.EXE is not ../shared's"
    MTOOLS_SKIP_CHECK=1 mdir -b -i "$try/INSTALL.IMG" ::/ | sed 's/^/    /'
    floppies=true
fi

echo "README steps: the quick start, its example, two installs with man finding their pages, the removal and a second one with nothing recorded, the Turkish page under LANG=C and the first try ran as written"
if [ "$floppies" = true ]; then
    echo "README steps: the emulator's floppies made as written: SKOR.IMG and FDBOOT.IMG in build/try, INSTALL.IMG with SKOR.ZIP and FDINST16.EXE"
fi
