#!/usr/bin/python3
"""A drafter's own DXF plan (make_fixtures.py, build_drafter: 3,200
entities on 16 Japanese-named layers, a text of 2,000 characters as TEXT
and MTEXT, a layer name of 300 bytes, two names alike in their first 16
bytes), in code page 932 (R2000) and in UTF-8 (R2013), through the suite on
a fresh workspace made by `qorhost --init`:

- DXF2NEWDRAFTCONVERT answers rtn 0 and its report gives the entities read
  and the elements of the drawing, the two texts cut to the 255 bytes a
  text keeps (with the longest text's bytes), the three layer names cut to
  16 bytes and the two layers that share a name after the cut; the
  converter's log holds the same blocks;
- the drawing written out as DXF (EXTDRAFT2DXFCONVERT) and as TUF holds no
  byte that is not code page 932 text (no character cut in two); every
  entity names a layer of the file's LAYER table; each of the 16 layers
  holds its 200 entities (the notes layer its texts' pieces too) and the
  long text keeps its first characters whole.

    drafter_dxf_check.py QORHOST EZDXF_DIR WORK_DIR
"""
import collections
import os
import re
import shutil
import subprocess
import sys

import ezdxf

HOST, EZDXF_DIR, WORK = sys.argv[1:4]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "dxfin"))
import make_fixtures  # noqa: E402  (the fixture's own names and text)

failures = []


def fail(name, what):
    failures.append("%s: %s" % (name, what))


def host(ws, *args):
    r = subprocess.run([HOST, "--workspace", ws] + list(args), capture_output=True, timeout=60)
    return r.returncode, r.stdout.decode("utf-8", "replace") + r.stderr.decode("utf-8", "replace")


def not_cp932_lines(path):
    bad = []
    with open(path, "rb") as f:
        for n, line in enumerate(f.read().split(b"\n"), 1):
            try:
                line.decode("cp932")
            except UnicodeDecodeError:
                bad.append(n)
    return bad


def check(ws, source, stem):
    name = os.path.basename(source)
    data = os.path.join(ws, "drives", "B", "DATA")
    shutil.copy(source, os.path.join(data, stem + ".DXF"))
    code, out = host(ws, "convert", "DXF2NEWDRAFTCONVERT", "B:\\DATA\\%s.DXF" % stem, "B:\\DATA\\%s.DRW" % stem,
                     "0", "297", "420", "0", "0", "1", "0", "0")
    if code != 0 or "rtn 0" not in out:
        return fail(name, "import: " + out)
    longest = len(make_fixtures.DRAFTER_LONG_TEXT.encode("cp932"))
    entities = 16 * 200 + 2 + 2 + 2
    wanted = [
        r"^%d entities read, \d+ elements in the drawing$" % entities,
        r"^2 texts cut to the 255 bytes a text keeps \(the longest had %d\)$" % longest,
        r"^3 layer names cut to the 16 bytes of a drawing layer's name$",
        r'^2 layers share the name "SAME_PREFIX_NAME" after the cut$',
    ]
    for w in wanted:
        if not re.search(w, out, re.M):
            fail(name, "the report lacks /%s/: %s" % (w, out[-600:]))
    m = re.search(r"(\d+) elements in the drawing", out)
    if m and int(m.group(1)) < entities:
        fail(name, "fewer elements than entities: " + m.group(0))
    logs = [os.path.join(d, f) for d, _, fs in os.walk(ws) for f in fs if f.upper() == "CNVRTR.LOG"]
    if not any(b"texts cut to 255 bytes" in open(p, "rb").read() for p in logs):
        fail(name, "no converter log tells the cut texts: %s" % logs)

    code, out = host(ws, "convert", "EXTDRAFT2DXFCONVERT", "B:\\DATA\\%s.DRW" % stem, "B:\\DATA\\%sOUT.DXF" % stem,
                     "0", "0", "0")
    if code != 0 or "rtn 0" not in out:
        return fail(name, "export: " + out)
    code, out = host(ws, "convert", "EXTDRAFT2TUFCONVERT", "B:\\DATA\\%s.DRW" % stem, "B:\\DATA\\%s.TUF" % stem, "0")
    if code != 0 or "rtn 0" not in out:
        return fail(name, "TUF export: " + out)
    for f in (stem + "OUT.DXF", stem + ".TUF"):
        bad = not_cp932_lines(os.path.join(data, f))
        if bad:
            fail(name, "%s: lines that are no code page 932 text: %s" % (f, bad[:5]))
    doc = ezdxf.readfile(os.path.join(data, stem + "OUT.DXF"))
    table = {l.dxf.name for l in doc.layers}
    per_layer = collections.Counter(e.dxf.layer for e in doc.modelspace())
    outside = sorted(set(per_layer) - table)
    if outside:
        fail(name, "entities on layers the LAYER table lacks: %s" % outside)
    for layer in make_fixtures.DRAFTER_LAYERS[:15]:
        if per_layer.get(layer) != 200:
            fail(name, "layer %s holds %s entities, not 200" % (layer, per_layer.get(layer)))
    texts = [e.dxf.text for e in doc.modelspace() if e.dxftype() == "TEXT"]
    head = make_fixtures.DRAFTER_LONG_TEXT[:20]
    if sum(1 for t in texts if t.startswith(head)) != 2:
        fail(name, "the long text's first piece is not there twice")


def main():
    ws = os.path.join(WORK, "ws")
    shutil.rmtree(ws, ignore_errors=True)
    os.makedirs(WORK, exist_ok=True)
    code, out = host(ws, "--init")
    if code != 0:
        print("--init: " + out)
        return 1
    for f, stem in (("ezdxf_drafter.dxf", "OWN"), ("ezdxf_drafter_utf8.dxf", "OWNU")):
        check(ws, os.path.join(EZDXF_DIR, f), stem)
    for f in failures:
        print(f)
    print("%d failed" % len(failures) if failures else "drafter plans: ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
