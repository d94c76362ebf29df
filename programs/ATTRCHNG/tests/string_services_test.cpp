// The string kind's services: the conversion of old vertical strings and
// the hand-off to the font dialog program (played by a script that writes
// the answer, after a pause, so that reading before its end would fail).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "atr_strg.h"
#include "attr_srv.h"
#include "fontsel.h"
#include "y4conlib/console.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

constexpr const char* kDrawing = "B:\\STR.DRW";
constexpr double kHalfPi = 1.5707963267948966;

// Each test gets a fresh workspace with an empty drawing, opened through the control block in
// cmcb_, which the services under test also take. ws is declared before cmcb_, so the folder
// exists before SetUp runs and outlives TearDown's close.
class StringServices : public ::testing::Test {
 protected:
  void SetUp() override {
    { drawfix::Builder d(kDrawing); }
    // The builder stands in a scope of its own, so its destructor has run before the drawing is
    // opened here.
    ASSERT_EQ(DB_OPEN_LONG(cmcb_.dbcb, kDrawing), 0);
  }
  void TearDown() override { DB_CLOSE(cmcb_.dbcb); }
  uint8_t* dbcb() { return cmcb_.dbcb; }
  // A string of font `font` (registered under the number the drawing gives
  // and then renumbered through the stored record).
  int32_t string(int16_t kind, int16_t font, double dir, double size, double ratio) {
    // The first byte is the length, 2, not a character.
    uint8_t text[] = {2, 'A', 'B'};
    const int32_t id = DB_MOJI_APUT(dbcb(), 0, 1, 0, 1, 0, size, 0, 0, 4, 0, dir, text);
    attrchng::StoredString s;
    EXPECT_TRUE(attrchng::stored_string_read(dbcb(), id, &s));
    s.kind = kind;
    // The kind stands both in the decoded field and at the start of the raw head; both are changed
    // so that they agree.
    qor::st_i16(s.head, kind);
    s.font = font, s.ratio = ratio, s.size = size;
    // Kind 8 gets its direction in data[2], whereas the conversion test reads data[4] for kind 7.
    if (kind == 8) s.data[2] = dir;
    attrchng::stored_string_write(dbcb(), id, s);
    return id;
  }
  attrchng::StoredString read(int32_t id) {
    attrchng::StoredString s;
    EXPECT_TRUE(attrchng::stored_string_read(dbcb(), id, &s));
    return s;
  }
  std::string font_name(int16_t font) {
    uint8_t kind = 0;
    char short_name[19] = {}, name[81] = {};
    DB_GETQORFONTINFOMATION(dbcb(), font, &kind, short_name, name);
    return name;
  }

  qortest::TempWorkspace ws;
  CMCB cmcb_{};
};

TEST_F(StringServices, VerticalStringsOfTheOldFontsBecomeAtFonts) {
  const int32_t mincho = string(7, 100, kHalfPi, 2.0, 0.5);
  // Minus three quarter turns is the same direction as plus one, so this string must count as
  // vertical too.
  const int32_t gothic = string(7, 101, -kHalfPi * 3, 3.0, 1.0);
  // This string and the next two each differ from the first in one respect, direction 0, font 0 or
  // kind 8, and that alone must keep them from being converted.
  const int32_t flat = string(7, 100, 0.0, 2.0, 0.5);
  const int32_t other = string(7, 0, kHalfPi, 2.0, 0.5);
  const int32_t centred = string(8, 100, kHalfPi, 2.0, 0.5);
  EXPECT_EQ(attrchng::vertical_font_convert(dbcb()), 2);
  const attrchng::StoredString m = read(mincho);
  EXPECT_EQ(font_name(m.font), "@ＭＳ 明朝");
  // Height and width change places: the old width 2.0 x 0.5 = 1.0 becomes the size, and the ratio
  // turns over to 1 / 0.5 = 2.0.
  EXPECT_DOUBLE_EQ(m.size, 1.0);
  EXPECT_DOUBLE_EQ(m.ratio, 2.0);
  EXPECT_DOUBLE_EQ(m.data[4], 0.0);
  const attrchng::StoredString g = read(gothic);
  EXPECT_EQ(font_name(g.font), "@ＭＳ ゴシック");
  EXPECT_DOUBLE_EQ(g.size, 3.0);
  EXPECT_DOUBLE_EQ(g.ratio, 1.0);
  for (int32_t id : {flat, other, centred}) {
    const attrchng::StoredString s = read(id);
    EXPECT_NE(font_name(s.font).substr(0, 1), "@") << id;
    EXPECT_DOUBLE_EQ(s.size, 2.0) << id;
  }
  // A second run finds nothing left.
  EXPECT_EQ(attrchng::vertical_font_convert(dbcb()), 0);
}

class FontDialog : public StringServices {
 protected:
  void SetUp() override {
    // The override hides the base SetUp, so it is called first to have the drawing open.
    StringServices::SetUp();
    qor::dirs::set_folder(1, "B:\\HAND\\");
    qor::dirs::set_folder(43, "A:\\");
    std::filesystem::create_directories(qor::host_path("B:\\HAND\\").path);
  }
  // The dialog: after a pause it writes the three lines given.
  void dialog(const std::string& lines) {
    const std::filesystem::path exe = qor::host_path("A:\\FACEPICK.EXE").path;
    std::filesystem::create_directories(exe.parent_path());
    // The doubled backslashes leave \r\n for printf to turn into line ends. The lines serve as its
    // quoted format, so they must hold no percent sign or single quote. The temporary stream
    // closes with this statement, before the script is run.
    std::ofstream(exe) << "#!/bin/sh\nsleep 0.3\nprintf '" << lines << "' > \"$QOR_HANDOFF\"\n";
    ::chmod(exe.c_str(), 0755);
    ::setenv("QOR_HANDOFF", qor::host_path("B:\\HAND\\ATTRCHNG.WF").path.c_str(), 1);
  }
  bool hand_off_left() { return std::filesystem::exists(qor::host_path("B:\\HAND\\ATTRCHNG.WF").path); }
};

TEST_F(FontDialog, ChosenFaceIsRegisteredUnderItsBlanklessShortName) {
  // Only the first line goes through the conversion; the face name is already in CP932 bytes.
  dialog(qor::utf8_to_cp932("     5\\r\\n") + "\x82\x6c\x82\x72 P\x96\xbe\x92\xa9 Extra Long" + "\\r\\n     0\\r\\n");
  int32_t font = -1;
  EXPECT_TRUE(EXT_FONT_DIALOG(&cmcb_, &font));
  ASSERT_GT(font, 0);
  uint8_t kind = 0;
  char short_name[19] = {}, name[81] = {};
  DB_GETQORFONTINFOMATION(dbcb(), int16_t(font), &kind, short_name, name);
  EXPECT_EQ(std::string(name), "\x82\x6c\x82\x72 P\x96\xbe\x92\xa9 Extra Long");
  // Blanks are dropped and the rest is cut to 12 bytes, nine up to \xa9 and three for Ext. The
  // literal is split because E is a hex digit and would be read into the escape.
  EXPECT_EQ(std::string(short_name), "\x82\x6c\x82\x72P\x96\xbe\x92\xa9""Ext");
  EXPECT_FALSE(hand_off_left());
}

TEST_F(FontDialog, StandardFaceOrNoChoiceRegistersNothing) {
  struct Case {
    std::string answer;
    bool chosen;
  };
  // A third line of 0 confirms the choice, yet the standard face leaves font at -1. A third line
  // of 1, or an answer that ends after its first line, counts as no choice.
  for (const Case& c : std::vector<Case>{{"     0\\r\\nＭＳ 明朝\\r\\n     0\\r\\n", true},
                                         {"     0\\r\\nAny Face\\r\\n     1\\r\\n", false},
                                         {"     0\\r\\n", false}}) {
    dialog(c.answer);
    int32_t font = -1;
    EXPECT_EQ(EXT_FONT_DIALOG(&cmcb_, &font), c.chosen) << c.answer;
    EXPECT_EQ(font, -1) << c.answer;
    EXPECT_FALSE(hand_off_left());
  }
}

TEST_F(FontDialog, TheDialogProgramOffersTheSystemFaces) {
  const std::filesystem::path exe = qor::host_path("A:\\FACEPICK.EXE").path;
  std::filesystem::create_directories(exe.parent_path());
  std::filesystem::copy_file(FACEPICK_EXE, exe, std::filesystem::copy_options::overwrite_existing);
  const std::filesystem::path script = qor::host_path("B:\\FACE.SCR").path;
  // The dialog runs as a process of its own, which use_script cannot reach, so its script is named
  // in the environment it inherits.
  std::ofstream(script) << "type 1\n";
  ::setenv("QOR_CONSOLE_SCRIPT", script.c_str(), 1);
  int32_t font = -1;
  const bool chosen = EXT_FONT_DIALOG(&cmcb_, &font);
  ::unsetenv("QOR_CONSOLE_SCRIPT");
  EXPECT_TRUE(chosen);
  EXPECT_GT(font, 0);  // the first family of the system, registered
  EXPECT_FALSE(hand_off_left());
}

TEST_F(StringServices, FontListScrollsAndARowClickChoosesAtOnce) {
  for (int i = 1; i <= 7; ++i) {
    const std::string n = "FACE" + std::to_string(i);
    // New fonts are numbered from 201 in order of registration, so FACE6 is 206.
    ASSERT_EQ(DB_PUTQORFONTINFOMATION(dbcb(), n.c_str(), n.c_str()), 200 + i);
  }
  // Three rows down, then row 3: entry 6.
  qor::con::reset();
  qor::con::use_script("click 6 3\nclick 6 3\nclick 6 3\nclick 3 5\n");
  int32_t code = -1, font = 0;
  uint8_t name[256] = {};
  FONT_SELECT(&code, name, &font, 1, dbcb());
  EXPECT_EQ(code, 0);
  EXPECT_EQ(font, 206);
  EXPECT_EQ(std::string(qor::pstr_view(name)), "FACE6");
  // Leaving with nothing highlighted chooses nothing.
  qor::con::reset();
  qor::con::use_script("key 8\n");
  font = 999;
  FONT_SELECT(&code, name, &font, 1, dbcb());
  // Code 7 tells leaving from a choice, which gives 0.
  EXPECT_EQ(code, 7);
}

TEST_F(StringServices, FontRowNamesNeverEndOnHalfACharacter) {
  // A row name is 16 bytes wide, so three letters get 13 blanks.
  EXPECT_EQ(attrchng::font_row_name("ABC"), "ABC             ");
  // 15 single bytes and a double-byte character: its first half becomes a blank.
  EXPECT_EQ(attrchng::font_row_name("123456789012345" "\x82\xa0"), "123456789012345 ");
}

}  // namespace
