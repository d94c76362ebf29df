// A sheet document in a temporary workspace, built item by item, and the
// folder test pictures are written to.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "qortest/tempdir.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/y4shtgfx.h"

namespace shtgfx_test {

// A4 portrait, printable area 10 mm in from every edge.
inline CdaDocInf a4(bool landscape = false) {
  // Lengths are in tenths of a millimetre, so 2100 by 2970 is 210 x 297 mm and a margin of 100 is
  // 10 mm.
  CdaDocInf inf{};
  inf.paper_width = landscape ? 2970 : 2100;
  inf.paper_height = landscape ? 2100 : 2970;
  inf.landscape = landscape;
  inf.margin_top = inf.margin_bottom = inf.margin_left = inf.margin_right = 100;
  return inf;
}

// The workspace is declared before the document, so it outlives the close in the destructor.
struct Sheet {
  qortest::TempWorkspace ws;
  CdaDoc doc{};
  explicit Sheet(const CdaDocInf& inf = a4(), int pages = 1) {
    qor::cda::new_document(&doc, inf);
    for (int i = 0; i < pages; ++i) CdaInsertPage(&doc, 1);
    // The item helpers pass no page number, so the page they add to has to be chosen here.
    CdaPutCurPage(&doc, 1);
  }
  ~Sheet() { CdaCloseDoc(&doc); }

  uint16_t chart(int32_t left, int32_t top, int rows, int cols, int32_t w, int32_t h, uint8_t kind = 1,
                 uint16_t width = 10) {
    CdaChartInf ci{};
    // w and h are the size of one cell, not of the chart: 3 rows and 2 columns of 200 by 100 reach
    // 400 right and 300 down from the corner.
    ci.left = left, ci.top = top, ci.right = left + w * cols, ci.bottom = top + h * rows;
    ci.rows = uint16_t(rows), ci.columns = uint16_t(cols);
    ci.line_kind = kind, ci.line_width = width;
    uint16_t e = 0;
    CdaAddChart(&doc, &ci, &e);
    return e;
  }
  void cell(uint16_t e, int r, int c, const char* text, uint8_t h_align = 0) {
    CdaCellAttr a;
    char t[256];
    // The attributes are read first so that the put below changes only the two alignments and the
    // text; the old text in t is dropped.
    CdaGetChartCell(&doc, e, r, c, &a, t);
    a.h_align = h_align;
    a.v_align = 1;
    CdaPutChartCell(&doc, e, r, c, &a, text);
  }
  static CdaTextRec text_rec(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t size = 105, uint8_t dir = 1) {
    CdaTextRec rec{};
    rec.left = l, rec.top = t, rec.right = r, rec.bottom = b;
    CdaCellAttr a = qor::cda::default_cell_attr();
    // The size is in tenths of a point, so 105 is 10.5 pt; direction 1 runs left to right and 0
    // runs downwards.
    a.size = size, a.direction = dir, a.v_align = 0;
    cda_set_text_attr(rec, a);
    return rec;
  }
  uint16_t text(int32_t l, int32_t t, int32_t r, int32_t b, const char* s, uint8_t dir = 1) {
    CdaTextRec rec = text_rec(l, t, r, b, 105, dir);
    uint16_t e = 0;
    CdaAddText(&doc, &rec, s, &e);
    return e;
  }
  uint16_t free_cell(int32_t l, int32_t t, int32_t r, int32_t b, const char* s) {
    CdaTextRec rec = text_rec(l, t, r, b);
    uint16_t e = 0;
    CdaAddFreCell(&doc, &rec, s, &e);
    return e;
  }
  uint16_t figure(uint8_t kind, uint8_t line_kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  uint8_t pattern = 0, uint32_t colour = 0) {
    CdaFigureRec f{};
    f.kind = kind, f.line_kind = line_kind, f.line_width = 10, f.line_colour = colour;
    f.fill_pattern = pattern, f.fill_colour = 0xC08000;
    // What the coordinates mean depends on the kind. For a circle, kind 3, x1 and y1 are the
    // centre and x2 is the radius: 1000, 1000, 100 spans 900 to 1100 both ways.
    f.x1 = x1, f.y1 = y1, f.x2 = x2, f.y2 = y2;
    uint16_t e = 0;
    CdaAddFigure(&doc, &f, &e);
    return e;
  }
  uint16_t picture(const char* path, int32_t l, int32_t t, int32_t r, int32_t b) {
    CdaInsFigureRec rec{};
    rec.left = l, rec.top = t, rec.right = r, rec.bottom = b;
    uint16_t e = 0;
    CdaAddInsFigure(&doc, &rec, path, &e);
    return e;
  }
};

// Where pictures made by tests go to be looked at: $QOR_TEST_OUTPUT, else
// a folder under the system's temporary folder.
inline std::filesystem::path output_dir() {
  const char* out = std::getenv("QOR_TEST_OUTPUT");
  // A variable that is set but empty is treated like an unset one.
  std::filesystem::path p = out && *out ? out : std::filesystem::temp_directory_path() / "qor-test-output";
  p /= "y4shtgfx";
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace shtgfx_test
