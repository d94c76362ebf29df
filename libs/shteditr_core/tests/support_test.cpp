#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "qortest/tempdir.h"
#include "shteditr_core/support.h"
#include "y4shtgfx/units.h"

using namespace shted;

namespace {

struct FakeUi : UiPort {
  int beeps = 0;
  std::vector<std::string> shown;
  Answer answer = Answer::kYes;
  void beep() override { ++beeps; }
  Answer message_box(const std::string& text, BoxKind, Buttons) override {
    shown.push_back(text);
    return answer;
  }
};

}  // namespace

TEST(Support, PaperNamesAndSizes) {
  struct Case {
    int kind, landscape;
    const char* name;
  } cases[] = {{10, 0, "A0"},     {14, 1, "A4横"}, {14, 0, "A4縦"},   {25, 0, "B5縦"},
               {20, 1, "B0横"}, {2, 1, "15x11"}, {1, 0, "11x10"}, {0, 0, "?"}, {5, 1, "?"}};
  for (const Case& c : cases) {
    std::string name;
    PaperSizeName(c.kind, c.landscape, name);
    EXPECT_EQ(name, c.name) << c.kind;
  }
  uint16_t w = 0, h = 0;
  PaperSizeDims(14, 1, w, h);
  EXPECT_EQ(w, 2970);
  EXPECT_EQ(h, 2100);
  PaperSizeDims(14, 2, w, h);  // only exactly 1 turns the paper
  EXPECT_EQ(w, 2100);
  PaperSizeDims(99, 0, w, h);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 1000);
}

TEST(Support, DefaultRecordKeepsByte67) {
  uint8_t rec[kDefaultRecordSize];
  std::memset(rec, 0xEE, sizeof rec);
  SetDefaultCellAttr(nullptr, rec);
  CdaCellAttr a;
  std::memcpy(&a, rec, sizeof a);
  EXPECT_EQ(a.kind, 1);
  EXPECT_STREQ(a.face, "ＭＳ 明朝");
  EXPECT_EQ(a.face[32], 0);
  EXPECT_EQ(a.direction, 1);
  EXPECT_EQ(a.v_align, 2);
  EXPECT_EQ(a.size, 100);
  EXPECT_EQ(a.margin_right, 10);
  EXPECT_EQ(rec[60], 1);
  EXPECT_EQ(rec[61] | rec[62] << 8, 10);
  EXPECT_EQ(rec[67], 0xEE);
  EXPECT_EQ(rec[70] | rec[71] << 8, 50);
  EXPECT_EQ(rec[72], 0);
}

TEST(Support, SupRunCountsHalfAndNoSpacing) {
  CdaCellAttr a = DefaultCellAttr();
  a.spacing = 10;
  uint16_t em = 0, sp = 0;
  ptTomm(101, &em);
  ptTomm(10, &sp);
  // "ab": two single-byte characters, one gap; "<sup>c</sup>": half of a
  // single-byte width, no spacing.
  TextExtent e = TaggedTextExtent("ab<sup>c</sup>", a);
  EXPECT_EQ(e.em, em);
  int32_t plain = int32_t(std::nearbyint(2.0 * em / 2)) + sp;
  int32_t sup = int32_t(std::nearbyint(em / 2.0 / 2.0));
  EXPECT_EQ(e.width, plain + sup);
  a.h_align = 3;  // justified: no spacing at all
  EXPECT_EQ(TaggedTextExtent("ab<sup>c</sup>", a).width, plain - sp + sup);
  EXPECT_EQ(TaggedTextExtent("漢字", a).width, 2 * em);
}

TEST(Support, FitFramesByDirection) {
  CdaTextRec rec{};
  CdaCellAttr a = DefaultCellAttr();
  cda_set_text_attr(rec, a);
  FitNewTextFrame(1000, 500, "abcd", rec);
  TextExtent e = TaggedTextExtent("abcd", a);
  EXPECT_EQ(rec.left, 1000);
  EXPECT_EQ(rec.bottom, 500);
  EXPECT_EQ(rec.top, 500 - e.em - 20);
  EXPECT_EQ(rec.right, 1000 + e.width + 20);
  // Centred text only widens.
  a.h_align = 1;
  cda_set_text_attr(rec, a);
  rec.right = 5000;
  FitTextFrame("abcd", rec);
  EXPECT_EQ(rec.right, 5000);
  a.h_align = 0;
  cda_set_text_attr(rec, a);
  FitTextFrame("abcd", rec);
  EXPECT_EQ(rec.right, 1000 + e.width + 20);
  // Vertical writing grows downwards from the anchor.
  a.direction = 0;
  cda_set_text_attr(rec, a);
  FitNewTextFrame(0, 0, "abcd", rec);
  EXPECT_EQ(rec.right, e.em + 20);
  EXPECT_EQ(rec.bottom, e.width + 20);
  // An unknown direction leaves the frame.
  a.direction = 9;
  cda_set_text_attr(rec, a);
  CdaTextRec before = rec;
  FitNewTextFrame(7, 7, "abcd", rec);
  EXPECT_EQ(std::memcmp(&before, &rec, sizeof rec), 0);
}

TEST(Support, ExtractTaggedSelection) {
  struct Case {
    const char* raw;
    int start, length;
    const char* raw_after;
    int start_after;
    const char* visible;
  } cases[] = {
      // after a tagged run: the run stays whole before the cut point
      {"<sup>x</sup>abc", 13, 2, "<sup>x</sup>abc", 13, "bc"},
      // the whole visible part of a run: its tags go with it
      {"a<sup>xy</sup>b", 6, 2, "axyb", 1, "xy"},
      // one character of a run: the tags stay around the rest
      {"a<sup>xy</sup>b", 6, 1, "a<sup>xy</sup>b", 6, "x"},
      // from inside the opening tag
      {"<sub>pq</sub>", 2, 4, "<sub>pq</sub>", 5, "p"},
      {"<sub>pq</sub>", 2, 5, "pq", 0, "pq"},
      // plain text
      {"hello", 1, 3, "hello", 1, "ell"},
      // nothing selected
      {"hello", 1, 0, "hello", 1, ""},
      // a run without its closing tag is kept as it stands
      {"a<sup>xyz", 7, 1, "a<sup>xyz", 7, "y"},
  };
  for (const Case& c : cases) {
    std::string raw = c.raw, vis;
    int32_t s = c.start, l = c.length;
    ExtractTaggedSelection(s, l, raw, vis);
    EXPECT_EQ(raw, c.raw_after) << c.raw << " " << c.start;
    EXPECT_EQ(vis, c.visible) << c.raw << " " << c.start;
    if (c.length > 0) {
      EXPECT_EQ(s, c.start_after) << c.raw;
      EXPECT_EQ(l, int32_t(vis.size()));
    }
  }
}

TEST(Support, SnapToChartLines) {
  const uint16_t widths[] = {100, 200};
  const uint16_t heights[] = {50};
  struct Case {
    int x, y, sx, sy, col, row;
  } cases[] = {
      {1050, 2020, 1000, 2000, 0, 0},  // half way across the first column: its start
      {1051, 2026, 1100, 2050, 1, 1},
      {1200, 2000, 1100, 2000, 1, 0},  // half way across the second column
      {1201, 2000, 1300, 2000, 2, 0},
      {5000, 9000, 1300, 2050, 2, 1},  // beyond the last lines
  };
  for (const Case& c : cases) {
    int32_t x = c.x, y = c.y, col = -1, row = -1;
    SnapToChartLines(1000, 2000, heights, col, row, y, x, 2, widths, 1);
    EXPECT_EQ(x, c.sx) << c.x;
    EXPECT_EQ(y, c.sy) << c.y;
    EXPECT_EQ(col, c.col) << c.x;
    EXPECT_EQ(row, c.row) << c.y;
  }
}

TEST(Support, ErrorBoxes) {
  FakeUi ui;
  ShowErrorCode(ui, 0);
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_TRUE(ui.shown.empty());
  ShowErrorCode(ui, 103);
  ShowErrorCode(ui, 302);
  ShowErrorCode(ui, -5);
  ASSERT_EQ(ui.shown.size(), 3u);
  EXPECT_EQ(ui.shown[0], "指定されたデータは未対応のバージョンの為、使用できません");
  EXPECT_EQ(ui.shown[1], "ワークドライブの残量が不足しています");
  EXPECT_EQ(ui.shown[2], "エラーが発生しました");
  EXPECT_EQ(ui.beeps, 3);
  EXPECT_TRUE(AskYesNo(ui, false, "?"));
  EXPECT_EQ(ui.beeps, 3);
  ui.answer = Answer::kCancel;
  EXPECT_EQ(AskYesNoCancel(ui, "?"), Answer::kCancel);
  EXPECT_EQ(ui.beeps, 4);
}

TEST(Support, WorkFolderEndsInSeparator) {
  qortest::TempWorkspace ws;
  std::string folder;
  GetWorkFolder(folder);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
}
