#!/usr/bin/env python3
"""One body per routine: finds routines of one name defined in two places of
the production code and fails when it finds one that is not listed.

A routine's name is its linker symbol: the name of a C export, or the
mangled name of a C++ function (its namespaces and parameter types are part
of it). Every global function symbol (nm type T) of every object the build
compiles from a production source is read; inline functions and templates
(weak symbols) have one body by their nature and are left out, and so are
functions of internal linkage. A name is defined twice when two objects
built from different sources define it (a source compiled into two targets
is one place; a unity batch counts as the sources it includes).

Production code: the sources under libs/, programs/, platform/ and host/
that no test, benchmark, fuzz or test-support target compiles and that do
not lie in a tests, bench, fuzz, fixture or testsupport folder. Program
entry points (main) are left out.

The list file (scripts/one_body.txt by default) names the exceptions:
  interface NAME...  routines that implement one interface by design (each
                     program supplies its own hook, a stand-in exports the
                     names of the outside library it stands for); its
                     comment says why.
  pending NAME...    pairs known and still to be made one; the check says
                     them and goes on. A pending name no longer defined
                     twice is an error, so that the list shrinks as they go.

Usage: one_body.py BUILD_DIR [--source DIR] [--list FILE]
Exit 0 when every name defined twice is listed, 1 otherwise, 2 on a usage
or build-tree error.
"""
import argparse
import collections
import json
import os
import re
import shlex
import subprocess
import sys

PRODUCTION_ROOTS = ("libs", "programs", "platform", "host")
NON_PRODUCTION_DIRS = {"tests", "test", "bench", "benchmarks", "fuzz", "fixture", "fixtures",
                       "testsupport"}
NON_PRODUCTION_TARGET = re.compile(r"(_test|_tests|_bench|_fuzz|testsupport)$")
ENTRY_POINTS = {"main"}


def read_list(path):
    kinds = {"interface": set(), "pending": set()}
    if not os.path.exists(path):
        return kinds
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            if line[0] not in kinds or len(line) < 2:
                raise SystemExit(f"{path}:{number}: expected 'interface NAME...' or 'pending NAME...'")
            kinds[line[0]].update(line[1:])
    return kinds


def object_of(entry):
    args = entry.get("arguments") or shlex.split(entry["command"])
    out = entry.get("output")
    if out is None and "-o" in args:
        out = args[args.index("-o") + 1]
    if out is None:
        return None
    return os.path.normpath(os.path.join(entry["directory"], out))


def sources_of(entry):
    src = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if "/Unity/" in src and os.path.exists(src):
        with open(src, encoding="utf-8", errors="replace") as f:
            return [os.path.normpath(p) for p in re.findall(r'#include\s+"([^"]+)"', f.read())]
    return [src]


def is_production(rel):
    parts = rel.split(os.sep)
    return parts[0] in PRODUCTION_ROOTS and not (NON_PRODUCTION_DIRS & set(parts[:-1]))


def production_objects(build, source):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    for entry in entries:
        obj = object_of(entry)
        if obj is None:
            continue
        target = re.search(r"CMakeFiles/([^/]+)\.dir/", obj)
        if target and NON_PRODUCTION_TARGET.search(target.group(1)):
            continue
        rels = [os.path.relpath(s, source) for s in sources_of(entry)]
        if not rels or not all(is_production(r) for r in rels):
            continue
        # A target left out of this build (an option off) has no objects to read.
        if os.path.exists(obj):
            yield obj, tuple(sorted(set(rels)))


def defined_functions(objects):
    """(object, name) of every global function the objects define."""
    for i in range(0, len(objects), 256):
        batch = objects[i:i + 256]
        out = subprocess.run(["nm", "-A", "--defined-only", "-P", *batch], capture_output=True,
                             text=True, check=True).stdout
        for line in out.splitlines():
            head, _, rest = line.rpartition(": ")
            fields = rest.split()
            if len(fields) >= 2 and fields[1] == "T":
                yield head, fields[0]


def places(definitions):
    """The distinct places of a name: groups of sources that share none."""
    groups = []
    for sources in definitions:
        s = set(sources)
        for g in groups:
            if g & s:
                g |= s
                break
        else:
            groups.append(s)
    return groups


def demangle(names):
    if not names:
        return {}
    try:
        out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True,
                             text=True, check=True).stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return {n: n for n in names}
    return dict(zip(names, out))


def where(name, group, source):
    """The sources of a place that name the routine (all of them if none does)."""
    word = re.sub(r"\(.*", "", name).split("::")[-1]
    hits = []
    for rel in sorted(group):
        try:
            with open(os.path.join(source, rel), encoding="utf-8", errors="replace") as f:
                if re.search(r"\b" + re.escape(word) + r"\b", f.read()):
                    hits.append(rel)
        except OSError:
            pass
    return hits or sorted(group)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("build")
    ap.add_argument("--source", default=os.path.dirname(here))
    ap.add_argument("--list", default=os.path.join(here, "one_body.txt"))
    args = ap.parse_args()
    source = os.path.abspath(args.source)
    build = os.path.abspath(args.build)
    if not os.path.exists(os.path.join(build, "compile_commands.json")):
        print(f"one_body: no compile_commands.json in {build}", file=sys.stderr)
        return 2
    listed = read_list(args.list)

    definitions = collections.defaultdict(list)
    objects = dict(production_objects(build, source))
    for obj, name in defined_functions(sorted(objects)):
        if name not in ENTRY_POINTS:
            definitions[name].append(objects[obj])

    twice = {n: places(d) for n, d in definitions.items() if len(places(d)) > 1}
    shown = demangle(sorted(twice))
    errors = 0
    for name in sorted(twice, key=lambda n: shown[n]):
        if name in listed["interface"]:
            continue
        kind = "pending" if name in listed["pending"] else "error"
        spots = "; ".join(", ".join(where(shown[name], g, source)) for g in twice[name])
        print(f"{kind}: {shown[name]} defined in {len(twice[name])} places: {spots}")
        errors += kind == "error"
    for name in sorted(listed["pending"] - set(twice)):
        print(f"error: {name} is listed as pending but is no longer defined twice: "
              f"take it off {os.path.relpath(args.list, source)}")
        errors += 1
    if errors:
        print(f"one_body: {errors} routine(s) defined in two places (or stale entries); "
              "make each one body called from both sides, or list an interface with its reason")
        return 1
    print(f"one_body: no unlisted routine defined twice ({len(definitions)} names read)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
