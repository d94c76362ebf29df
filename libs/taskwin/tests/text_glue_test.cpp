// Windows glue (debug output, zero-terminated text, file-name split) and the
// programs' text cutting: table tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "taskwin/taskwin.h"

namespace {

// The folder keeps its closing backslash or colon, and the extension starts after the first dot of
// the name, so A.B.C gives B.C. A backslash byte that is the second half of a double-byte
// character must not split the path.
TEST(Wstrsrv, SplitsFileNamesAtSingleByteSeparators) {
  struct Case { const char* file; const char* folder; const char* name; const char* ext; } cases[] = {
      {"C:\\WORK\\DATA\\A.DXF", "C:\\WORK\\DATA\\", "A.DXF", "DXF"},
      {"A.DXF", "", "A.DXF", "DXF"},
      {"C:A.DXF", "C:", "A.DXF", "DXF"},
      {"C:\\W\\A.B.C", "C:\\W\\", "A.B.C", "B.C"},
      {"C:\\W\\ABC", "C:\\W\\", "ABC", ""},
      {"C:\\表\\図表.DXF", "C:\\表\\", "図表.DXF", "DXF"},  // 0x5C trail bytes
      {"ｶﾅ\\ｱｲｳ.TXT", "ｶﾅ\\", "ｱｲｳ.TXT", "TXT"},
      {"C:\\W\\", "C:\\W\\", "", ""},
      {"", "", "", ""},
  };
  for (auto& c : cases) {
    qor::PStr file(c.file), folder, name, ext;
    _SEP_PATHNAME(file.raw(), folder.raw(), name.raw());
    EXPECT_EQ(folder.view(), c.folder) << c.file;
    EXPECT_EQ(name.view(), c.name) << c.file;
    // Fresh results, so that what _SEP_PATHNAME left cannot pass for the answers of the single
    // routines. Those take the result first and the path last, the other way round from
    // _SEP_PATHNAME.
    qor::PStr folder2, name2;
    _GET_PATHNAME(folder2.raw(), file.raw());
    _GET_FILENAME(name2.raw(), file.raw());
    _GET_FILEEXT(ext.raw(), file.raw());
    EXPECT_EQ(folder2.view(), c.folder) << c.file;
    EXPECT_EQ(name2.view(), c.name) << c.file;
    EXPECT_EQ(ext.view(), c.ext) << c.file;
  }
}

// Positions count bytes from 1, and 0 means not found: the double-byte character takes bytes 1 and
// 2, so the first real backslash is byte 3.
TEST(Wstrsrv, PositionsLeadBytesAndPieces) {
  qor::PStr t("表\\A\\");
  EXPECT_EQ(_Pos2(t.raw(), '\\'), 3);  // not the trail byte of 表
  EXPECT_EQ(_Pos2(t.raw(), 'Z'), 0);
  EXPECT_TRUE(_IsZenkakuLeft(0x95));
  EXPECT_TRUE(_IsZenkakuLeft(0xFC));
  EXPECT_FALSE(_IsZenkakuLeft(0x80));
  EXPECT_FALSE(_IsZenkakuLeft(0xB1));  // half-width katakana
  // BAISTCUT differs here: the Baicut test expects it to treat 0xFD as a lead byte.
  EXPECT_FALSE(_IsZenkakuLeft(0xFD));

  qor::PStr text("ABCDEFG"), piece;
  // CUTCOPY moves the piece out of the text, so each call works on what the one before left:
  // ABCDEFG, then AEFG, then AE. A count past the end takes the rest, and position 0 empties the
  // piece and leaves the text alone.
  CUTCOPY(piece.raw(), text.raw(), 2, 3);
  EXPECT_EQ(piece.view(), "BCD");
  EXPECT_EQ(text.view(), "AEFG");
  CUTCOPY(piece.raw(), text.raw(), 3, 10);  // to the end
  EXPECT_EQ(piece.view(), "FG");
  EXPECT_EQ(text.view(), "AE");
  CUTCOPY(piece.raw(), text.raw(), 0, 1);
  EXPECT_EQ(piece.view(), "");
  EXPECT_EQ(text.view(), "AE");
}

TEST(Wstrsrv, ZeroTerminatedTexts) {
  char buf[256];
  // The filling makes a byte that was not written show up as x.
  std::memset(buf, 'x', sizeof buf);
  qor::PStr empty("");
  _StringtoAsciiz(buf, empty.raw());
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[255], 0);  // all 256 bytes written
  qor::PStr full(std::string(255, 'F'));
  _StringtoAsciiz(buf, full.raw());
  EXPECT_EQ(std::string(buf), std::string(255, 'F'));

  qor::PStr out("old");
  // The zero is looked for in one byte more than the count: with 3, ABC has it as the fourth byte
  // and is taken, while ABCD has none there and gives an empty text.
  _AsciiztoString(out.raw(), "ABCD", 3);  // no zero among the first four bytes
  EXPECT_EQ(out.view(), "");
  _AsciiztoString(out.raw(), "ABC", 3);
  EXPECT_EQ(out.view(), "ABC");
  _AsciiztoString(out.raw(), "AB\0CD", 10);
  EXPECT_EQ(out.view(), "AB");
  // The zero that ends this string comes after 400 characters, more than a text can hold, so the
  // result is empty rather than the first 255 characters. A zero at offset 255 is the last one
  // that still fits.
  std::string big(400, 'B');
  _AsciiztoString(out.raw(), big.c_str(), 400);  // the text holds 255
  EXPECT_EQ(out.view(), "");
  big[255] = 0;
  _AsciiztoString(out.raw(), big.c_str(), 400);
  EXPECT_EQ(out.view(), std::string(255, 'B'));
}

// The three places are tried in turn: the trace file named by the environment variable, standard
// error, and the log of an open workspace. The variable has to be unset before the second step,
// and the workspace opened after it, or the line would go elsewhere.
TEST(Wdebstr, DebugOutputGoesToTheTraceFile) {
  qortest::TempDir dir;
  const std::string trace = (dir.path() / "trace.txt").string();
  setenv("QOR_DEBUG_TRACE", trace.c_str(), 1);
  qor::PStr a("(LAYER_INF_COPY):  3[表層]"), b("second");
  W32SOUTPUTDEBUGSTRING(a.raw());
  W32SOUTPUTDEBUGSTRING(b.raw());
  unsetenv("QOR_DEBUG_TRACE");
  std::ifstream in(trace, std::ios::binary);
  std::string got((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(got, std::string(reinterpret_cast<const char*>(u8"(LAYER_INF_COPY):  3[表層]\nsecond\n")));
  // without a trace file: standard error
  testing::internal::CaptureStderr();
  W32SOUTPUTDEBUGSTRING(b.raw());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "second\n");
  // with a workspace open: its run log
  qortest::TempWorkspace ws;
  testing::internal::CaptureStderr();
  W32SOUTPUTDEBUGSTRING(a.raw());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(qortest::read_file(ws.root() / "run" / "debug.log"),
            std::string(reinterpret_cast<const char*>(u8"(LAYER_INF_COPY):  3[表層]\n")));
}

// The trace file is kept open between lines: a file removed meanwhile, or
// another trace file named, gets the next line, and a line that reached a
// file is there before the process ends.
TEST(Wdebstr, TheNextLineFindsATraceFileRemovedOrRenamed) {
  qortest::TempDir dir;
  const std::string first = (dir.path() / "first.txt").string(), second = (dir.path() / "second.txt").string();
  qor::PStr a("one"), b("two"), c("three");
  setenv("QOR_DEBUG_TRACE", first.c_str(), 1);
  W32SOUTPUTDEBUGSTRING(a.raw());
  // Read back while the process still runs, so the line cannot be waiting in a buffer.
  EXPECT_EQ(qortest::read_file(first), "one\n");
  std::filesystem::remove(first);
  W32SOUTPUTDEBUGSTRING(b.raw());
  // On POSIX systems a removed file can still be written through an open handle, and the line
  // would vanish with it. Finding the second line alone shows that the file was created anew.
  EXPECT_EQ(qortest::read_file(first), "two\n");
  setenv("QOR_DEBUG_TRACE", second.c_str(), 1);
  W32SOUTPUTDEBUGSTRING(c.raw());
  unsetenv("QOR_DEBUG_TRACE");
  EXPECT_EQ(qortest::read_file(first), "two\n");
  EXPECT_EQ(qortest::read_file(second), "three\n");
}

TEST(Baicut, ProgramNamesOfTheCuttingRoutines) {
  const std::string fifteen = "ABCDEFGHIJKLMNO";
  // BAISTCUT from byte 1 and BAISTLEFT must agree on each row. A character whose second byte lies
  // past the count is left out whole. The last text is written as two literals because B is a hex
  // digit and would be read into the escape before it.
  struct Cut { std::string text; int count; std::string want; } cuts[] = {
      {fifteen + "表Z", 16, fifteen},  // byte 16 is the first byte of 表
      {"ABCDEFGHIJ", 16, "ABCDEFGHIJ"},
      {"ｱｲｳｴｵ", 2, "ｱｲ"},
      {"\xFD\x41" "B", 1, ""},  // 0xFD leads in the programs' set
  };
  for (auto& c : cuts) {
    qor::PStr t(c.text), out, left;
    BAISTCUT(t.raw(), 1, c.count, out.raw());
    EXPECT_EQ(out.view(), c.want) << c.text;
    BAISTLEFT(t.raw(), c.count, left.raw());
    EXPECT_EQ(left.view(), c.want) << c.text;
  }

  // Blanks of one byte and the double-byte blank 0x81 0x40 are dropped from the end. In the last
  // row 0x88 0x81 is one character and 0x40 stands alone, so the length stays 3; looking at the
  // last two bytes alone would take them for a blank.
  struct Trim { std::string text; int want; } trims[] = {
      {"AB \x81\x40 ", 2}, {"   ", 0}, {"\x81\x40", 0}, {"表", 2}, {"\x88\x81\x40", 3},
  };
  for (auto& c : trims) {
    int32_t len = static_cast<int32_t>(c.text.size());
    BAITRIM(reinterpret_cast<const uint8_t*>(c.text.data()), &len);
    EXPECT_EQ(len, c.want) << c.text;
  }

  std::string hundred(100, 'x');
  hundred.back() = 'Z';
  // A text too long for the width keeps its front, a two-byte ellipsis and its last character. The
  // front gets width - 2 - the bytes of that character: 20 - 2 - 1 = 17, or 16 when the last one
  // is double-byte. If byte 17 would split a character, the front ends at 16 and a blank fills the
  // width. Trailing blanks do not count as text.
  struct Fit { std::string text; int width; std::string want; } fits[] = {
      {hundred, 20, std::string(17, 'x') + "…Z"},
      {std::string(16, 'x') + "表" + std::string(82, 'x') + "Z", 20, std::string(16, 'x') + "…Z "},
      {hundred.substr(0, 30) + "表", 20, std::string(16, 'x') + "…表"},
      {"AB\x81\x40  ", 6, "AB    "},
      {"      ", 3, "   "},
      {"ABCDEFG", 3, "…G"},  // 3 - 1 - 2 = 0 bytes of the front
  };
  for (auto& c : fits) {
    qor::PStr t(c.text), out;
    BAIFIT(t.raw(), c.width, out.raw());
    EXPECT_EQ(out.view(), c.want) << c.text << ' ' << c.width;
  }

  qor::PStr t("AB");
  // The first argument is the length to reach, not the number of characters to add: AB grows by
  // three to 5. The last call adds 75 and stops at 80.
  TAILADD(5, '*', t.raw());
  EXPECT_EQ(t.view(), "AB***");
  TAILADD(3, '*', t.raw());  // already longer
  EXPECT_EQ(t.view(), "AB***");
  TAILADD(200, '-', t.raw());  // the text holds 80
  EXPECT_EQ(t.view(), "AB***" + std::string(75, '-'));

  qor::PStr path("C:\\TIER\\LAYERS.SAVE.TXT"), base, ext;
  // The split is at the first dot, so the extension keeps the second one, and the base keeps the
  // folder.
  FNAMESEP(path.raw(), base.raw(), ext.raw());
  EXPECT_EQ(base.view(), "C:\\TIER\\LAYERS");
  EXPECT_EQ(ext.view(), "SAVE.TXT");
}

}  // namespace
