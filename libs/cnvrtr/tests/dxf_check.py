#!/usr/bin/python3
"""Every DXF file of a folder read by two outside readers.

ezdxf: the file loads (also through the recovering loader), every INSERT
and DIMENSION of model space finds its block and the audit finds no error
and mends nothing.
ogrinfo -al -so: the file opens without an error, its layer is listed and
its feature count is the expected one: every entity of model space counted
as ogrinfo reads it (feature_count).
"dxf_texts.txt" (lines "name text", UTF-8) names texts that ogrinfo must
list, decoded from the file's code page, for the file; "dxf_text_points.txt"
(lines "name x y text") the TEXT entities ezdxf must read, in order.

Usage: dxf_check.py FOLDER
"""
import concurrent.futures
import glob
import os
import re
import subprocess
import sys

import ezdxf
from ezdxf import recover


def expected_texts(folder):
    texts = {}
    path = os.path.join(folder, "dxf_texts.txt")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.rstrip("\n").split(" ", 1)
                if len(parts) == 2 and not line.startswith("#"):
                    texts.setdefault(parts[0], []).append(parts[1])
    return texts


def expected_points(folder):
    """"dxf_text_points.txt": lines "name x y text" (UTF-8), the TEXT
    entities of model space in their order, as ezdxf reads them."""
    points = {}
    path = os.path.join(folder, "dxf_text_points.txt")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.rstrip("\n").split(" ", 3)
                if len(parts) == 4 and not line.startswith("#"):
                    points.setdefault(parts[0], []).append((float(parts[1]), float(parts[2]), parts[3]))
    return points


TEXTS = ("TEXT", "MTEXT", "ATTRIB", "ATTDEF")


def block_features(doc, name, depth):
    """The features of one INSERT as ogrinfo reads it: the figures of its
    block merged into one, each text on its own, inserts inside it alike."""
    block = doc.blocks.get(name)
    if block is None or depth > 16:
        return 1
    figures, texts = False, 0
    for e in block:
        t = e.dxftype()
        if t in TEXTS:
            texts += t != "ATTDEF"
        elif t == "INSERT":
            texts += block_features(doc, e.dxf.name, depth + 1)
        else:
            figures = True
    return int(figures) + texts


def feature_count(doc):
    """Model space's entities as ogrinfo counts them: an INSERT is the
    figures of its block as one feature and each of its texts and
    attributes; a DIMENSION each entity of its block; a LEADER its line and
    its arrowhead."""
    n = 0
    for e in doc.modelspace():
        t = e.dxftype()
        if t == "INSERT":
            n += block_features(doc, e.dxf.name, 0) + len(e.attribs)
        elif t == "DIMENSION" and e.dxf.get("geometry") in doc.blocks:
            for b in doc.blocks.get(e.dxf.geometry):
                n += block_features(doc, b.dxf.name, 1) if b.dxftype() == "INSERT" else int(b.dxftype() != "ATTDEF")
        elif t == "LEADER":
            n += 2
        else:
            n += 1
    return n


def check_points(doc, wanted):
    got = [(e.dxf.insert.x, e.dxf.insert.y, e.dxf.text) for e in doc.modelspace().query("TEXT")]
    if len(got) != len(wanted) or any(
            g[2] != w[2] or abs(g[0] - w[0]) > 1e-6 or abs(g[1] - w[1]) > 1e-6 for g, w in zip(got, wanted)):
        return ["ezdxf reads the TEXTs %r, %r expected" % (got, wanted)]
    return []


def check_texts(path, wanted):
    run = subprocess.run(["ogrinfo", "-ro", "-al", path],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    listed = run.stdout.decode("utf-8", "replace")
    return ["ogrinfo lists no text %r" % (t,) for t in wanted
            if not re.search(r"^\s*Text \(String\) = " + re.escape(t) + "$", listed, re.M)]


def file_handles(path):
    """The handles (group 5 values) the file gives its objects ($HANDSEED,
    the next free one, is none)."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    handles = set()
    for i in range(0, len(lines) - 1, 2):
        if lines[i].strip() == b"5" and (i < 2 or lines[i - 1].strip() != b"$HANDSEED"):
            handles.add(lines[i + 1].strip().decode("ascii", "replace").upper())
    return handles


# ezdxf 0.18 makes a spare SEQEND of its own when it loads the POLYLINE of
# a block from an R12 or R13 file and then deletes it as an orphan (a file
# that ezdxf itself writes in R12 shows the same): no mend of the file, as
# long as the deleted SEQEND is none the file holds.
SPARE_SEQEND = re.compile(r"^Deleted SEQEND\(#(\w+)\) entity with invalid owner handle #None\.$")


def mends(fixes, handles):
    out = []
    for e in fixes:
        m = SPARE_SEQEND.match(e.message)
        if m and m.group(1).upper() not in handles:
            continue
        out.append(e.message)
    return out


def check(path, texts=None, points=None):
    problems = []
    doc = ezdxf.readfile(path)
    if points and os.path.basename(path) in points:
        problems += check_points(doc, points[os.path.basename(path)])
    for e in doc.modelspace().query("INSERT"):
        if e.dxf.name not in doc.blocks:
            problems.append("INSERT of a missing block %s" % (e.dxf.name,))
    for e in doc.modelspace().query("DIMENSION"):
        if e.dxf.get("geometry") not in doc.blocks:
            problems.append("DIMENSION of a missing block %s" % (e.dxf.get("geometry"),))
    auditor = doc.audit()
    for e in auditor.errors:
        problems.append("audit: %s" % (e.message,))
    handles = file_handles(path)
    for m in mends(auditor.fixes, handles):
        problems.append("audit mends: %s" % (m,))
    # The recovering loader finds no error and mends nothing either.
    _, recovered = recover.readfile(path)
    for e in recovered.errors:
        problems.append("recover: %s" % (e.message,))
    for m in mends(recovered.fixes, handles):
        problems.append("recover mends: %s" % (m,))
    wanted = feature_count(doc)
    run = subprocess.run(["ogrinfo", "-ro", "-al", "-so", path],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        problems.append("ogrinfo answered %d: %s" % (run.returncode, run.stdout.strip()))
    else:
        for line in run.stdout.splitlines():
            if line.startswith("ERROR"):
                problems.append("ogrinfo: " + line.strip())
        if not re.search(r"^Layer name: ", run.stdout, re.M):
            problems.append("ogrinfo lists no layer")
        m = re.search(r"^Feature Count: (\d+)", run.stdout, re.M)
        if not m:
            problems.append("ogrinfo gives no feature count")
        elif int(m.group(1)) != wanted:
            problems.append("ogrinfo counts %s features, %d expected" % (m.group(1), wanted))
    if texts and os.path.basename(path) in texts:
        problems += check_texts(path, texts[os.path.basename(path)])
    return problems


def main():
    folder = sys.argv[1]
    files = sorted(glob.glob(os.path.join(folder, "*.dxf")))
    if not files:
        print("no DXF files in", folder)
        return 1
    texts = expected_texts(folder)
    points = expected_points(folder)
    failed = 0
    # The files are independent: four at a time (the time goes to ogrinfo's
    # start, which runs outside the interpreter's lock).
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(check, files, [texts] * len(files),
                                [points] * len(files)))
    for f, problems in zip(files, results):
        name = os.path.basename(f)
        if problems:
            failed += 1
            for p in problems:
                print("%s: %s" % (name, p))
        else:
            print("%s: ok" % name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
