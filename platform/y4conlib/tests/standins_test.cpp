// The terminal's stand-ins for user-defined characters: every pattern of
// "CADGAIJI.PAT", of the field-book sheet's "SDBSHEET.PAT" and of the other
// pattern files that a window of the suite shows, and the fixed codes of
// the system's font, have a stand-in of their own that fills the
// character's two cells; any other code gets the general mark.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4tokuji/y4tokuji.h"

namespace {

std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

int cells(const std::string& utf8) {
  wchar_t wc[8] = {};
  const size_t n = std::mbstowcs(wc, utf8.c_str(), 7);
  return n == size_t(-1) ? -1 : ::wcswidth(wc, n);
}

TEST(StandIns, EveryShownPatternAndFixedCodeHasOneThatFitsTwoCells) {
  qortest::TempWorkspace ws;
  std::setlocale(LC_CTYPE, "C.UTF-8");
  qor::tokuji::reset();
  const std::string general = u8s(u8"＊");
  // The runs the programs take from the pattern file.
  const std::pair<int, int> runs[] = {{17, 2},  {245, 4}, {265, 1}, {453, 1}, {301, 4}, {334, 18},
                                      {377, 18}, {401, 20}, {628, 16}, {644, 10}, {451, 2},
                                      {533, 1},  {585, 1}, {353, 9}};
  ASSERT_EQ(TOKUJI_OPEN(qor::PStr("A:CADGAIJI.PAT").raw()), 1);  // no file: codes all the same
  for (const auto& [first, count] : runs) {
    for (int n = first; n < first + count; ++n) {
      uint8_t code[2] = {};
      ASSERT_EQ(TOKUJI_SET(n, code, 1), 1);
      const std::string s = qor::con::user_char_stand_in(uint16_t(code[0] << 8 | code[1]));
      EXPECT_NE(s, general) << n;
      EXPECT_TRUE(cells(s) == 1 || cells(s) == 2) << n << " " << s;
    }
  }
  TOKUJI_CLOSE();
  // The field-book sheet's 140 glyphs: 1 to 85 of the package, the rest of
  // the file; the first button reads as its label.
  std::string button;
  ASSERT_EQ(PKG_TOKUJI_LOAD(qor::PStr("A:SDBSHEET.PAT").raw()), 1);
  TOKUJI_OPEN(qor::PStr("A:SDBSHEET.PAT").raw());
  for (int n = 1; n <= 140; ++n) {
    uint8_t code[2] = {};
    ASSERT_EQ(n <= 85 ? GET_PKG_TOKUJI_CODE(n, code, 1) : TOKUJI_SET(n, code, 1), 1) << n;
    const std::string s = qor::con::user_char_stand_in(uint16_t(code[0] << 8 | code[1]));
    EXPECT_NE(s, general) << n;
    EXPECT_TRUE(cells(s) == 1 || cells(s) == 2) << n << " " << s;
    if (n <= 2) button += s;
  }
  TOKUJI_CLOSE();
  EXPECT_EQ(button, u8s(u8"入力"));
  // The runs of the other pattern files and packages the windows draw.
  struct FileRuns {
    const char* file;
    bool package;
    std::vector<std::pair<int, int>> runs;
  };
  const FileRuns others[] = {
      {"A:SVYGAIJI.PAT", false, {{169, 5}, {174, 8}, {182, 8}, {63, 4}, {579, 10}, {455, 2}, {597, 4}, {84, 4}}},
      {"A:NBXROADD.PAT", false, {{1, 3}, {4, 2}, {601, 1}, {603, 2}, {631, 20}}},
      {"A:EPRTICON.PAT", false, {{33, 84}, {117, 56}, {173, 36}}},
      {"A:SVYSEIKA.PAT", true, {{52, 8}, {72, 2}}},
  };
  for (const FileRuns& f : others) {
    if (f.package) ASSERT_EQ(PKG_TOKUJI_LOAD(qor::PStr(f.file).raw()), 1);
    else TOKUJI_OPEN(qor::PStr(f.file).raw());
    for (const auto& [first, count] : f.runs) {
      for (int n = first; n < first + count; ++n) {
        uint8_t code[2] = {};
        ASSERT_EQ(f.package ? GET_PKG_TOKUJI_CODE(n, code, 1) : TOKUJI_SET(n, code, 1), 1) << f.file << n;
        const std::string s = qor::con::user_char_stand_in(uint16_t(code[0] << 8 | code[1]));
        EXPECT_NE(s, general) << f.file << " " << n;
        EXPECT_TRUE(cells(s) == 1 || cells(s) == 2) << f.file << " " << n << " " << s;
      }
    }
    if (!f.package) TOKUJI_CLOSE();
  }
  for (uint16_t c : {0xF089, 0xF088, 0xF0D6, 0xF0D7, 0xF040, 0xF041, 0xF0A1, 0xF0A2, 0xF0E7, 0xF24B, 0xF34B,
                     0xF262, 0xF3A0, 0xF340, 0xF344, 0xF392, 0xF393, 0xF394, 0xF4DC, 0xF4E3, 0xF491, 0xF494,
                     0xF4C8, 0xF4C9, 0xF04B, 0xF04F, 0xF4D9, 0xF4DA, 0xF44E, 0xF44F, 0xF0CD, 0xF0D1}) {
    const std::string s = qor::con::user_char_stand_in(c);
    EXPECT_NE(s, general) << std::hex << c;
    EXPECT_TRUE(cells(s) == 1 || cells(s) == 2) << std::hex << c;
  }
  // Arrow kind 12 and the angle symbol, as the windows show them.
  uint8_t arrow[2] = {}, angle[2] = {};
  TOKUJI_OPEN(qor::PStr("A:CADGAIJI.PAT").raw());
  TOKUJI_SET(628 + 5, arrow, 1);
  TOKUJI_SET(17, angle, 1);
  TOKUJI_CLOSE();
  EXPECT_EQ(qor::con::user_char_stand_in(uint16_t(arrow[0] << 8 | arrow[1])), "12");
  EXPECT_EQ(qor::con::user_char_stand_in(uint16_t(angle[0] << 8 | angle[1])), u8s(u8"∠"));
  // A pattern of another file and a code never handed out.
  TOKUJI_OPEN(qor::PStr("A:SVYGAIJI.PAT").raw());
  uint8_t other[2] = {};
  TOKUJI_SET(17, other, 1);
  TOKUJI_CLOSE();
  EXPECT_EQ(qor::con::user_char_stand_in(uint16_t(other[0] << 8 | other[1])), general);
  EXPECT_EQ(qor::con::user_char_stand_in(0xF9FC), general);
}

}  // namespace
