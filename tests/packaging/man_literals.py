#!/usr/bin/env python3
"""man_literals.py: the literals of a page that man renders with its
formatting kept in overstrike (MAN_KEEP_FORMATTING=1 GROFF_NO_SGR=1) on
standard input, one a line: B or I for bold or italic, a blank, and the
literal with the blanks inside it. Input with SGR escapes, which grotty
writes when GROFF_NO_SGR is not set, is refused. For check_man_pages.sh."""
import sys

text = sys.stdin.read()
if "\x1b[" in text:
    sys.exit("man_literals.py: the page has SGR escapes (ESC [), not overstrike: render it with GROFF_NO_SGR=1")
# Overstrike: "x\bx" is a bold x, "_\bx" an italic one. A literal is a run
# of one of the two, with the blanks inside it.
for line in text.split("\n"):
    chars, i = [], 0
    while i < len(line):
        if i + 2 < len(line) and line[i + 1] == "\b":
            chars.append((line[i + 2], "B" if line[i] == line[i + 2] else "I"))
            i += 3
        else:
            chars.append((line[i], " " if line[i] == " " else "R"))
            i += 1
    run, font = "", None
    for char, kind in chars + [("", "R")]:
        if kind == " " and font:
            run += char
        elif kind == font:
            run += char
        else:
            if font:
                print(font, run.rstrip(" "))
            run, font = (char, kind) if kind in "BI" else ("", None)
