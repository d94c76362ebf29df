#include "y4cdocio/item_image.h"

#include <gtest/gtest.h>

#include "doc_fixture.h"

using namespace cdatest;

// A chart with a merged area and a text go over as images and come back
// on another page moved, under free numbers, as one undo step of a block.
TEST(CdaItemImage, ItemsCopiedToAnotherPageMoved) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(2);
  CdaChartInf ci{};
  ci.left = 100, ci.top = 200, ci.right = 400, ci.bottom = 300, ci.rows = 2, ci.columns = 3;
  uint16_t ch = 0;
  ASSERT_EQ(CdaAddChart(&doc, &ci, &ch), 0);
  ASSERT_EQ(qor::cda::merge_cells(&doc, ch, 1, 1, 2, 2), 0);
  CdaCellAttr a = qor::cda::default_cell_attr();
  ASSERT_EQ(CdaPutChartCell(&doc, ch, 1, 3, &a, "表"), 0);
  std::string chart_image, text_image;
  ASSERT_EQ(qor::cda::item_image(&doc, ch, chart_image), 0);
  ASSERT_EQ(qor::cda::item_image(&doc, 0x0102, text_image), 0);  // "P1"
  EXPECT_EQ(qor::cda::item_image(&doc, 0x0201, chart_image), kCdaNotFound);

  ASSERT_EQ(CdaPutCurPage(&doc, 2), 0);
  ASSERT_EQ(CdaUndoControlStart(&doc), 0);
  ASSERT_EQ(CdaUndoBlockStart(&doc), 0);
  for (const std::string* im : {&chart_image, &text_image})
    ASSERT_EQ(qor::cda::add_item_image(&doc, reinterpret_cast<const uint8_t*>(im->data()), im->size(), 50, -20),
              0);
  ASSERT_EQ(CdaUndoBlockEnd(&doc), 0);
  EXPECT_EQ(labels(doc), "P1,P2P1");
  CdaChartInf got{};
  ASSERT_EQ(CdaGetChartInf(&doc, 0x0101, &got), 0);
  EXPECT_EQ(got.left, 150);
  EXPECT_EQ(got.top, 180);
  char text[256];
  ASSERT_EQ(CdaGetChartCell(&doc, 0x0101, 1, 3, &a, text), 0);
  EXPECT_STREQ(text, "表");
  int32_t far_r = 0, far_c = 0;
  ASSERT_EQ(CdaChartCellArea(&doc, 0x0101, 1, 1, &far_r, &far_c), 0);
  EXPECT_EQ(far_r, 2);
  EXPECT_EQ(far_c, 2);
  CdaTextRec tr{};
  ASSERT_EQ(CdaGetText(&doc, 0x0202, &tr, text), 0);  // the page's own text keeps number 1
  EXPECT_EQ(tr.left, 50);
  ASSERT_EQ(CdaUndo(&doc), 0);
  EXPECT_EQ(labels(doc), "P1,P2");
  CdaCloseDoc(&doc);
}

// Damaged, truncated and later-version images add nothing.
TEST(CdaItemImage, DamagedImagesRefused) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(1);
  std::string im;
  ASSERT_EQ(qor::cda::item_image(&doc, 0x0102, im), 0);
  auto add = [&](const std::string& s) {
    return qor::cda::add_item_image(&doc, reinterpret_cast<const uint8_t*>(s.data()), s.size(), 0, 0);
  };
  EXPECT_EQ(add(im.substr(0, im.size() - 1)), kCdaBadData);
  EXPECT_EQ(add(""), kCdaBadData);
  std::string newer = im;
  newer[8] = 9;  // the format's version
  EXPECT_EQ(add(newer), kCdaNewerVersion);
  EXPECT_EQ(labels(doc), "P1");
  EXPECT_EQ(add(im), 0);
  EXPECT_EQ(labels(doc), "P1P1");
  CdaCloseDoc(&doc);
}
