#!/usr/bin/python3
# Writes seed DXF files for the reader's fuzz target: every entity kind the
# reader converts (points, lines, arcs, circles, 2-D, 3-D and polyface
# polylines, bulges, solids, traces, ellipses, rays, lines without end,
# leaders, texts and multi-line texts in code page 932), made with ezdxf
# as R12 and R2000, hatches and splines (R2000), and blocks with nested,
# forward and cyclic inserts (R2000). Usage: fuzz_seeds.py
# OUTPUT_FOLDER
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


def build_curves(path):
    """Hatches of every edge kind (line, arc, ellipse, spline) and of
    polyline paths, mixed in one hatch; splines by control points (weights,
    a closed one, broken knots) and by fit points with tangents."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    h = msp.add_hatch(color=2)
    ep = h.paths.add_edge_path()
    ep.add_line((0, 0), (10, 0))
    ep.add_arc((10, 5), 5, 270, 90, ccw=False)
    ep.add_ellipse((5, 10), (5, 0), 1.0, 0, 180)
    ep.add_ellipse((0, 5), (0, 5), 0.5, 0, 180)
    ep.add_spline(control_points=[(0, 0), (2, 2), (4, 0), (6, 2)], knot_values=[0, 0, 0, 0, 1, 1, 1, 1])
    h.paths.add_polyline_path([(20, 0, 0.5), (24, 0, -1), (24, 4, 0), (20, 4, 0)], is_closed=True)
    msp.add_hatch(color=3).paths.add_polyline_path([(30, 0, 1), (32, 0, 1)], is_closed=True)
    msp.add_rational_spline([(40, 0), (41, 2), (43, 2), (44, 0)], [1, 2, 0.5, 1], degree=3)
    closed = msp.add_open_spline([(50, 0), (52, 2), (54, 0), (52, -2), (50, 0)], degree=2)
    closed.closed = True
    msp.add_open_spline([(60, 0), (61, 1), (62, 0), (63, 1), (64, 0), (65, 1)], degree=2,
                        knots=[0, 0, 0, 1, 1, 1, 2, 2, 2])
    msp.add_spline([(70, 0), (75, 5), (80, 0), (70, 0)], degree=3)
    sp = msp.add_spline([(90, 0), (95, 5)])
    sp.dxf.start_tangent = (0, 1, 0)
    sp.dxf.end_tangent = (1, 0, 0)
    doc.saveas(path)


def build_blocks(path, cyclic):
    """Blocks inserted at several levels, one before its definition, mirrored
    and turned, symbols and marks of this suite's writer; with `cyclic`
    also a cycle through two blocks and a block inserting itself."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    outer = doc.blocks.new("OUTER", base_point=(5, 5))
    mid = doc.blocks.new("MID")
    inner = doc.blocks.new("INNER")
    outer.add_blockref("MID", (10, 0), dxfattribs={"xscale": 2, "yscale": -1, "rotation": 30})
    outer.add_text("T", dxfattribs={"height": 2, "rotation": 10})
    mid.add_blockref("INNER", (1, 1), dxfattribs={"rotation": 90})
    mid.add_lwpolyline([(0, 0, 0, 0, 0.5), (4, 0, 0, 0, 0), (4, 4)], format="xyseb")
    inner.add_arc((0, 0), 1, 0, 90)
    inner.add_ellipse((0, 0), (3, 1), 0.5)
    doc.blocks.new("QOR-SYMBOL12").add_line((0, 0), (1, 1))
    doc.blocks.new("QOR-PLOTMK5").add_line((0, 0), (1, 1))
    if cyclic:
        doc.blocks.new("CYA").add_blockref("CYB", (0, 0))
        doc.blocks.new("CYB").add_blockref("CYA", (1, 0))
        doc.blocks.new("SELF").add_blockref("SELF", (0, 0))
    msp.add_blockref("OUTER", (100, 100))
    msp.add_blockref("INNER", (0, 0), dxfattribs={"xscale": -1})
    msp.add_blockref("QOR-SYMBOL12", (10, 20), dxfattribs={"xscale": 2, "yscale": 3})
    msp.add_blockref("QOR-PLOTMK5", (5, 6))
    msp.add_blockref("NOWHERE", (0, 0))
    doc.saveas(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    build("R12", out + "/seed_r12.dxf")
    build("R2000", out + "/seed_r2000.dxf")
    build_curves(out + "/seed_curves.dxf")
    build_blocks(out + "/seed_blocks.dxf", False)
    build_blocks(out + "/seed_blocks_cyclic.dxf", True)


if __name__ == "__main__":
    main()
