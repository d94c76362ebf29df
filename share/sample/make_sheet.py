#!/usr/bin/env python3
"""Writes the description of the sample site's sheet document from the
site's SIMA file (share/sample/make_site.py), for csftool to build:

  one A4 page in a frame: the title, the site's name (the SIMA file's
  G00 record), a table of the lots with each lot's number, its name and
  its area in square metres by the coordinates of its boundary points
  (a shoelace sum, two decimals), and the total of the areas

    share/sample/make_sheet.py SITE.SIM DESCRIPTION

The description is UTF-8 text in csftool's form (docs/csftool.md);
scripts/make-sample-sheet.sh builds the document "B:\\DATA\\SITE.CSF" of
the shipped workspace from it.
"""
import sys

TITLE = "土地面積一覧表"
HEADINGS = ("番号", "地番", "面積（㎡）")
TOTAL = "合計"
# A4 portrait (paper code 14) in 0.1 mm, the margins top, bottom, left,
# right; the printable area is 1800 x 2670.
PAPER = (2100, 2970)
MARGINS = (150, 150, 200, 100)
WIDTHS = (300, 500, 500)
ROW = 100
GOTHIC = '"ＭＳ ゴシック"'
MINCHO = '"ＭＳ 明朝"'


def read_sima(path):
    """The site's name and its lots: each lot's number, name and boundary
    points' coordinates (X, Y in metres) in the file's order."""
    with open(path, "rb") as f:
        lines = f.read().decode("cp932").splitlines()
    name, points, lots, lot = "", {}, [], None
    for line in lines:
        f = line.split(",")
        if f[0] == "G00" and len(f) > 2:
            name = f[2]
        elif f[0] == "A01" and len(f) > 4:
            points[f[1]] = (float(f[3]), float(f[4]))
        elif f[0] == "D00" and len(f) > 2:
            lot = (f[1], f[2], [])
        elif f[0] == "B01" and lot is not None:
            lot[2].append(points[f[1]])
        elif f[0] == "D99" and lot is not None:
            lots.append(lot)
            lot = None
    return name, lots


def area(ring):
    s = 0.0
    for i, (x1, y1) in enumerate(ring):
        x2, y2 = ring[(i + 1) % len(ring)]
        s += x1 * y2 - x2 * y1
    return abs(s) / 2


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def attr(face, style, h_align, size):
    # face, kind, style, direction, h, v (1 middle), wrap, size, spacing,
    # margins top, bottom, left, right, colour, two spare values
    return f"{face},1,{style},1,{h_align},1,0,{size},0,10,10,30,30,0,0,0"


def description(name, lots):
    width = PAPER[0] - MARGINS[2] - MARGINS[3]
    height = PAPER[1] - MARGINS[0] - MARGINS[1]
    areas = [round(area(ring), 2) for _, _, ring in lots]
    rows = len(lots) + 2  # the headings and the total
    left = (width - sum(WIDTHS)) // 2
    out = [
        "# The sample site's lots and their areas (share/sample/make_sheet.py).",
        f"document kind=0 paper=14 size={PAPER[0]},{PAPER[1]} margins={','.join(map(str, MARGINS))} "
        f"title={quoted(TITLE)} name={quoted(name)}",
        "page",
        f"figure kind=2 line=1,10,0 points=0,0,{width},{height}",
        f"text rect=0,150,{width},300 kind=0 attr={attr(GOTHIC, 1, 1, 200)} text={quoted(TITLE)}",
        f"text rect=0,320,{width},400 kind=0 attr={attr(MINCHO, 0, 1, 120)} text={quoted(name)}",
        f"chart at={left},500 line=1,5,0 heights={','.join([str(ROW)] * rows)} widths={','.join(map(str, WIDTHS))}",
    ]
    # Heavier lines under the headings and above the total.
    for line in (1, rows - 1):
        out += [f"hline at={line},{c} line=1,10,0,0" for c in range(1, len(WIDTHS) + 1)]
    heading = attr(GOTHIC, 1, 1, 110)
    for c, text in enumerate(HEADINGS, 1):
        out.append(f"cell at=1,{c} attr={heading} text={quoted(text)}")
    for r, ((number, lot, _), a) in enumerate(zip(lots, areas), 2):
        out.append(f"cell at={r},1 attr={attr(MINCHO, 0, 1, 110)} text={quoted(number)}")
        out.append(f"cell at={r},2 attr={attr(MINCHO, 0, 1, 110)} text={quoted(lot)}")
        out.append(f"cell at={r},3 attr={attr(MINCHO, 0, 2, 110)} text={quoted(f'{a:.2f}')}")
    # The total across the first two columns, without the ruled line
    # between them.
    out.append(f"merge cells={rows},1,{rows},2")
    out.append(f"vline at={rows},1 line=0,0,0,0")
    out.append(f"cell at={rows},1 attr={heading} text={quoted(TOTAL)}")
    out.append(f"cell at={rows},3 attr={attr(GOTHIC, 1, 2, 110)} text={quoted(f'{sum(areas):.2f}')}")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 3 or sys.argv[1] in ("-h", "--help"):
        print("usage: share/sample/make_sheet.py SITE.SIM DESCRIPTION", file=sys.stderr)
        return 0 if len(sys.argv) == 2 else 2
    name, lots = read_sima(sys.argv[1])
    if not lots:
        print(f"make_sheet.py: {sys.argv[1]} holds no lots", file=sys.stderr)
        return 1
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(description(name, lots))
    return 0


if __name__ == "__main__":
    sys.exit(main())
