/*
 * Finds which item, chart line or cell lies under a point of the sheet, and draws the marks that
 * show it on screen. Hit tests use sheet units and a tolerance `t`; ItemRect supplies the
 * rectangles, HitItem tests one item and the Pick functions search the page. The drawing half
 * converts sheet units to dots and uses reversible raster modes, so repeating a mark with the same
 * values removes it. No state is kept between calls.
 */
#include "shteditr_core/hittest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/units.h"
#include "y4shtgfx/y4shtgfx.h"

namespace shted {

// Tests a square of side 2t around the point, with 64-bit differences so that distant coordinates
// do not overflow.
bool NearPoint(SheetPoint p, int32_t t, int32_t x, int32_t y) {
  return std::llabs(int64_t(p.x) - x) <= t && std::llabs(int64_t(p.y) - y) <= t;
}

// Accepts the corners in either order and leaves `hit` unchanged on a miss. For the rectangle 0,0
// to 100,50 with t = 3, the point (2,1) is the top left corner, (50,2) the top edge and (50,25)
// the inside.
bool HitRect(SheetPoint p, int32_t t, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t& hit) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const int64_t px = p.x, py = p.y;
  if (px + t < left || py + t < top || right < px - t || bottom < py - t) return false;
  // Corners come before edges because a point near a corner is also near two edges. In a rectangle
  // smaller than the tolerance the top left corner wins.
  if (NearPoint(p, t, left, top)) hit = kHitTopLeft;
  else if (NearPoint(p, t, right, top)) hit = kHitTopRight;
  else if (NearPoint(p, t, left, bottom)) hit = kHitBottomLeft;
  else if (NearPoint(p, t, right, bottom)) hit = kHitBottomRight;
  else if (std::llabs(py - top) <= t) hit = kHitTop;
  else if (std::llabs(py - bottom) <= t) hit = kHitBottom;
  else if (std::llabs(px - left) <= t) hit = kHitLeft;
  else if (std::llabs(px - right) <= t) hit = kHitRight;
  else hit = kHitInside;
  return true;
}

// Measures the point in the segment's own axes, `l` along it and `s` across it. The end points go
// through the same transform to give the range for `l`.
bool HitSegment(SheetPoint p, int32_t t, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  long double a = angleset(x1, y1, x2, y2);
  long double lp, sp, ls, ss, le, se;
  get_mat_ls_xy(a, x1, y1, x2, y2, p.x, p.y, &lp, &sp);
  get_mat_ls_xy(a, x1, y1, x2, y2, x1, y1, &ls, &ss);
  get_mat_ls_xy(a, x1, y1, x2, y2, x2, y2, &le, &se);
  // The transform may put either end first, so the range is ordered before the test.
  if (ls > le) std::swap(ls, le);
  return std::fabs(double(sp)) <= t && ls - t <= lp && lp <= le + t;
}

// The item must lie wholly within the frame, touching borders included; overlap is not enough.
bool RectInside(SheetPoint c1, SheetPoint c2, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (c1.x > c2.x) std::swap(c1.x, c2.x);
  if (c1.y > c2.y) std::swap(c1.y, c2.y);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return c1.x <= left && right <= c2.x && c1.y <= top && bottom <= c2.y;
}

// The low byte of `ref` holds the item's kind. The coordinates are valid only when the result is
// true, and `figure_kind` is 0 for everything but figures.
bool ItemRect(CdaDoc* d, uint16_t ref, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom,
              uint8_t* figure_kind) {
  if (figure_kind) *figure_kind = 0;
  char text[256];
  switch (ref & 0xFF) {
    case kCdaChart: {
      CdaChartInf inf{};
      if (CdaGetChartInf(d, ref, &inf) != 0) return false;
      left = inf.left, top = inf.top, right = inf.right, bottom = inf.bottom;
      return true;
    }
    case kCdaText:
    case kCdaFreeCell: {
      CdaTextRec rec{};
      int32_t rc = (ref & 0xFF) == kCdaText ? CdaGetText(d, ref, &rec, text) : CdaGetFreCell(d, ref, &rec, text);
      if (rc != 0) return false;
      left = rec.left, top = rec.top, right = rec.right, bottom = rec.bottom;
      return true;
    }
    case kCdaFigure: {
      CdaFigureRec rec{};
      if (CdaGetFigure(d, ref, &rec) != 0) return false;
      if (figure_kind) *figure_kind = rec.kind;
      // A figure's points are passed on unsorted because a line needs its direction; `left` may
      // exceed `right`.
      left = rec.x1, top = rec.y1, right = rec.x2, bottom = rec.y2;
      return true;
    }
    case kCdaPicture: {
      CdaInsFigureRec rec{};
      char path[260];
      if (CdaGetInsFigure(d, ref, &rec, path) != 0) return false;
      left = rec.left, top = rec.top, right = rec.right, bottom = rec.bottom;
      return true;
    }
    default: return false;
  }
}

bool HitItem(SheetPoint p, int32_t t, CdaDoc* d, uint16_t ref, uint8_t& hit) {
  int32_t l, tp, r, b;
  uint8_t fk = 0;
  if (!ItemRect(d, ref, l, tp, r, b, &fk)) return false;
  // Figure kind 2 is tested as a rectangle like the other items, kind 1 as a line, and further
  // kinds are not hit.
  if ((ref & 0xFF) != kCdaFigure || fk == 2) return HitRect(p, t, l, tp, r, b, hit);
  if (fk != 1) return false;
  // The line's first point reports as top left and its second as bottom right, whatever its slope.
  // A line of no length has no direction for HitSegment, so only its ends can be hit.
  if (NearPoint(p, t, l, tp)) hit = kHitTopLeft;
  else if (NearPoint(p, t, r, b)) hit = kHitBottomRight;
  else if (!(l == r && tp == b) && HitSegment(p, t, l, tp, r, b)) hit = kHitInside;
  else return false;
  return true;
}

bool PickPageItem(SheetPoint p, int32_t t, CdaDoc* d, uint8_t& hit, uint16_t& ref) {
  int32_t n = 0;
  if (CdaGetPageDataCount(d, &n) != 0) return false;
  // Runs from the last item to the first, so where items overlap the one later in the page order
  // wins.
  for (int32_t i = n; i >= 1; --i) {
    uint16_t e = 0;
    if (CdaGetPageData(d, i, &e) != 0) continue;
    if (HitItem(p, t, d, e, hit)) {
      ref = e;
      return true;
    }
  }
  return false;
}

// Gives cells 1-based numbers, while lines count from 0 at the top or left border. `row` is
// therefore a line number for a horizontal line, and `col` for a vertical one. A point that
// touches nothing still returns true, with row, col and kind 0.
bool PickChartPart(SheetPoint p, int32_t t, bool line_only, int32_t& col, int32_t& row, uint8_t& kind,
                   uint16_t chart, CdaDoc* d) {
  col = row = 0;
  kind = 0;
  int32_t* ys = nullptr;
  int32_t* xs = nullptr;
  // Pairs with ChartPosSetEnd below; a return added in between would skip that call.
  ChartPosSetStart(&ys, &xs);
  uint16_t nr = 0, nc = 0;
  const int32_t zero = 0;
  bool hit_any = false;
  uint8_t hit = 0;
  if (ys && xs && ChartPosSeting(ys, xs, &nr, &nc, &zero, &zero, d, &chart)) {
    for (int32_t r = 0; r < nr && !hit_any; ++r)
      for (int32_t c = 0; c < nc && !hit_any; ++c) {
        uint8_t h = 0;
        // Reads one position past the cell, so xs and ys hold one more border than there are
        // columns and rows.
        if (!HitRect(p, t, xs[c], ys[r], xs[c + 1], ys[r + 1], h)) continue;
        if (line_only && h == kHitInside) continue;
        hit_any = true;
        hit = h;
        // For r = 1, c = 2: the bottom edge gives row 2, col 3, the line under row 2; the top edge
        // gives row 1, col 3; the left edge gives row 2, col 2, the line before column 3.
        switch (h) {
          case kHitInside: case kHitBottom: case kHitRight: case kHitBottomRight: row = r + 1, col = c + 1; break;
          case kHitTop: case kHitTopRight: row = r, col = c + 1; break;
          case kHitLeft: case kHitBottomLeft: row = r + 1, col = c; break;
          default: row = r, col = c; break;
        }
      }
  }
  if (hit_any) {
    CdaLineAttr line{};
    if (hit == kHitLeft || hit == kHitRight) {
      // Outer borders count as lines even when they are not drawn, and so do hidden inner lines
      // with `line_only`.
      if (line_only || col == 0 || col == nc ||
          (CdaGetChartVline(d, chart, row, col, &line) == 0 && line.kind != 0))
        kind = kPartVLine;
    } else if (hit != kHitInside) {
      // Corner hits arrive here as well and are taken as horizontal lines.
      if (line_only || row == 0 || row == nr ||
          (CdaGetChartHline(d, chart, row, col, &line) == 0 && line.kind != 0))
        kind = kPartHLine;
    }
    // a hidden inner line belongs to the cell above it (left of it)
    if (kind == kPartCell) {
      // Cells start at 1. A corner on the left border over a hidden line, say row 2, col 0,
      // becomes cell row 2, col 1.
      if (row == 0) row = 1;
      if (col == 0) col = 1;
    }
  }
  ChartPosSetEnd(&ys, &xs);
  // Passes row and col by address so that the library can replace a grid position with the cell
  // that exists there.
  if (hit_any && kind == kPartCell) return CdaChartGetExistCell(d, chart, &row, &col) == 0;
  return true;
}

// Searches charts only, last to first, and tries the next one down when PickChartPart fails.
// Because PickChartPart also succeeds without touching a line, callers that want a line have to
// look at `kind`.
bool PickChartAt(SheetPoint p, int32_t t, bool line_only, int32_t& col, int32_t& row, uint8_t& kind,
                 uint16_t& chart, CdaDoc* d) {
  int32_t n = 0;
  if (CdaGetPageDataCount(d, &n) != 0) return false;
  for (int32_t i = n; i >= 1; --i) {
    uint16_t e = 0;
    if (CdaGetPageData(d, i, &e) != 0 || (e & 0xFF) != kCdaChart) continue;
    CdaChartInf inf{};
    uint8_t h = 0;
    if (CdaGetChartInf(d, e, &inf) != 0 || !HitRect(p, t, inf.left, inf.top, inf.right, inf.bottom, h)) continue;
    if (PickChartPart(p, t, line_only, col, row, kind, e, d)) {
      chart = e;
      return true;
    }
  }
  return false;
}

// Fills `refs` in page order and stops at `max`, so the caller's array needs room for that many.
// Returns false when nothing was found.
bool CollectItemsInRect(SheetPoint c1, SheetPoint c2, CdaDoc* d, int32_t max, uint16_t* refs, int32_t& count) {
  count = 0;
  int32_t n = 0;
  if (CdaGetPageDataCount(d, &n) != 0) return false;
  for (int32_t i = 1; i <= n && count < max; ++i) {
    uint16_t e = 0;
    int32_t l, t, r, b;
    uint8_t fk = 0;
    if (CdaGetPageData(d, i, &e) != 0 || !ItemRect(d, e, l, t, r, b, &fk)) continue;
    if ((e & 0xFF) == kCdaFigure && fk != 1 && fk != 2) continue;
    if (RectInside(c1, c2, l, t, r, b)) refs[count++] = e;
  }
  return count > 0;
}

// Finds the smallest block holding both cells and what CdaChartCellArea reports for them. If cell
// (2,2) reports (3,4) and the other cell (1,3) reports itself, the result is rows 1 to 3 and
// columns 2 to 4.
void ChartCellSpan(CdaDoc* d, uint16_t chart, int32_t row1, int32_t col1, int32_t row2, int32_t col2,
                   int32_t& min_row, int32_t& min_col, int32_t& max_row, int32_t& max_col) {
  std::vector<int32_t> rows{row1}, cols{col1};
  int32_t r = 0, c = 0;
  if (CdaChartCellArea(d, chart, row1, col1, &r, &c) == 0) rows.push_back(r), cols.push_back(c);
  // A zero in either second coordinate means a single cell; the product is 64 bits wide so that it
  // cannot wrap to zero.
  if (int64_t(row2) * col2 != 0) {
    rows.push_back(row2), cols.push_back(col2);
    if (CdaChartCellArea(d, chart, row2, col2, &r, &c) == 0) rows.push_back(r), cols.push_back(c);
  }
  std::sort(rows.begin(), rows.end());
  std::sort(cols.begin(), cols.end());
  min_row = rows.front(), max_row = rows.back(), min_col = cols.front(), max_col = cols.back();
}

// ------------------------------------------------------------------- marks

namespace {

constexpr uint32_t kBlack = 0x000000, kNavy = 0x800000;

// Pen in not-XOR on a clear brush for the length of one mark.
class MarkPen {
 public:
  // Keeps what was selected before so that the destructor can put it back. In not-XOR mode a
  // second identical stroke restores the picture, which callers use to erase outlines.
  MarkPen(shtgfx::Port& c, int32_t style, int32_t width, uint32_t colour) : c_(c) {
    pen_ = c.create_pen(style, width, colour);
    old_pen_ = c.select(pen_);
    old_brush_ = c.select(c.null_brush());
    old_rop_ = c.set_rop2(shtgfx::kR2NotXorPen);
  }
  // The old pen goes back before the new one is deleted, since a pen still selected must not be
  // deleted.
  ~MarkPen() {
    c_.set_rop2(old_rop_);
    if (old_brush_) c_.select(old_brush_);
    if (old_pen_) c_.select(old_pen_);
    c_.delete_object(pen_);
  }
  MarkPen(const MarkPen&) = delete;
  MarkPen& operator=(const MarkPen&) = delete;

 private:
  shtgfx::Port& c_;
  uint32_t pen_, old_pen_, old_brush_;
  int32_t old_rop_;
};

// The paper origin is in sheet units, so it is added before the zoom is applied.
SheetPoint to_dots(double zoom, SheetPoint origin, int32_t x, int32_t y) {
  SheetPoint out;
  pzTomz(zoom, x + origin.x, y + origin.y, &out.x, &out.y);
  return out;
}

int32_t mid(int32_t a, int32_t b) { return int32_t((int64_t(a) + b) / 2); }

// `edges_lr` marks the middles of the left and right sides, `edges_tb` those of the top and
// bottom.
void handles(shtgfx::Port& c, SheetPoint a, SheetPoint b, bool corners, bool edges_lr, bool edges_tb) {
  if (corners) {
    DrawHandle(c, a.x, a.y), DrawHandle(c, b.x, a.y), DrawHandle(c, a.x, b.y), DrawHandle(c, b.x, b.y);
  }
  if (edges_lr) DrawHandle(c, a.x, mid(a.y, b.y)), DrawHandle(c, b.x, mid(a.y, b.y));
  if (edges_tb) DrawHandle(c, mid(a.x, b.x), a.y), DrawHandle(c, mid(a.x, b.x), b.y);
}

}  // namespace

void DrawDotRect(shtgfx::Port& canvas, SheetPoint p1, SheetPoint p2) {
  MarkPen pen(canvas, shtgfx::kPsDot, 1, kBlack);
  canvas.rectangle(p1.x, p1.y, p2.x, p2.y);
}

void DrawDotLine(shtgfx::Port& canvas, SheetPoint p1, SheetPoint p2) {
  MarkPen pen(canvas, shtgfx::kPsDot, 1, kBlack);
  canvas.move_to(p1.x, p1.y);
  canvas.line_to(p2.x, p2.y);
}

void DrawGuideLine(shtgfx::Port& canvas, SheetPoint p1, SheetPoint p2) {
  MarkPen pen(canvas, shtgfx::kPsSolid, 3, kNavy);
  canvas.move_to(p1.x, p1.y);
  canvas.line_to(p2.x, p2.y);
}

void DrawHandle(shtgfx::Port& canvas, int32_t x, int32_t y) {
  MarkPen pen(canvas, shtgfx::kPsSolid, 3, kBlack);
  // Strokes three dots wide and three apart fill a block without overlapping; an overlap would
  // cancel itself in not-XOR mode.
  for (int32_t dy : {-3, 0, 3}) {
    canvas.move_to(x - 3, y + dy);
    canvas.line_to(x + 3, y + dy);
  }
}

// Draws the frame with handles that depend on the kind: a chart has them on its edges only, a free
// cell, a picture and a figure of kind 2 have all eight, and a line has its ends and middle. A
// second call with the same values erases it all.
void DrawItemFrame(shtgfx::Port& canvas, SheetPoint origin, CdaDoc* d, uint16_t ref, double zoom) {
  int32_t l, t, r, b;
  uint8_t fk = 0;
  if (!ItemRect(d, ref, l, t, r, b, &fk)) return;
  SheetPoint a = to_dots(zoom, origin, l, t), z = to_dots(zoom, origin, r, b);
  switch (ref & 0xFF) {
    case kCdaChart:
      DrawDotRect(canvas, a, z);
      handles(canvas, a, z, false, true, true);
      break;
    case kCdaFreeCell:
      DrawDotRect(canvas, a, z);
      handles(canvas, a, z, true, true, true);
      break;
    case kCdaText: {
      CdaTextRec rec{};
      char text[256];
      if (CdaGetText(d, ref, &rec, text) != 0) return;
      uint8_t dir = cda_text_attr(rec).direction;
      // Directions 1, 2 and above 4 get handles left and right; 0, 3 and 4 get them at top and
      // bottom.
      bool horizontal = dir == 1 || dir == 2 || dir > 4;
      DrawDotRect(canvas, a, z);
      handles(canvas, a, z, false, horizontal, !horizontal);
      break;
    }
    case kCdaFigure:
      if (fk == 1) {
        DrawDotLine(canvas, a, z);
        DrawHandle(canvas, a.x, a.y);
        DrawHandle(canvas, z.x, z.y);
        DrawHandle(canvas, mid(a.x, z.x), mid(a.y, z.y));
      } else if (fk == 2) {
        DrawDotRect(canvas, a, z);
        handles(canvas, a, z, true, true, true);
      }
      break;
    case kCdaPicture:
      DrawDotRect(canvas, a, z);
      handles(canvas, a, z, true, true, true);
      break;
    default: break;
  }
}

void DrawMovedItemFrame(shtgfx::Port& canvas, SheetPoint origin, SheetPoint shift, uint16_t ref, CdaDoc* d,
                        double zoom) {
  int32_t l, t, r, b;
  uint8_t fk = 0;
  if (!ItemRect(d, ref, l, t, r, b, &fk)) return;
  SheetPoint a = to_dots(zoom, origin, l, t), z = to_dots(zoom, origin, r, b);
  // `shift` is in dots, so it is added after the zoom conversion.
  a.x += shift.x, a.y += shift.y, z.x += shift.x, z.y += shift.y;
  if ((ref & 0xFF) == kCdaFigure && fk == 1) DrawDotLine(canvas, a, z);
  else if ((ref & 0xFF) != kCdaFigure || fk == 2) DrawDotRect(canvas, a, z);
}

// The second cell's column and row come before the first cell's in the parameter list. Inverting
// twice restores the picture, so the same call marks and unmarks a range.
void InvertCellRange(shtgfx::Port& canvas, SheetPoint origin, CdaDoc* d, int32_t col2, int32_t row2,
                     int32_t col1, int32_t row1, uint16_t ref, double zoom) {
  int32_t l, t, r, b;
  if ((ref & 0xFF) == kCdaChart) {
    CdaChartInf inf{};
    if (CdaGetChartInf(d, ref, &inf) != 0) return;
    // Without a second cell the range shrinks to the first one.
    if (int64_t(row2) * col2 == 0) row2 = row1, col2 = col1;
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
    int32_t l2, t2, r2, b2;
    if (CdaChartCellRect(d, ref, row1, col1, &l, &t, &r, &b) != 0) return;
    if (CdaChartCellRect(d, ref, row2, col2, &l2, &t2, &r2, &b2) != 0) return;
    // Cell rectangles are relative to the chart's corner, hence the offsets; right and bottom come
    // from the range's last cell.
    l += inf.left, t += inf.top, r = r2 + inf.left, b = b2 + inf.top;
  } else if ((ref & 0xFF) == kCdaFreeCell) {
    if (!ItemRect(d, ref, l, t, r, b)) return;
  } else {
    return;
  }
  SheetPoint a = to_dots(zoom, origin, l, t), z = to_dots(zoom, origin, r, b);
  int32_t old = canvas.set_rop2(shtgfx::kR2Not);
  canvas.fill_rect(a.x, a.y, z.x, z.y, 0);
  canvas.set_rop2(old);
}

}  // namespace shted
