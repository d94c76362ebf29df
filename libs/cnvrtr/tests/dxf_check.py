#!/usr/bin/python3
"""Every DXF golden file of the writer read by two outside readers.

ezdxf: the file loads, every INSERT and DIMENSION of model space finds its
block and the audit finds no error.
ogrinfo -al -so: the file opens without an error, its layer is listed and
its feature count is the expected one: the number of entities ezdxf finds
in model space, unless "dxf_features.txt" in the folder gives another for
the file (lines "name count"; a LEADER, for one, is two features there:
its line and its arrowhead).
"dxf_texts.txt" (lines "name text", UTF-8) names texts that ogrinfo must
list, decoded from the file's code page, for the file.

Usage: dxf_check.py GOLDEN_FOLDER
"""
import glob
import os
import re
import subprocess
import sys

import ezdxf


def expected_counts(folder):
    counts = {}
    path = os.path.join(folder, "dxf_features.txt")
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 2 and not line.startswith("#"):
                    counts[parts[0]] = int(parts[1])
    return counts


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


def check_texts(path, wanted):
    run = subprocess.run(["ogrinfo", "-ro", "-al", path],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    listed = run.stdout.decode("utf-8", "replace")
    return ["ogrinfo lists no text %r" % (t,) for t in wanted
            if not re.search(r"^\s*Text \(String\) = " + re.escape(t) + "$", listed, re.M)]


def check(path, counts, texts=None):
    problems = []
    doc = ezdxf.readfile(path)
    for e in doc.modelspace().query("INSERT"):
        if e.dxf.name not in doc.blocks:
            problems.append("INSERT of a missing block %s" % (e.dxf.name,))
    for e in doc.modelspace().query("DIMENSION"):
        if e.dxf.get("geometry") not in doc.blocks:
            problems.append("DIMENSION of a missing block %s" % (e.dxf.get("geometry"),))
    auditor = doc.audit()
    for e in auditor.errors:
        problems.append("audit: %s" % (e.message,))
    wanted = counts.get(os.path.basename(path), len(doc.modelspace()))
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
        print("no DXF golden files in", folder)
        return 1
    counts = expected_counts(folder)
    texts = expected_texts(folder)
    failed = 0
    for f in files:
        problems = check(f, counts, texts)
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
