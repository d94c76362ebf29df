/*
 * Tests how the text of an update's control file becomes a ControlFile record, and how the
 * versions in such a record are judged against an installed version. ParseControlFile fills the
 * record, VersionHundredths turns version text into whole numbers, and CompareVersions returns 0
 * or a negative code. Each test walks a table of inputs and prints the input text on failure.
 */
#include <gtest/gtest.h>

#include "installer_core/control.h"

namespace {

TEST(Control, ControlFileRules) {
  const struct {
    const char* text;
    int result;
    const char* version;
    const char* control;
    const char* folder;
    const char* media_no;
    const char* media_count;
  } cases[] = {
      {"Suite update\r\nVer 1.10/00000123\r\n1.00/\r\n1/3\r\n", 0, "Ver1.10", "00000123", "Revision", "01", "03"},
      {"Fix\r\n1.1X/00000124\r\n0.00/\r\n01/01\r\n", 0, "0.00", "00000124", "00000124", "01", "01"},
      {"T\r\n1.10/0000012\r\n1.00/\r\n1/3\r\n", -5, "1.10", "", "", "", ""},   // seven characters
      {"T\r\n1.10/00000123\r\n1.00/\r\n123/4\r\n", -5, "1.10", "00000123", "Revision", "", ""},
      {"T\r\n1.10/00000123\r\n1.00/\r\n", -5, "1.10", "00000123", "", "", ""},  // three lines
      {"T\r\n1.10-00000123\r\n1.00/\r\n1/3\r\n", -5, "", "", "", "", ""},
      {"T\r\n1.2.3/00000123\r\n1.00/\r\n1/3\r\n", -5, "", "", "", "", ""},
      {"T\r\n1.10/00000123\r\n1.00/\r\nA/3\r\n", -5, "1.10", "00000123", "Revision", "", ""},
  };
  for (const auto& c : cases) {
    inst::ControlFile rec;
    // A refused text still leaves the fields read before the fault: "123/4" gives -5, yet version,
    // control number and folder are filled. Callers must go by the return code, not by filled
    // fields.
    EXPECT_EQ(inst::ParseControlFile(c.text, rec), c.result) << c.text;
    EXPECT_EQ(rec.Version, c.version) << c.text;
    EXPECT_EQ(rec.ControlNo, c.control) << c.text;
    EXPECT_EQ(rec.FolderName, c.folder) << c.text;
    EXPECT_EQ(rec.MediaNo, c.media_no) << c.text;
    EXPECT_EQ(rec.MediaCount, c.media_count) << c.text;
  }
  inst::ControlFile rec;
  // Bare "\n" line ends are accepted too, and a fifth line lands in ExtraLine.
  ASSERT_EQ(inst::ParseControlFile("T\n1.10/00000123\n1.00/\n1/3\nextra\n", rec), 0);
  EXPECT_EQ(rec.ExtraLine, "extra");
  EXPECT_EQ(rec.TargetVersion, "1.00");
}

TEST(Control, VersionsAsWholeHundredths) {
  const struct {
    const char* text;
    long hundredths;
  } values[] = {{"1.13", 113}, {"0.29", 29}, {"Ver1.10", 110}, {"2", 200}, {"1.1", 110}, {"1.129", 112}};
  // Further decimals are cut, so 1.129 is 112. Going through a double would miss: 0.29 * 100 falls
  // just below 29 and would be cut to 28.
  for (const auto& v : values) {
    long h = -1;
    ASSERT_TRUE(inst::VersionHundredths(v.text, h)) << v.text;
    EXPECT_EQ(h, v.hundredths) << v.text;
  }
  long h = 0;
  EXPECT_FALSE(inst::VersionHundredths("", h));
  // Digits past what hundredths can hold are no number, never a wrapped one.
  EXPECT_FALSE(inst::VersionHundredths(std::string(40, '9') + ".5", h));
  // Seventeen digits are more than a double holds exactly.
  ASSERT_TRUE(inst::VersionHundredths("123456789012345.67", h));
  EXPECT_EQ(h, 12345678901234567L);

  const struct {
    const char* version;
    const char* target;
    const char* installed;
    int result;
  } checks[] = {{"1.10", "1.00", "1.10", 0},   {"1.00", "1.00", "1.10", -12}, {"1.30", "1.20", "1.10", -11},
                {"0.00", "1.00", "1.10", 0},   {"1.13", "1.13", "Ver1.13", 0}, {"1.10", "0.00", "", 0},
                {"1.10", "1.00", "", -16},     {"0.29", "0.29", "0.29", 0}};
  for (const auto& c : checks) {
    inst::ControlFile rec;
    rec.Version = c.version;
    rec.TargetVersion = c.target;
    EXPECT_EQ(inst::CompareVersions(rec, c.installed), c.result) << c.version << " " << c.target << " " << c.installed;
  }
}

}  // namespace
