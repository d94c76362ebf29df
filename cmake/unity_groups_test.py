#!/usr/bin/env python3
"""Checks of cmake/unity_groups.py: which names of a source are its own,
what stays in force after it, and which sources share a batch."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import unity_groups as ug  # noqa: E402


def names_of(code, isolate=True):
    names, leaks, _ = ug.local_names(ug.strip(code), isolate)
    return {n for n in names if n}, None in names, leaks


class LocalNames(unittest.TestCase):
    def test_names_of_a_source(self):
        # code, names that must be found, names that must not be
        cases = [
            ("namespace { struct Pick : ::testing::Test, OpenDrawing { }; }",
             {"Pick"}, {"Test", "OpenDrawing"}),
            ("namespace { template <class T> struct Box : Base<T> { }; }",
             {"Box"}, {"T", "Base"}),
            ("namespace { enum class Kind : unsigned { kLine, kArc }; }",
             {"Kind", "kLine", "kArc"}, {"unsigned"}),
            ("namespace { std::string read(const std::string& path) { return path; } }",
             {"read"}, {"path"}),
            ("namespace { namespace fs = std::filesystem; }", {"fs"}, {"filesystem"}),
            ("namespace { static int a = 1, b = 2; }", {"a", "b"}, set()),
            ("static const char* const kNames[] = {\"a\"};", {"kNames"}, set()),
            ("namespace { TEST(Sheet, Reads) { EXPECT_TRUE(true); } }",
             set(), {"TEST", "Sheet", "Reads"}),
            ("namespace { using Pairs = std::vector<std::pair<int, std::string>>; }",
             {"Pairs"}, {"string", "pair", "vector"}),
            ("namespace { enum : uint8_t { kEnd = 0, kPair = 1 }; }",
             {"kEnd", "kPair"}, {"uint8_t"}),
            ("namespace { constexpr size_t kMax = size_t(1) << 30; }", {"kMax"}, {"size_t"}),
            ("namespace { struct QOR_PACKED Entry { int a; }; QOR_RECORD(Entry, 4); }",
             {"Entry"}, {"QOR_PACKED", "QOR_RECORD"}),
            ("static void DRAW_LINE(int x) { }", {"DRAW_LINE"}, {"x"}),
        ]
        for code, found, absent in cases:
            with self.subTest(code=code):
                names, _, _ = names_of(code)
                self.assertLessEqual(found, names)
                self.assertFalse(absent & names)

    def test_using_in_an_anonymous_namespace_stays_in_force(self):
        _, _, leaks = names_of("namespace { using namespace cnvrtr; }")
        self.assertEqual(leaks, {"namespace | using namespace cnvrtr"})

    def test_a_fixture_of_an_anonymous_namespace(self):
        code = ("namespace { class Fix : public ::testing::Test { }; }\n"
                "TEST_F(Fix, Reads) { }\n")
        # Alone, unless the batches keep -Wsubobject-linkage quiet.
        self.assertTrue(names_of(code)[1])
        self.assertFalse(names_of(code, isolate=False)[1])
        names, _, _ = names_of(code, isolate=False)
        self.assertEqual(names, {"Fix"})


class Batches(unittest.TestCase):
    def batches(self, sources, isolate=True):
        with tempfile.TemporaryDirectory() as d:
            paths = []
            for i, code in enumerate(sources):
                p = os.path.join(d, "s%d_test.cpp" % i)
                with open(p, "w", encoding="utf-8") as f:
                    f.write(code)
                paths.append(p)
            return [[paths.index(m) for m in g] for g in ug.batches(paths, 16, isolate)]

    def test_the_list_of_targets_gives_a_line_a_batch(self):
        with tempfile.TemporaryDirectory() as d:
            paths = []
            for i in range(3):
                paths.append(os.path.join(d, "s%d.cpp" % i))
                with open(paths[-1], "w", encoding="utf-8") as f:
                    f.write("TEST(S%d, T) { }\n" % i)
            targets, out = os.path.join(d, "targets.txt"), os.path.join(d, "out.txt")
            with open(targets, "w", encoding="utf-8") as f:
                f.write("|".join(["one", "2", "1"] + paths) + "\n")
                f.write("|".join(["two", "16", "0", paths[0]]) + "\n")
            argv = sys.argv
            sys.argv = ["unity_groups.py", targets, out]
            try:
                ug.main()
            finally:
                sys.argv = argv
            with open(out, encoding="utf-8") as f:
                self.assertEqual(f.read(), "one|%s|%s\n" % (paths[0], paths[1]))

    def test_fixture_tests_share_a_batch_only_when_asked(self):
        fixture = ("namespace { class %s : public ::testing::Test { }; }\n"
                   "TEST_F(%s, Works) { }\n")
        sources = [fixture % ("A", "A"), fixture % ("B", "B")]
        self.assertEqual(self.batches(sources), [])
        self.assertEqual(self.batches(sources, isolate=False), [[0, 1]])

    def test_aliases_declared_alike_share_a_batch(self):
        alias = "namespace { namespace fs = %s; using Bytes = std::vector<%s>; }\nTEST(S%d, T) { }\n"
        alike = [alias % ("std::filesystem", "uint8_t", 0), alias % ("std::filesystem", "uint8_t", 1)]
        self.assertEqual(self.batches(alike), [[0, 1]])
        # Another namespace or another type under the same name, or the
        # name used by a source that does not declare it, keeps them apart.
        cases = [
            [alias % ("std::filesystem", "uint8_t", 0), alias % ("qor::fs", "uint8_t", 1)],
            [alias % ("std::filesystem", "uint8_t", 0), alias % ("std::filesystem", "char", 1)],
            [alias % ("std::filesystem", "uint8_t", 0), "TEST(S1, T) { Bytes b; }\n"],
        ]
        for sources in cases:
            with self.subTest(sources=sources):
                self.assertEqual(self.batches(sources), [])

    def test_sources_whose_own_names_meet_stay_apart(self):
        helper = "namespace { int helper() { return %d; } }\nTEST(S%d, T) { helper(); }\n"
        sources = [helper % (0, 0), helper % (1, 1), "TEST(Other, T) { }\n"]
        self.assertEqual(self.batches(sources, isolate=False), [[0, 2]])


if __name__ == "__main__":
    unittest.main()
