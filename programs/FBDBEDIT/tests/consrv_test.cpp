// The editor's console service: number and fixed-width texts as tables,
// typed and picked fields and the message windows over scripted consoles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_support.h"
#include "consrv.h"
#include "drawfix/drawfix.h"
#include "entity_fixture.h"
#include "kept_drawing.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"

namespace {

namespace fb = fbdbedit;

std::string view(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

struct Text {
  uint8_t b[256] = {};
  explicit Text(std::string_view s) { qor::pstr_set(b, s, 255); }
  std::string str() const { return view(b); }
};

TEST(ConsrvTexts, StrIntTakesDigitsAndFlipsTheSignAtEachMinus) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"1-2", -12}, {"ab", 0}, {"-12", -12}, {"--12", 12}, {" 1 2 ", 12}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(fb::STR_INT(Text(c.text).b), c.value) << c.text;
}

TEST(ConsrvTexts, CutsKeepWholeCodePage932Characters) {
  // The voiced marks of half-width katakana (0xDE, 0xDF) are characters of
  // their own, never the first byte of a double-byte character.
  EXPECT_FALSE(fb::ZENKAKU(0xDE));
  EXPECT_FALSE(fb::ZENKAKU(0xDF));
  EXPECT_FALSE(fb::ZENKAKU(0xA0));
  EXPECT_TRUE(fb::ZENKAKU(0x81));
  EXPECT_TRUE(fb::ZENKAKU(0xE0));
  const struct {
    const char* text;
    int32_t width;
    const char* want;
  } cases[] = {
      {"ﾃﾞｰﾀ", 4, "ﾃﾞｰﾀ"},        // four single bytes, cut intact
      {"ﾃﾞｰﾀABC", 5, "ﾃﾞｰﾀA"},
      {"AB漢字", 3, "AB "},          // the character across the width: a blank
      {"AB漢字", 4, "AB漢"},
      {"AB", 5, "AB   "},
      {"ﾞ漢", 3, "ﾞ漢"},           // not taken as a lead byte eating the next
  };
  for (const auto& c : cases) {
    Text t(c.text);
    fb::STR_CUT(c.width, t.b);
    EXPECT_EQ(t.str(), c.want) << c.text << " " << c.width;
    Text f(c.text);
    fb::STRING_FORMAT(c.width, f.b);
    EXPECT_EQ(f.str(), c.want) << c.text << " " << c.width;
  }
}

TEST(ConsrvTexts, NumberTextsAndCase) {
  Text n("１２－３．５ｍ");
  fb::INTMOJI(n.b);
  EXPECT_EQ(n.str(), "12-3.5ｍ");

  const struct {
    int32_t value, width;
    const char* want;
  } ints[] = {{5, 5, "    5"}, {0, 5, "    0"}, {123456, 5, "123456"}, {-12, 4, " -12"}};
  for (const auto& c : ints) {
    uint8_t t[81] = {};
    fb::INTSTR(c.value, c.width, t);
    EXPECT_EQ(view(t), c.want);
  }

  const struct {
    double value;
    int32_t places, decimals1;
    bool cut;
    const char* want;
  } reals[] = {{12.3456, 4, 4, false, "  12.346"},
               {12.3456, 4, 4, true, "  12.345"},
               {-1.5, 4, 4, false, "  -1.500"},
               {0.9999995, 1, 7, false, "1.000000"}};
  for (const auto& c : reals) {
    uint8_t t[81] = {};
    (c.cut ? fb::RELSTR2 : fb::RELSTR)(c.value, c.places, c.decimals1, 0, t);
    EXPECT_EQ(view(t), c.want) << c.value;
  }
  EXPECT_DOUBLE_EQ(fb::STR_REL(Text(" -12 .5").b), -12.5);

  Text u("abc漢ｱz");
  fb::LARGE_STRING(u.b);
  EXPECT_EQ(u.str(), "ABC漢ｱZ");
  Text s(std::string("\0\t  x y ", 8));
  fb::DEL_SPACE(s.b);
  EXPECT_EQ(s.str(), "x y ");
  fb::RTRIM(s.b);
  EXPECT_EQ(s.str(), "x y");
}

class ConsrvConsole : public contest::ConsoleTest {};

TEST_F(ConsrvConsole, WarningWindowsAreAtLeast18ColumnsAndEven) {
  qor::con::use_script("key 0\nkey 0\nkey 0\n");
  for (const char* t : {"0123456789", "012345678901234567890", "0123456789012345678901"}) {
    const size_t from = qor::con::call_log().size();
    fb::DSP_WARNING(Text(t).b);
    const auto log = contest::log_from(from);
    ASSERT_FALSE(log.empty());
    const std::string want = std::string(t).size() == 10 ? " 18 2" : " 22 2";
    EXPECT_NE(log.front().find("CON_OPEN"), std::string::npos) << log.front();
    EXPECT_EQ(log.front().substr(log.front().size() - want.size()), want) << log.front();
  }
}

TEST_F(ConsrvConsole, IntegerFieldAsksAgainOutOfRangeAndKeepsTheValueOnOtherKeys) {
  CCB ccb{};
  CON_OPEN(&ccb, 20, 2);
  qor::con::use_script("type 0\ntype 100000\ntype 123\ntype 5\nkey 7\n");
  int32_t value = 9, key = -99;
  fb::GET_INT_SP(&ccb, 0, 0, 6, 1, 99999, &value, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(value, 123);
  fb::GET_INT_SP(&ccb, 0, 0, 6, 1, 99999, &value, &key);
  EXPECT_EQ(value, 5);
  fb::GET_INT_SP(&ccb, 0, 0, 6, 1, 99999, &value, &key);
  EXPECT_EQ(key, 7);
  EXPECT_EQ(value, 5);
  CON_CLOSE(&ccb);
}

TEST_F(ConsrvConsole, TextFieldPadsClearsAndKeeps) {
  CCB ccb{};
  CON_OPEN(&ccb, 20, 2);
  // Scripts are UTF-8: the typed text is written as a u8 literal.
  const std::u8string script = u8"type AB漢\nkey 5\nkey 7\n";
  qor::con::use_script(std::string(script.begin(), script.end()));
  uint8_t t[81] = {};
  int32_t key = 0;
  fb::GET_STR_SP(&ccb, 0, 0, 6, t, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(view(t), "AB漢  ");
  fb::GET_STR_SP(&ccb, 0, 0, 6, t, &key);
  EXPECT_EQ(key, 5);
  EXPECT_EQ(view(t), "      ");
  qor::pstr_set(t, "KEEP", 80);
  fb::GET_STR_SP(&ccb, 0, 0, 6, t, &key);
  EXPECT_EQ(key, 7);
  EXPECT_EQ(view(t), "KEEP");
  CON_CLOSE(&ccb);
}

TEST_F(ConsrvConsole, CollectedRowsAreWrittenOnceAndEmptied) {
  CCB ccb{};
  CON_OPEN(&ccb, 10, 3);
  fb::DSP_MSG_INT();
  fb::DSP_MSG_SET(Text("ab").b);
  fb::DSP_MSG_SET2(Text("cd").b);
  fb::DSP_MSG_SET(Text("ef").b);
  const size_t from = qor::con::call_log().size();
  fb::DSP_MSG_STT(&ccb, 1);
  fb::DSP_MSG_STT(&ccb, 1);  // emptied: writes nothing
  const auto log = contest::log_from(from);
  ASSERT_EQ(log.size(), 2u);  // one locate, one string
  EXPECT_NE(log[1].find("ab"), std::string::npos) << log[1];
  EXPECT_NE(log[1].find("cdef"), std::string::npos) << log[1];  // the row without CR LF
  EXPECT_EQ(log[1].find("cdef\\r"), std::string::npos) << log[1];
  CON_CLOSE(&ccb);
}

// Values picked in a drawing opened in process: "１２" at x = 100, a
// half-width text with a blank at x = 200, "ABC" at x = 300.
class ConsrvPicks : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    {
      drawfix::Builder b(kPath);
      ASSERT_TRUE(b.ok());
      b.text(100, 0, "１２");
      b.text(200, 0, "ﾃﾞ ｰﾀX");
      b.text(300, 0, "ABC");
      b.close();
    }
    ASSERT_TRUE(drawing_.open(kPath));
  }
  void TearDown() override {
    drawing_.close();
    ConsoleTest::TearDown();
  }
  static constexpr const char* kPath = "B:\\PICK.DRW";
  qortest::TempWorkspace ws_;
  contest::KeptDrawing drawing_;
};

TEST_F(ConsrvPicks, FieldsTakePickedValuesAsTyped) {
  CCB w{};
  CON_OPEN(&w, 20, 3);
  // A picked text without digits reads again; the full-width number is
  // taken, shown and ends the field as Enter.
  qor::con::use_script("pick 301 1 0.5\npick 101 1 0.5\npick 201 1 0.5\npick 301 1 0.5\n"
                       "key 7\n");
  int32_t value = 3, key = -1;
  fb::GET_INT_SP(&w, 0, 0, 4, 1, 99, &value, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(qor::con::window_line(1, 0).substr(0, 4), "  12");

  // The picked text without its blanks, cut to 2 at whole characters: the
  // voiced mark is a character of its own, not the lead byte of "ﾞｰ".
  uint8_t t[81] = {};
  fb::GET_STR_SP(&w, 1, 0, 2, t, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(view(t), "ﾃﾞ");

  // A pick without digits, then a key that ends the field: no value.
  value = 5;
  fb::GET_INT_SP(&w, 2, 0, 4, 1, 99, &value, &key);
  EXPECT_EQ(key, 7);
  EXPECT_EQ(value, 5);
  CON_CLOSE(&w);
}

class ConflictDialog : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    enttest::EntityStoreTest::SetUp();
    qor::con::reset();
    file(101, 1, 0, "    12#OLDBACK");
    file(101, 1, 0, "    13#器械点");
    file(101, 1, 0, "   140#TARGET");
  }
  void TearDown() override {
    qor::con::reset();
    enttest::EntityStoreTest::TearDown();
  }
  int32_t run(const std::string& script, int32_t given) {
    qor::con::use_script(script);
    int32_t status = given;
    fb::CHG_ERR_DSP(edb, 12, 13, 140, 22, 23, 240, &status);
    return status;
  }
};

TEST_F(ConflictDialog, ShowsOldAndNewPointsAndAnswersTheChoice) {
  EXPECT_EQ(run("snapshot conflict\nclick 4 36\n", 1), 0);
  contest::expect_golden("conflict_dialog.txt", qor::con::snapshots().at(0));
  const struct {
    const char* script;
    int32_t given, want;
  } cases[] = {{"click 4 46\n", 0, 1},
               {"click 4 56\n", 0, 2},
               {"key 7\n", 0, 2},
               {"key 0\n", 0, 0},
               {"key 0\n", 1, 1},          // Enter keeps the caller's status
               {"key 3\nkey 8\nclick 4 46\n", 0, 1}};  // other keys ignored
  for (const auto& c : cases) EXPECT_EQ(run(c.script, c.given), c.want) << c.script;
}

}  // namespace
