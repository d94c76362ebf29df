#!/usr/bin/env python3
"""Writes the survey and exchange files of the sample site from the sample
plan (share/sample/make_plan.py), so that all of them show the same site:

  SITE.SIM  the SIMA common-format survey file: the point A of the
            workspace's survey (the site's origin, 1000 m / 1000 m, 12.500 m
            high), the four control points, the parcels' boundary points,
            the three parcels as lots and the road's centre line as a route;
            ground metres = paper millimetres / 2 (the plan's 1:500) + 1000
  PLAN.SFC  the plan as an SXF feature-comment file (A3 landscape, paper
            millimetres): its layers, colours, lines, polygons as
            polylines, circles and texts

    share/sample/make_site.py PLAN.DXF FOLDER

Both are code page 932 text with CR LF line ends.
"""
import os
import sys

ORIGIN = 1000.0  # ground metres of the plan's paper origin (the point A)
SCALE = 0.5      # ground metres per paper millimetre (1:500)


def read_dxf(path):
    """The entities of the plan's DXF (the plain R12 form make_plan.py
    writes): layer colours, and lines, polygons, circles and texts."""
    with open(path, "rb") as f:
        lines = f.read().decode("cp932").splitlines()
    pairs = [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
    colours, entities = {}, []
    section, current, heading = None, None, False
    for code, value in pairs:
        if heading:
            section, heading = value, False
            continue
        if code == 0:
            heading = value == "SECTION"
            if current is not None and current["kind"] != "VERTEX":
                entities.append(current)
            if value == "VERTEX" and entities and entities[-1]["kind"] == "POLYLINE":
                current = {"kind": "VERTEX", "owner": entities[-1]}
                current["owner"]["points"].append([0.0, 0.0])
            elif value in ("LINE", "POLYLINE", "CIRCLE", "TEXT", "LAYER") and section in ("ENTITIES", "TABLES"):
                current = {"kind": value, "points": [] if value == "POLYLINE" else [[0.0, 0.0], [0.0, 0.0]]}
            else:
                current = None
            continue
        if current is None:
            continue
        if current["kind"] == "VERTEX":
            if code in (10, 20):
                current["owner"]["points"][-1][code // 10 - 1] = float(value)
            continue
        if code == 8:
            current["layer"] = value
        elif code == 2 and current["kind"] == "LAYER":
            current["name"] = value
        elif code == 62:
            current["colour"] = int(value)
        elif code in (10, 20) and current["kind"] != "POLYLINE":
            current["points"][0][code // 10 - 1] = float(value)
        elif code in (11, 21):
            current["points"][1][code // 10 - 1] = float(value)
        elif code == 40:
            current["size"] = float(value)
        elif code == 1:
            current["text"] = value
    for e in entities:
        if e["kind"] == "LAYER":
            colours[e["name"]] = e.get("colour", 7)
    return colours, [e for e in entities if e["kind"] != "LAYER"]


def inside(p, polygon):
    x, y = p
    n, hit = len(polygon), False
    for i in range(n):
        (x1, y1), (x2, y2) = polygon[i], polygon[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def ground(p):
    return ORIGIN + p[0] * SCALE, ORIGIN + p[1] * SCALE


def sima(entities):
    polygons = [e["points"] for e in entities if e["kind"] == "POLYLINE" and e["layer"] == "D-BGD"]
    # A polygon inside another one is a building, not a parcel.
    parcels = [p for p in polygons if not any(q is not p and all(inside(v, q) for v in p) for q in polygons)]
    texts = [e for e in entities if e["kind"] == "TEXT"]
    names = []
    for p in parcels:
        names.append(next(t["text"] for t in texts if t["layer"] == "D-TXT" and inside(t["points"][0], p)))
    controls = []
    for c in (e for e in entities if e["kind"] == "CIRCLE"):
        x, y = c["points"][0]
        label = min((t for t in texts if t["layer"] == c["layer"]),
                    key=lambda t: (t["points"][0][0] - x) ** 2 + (t["points"][0][1] - y) ** 2)
        controls.append((label["text"], (x, y)))
    centre = next(e for e in entities if e["kind"] == "LINE" and e["layer"] == "D-CL")
    road = next(t["text"] for t in texts if t["layer"] == "D-TXT" and not any(inside(t["points"][0], p) for p in parcels))

    points = [("A", (ORIGIN, ORIGIN), 12.5)]
    points += [(name, ground(p), None) for name, p in controls]
    corners = {}
    for p in parcels:
        for v in p:
            key = ground(v)
            if key not in corners:
                corners[key] = "K%d" % (len(corners) + 1)
    points += [(name, key, None) for key, name in corners.items()]
    centre_ends = [ground(v) for v in centre["points"]]
    points += [("C%d" % (i + 1), p, None) for i, p in enumerate(centre_ends)]
    number = {name: i + 1 for i, (name, _, _) in enumerate(points)}
    by_place = {p: name for name, p, _ in points}

    out = ["G00,03,サンプル現場,"]
    out.append("A00,")
    for name, (x, y), h in points:
        out.append("A01,%d,%s,%.3f,%.3f,%s" % (number[name], name, x, y, "" if h is None else "%.3f," % h))
    out.append("A99,")
    for i, (p, lot) in enumerate(zip(parcels, names)):
        out.append("D00,%d,%s,1," % (i + 1, lot))
        for v in p:
            name = by_place[ground(v)]
            out.append("B01,%d,%s," % (number[name], name))
        out.append("D99,")
    out.append("F00,1,7,%s,1," % road)
    for p in centre_ends:
        name = by_place[p]
        out.append("B01,%d,%s," % (number[name], name))
    out.append("F99,")
    return "\r\n".join(out) + "\r\n"


SXF_COLOURS = {1: "red", 3: "green", 5: "blue", 7: "black", 8: "darkgray"}


def text_width(s, height):
    return sum(height if ord(c) > 0x7F else height / 2 for c in s)


def sfc_file(name):
    """An SXF feature-comment file named `name`: a function that adds a
    feature (numbered 10, 20, ...) and one that gives the whole text."""
    out = ["ISO-10303-21;", "HEADER;", "FILE_DESCRIPTION(('SXF level2 feature_mode'),'2;1');",
           "FILE_NAME('%s','2026-01-01T00:00:00',('sample'),('sample'),'SXF 3.0','qor','');" % name,
           "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));", "ENDSEC;", "DATA;"]
    ids = iter(range(10, 100000, 10))

    def feature(text):
        out.extend(["/*SXF", "#%d = %s" % (next(ids), text), "SXF*/"])

    def text():
        return "\r\n".join(out + ["ENDSEC;", "END-ISO-10303-21;"]) + "\r\n"

    return feature, text


def sfc(colours, entities):
    layers = list(colours)
    palette = sorted(set(SXF_COLOURS[c] for c in colours.values()) |
                     set(SXF_COLOURS[e["colour"]] for e in entities if "colour" in e))
    feature, text = sfc_file("plan")

    for name in layers:
        feature("layer_feature('%s','1')" % name)
    for name in palette:
        feature("pre_defined_colour_feature('%s')" % name)
    feature("pre_defined_font_feature('continuous')")
    feature("width_feature('0.25')")
    feature("text_font_feature('ＭＳ ゴシック')")

    def num(v):
        return "'%.4f'" % v

    for e in entities:
        layer = layers.index(e["layer"]) + 1
        colour = palette.index(SXF_COLOURS[e.get("colour", colours[e["layer"]])]) + 1
        head = "'%d','%d'" % (layer, colour)
        if e["kind"] == "LINE":
            (x1, y1), (x2, y2) = e["points"]
            feature("line_feature(%s,'1','1',%s,%s,%s,%s)" % (head, num(x1), num(y1), num(x2), num(y2)))
        elif e["kind"] == "POLYLINE":
            ring = e["points"] + e["points"][:1]
            feature("polyline_feature(%s,'1','1','%d',(%s),(%s))" % (
                head, len(ring), ",".join("%.4f" % x for x, _ in ring), ",".join("%.4f" % y for _, y in ring)))
        elif e["kind"] == "CIRCLE":
            x, y = e["points"][0]
            feature("circle_feature(%s,'1','1',%s,%s,%s)" % (head, num(x), num(y), num(e["size"])))
        elif e["kind"] == "TEXT":
            x, y = e["points"][0]
            h = e["size"]
            feature("text_string_feature(%s,'1','%s',%s,%s,%s,%s,'0.0','0.0','0.0','1','1')" % (
                head, e["text"], num(x), num(y), num(h), num(text_width(e["text"], h))))
    feature("drawing_sheet_feature('平面図','3','1','0','0')")
    return text()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make_site.py PLAN.DXF FOLDER")
    colours, entities = read_dxf(sys.argv[1])
    for name, text in (("SITE.SIM", sima(entities)), ("PLAN.SFC", sfc(colours, entities))):
        with open(os.path.join(sys.argv[2], name), "wb") as f:
            f.write(text.encode("cp932"))
