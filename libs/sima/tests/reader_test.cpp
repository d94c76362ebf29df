// The SIMA record reader: fields, kinds, usability, and the file questions
// over a work copy.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "sima/reader.h"
#include "y4nubexd/nubex.h"

namespace {

using sima::SimaRecord;

bool parse(std::string line, SimaRecord& r) { return sima::READ_SIMA(line, r); }

TEST(SimaReader, Usability) {
  struct Case {
    const char* line;
    bool usable;
    int16_t kind;
  } cases[] = {
      {"D00,1,L1,1,", true, 400},
      {"D00,1,L1,1", true, 400},
      {"D00,1,L1,", false, 400},
      {"D00,1,L1", false, 400},
      {"A01,1,P1,,20.0,", true, 101},
      {"A01,1,P1,10.0,,", false, 101},
      {"A01,1,P1,10.0", false, 101},
      {"B01,1,P1", true, 201},
      {"B01,1", false, 201},
      {"E03,,,,5.0,,", true, 503},
      {"E03,,,,,,", false, 503},
      {"C03,,", false, 303},
      {"C03,12.5,", true, 303},
      {"C01,0,50.0", true, 301},
      {"C01,0", false, 301},
      {"C02,100,0", false, 302},
      {"C02,100,0,200,", true, 302},
      {"E01,1,P1,2,P2,3,P3", true, 501},
      {"E01,1,P1,2,P2,3", false, 501},
      {"F00,1,5,R1,1,", true, 600},
      {"F00,1,5,R1,", false, 600},
      {"F03,", false, 603},
      {"F03,12.0", true, 603},
      {"B03,7.5,", true, 203},
      {"G00,3", true, 700},
      {"G00", false, 700},
      {"a01,1,P1,1,2,", true, 2600},
      {"Z00,comment", true, 2600},
      {"X05,1", false, 2405},
      {"A00,", true, 100},
      {"", false, 2600},
      {"   ", false, 2600},
      {"A99999999999,1", true, 2600},
  };
  for (const auto& c : cases) {
    SimaRecord r;
    EXPECT_EQ(parse(c.line, r), c.usable) << c.line;
    if (std::string(c.line).find_first_not_of(' ') != std::string::npos) {
      EXPECT_EQ(r.kind, c.kind) << c.line;
    }
  }
}

TEST(SimaReader, FieldsOfPointsTrianglesAndTitles) {
  SimaRecord r;
  ASSERT_TRUE(parse("A01, 12 ,P12,  100.5,200.25,3.5,", r));
  EXPECT_EQ(r.number, "12");
  EXPECT_EQ(r.name, "P12");
  EXPECT_TRUE(r.has_xy);
  EXPECT_TRUE(r.has_h);
  EXPECT_DOUBLE_EQ(r.y, 200.25);
  ASSERT_TRUE(parse("A01,1,P1,1.0,2.0", r));
  EXPECT_FALSE(r.has_h);
  ASSERT_TRUE(parse("B01,1,P1", r));
  EXPECT_FALSE(r.has_xy);
  ASSERT_TRUE(parse("E03,,,,5.0,,", r));
  EXPECT_EQ(r.values[0], sima::kUnset);
  EXPECT_EQ(r.values[2], sima::kUnset);
  EXPECT_NE(r.values[3], sima::kUnset);
  EXPECT_EQ(r.values[4], sima::kUnset);
  ASSERT_TRUE(parse("G00,2", r));
  EXPECT_EQ(r.version, 2);
  EXPECT_EQ(r.title, "");
  ASSERT_TRUE(parse("G00,259", r));  // never wraps round to version 3
  EXPECT_EQ(r.version, 255);
  ASSERT_TRUE(parse("F00,1,2,R,-1", r));
  EXPECT_EQ(r.kind_code, 255);
  ASSERT_TRUE(parse("G00,3,業務名", r));
  EXPECT_EQ(r.title, "業務名");
  // Names cut to 16 bytes without splitting a character, numbers to 6.
  ASSERT_TRUE(parse("B01,1234567,ABCDEFGHIJKLMNO\x82\xA0Z", r));
  EXPECT_EQ(r.number, "123456");
  EXPECT_EQ(r.name, "ABCDEFGHIJKLMNO");
  ASSERT_TRUE(parse("D00,1,ＡＢＣＤＥＦＧＨＩ,2", r));
  EXPECT_EQ(r.name, "ＡＢＣＤＥＦＧＨ");
  // A lone lead byte at the end of a field is no character.
  ASSERT_TRUE(parse("B01,1,AB\x82", r));
  EXPECT_EQ(r.name, "AB");
}

TEST(SimaReader, LongLinesAreCutAndBytesEndInTime) {
  // A line of 300 bytes keeps 255; the record after it is read.
  std::string text = "A01,1,P1,1.0," + std::string(300, '2') + "\r\nA01,2,P2,3.0,4.0\n";
  text += std::string(100000, 'x') + "\n";  // one huge line without commas
  text += std::string("\x82\n", 2) + "B01,3,P3\n";
  std::istringstream in(text);
  sima::SimaLines lines(in);
  std::vector<SimaRecord> got;
  SimaRecord r;
  while (lines.next(r)) got.push_back(r);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].number, "1");
  EXPECT_EQ(got[1].number, "2");
  EXPECT_DOUBLE_EQ(got[1].y, 4.0000000000000009);
  EXPECT_EQ(got[2].kind, 2600);
  EXPECT_EQ(got[3].number, "3");
  std::istringstream in2("A01,1,P1,1.0,2.0\r\n");
  sima::SimaLines l2(in2);
  std::string line;
  ASSERT_TRUE(l2.read_line(line));
  EXPECT_EQ(line, "A01,1,P1,1.0,2.0");
}

TEST(SimaReader, LineEndsAndTheEndOfTheStream) {
  // CR LF, LF, an empty line, a CR kept inside a line, a last line without
  // its end; then the end, and it stays the end.
  std::istringstream in(std::string("A\r\nB\n\nC\rD\r\n") + std::string(257, 'x') + "\r\nE");
  sima::SimaLines lines(in);
  std::string line;
  for (const std::string& want : std::vector<std::string>{"A", "B", "", "C\rD", std::string(255, 'x'), "E"}) {
    ASSERT_TRUE(lines.read_line(line)) << want;
    EXPECT_EQ(line, want);
  }
  EXPECT_FALSE(lines.read_line(line));
  EXPECT_TRUE(line.empty());
  EXPECT_FALSE(lines.read_line(line));
  std::istringstream empty("");
  sima::SimaLines none(empty);
  EXPECT_FALSE(none.read_line(line));
}

class SimaFile : public ::testing::Test {
 protected:
  void TearDown() override {
    sima::TXT_CLS();
    nubex::reset_process_state();
  }
  std::string write(const std::string& name, const std::string& text) {
    auto p = qor::host_path("B:\\" + name).path;
    qor::fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return "B:\\" + name;
  }
  qortest::TempWorkspace ws;
};

TEST_F(SimaFile, VersionTitleAndNamelessRecords) {
  int32_t version = -1;
  std::string title = "x";
  sima::GET_SIMA_INF(write("A.SIM", "Z00,note\nG00,3,現場\nA00,\n"), version, title);
  EXPECT_EQ(version, 3);
  EXPECT_EQ(title, "現場");
  sima::GET_SIMA_INF(write("B.SIM", "A00,\nG00,2,late\n"), version, title);
  EXPECT_EQ(version, 0);
  EXPECT_EQ(title, "");
  sima::GET_SIMA_INF("B:\\MISSING.SIM", version, title);
  EXPECT_EQ(version, 0);
  EXPECT_FALSE(sima::NO_NAME_EXIST(write("C.SIM", "A01,1,P1,1,2\nE01,1,a,2,b,3,c\n")));
  EXPECT_TRUE(sima::NO_NAME_EXIST(write("D.SIM", "A01,1,P1,1,2\nE01,1,a,2, ,3,c\n")));
  EXPECT_TRUE(sima::NO_NAME_EXIST(write("E.SIM", "D00,5,,1\n")));
  EXPECT_FALSE(sima::NO_NAME_EXIST("B:\\MISSING.SIM"));
}

TEST_F(SimaFile, ReadsAWorkCopyAndRemovesIt) {
  std::string name = write("DATA\\F.SIM", "A00,\nA01,1,P1,1,2\nA99,\n");
  ASSERT_TRUE(sima::TXT_OPN(name));
  // The chosen file may change or go: the load reads its copy.
  qor::fs::remove(qor::host_path(name).path);
  SimaRecord r;
  std::vector<int16_t> kinds;
  while (sima::TXT_READ(r)) kinds.push_back(r.kind);
  EXPECT_EQ(kinds, (std::vector<int16_t>{100, 101, 199}));
  sima::TXT_CLS();
  EXPECT_FALSE(sima::TXT_READ(r));
  EXPECT_FALSE(sima::TXT_OPN(name));
}

TEST_F(SimaFile, AFailedCopyReadsNothing) {
  std::string name = write("G.SIM", "A00,\nA01,1,P1,1,2\n");
  // The work folder on a drive that is not there: the copy fails, and the
  // read must not go on with whatever the work name held.
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorDRIVE", "FOLDER3",
                       "Q:\\WORK\\");
  ASSERT_FALSE(sima::TXT_OPN(name));
  SimaRecord r;
  EXPECT_FALSE(sima::TXT_READ(r));
}

}  // namespace
