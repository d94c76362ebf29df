// The TUF field formats and the record writer: truncation in 8-byte reals,
// hundredths of 4-byte reals, quoted texts and lines the reader can take.
#include <gtest/gtest.h>

#include <string>

#include "core/logfile.h"
#include "fixture.h"
#include "tuf/format.h"

namespace {

namespace tuf = cnvrtr::tuf;

TEST(TufFormat, NumbersAreTruncatedNotRounded) {
  struct Case {
    double v;
    int decimals;
    const char* text;
  } cases[] = {
      {0.0, 5, "0.00000"},      {-0.000001, 5, "0.00000"}, {1.999999, 5, "1.99999"},
      {2.3, 5, "2.29999"},      {-2.3, 5, "-2.29999"},     {12.3, 5, "12.30000"},
      {-0.5, 5, "-0.50000"},    {2.3, 2, "2.29"},          {0.0, 2, "0.00"},
      {-0.000001, 2, "0.00"},   {1.999999, 2, "1.99"},     {-2.3, 2, "-2.29"},
      {0.13f, 2, "0.12"},       {1.25, 3, "1.250"},        {123456.789, 5, "123456.78900"},
  };
  for (const Case& c : cases) EXPECT_EQ(tuf::real(c.v, c.decimals), c.text) << c.v << " d" << c.decimals;
}

TEST(TufFormat, AnglesAndHundredths) {
  EXPECT_EQ(tuf::angle(-0.00000000001), "-0.0000000000");
  EXPECT_EQ(tuf::angle(0.0), "0.0000000000");
  EXPECT_EQ(tuf::angle(1.5), "1.5000000000");
  // 0.13 is held as 0.12999999523...: rounded to a 4-byte real first for
  // "WIDTHV", widened as it is for "SENEX".
  EXPECT_EQ(tuf::width_hundredths(0.13f), "13");
  EXPECT_EQ(tuf::hundredths(0.13f), "12");
  for (auto* f : {&tuf::width_hundredths, &tuf::hundredths}) {
    EXPECT_EQ(f(0.25f), "25");
    EXPECT_EQ(f(1.5f), "150");
  }
  EXPECT_EQ(tuf::flag(true), "1");
  EXPECT_EQ(tuf::flag(false), "0");
}

TEST(TufFormat, LineTypeNames) {
  EXPECT_EQ(tuf::line_type_name("$$SXF一点鎖線"), "chain");
  EXPECT_EQ(tuf::line_type_name("$$SXF三点二短鎖線"), "double-dashed triplicate-dotted");
  EXPECT_EQ(tuf::line_type_name("$$SXF自由線"), "自由線");
  EXPECT_EQ(tuf::line_type_name("一点鎖線"), "一点鎖線");
}

class TufRecords : public ::testing::Test {
 protected:
  void SetUp() override { tuf::capture(&out); }
  void TearDown() override { tuf::capture(nullptr); }
  std::string log() { return qortest::read_file(cnvtest::host(cnvrtr::log_name())); }

  qortest::TempWorkspace ws;
  std::string out;
};

TEST_F(TufRecords, RecordsEndInCrLf) {
  tuf::Record(tuf::LINE).pt(0, 1).pt(2.3, -2.3).write();
  EXPECT_EQ(tuf::write_line("POLYS"), 7);
  EXPECT_EQ(out, "LINE,0.00000,1.00000,2.29999,-2.29999\r\nPOLYS\r\n");
}

TEST_F(TufRecords, TextsReadBackWhole) {
  // A comma stands between the quotes; a double quote would end the text
  // for the reader, so it is written full-width and the change is logged.
  tuf::Record(tuf::CMOJI).pt(1, 2).text("A,B").write();
  tuf::Record(tuf::CMOJI).pt(1, 2).text("5\"寸").write();
  EXPECT_EQ(out, "CMOJI,1.00000,2.00000,\"A,B\"\r\nCMOJI,1.00000,2.00000,\"5\x81\x68寸\"\r\n");
  EXPECT_NE(log().find("double quote"), std::string::npos);
  // A second byte of 0x22 does not exist in code page 932; a trail byte
  // that equals a comma or quote is not taken for one.
  EXPECT_EQ(tuf::quoted("\x81\x40"), "\"\x81\x40\"");
}

TEST_F(TufRecords, LongLineIsCutAtACharacterAndLogged) {
  std::string text = "MOJI,";
  text += std::string(249, 'a');  // 254 bytes, then a double-byte character
  text += "漢字";
  ASSERT_GT(text.size(), tuf::kLineMax);
  EXPECT_EQ(tuf::write_line(text), 254 + 2);
  EXPECT_EQ(out, text.substr(0, 254) + "\r\n");
  EXPECT_NE(log().find("cut at 255"), std::string::npos);

  out.clear();
  const std::string exact(255, 'x');
  tuf::write_line(exact);
  EXPECT_EQ(out, exact + "\r\n");
}

}  // namespace
