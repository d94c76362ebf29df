#!/usr/bin/env python3
"""Writes the sample plan of the default workspace as a DXF file (R12 form,
code page 932 text named in $DWGCODEPAGE, CR LF line ends): a road with its
centre line, three parcels with their numbers, a house, four control points
with their names and the title, in paper millimetres of an A3 sheet at 1:500.

    share/sample/make_plan.py share/workspace/drives/B/DATA/PLAN.DXF
"""
import sys

LAYERS = [  # name, colour number, what it holds
    ("D-TTL", 7, "title"),
    ("D-BGD", 8, "parcels and the house"),
    ("D-ROAD", 3, "road edges"),
    ("D-CL", 1, "road centre line"),
    ("D-TXT", 7, "names and numbers"),
    ("X-KIJUN", 5, "control points (outside the standard)"),
]


def pairs(out, *items):
    for code, value in zip(items[0::2], items[1::2]):
        out.append("%3d" % code)
        out.append(value if isinstance(value, str) else ("%.4f" % value).rstrip("0").rstrip("."))


def line(out, layer, x1, y1, x2, y2, colour=None):
    pairs(out, 0, "LINE", 8, layer)
    if colour is not None:
        pairs(out, 62, str(colour))
    pairs(out, 10, x1, 20, y1, 30, 0.0, 11, x2, 21, y2, 31, 0.0)


def polygon(out, layer, points):
    pairs(out, 0, "POLYLINE", 8, layer, 66, "1", 10, 0.0, 20, 0.0, 30, 0.0, 70, "1")
    for x, y in points:
        pairs(out, 0, "VERTEX", 8, layer, 10, x, 20, y, 30, 0.0)
    pairs(out, 0, "SEQEND", 8, layer)


def circle(out, layer, x, y, r):
    pairs(out, 0, "CIRCLE", 8, layer, 10, x, 20, y, 30, 0.0, 40, r)


def text(out, layer, x, y, height, s):
    pairs(out, 0, "TEXT", 8, layer, 10, x, 20, y, 30, 0.0, 40, height, 1, s)


def plan():
    out = []
    # The code page of the texts, named so that other readers take them
    # as code page 932 too.
    pairs(out, 0, "SECTION", 2, "HEADER", 9, "$ACADVER", 1, "AC1009", 9, "$DWGCODEPAGE", 3, "ANSI_932",
          9, "$EXTMIN", 10, 0.0, 20, 0.0, 9, "$EXTMAX", 10, 420.0, 20, 297.0, 0, "ENDSEC")
    pairs(out, 0, "SECTION", 2, "TABLES", 0, "TABLE", 2, "LTYPE", 70, "1",
          0, "LTYPE", 2, "CONTINUOUS", 70, "0", 3, "Solid line", 72, "65", 73, "0", 40, 0.0,
          0, "ENDTAB", 0, "TABLE", 2, "LAYER", 70, str(len(LAYERS)))
    for name, colour, _ in LAYERS:
        pairs(out, 0, "LAYER", 2, name, 70, "0", 62, str(colour), 6, "CONTINUOUS")
    pairs(out, 0, "ENDTAB", 0, "ENDSEC", 0, "SECTION", 2, "ENTITIES")
    # The road: two edges and the centre line, drawn in red where the
    # standard wants green (a finding of the check).
    line(out, "D-ROAD", 30, 60, 390, 60)
    line(out, "D-ROAD", 30, 84, 390, 84, colour=1)
    line(out, "D-CL", 30, 72, 390, 72)
    text(out, "D-TXT", 300, 66, 4, "市道１号線")
    # Three parcels north of the road and the house on the middle one.
    polygon(out, "D-BGD", [(60, 84), (150, 84), (150, 190), (60, 190)])
    polygon(out, "D-BGD", [(150, 84), (250, 84), (250, 200), (150, 200)])
    polygon(out, "D-BGD", [(250, 84), (350, 84), (350, 180), (250, 210)])
    polygon(out, "D-BGD", [(175, 110), (225, 110), (225, 160), (175, 160)])
    for x, y, number in [(100, 140, "１２３－１"), (195, 180, "１２３－２"), (295, 150, "１２４")]:
        text(out, "D-TXT", x - 10, y, 4, number)
    # Control points of the traverse: a circle and the point's name.
    for name, x, y in [("T1", 40, 40), ("T2", 160, 40), ("T3", 280, 40), ("T4", 380, 230)]:
        circle(out, "X-KIJUN", x, y, 1.5)
        text(out, "X-KIJUN", x + 3, y + 3, 3, name)
    text(out, "D-TTL", 150, 260, 8, "平面図　Ｓ＝１：５００")
    pairs(out, 0, "ENDSEC", 0, "EOF")
    return "\r\n".join(out) + "\r\n"


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_plan.py TARGET.DXF")
    with open(sys.argv[1], "wb") as f:
        f.write(plan().encode("cp932"))
