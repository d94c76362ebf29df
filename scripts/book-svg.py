#!/usr/bin/env python3
"""A printed book (UTF-8 text, as `qorhost print` writes it) laid out on
A4 landscape pages as SVG files, for a PDF writer such as rsvg-convert.

    scripts/book-svg.py BOOK PREFIX

writes PREFIX-1.svg, PREFIX-2.svg, ... (LINES lines a page; a form feed
starts a new page; the printer's escape sequences are left out) and prints their paths, one a line. The text is set in
a monospaced Japanese font, a full-width character two columns wide; the
font size is chosen so that the book's widest line fits the page.
"""
import os
import sys
import re
import unicodedata
from xml.sax.saxutils import escape

PAGE_W, PAGE_H, MARGIN = 297.0, 210.0, 10.0  # millimetres
LINES = 50
FONT = "IPAGothic, monospace"


def columns(line):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)


def pages(lines):
    page = []
    for line in lines:
        while "\f" in line:
            head, line = line.split("\f", 1)
            if head:
                page.append(head)
            if page:
                yield page
            page = []
        page.append(line)
        if len(page) == LINES:
            yield page
            page = []
    if page:
        yield page


def svg(page, size):
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{PAGE_W}mm" height="{PAGE_H}mm" '
        f'viewBox="0 0 {PAGE_W} {PAGE_H}">',
        f'<rect width="{PAGE_W}" height="{PAGE_H}" fill="white"/>',
        f'<g font-family="{FONT}" font-size="{size:.3f}" fill="black" xml:space="preserve">',
    ]
    step = min(size * 1.25, (PAGE_H - 2 * MARGIN) / LINES)
    for i, line in enumerate(page):
        if line.strip():
            out.append(f'<text x="{MARGIN}" y="{MARGIN + step * (i + 1):.3f}">{escape(line)}</text>')
    out.append("</g></svg>")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 3 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip(), file=sys.stderr if len(sys.argv) != 2 else sys.stdout)
        return 0 if len(sys.argv) == 2 else 2
    with open(sys.argv[1], encoding="utf-8") as f:
        # The printer's escape sequences (ESC and two characters: the lists
        # switch the character size so) and other control characters go.
        lines = [re.sub(r"\x1b..|[\x00-\x08\x0b\x0e-\x1f]", "", l.rstrip("\n")).rstrip() for l in f]
    while lines and not lines[-1].strip():
        lines.pop()
    widest = max([columns(l.replace("\f", "")) for l in lines] + [80])
    # A half-width character is half the font size wide.
    size = min(4.0, 2 * (PAGE_W - 2 * MARGIN) / widest)
    for n, page in enumerate(pages(lines), 1):
        path = f"{sys.argv[2]}-{n}.svg"
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(svg(page, size))
        os.replace(path + ".tmp", path)
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
