// A document of one page for the editor core's tests, with helpers that
// add charts, texts, figures and pictures by their rectangles.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qortest/tempdir.h"
#include "shteditr_core/support.h"
#include "y4cdocio/y4cdocio.h"

namespace shtedtest {

// The workspace is declared before the document, so it is still there when the destructor closes
// the document. The helpers check with EXPECT because the ASSERT macros return without a value,
// which constructors and functions with a result do not allow.
struct Page {
  qortest::TempWorkspace ws;
  CdaDoc doc{};

  Page() {
    CdaDocInf inf{};
    std::strcpy(inf.title, "TEST");
    inf.paper = 14;
    inf.paper_width = 2100;
    inf.paper_height = 2970;
    // Measures are in tenths of a millimetre: 2100 by 2970 less 100 on each side leaves a
    // printable area of 1900 by 2770.
    inf.margin_top = inf.margin_bottom = inf.margin_left = inf.margin_right = 100;
    EXPECT_EQ(qor::cda::new_document(&doc, inf), 0);
    EXPECT_EQ(CdaInsertPage(&doc, 1), 0);
    // Page 1 is made current because the helpers below name no page when they add an item.
    EXPECT_EQ(CdaPutCurPage(&doc, 1), 0);
  }
  ~Page() { CdaCloseDoc(&doc); }

  // The rectangle is shared out among rows and columns: 600 by 400 with 4 rows and 3 columns gives
  // cells 200 wide and 100 high.
  uint16_t chart(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t rows, uint16_t cols, uint8_t line = 1) {
    CdaChartInf ci{};
    ci.left = l, ci.top = t, ci.right = r, ci.bottom = b, ci.rows = rows, ci.columns = cols;
    ci.line_kind = line, ci.line_width = 5;
    uint16_t e = 0;
    EXPECT_EQ(CdaAddChart(&doc, &ci, &e), 0);
    return e;
  }
  uint16_t text(int32_t l, int32_t t, int32_t r, int32_t b, const char* s = "abc", uint8_t dir = 1,
                const char* face = nullptr, uint16_t margin = 10) {
    CdaTextRec rec{};
    rec.left = l, rec.top = t, rec.right = r, rec.bottom = b;
    CdaCellAttr a = shted::DefaultCellAttr();
    a.direction = dir;
    if (face) std::strncpy(a.face, face, sizeof a.face - 1);
    a.margin_left = margin;
    cda_set_text_attr(rec, a);
    uint16_t e = 0;
    EXPECT_EQ(CdaAddText(&doc, &rec, s, &e), 0);
    return e;
  }
  // Uses the same record as a text, but the item can be selected in cell editing mode, where a
  // text cannot.
  uint16_t free_cell(int32_t l, int32_t t, int32_t r, int32_t b, const char* s = "") {
    CdaTextRec rec{};
    rec.left = l, rec.top = t, rec.right = r, rec.bottom = b;
    cda_set_text_attr(rec, shted::DefaultCellAttr());
    uint16_t e = 0;
    EXPECT_EQ(CdaAddFreCell(&doc, &rec, s, &e), 0);
    return e;
  }
  uint16_t figure(uint8_t kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    CdaFigureRec rec{};
    rec.kind = kind, rec.line_kind = 1, rec.line_width = 5;
    rec.x1 = x1, rec.y1 = y1, rec.x2 = x2, rec.y2 = y2;
    uint16_t e = 0;
    EXPECT_EQ(CdaAddFigure(&doc, &rec, &e), 0);
    return e;
  }
};

}  // namespace shtedtest
