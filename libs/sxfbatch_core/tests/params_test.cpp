// The command line, the parameter file with its derived destinations, the
// write-back, the front end's settings, unfinished list, report and version.
#include <qcore/paths.h>
#include <qcore/settings.h>
#include <sxfbatch/front_settings.h>
#include <sxfbatch/params.h>

#include <qortest/tempdir.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace sxfbatch;

namespace {

std::string get(const char* section, const char* key) {
  return qor::ini::get_or(qor::host_path("B:\\P.INI").path, section, key, "<none>");
}

}  // namespace

TEST(SxfBatchParams, CommandLines) {
  qortest::TempWorkspace ws;
  qortest::write_suite_file("B:\\P.INI", "[COMMON]\r\nTYPE=2\r\n");
  qortest::write_suite_file("B:\\Q.INI", "[COMMON]\r\nTYPE=3\r\n");
  struct Case {
    std::vector<std::string> args;
    int code;
    int type;
  } cases[] = {
      {{}, 0, 0},  // interactive: the defaults
      {{"/p"}, kBadCommandLine, 0},
      {{"/pB:\\NONE.INI"}, kBadCommandLine, 0},
      {{"x", "y"}, kBadCommandLine, 0},
      {{"/pB:\\P.INI"}, 0, 2},
      {{"-PB:\\P.INI", "other"}, 0, 2},
      {{"/pB:\\P.INI", "-PB:\\Q.INI"}, 0, 3},
      {{"/pB:\\Q.INI", "/p"}, kBadCommandLine, 0},  // the last one counts
  };
  // A refused line must leave the object at its defaults: with "/pB:\Q.INI" followed by a bare
  // "/p" the type stays 0, not the 3 of Q.INI. Each case therefore gets a fresh ParamAnalyze, and
  // read is true only when a file was named and accepted.
  for (const Case& c : cases) {
    ParamAnalyze p;
    EXPECT_EQ(p.analyse(c.args), c.code) << testing::PrintToString(c.args);
    EXPECT_EQ(p.type, c.type);
    EXPECT_EQ(p.read, c.code == 0 && !c.args.empty());
    if (c.args.empty()) {
      EXPECT_EQ(p.srcchg, 9);
    }
  }
}

TEST(SxfBatchParams, MissingKeysForbidAndDestinationsAreDerived) {
  qortest::TempWorkspace ws;
  qortest::write_suite_file("B:\\P.INI",
                            "[COMMON]\r\nTYPE=3\r\nSRCDSP=abc\r\nDSTDSP=2\r\nOUT=B:\\OUT\r\nCOUNT=16\r\n"
                            "[1]\r\nSOURCE=C:\\abcdefghij.sfc\r\n[2]\r\nSOURCE=C:\\abcdefghXY.p21\r\n"
                            "[3]\r\nSOURCE=C:\\x\\a;b.sfc\r\nDEST=given.001\r\n"
                            "[4]\r\nSOURCE=\r\nDEST=skipped.001\r\n"
                            "[5]\r\nSOURCE=C:\\abcdefghZZ.sfc\r\nSOURCETTL=Title\r\n"
                            "[6]\r\nSOURCE=C:\\abcdefgh06.sfc\r\n[7]\r\nSOURCE=C:\\abcdefgh07.sfc\r\n"
                            "[8]\r\nSOURCE=C:\\abcdefgh08.sfc\r\n[9]\r\nSOURCE=C:\\abcdefgh09.sfc\r\n"
                            "[10]\r\nSOURCE=C:\\abcdefgh10.sfc\r\n[11]\r\nSOURCE=C:\\abcdefgh11.sfc\r\n"
                            "[12]\r\nSOURCE=C:\\abcdefgh12.sfc\r\n[13]\r\nSOURCE=C:\\abcdefgh13.sfc\r\n"
                            "[14]\r\nSOURCE=C:\\abcdefgh14.sfc\r\n[15]\r\nSOURCE=C:\\abcdefgh15.sfc\r\n");
  // Import (TYPE=3) cuts the source's stem to eight characters, so abcdefghij gives abcdefgh.001.
  // Later sources with the same first eight get a tilde and a number inside those eight: abcdef~1,
  // and from ten on one letter less, abcde~11.
  ParamAnalyze p;
  ASSERT_EQ(p.analyse({"/pB:\\P.INI"}), 0);
  EXPECT_EQ(p.srcchg, 0);
  EXPECT_EQ(p.dstchg, 0);
  EXPECT_EQ(p.outchg, 0);
  EXPECT_EQ(p.srcdsp, 0) << "no number reads as 0";
  EXPECT_EQ(p.dstdsp, 2);
  EXPECT_EQ(p.out, "B:\\OUT");
  // COUNT is 16, but section 4 has an empty SOURCE and there is no section 16, which leaves 14
  // entries. From here on an index no longer follows the section number: entries[3] is section 5
  // and entries[13] is section 15.
  ASSERT_EQ(p.entries.size(), 14u);
  EXPECT_EQ(p.entries[0].destination, "abcdefgh.001");
  EXPECT_EQ(p.entries[1].destination, "abcdef~1.001");
  EXPECT_EQ(p.entries[2].destination, "given.001");
  EXPECT_EQ(p.entries[2].given_destination, "given.001");
  EXPECT_EQ(p.entries[2].destination_title, "given");
  // The number is 2 because only sections 1 and 2 took abcdefgh names before it; the given name
  // and the skipped section use up none. SOURCETTL sets the title here but not the file name.
  EXPECT_EQ(p.entries[3].destination, "abcdef~2.001");
  EXPECT_EQ(p.entries[3].destination_title, "Title");
  EXPECT_EQ(p.entries[0].given_destination, "");
  // With no RESULT key an entry starts at -1, the value an entry also keeps when a run stops
  // before reaching it.
  EXPECT_EQ(p.entries[0].result, -1);
  EXPECT_EQ(p.entries[12].destination, "abcde~11.001");
  EXPECT_EQ(p.entries[13].destination, "abcde~12.001");

  qortest::write_suite_file("B:\\P.INI",
                            "[COMMON]\r\nTYPE=1\r\nCOUNT=2\r\n[1]\r\nSOURCE=C:\\d\\x.001\r\nSOURCETTL=T\r\n"
                            "[2]\r\nSOURCE=C:\\d\\plan.001\r\n");
  ParamAnalyze q;
  ASSERT_EQ(q.analyse({"/pB:\\P.INI"}), 0);
  ASSERT_EQ(q.entries.size(), 2u);
  // For TYPE=1 the title names the file, so the source x.001 with title T becomes T.sfc. Without a
  // title the source's stem serves as both, as in plan.sfc.
  EXPECT_EQ(q.entries[0].destination, "T.sfc");
  EXPECT_EQ(q.entries[0].destination_title, "T");
  EXPECT_EQ(q.entries[1].destination, "plan.sfc");
  EXPECT_EQ(q.entries[1].destination_title, "plan");
}

TEST(SxfBatchParams, WriteBackRenumbersAndKeepsHigherSections) {
  qortest::TempWorkspace ws;
  qortest::write_suite_file("B:\\P.INI",
                            "[COMMON]\r\nTYPE=1\r\nSRCCHG=1\r\nCOUNT=3\r\n[1]\r\nSOURCE=C:\\a.001\r\n"
                            "[2]\r\nSOURCE=\r\n[3]\r\nSOURCE=C:\\c.001\r\nDEST=c.sfc\r\n");
  ParamAnalyze p;
  ASSERT_EQ(p.analyse({"/pB:\\P.INI"}), 0);
  // The empty section 2 is dropped on reading, so entries[1] comes from section 3 and will be
  // written back as section 2.
  ASSERT_EQ(p.entries.size(), 2u);
  p.entries[0].result = 0;
  p.entries[1].result = -9;
  p.entries[1].error_code = 12;
  ASSERT_TRUE(p.write_back(2, "B:\\IN", "B:\\OUT", p.entries));
  EXPECT_EQ(get("COMMON", "COUNT"), "2");
  // The type passed to write_back replaces the one read, while SRCCHG, which is not passed, keeps
  // its value in the file.
  EXPECT_EQ(get("COMMON", "TYPE"), "2");
  EXPECT_EQ(get("COMMON", "SRCCHG"), "1");
  EXPECT_EQ(get("COMMON", "OUT"), "B:\\OUT");
  EXPECT_EQ(get("1", "SOURCE"), "C:\\a.001");
  // The file gave no DEST for this entry; the name derived while reading under TYPE=1 is written
  // out, and the new type 2 does not change it.
  EXPECT_EQ(get("1", "DEST"), "a.sfc");
  EXPECT_EQ(get("1", "RESULT"), "0");
  EXPECT_EQ(get("2", "SOURCE"), "C:\\c.001");
  EXPECT_EQ(get("2", "RESULT"), "-9");
  EXPECT_EQ(get("2", "ERRCODE"), "12");
  EXPECT_EQ(get("3", "SOURCE"), "C:\\c.001") << "sections above COUNT stay as they were";
  // The old section 3 gets no result, and with COUNT now 2 it lies beyond the sections a later
  // read takes.
  EXPECT_EQ(get("3", "RESULT"), "<none>");
}

TEST(SxfBatchFront, SettingsUnfinishedListReportAndVersion) {
  qortest::TempWorkspace ws;
  const std::string file = front_settings_file();
  EXPECT_EQ(file, "A:\\SXFBATCH.ini");
  FrontSettings s;
  s.read(file);
  EXPECT_EQ(s.type, 1);
  s.outdir = "B:\\OUT";
  s.endclose = true;
  ASSERT_TRUE(s.write(file));
  // A second object does the reading, so the values can only have come from the file.
  FrontSettings r;
  r.read(file);
  EXPECT_EQ(r.outdir, "B:\\OUT");
  EXPECT_TRUE(r.endclose);

  TypeMng t;
  t.set_current(3);
  DataMng l(t);
  Entry e;
  e.source = "B:\\IN\\a.sfc";
  e.destination = "a.001";
  e.result = -9;
  e.error_code = 12;
  l.add_entry(e);
  e.source = "B:\\IN\\b.sfc";
  e.destination = "b.001";
  // error_code still holds 12 from the entry before. With result -1 it must not show, so the
  // report leaves the result column blank for b.sfc.
  e.result = -1;
  l.add_entry(e);
  // The same entry goes in twice on purpose: add_entry keeps duplicates, and the report lists
  // both.
  l.add_entry(e);
  ASSERT_TRUE(save_unfinished(file, l.entries()));
  const fs::path f = qor::host_path(file).path;
  // Of the three entries only the failed one (-9) is saved; the two at -1 are not.
  EXPECT_EQ(qor::ini::get_or(f, "ERROR", "COUNT", ""), "1");
  EXPECT_EQ(qor::ini::get_or(f, "ERROR_1", "SRC", ""), "B:\\IN\\a.sfc");
  EXPECT_EQ(qor::ini::get_or(f, "ERROR_1", "ERRCODE", ""), "12");
  const std::vector<Entry> back = read_unfinished(file);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].result, -9);
  EXPECT_EQ(back[0].destination, "a.001");

  const std::string report = report_text(l, "B:\\OUT", true, true);
  // Each column is 20 wide, counting a Japanese character as two: 変換エラー(12) takes 14 and is padded
  // with 6 spaces. Three columns give the rule of 60 dashes.
  const std::string lines[] = {"変換元              変換先              結果                ",
                               std::string(60, '-'),
                               "a.sfc               a.001               変換エラー(12)      ",
                               "b.sfc               b.001                                   "};
  EXPECT_EQ(report, lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3] + "\r\n" + lines[3] + "\r\n");
  // With the third argument false the source column is left out and the text begins with the
  // destination heading.
  EXPECT_EQ(report_text(l, "B:\\OUT", false, true).substr(0, 6), "変換先");
  EXPECT_NE(report_text(l, "B:\\OUT", false, true).find(std::string(40, '-') + "\r\n"), std::string::npos);

  EXPECT_EQ(trim_version("5.10"), "5.1");
  // Trailing zeros go, but one digit stays after the point; a text without a point, such as 500,
  // is left whole.
  EXPECT_EQ(trim_version("5.00"), "5.0");
  EXPECT_EQ(trim_version("5.100"), "5.1");
  EXPECT_EQ(trim_version("500"), "500");
  // This has to run before the registry value is set below, as it checks the empty version and the
  // title without "Ver.".
  EXPECT_EQ(version_text(), "");
  EXPECT_EQ(application_title(""), "Tessaraコンバータ");
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Velmar\\COMMON", "VERSION", "5.100");
  EXPECT_EQ(application_title(version_text()), "Tessaraコンバータ Ver.5.1");
}

TEST(SxfBatchParams, AbsurdCountsReadOnlyTheSectionsThere) {
  qortest::TempWorkspace ws;
  qortest::write_suite_file("B:\\P.INI",
                            "[COMMON]\r\nTYPE=3\r\nCOUNT=2000000000\r\n[3]\r\nSOURCE=C:\\c.sfc\r\n"
                            "[1]\r\nSOURCE=C:\\a.sfc\r\n[03]\r\nSOURCE=C:\\zero.sfc\r\n[x]\r\nSOURCE=C:\\x.sfc\r\n"
                            "[-1]\r\nSOURCE=C:\\m.sfc\r\n[99999999999]\r\nSOURCE=C:\\big.sfc\r\n");
  ParamAnalyze p;
  ASSERT_EQ(p.analyse({"/pB:\\P.INI"}), 0);
  // Only [1] and [3] count, in numeric order although [3] stands first in the file. [03], [x],
  // [-1] and [99999999999] are passed over: a section name must be the plain number, from 1 up to
  // COUNT.
  ASSERT_EQ(p.entries.size(), 2u);
  EXPECT_EQ(p.entries[0].source, "C:\\a.sfc");
  EXPECT_EQ(p.entries[1].source, "C:\\c.sfc");
  qortest::write_suite_file("B:\\P.INI", "[COMMON]\r\nCOUNT=-3\r\n[1]\r\nSOURCE=C:\\a.sfc\r\n");
  ParamAnalyze q;
  ASSERT_EQ(q.analyse({"/pB:\\P.INI"}), 0);
  // A negative COUNT reads no section, even though [1] exists, and the file is still accepted with
  // 0.
  EXPECT_TRUE(q.entries.empty());

  qortest::write_suite_file("A:\\SXFBATCH.ini", "[ERROR]\r\nCOUNT=999999999\r\n[error_2]\r\nSRC=B:\\x.sfc\r\nRESULT=-5\r\n");
  const std::vector<Entry> saved = read_unfinished("A:\\SXFBATCH.ini");
  // The missing ERROR_1 does not end the list, and the lower-case error_2 is still found.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].source, "B:\\x.sfc");
  EXPECT_EQ(saved[0].result, -5);
}
