/*
 * Checks the import and export settings first as pure text, then through files in a temporary
 * workspace. The text tests parse a shortened sample, change some fields and compare the whole
 * rewritten text, so a change to a line that should stay shows up too. Folder checks are passed in
 * as functions, which lets most import tests run without a real folder. The last test goes through
 * suite paths and the registry, and so needs its workspace set up before the first read.
 */
#include "sxfini/sxfini.h"

#include <gtest/gtest.h>

#include <string>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"

namespace {

using sxfini::ExportSettings;
using sxfini::ImportSettings;

// Fixed answers in place of a disk lookup, so that a test decides by itself whether COPY_DIR is
// accepted.
bool any_folder(std::string_view) { return true; }
bool no_folder(std::string_view) { return false; }

// Starts from value-initialised settings, not from import_defaults, so the registry has no part in
// the results.
ImportSettings parse_import(std::string_view text) { return sxfini::parse_import(text, {}, any_folder); }

// The delivered import file, shortened: comments, sections, keys the
// dialog does not touch, and lines ending in CR LF.
const std::string kImport =
    "; SXF import settings\r\n"
    "[SXFTOCAD]\r\n"
    "TORELANCE=0.001\r\n"
    "[SXF_FONT]\r\n"
    "ADD=0\r\n"
    "ADDFONT=7\r\n"
    "SUBSTITUTION=1\r\n"
    "[SXF_TEXT]\r\n"
    "  ADJUST  =  1\r\n"
    "[SXF_RASTER]\r\n"
    "RASTER_COPY=1\r\n"
    "COPY_DIR=\"C:\\RASTER\\\"\r\n"
    "COPY_MODE=2\r\n"
    "[SXF_CONVERT]\r\n"
    "BEZIER_CVT=1\r\n"
    "[SXF_LOG]\r\n"
    "DISP_LOG=1\r\n";

TEST(SxfIniImport, ReadsValuesWithBlanksAndWholeKeys) {
  // The sample mixes "KEY=value" with "  ADJUST  =  1", so both the trimming before the key and
  // the blanks around the "=" are covered.
  const ImportSettings s = parse_import(kImport);
  EXPECT_EQ(s.adjust, 1);
  EXPECT_EQ(s.add, 0);  // ADDFONT=7 is another key
  EXPECT_EQ(s.substitution, 1);
  EXPECT_EQ(s.raster_copy, 1);
  EXPECT_EQ(s.copy_dir, "C:\\RASTER\\");
  EXPECT_EQ(s.copy_mode, 2);
  EXPECT_EQ(s.bezier_cvt, 1);
  EXPECT_EQ(s.disp_log, 1);

  // Every blank of a value is removed; a value that is no integer keeps
  // what was read before.
  const struct {
    // The expected 0 in the failing cases is the start value left in place. "1 0" becomes 10 since
    // blanks are removed before the digits are read, and 99999999999 is refused as too large for
    // 32 bits.
    const char* text;
    int32_t adjust;
  } cases[] = {{"ADJUST=1", 1},        {"ADJUST = 1", 1},  {"   ADJUST  =  1", 1},
               {"\tADJUST=1", 1},      {"ADJUST=1 0", 10}, {"ADJUST=-1", -1},
               {"ADJUST=x", 0},        {"ADJUST=", 0},     {"ADJUST 1", 0},
               {"ADJUSTED=1", 0},      {"adjust=1", 0},    {"ADJUST=99999999999", 0},
               {"ADJUST=1\nADJUST=x", 1}, {"ADJUST=1\nADJUST=3", 3}};
  for (const auto& c : cases) EXPECT_EQ(parse_import(c.text).adjust, c.adjust) << c.text;
}

TEST(SxfIniImport, CopyDirTakenOnlyWhenTheFolderExists) {
  ImportSettings start;
  start.copy_dir = "B:\\CAB\\";
  // The same line is parsed twice from the same start, and only the answer of the folder check
  // differs.
  EXPECT_EQ(sxfini::parse_import("COPY_DIR = \"C:\\X\\\"", start, no_folder).copy_dir, "B:\\CAB\\");
  EXPECT_EQ(sxfini::parse_import("COPY_DIR = \"C:\\X\\\"", start, any_folder).copy_dir, "C:\\X\\");
  // Held to 255 bytes, never cut inside a double-byte character.
  std::string longdir = "C:\\" + std::string(121, 'a');
  for (int i = 0; i < 70; ++i) longdir += "テ";
  const std::string dir = sxfini::parse_import("COPY_DIR=\"" + longdir + "\"", start, any_folder).copy_dir;
  // The prefix takes 3 + 121 = 124 bytes, leaving 131 of the 255. That holds 65 two-byte
  // characters, or 130 bytes, so the cut falls at 254; a cut at 255 would split the 66th.
  EXPECT_EQ(dir.size(), 254u);
  EXPECT_EQ(dir, longdir.substr(0, 254));
}

TEST(SxfIniImport, RewriteReplacesKeyLinesAndKeepsEverythingElse) {
  // Only three fields are changed after the parse, but every recognised key line comes out in the
  // "KEY = value" form, even where its value is the same. The indented ADJUST line loses its
  // leading blanks in the same way.
  ImportSettings s = parse_import(kImport);
  s.adjust = 0;
  s.add = 1;
  s.copy_dir = "D:\\R\\";
  EXPECT_EQ(sxfini::rewrite_import(kImport, s),
            "; SXF import settings\r\n"
            "[SXFTOCAD]\r\n"
            "TORELANCE=0.001\r\n"
            "[SXF_FONT]\r\n"
            "ADD = 1\r\n"
            "ADDFONT=7\r\n"
            "SUBSTITUTION = 1\r\n"
            "[SXF_TEXT]\r\n"
            "ADJUST = 0\r\n"
            "[SXF_RASTER]\r\n"
            "RASTER_COPY = 1\r\n"
            "COPY_DIR = \"D:\\R\\\"\r\n"
            "COPY_MODE = 2\r\n"
            "[SXF_CONVERT]\r\n"
            "BEZIER_CVT = 1\r\n"
            "[SXF_LOG]\r\n"
            "DISP_LOG = 1\r\n");
  // Only the keys asked for; a file that lacks a key gets none.
  EXPECT_EQ(sxfini::rewrite_import("[SXF_LOG]\nDISP_LOG=0\nADJUST=1", s, sxfini::kDispLog),
            "[SXF_LOG]\nDISP_LOG = 1\nADJUST=1");
  // None of the known keys is present, so the text must come back byte for byte.
  EXPECT_EQ(sxfini::rewrite_import("[SXF_TEXT]\r\nX=1\r\n", s), "[SXF_TEXT]\r\nX=1\r\n");
}

TEST(SxfIniImport, BadInputKeepsTheLinesNotTouched) {
  // Invalid code page 932 bytes, a line of 100,000 bytes, a key without
  // "=", duplicate keys, a lone lead byte at the end of the file.
  const std::string junk = "\x81\x20\xFF\xA0\x80";
  const std::string text = "ADJUST\r\n" + junk + "=3\r\n" + std::string(100000, 'A') + "\r\n" +
                           "ADD=1\r\nADD=x\n" + "COPY_DIR=\"" + junk + "\"\n\x83";
  // The real folder_exists is used here, so the junk folder name also goes through the path
  // conversion.
  const ImportSettings s = sxfini::parse_import(text, {}, sxfini::folder_exists);
  // The key matches at the end of the line, but without an "=" there is no value to read.
  EXPECT_EQ(s.adjust, 0);
  // ADD=1 is read first, and the later ADD=x is no integer and leaves it.
  EXPECT_EQ(s.add, 1);
  EXPECT_EQ(s.copy_dir, "");
  ImportSettings w;
  w.adjust = 1;
  w.add = 0;
  // The ADJUST line without an "=" is still replaced, because the rewrite needs only the key. Both
  // ADD lines are rewritten, each with its own line end, and the lone last byte is copied without
  // gaining one.
  EXPECT_EQ(sxfini::rewrite_import(text, w),
            "ADJUST = 1\r\n" + junk + "=3\r\n" + std::string(100000, 'A') + "\r\n" +
                "ADD = 0\r\nADD = 0\n" + "COPY_DIR = \"\"\n\x83");
}

// The delivered export file, shortened.
const std::string kExport =
    "[CADTOSXF]\r\n"
    "APPLICATION=\"Tessara+ Ver1\"\r\n"
    "AUTHOR = \"\"\r\n"
    "ORGANIZATION = \"測量\"\r\n"
    "EASY_MODE = 1\r\n"
    "\r\n"
    "[CAD_LINE]\r\n"
    "0 = \"continuous\"\r\n"
    "1 = dotted\r\n"
    "2 = \"dashed\"\r\n"
    "3 = \"no such\"\r\n"
    "; comment\r\n"
    "[CAD_FONT]\r\n"
    "0 = \"ＭＳ ゴシック\"\r\n"
    "1= \"IPAGothic\"\r\n"
    "10 = \"IPAMincho\"\r\n"
    "ZAHYOKEI = 2\r\n";

TEST(SxfIniExport, ReadsKeysLineKindsAndFonts) {
  const ExportSettings s = sxfini::parse_export(kExport);
  // Starts from the initial settings, so the comparison also proves that fields without a line in
  // the sample were not touched.
  ExportSettings want;
  want.organization = "測量";
  // Kind 1 has no quotation marks and is read all the same. Kinds 4 to 6 have no line in the
  // sample, so 8, 11 and 13 are their initial values.
  want.line_kinds = {0, 1, 2, 0, 8, 11, 13};  // "no such" reads as continuous
  want.fonts[0] = "ＭＳ ゴシック";
  want.fonts[3] = "IPAMincho";  // key 10; "1=" is no font line
  // This key stands below [CAD_FONT], which shows that the section does not limit it.
  want.zahyokei = 2;
  EXPECT_EQ(s, want);
  // Without [CAD_FONT] the digits are no fonts; in no state they are nothing.
  EXPECT_EQ(sxfini::parse_export("0 = \"X\"\n[CAD_LINE]\n10 = \"dotted\"\n"), ExportSettings{});
}

TEST(SxfIniExport, RewriteKeepsLineZeroAndUntouchedLines) {
  ExportSettings s = sxfini::parse_export(kExport);
  s.author = "山田";
  s.easy_mode = 0;
  s.line_kinds = {5, 2, 3, 4, 5, 6, 14};
  s.fonts[0] = "IPAMincho";
  // The only candidate line is "1= ...", which is not taken for a font line, so this text must not
  // appear in the result.
  s.fonts[1] = "never written";
  s.zahyokei = 0;
  EXPECT_EQ(sxfini::rewrite_export(kExport, s),
            "[CADTOSXF]\r\n"
            "APPLICATION=\"Tessara+ Ver1\"\r\n"
            "AUTHOR = \"山田\"\r\n"
            "ORGANIZATION = \"測量\"\r\n"
            "EASY_MODE = 0\r\n"
            "\r\n"
            "[CAD_LINE]\r\n"
            "0 = \"continuous\"\r\n"
            "1 = \"dashed\"\r\n"
            "2 = \"dashed spaced\"\r\n"
            "3 = \"chain\"\r\n"
            "; comment\r\n"
            "[CAD_FONT]\r\n"
            "0 = \"IPAMincho\"\r\n"
            "1= \"IPAGothic\"\r\n"
            "10 = \"IPAMincho\"\r\n"
            "ZAHYOKEI = 0\r\n");
  // A file without [CAD_FONT] (or [CAD_LINE]) stays as it was: the
  // writer adds nothing.
  const std::string plain = "[CADTOSXF]\nAPPLICATION=\"x\"\n\n; no tables\n0 = \"dotted\"\n";
  // The "0 = ..." line follows neither table header, so it is copied like any other.
  EXPECT_EQ(sxfini::rewrite_export(plain, s), plain);
}

TEST(SxfIniExport, QuotedValuesReadBackAsWritten) {
  // The values put quotation marks at the start, in the middle and at the end, and blanks at the
  // edges. A single quotation mark is written as three in a row, of which the outer two are
  // dropped on reading.
  for (const std::string v : {"a\"b", "\"", "\"lead", "trail\"", " x ", "", "社\"名"}) {
    ExportSettings s;
    s.author = v;
    const std::string text = sxfini::rewrite_export("AUTHOR = \"\"\n", s);
    EXPECT_EQ(sxfini::parse_export(text).author, v) << text;
  }
}

TEST(SxfIniFiles, ReadAndWriteThroughSuitePaths) {
  qortest::TempWorkspace ws;
  qortest::write_suite_file("B:\\SXF\\SXFIMPRT.INI", kImport);
  qortest::write_suite_file("B:\\SXF\\SXFEXPT.INI", kExport);
  // The sample names C:\RASTER\, and the folder must exist for the parse to accept it over the
  // registry default.
  std::filesystem::create_directories(ws.drive('C') / "RASTER");
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "LOCALCAB", "B:\\CAB\\"));

  // With no file to read, the registry value set above is what remains.
  EXPECT_EQ(sxfini::read_import_file("B:\\NONE.INI").copy_dir, "B:\\CAB\\");
  ImportSettings s = sxfini::read_import_file("B:\\SXF\\SXFIMPRT.INI");
  EXPECT_EQ(s.copy_dir, "C:\\RASTER\\");
  s.disp_log = 0;
  // With this mask only one line may change; lines such as "ADD=0" must keep their spacing, which
  // the comparison of the whole file confirms.
  EXPECT_EQ(sxfini::write_import_file("B:\\SXF\\SXFIMPRT.INI", s, sxfini::kDispLog), sxfini::WriteResult::Written);
  std::string want = kImport;
  want.replace(want.find("DISP_LOG=1"), 10, "DISP_LOG = 0");
  EXPECT_EQ(qortest::read_file(ws.drive('B') / "SXF" / "SXFIMPRT.INI"), want);

  // An empty name is reported apart from a file that isn't there.
  EXPECT_EQ(sxfini::write_import_file("", s), sxfini::WriteResult::NoName);
  EXPECT_EQ(sxfini::write_import_file("B:\\NONE.INI", s), sxfini::WriteResult::Missing);
  // The failed write must not have created the file.
  EXPECT_FALSE(std::filesystem::exists(ws.drive('B') / "NONE.INI"));

  ExportSettings e = sxfini::read_export_file("B:\\SXF\\SXFEXPT.INI");
  EXPECT_EQ(e.zahyokei, 2);
  EXPECT_EQ(sxfini::read_export_file("B:\\NONE.INI"), ExportSettings{});
  EXPECT_EQ(sxfini::write_export_file("B:\\SXF\\SXFEXPT.INI", e), sxfini::WriteResult::Written);
  // The settings read back equal although the file's text has changed: the unknown line type was
  // read as 0 and is now written as "continuous".
  EXPECT_EQ(sxfini::read_export_file("B:\\SXF\\SXFEXPT.INI"), e);
  EXPECT_EQ(sxfini::write_export_file("B:\\NONE.INI", e), sxfini::WriteResult::Missing);
  EXPECT_EQ(sxfini::write_export_file("", e), sxfini::WriteResult::NoName);
}

}  // namespace
