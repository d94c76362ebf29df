// The second windows and the scale guide window: one window per kind,
// reopened with new text, the 1024-byte buffers that take only whole lines
// that fit, and an output without lines that writes nothing.
#include "cmdtmpl/second_window.h"
#include "console_support.h"

namespace {

class SecondWindow : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    SECOND_WINDOW_INIT();
  }
  void TearDown() override {
    SECOND_WINDOW_FINISH();
    ConsoleTest::TearDown();
  }
  static int count(const std::string& prefix) {
    int n = 0;
    for (const auto& l : qor::con::call_log()) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  static void line(std::string_view text, std::string_view colours) {
    qor::PStr t(text), c(colours);
    SECOND_WINDOW_STR_SET(t.raw(), c.raw());
  }
  CCB ccb{};
};

TEST_F(SecondWindow, TheScaleGuideOfACircle) {
  qor::con::use_script("snapshot circle\nkey 8\n");
  SCALE_WINDOW_OPEN(&ccb, 4);
  SCALE_WINDOW_LOCATE(&ccb);
  GET_FUNCTION(&ccb);
  SCALE_WINDOW_CLOSE();
  contest::expect_golden("scale_window.txt", contest::session(qor::con::snapshots()));
}

TEST_F(SecondWindow, OneWindowPerKindAndItsTextReplaced) {
  const uint8_t no_title[1] = {0};
  qor::PStr title("ガイド");
  SECOND_WINDOW_OPEN(&ccb, 3, 10, 2, title.raw());
  line("FIRST", "11111");
  SECOND_WINDOW_OUT(3);
  SECOND_WINDOW_OPEN(&ccb, 3, 20, 4, no_title);  // open: size and title stay
  line("SECOND", "222222");
  SECOND_WINDOW_OUT(3);
  EXPECT_EQ(count("CON_OPEN "), 1);
  EXPECT_EQ(count("DSP_TITLE "), 1);
  const int w = qor::con::window_of(&ccb);
  EXPECT_EQ(qor::con::window_line(w, 0), "SECOND    ");

  SECOND_WINDOW_CLOSE(3);
  SECOND_WINDOW_CLOSE(3);  // closed already
  SECOND_WINDOW_FINISH();  // nothing open
  EXPECT_EQ(count("CON_CLOSE "), 1);
  EXPECT_EQ(count("HIT_BOX_ALLKILL "), 1);

  // kinds outside 1..3 are no windows
  SECOND_WINDOW_OPEN(&ccb, 0, 10, 2, no_title);
  SECOND_WINDOW_OPEN(&ccb, 4, 10, 2, no_title);
  SECOND_WINDOW_OUT(4);
  EXPECT_EQ(count("CON_OPEN "), 1);
}

TEST_F(SecondWindow, OutputWithoutLinesWritesNothing) {
  const uint8_t no_title[1] = {0};
  SECOND_WINDOW_OPEN(&ccb, 1, 8, 3, no_title);
  SECOND_WINDOW_OUT(1);
  line("A", "1");
  SECOND_WINDOW_OPEN(&ccb, 1, 8, 3, no_title);  // the open empties the lines
  SECOND_WINDOW_OUT(1);
  EXPECT_EQ(count("DSP_STRING "), 0);
  EXPECT_EQ(count("SET_CON_COLOR "), 0);
}

TEST_F(SecondWindow, TheBuffersTakeOnlyWholeLinesThatFit) {
  const uint8_t no_title[1] = {0};
  SECOND_WINDOW_OPEN(&ccb, 2, 80, 20, no_title);
  // 80 bytes and CR LF a line: twelve lines (984 bytes) fit, the others
  // are dropped with their colours
  for (int i = 0; i < 20; ++i) line(std::string(80, char('A' + i)), std::string(80, '3'));
  line("SHORT", "44444");  // 991 bytes: still fits
  SECOND_WINDOW_OUT(2);
  const auto log = qor::con::call_log();
  const std::string text = std::string(80, 'A');
  int dsp = 0;
  for (const auto& l : log) {
    if (l.rfind("DSP_STRING ", 0) == 0) {
      ++dsp;
      EXPECT_NE(l.find(" 989 \""), std::string::npos) << l;  // without the last CR LF
      EXPECT_NE(l.find(std::string(80, 'L')), std::string::npos);
      EXPECT_EQ(l.find(std::string(80, 'M')), std::string::npos);
      EXPECT_NE(l.find("SHORT\""), std::string::npos);
    }
    if (l.rfind("SET_CON_COLOR ", 0) == 0) { EXPECT_NE(l.find(" 989 \""), std::string::npos) << l; }
  }
  EXPECT_EQ(dsp, 1);
  // a line longer than 80 bytes is cut to 80
  SECOND_WINDOW_OPEN(&ccb, 2, 80, 20, no_title);
  line(std::string(90, 'Z'), std::string(90, '1'));
  SECOND_WINDOW_OUT(2);
  EXPECT_NE(qor::con::call_log().back().find(" 80 \"" + std::string(80, 'Z') + "\""), std::string::npos)
      << qor::con::call_log().back();
  // never inside a double-byte character: 79 bytes and a whole "円" cut off
  SECOND_WINDOW_OPEN(&ccb, 2, 80, 20, no_title);
  line(std::string(79, 'Y') + "円", std::string(81, '1'));
  SECOND_WINDOW_OUT(2);
  EXPECT_NE(qor::con::call_log().back().find(" 79 \"" + std::string(79, 'Y') + "\""), std::string::npos)
      << qor::con::call_log().back();
}

}  // namespace
