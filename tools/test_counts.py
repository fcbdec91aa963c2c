#!/usr/bin/env python3
"""test_counts.py REPORT [GTEST_DIR]
test_counts.py --notes [--skip TEXT]... [REPORT GTEST_DIR]...

The tests of test runs, read from the reports the runners wrote, for
tools/check. REPORT is ctest's JUnit report (--output-junit) or a gtest XML
report (--gtest_output=xml). In ctest's, an entry is one test, unless
GTEST_DIR holds a gtest report named for it (ENTRY.xml, which a DOS suite
writes): then its tests count one by one. GTEST_DIR may be "".

The first form counts one run, a word and its value a line:
  passed N / failed N / skipped N   the counts
  failed_test NAME                  a failed test, as --gtest_filter takes it

The second prints, for the summary, what the tests of all the runs given
recorded of their needs (tests/dos/needs.hpp), each line once: a test's
property missing_NEED under "skipped for want of:", after it each TEXT given
with --skip (a step's own skip), and other_bytes_NEED under "run on test
data other than the CI's:".
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree


class Counts:
    def __init__(self):
        self.passed = 0
        self.failed = []
        self.skipped = 0
        self.missing = []
        self.other_bytes = []

    def add(self, name, outcome):
        if outcome == "failed":
            self.failed.append(name)
        elif outcome == "skipped":
            self.skipped += 1
        else:
            self.passed += 1

    def add_properties(self, test):
        for prop in test.iter("property"):
            name, value = prop.get("name") or "", prop.get("value") or ""
            for prefix, lines in (("missing_", self.missing), ("other_bytes_", self.other_bytes)):
                line = f"{name[len(prefix):]}: {value}"
                if name.startswith(prefix) and line not in lines:
                    lines.append(line)


def gtest_tests(report, counts):
    for test in ElementTree.parse(report).getroot().iter("testcase"):
        if test.find("failure") is not None:
            outcome = "failed"
        elif test.find("skipped") is not None or test.get("result") == "skipped":
            outcome = "skipped"
        else:
            outcome = "passed"
        counts.add(f"{test.get('classname')}.{test.get('name')}", outcome)
        counts.add_properties(test)


def ctest_entries(report, gtest_dir, counts):
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        entry = case.get("name")
        if case.find("failure") is not None or case.get("status") == "fail":
            outcome = "failed"
        elif case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
            outcome = "skipped"
        else:
            outcome = "passed"
        own = os.path.join(gtest_dir, entry + ".xml") if gtest_dir else ""
        if not os.path.exists(own):
            # gtest_discover_tests names a value-parameterised test with its
            # parameter after "  # GetParam() = ".
            counts.add(re.sub(r"\s+# (GetParam\(\)|TypeParam) = .*$", "", entry), outcome)
            continue
        failed_before = len(counts.failed)
        gtest_tests(own, counts)
        # An entry that failed with none of its tests failing (it crashed, or
        # ran out of time) is a failure of its own.
        if outcome == "failed" and len(counts.failed) == failed_before:
            counts.failed.append(f"{entry} (the ctest entry: see its log)")


def read(report, gtest_dir, counts):
    if ElementTree.parse(report).getroot().tag == "testsuites":
        gtest_tests(report, counts)
    else:
        ctest_entries(report, gtest_dir, counts)


def count(report, gtest_dir=None):
    counts = Counts()
    read(report, gtest_dir, counts)
    print(f"passed {counts.passed}")
    print(f"failed {len(counts.failed)}")
    print(f"skipped {counts.skipped}")
    for name in counts.failed:
        print(f"failed_test {name}")


def notes(args):
    skips = []
    while args[:1] == ["--skip"] and len(args) >= 2:
        skips.append(args[1])
        args = args[2:]
    if len(args) % 2 != 0:
        sys.exit(__doc__)
    counts = Counts()
    for report, gtest_dir in zip(args[::2], args[1::2]):
        read(report, gtest_dir, counts)
    for title, lines in (("skipped for want of:", counts.missing + skips),
                         ("run on test data other than the CI's:", counts.other_bytes)):
        if lines:
            print(title)
            for line in lines:
                print(f"  {line}")


def main(args):
    if args[:1] == ["--notes"]:
        notes(args[1:])
    elif len(args) in (1, 2):
        count(*args)
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
