#!/usr/bin/env python3
"""ctest_report.py JUNIT REASONS LOGS: what one ctest run of tools/check came to.

JUNIT is ctest's --output-junit report, REASONS the file in which the
skipped DOS suites say what they missed (one line each: need, what, where it
comes from). Writes into the folder LOGS: `outcome`, the step's line in the
summary, and for the summary's end `skipped` (a count, appended) and
`missing` (need, what, details; appended). Exits 1 when a test failed.
"""
import os
import sys
import xml.etree.ElementTree as ElementTree


def main(junit, reasons, logs):
    cases = ElementTree.parse(junit).getroot().iter("testcase")
    failed, skipped, passed = [], [], 0
    for case in cases:
        if case.find("failure") is not None or case.get("status") == "fail":
            failed.append(case.get("name"))
        elif case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
            skipped.append(case.get("name"))
        else:
            passed += 1
    missing = []
    if os.path.exists(reasons):
        with open(reasons, encoding="utf-8") as lines:
            for line in lines:
                fields = line.rstrip("\n").split("\t")
                if len(fields) == 3 and fields not in missing:
                    missing.append(fields)
    total = passed + len(failed) + len(skipped)
    if failed:
        outcome = f"{len(failed)} of {total} tests failed: {', '.join(failed)}"
    else:
        outcome = f"{passed} passed"
        if skipped:
            outcome += f", {len(skipped)} skipped ({'; '.join(what for _, what, _ in missing) or 'see the log'})"
    with open(os.path.join(logs, "outcome"), "w", encoding="utf-8") as out:
        out.write(outcome + "\n")
    if skipped and not failed:
        with open(os.path.join(logs, "skipped"), "a", encoding="utf-8") as out:
            out.write(f"{len(skipped)}\n")
        with open(os.path.join(logs, "missing"), "a", encoding="utf-8") as out:
            for fields in missing:
                out.write("\t".join(fields) + "\n")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
