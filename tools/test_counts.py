#!/usr/bin/env python3
"""test_counts.py REPORT [GTEST_DIR]: the tests of one test run, counted
from the reports the runners wrote, for tools/check.

REPORT is ctest's JUnit report (--output-junit) or a gtest XML report
(--gtest_output=xml). In ctest's, an entry is one test, unless GTEST_DIR
holds a gtest report named for it (ENTRY.xml, which a DOS suite writes):
then its tests count one by one.

Prints one line for each thing found, a word and its value:
  passed N / failed N / skipped N   the counts
  failed_test NAME                  a failed test, as --gtest_filter takes it
  skip_reason TEXT                  why a test was skipped, each once
  skip_detail TEXT                  a line more about it, each once
A gtest skip message is the file and line of the skip, then its reasons on
one line, apart by "; ", then any lines more.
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
        self.reasons = []
        self.details = []

    def add(self, name, outcome):
        if outcome == "failed":
            self.failed.append(name)
        elif outcome == "skipped":
            self.skipped += 1
        else:
            self.passed += 1

    def add_skip_message(self, message):
        lines = message.split("\n")[1:]
        for reason in (lines[0].split("; ") if lines else []):
            if reason and reason not in self.reasons:
                self.reasons.append(reason)
        for detail in lines[1:]:
            if detail and detail not in self.details:
                self.details.append(detail)


def gtest_tests(report, counts):
    for test in ElementTree.parse(report).getroot().iter("testcase"):
        skip = test.find("skipped")
        if test.find("failure") is not None:
            outcome = "failed"
        elif skip is not None or test.get("result") == "skipped":
            outcome = "skipped"
        else:
            outcome = "passed"
        counts.add(f"{test.get('classname')}.{test.get('name')}", outcome)
        if skip is not None:
            counts.add_skip_message(skip.get("message") or "")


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


def main(report, gtest_dir=None):
    counts = Counts()
    if ElementTree.parse(report).getroot().tag == "testsuites":
        gtest_tests(report, counts)
    else:
        ctest_entries(report, gtest_dir, counts)
    print(f"passed {counts.passed}")
    print(f"failed {len(counts.failed)}")
    print(f"skipped {counts.skipped}")
    for name in counts.failed:
        print(f"failed_test {name}")
    for reason in counts.reasons:
        print(f"skip_reason {reason}")
    for detail in counts.details:
        print(f"skip_detail {detail}")
    return 0


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
