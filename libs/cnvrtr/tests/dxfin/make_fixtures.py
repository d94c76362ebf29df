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


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    build("R12", out + "/ezdxf_r12.dxf")
    build("R2000", out + "/ezdxf_r2000.dxf")


if __name__ == "__main__":
    main()
