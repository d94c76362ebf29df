// The dialog models: character format lists, the colour palette, unit
// switching, the paper list, the figure size with its ratio lock, the
// page list, and the header and footer check and date list.
#include <gtest/gtest.h>

#include <cstring>

#include "fake_window.h"
#include "page_fixture.h"
#include "shteditr_core/format_dialogs.h"
#include "shteditr_core/header_footer_model.h"
#include "shteditr_core/page_dialogs.h"
#include "y4cdocio/y4cdocio.h"

using namespace shted;

namespace {

std::string selected(const std::vector<std::string>& list, int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(list.size()) ? list[i] : "(none)";
}

}  // namespace

TEST(TextFormatModel, SizesFacesAndStylesLoadAsTheListsShow) {
  struct Case {
    uint16_t size;
    const char* face;
    uint8_t style;
    const char* size_entry;
    const char* face_entry;
    bool bold, italic, underline;
  } cases[] = {
      {95, "ＭＳ 明朝", 1, "9.5", "ＭＳ 明朝", true, false, false},
      {100, "ＭＳ ゴシック", 6, "10", "ＭＳ ゴシック", false, true, true},
      {105, "NO SUCH FACE", 13, "(none)", "ZZZ", true, false, true},  // 13 loses 8 first: 5
  };
  for (const Case& k : cases) {
    TextFormatModel m;
    m.Faces = {"ＭＳ ゴシック", "ＭＳ 明朝", "ZZZ"};
    CdaCellAttr a = DefaultCellAttr();
    a.size = k.size;
    std::strcpy(a.face, k.face);
    a.style = k.style;
    m.Load(a);
    SCOPED_TRACE(k.size);
    EXPECT_EQ(selected(TextFormatModel::SizeList(), m.SizeIndex), k.size_entry);
    EXPECT_EQ(selected(m.Faces, m.FaceIndex), k.face_entry);
    EXPECT_EQ(m.Bold, k.bold);
    EXPECT_EQ(m.Italic, k.italic);
    EXPECT_EQ(m.Underline, k.underline);
    // With no size entry the stored size stays what was loaded.
    CdaCellAttr out{};
    m.Store(out);
    EXPECT_EQ(out.size, k.size);
  }
}

TEST(TextFormatModel, StoreKeepsTheFirstByteAndTheTail) {
  TextFormatModel m;
  m.Faces = {"ＭＳ 明朝"};
  CdaCellAttr a = DefaultCellAttr();
  a.kind = 1;
  a.b55 = 7;
  a.v56 = 0x12345678;
  a.spacing = 15;
  a.margin_left = 25;
  m.Load(a);
  EXPECT_EQ(selected(TextFormatModel::SpacingList(), m.SpacingIndex), "1.5");
  m.SizeIndex = 7;  // "12"
  CdaCellAttr out{};
  m.Store(out);
  EXPECT_EQ(out.kind, 1);
  EXPECT_EQ(out.b55, 7);
  EXPECT_EQ(out.v56, 0x12345678u);
  EXPECT_EQ(out.size, 120);
  EXPECT_EQ(out.spacing, 15);
  EXPECT_EQ(out.margin_left, 25);
}

TEST(ColourPickModel, AColourNotInThePalettePreselectsNothingAndGivesBlack) {
  ColourPickModel m;
  m.Preselect(0x123456);
  EXPECT_EQ(m.Selected, -1);
  EXPECT_EQ(m.SelectedColour(), 0u);
  m.Preselect(0x0000FF);  // red
  EXPECT_EQ(m.Selected, 9);
  m.Click(12);
  EXPECT_EQ(m.SelectedColour(), 0xFF0000u);
  EXPECT_FALSE(m.Changed);
  int32_t l, t, s;
  ColourPickModel::SquareRect(5, l, t, s);
  EXPECT_EQ(l, 37);
  EXPECT_EQ(t, 37);
}

TEST(LengthModel, UnitSwitchesRoundThroughTenths) {
  LengthModel m(LengthModel::kRowHeight);
  m.SetValue(50);
  EXPECT_DOUBLE_EQ(m.Shown, 5.0);
  m.SetUnit(kUnitInch);
  EXPECT_DOUBLE_EQ(m.Shown, 0.2);
  EXPECT_EQ(LengthModel::UnitLabel(m.Unit), "inc");
  m.SetUnit(kUnitMm);
  EXPECT_DOUBLE_EQ(m.Shown, 5.1);
  EXPECT_EQ(m.GetValue(), 51);
  m.Shown = 100.5;
  Refusal r;
  EXPECT_FALSE(m.ValidateOk(r));
  EXPECT_EQ(r.message, "入力値が範囲を超えています。入力範囲は0.0～100.0です。");
  EXPECT_EQ(LengthModel(LengthModel::kGridPitch).GetValue(), 50);
}

TEST(TextInputModel, FreeTextMustNotBeEmpty) {
  TextInputModel m;
  m.Title = "TITLE";
  Refusal r;
  EXPECT_FALSE(m.ValidateOk(r));
  EXPECT_EQ(r.message, "テキストを入力してください");
  m.SetKind(1);
  EXPECT_TRUE(m.ValidateOk(r));
  EXPECT_EQ(m.GetText(), "TITLE");
}

TEST(PaperModel, KindsOfTheListAndAnEmptyTitle) {
  PaperModel m;
  m.SetPaperKind(16);  // A6 is not listed
  EXPECT_EQ(m.PaperIndex, -1);
  EXPECT_EQ(m.GetPaperKind(), 0);
  m.SetPaperKind(25);
  EXPECT_EQ(selected(PaperModel::PaperList(), m.PaperIndex), "B5");
  m.SetPaperKind(16);
  EXPECT_EQ(m.GetPaperKind(), 25);
  m.SetMargin(PaperModel::kLeft, 125);
  EXPECT_EQ(m.GetMargin(PaperModel::kLeft), 125);
  m.SetDirection(7);
  EXPECT_EQ(m.Direction, 0);
  Refusal r;
  EXPECT_FALSE(m.ValidateOk(r));
  EXPECT_EQ(r.message, "タイトルは必ず入力して下さい");
  EXPECT_EQ(r.field, "TitleEdit");
  m.SetTitle(std::string(39, 'a') + "漢");  // 41 bytes: the character does not fit
  EXPECT_EQ(m.Title.size(), 39u);
}

TEST(SizeModel, FixedRatioFollowsTheHeight) {
  SizeModel m;
  m.SetBaseHeight(1000);
  m.SetBaseWidth(500);
  m.SetHeight(1000);
  m.SetWidth(500);
  m.SetMaxHeight(30000);
  m.SetMaxWidth(30000);
  m.Show();
  EXPECT_TRUE(m.Fixed);
  EXPECT_EQ(m.BaseLabel(), "100.0 × 50.0 mm");
  m.Value[SizeModel::kHeight] = 80;
  m.Leave(SizeModel::kHeight);
  EXPECT_DOUBLE_EQ(m.Value[SizeModel::kWidth], 40.0);
  EXPECT_DOUBLE_EQ(m.Value[SizeModel::kScaleH], 80);
  EXPECT_DOUBLE_EQ(m.Value[SizeModel::kScaleW], 80);
  EXPECT_EQ(m.GetHeight(), 800);
  EXPECT_EQ(m.GetWidth(), 400);
  // Unlocked, the width scale alone changes the width.
  m.SetFixed(false);
  m.Value[SizeModel::kScaleW] = 150;
  m.Leave(SizeModel::kScaleW);
  EXPECT_DOUBLE_EQ(m.Value[SizeModel::kWidth], 75.0);
  EXPECT_DOUBLE_EQ(m.Value[SizeModel::kHeight], 80.0);
}

namespace {

// The text on each page of the document, in page order.
std::string page_marks(CdaDoc* doc) {
  int32_t n = 0;
  CdaGetPageCount(doc, &n);
  std::string out;
  for (int32_t p = 1; p <= n; ++p) {
    CdaPutCurPage(doc, p);
    uint16_t ref = 0;
    CdaNextPageData(doc, &ref);
    CdaTextRec rec{};
    char text[256] = {};
    CdaGetText(doc, ref, &rec, text);
    out += text;
  }
  return out;
}

}  // namespace

TEST(PageEditModel, DragAndDeleteActOnTheDocument) {
  shtedtest::Page page;
  page.text(0, 0, 100, 100, "1");
  for (const char* t : {"2", "3", "4", "5"}) {
    CdaInsertPage(&page.doc, 1);
    page.text(0, 0, 100, 100, t);
  }
  shtedtest::RecordingUi ui;
  PageEditModel m(&page.doc, ui);
  m.Show();
  ASSERT_EQ(m.Items.size(), 5u);
  m.Drop(4, 1);
  EXPECT_EQ(m.Items, (std::vector<std::string>{"P1", "P5", "P2", "P3", "P4"}));
  EXPECT_EQ(page_marks(&page.doc), "15234");

  m.Selected = {0, 1, 2, 3, 4};
  m.Delete();
  EXPECT_EQ(ui.boxes(), (std::vector<std::string>{"box すべてのページを削除することはできません"}));
  EXPECT_EQ(page_marks(&page.doc), "15234");
  m.Selected = {1, 3};  // P5 and P3
  m.Delete();
  EXPECT_EQ(page_marks(&page.doc), "124");
  EXPECT_EQ(m.Items, (std::vector<std::string>{"P1", "P2", "P4"}));
}

TEST(PageSetModel, TextCutAtThePoint) {
  PageSetModel m;
  m.SetPageCount(12);
  m.SetText("7.9");
  EXPECT_EQ(m.GetPage(), 7);
  Refusal r;
  EXPECT_TRUE(m.ValidateOk(r));
  m.SetText("13");
  EXPECT_FALSE(m.ValidateOk(r));
}

namespace {

CdaHeaderFooter record_with_title(uint16_t size_tenths, int32_t header) {
  CdaHeaderFooter hf{};
  hf.header_distance = header;
  hf.footer_distance = 100;
  hf.title_on = 1;
  std::strcpy(hf.title, "TITLE");
  hf.title_v = 0;  // upper
  hf.title_font.size = size_tenths;
  std::strcpy(hf.page_format, "$N");
  return hf;
}

}  // namespace

TEST(HeaderFooterModel, BandDistanceAgainstTheTitleSize) {
  HeaderFooterModel ok(2025, 3, 7);
  ok.SetRecord(record_with_title(120, 100));
  std::vector<Refusal> refusals;
  EXPECT_TRUE(ok.ValidateOk(refusals));

  HeaderFooterModel bad(2025, 3, 7);
  bad.SetRecord(record_with_title(150, 100));
  EXPECT_FALSE(bad.ValidateOk(refusals));
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].message,
            "ヘッダーの文字列が印字禁止領域にかかる恐れがあります。 ヘッダーの文字サイズを14ｐｔ以下にするか、"
            "離れ量(上)を10.4以上にしてください。");
  // Uppermost items take no part.
  bad.Items[HeaderFooterModel::kTitle].v = HeaderFooterModel::VIndex(2);
  EXPECT_TRUE(bad.ValidateOk(refusals));
  EXPECT_EQ(bad.GetRecord().title_v, 2);
}

TEST(HeaderFooterModel, EmptyTitleOffFormatsAndPageCount) {
  HeaderFooterModel m(2025, 3, 7);
  CdaHeaderFooter hf = record_with_title(100, 130);
  hf.page_on = 1;
  hf.page_count = 5;
  m.SetRecord(hf);
  EXPECT_TRUE(m.CountOn);
  EXPECT_EQ(m.FormatIndex, 0);
  m.Items[HeaderFooterModel::kTitle].text.clear();
  m.CountOn = false;
  std::vector<Refusal> refusals;
  ASSERT_TRUE(m.ValidateOk(refusals));
  EXPECT_EQ(m.GetRecord().title_on, 0);
  EXPECT_EQ(m.GetRecord().page_count, 0);
  EXPECT_EQ(m.GetRecord().page_on, 1);

  std::strcpy(hf.page_format, "p.$N");
  m.SetRecord(hf);
  EXPECT_EQ(m.FormatIndex, -1);
  ASSERT_TRUE(m.ValidateOk(refusals));
  EXPECT_EQ(m.GetRecord().page_on, 0);
}

TEST(HeaderFooterModel, DateListFollowsTheEras) {
  struct Case {
    int32_t y, m, d;
    const char* era;
  } cases[] = {
      {2025, 3, 7, "令和 7年 3月 7日"},
      {2019, 4, 30, "平成31年 4月30日"},
      {2019, 5, 1, "令和 1年 5月 1日"},
      {2025, 12, 25, "令和 7年12月25日"},
      {1989, 1, 7, "昭和64年 1月 7日"},
  };
  for (const Case& k : cases) {
    auto list = DateEntries(k.y, k.m, k.d);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], k.era);
  }
  auto list = DateEntries(2025, 3, 7);
  EXPECT_EQ(list[1], "2025年 3月 7日");
  EXPECT_EQ(list[2], "25年 3月 7日");
  EXPECT_EQ(HeaderFooterModel(2025, 3, 7).DateList[0], "令和 7年 3月 7日");
}

TEST(HeaderFooterModel, TitleListTakesTheBoxTextOnce) {
  HeaderFooterModel m(2025, 3, 7);
  m.TitleList = {"A", "B"};
  m.SetRecord(record_with_title(100, 130));
  m.Items[0].text = "C";
  m.DropDown(HeaderFooterModel::kTitle);
  m.Items[0].text = "D";
  m.DropDown(HeaderFooterModel::kTitle);
  EXPECT_EQ(m.TitleList, (std::vector<std::string>{"A", "B", "D"}));
  m.Items[0].text = "A";
  m.DropDown(HeaderFooterModel::kTitle);
  EXPECT_EQ(m.TitleList, (std::vector<std::string>{"A", "B"}));
}
