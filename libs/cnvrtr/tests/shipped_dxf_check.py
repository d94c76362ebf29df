#!/usr/bin/python3
"""DXF files through the suite with the shipped conversion conditions, read
by the outside readers: each file into a new drawing
(DXF2NEWDRAFTCONVERT), the drawing out as DXF (EXTDRAFT2DXFCONVERT) on a
fresh copy of the default workspace, and that DXF read back into a drawing
and written out once more.

Each written file: ezdxf reads it with code page 932, its audit finds no
error and mends nothing; it holds one TEXT per text of the source (texts
whole, none cut into characters) with the source's strings; ogrinfo reads
every text feature as one of them in UTF-8 and names no other layer than
the file's; its layer table holds the drawing's layer names (beside "0"
and the auxiliary layer); the file read back into the suite and written
again holds the same texts and the layers of the file it was read from.

    shipped_dxf_check.py QORHOST SOURCE_DIR EZDXF_DIR WORK_DIR
"""
import collections
import os
import shutil
import subprocess
import sys

import ezdxf

HOST, SRC, EZDXF_DIR, WORK = sys.argv[1:5]
WS = os.path.join(WORK, "ws")
DATA = os.path.join(WS, "drives", "B", "DATA")
# The source files: the sample plan and drawings of the reader's fixtures.
SOURCES = [os.path.join(SRC, "share", "workspace", "drives", "B", "DATA", "PLAN.DXF")] + [
    os.path.join(EZDXF_DIR, n)
    for n in ("ezdxf_r12.dxf", "ezdxf_r2000.dxf", "ezdxf_curves.dxf", "ezdxf_blocks.dxf", "ezdxf_turned_texts.dxf")]
# Layer 0 of a DXF, and the drawing's auxiliary layer, which every
# drawing has and the writer names in AC1014.
OWN_LAYERS = {"0", "補助層", "Defpoints"}

failures = []


def fail(name, what):
    failures.append("%s: %s" % (name, what))


def host(*args):
    r = subprocess.run([HOST, "--workspace", WS] + list(args), capture_output=True, text=True, timeout=60)
    return r.returncode, r.stdout + r.stderr


def texts(doc):
    """The strings of every TEXT and MTEXT drawn in model space, those of
    the blocks once for each insert."""
    out = collections.Counter()

    def walk(entities, depth=0):
        for e in entities:
            if e.dxftype() == "TEXT":
                out[e.dxf.text] += 1
            elif e.dxftype() == "MTEXT":
                out[e.plain_text()] += 1
            elif e.dxftype() == "INSERT" and depth < 16:
                walk(e.virtual_entities(), depth + 1)

    walk(doc.modelspace())
    return out


def layers(doc):
    return {l.dxf.name for l in doc.layers} - OWN_LAYERS


def ogr_read(path, name):
    r = subprocess.run(["ogrinfo", "-ro", "-al", path], capture_output=True, timeout=60)
    out = r.stdout.decode("utf-8", "replace")
    if r.returncode != 0 or "ERROR" in out or "\ufffd" in out:
        fail(name, "ogrinfo: " + (r.stderr.decode("utf-8", "replace") or out)[:300])
    # Each feature's fields; the text of a text feature (a hatch names its
    # pattern in the same field).
    feature_texts, feature_layers = [], set()
    fields = {}

    def feature_end():
        if "Layer" in fields:
            feature_layers.add(fields["Layer"])
        if "Text" in fields and ("AcDbText" in fields.get("SubClasses", "") or
                                 "AcDbMText" in fields.get("SubClasses", "")):
            feature_texts.append(fields["Text"])
        fields.clear()

    for line in out.splitlines():
        line = line.strip()
        if line.startswith("OGRFeature("):
            feature_end()
        elif " (String) = " in line:
            key, value = line.split(" (String) = ", 1)
            fields[key] = value
    feature_end()
    return feature_texts, feature_layers


def has_layer_0(path):
    """Whether the file's layer table names layer "0" (ezdxf makes one
    when it does not)."""
    with open(path, "rb") as f:
        lines = [l.strip() for l in f.read().splitlines()]
    pairs = list(zip(lines[0::2], lines[1::2]))
    for k, pair in enumerate(pairs):
        if pair == (b"0", b"LAYER"):
            for code, value in pairs[k + 1:]:
                if code == b"0":
                    break
                if code == b"2":
                    if value == b"0":
                        return True
                    break
    return False


def drawing_layers(doc, path):
    """The layer names the suite gives the drawing made from the file: its
    own, and "LAYER001" for drawing layer 1, where the default input
    conditions put the file's layer "0" (a layer without a name, which the
    writer names so)."""
    return layers(doc) | ({"LAYER001"} if has_layer_0(path) else set())


def check_written(path, name, want_texts, want_layers):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.errors or auditor.fixes:
        fail(name, "ezdxf audit: %d errors, %d fixes: %s" % (
            len(auditor.errors), len(auditor.fixes), [str(e.message) for e in auditor.errors + auditor.fixes][:5]))
    if doc.loaded_dxfversion != "AC1014" or doc.encoding != "cp932":
        fail(name, "version %s, code page %s" % (doc.loaded_dxfversion, doc.encoding))
    got = texts(doc)
    if got != want_texts:
        fail(name, "texts %s, the source's %s" % (dict(got), dict(want_texts)))
    if want_layers != layers(doc):
        fail(name, "layers %s, the drawing's %s" % (sorted(layers(doc)), sorted(want_layers)))
    feature_texts, feature_layers = ogr_read(path, name)
    if not feature_texts and want_texts:
        fail(name, "ogrinfo reads no text")
    for t in feature_texts:
        if t not in want_texts:
            fail(name, "ogrinfo reads the text %r" % t)
    table = {l.dxf.name for l in doc.layers}
    if not feature_layers <= table:
        fail(name, "ogrinfo reads layers %s beyond the table" % sorted(feature_layers - table))
    return doc


def check_fills_left_out():
    """Version 12 conditions (chosen as a person would, on the condition
    screen): the hatches of the curves' drawing cannot be written, and the
    host says how many."""
    hatches = len(ezdxf.readfile(SOURCES[3]).modelspace().query("HATCH"))
    code, out = host("convert", "EXTDRAFT2DXFJOKEN", "12", "1", "0", "0", "0", "0", "--x")
    if code == 0:
        code, out = host("convert", "EXTDRAFT2DXFCONVERT", "B:\\DATA\\IN3.DRW", "B:\\DATA\\R12.DXF", "0", "0", "0")
    if code != 0 or ("%d filled areas not written" % hatches) not in out:
        fail("ezdxf_curves.dxf at version 12", "%d hatches: %s" % (hatches, out))


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    code, out = host("--init", "--from", os.path.join(SRC, "share", "workspace"))
    if code != 0:
        sys.exit("qorhost --init: " + out)
    for i, source in enumerate(SOURCES):
        name = os.path.basename(source)
        src_doc = ezdxf.readfile(source)
        want_texts = texts(src_doc)
        shutil.copyfile(source, os.path.join(DATA, "IN%d.DXF" % i))
        steps = [
            ("DXF2NEWDRAFTCONVERT", "B:\\DATA\\IN%d.DXF" % i, "B:\\DATA\\IN%d.DRW" % i, "0", "297", "420", "0",
             "0", "1", "0", "0"),
            ("EXTDRAFT2DXFCONVERT", "B:\\DATA\\IN%d.DRW" % i, "B:\\DATA\\OUT%d.DXF" % i, "0", "0", "0"),
            ("DXF2NEWDRAFTCONVERT", "B:\\DATA\\OUT%d.DXF" % i, "B:\\DATA\\BACK%d.DRW" % i, "0", "297", "420", "0",
             "0", "1", "0", "0"),
            ("EXTDRAFT2DXFCONVERT", "B:\\DATA\\BACK%d.DRW" % i, "B:\\DATA\\AGAIN%d.DXF" % i, "0", "0", "0"),
        ]
        ok = True
        for step in steps:
            code, out = host("convert", *step)
            if code != 0 or "\nrtn 0\n" not in "\n" + out or "not written" in out:
                fail(name, "%s: %s" % (step[0], out))
                ok = False
                break
        if not ok:
            continue
        want_layers = drawing_layers(src_doc, source)
        out_path = os.path.join(DATA, "OUT%d.DXF" % i)
        out = check_written(out_path, name, want_texts, want_layers)
        check_written(os.path.join(DATA, "AGAIN%d.DXF" % i), name + " read back", want_texts,
                      drawing_layers(out, out_path))
        print("%s: %d texts, %d layers" % (name, sum(want_texts.values()), len(want_layers)))
    check_fills_left_out()
    for f in failures:
        print(f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
