/*
 * Checks the file format from both sides: a document with many kinds of record must come back
 * unchanged, and a file with damaged counts must be refused. The first test saves, opens and saves
 * again, then compares both the bytes and the single records. The second patches one place at a
 * time in a good file, so its offsets must follow the layout of the format.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "doc_fixture.h"

using namespace cdatest;

// Every kind of record goes to the file and comes back whole.
TEST(CdaFile, EveryRecordRoundTrips) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(2);
  ASSERT_EQ(qor::cda::set_doc_name(&doc, "名前"), 0);
  CdaHeaderFooter hf{};
  hf.header_distance = 130;
  std::strcpy(hf.title, "表題");
  hf.page_font.size = 100;
  hf.date_v = 3;
  ASSERT_EQ(CdaPutDocHeaderFooter(&doc, &hf), 0);
  uint32_t colours[16];
  // Each of the 16 colours is different, for example 0x020202 at 2, so a lost or swapped entry
  // shows in the comparison.
  for (int i = 0; i < 16; ++i) colours[i] = 0x010101u * uint32_t(i);
  ASSERT_EQ(CdaPutDocCColor(&doc, colours), 0);
  CdaChartInf ci{};
  ci.right = 300;
  ci.bottom = 100;
  ci.rows = 2;
  ci.columns = 3;
  uint16_t ch = 0;
  ASSERT_EQ(CdaAddChart(&doc, &ci, &ch), 0);
  ASSERT_EQ(qor::cda::merge_cells(&doc, ch, 1, 1, 2, 2), 0);
  CdaFigureRec fig{};
  fig.kind = 3;
  fig.x1 = 500;
  fig.y1 = 600;
  fig.x2 = 70;
  fig.fill_colour = 0xFF0000;
  uint16_t fe = 0, pe = 0;
  ASSERT_EQ(CdaAddFigure(&doc, &fig, &fe), 0);
  CdaInsFigureRec pic{};
  std::strcpy(pic.name, "logo.bmp");
  pic.right = 100;
  pic.natural_height = 40;
  ASSERT_EQ(CdaAddInsFigure(&doc, &pic, "B:\\PIC\\logo.bmp", &pe), 0);

  std::string first = saved(doc, "B:\\ALL.CSF");
  CdaDoc back{};
  ASSERT_EQ(CdaOpenDoc(&back, "B:\\ALL.CSF"), 0);
  // Equal bytes alone are not enough: a record dropped by the first save would be missing from
  // both files. The reads below compare with the values put in.
  EXPECT_EQ(saved(back, "B:\\AGAIN.CSF"), first);
  char name[41];
  CdaDocInf inf;
  ASSERT_EQ(CdaGetDocInf2(&back, &inf, name), 0);
  EXPECT_STREQ(name, "名前");
  EXPECT_STREQ(inf.title, "TEST");
  CdaHeaderFooter hb;
  ASSERT_EQ(CdaGetDocHeaderFooter(&back, &hb), 0);
  EXPECT_EQ(std::memcmp(&hb, &hf, sizeof hf), 0);
  uint32_t cb[16];
  ASSERT_EQ(CdaGetDocCColor(&back, cb), 0);
  EXPECT_EQ(std::memcmp(cb, colours, sizeof cb), 0);
  int32_t far_r = 0, far_c = 0;
  // The entries given out by the first document are used on the opened one, so kinds and numbers
  // must survive the file. The far corner, row 2 and column 2, reads as 22.
  ASSERT_EQ(CdaChartCellArea(&back, ch, 1, 1, &far_r, &far_c), 0);
  EXPECT_EQ(far_r * 10 + far_c, 22);
  CdaFigureRec fb;
  ASSERT_EQ(CdaGetFigure(&back, fe, &fb), 0);
  EXPECT_EQ(std::memcmp(&fb, &fig, sizeof fb), 0);
  char path[256];
  CdaInsFigureRec pb;
  ASSERT_EQ(CdaGetInsFigure(&back, pe, &pb, path), 0);
  EXPECT_STREQ(path, "B:\\PIC\\logo.bmp");
  EXPECT_EQ(pb.natural_height, 40);
  CdaCloseDoc(&back);

  // A document without header, footer and colours says so.
  CdaDoc plain = labelled(1);
  EXPECT_NE(CdaGetDocHeaderFooter(&plain, &hb), 0);
  EXPECT_NE(CdaGetDocCColor(&plain, cb), 0);
  CdaCloseDoc(&plain);
  CdaCloseDoc(&doc);
}

// Counts in a file beyond the limits are refused before anything is made.
TEST(CdaFile, LimitsAndDamagedCountsAreRefused) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(1);
  CdaChartInf ci{};
  ci.right = 100;
  ci.bottom = 100;
  ci.rows = 1;
  ci.columns = 1;
  uint16_t ch = 0;
  ASSERT_EQ(CdaAddChart(&doc, &ci, &ch), 0);
  std::string good = saved(doc, "B:\\ONE.CSF");
  CdaCloseDoc(&doc);
  // Layout: head (32), information (128), name (41), page head (2 + 2),
  // text item head (4) and record (76) and text (1 + 2), chart item head (4)
  // and chart head (24: rows at 8, columns at 10).
  const size_t pages_at = 12, chart_at = 32 + 128 + 41 + 4 + 4 + 76 + 3 + 4;
  // Overwrites two bytes in a copy of the good file. The length stays the same, so a refusal comes
  // from the changed value and not from a cut file.
  auto with = [&](size_t at, uint16_t v) {
    std::string s = good;
    std::memcpy(s.data() + at, &v, 2);
    return s;
  };
  // 10000 pages is one over the limit, while 5000 is allowed but far more than the file holds. 128
  // rows is one more than a chart can have. The last two cases change the head of the first item,
  // at 205 and 206.
  struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"B:\\PAGES.CSF", with(pages_at, 10000)},
      {"B:\\MANY.CSF", with(pages_at, 5000)},
      {"B:\\ROWS.CSF", with(chart_at + 8, 128)},
      {"B:\\COLS.CSF", with(chart_at + 10, 300)},
      {"B:\\KIND.CSF", with(32 + 128 + 41 + 4, 9)},
      {"B:\\NUMBER.CSF", with(32 + 128 + 41 + 4 + 1, 0)},
  };
  for (const auto& c : cases) {
    qortest::write_suite_file(c.name, c.bytes);
    CdaDoc h{};
    EXPECT_EQ(CdaOpenDoc(&h, c.name), kCdaBadData) << c.name;
    EXPECT_EQ(h.id, 0u);
  }
}
