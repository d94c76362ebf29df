#!/usr/bin/env python3
"""Cases of scripts/one_body.py on small trees of C sources compiled here."""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "one_body.py")

# Each case: sources (path -> text), the targets that compile them
# (target -> paths), the list file, the exit code and lines the output holds.
CASES = [
    ("one name in two libraries",
     {"libs/a/src/a.c": "void ROUTINE(void) {}", "libs/b/src/b.c": "void ROUTINE(void) {}"},
     {"a": ["libs/a/src/a.c"], "b": ["libs/b/src/b.c"]}, "",
     1, ["error: ROUTINE defined in 2 places: libs/a/src/a.c; libs/b/src/b.c"]),
    ("one source compiled into two targets is one place",
     {"programs/P/host.c": "void HOST(void) {}"},
     {"p1": ["programs/P/host.c"], "p2": ["programs/P/host.c"]}, "", 0, []),
    ("a test or a test folder is not production",
     {"libs/a/src/a.c": "void ROUTINE(void) {}", "libs/a/tests/t.c": "void ROUTINE(void) {}",
      "libs/b/src/b.c": "void ROUTINE(void) {}"},
     {"a": ["libs/a/src/a.c"], "a_test": ["libs/a/tests/t.c"], "b_test": ["libs/b/src/b.c"]},
     "", 0, []),
    ("program entry points, static and inline functions are left out",
     {"programs/P/main.c": "static void helper(void) {}\nint main(void) { helper(); return 0; }",
      "programs/Q/main.c": "static void helper(void) {}\nint main(void) { helper(); return 0; }"},
     {"p": ["programs/P/main.c"], "q": ["programs/Q/main.c"]}, "", 0, []),
    ("an interface passes, a pending name is said",
     {"programs/P/p.c": "void MAIN(void) {}\nvoid COPY(void) {}",
      "programs/Q/q.c": "void MAIN(void) {}\nvoid COPY(void) {}"},
     {"p": ["programs/P/p.c"], "q": ["programs/Q/q.c"]},
     "interface MAIN  # hooks\npending COPY\n",
     0, ["pending: COPY defined in 2 places"]),
    ("a pending name no longer twice is stale",
     {"libs/a/src/a.c": "void ONCE(void) {}"}, {"a": ["libs/a/src/a.c"]}, "pending ONCE\n",
     1, ["error: ONCE is listed as pending but is no longer defined twice"]),
    ("a unity batch counts as the sources it includes",
     {"libs/a/src/one.c": "void ROUTINE(void) {}", "libs/a/src/two.c": "void OTHER(void) {}",
      "libs/b/src/b.c": "void ROUTINE(void) {}"},
     {"a": ["UNITY:libs/a/src/one.c,libs/a/src/two.c"], "b": ["libs/b/src/b.c"]}, "",
     1, ["error: ROUTINE defined in 2 places: libs/a/src/one.c; libs/b/src/b.c"]),
]


def run_case(work, sources, targets, listing):
    src = os.path.join(work, "src")
    build = os.path.join(work, "build")
    for rel, text in sources.items():
        os.makedirs(os.path.dirname(os.path.join(src, rel)), exist_ok=True)
        with open(os.path.join(src, rel), "w") as f:
            f.write(text + "\n")
    entries = []
    for target, files in targets.items():
        tdir = os.path.join(build, "CMakeFiles", target + ".dir")
        for i, rel in enumerate(files):
            if rel.startswith("UNITY:"):
                unity = os.path.join(tdir, "Unity", f"unity_{i}_c.c")
                os.makedirs(os.path.dirname(unity), exist_ok=True)
                with open(unity, "w") as f:
                    for part in rel[len("UNITY:"):].split(","):
                        f.write(f'#include "{os.path.join(src, part)}"\n')
                file = unity
                obj = os.path.join("CMakeFiles", target + ".dir", "Unity", f"unity_{i}_c.c.o")
            else:
                file = os.path.join(src, rel)
                obj = os.path.join("CMakeFiles", target + ".dir", rel + ".o")
            os.makedirs(os.path.dirname(os.path.join(build, obj)), exist_ok=True)
            command = f"cc -O0 -o {obj} -c {file}"
            subprocess.run(command.split(), cwd=build, check=True)
            entries.append({"directory": build, "command": command, "file": file})
    with open(os.path.join(build, "compile_commands.json"), "w") as f:
        json.dump(entries, f)
    list_file = os.path.join(work, "list.txt")
    with open(list_file, "w") as f:
        f.write(listing)
    return subprocess.run([sys.executable, SCRIPT, build, "--source", src, "--list", list_file],
                          capture_output=True, text=True)


def main():
    failures = 0
    for name, sources, targets, listing, code, lines in CASES:
        with tempfile.TemporaryDirectory() as work:
            r = run_case(work, sources, targets, listing)
        missing = [line for line in lines if line not in r.stdout]
        if r.returncode != code or missing:
            failures += 1
            print(f"FAIL {name}: exit {r.returncode} (wanted {code}), missing {missing}\n"
                  f"{r.stdout}{r.stderr}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
