#!/usr/bin/python3
"""SXF drawings through SXFIMPRT and out again, on a fresh workspace made
by `qorhost --init`: the shipped plan (B:\\DATA\\PLAN.SFC) and a file of
Japanese-named layers of which two are hidden. Each drawing goes out as
DXF (EXTDRAFT2DXFCONVERT) and as TUF (EXTDRAFT2TUFCONVERT, read back into a
new drawing by TUF2NEWDRAFTCONVERT and written out as DXF again): ezdxf
reads every file, its LAYER table holds the SXF file's layer names, and
each layer holds as many entities as the SXF file has features on it
(lines, polylines, circles, arcs and texts each make one entity). The host
reports no element left out for want of a layer record.

    sxf_dxf_check.py BIN_DIR WORK_DIR
"""
import collections
import os
import re
import shutil
import subprocess
import sys

import ezdxf

BIN, WORK = sys.argv[1:3]
HOST = os.path.join(BIN, "qorhost")
WS = os.path.join(WORK, "ws")
DATA = os.path.join(WS, "drives", "B", "DATA")

failures = []


def fail(name, what):
    failures.append("%s: %s" % (name, what))


def run(args, env=None):
    r = subprocess.run(args, capture_output=True, timeout=60, env=env)
    return r.returncode, r.stdout.decode("utf-8", "replace") + r.stderr.decode("utf-8", "replace")


def host(*args):
    return run([HOST, "--workspace", WS] + list(args))


# A feature comment: its name and its arguments as written.
FEATURE = re.compile(r"^#\d+ = (\w+)\((.*)\)\s*$")
ONE_ENTITY = {"line_feature", "polyline_feature", "circle_feature", "arc_feature", "text_string_feature"}


def expected_per_layer(path):
    """The SXF file's layers in order (code 1, 2, ...) and the features of
    one entity each, counted by layer name."""
    layers, counts = [], collections.Counter()
    with open(path, encoding="cp932") as f:
        for line in f:
            m = FEATURE.match(line.strip())
            if not m:
                continue
            kind, args = m.group(1), m.group(2)
            first = re.match(r"'([^']*)'", args)
            if kind == "layer_feature":
                layers.append(first.group(1))
            elif kind in ONE_ENTITY:
                counts[layers[int(first.group(1)) - 1]] += 1
    return layers, counts


def hidden_layers_file(path):
    """Five layers, the second and the fourth hidden, with lines, a circle,
    an arc, a polyline and texts on each."""
    names = ["道路中心線", "非表示層", "境界", "隠し注記", "D-TXT"]
    shown = ["1", "0", "1", "0", "1"]
    lines = ["ISO-10303-21;", "HEADER;", "FILE_DESCRIPTION(('SXF level2 feature_mode'),'2;1');",
             "FILE_NAME('h','2026-12-30T00:00:00',('a'),('b'),'SXF 3.0','qor','');",
             "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));", "ENDSEC;", "DATA;"]
    n = 10

    def feature(text):
        nonlocal n
        lines.extend(["/*SXF", "#%d = %s" % (n, text), "SXF*/"])
        n += 10

    for name, s in zip(names, shown):
        feature("layer_feature('%s','%s')" % (name, s))
    feature("pre_defined_colour_feature('black')")
    feature("pre_defined_font_feature('continuous')")
    feature("width_feature('0.25')")
    feature("text_font_feature('ＭＳ ゴシック')")
    for code in range(1, 6):
        y = 20.0 * code
        for k in range(code):
            feature("line_feature('%d','1','1','1','10.0','%.1f','100.0','%.1f')" % (code, y + k, y + k))
        feature("circle_feature('%d','1','1','1','150.0','%.1f','3.0')" % (code, y))
        feature("arc_feature('%d','1','1','1','200.0','%.1f','5.0','0.0','90.0','1')" % (code, y))
        feature("polyline_feature('%d','1','1','1','3',(250.0,260.0,270.0),(%.1f,%.1f,%.1f))" % (code, y, y + 5, y))
        feature("text_string_feature('%d','1','1','文字%d','300.0','%.1f','3.0','9.0','0.0','0.0','0.0','1','1')"
                % (code, code, y))
    feature("drawing_sheet_feature('隠し','3','1','0','0')")
    lines.extend(["ENDSEC;", "END-ISO-10303-21;"])
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


def dxf_layers(path):
    doc = ezdxf.readfile(path)
    table = {l.dxf.name for l in doc.layers}
    return table, collections.Counter(e.dxf.layer for e in doc.modelspace())


def export_dxf(name, drawing, target):
    code, out = host("convert", "EXTDRAFT2DXFCONVERT", drawing, target, "0", "0", "0")
    if code != 0 or "rtn 0" not in out:
        fail(name, "export: " + out)
        return None
    if "not written" in out:
        fail(name, "the export left elements out: " + out)
    return os.path.join(DATA, target.split("\\")[-1])


def compare(name, what, path, layers, counts):
    table, per_layer = dxf_layers(path)
    missing = [l for l in layers if l not in table]
    if missing:
        fail(name, "%s: layers missing from the LAYER table: %s" % (what, missing))
    got = {l: n for l, n in per_layer.items() if l in layers}
    if got != dict(counts):
        fail(name, "%s: entities per layer %s, the SXF file has %s" % (what, sorted(got.items()),
                                                                        sorted(counts.items())))


def check(name, sfc):
    layers, counts = expected_per_layer(os.path.join(DATA, sfc))
    stem = sfc.split(".")[0]
    env = dict(os.environ, QOR_WORKSPACE=WS)
    code, out = run([os.path.join(BIN, "SXFIMPRT"), "B:\\DATA\\" + sfc, "B:\\DATA\\%s.DRW" % stem,
                     "-lB:\\DATA\\%s.LOG" % stem, "-NT"], env)
    if code != 0:
        return fail(name, "SXFIMPRT: %d %s" % (code, out))
    dxf = export_dxf(name, "B:\\DATA\\%s.DRW" % stem, "B:\\DATA\\%sOUT.DXF" % stem)
    if dxf:
        compare(name, "DXF", dxf, layers, counts)
    code, out = host("convert", "EXTDRAFT2TUFCONVERT", "B:\\DATA\\%s.DRW" % stem, "B:\\DATA\\%s.TUF" % stem, "0")
    if code != 0 or "rtn 0" not in out:
        return fail(name, "TUF export: " + out)
    code, out = host("convert", "TUF2NEWDRAFTCONVERT", "B:\\DATA\\%s.TUF" % stem, "B:\\DATA\\%sT.DRW" % stem, "0")
    if code != 0 or "rtn 0" not in out:
        return fail(name, "TUF import: " + out)
    dxf = export_dxf(name, "B:\\DATA\\%sT.DRW" % stem, "B:\\DATA\\%sTUF.DXF" % stem)
    if dxf:
        compare(name, "TUF and back", dxf, layers, counts)


def main():
    shutil.rmtree(WS, ignore_errors=True)
    os.makedirs(WORK, exist_ok=True)
    code, out = host("--init")
    if code != 0:
        print("--init: " + out)
        return 1
    hidden_layers_file(os.path.join(DATA, "HIDDEN.SFC"))
    check("shipped plan", "PLAN.SFC")
    check("hidden layers", "HIDDEN.SFC")
    for f in failures:
        print(f)
    print("%d failed" % len(failures) if failures else "SXF drawings out as DXF and TUF: ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
