// Page drawing: the items of the current page by kind, the chart position
// tables, the single-item and whole-page calls of the view and of print,
// and the items' bounding rectangles.
#include <cmath>
#include <cstring>
#include <new>

#include "keisen.h"
#include "pictures.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "y4cdocio/y4cdocio.h"
#include "y4cdssrv/y4cdssrv.h"
#include "y4shtgfx/y4shtgfx.h"

using namespace shtgfx;

namespace {

// Entry 0 is the chart's top or left edge, so a table of 128 holds at most 127 rows or columns.
constexpr int32_t kTableSize = 128;

// A NaN fails the first comparison and is refused too.
bool zoom_ok(double z) { return z > 0 && z <= 1000; }

// The handle is a plain pointer to the Port, and nothing here can check that it really is one.
Port& port_of(SHTDC dc) { return *static_cast<Port*>(dc); }

// The cell-display setting of the form folder's "FORMTOOL.INI".
void read_cell_display() {
  // Looks up the form folder, then the setting in it. If the folder path cannot be resolved, the
  // setting counts as 1, and any value other than 1 turns the display off. Only the whole-page
  // calls come here; single-item calls work with the setting as it stands.
  uint32_t key = 0;
  char folder[128] = {};
  CdsRegOpenQor("QorSYS", &key);
  CdsRegQValue(key, "QorFORM", "C:\\TEMP\\", folder);
  CdsRegClose(key);
  std::string f = folder;
  if (!f.empty() && f.back() != '\\' && f.back() != '/') f += '\\';
  qor::HostPath hp = qor::host_path(f + "FORMTOOL.INI");
  int v = hp.ok() ? qor::ini::get_int(hp.path, "USRINF", "CELLDISP", 1) : 1;
  set_cell_display(v == 1);
}

void face_of(const CdaCellAttr& a, char face[33]) {
  // The stored name may use all 32 bytes, so the terminator is added separately.
  std::memcpy(face, a.face, 32);
  face[32] = 0;
}

// Walks each ruled line cell by cell and joins neighbours with the same kind, width and colour
// into one run. Besides saving calls, this keeps dashes even, since their pattern starts afresh at
// the first point of every line drawn. A chart with n rows has n + 1 horizontal lines, hence the
// loop from 0 up to and including the count.
void draw_chart_lines(GfxContext& c, Port& p, int32_t mode, double zoom, CdaDoc* doc, uint16_t entry,
                      const int32_t* rows, const int32_t* cols, int32_t nr, int32_t nc, bool vertical) {
  const int32_t lines = vertical ? nc : nr, cells = vertical ? nr : nc;
  for (int32_t i = 0; i <= lines && !c.stop; ++i) {
    bool open = false;
    CdaLineAttr run{};
    int32_t from = 0, to = 0;
    // Draws the gathered run, if there is one. The position across the line comes from cols or
    // rows at i, while from and to run along it.
    auto flush = [&] {
      if (!open) return;
      if (vertical) DrwKeisen(&c.tools, &p, doc, mode, zoom, c.monochrome, run, cols[i], from, cols[i], to);
      else DrwKeisen(&c.tools, &p, doc, mode, zoom, c.monochrome, run, from, rows[i], to, rows[i]);
      open = false;
    };
    for (int32_t j = 1; j <= cells && !c.stop; ++j) {
      CdaLineAttr a{};
      int32_t rc = vertical ? CdaGetChartVline(doc, entry, j, i, &a) : CdaGetChartHline(doc, entry, i, j, &a);
      if (rc != 0) continue;  // skipped without ending the run
      const int32_t s = vertical ? rows[j - 1] : cols[j - 1], e = vertical ? rows[j] : cols[j];
      // With edges at 0, 100, 200 and 300 and kinds 1, 1, 2, the first run grows to 0 to 200 and
      // the third cell starts a new one at 200.
      if (open && a.kind == run.kind && a.width == run.width && a.colour == run.colour) {
        to = e;
        continue;
      }
      flush();
      run = a, from = s, to = e, open = true;
    }
    // The last run has no differing neighbour to end it, so it is drawn here, also after a stop.
    flush();
  }
}

// Draws the vertical lines, then the horizontal ones, then the cell texts on top. Every way out
// passes through ChartPosSetEnd, which frees the two tables.
void draw_chart(GfxContext& c, Port& p, int32_t mode, double zoom, int32_t x, int32_t y, CdaDoc* doc,
                uint16_t entry) {
  int32_t* rows = nullptr;
  int32_t* cols = nullptr;
  ChartPosSetStart(&rows, &cols);
  // One table may exist without the other; the release copes with both cases.
  if (!rows || !cols) return ChartPosSetEnd(&rows, &cols);
  uint16_t nr = 0, nc = 0;
  if (ChartPosSeting(rows, cols, &nr, &nc, &x, &y, doc, &entry)) {
    ++c.counters[kCountCharts];
    draw_chart_lines(c, p, mode, zoom, doc, entry, rows, cols, nr, nc, true);
    draw_chart_lines(c, p, mode, zoom, doc, entry, rows, cols, nr, nc, false);
    for (int32_t r = 1; r <= nr && !c.stop; ++r)
      for (int32_t col = 1; col <= nc && !c.stop; ++col) {
        // a merged area's text once, from its owner cell
        int32_t orow = r, ocol = col;
        // The call changes orow and ocol to the owner. If they then differ from r and col, this
        // cell is a covered part of the area; if the call fails, the cell is drawn as its own.
        if (CdaChartGetExistCell(doc, entry, &orow, &ocol) == 0 && (orow != r || ocol != col)) continue;
        CdaCellAttr a{};
        char text[256] = {};
        int32_t l, t, rr, b;
        if (CdaGetChartCell(doc, entry, r, col, &a, text) != 0) continue;
        if (CdaChartCellRect(doc, entry, r, col, &l, &t, &rr, &b) != 0) continue;
        // The cell rectangle is relative to the chart, and the first table entries hold the
        // chart's corner with the x and y offset already added.
        l += cols[0], rr += cols[0], t += rows[0], b += rows[0];
        DrwCellStr(&c.tools, &p, doc, mode, zoom, c.monochrome, l, t, rr, b, &a, text);
        if (std::strcmp(text, "測点名") == 0)
          DrwCellStr(&c.tools, &p, doc, mode, zoom, c.monochrome, l + 40, t + 40, rr, b, &a, text);
      }
  }
  ChartPosSetEnd(&rows, &cols);
}

// Serves plain texts and free cells, which differ in the call that reads them, the counter and the
// treatment of margins.
void draw_text_item(GfxContext& c, Port& p, int32_t mode, double zoom, int32_t x, int32_t y, CdaDoc* doc,
                    uint16_t entry, bool free_cell) {
  CdaTextRec rec{};
  char text[256] = {};
  if ((free_cell ? CdaGetFreCell(doc, entry, &rec, text) : CdaGetText(doc, entry, &rec, text)) != 0) return;
  ++c.counters[free_cell ? kCountFreeCells : kCountTexts];
  CdaCellAttr a = cda_text_attr(rec);
  int32_t l = rec.left + x, t = rec.top + y, r = rec.right + x, b = rec.bottom + y;
  int32_t ml = a.margin_left, mr = a.margin_right, mt = a.margin_top, mb = a.margin_bottom;
  // A plain text with alignment 1 gives up the margins on that axis, so unequal margins cannot
  // push it off the middle of its rectangle. Free cells keep theirs.
  if (!free_cell && a.h_align == 1) ml = mr = 0;
  if (!free_cell && a.v_align == 1) mt = mb = 0;
  apply_margins(l, t, r, b, ml, mt, mr, mb);
  char face[33];
  face_of(a, face);
  Text_Out_Ap(&c.tools, &p, mode, zoom, face, a.spacing, a.size, c.monochrome ? 0 : a.colour, a.style, a.direction,
              a.h_align, a.v_align, a.wrap, l, t, r, b, text);
}

void draw_figure(GfxContext& c, Port& p, int32_t mode, double zoom, int32_t x, int32_t y, CdaDoc* doc,
                 uint16_t entry) {
  CdaFigureRec f{};
  if (CdaGetFigure(doc, entry, &f) != 0) return;
  ++c.counters[kCountFigures];
  const uint32_t colour = c.monochrome ? 0 : f.line_colour;
  // At least one dot, because the dashed kinds in keisen divide by this width and step by it.
  int32_t d = std::max(1, std::min(4096, ptToDot(zoom, f.line_width)));
  int32_t x1 = f.x1 + x, y1 = f.y1 + y, x2 = f.x2 + x, y2 = f.y2 + y;
  // Pattern 0 means no fill, and the null brush then leaves what lies beneath visible.
  auto brush = [&] {
    if (f.fill_pattern) use_pattern_brush(c.tools, p, f.fill_pattern, f.fill_colour);
    else use_null_brush(c.tools, p);
  };
  switch (f.kind) {
    case 1: return keisen(c.tools, p, mode, zoom, f.line_kind, d, colour, x1, y1, x2, y2);
    case 2: {
      int32_t l, t, r, b;
      pzTomz(zoom, x1, y1, &l, &t);
      pzTomz(zoom, x2, y2, &r, &b);
      // The fill comes first so that the edges are drawn over it. The corners may be stored in
      // either order, hence the min and max.
      if (f.fill_pattern) {
        use_pen(c.tools, p, 0, 1, 0);
        brush();
        p.rectangle(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
      }
      // A double frame is two rectangles, one w outside the edge and one w inside it. With d = 6,
      // w is 3, and the inner one is drawn only if the figure is more than 6 dots both ways, as
      // its sides would otherwise meet or cross.
      if (f.line_kind == 6) {
        int32_t w = d / 3 + 1;
        use_pen(c.tools, p, 1, w, colour);
        use_null_brush(c.tools, p);
        int32_t L = std::min(l, r), T = std::min(t, b), R = std::max(l, r), B = std::max(t, b);
        p.rectangle(L - w, T - w, R + w, B + w);
        if (R - L > 2 * w && B - T > 2 * w) p.rectangle(L + w, T + w, R - w, B - w);
        return;
      }
      // The four edges go round the figure as separate lines, so a dash pattern begins again at
      // each corner.
      keisen(c.tools, p, mode, zoom, f.line_kind, d, colour, x1, y1, x2, y1);
      keisen(c.tools, p, mode, zoom, f.line_kind, d, colour, x2, y1, x2, y2);
      keisen(c.tools, p, mode, zoom, f.line_kind, d, colour, x2, y2, x1, y2);
      keisen(c.tools, p, mode, zoom, f.line_kind, d, colour, x1, y2, x1, y1);
      return;
    }
    case 3: {
      int32_t cx, cy, rad;
      pzTomz(zoom, x1, y1, &cx, &cy);
      // Here x2 is the radius, a length, so it is taken from the record without the x offset that
      // the centre gets.
      mmToDot(zoom, f.x2, &rad);
      use_pen(c.tools, p, f.line_kind, d, colour);
      brush();
      p.ellipse(cx - rad, cy - rad, cx + rad, cy + rad);
      return;
    }
    default: return;
  }
}

// Draws nothing without a cache or when the picture does not load. A loaded one counts once as a
// picture and once more as a bitmap or a metafile.
void draw_picture(GfxContext& c, Port& p, double zoom, int32_t x, int32_t y, CdaDoc* doc, uint16_t entry) {
  CdaInsFigureRec rec{};
  char path[256] = {};
  if (CdaGetInsFigure(doc, entry, &rec, path) != 0 || !c.cache) return;
  int32_t kind = 0;
  const Picture* pic = load_picture(*c.cache, path, c.monochrome, &kind);
  if (!pic) return;
  ++c.counters[kCountPictures];
  int32_t l, t, r, b;
  pzTomz(zoom, rec.left + x, rec.top + y, &l, &t);
  pzTomz(zoom, rec.right + x, rec.bottom + y, &r, &b);
  if (pic->bitmap) {
    ++c.counters[kCountBitmaps];
    p.stretch_image(l, t, r, b, pic->argb.data(), pic->width, pic->height);
  } else {
    ++c.counters[kCountMetafiles];
    p.play_metafile(l, t, r, b, pic->meta);
  }
}

}  // namespace

extern "C" {

// Both tables start zeroed, and a failed allocation leaves a null that the caller must check. Pair
// each call with ChartPosSetEnd.
void ChartPosSetStart(int32_t** rows, int32_t** columns) {
  if (rows) *rows = new (std::nothrow) int32_t[kTableSize]();
  if (columns) *columns = new (std::nothrow) int32_t[kTableSize]();
}

// The pointers are cleared after the release, so a second call does no harm.
void ChartPosSetEnd(int32_t** rows, int32_t** columns) {
  if (rows) delete[] *rows, *rows = nullptr;
  if (columns) delete[] *columns, *columns = nullptr;
}

// Turns row heights and column widths into running edge positions: top 100 with heights 50 and 60
// gives 100, 150, 210. Row i thus lies between entries i - 1 and i, and the entry at the count is
// the far edge. Both tables must have room for 128 entries; a null x or y counts as 0.
bool ChartPosSeting(int32_t* rows, int32_t* columns, uint16_t* row_count, uint16_t* column_count,
                    const int32_t* x, const int32_t* y, CdaDoc* doc, const uint16_t* entry) {
  CdaChartInf inf{};
  if (!rows || !columns || !entry || CdaGetChartInf(doc, *entry, &inf) != 0) return false;
  // Larger charts are cut to 127, and the counts handed back are the cut ones, so callers stay
  // inside the tables.
  const int32_t nr = std::min<int32_t>(inf.rows, kTableSize - 1), nc = std::min<int32_t>(inf.columns, kTableSize - 1);
  if (row_count) *row_count = uint16_t(nr);
  if (column_count) *column_count = uint16_t(nc);
  int32_t y0 = (y ? *y : 0) + inf.top, x0 = (x ? *x : 0) + inf.left;
  rows[0] = y0, columns[0] = x0;
  for (int32_t i = 1; i <= nr; ++i) {
    uint16_t h = 0;
    if (CdaGetChartRHight(doc, *entry, i, &h) == 0) y0 += h, rows[i] = y0;
  }
  for (int32_t i = 1; i <= nc; ++i) {
    uint16_t w = 0;
    if (CdaGetChartCWidth(doc, *entry, i, &w) == 0) x0 += w, columns[i] = x0;
  }
  return true;
}

void DspDrawData(SHTDC dc, GfxContext* context, int32_t mode, const double* zoom, int32_t x, int32_t y,
                 CdaDoc* doc, const uint16_t* entry) {
  if (!dc || !context || !zoom || !entry || !zoom_ok(*zoom)) return;
  Port& p = port_of(dc);
  // The low byte of an entry is its kind; entries of other kinds are passed over.
  switch (*entry & 0xFF) {
    case kCdaChart: return draw_chart(*context, p, mode, *zoom, x, y, doc, *entry);
    case kCdaText: return draw_text_item(*context, p, mode, *zoom, x, y, doc, *entry, false);
    case kCdaFreeCell: return draw_text_item(*context, p, mode, *zoom, x, y, doc, *entry, true);
    case kCdaFigure: return draw_figure(*context, p, mode, *zoom, x, y, doc, *entry);
    case kCdaPicture: return draw_picture(*context, p, *zoom, x, y, doc, *entry);
    default: return;
  }
}

// Items are drawn in the order in which the page lists them, so later ones lie over earlier ones.
// An entry that cannot be read is skipped, and a stop request takes effect before the next item.
void DspPageData(SHTDC dc, GfxContext* context, int32_t mode, const double* zoom, int32_t x, int32_t y,
                 CdaDoc* doc) {
  if (!context) return;
  int32_t count = 0;
  if (CdaGetPageDataCount(doc, &count) != 0) return;
  for (int32_t i = 1; i <= count && !context->stop; ++i) {
    uint16_t entry = 0;
    if (CdaGetPageData(doc, i, &entry) == 0) DspDrawData(dc, context, mode, zoom, x, y, doc, &entry);
  }
}

// Does not touch the stop flag. While it is set, a chart gets neither lines nor cell texts,
// because its loops test it.
void GDrawData(SHTDC dc, GfxContext* context, int32_t guides, double zoom, int32_t x, int32_t y, CdaDoc* doc,
               uint16_t entry) {
  DspDrawData(dc, context, guides ? kModeGuides : kModeScreen, &zoom, x, y, doc, &entry);
}

void GPrnData(SHTDC dc, GfxContext* context, int32_t, double zoom, int32_t x, int32_t y, CdaDoc* doc,
              uint16_t entry) {
  DspDrawData(dc, context, kModePrint, &zoom, x, y, doc, &entry);
}

void GDrawAllDatas(SHTDC dc, GfxContext* context, int32_t guides, double zoom, int32_t x, int32_t y,
                   CdaDoc* doc) {
  if (!context) return;
  read_cell_display();
  // A stop request left from before would otherwise end this drawing at once.
  context->stop = 0;
  DspPageData(dc, context, guides ? kModeGuides : kModeScreen, &zoom, x, y, doc);
  // Cleared again so that a stop meant for this page does not carry over to later calls with the
  // same context.
  context->stop = 0;
}

// Prints the page's items first and its header and footer over them. The x and y offset moves only
// the items; the header and footer are placed from the paper size and, in their mode, the port's
// physical offset.
void GPrnAllDatas(SHTDC dc, GfxContext* context, int32_t, double zoom, int32_t x, int32_t y, CdaDoc* doc) {
  if (!context) return;
  read_cell_display();
  DspPageData(dc, context, kModePrint, &zoom, x, y, doc);
  DspHeaderFooter(dc, context, kModePrinter, &zoom, doc);
}

// Only raises the flag. The drawing loops test it between items, chart lines and cells, so a port
// call already under way still finishes.
void GDrawAllDatasStop(int32_t, GfxContext* context) {
  if (context) context->stop = 1;
}

// Gives left, top, right and bottom in document units, without zoom or offset. The rectangle is
// zeroed first, so an entry that cannot be read yields an empty one.
void GetGDrawDataRect(GfxContext* context, CdaDoc* doc, const uint16_t* entry, int32_t* rect) {
  if (!rect || !entry) return;
  rect[0] = rect[1] = rect[2] = rect[3] = 0;
  switch (*entry & 0xFF) {
    case kCdaChart: {
      int32_t* rows = nullptr;
      int32_t* cols = nullptr;
      ChartPosSetStart(&rows, &cols);
      uint16_t nr = 0, nc = 0;
      int32_t zero = 0;
      // With zero offsets the tables hold the chart's own position, and the entries at nc and nr
      // are its right and bottom edges.
      if (rows && cols && ChartPosSeting(rows, cols, &nr, &nc, &zero, &zero, doc, entry))
        rect[0] = cols[0], rect[1] = rows[0], rect[2] = cols[nc], rect[3] = rows[nr];
      ChartPosSetEnd(&rows, &cols);
      return;
    }
    case kCdaText:
    case kCdaFreeCell: {
      CdaTextRec rec{};
      char text[256];
      int32_t rc = (*entry & 0xFF) == kCdaText ? CdaGetText(doc, *entry, &rec, text) : CdaGetFreCell(doc, *entry, &rec, text);
      if (rc == 0) rect[0] = rec.left, rect[1] = rec.top, rect[2] = rec.right, rect[3] = rec.bottom;
      return;
    }
    case kCdaFigure: {
      CdaFigureRec f{};
      if (CdaGetFigure(doc, *entry, &f) != 0) return;
      // A line may run in any direction, so its ends are sorted; the rectangle kind is handed back
      // as stored.
      if (f.kind == 1)
        rect[0] = std::min(f.x1, f.x2), rect[1] = std::min(f.y1, f.y2), rect[2] = std::max(f.x1, f.x2),
        rect[3] = std::max(f.y1, f.y2);
      else if (f.kind == 2) rect[0] = f.x1, rect[1] = f.y1, rect[2] = f.x2, rect[3] = f.y2;
      return;
    }
    case kCdaPicture: {
      CdaInsFigureRec rec{};
      char path[256] = {};
      if (!context || !context->cache || CdaGetInsFigure(doc, *entry, &rec, path) != 0) return;
      // The picture is loaded just to learn whether it can be shown; one that cannot keeps the
      // empty rectangle, in line with draw_picture, which draws nothing for it.
      if (load_picture(*context->cache, path, context->monochrome, nullptr))
        rect[0] = rec.left, rect[1] = rec.top, rect[2] = rec.right, rect[3] = rec.bottom;
      return;
    }
    default: return;
  }
}

}  // extern "C"
