#!/usr/bin/env python3
"""check_doc_sizes.py SOURCE_DIR DOS_BUILD_DIR: every size the docs state
of what the DOS build makes is the build's.

- docs/dos-build.md's table of budgets names every .COM the build makes,
  each with the budget its test checks it against (com_budgets.txt, which
  the DOS build's configure writes from cmake/com_budgets.cmake), and
  each size in the column of the g++ that built it (dos_compiler.txt) is
  the .COM's; a column for another g++ is not this build's to check;
- its "costs N bytes of each program" is what the start-up's CPU check
  takes in each .COM: the 8086 code up to its jle, and the refusal that the
  jle jumps to, through the "$" that ends its message;
- each "N.NN MB" that a manual or doc says SKOR.IMG is (1.44 MB: 1,440 KB
  of 1,024 bytes) is SKOR.IMG's size.
"""
import pathlib
import re
import sys

source, build = map(pathlib.Path, sys.argv[1:3])
failures = []

budgets, startups = {}, {}
for line in (build / "com_budgets.txt").read_text().splitlines():
    name, size, startup = line.split()
    budgets[name] = int(size)
    startups[name] = startup

dos_build = (source / "docs/dos-build.md").read_text()
# The table: | program | budget (bytes) | gcc 12 | gcc 14 | what it is |
header = re.search(r"^\| program \| budget \(bytes\) \|(.*)$", dos_build, re.M)
compilers = re.findall(r" (gcc \d+) \|", header[1]) if header else []
rows = re.findall(r"^\| `([A-Z]+\.COM)` \| (\d+) \|((?: \d+ \|)*)", dos_build, re.M)
stated = {name: int(budget) for name, budget, _ in rows}
if not header or not compilers:
    failures.append("docs/dos-build.md has no table of budgets with a column for each compiler's sizes")
if stated != budgets:
    failures.append(f"docs/dos-build.md gives the budgets {stated}, the build has {budgets}")

compiler_id, version = (build / "dos_compiler.txt").read_text().split()
column = f"gcc {version.split('.')[0]}" if compiler_id == "GNU" else None
sizes_note = f"no column for {compiler_id} {version}, whose sizes were not compared"
if column in compilers:
    sizes_note = f"the {column} sizes"
    for name, _, sizes in rows:
        shown = sizes.split("|")[compilers.index(column)].strip() if sizes.count("|") == len(compilers) else None
        size = (build / name).stat().st_size
        if shown != str(size):
            failures.append(f"docs/dos-build.md gives {name} as {shown} bytes with {column}; it is {size}")


def cpu_check_bytes(program):
    """The bytes of the CPU check in one .COM, or None when its start-up
    does not begin with the check as platform/dos/startup.cpp writes it."""
    code = program.read_bytes()
    # pushf; mov ax, 7000h; push ax; popf; pushf; pop ax; popf; and ah, F0h; jle
    if code[:13] != bytes.fromhex("9cb80070509d9c589d80e4f07e"):
        return None
    refusal = 14 + code[13]
    end = code.find(b"en az 386 islemci gerekli\r\n$", refusal)
    if end < 0:
        return None
    return 14 + end + len(b"en az 386 islemci gerekli\r\n$") - refusal


costs = re.findall(r"costs (\d+) bytes of each program", dos_build)
if len(costs) != 1:
    failures.append(f'docs/dos-build.md says "costs N bytes of each program" {len(costs)} times, not once')
for name in (name for name in budgets if startups[name] == "shared"):
    measured = cpu_check_bytes(build / name)
    if measured is None:
        failures.append(f"{name} does not begin with the CPU check")
    elif costs and measured != int(costs[0]):
        failures.append(f"docs/dos-build.md says the CPU check costs {costs[0]} bytes, in {name} it is {measured}")

image = (build / "SKOR.IMG").stat().st_size
docs = ["README.md", "README.tr.md", "docs/release.md", "packaging/SKOR.TXT.in", "packaging/SKOR_TR.TXT.in"]
found = 0
for doc in docs:
    text = (source / doc).read_text(encoding="utf-8")
    for size in re.findall(r"SKOR\.IMG`?[^.]{0,30}?\b(\d+[.,]\d\d) MB", text):
        found += 1
        if round(float(size.replace(",", ".")) * 1000) * 1024 != image:
            failures.append(f"{doc} says SKOR.IMG is {size} MB; it is {image} bytes")
if not found:
    failures.append(f"no size of SKOR.IMG found in {', '.join(docs)}")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
if failures:
    sys.exit(1)
print(f"doc sizes: the budgets of {', '.join(sorted(budgets))} and {sizes_note}, the CPU check's {costs[0]} bytes"
      f" in each on the shared start-up, and SKOR.IMG's size ({found} times) as the build has them")
