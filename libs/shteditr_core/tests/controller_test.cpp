// The document window's commands through a fake window: zoom steps,
// pages, form templates, rows and columns, closing and saving.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "fake_window.h"
#include "page_fixture.h"
#include "qcore/paths.h"
#include "shteditr_core/support.h"
#include "y4cdocio/y4cdocio.h"
#include "y4cfrmio/y4cfrmio.h"

using namespace shted;
using shtedtest::Window;

TEST(DocumentController, ZoomStepsStopAtTwoAndAtTheWholePage) {
  shtedtest::Page page;
  Window w;
  w.attach(page.doc);
  std::vector<double> seen;
  for (int i = 0; i < 5; ++i) w.c.ZoomView(1), seen.push_back(w.c.Zoom);
  EXPECT_EQ(seen, (std::vector<double>{1.25, 1.5, 1.75, 2.0, 2.0}));

  // A scroll box where the whole page is 0.6: 0.85 ... 2.1, then no more.
  int32_t ph = 0, pw = 0;
  mmToDot(1.0, 2970, &ph);
  mmToDot(1.0, 2100, &pw);
  w.win.box_h = static_cast<int32_t>(0.6 * (ph + 100)) + 1;
  w.win.box_w = 4000;
  w.c.ZoomView(3);
  EXPECT_NEAR(w.c.Zoom, 0.6, 0.002);
  double fit = w.c.Zoom;
  seen.clear();
  for (int i = 0; i < 7; ++i) w.c.ZoomView(1), seen.push_back(w.c.Zoom - fit + 0.6);
  std::vector<double> want = {0.85, 1.1, 1.35, 1.6, 1.85, 2.1, 2.1};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(seen[i], want[i], 1e-9) << i;
  // Zooming out never goes below the whole page.
  for (int i = 0; i < 10; ++i) w.c.ZoomView(2);
  EXPECT_DOUBLE_EQ(w.c.Zoom, fit);
}

TEST(DocumentController, LayoutCentresASmallPaperAndStartsALargeOneAtTheCorner) {
  PaperLayout small = ComputeLayout(0.5, 2100, 2970, 800, 800);
  EXPECT_FALSE(small.scroll_h);
  EXPECT_EQ(small.left, (800 - small.width) / 2);
  EXPECT_EQ(small.top, (800 - small.height) / 2);
  PaperLayout large = ComputeLayout(2.0, 2100, 2970, 800, 800);
  EXPECT_TRUE(large.scroll_v);
  EXPECT_EQ(large.left, 0);
  EXPECT_EQ(large.top, 0);
}

TEST(DocumentController, DeletingTheOnlyPageLeavesAnEmptyPage) {
  shtedtest::Page page;
  page.text(0, 0, 100, 100);
  Window w;
  w.attach(page.doc);
  w.c.DeletePage();
  EXPECT_EQ(w.c.PageCount(), 1);
  EXPECT_EQ(w.c.CurrentPage(), 1);
  int32_t items = -1;
  CdaGetPageDataCount(&w.c.Doc, &items);
  EXPECT_EQ(items, 0);
  EXPECT_EQ(w.ui.log, (std::vector<std::string>{"beep", "box 現在のページを削除します"}));
  w.c.Doc = {};  // the page fixture closes the document
  w.c.DocOpen = 0;
}

TEST(DocumentController, PageLimit) {
  shtedtest::Page page;
  for (int32_t i = 1; i < 9998; ++i) ASSERT_EQ(CdaInsertPage(&page.doc, 1), 0);
  Window w;
  w.attach(page.doc);
  EXPECT_EQ(w.c.PageCount(), 9998);
  w.c.InsertPage(1);
  EXPECT_EQ(w.c.PageCount(), 9999);
  EXPECT_TRUE(w.ui.boxes().empty());
  w.c.InsertPage(1);
  EXPECT_EQ(w.c.PageCount(), 9999);
  EXPECT_EQ(w.ui.boxes(), (std::vector<std::string>{"box ページ数が制限を越えます（最大9999ページ）"}));
  w.c.DocOpen = 0;
}

namespace {

// A form template of the paper kind in the suite's forms folder.
void make_template(const char* name, uint8_t paper, uint16_t w, uint16_t h) {
  CdaDoc t{};
  CdaDocInf inf{};
  inf.kind = 1;
  std::strcpy(inf.title, "FORM");
  inf.paper = paper;
  inf.paper_width = w;
  inf.paper_height = h;
  ASSERT_EQ(qor::cda::new_document(&t, inf), 0);
  ASSERT_EQ(CdaInsertPage(&t, 1), 0);
  CdaTextRec rec{};
  rec.right = rec.bottom = 100;
  uint16_t e = 0;
  CdaAddText(&t, &rec, "FORMTEXT", &e);
  ASSERT_EQ(CdaSaveDoc(&t, (qor::cfa::cfd_folder() + name).c_str()), 0);
  CdaCloseDoc(&t);
}

bool work_file_exists() {
  std::string work;
  GetWorkFolder(work);
  return std::filesystem::exists(qor::host_path(work + "WORKFILE.CSF").path);
}

}  // namespace

TEST(DocumentController, FormTemplatesOfTheSamePaperOnly) {
  shtedtest::Page page;
  std::filesystem::create_directories(qor::host_path(qor::cfa::cfd_folder()).path);
  {
    std::string work;
    GetWorkFolder(work);
    std::filesystem::create_directories(qor::host_path(work).path);
  }
  make_template("SAME.CFD", 14, 2100, 2970);
  make_template("OTHER.CFD", 13, 2970, 4200);
  Window w;
  w.attach(page.doc);
  std::strcpy(w.c.DocInfo.form, "OTHER.CFD");
  w.c.InsertPage(11);
  EXPECT_EQ(w.ui.boxes(), (std::vector<std::string>{"box 用紙ｻｲｽﾞが変更されている為、挿入できません"}));
  EXPECT_EQ(w.c.PageCount(), 1);
  EXPECT_FALSE(work_file_exists());

  w.ui.log.clear();
  std::strcpy(w.c.DocInfo.form, "SAME.CFD");
  w.c.InsertPage(10);  // before the current page
  EXPECT_TRUE(w.ui.boxes().empty());
  EXPECT_EQ(w.c.PageCount(), 2);
  EXPECT_EQ(w.c.CurrentPage(), 1);
  uint16_t ref = 0;
  ASSERT_EQ(CdaNextPageData(&page.doc, &ref), 0);
  CdaTextRec rec{};
  char text[256] = {};
  CdaGetText(&page.doc, ref, &rec, text);
  EXPECT_STREQ(text, "FORMTEXT");
  EXPECT_FALSE(work_file_exists());

  w.ui.log.clear();
  w.c.DocInfo.form[0] = 0;
  w.c.InsertPage(10);
  EXPECT_EQ(w.ui.boxes(), (std::vector<std::string>{"box フォームが指定されていません"}));
  w.c.DocOpen = 0;
}

TEST(DocumentController, RowsNeedOneReferenceRowAndDeleteTheirUnionOnce) {
  shtedtest::Page page;
  uint16_t chart = page.chart(0, 0, 600, 800, 8, 3);
  Window w;
  w.attach(page.doc);
  auto rows = [&] {
    CdaChartInf ci{};
    CdaGetChartInf(&page.doc, chart, &ci);
    return static_cast<int32_t>(ci.rows);
  };
  w.c.Buff.Clear(&page.doc);
  w.c.Buff.Select(&page.doc, kModeCells, SelEntry{chart, 2, 1, 0, 0});
  w.c.Buff.Select(&page.doc, kModeCells, SelEntry{chart, 3, 1, 0, 0});
  w.c.InsertRowCol(false);
  EXPECT_EQ(w.ui.boxes(), (std::vector<std::string>{"box 基準となるセルを選択して下さい"}));
  EXPECT_EQ(rows(), 8);

  w.c.Buff.Select(&page.doc, kModeCells, SelEntry{chart, 2, 1, 0, 0});
  w.c.Buff.Select(&page.doc, kModeCells, SelEntry{chart, 2, 3, 0, 0});
  int32_t undo = w.c.UndoCount();
  w.c.InsertRowCol(false);
  EXPECT_EQ(rows(), 9);
  EXPECT_EQ(w.c.UndoCount(), undo + 1);

  // Rows 2..6 and 3..4 of the nine: rows 2 to 6 go, each once.
  for (int32_t r = 1; r <= 9; ++r) {
    CdaCellAttr a = DefaultCellAttr();
    CdaPutChartCell(&page.doc, chart, r, 1, &a, std::to_string(r).c_str());
  }
  w.c.Buff.Clear(&page.doc);
  w.c.Buff.Select(&page.doc, kModeCells, SelEntry{chart, 2, 1, 6, 1});
  w.c.Buff.Select(&page.doc, kModeCells, SelEntry{chart, 3, 2, 4, 2});
  w.c.DeleteRowCol(false);
  ASSERT_EQ(rows(), 4);
  std::string left;
  for (int32_t r = 1; r <= 4; ++r) {
    CdaCellAttr a{};
    char text[256] = {};
    CdaGetChartCell(&page.doc, chart, r, 1, &a, text);
    left += text;
  }
  EXPECT_EQ(left, "1789");
  w.c.DocOpen = 0;
}

TEST(DocumentController, CancelAndAFailedSaveKeepTheWindow) {
  shtedtest::Page page;
  page.text(0, 0, 100, 100);
  Window w;
  w.attach(page.doc, "C:\\DOC.CSF");
  ASSERT_TRUE(w.c.Updated());
  w.ui.answers = {Answer::kCancel};
  EXPECT_FALSE(w.c.CloseQuery());

  // A file that cannot be written: a folder stands in its place.
  std::filesystem::create_directories(qor::host_path("C:\\DOC.CSF\\").path);
  w.ui.log.clear();
  w.ui.answers = {Answer::kYes};
  EXPECT_FALSE(w.c.CloseQuery());
  ASSERT_EQ(w.ui.boxes().size(), 2u);
  EXPECT_EQ(w.ui.boxes()[0], "box DOCはデータが更新されています。データを保存しますか？");
  EXPECT_EQ(w.ui.boxes()[1], "box " + ErrorCodeMessage(kCdaCopyFailed));
  EXPECT_TRUE(w.c.Updated());

  std::filesystem::remove(qor::host_path("C:\\DOC.CSF\\").path);
  w.ui.answers = {Answer::kYes};
  EXPECT_TRUE(w.c.CloseQuery());
  EXPECT_FALSE(w.c.Updated());
  EXPECT_EQ(w.win.title, "DOC");
  // Save as is not offered yet.
  w.ui.log.clear();
  EXPECT_FALSE(w.c.SaveDocument(true));
  EXPECT_EQ(w.ui.boxes(), (std::vector<std::string>{"box この機能は現在開発中です"}));
  w.c.DocOpen = 0;
}

TEST(DocumentController, DamagedOrOddDocumentsOpenOrAreRefusedWithoutACrash) {
  qortest::TempWorkspace ws;
  // Bytes that are no document: refused with the library's message.
  qortest::write_suite_file("C:\\BAD.CSF", std::string("CSF\0garbage", 11));
  Window bad;
  EXPECT_NE(bad.c.OpenDocument("C:\\BAD.CSF", "BAD"), 0);
  EXPECT_EQ(bad.c.DocOpen, 0);
  ASSERT_EQ(bad.ui.boxes().size(), 1u);

  // Items outside the paper and absurd sizes are drawn where they fall.
  CdaDoc d{};
  CdaDocInf inf{};
  std::strcpy(inf.title, "ODD");
  inf.paper = 14;
  inf.paper_width = 2100;
  inf.paper_height = 2970;
  ASSERT_EQ(qor::cda::new_document(&d, inf), 0);
  CdaInsertPage(&d, 1);
  CdaTextRec rec{};
  rec.left = -5000, rec.top = 90000, rec.right = 2000000, rec.bottom = 2000000;
  cda_set_text_attr(rec, DefaultCellAttr());
  uint16_t e = 0;
  CdaAddText(&d, &rec, "FAR", &e);
  CdaFigureRec f{};
  f.kind = 2, f.line_kind = 1, f.line_width = 60000;
  f.x1 = -100000, f.y1 = -100000, f.x2 = 100000, f.y2 = 100000;
  CdaAddFigure(&d, &f, &e);
  ASSERT_EQ(CdaSaveDoc(&d, "C:\\ODD.CSF"), 0);
  CdaCloseDoc(&d);
  Window w;
  ASSERT_EQ(w.c.OpenDocument("C:\\ODD.CSF", "ODD"), 0);
  w.c.LayoutView();
  auto port = shtgfx::CairoPort::image(w.c.Layout.width, w.c.Layout.height);
  ASSERT_TRUE(port);
  w.c.PaintPage(*port);
  w.c.ZoomView(1);
  w.in.MouseMove(10, 10, {});
  EXPECT_EQ(w.c.PageCount(), 1);
}
