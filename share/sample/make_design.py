#!/usr/bin/env python3
"""Writes the planned cross sections of the sample road (the plan's
市道１号線, its field book share/sample/make_fieldbook.py) and the drawing of
its cross sections:

  KEIKAKU.DAT  the planned section of each station as the road-database
               stand-in keeps it in the route folder (docs/hwydat.md,
               "Planned cross sections"): eight little-endian 8-byte reals
               a station, in added-distance order: added distance, the
               formation height at the centre, the left and right half
               widths, the left and right crossfall (per cent, falling
               outwards), the cut and the fill slope ratio (1 : n)
  ROADREC.DAT  the road record of kind 2 of each station, by which the road
               programs know that a station has a cross section: an 8-byte
               real added distance and the 832-byte record, its first byte
               the kind 2 and the rest zero
  XSECT.SFC    the cross-section drawing as an SXF feature-comment file
               (A3 landscape, paper millimetres, 1 : 50): for each station a
               drawing group named "現況" and the added distance (as the
               earthwork volume table looks a station's section up), with
               the ground line of the field book, the formation and a label

    share/sample/make_design.py FOLDER

The road is cut at its first station, on a superelevated curve (cut on the
left, fill on the right) at the second and on fill at the third. Code page
932 text with CR LF line ends.
"""
import os
import struct
import sys

sys.dont_write_bytecode = True  # nothing written beside the script
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_fieldbook  # noqa: E402
import make_site  # noqa: E402

WIDTH = 3.0  # formation half width, the road's 6 m between its edges
CUT, FILL = 1.0, 1.5  # side slopes 1 : n
# Added distance: formation height at the centre, left and right crossfall.
DESIGN = {0.0: (12.30, 2.0, 2.0), 20.0: (12.65, 6.0, -6.0), 40.0: (12.90, 2.0, 2.0)}
SCALE = 20.0  # paper millimetres a metre (1 : 50)
DATUM = 11.0  # the height drawn at a row's base line
ROWS = (220.0, 130.0, 40.0)  # the sections' base lines on the sheet
CENTRE = 210.0  # where the sheet has the centre line


def ground(sights, centre):
    """The field book's ground line of a station: (offset, height), left negative."""
    pts = [(-off if side == "L" else off, h) for side, off, h in sights] + [(0.0, centre)]
    return sorted(pts)


def keikaku():
    out = b""
    for _, distance, _, _ in make_fieldbook.STATIONS:
        height, left, right = DESIGN[distance]
        out += struct.pack("<8d", distance, height, WIDTH, WIDTH, left, right, CUT, FILL)
    return out


def roadrec():
    return b"".join(struct.pack("<d", distance) + bytes([2]) + bytes(831)
                    for _, distance, _, _ in make_fieldbook.STATIONS)


def sfc():
    feature, text = make_site.sfc_file("xsect")

    # A drawing group's figures stand where the sheet has them: each
    # section about its row's centre point.
    def polyline(layer, colour, pts, row):
        feature("polyline_feature('%d','%d','1','1','%d',(%s),(%s))" % (
            layer, colour, len(pts), ",".join("%.4f" % (CENTRE + x * SCALE) for x, _ in pts),
            ",".join("%.4f" % (row + (y - DATUM) * SCALE) for _, y in pts)))

    for name in ("C-GRD", "C-PLN", "C-TXT"):
        feature("layer_feature('%s','1')" % name)
    for name in ("green", "red", "black"):
        feature("pre_defined_colour_feature('%s')" % name)
    feature("pre_defined_font_feature('continuous')")
    feature("width_feature('0.25')")
    feature("text_font_feature('ＭＳ ゴシック')")
    groups = []
    for (name, distance, centre, sights), row in zip(make_fieldbook.STATIONS, ROWS):
        height, left, right = DESIGN[distance]
        polyline(1, 1, ground(sights, centre), row)
        polyline(2, 2, [(-WIDTH, height - WIDTH * left / 100), (0.0, height),
                        (WIDTH, height - WIDTH * right / 100)], row)
        label = "%s  追加距離 %.3f m" % (name, distance)
        feature("text_string_feature('3','3','1','%s','%.4f','%.4f','3.5000','%.4f','0.0','0.0','0.0','1','1')" % (
            label, CENTRE - 6.0 * SCALE, row + 12.0, 3.5 * len(label.encode("cp932")) / 2))
        group = "現況%7.3f" % distance
        feature("sfig_org_feature('%s','3')" % group)
        groups.append(group)
    for group in groups:
        feature("sfig_locate_feature('0','%s','0.0000','0.0000','0.0','1.0','1.0')" % group)
    feature("drawing_sheet_feature('横断図','3','1','0','0')")
    return text()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_design.py FOLDER")
    with open(os.path.join(sys.argv[1], "KEIKAKU.DAT"), "wb") as f:
        f.write(keikaku())
    with open(os.path.join(sys.argv[1], "ROADREC.DAT"), "wb") as f:
        f.write(roadrec())
    with open(os.path.join(sys.argv[1], "XSECT.SFC"), "wb") as f:
        f.write(sfc().encode("cp932"))


if __name__ == "__main__":
    main()
