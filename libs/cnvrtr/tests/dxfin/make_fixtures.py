#!/usr/bin/python3
# Writes the DXF files the reader's tests read: one drawing as R12 and as
# R2000, made with ezdxf, code page 932 texts, layer names with blanks, a
# switched-off layer, a dotted line type and explicit BYLAYER colours.
# Usage: make_fixtures.py OUTPUT_FOLDER
import os
import sys

import ezdxf


def build(version, path):
    doc = ezdxf.new(version)
    doc.encoding = "cp932"
    doc.header["$EXTMIN"] = (0.0, 0.0, 0.0)
    doc.header["$EXTMAX"] = (100.0, 50.0, 0.0)
    doc.linetypes.add("DOT05", pattern=[1.0, 0.5, -0.5], description="dotted")
    doc.layers.add("WALL", color=1)
    doc.layers.add("A B", color=2, linetype="DOT05")
    doc.layers.add("AB", color=3)
    off = doc.layers.add("OFF LAYER", color=7)
    off.off()
    doc.layers.add("文字", color=5)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 50), dxfattribs={"layer": "WALL"})
    msp.add_circle((50, 25), 10, dxfattribs={"layer": "A B"})
    msp.add_arc((20, 20), 5, 0, 90, dxfattribs={"layer": "AB"})
    msp.add_point((10, 40), dxfattribs={"layer": "AB", "color": 4})
    msp.add_text("測量 ABC", dxfattribs={"layer": "文字", "height": 2.5, "insert": (5, 5)})
    msp.add_line((0, 50), (100, 0), dxfattribs={"layer": "OFF LAYER"})
    msp.add_line((0, 10), (10, 10), dxfattribs={"layer": "A B", "color": 256})
    pts = [(60, 5), (80, 5), (80, 15)]
    if version == "R12":
        msp.add_polyline2d(pts, dxfattribs={"layer": "WALL"})
    else:
        msp.add_lwpolyline(pts, dxfattribs={"layer": "WALL"})
    doc.saveas(path)


def build_curves(path):
    """Hatches of line, arc and bulged polyline boundaries, a spline by its
    control points and one by its fit points (R2000: R12 has neither)."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    edges = msp.add_hatch(color=2).paths.add_edge_path()
    edges.add_line((0, 0), (10, 0))
    edges.add_line((10, 0), (10, 10))
    edges.add_arc((5, 10), 5, 0, 180, ccw=True)
    edges.add_line((0, 10), (0, 0))
    msp.add_hatch(color=3).paths.add_polyline_path(
        [(20, 0, 0), (24, 0, 1), (24, 4, 0), (20, 4, 0)], is_closed=True)
    msp.add_open_spline([(30, 0), (31, 2), (33, 2), (34, 0)], degree=3)
    msp.add_spline(fit_points=[(40, 0), (50, 0), (50, 10)])
    doc.saveas(path)


def build_blocks(path):
    """A block inserting one defined after it (scaled and turned), and
    inserts of both in the model space, one mirrored."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    outer = doc.blocks.new("OUTER", base_point=(5, 5))
    inner = doc.blocks.new("INNER")
    outer.add_blockref("INNER", (10, 0), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
    outer.add_circle((5, 5), 1)
    inner.add_line((0, 0), (1, 0))
    inner.add_arc((0, 0), 1, 0, 90)
    msp.add_blockref("OUTER", (100, 100))
    msp.add_blockref("INNER", (0, 0), dxfattribs={"xscale": -1})
    doc.saveas(path)


def build_turned_texts(path):
    """A block holding a text, inserted turned by 90 degrees and mirrored
    in x."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    label = doc.blocks.new("LABEL")
    label.add_text("AB", dxfattribs={"height": 2, "insert": (1, 0)})
    msp.add_blockref("LABEL", (50, 50), dxfattribs={"rotation": 90})
    msp.add_blockref("LABEL", (0, 0), dxfattribs={"xscale": -1})
    doc.saveas(path)


def build_unicode(version, encoding, path):
    """Texts with characters outside the file's code page: written by ezdxf
    as \\U+XXXX escapes in an R2000 file of code page 1252, as UTF-8 in
    R2007 and R2010 files; a double-byte escape \\M+1XXXX written as it
    stands; a Korean character that code page 932 lacks."""
    doc = ezdxf.new(version)
    if encoding:
        doc.encoding = encoding
    doc.layers.add("文字", color=5)
    msp = doc.modelspace()
    attribs = {"layer": "文字", "height": 2.5}
    msp.add_text("測点 A", dxfattribs=dict(attribs, insert=(5, 5)))
    msp.add_text("한X", dxfattribs=dict(attribs, insert=(5, 10)))
    msp.add_text("\\M+191AA\\M+1935F", dxfattribs=dict(attribs, insert=(5, 15)))
    msp.add_mtext("中心\\P線", dxfattribs={"layer": "文字", "insert": (5, 20), "char_height": 2.5})
    doc.saveas(path)


# A drafter's own plan: 16 Japanese-named layers of 200 entities each, a
# text of 2,000 characters (also as MTEXT), a layer name of 300 bytes whose
# 16th byte falls inside a double-byte character, and two names alike in
# their first 16 bytes.
DRAFTER_LAYERS = ["%02d_%s" % (i, n) for i, n in enumerate(
    ["道路中心線", "道路端", "歩道", "側溝", "境界", "建物", "擁壁", "法面",
     "水路", "橋梁", "標識", "電柱", "植栽", "等高線", "基準点", "注記"])]
DRAFTER_LONG_LAYER = "A" + "長" * 149 + "B"                  # 300 bytes
DRAFTER_TWINS = ["SAME_PREFIX_NAME_1", "SAME_PREFIX_NAME_2"]  # alike in 16 bytes
DRAFTER_LONG_TEXT = ("No.1 測点の地盤高は計画高より低い。" * 100)[:2000]  # 2,000 characters


def build_drafter(path, version="R2000"):
    """The plan in code page 932 (R2000) or in UTF-8 (R2013)."""
    doc = ezdxf.new(version)
    if version == "R2000":
        doc.encoding = "cp932"
    doc.header["$EXTMIN"] = (0.0, 0.0, 0.0)
    doc.header["$EXTMAX"] = (400.0, 280.0, 0.0)
    for i, name in enumerate(DRAFTER_LAYERS + [DRAFTER_LONG_LAYER] + DRAFTER_TWINS):
        doc.layers.add(name, color=1 + i % 7)
    msp = doc.modelspace()
    for i, name in enumerate(DRAFTER_LAYERS):
        for k in range(200):
            x, y = 10 + (k % 30) * 12, 10 + (k // 30) * 25 + i
            if k % 3 == 0:
                msp.add_line((x, y), (x + 10, y + 5), dxfattribs={"layer": name})
            elif k % 3 == 1:
                msp.add_circle((x, y), 2, dxfattribs={"layer": name})
            else:
                msp.add_text("点%d" % k, dxfattribs={"layer": name, "height": 2.0, "insert": (x, y)})
    msp.add_line((0, 0), (50, 50), dxfattribs={"layer": DRAFTER_LONG_LAYER})
    msp.add_circle((30, 30), 5, dxfattribs={"layer": DRAFTER_LONG_LAYER})
    for name in DRAFTER_TWINS:
        msp.add_line((0, 100), (50, 150), dxfattribs={"layer": name})
    msp.add_text(DRAFTER_LONG_TEXT, dxfattribs={"layer": DRAFTER_LAYERS[15], "height": 2.5, "insert": (5, 270)})
    msp.add_mtext(DRAFTER_LONG_TEXT, dxfattribs={"layer": DRAFTER_LAYERS[15], "insert": (5, 260),
                                                 "char_height": 2.5})
    doc.saveas(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    build("R12", out + "/ezdxf_r12.dxf")
    build("R2000", out + "/ezdxf_r2000.dxf")
    build_curves(out + "/ezdxf_curves.dxf")
    build_blocks(out + "/ezdxf_blocks.dxf")
    build_turned_texts(out + "/ezdxf_turned_texts.dxf")
    build_unicode("R2000", "cp1252", out + "/ezdxf_escapes_r2000.dxf")
    build_unicode("R2007", None, out + "/ezdxf_utf8_r2007.dxf")
    build_unicode("R2010", None, out + "/ezdxf_utf8_r2010.dxf")
    build_drafter(out + "/ezdxf_drafter.dxf")
    build_drafter(out + "/ezdxf_drafter_utf8.dxf", "R2013")


if __name__ == "__main__":
    main()
