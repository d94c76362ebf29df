#include "y4cdclip/y4cdclip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4cdocio/y4cdocio.h"

namespace {

struct Doc {
  qortest::TempWorkspace ws;
  CdaDoc doc{};
  Doc() {
    CdaDocInf inf{};
    std::strcpy(inf.title, "T");
    inf.paper_width = 2100;
    inf.paper_height = 2970;
    EXPECT_EQ(qor::cda::new_document(&doc, inf), 0);
    EXPECT_EQ(CdaInsertPage(&doc, 1), 0);
    EXPECT_EQ(CdaInsertPage(&doc, 1), 0);
    EXPECT_EQ(CdaPutCurPage(&doc, 1), 0);
    EXPECT_EQ(CdfClipBuffInit("CLIPBUFF.WF", 0), 0);
    EXPECT_EQ(CdfClipBuffClear(), 0);
  }
  ~Doc() {
    CdfClipBuffTerm();
    CdaCloseDoc(&doc);
  }
  uint16_t chart(int32_t rows, int32_t cols) {
    CdaChartInf ci{};
    ci.left = 100, ci.top = 100, ci.right = 100 + 100 * cols, ci.bottom = 100 + 50 * rows;
    ci.rows = uint16_t(rows), ci.columns = uint16_t(cols);
    uint16_t e = 0;
    EXPECT_EQ(CdaAddChart(&doc, &ci, &e), 0);
    return e;
  }
  void put(uint16_t ch, int32_t r, int32_t c, const char* text, uint8_t size = 100) {
    CdaCellAttr a{};
    char old[256];
    ASSERT_EQ(CdaGetChartCell(&doc, ch, r, c, &a, old), 0);
    a.size = size;
    ASSERT_EQ(CdaPutChartCell(&doc, ch, r, c, &a, text), 0);
  }
  std::string cell(uint16_t ch, int32_t r, int32_t c, CdaCellAttr* attr = nullptr) {
    CdaCellAttr a{};
    char text[256] = {};
    EXPECT_EQ(CdaGetChartCell(&doc, ch, r, c, &a, text), 0);
    if (attr) *attr = a;
    return text;
  }
  std::string file() { return (qor::Workspace::run_dir() / "cdclip" / "CLIPBUFF.WF").string(); }
};

using qortest::read_file;
using qortest::write_file;

}  // namespace

// Cell texts go in whole (tags and attributes) and come out at a start
// cell keeping their places, clipped at the chart's edge; the target
// cells keep their own input kind.
TEST(CdClip, CellTextsPastedClippedAtTheEdge) {
  Doc d;
  uint16_t src = d.chart(2, 2), dst = d.chart(3, 3);
  d.put(src, 1, 1, "a<sup>2</sup>", 120);
  d.put(src, 1, 2, "b");
  d.put(src, 2, 2, "d");
  CdaCellAttr none{};
  char old[256];
  ASSERT_EQ(CdaGetChartCell(&d.doc, dst, 3, 3, &none, old), 0);
  none.kind = 0;
  ASSERT_EQ(CdaPutChartCell(&d.doc, dst, 3, 3, &none, ""), 0);

  EXPECT_EQ(CdfClipBuffType(), 0);
  ASSERT_EQ(CdfClipBuffPutSatrt(1), 0);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c) ASSERT_EQ(CdClipBuffPutText(&d.doc, src, r, c), 0);
  EXPECT_EQ(CdClipBuffPutText(&d.doc, src, 3, 1), kCdaBadPlace);  // past the chart: the caller stops
  EXPECT_EQ(CdClipBuffPutData(&d.doc, src), kCdaNotPlaced);       // not of this kind
  ASSERT_EQ(CdfClipBuffPutEnd(), 0);
  EXPECT_EQ(CdfClipBuffType(), 1);

  ASSERT_EQ(CdClipBuffTextGet(&d.doc, dst, 2, 2), 0);
  CdaCellAttr a{};
  EXPECT_EQ(d.cell(dst, 2, 2, &a), "a<sup>2</sup>");
  EXPECT_EQ(a.size, 120);
  EXPECT_EQ(d.cell(dst, 2, 3), "b");
  EXPECT_EQ(d.cell(dst, 3, 3, &a), "d");
  EXPECT_EQ(a.kind, 0);  // its own kind kept
  EXPECT_EQ(d.cell(dst, 1, 1), "");

  // Into a free cell: the first text.
  CdaTextRec rec{};
  rec.right = rec.bottom = 100;
  uint16_t fc = 0;
  ASSERT_EQ(CdaAddFreCell(&d.doc, &rec, "old", &fc), 0);
  ASSERT_EQ(CdClipBuffTextGet(&d.doc, fc, 0, 0), 0);
  char text[256];
  ASSERT_EQ(CdaGetFreCell(&d.doc, fc, &rec, text), 0);
  EXPECT_STREQ(text, "a<sup>2</sup>");
  EXPECT_EQ(rec.right, 100);  // its frame kept
  EXPECT_EQ(CdClipBuffDataGet(&d.doc, 0, 0), kCdaNotPlaced);  // no page items in it
}

// Page items go in whole and come back on another page, moved.
TEST(CdClip, PageItemsPastedOnAnotherPage) {
  Doc d;
  uint16_t ch = d.chart(2, 2);
  d.put(ch, 2, 1, "x");
  CdaFigureRec fig{};
  fig.kind = 1, fig.x1 = 10, fig.y1 = 20, fig.x2 = 30, fig.y2 = 40;
  uint16_t fe = 0;
  ASSERT_EQ(CdaAddFigure(&d.doc, &fig, &fe), 0);
  ASSERT_EQ(CdfClipBuffPutSatrt(2), 0);
  ASSERT_EQ(CdClipBuffPutData(&d.doc, ch), 0);
  ASSERT_EQ(CdClipBuffPutData(&d.doc, fe), 0);
  EXPECT_EQ(CdClipBuffPutData(&d.doc, 0x0901), kCdaNotFound);  // a chart that is not there
  ASSERT_EQ(CdfClipBuffPutEnd(), 0);
  EXPECT_EQ(CdfClipBuffType(), 2);
  ASSERT_EQ(CdaPutCurPage(&d.doc, 2), 0);
  ASSERT_EQ(CdClipBuffDataGet(&d.doc, 5, 7), 0);
  int32_t n = 0;
  ASSERT_EQ(CdaGetPageDataCount(&d.doc, &n), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(d.cell(ch, 2, 1), "x");
  ASSERT_EQ(CdaGetFigure(&d.doc, fe, &fig), 0);
  EXPECT_EQ(fig.x1, 15);
  EXPECT_EQ(fig.y2, 47);
  EXPECT_EQ(CdClipBuffTextGet(&d.doc, ch, 1, 1), kCdaNotPlaced);
}

// A buffer that is damaged, cut short or of a later version is no
// buffer: its kind is 0 and a paste changes nothing.
TEST(CdClip, DamagedAndForeignBuffersRefused) {
  Doc d;
  uint16_t ch = d.chart(1, 1);
  d.put(ch, 1, 1, "t");
  ASSERT_EQ(CdfClipBuffPutSatrt(1), 0);
  ASSERT_EQ(CdClipBuffPutText(&d.doc, ch, 1, 1), 0);
  ASSERT_EQ(CdfClipBuffPutEnd(), 0);
  const std::string good = read_file(d.file());
  d.put(ch, 1, 1, "kept");
  struct Case {
    std::string bytes;
    int32_t code;
  };
  std::string newer = good, counted = good, zero = good;
  newer[8] = 2;
  counted[12] = char(0xFF);  // more entries than bytes
  zero[good.size() - 1] = 0;  // a zero byte in the text
  for (const Case& c : {Case{good.substr(0, good.size() - 1), kCdaBadData}, Case{"", kCdaBadData},
                        Case{newer, kCdaNewerVersion}, Case{counted, kCdaBadData}, Case{zero, kCdaBadData},
                        Case{good + "x", kCdaBadData}}) {
    write_file(d.file(), c.bytes);
    EXPECT_EQ(CdfClipBuffType(), 0);
    EXPECT_EQ(CdClipBuffTextGet(&d.doc, ch, 1, 1), c.code);
    EXPECT_EQ(CdClipBuffDataGet(&d.doc, 0, 0), c.code);
    EXPECT_EQ(d.cell(ch, 1, 1), "kept");
  }
  ASSERT_EQ(CdfClipBuffClear(), 0);
  EXPECT_EQ(CdfClipBuffType(), 0);
  EXPECT_EQ(CdClipBuffTextGet(&d.doc, ch, 1, 1), kCdaNotFound);
}

// The buffer's name is a plain file of run/cdclip/; calls before the
// buffer is named or out of order are refused.
TEST(CdClip, NamesAndOrder) {
  qortest::TempWorkspace ws;
  CdaDoc doc{};
  EXPECT_EQ(CdfClipBuffPutSatrt(1), kCdaNotFound);
  EXPECT_EQ(CdfClipBuffType(), 0);
  for (const char* bad : {"", "..\\X", "A:X", "SUB/X"}) EXPECT_EQ(CdfClipBuffInit(bad, 0), kCdaOpenError) << bad;
  ASSERT_EQ(CdfClipBuffInit("CLIPBUFF.WF", 0), 0);
  EXPECT_EQ(CdfClipBuffPutEnd(), kCdaNotPlaced);
  EXPECT_EQ(CdClipBuffPutText(&doc, 0x0101, 1, 1), kCdaNotPlaced);
  EXPECT_EQ(CdfClipBuffPutSatrt(3), kCdaNotPlaced);
  ASSERT_EQ(CdfClipBuffPutSatrt(2), 0);
  EXPECT_EQ(CdClipBuffPutData(&doc, 0x0101), kCdaNotFound);  // no such document
  ASSERT_EQ(CdfClipBuffPutEnd(), 0);
  EXPECT_EQ(CdfClipBuffType(), 2);  // an empty buffer of items
  CdfClipBuffTerm();
  EXPECT_EQ(CdfClipBuffType(), 0);
}
