#!/usr/bin/env python3
"""A printed book (UTF-8 text, as `qorhost print` writes it) laid out on
A4 landscape pages as SVG files, for a PDF writer such as rsvg-convert.

    scripts/book-svg.py BOOK PREFIX [--picture PAGE:WIDTHxHEIGHT:PNG]...

writes PREFIX-1.svg, PREFIX-2.svg, ... (LINES lines a page; a form feed
starts a new page; the printer's escape sequences are left out) and prints their paths, one a line. The text is set in
a monospaced Japanese font, a full-width character two columns wide; the
font size is chosen so that the book's widest line fits the page.

A picture (a PNG file, embedded) is drawn at WIDTH x HEIGHT millimetres
below the text of the book's page PAGE (from 1), at the left margin, or on
a page of its own after it when the rest of the page is too small for it;
a picture larger than the page is drawn as large as the page holds.
"""
import base64
import struct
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


def picture_svg(picture, x, y):
    width, height, data = picture
    return (f'<image x="{x:.3f}" y="{y:.3f}" width="{width:.3f}" height="{height:.3f}" '
            f'preserveAspectRatio="xMidYMid meet" href="data:image/png;base64,{data}"/>')


def read_picture(spec):
    """PAGE:WIDTHxHEIGHT:PNG as (page, (width, height, base64 data)), the
    size cut to what a page holds."""
    page, size, path = spec.split(":", 2)
    width, height = (float(v) for v in size.split("x"))
    with open(path, "rb") as f:
        png = f.read()
    if png[:8] != b"\x89PNG\r\n\x1a\n" or width <= 0 or height <= 0:
        raise ValueError(f"{spec}: not a PNG picture with a size")
    shrink = min(1.0, (PAGE_W - 2 * MARGIN) / width, (PAGE_H - 2 * MARGIN) / height)
    return int(page), (width * shrink, height * shrink, base64.b64encode(png).decode("ascii"))


def svg(page, size, picture=None, alone=False):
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
    out.append("</g>")
    if picture:
        out.append(picture_svg(picture, MARGIN, MARGIN if alone else MARGIN + step * (len(page) + 1)))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def fits(page, size, picture):
    step = min(size * 1.25, (PAGE_H - 2 * MARGIN) / LINES)
    return MARGIN + step * (len(page) + 1) + picture[1] <= PAGE_H - MARGIN


def main():
    if len(sys.argv) == 2 and sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    args, pictures = sys.argv[1:3], {}
    rest = sys.argv[3:]
    try:
        if len(args) != 2 or len(rest) % 2 or any(rest[i] != "--picture" for i in range(0, len(rest), 2)):
            raise ValueError("usage")
        for spec in rest[1::2]:
            page, picture = read_picture(spec)
            pictures[page] = picture
    except (ValueError, OSError) as e:
        print(__doc__.strip() if str(e) == "usage" else f"book-svg.py: {e}", file=sys.stderr)
        return 2
    with open(args[0], encoding="utf-8") as f:
        # The printer's escape sequences (ESC and two characters: the lists
        # switch the character size so) and other control characters go.
        lines = [re.sub(r"\x1b..|[\x00-\x08\x0b\x0e-\x1f]", "", l.rstrip("\n")).rstrip() for l in f]
    while lines and not lines[-1].strip():
        lines.pop()
    widest = max([columns(l.replace("\f", "")) for l in lines] + [80])
    # A half-width character is half the font size wide.
    size = min(4.0, 2 * (PAGE_W - 2 * MARGIN) / widest)
    written = []
    for n, page in enumerate(pages(lines), 1):
        picture = pictures.get(n)
        if picture and not fits(page, size, picture):
            written += [svg(page, size), svg([], size, picture, alone=True)]
        else:
            written.append(svg(page, size, picture))
    for n, text in enumerate(written, 1):
        path = f"{args[1]}-{n}.svg"
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(path + ".tmp", path)
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
