#!/usr/bin/env python3
"""man_breaks.py: where the lines of a page that man renders as plain text
on standard input break what a reader should see whole, one a line: each
phrase of one fact that the page holds, as it shows it ("phrase bytes 6
and 7"), with "|" where a line breaks it, and each hyphen that a break puts
after neither a letter nor a digit ("hyphen after ("). A page rendered
wide enough breaks nothing, so a narrower one must print the same lines.
For check_man_pages.sh."""
import re
import sys

# The phrases of one fact: a byte or slot position or range, in English
# ("bytes 6 and 7", "slots 0 to 9", "byte 24 × slot", "bytes from 240 on",
# "10000 down to 1000") and in Turkish ("6 ve 7 numaralı", "0'dan 239'a",
# "n = 0'dan 9'a", "24 × n numaralı"). Counts ("8 bytes") and statuses are
# left out: a line may break between a number and its noun there.
PHRASES = [
    r"\b(?:bytes?|slots?) [0-9]+\b(?: (?:to|and) [0-9]+\b)?(?! ×)",
    r"\bbytes from [0-9]+ on\b",
    r"\b[0-9]+ down to [0-9]+",
    r"\b[0-9]+'(?:dan|den|tan|ten) [0-9]+'(?:a|e|ya|ye)\b",
    r"\b[0-9]+ ve [0-9]+ numaralı",
    r"(?<![\w'])(?:[0-9]+|n) numaralı",
    r"\b\w = [0-9]+'\w+",
    r"(?:\bbyte )?\b[0-9]+ × \w+(?: numaralı)?",
]
# groff's hyphen (U+2010), which it adds where a break splits a word;
# after neither a letter nor a digit the break split none ("(\%dosya"
# lets a line end in "(" and that hyphen). The page's own hyphens are \-,
# ASCII.
BREAK_HYPHEN = "\u2010"

# One line of the text per line of the page, its indentation left out, so
# that a phrase broken across two lines reads "bytes 6|and 7".
lines = [line.strip() for line in sys.stdin.read().split("\n")]
text = "|".join(lines)
for pattern in PHRASES:
    for match in re.finditer(pattern.replace(" ", "[ |]"), text):
        print("phrase", match.group(0))
for line in lines:
    if line.endswith(BREAK_HYPHEN) and not line[:-1][-1:].isalnum():
        print("hyphen after", line[:-1][-1:] or "nothing")
