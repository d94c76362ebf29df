#!/usr/bin/env python3
"""Unity batches of a target's sources (cmake/Suite.cmake, qor_unity).

    unity_groups.py TARGETS OUT

TARGETS holds a line per target, "NAME|BATCH|QUIET|SOURCE|SOURCE...": its
sources, up to BATCH a batch, QUIET 1 when its batches compile with
-Wsubobject-linkage quiet. Writes to OUT one line per batch,
"NAME|SOURCE|SOURCE..." (the sources in the order given).

Sources share a batch only when joining them changes no name lookup: no
file-local name of one (declared in an anonymous namespace, as
a static, an enumerator of such a type, a macro) appears anywhere in the
other or in the suite's headers the other reads; a using-directive or
using-declaration outside a function stays in force for the sources after
it, so a source joins only a batch whose using lines it has itself; a
#define ends its batch; an alias (a namespace alias, or a type alias of
"using NAME = ...") that two sources define alike is no meeting of their
names, as C++ takes the same alias declared again; a source with an
anonymous namespace and a class outside it compiles on its own (GCC warns when a class of an included file
holds a type of an anonymous namespace), unless the batches compile with
that warning quiet. A source that fits no batch opens a new one; a
batch of one is compiled on its own.
"""
import os
import re
import sys

IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def strip(text):
    """The text without comments, string and character literals."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            i = n if j < 0 else j + len(end)
            out.append('""')
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append(c + c)
        else:
            out.append(c)
            i += 1
    return "".join(out)


def class_head(stmt):
    """Where the name of the class or enumeration STMT opens begins (after
    its keyword, outside a template's parameter list), or None."""
    depth = 0
    for i, x in enumerate(stmt):
        if x == "<":
            depth += 1
        elif x == ">":
            depth -= 1
        elif depth == 0 and x in ("struct", "class", "union", "enum"):
            return i + 1
    return None


def local_names(code, isolate=True):
    """File-local names and whether the file leaks names to later ones."""
    names = set()
    leaks = set()
    aliases = {}  # the file-local aliases: name -> what it stands for
    has_anon = False  # an anonymous namespace
    has_class = False  # a class defined outside one
    for m in re.finditer(r"^\s*#\s*define\s+([A-Za-z_][A-Za-z0-9_]*)", code, re.M):
        names.add(m.group(1))
        leaks.add(None)
    # Drop preprocessor lines for the scope walk.
    body = re.sub(r"^\s*#.*?(?<!\\)$", " ", code, flags=re.M | re.S)
    tokens = re.findall(r"[A-Za-z_][A-Za-z0-9_]*|::|[{}()\[\];=,<>]|\S", body)
    # Scope stack: "ns" (named namespace or extern block), "anon" (anonymous
    # namespace), "enum" (enumerator list), "other" (a class or function body
    # or an initialiser).
    stack = []
    ns_names = []  # the names of the enclosing namespaces
    pending = None  # kind of the next "{"
    stmt = []  # tokens of the current declaration at namespace scope
    for k, t in enumerate(tokens):
        at_ns = all(s in ("ns", "anon") for s in stack)
        in_anon = "anon" in stack and at_ns
        if t == "{":
            if pending is None and at_ns and stmt:
                if "enum" in stmt:
                    pending = "enum"
                elif "namespace" in stmt:
                    pending = "anon" if stmt[-1] == "namespace" else "ns"
                elif stmt[:1] == ["extern"]:
                    pending = "ns"
            kind = pending or "other"
            if kind == "anon":
                has_anon = True
            if kind == "other" and at_ns and not in_anon and \
                    (any(x in ("struct", "class", "union") for x in stmt) or
                     stmt[:1] in (["TEST_F"], ["TEST_P"])):
                # (a fixture's test is a class derived from the fixture)
                has_class = True
            if kind == "enum" and at_ns and ("anon" in stack or "static" in stmt):
                kind = "enum_local"
            if at_ns and (in_anon or "static" in stmt) and kind not in ("ns", "anon"):
                at = class_head(stmt)
                if stmt[:1] and stmt[0] in TEST_MACROS:
                    # A GoogleTest case: its class's name is made of both
                    # of its names, and one target cannot hold it twice.
                    pass
                elif at is not None:
                    # A class or enumeration: its name follows the keyword
                    # (what follows the name is its bases or its type; an
                    # enumeration without a name has its type there).
                    rest = stmt[at:]
                    # The name is the last word before the bases, the type
                    # or a specialisation's arguments (words before it are
                    # attributes: "struct QOR_PACKED Entry").
                    head = []
                    for x in rest:
                        if x in (":", "<", "final"):
                            break
                        head.append(x)
                    decl = [x for x in head if IDENT.fullmatch(x) and x not in KEYWORDS]
                    if decl and rest[:1] != [":"]:
                        names.add(decl[-1])
                elif not any(x in ("(", "=", "[") for x in stmt):
                    # (a function's or a variable's name was taken at its
                    # first "(", "=" or "[")
                    decl = [x for x in stmt if IDENT.fullmatch(x)]
                    if decl:
                        names.add(decl[-1])
            stack.append(kind)
            ns_names.append(" ".join(stmt))
            pending = None
            stmt = []
            continue
        if t == "}":
            if stack:
                stack.pop()
                ns_names.pop()
            stmt = []
            continue
        if stack and stack[-1] == "enum_local" and IDENT.fullmatch(t):
            prev = tokens[k - 1]
            if prev in ("{", ","):
                names.add(t)
            continue
        if not at_ns:
            continue
        if t == ";":
            if stmt[:1] == ["using"] and "=" not in stmt:
                # A using-directive or using-declaration: it stays in force
                # in the sources after this one (one in an anonymous
                # namespace too, which is in force where it is).
                leaks.add(" | ".join(ns_names + [" ".join(stmt)]))
            elif stmt[:1] == ["namespace"]:
                # A namespace alias: its name was taken at its "=".
                if in_anon and len(stmt) > 3 and stmt[2] == "=":
                    aliases[stmt[1]] = " ".join(stmt[3:])
            elif stmt[:1] == ["using"] and (in_anon or "static" in stmt):
                # A type alias: its name is the word after "using" (taken
                # at its "="), what it stands for the rest.
                if len(stmt) > 3 and stmt[2] == "=" and IDENT.fullmatch(stmt[1]):
                    aliases[stmt[1]] = " ".join(stmt[3:])
            elif in_anon or "static" in stmt:
                if not any(x in ("(", "=", "[") for x in stmt):
                    decl = [x for x in stmt if IDENT.fullmatch(x) and x not in KEYWORDS]
                    if decl:
                        names.add(decl[-1])
                elif "," in stmt:
                    # A declaration with one of those had its name taken
                    # there; the name of the last of several follows the
                    # last comma.
                    last = stmt[len(stmt) - stmt[::-1].index(","):]
                    decl = [x for x in last if IDENT.fullmatch(x) and x not in KEYWORDS]
                    if decl:
                        names.add(decl[0])
            stmt = []
            continue
        if t in ("(", "=", "[") and (in_anon or "static" in stmt) and stmt and \
                stmt[0] not in TEST_MACROS and \
                "(" not in stmt and "=" not in stmt and "[" not in stmt and \
                not (t == "(" and len(stmt) == 1):
            # (a word alone before "(" is a macro's use, no declaration)
            decl = [x for x in stmt if IDENT.fullmatch(x) and x not in KEYWORDS]
            if decl:
                names.add(decl[-1])
        if t == "," and (in_anon or "static" in stmt) and "(" not in stmt and \
                "<" not in stmt and class_head(stmt) is None:
            decl = [x for x in stmt if IDENT.fullmatch(x) and x not in KEYWORDS]
            if decl:
                names.add(decl[-1])
        stmt.append(t)
    # A class of a source included into another may not hold a type of an
    # anonymous namespace (GCC's -Wsubobject-linkage): such a source
    # compiles on its own.
    if has_anon and has_class and isolate:
        leaks.add(None)
        names.add(None)
    return names, leaks, aliases


KEYWORDS = set("""alignas alignof auto bool break case catch char char8_t char16_t
char32_t class const consteval constexpr constinit const_cast continue decltype
default delete do double dynamic_cast else enum explicit export extern false
float for friend goto if inline int long mutable namespace new noexcept nullptr
operator private protected public register reinterpret_cast return short signed
sizeof static static_assert static_cast struct switch template this
thread_local throw true try typedef typeid typename union unsigned using
virtual void volatile wchar_t while""".split())

# GoogleTest's macros that define a test case.
TEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P"}


def header_tokens(path, seen):
    """The identifiers of the suite's headers PATH reads (quoted includes
    found beside it or under a folder above it), transitively."""
    tokens = set()
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    here = os.path.dirname(path)
    for name in re.findall(r'^\s*#\s*include\s*"([^"]+)"', text, re.M):
        roots = [here]
        d = here
        for _ in range(4):
            d = os.path.dirname(d)
            roots += [d, os.path.join(d, "include"), os.path.join(d, "src")]
        for root in roots:
            h = os.path.normpath(os.path.join(root, name))
            if os.path.isfile(h):
                if h not in seen:
                    seen.add(h)
                    tokens |= file_tokens(h)
                    tokens |= header_tokens(h, seen)
                break
    return tokens


_file_tokens = {}


def file_tokens(path):
    """The identifiers of the file PATH outside comments and literals (each
    header is read once however many sources read it)."""
    if path not in _file_tokens:
        with open(path, encoding="utf-8", errors="replace") as f:
            _file_tokens[path] = set(IDENT.findall(strip(f.read())))
    return _file_tokens[path]


def batches(sources, batch, isolate=True):
    """The batches of SOURCES (lists of two or more of them, in the order
    given), each of up to BATCH; ISOLATE false when the batches compile with
    -Wsubobject-linkage quiet."""
    info = []
    for path in sources:
        with open(path, encoding="utf-8", errors="replace") as f:
            code = strip(f.read())
        names, leaks, aliases = local_names(code, isolate)
        # What a source sees: its own names and its headers' names.
        tokens = set(IDENT.findall(code)) | header_tokens(path, set())
        info.append((path, names, tokens, leaks, aliases))
    # A batch's using-directives and -declarations stay in force for the
    # sources after them: a source joins only a batch whose using lines it
    # has itself (a #define ends its batch).
    groups = []  # [members, using lines in force]
    def meet(names, tokens, aliases, other):
        _, n, t, _, a = other
        shared = (names & t) | (n & tokens)
        # The same alias declared alike by both is no meeting.
        return {x for x in shared if x is None or x not in aliases or a.get(x) != aliases[x]}

    for member in info:
        path, names, tokens, leaks, aliases = member
        for g in groups:
            if None in names or None in g[1] or len(g[0]) >= batch or not g[1] <= leaks:
                continue
            if all(not meet(names, tokens, aliases, other) for other in g[0]):
                g[0].append(member)
                g[1] = g[1] | leaks
                break
        else:
            groups.append([[member], set(leaks)])
    return [[m[0] for m in members] for members, _ in groups if len(members) > 1]


def main():
    targets, out = sys.argv[1], sys.argv[2]
    with open(targets, encoding="utf-8") as f:
        lines = [line.rstrip("\n").split("|") for line in f if line.strip()]
    with open(out, "w", encoding="utf-8") as f:
        for name, batch, quiet, *sources in lines:
            for group in batches(sources, int(batch), quiet != "1"):
                f.write("|".join([name] + group) + "\n")


if __name__ == "__main__":
    main()
