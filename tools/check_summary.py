#!/usr/bin/env python3
"""check_summary.py STEPS: the summary at the end of tools/check.

STEPS is the file in which tools/check records its steps, one a line, their
fields apart by tabs: the step's name, its seconds, its exit status (empty
for a step not run), what it says of itself, and for a step that ran ctest
the paths of ctest's JUnit report, the folder of the gtest suites' own
reports and the file of other test data the build runs on.

A ctest entry that is a gtest suite of many tests (a DOS suite) wrote its
own report, named for the entry, into the folder: its tests count one by
one. Any other entry is one test (a test that gtest_discover_tests made, or
a check such as package_zip). A skipped suite says on its output, which the
JUnit report holds, what it missed.

Prints the table of the steps, each failed test a line as it would be typed
into --gtest_filter, and a last line: `all passed[, N skipped (reasons)]`,
`failed: STEP`, or `stopped during: STEP`. Exits 0.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

MISSING_MARK = "DOS suite misses"


class Counts:
    def __init__(self):
        self.passed = 0
        self.failed = []
        self.skipped = 0
        self.missing = []  # (need, what, details), each once
        self.skip_reasons = []  # what a test gave as its reason to skip, each once

    def add(self, name, outcome):
        if outcome == "failed":
            self.failed.append(name)
        elif outcome == "skipped":
            self.skipped += 1
        else:
            self.passed += 1

    def line(self):
        return f"{self.passed} passed, {len(self.failed)} failed, {self.skipped} skipped"


def gtest_outcome(case):
    if case.find("failure") is not None:
        return "failed"
    if case.find("skipped") is not None or case.get("result") == "skipped":
        return "skipped"
    return "passed"


def ctest_outcome(case):
    if case.find("failure") is not None or case.get("status") == "fail":
        return "failed"
    if case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
        return "skipped"
    return "passed"


def filter_name(ctest_name):
    # gtest_discover_tests names a value-parameterised test with its
    # parameter after "  # GetParam() = ".
    return re.sub(r"\s+# (GetParam\(\)|TypeParam) = .*$", "", ctest_name)


def count_run(junit, gtest_dir):
    counts = Counts()
    for case in ElementTree.parse(junit).getroot().iter("testcase"):
        entry = case.get("name")
        outcome = ctest_outcome(case)
        out = case.findtext("system-out") or ""
        for line in out.splitlines():
            fields = line.split("\t")
            if len(fields) == 4 and fields[0] == MISSING_MARK and tuple(fields[1:]) not in counts.missing:
                counts.missing.append(tuple(fields[1:]))
        report = os.path.join(gtest_dir, entry + ".xml")
        if not os.path.exists(report):
            counts.add(filter_name(entry), outcome)
            continue
        failed_before = len(counts.failed)
        for test in ElementTree.parse(report).getroot().iter("testcase"):
            # A suite skipped whole (its needs unmet) skips every test, though
            # gtest's report may call them completed.
            test_outcome = "skipped" if outcome == "skipped" else gtest_outcome(test)
            counts.add(f"{test.get('classname')}.{test.get('name')}", test_outcome)
            skip = test.find("skipped")
            # The message's first line is the file and line of the skip.
            reason = (skip.get("message") or "").split("\n")[-1] if skip is not None else ""
            if reason and reason not in counts.skip_reasons:
                counts.skip_reasons.append(reason)
        # A suite that failed with none of its tests failing (it crashed, or
        # ran out of time) is a failure of its own.
        if outcome == "failed" and len(counts.failed) == failed_before:
            counts.failed.append(f"{entry} (the ctest entry: see its log)")
    return counts


def read_steps(steps_file):
    """The table's rows, the ctest runs' counts, and the failed step and the
    step not run first, if any."""
    rows, runs, failed_step, stopped = [], [], None, None
    with open(steps_file, encoding="utf-8") as lines:
        for line in lines:
            name, seconds, status, outcome, *report = line.rstrip("\n").split("\t")
            if status == "":
                stopped = stopped or name
                rows.append((name, "-", "not run"))
                continue
            if report and report[0]:
                junit, gtest_dir, other_data = report
                counts = count_run(junit, gtest_dir) if os.path.exists(junit) else None
                outcome = counts.line() if counts else "no ctest report"
                if counts:
                    runs.append((name, counts))
                if os.path.exists(other_data):
                    with open(other_data, encoding="utf-8") as notes:
                        outcome += "".join(f"; {note.strip()}, not the CI's" for note in notes if note.strip())
            if status != "0":
                outcome = f"failed (status {status})" + (f": {outcome}" if outcome else "")
                failed_step = failed_step or name
            rows.append((name, f"{int(seconds):5d} s", outcome or "passed"))
    return rows, runs, failed_step, stopped


def skip_reasons(runs):
    """What the skipped tests missed, each once: the needs of the suites
    skipped whole, then the messages of the tests skipped on their own."""
    missing, reasons = [], []
    for _, counts in runs:
        missing += [m for m in counts.missing if m not in missing]
    # A suite skipped whole gives its tests the missing needs as their reason.
    for _, counts in runs:
        reasons += [r for r in counts.skip_reasons
                    if r not in reasons and not any(what in r for _, what, _ in missing)]
    return missing, [what for _, what, _ in missing] + reasons


def main(steps_file):
    rows, runs, failed_step, stopped = read_steps(steps_file)
    print("\n== summary")
    print(f"{'step':<24} {'time':>7}  outcome")
    for name, time, outcome in rows:
        print(f"{name:<24} {time:>7}  {outcome}")
    failures = [(name, test) for name, counts in runs for test in counts.failed]
    if failures:
        print("\nfailed tests:")
        for name, test in failures:
            print(f"  {test}    ({name})")
    skipped = sum(counts.skipped for _, counts in runs)
    missing, reasons = skip_reasons(runs)
    if skipped and missing:
        print("\nskipped for want of:")
        for need, what, details in missing:
            print(f"- {what} ({need}): {details}")
    if failed_step:
        print(f"failed: {failed_step}")
    elif stopped:
        print(f"stopped during: {stopped}")
    elif skipped:
        print(f"all passed, {skipped} skipped ({'; '.join(reasons) or 'see the logs'})")
    else:
        print("all passed")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
