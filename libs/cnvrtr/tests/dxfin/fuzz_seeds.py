#!/usr/bin/python3
# Writes seed DXF files for the reader's fuzz target: every entity kind the
# reader converts (points, lines, arcs, circles, 2-D, 3-D and polyface
# polylines, bulges, solids, traces, ellipses, rays, lines without end,
# leaders, texts and multi-line texts in code page 932), made with ezdxf
# as R12 and R2000. Usage: fuzz_seeds.py OUTPUT_FOLDER
import math
import os
import sys

import ezdxf


def build(version, path):
    doc = ezdxf.new(version)
    doc.encoding = "cp932"
    doc.header["$EXTMIN"] = (-10.0, -10.0, 0.0)
    doc.header["$EXTMAX"] = (110.0, 60.0, 0.0)
    doc.layers.add("A B", color=2)
    msp = doc.modelspace()
    msp.add_point((1, 2))
    msp.add_line((0, 0), (10, 5))
    msp.add_arc((20, 20), 5, 30, 300, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_circle((50, 25), 10, dxfattribs={"layer": "A B"})
    msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], dxfattribs={"closed": True})
    msp.add_polyline3d([(0, 0, 1), (5, 0, 2), (5, 5, 3)])
    mesh = msp.add_polyface()
    mesh.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    mesh.append_face([(0, 1, 0), (1, 1, 0), (1, 2, 0), (0, 2, 0)])
    msp.add_solid([(0, 0), (4, 0), (2, 3)])
    msp.add_trace([(10, 0), (14, 0), (10, 3), (14, 3)])
    msp.add_text("測量 ABC %%u下線%%u", dxfattribs={"height": 2.5, "insert": (5, 5), "halign": 5,
                                                 "align_point": (30, 5)})
    if version != "R12":
        msp.add_lwpolyline([(60, 5, 0, 0, 1), (80, 5, 0, 0, -0.5), (80, 15)], format="xyseb")
        msp.add_ellipse((70, 30), (8, 2), 0.5, 0, math.pi / 2)
        msp.add_ellipse((70, 40), (5, 0), 1.0, 0, math.pi)
        msp.add_ray((0, 0), (1, 1))
        msp.add_xline((50, 25), (1, 0.2))
        msp.add_leader([(0, 0), (5, 5), (10, 5), (15, 10), (20, 10)])
        msp.add_mtext("複数行\\P文字 {\\fArial;abc}", dxfattribs={"char_height": 2.0, "insert": (40, 40),
                                                          "attachment_point": 5})
    doc.saveas(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    build("R12", out + "/seed_r12.dxf")
    build("R2000", out + "/seed_r2000.dxf")


if __name__ == "__main__":
    main()
