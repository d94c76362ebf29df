/*
 * Keeps the list of selected cells or items, draws their marks, and moves, resizes, restyles or
 * deletes what they name. All entries share one mode, and in cell mode Select also keeps them to
 * one chart or free cell. A mark is taken off by drawing it again, so the list and the screen have
 * to change together, with the document still as it was when the mark was drawn. Pointer offsets
 * come in screen dots and are converted with Zoom, while stored coordinates are relative to
 * PaperOrigin.
 */
#include "shteditr_core/editbuff.h"

#include <algorithm>
#include <cstring>

#include "shteditr_core/support.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/units.h"

namespace shted {

namespace {

uint8_t kind_of(uint16_t ref) { return uint8_t(ref & 0xFF); }

}  // namespace

// --------------------------------------------------------------- entries

SelEntry& TEditBuff::at(int32_t index) {
  // Entries count from 1 and their pages are allocated on first use. If a page held 100 entries,
  // index 101 would be slot 0 of the second page. The index is not checked here, so callers keep
  // it in range.
  int32_t page = (index - 1) / kPageEntries;
  if (!pages_[size_t(page)]) pages_[size_t(page)] = std::make_unique<std::array<SelEntry, kPageEntries>>();
  return (*pages_[size_t(page)])[size_t((index - 1) % kPageEntries)];
}

SelEntry TEditBuff::GetEntry(int32_t index, bool normalise) {
  if (index < 1 || index > Count) return {};
  SelEntry& e = at(index);
  // Sorting the corners changes the stored entry as well as the returned copy: rows 5 to 2 become
  // 2 to 5. An entry with a zero in its second corner is a single cell and is left alone.
  if (normalise && int32_t(e.Row2) * e.Col2 != 0) {
    uint16_t r1 = std::min(e.Row1, e.Row2), r2 = std::max(e.Row1, e.Row2);
    uint16_t c1 = std::min(e.Col1, e.Col2), c2 = std::max(e.Col1, e.Col2);
    e.Row1 = r1, e.Row2 = r2, e.Col1 = c1, e.Col2 = c2;
  }
  return e;
}

void TEditBuff::PutEntry(int32_t index, const SelEntry& e) {
  if (index >= 1 && index <= Count) at(index) = e;
}

int32_t TEditBuff::Append(const SelEntry& e) {
  // A full list gives 0, which cannot be an index.
  if (Count >= kMaxEntries) return 0;
  ++Count;
  at(Count) = e;
  return Count;
}

int32_t TEditBuff::Find(const SelEntry& e) const {
  for (int32_t i = 1; i <= Count; ++i)
    if ((*pages_[size_t((i - 1) / kPageEntries)])[size_t((i - 1) % kPageEntries)] == e) return i;
  return 0;
}

void TEditBuff::Remove(int32_t index) {
  if (index < 1 || index > Count) return;
  // The entries behind close up and keep their order, so their indexes drop by one. Loops that
  // remove entries should run downwards.
  for (int32_t i = index; i < Count; ++i) at(i) = at(i + 1);
  --Count;
}

// ----------------------------------------------------------------- marks

void TEditBuff::draw_mark(CdaDoc* d, const SelEntry& e) {
  if (!Canvas) return;
  if (Mode == kModeItems) DrawItemFrame(*Canvas, PaperOrigin, d, e.DataId, Zoom);
  else InvertCellRange(*Canvas, PaperOrigin, d, e.Col2, e.Row2, e.Col1, e.Row1, e.DataId, Zoom);
}

bool TEditBuff::Bounds(CdaDoc* d, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
  bool any = false;
  left = top = right = bottom = 0;
  for (int32_t i = 1; i <= Count; ++i) {
    int32_t l, t, r, b;
    uint8_t fk = 0;
    uint16_t ref = at(i).DataId;
    if (!ItemRect(d, ref, l, t, r, b, &fk)) continue;
    // Figures of kinds other than 1 and 2 do not count towards the bounds.
    if (kind_of(ref) == kCdaFigure && fk != 1 && fk != 2) continue;
    // A line may run in any direction, so both corners go through minimum and maximum: (50, 10) to
    // (20, 40) gives 20, 10, 50, 40.
    for (auto [x, y] : {std::pair{l, t}, std::pair{r, b}}) {
      if (!any) {
        left = right = x, top = bottom = y;
        any = true;
      }
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  return any;
}

void TEditBuff::DrawMarks(CdaDoc* d) {
  for (int32_t i = 1; i <= Count; ++i) draw_mark(d, at(i));
}

void TEditBuff::Clear(CdaDoc* d) {
  DrawMarks(d);
  // Only the count is reset. The entries stay in their pages, and DeleteSelected reads them after
  // this call.
  Count = 0;
}

void TEditBuff::Select(CdaDoc* d, uint8_t mode, SelEntry e) {
  if (mode != Mode) {
    Clear(d);
    Mode = mode;
  } else if (Mode == kModeCells && Count > 0 && at(1).DataId != e.DataId) {
    Clear(d);
  }
  // Row and column mean something only for chart cells; zeroed elsewhere, one item cannot be
  // listed twice under different coordinates.
  if (Mode == kModeItems || kind_of(e.DataId) != kCdaChart) e.Row1 = e.Col1 = e.Row2 = e.Col2 = 0;
  if (int32_t i = Find(e); i != 0) {
    if (Mode == kModeItems) return;
    // A cell range chosen again moves to the end of the list. Its mark is removed here and drawn
    // afresh below, so it does not cancel itself out.
    draw_mark(d, at(i));
    Remove(i);
  }
  if (Append(e) == 0) return;
  draw_mark(d, e);
}

void TEditBuff::Toggle(CdaDoc* d, uint8_t mode, const SelEntry& e) {
  SelEntry k = e;
  // Reduced the same way Select does it, or Find would miss the stored entry.
  if (mode == kModeItems || kind_of(k.DataId) != kCdaChart) k.Row1 = k.Col1 = k.Row2 = k.Col2 = 0;
  if (mode == Mode)
    if (int32_t i = Find(k); i != 0) {
      Unselect(d, i);
      return;
    }
  Select(d, mode, e);
}

void TEditBuff::Unselect(CdaDoc* d, int32_t index) {
  if (index < 1 || index > Count) return;
  // The mark is drawn over while the entry can still be read.
  draw_mark(d, at(index));
  Remove(index);
}

void TEditBuff::SetLastRange(CdaDoc* d, int32_t index, const SelEntry& e) {
  if (index == 0 || index > Count) {
    Select(d, kModeCells, e);
    return;
  }
  if (Mode == kModeCells && at(1).DataId == e.DataId) {
    // The old range is unmarked before it is replaced. The new one is stored as given, so its
    // corners may be in reverse order until GetEntry sorts them.
    draw_mark(d, at(index));
    at(index) = e;
    draw_mark(d, e);
  } else {
    Clear(d);
    Select(d, kModeCells, e);
  }
}

void TEditBuff::SortCells(bool by_column) {
  for (int32_t i = 1; i < Count; ++i)
    for (int32_t j = i + 1; j <= Count; ++j) {
      SelEntry a = GetEntry(i, true), b = GetEntry(j, true);
      // Select keeps cell entries to one item, so normally the row or column decides.
      bool swap = (b.DataId & 0xFF) < (a.DataId & 0xFF) || (b.DataId >> 8) < (a.DataId >> 8) ||
                  (by_column ? b.Col1 < a.Col1 : b.Row1 < a.Row1);
      if (swap) at(i) = b, at(j) = a;
    }
}

// ----------------------------------------------------- moving and sizing

bool TEditBuff::on_paper(const CdaDocInf& inf, int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  auto axis = [](int64_t low, int64_t high, int64_t margin, int64_t length) {
    // Part of the item on the paper is enough. With margin 200, an item from -500 to -100 ends at
    // 100 and passes, while one from -500 to -300 ends at -100 and is refused. On the far side,
    // paper 2100 long refuses a start at 1900.
    if (low + margin < 1) return high + margin > 0;
    return low + margin < length;
  };
  return axis(left, right, PaperOrigin.x, inf.paper_width) && axis(top, bottom, PaperOrigin.y, inf.paper_height);
}

void TEditBuff::DrawMoveOutline(CdaDoc* d, SheetPoint start, bool snap, SheetPoint& current) {
  if (!Canvas) return;
  SheetPoint shift{current.x - start.x, current.y - start.y};
  int32_t l, t, r, b;
  if (snap && Bounds(d, l, t, r, b)) {
    SheetPoint tl;
    pzTomz(Zoom, l + PaperOrigin.x, t + PaperOrigin.y, &tl.x, &tl.y);
    // Snapping is done for the upper left corner of the whole selection and not for the pointer. A
    // corner at 103 moved by 10 lands on 113; if the grid takes that to 120, the shift becomes 17
    // and current is set back to the start plus 17.
    SheetPoint moved{tl.x + shift.x, tl.y + shift.y};
    GridCoord(Zoom, GridPitch, PaperOrigin.x, PaperOrigin.y, &moved.x, &moved.y);
    shift = {moved.x - tl.x, moved.y - tl.y};
    current = {start.x + shift.x, start.y + shift.y};
  }
  for (int32_t i = 1; i <= Count; ++i) DrawMovedItemFrame(*Canvas, PaperOrigin, shift, at(i).DataId, d, Zoom);
}

void TEditBuff::ApplyMove(CdaDoc* d, SheetPoint start, bool snap, SheetPoint end) {
  SheetPoint s, e;
  // The outline worked in dots; here both points are converted to document units before they are
  // subtracted.
  mzTopz(Zoom, start.x, start.y, &s.x, &s.y);
  mzTopz(Zoom, end.x, end.y, &e.x, &e.y);
  int32_t dx = e.x - s.x, dy = e.y - s.y;
  int32_t l, t, r, b;
  if (snap && Bounds(d, l, t, r, b)) {
    int32_t x = l + dx + PaperOrigin.x, y = t + dy + PaperOrigin.y;
    // The grid works on paper coordinates, so the origin is added before and taken off after. All
    // items get the same dx and dy and keep their distances.
    GridCoordPz(GridPitch, PaperOrigin.x, PaperOrigin.y, &x, &y);
    dx = x - (l + PaperOrigin.x), dy = y - (t + PaperOrigin.y);
  }
  CdaDocInf inf{};
  if (CdaGetDocInf(d, &inf) != 0) return;
  char text[256];
  for (int32_t i = 1; i <= Count; ++i) {
    uint16_t ref = at(i).DataId;
    switch (kind_of(ref)) {
      case kCdaChart: {
        CdaChartInf ci{};
        // Each item is tested by itself: one that would leave the paper stays where it is while
        // the others move.
        if (CdaGetChartInf(d, ref, &ci) != 0 || !on_paper(inf, ci.left + dx, ci.top + dy, ci.right + dx, ci.bottom + dy))
          break;
        ci.left += dx, ci.right += dx, ci.top += dy, ci.bottom += dy;
        CdaPutChartInf(d, ref, &ci);
        break;
      }
      case kCdaText:
      case kCdaFreeCell: {
        CdaTextRec rec{};
        bool is_text = kind_of(ref) == kCdaText;
        // The text is read together with the record because it has to be handed back when the
        // record is stored.
        if ((is_text ? CdaGetText(d, ref, &rec, text) : CdaGetFreCell(d, ref, &rec, text)) != 0) break;
        if (!on_paper(inf, rec.left + dx, rec.top + dy, rec.right + dx, rec.bottom + dy)) break;
        rec.left += dx, rec.right += dx, rec.top += dy, rec.bottom += dy;
        is_text ? CdaPutText(d, ref, &rec, text) : CdaPutFreCell(d, ref, &rec, text);
        break;
      }
      case kCdaFigure: {
        CdaFigureRec rec{};
        if (CdaGetFigure(d, ref, &rec) != 0 || (rec.kind != 1 && rec.kind != 2)) break;
        // The end points of a figure can be in any order, so they are sorted for the test only and
        // stored as they were.
        if (!on_paper(inf, std::min(rec.x1, rec.x2) + dx, std::min(rec.y1, rec.y2) + dy,
                      std::max(rec.x1, rec.x2) + dx, std::max(rec.y1, rec.y2) + dy))
          break;
        rec.x1 += dx, rec.x2 += dx, rec.y1 += dy, rec.y2 += dy;
        CdaPutFigure(d, ref, &rec);
        break;
      }
      case kCdaPicture: {
        CdaInsFigureRec rec{};
        char path[260];
        if (CdaGetInsFigure(d, ref, &rec, path) != 0) break;
        if (!on_paper(inf, rec.left + dx, rec.top + dy, rec.right + dx, rec.bottom + dy)) break;
        rec.left += dx, rec.right += dx, rec.top += dy, rec.bottom += dy;
        CdaPutInsFigure(d, ref, &rec);
        break;
      }
      default: break;
    }
  }
}

namespace {

// How far each edge moves, in dots for the outline and in document units when applied.
struct EdgeShift {
  int32_t top = 0, bottom = 0, left = 0, right = 0;
};

EdgeShift edges_of(uint8_t hit, int32_t dx, int32_t dy) {
  EdgeShift s;
  switch (hit) {
    case kHitTop: s.top = dy; break;
    case kHitBottom: s.bottom = dy; break;
    case kHitLeft: s.left = dx; break;
    case kHitRight: s.right = dx; break;
    case kHitTopLeft: s.top = dy, s.left = dx; break;
    case kHitTopRight: s.top = dy, s.right = dx; break;
    case kHitBottomLeft: s.bottom = dy, s.left = dx; break;
    case kHitBottomRight: s.bottom = dy, s.right = dx; break;
    default: break;
  }
  return s;
}

// Whether a text of this writing direction takes the hit code (a
// direction above 4 takes every code).
bool text_takes(uint8_t direction, uint8_t hit) {
  if (direction == 1 || direction == 2) return hit == kHitLeft || hit == kHitRight;
  if (direction == 0 || direction == 3 || direction == 4) return hit == kHitTop || hit == kHitBottom;
  return true;
}

}  // namespace

void TEditBuff::DrawResizeOutline(CdaDoc* d, uint8_t hit, SheetPoint offset) {
  if (!Canvas || Count == 0) return;
  // The outline follows the first selected item only, although ApplyResize goes through all of
  // them.
  uint16_t ref = at(1).DataId;
  int32_t l, t, r, b;
  uint8_t fk = 0;
  if (!ItemRect(d, ref, l, t, r, b, &fk)) return;
  SheetPoint a, z;
  pzTomz(Zoom, l + PaperOrigin.x, t + PaperOrigin.y, &a.x, &a.y);
  pzTomz(Zoom, r + PaperOrigin.x, b + PaperOrigin.y, &z.x, &z.y);
  EdgeShift s = edges_of(hit, offset.x, offset.y);
  if (kind_of(ref) == kCdaChart) {
    if (hit >= kHitTopLeft) {
      s = {};
    } else {
      CdaChartInf ci{};
      uint16_t first_h = 0, last_h = 0, first_w = 0, last_w = 0;
      if (CdaGetChartInf(d, ref, &ci) != 0) return;
      CdaGetChartRHight(d, ref, 1, &first_h);
      CdaGetChartRHight(d, ref, ci.rows, &last_h);
      CdaGetChartCWidth(d, ref, 1, &first_w);
      CdaGetChartCWidth(d, ref, ci.columns, &last_w);
      int32_t unused = 0;
      // How far an edge can be pushed inwards, in dots, before its row or column is down to 10
      // units. A first row of 60 units may lose 50; if that is 20 dots, dragging the top down by
      // 35 counts as 20.
      auto limit = [&](int32_t size) {
        int32_t dots = 0;
        pzTomz(Zoom, size - 10, 0, &dots, &unused);
        return dots;
      };
      // Moving the top or left edge by a positive amount shrinks the chart, as does a negative
      // amount at the bottom or right. Growing is not limited here.
      s.top = std::min(s.top, limit(first_h));
      s.bottom = std::max(s.bottom, -limit(last_h));
      s.left = std::min(s.left, limit(first_w));
      s.right = std::max(s.right, -limit(last_w));
    }
  } else if (kind_of(ref) == kCdaText) {
    CdaTextRec rec{};
    char text[256];
    if (CdaGetText(d, ref, &rec, text) != 0) return;
    if (!text_takes(cda_text_attr(rec).direction, hit)) s = {};
  }
  a.x += s.left, a.y += s.top, z.x += s.right, z.y += s.bottom;
  // A figure of kind 1 is shown as a line between its own end points, so its slant remains visible
  // during the drag.
  if (kind_of(ref) == kCdaFigure && fk == 1) DrawDotLine(*Canvas, a, z);
  else DrawDotRect(*Canvas, a, z);
}

void TEditBuff::ApplyResize(CdaDoc* d, uint8_t hit, bool snap, SheetPoint offset) {
  SheetPoint off;
  mzTopz(Zoom, offset.x, offset.y, &off.x, &off.y);
  CdaDocInf inf{};
  if (CdaGetDocInf(d, &inf) != 0) return;
  EdgeShift s = edges_of(hit, off.x, off.y);
  bool moves_top = hit == kHitTop || hit == kHitTopLeft || hit == kHitTopRight;
  bool moves_bottom = hit == kHitBottom || hit == kHitBottomLeft || hit == kHitBottomRight;
  bool moves_left = hit == kHitLeft || hit == kHitTopLeft || hit == kHitBottomLeft;
  bool moves_right = hit == kHitRight || hit == kHitTopRight || hit == kHitBottomRight;
  if (hit == kHitInside || hit > kHitBottomRight) return;
  // Moves the named edges of (l, t, r, b), on the grid when asked.
  auto move = [&](int32_t& l, int32_t& t, int32_t& r, int32_t& b) {
    if (moves_top) t += s.top;
    if (moves_bottom) b += s.bottom;
    if (moves_left) l += s.left;
    if (moves_right) r += s.right;
    if (!snap) return;
    // With only one axis moving, the other reference falls on an edge that stays put. It is
    // snapped in gx or gy too, but the tests below keep that result from being stored.
    int32_t& x = moves_left ? l : r;
    int32_t& y = moves_top ? t : b;
    int32_t gx = x + PaperOrigin.x, gy = y + PaperOrigin.y;
    GridCoordPz(GridPitch, PaperOrigin.x, PaperOrigin.y, &gx, &gy);
    if (moves_left || moves_right) x = gx - PaperOrigin.x;
    if (moves_top || moves_bottom) y = gy - PaperOrigin.y;
  };
  auto accept = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
    // Sorts its own copies, as an edge may have been dragged past the opposite one. An item shrunk
    // to a point is refused, but a flat line with length on one axis passes.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (l == r && t == b) return false;
    return on_paper(inf, l, t, r, b);
  };
  char text[256];
  for (int32_t i = 1; i <= Count; ++i) {
    uint16_t ref = at(i).DataId;
    switch (kind_of(ref)) {
      case kCdaChart: {
        CdaChartInf ci{};
        if (CdaGetChartInf(d, ref, &ci) != 0) break;
        int32_t l = ci.left, t = ci.top, r = ci.right, b = ci.bottom;
        move(l, t, r, b);
        if (hit >= kHitTopLeft) {
          ci.left = l, ci.top = t, ci.right = r, ci.bottom = b;
          CdaPutChartInf(d, ref, &ci);
          break;
        }
        bool rows = hit == kHitTop || hit == kHitBottom;
        // A side drag changes only the row or column at that edge; the others keep their sizes.
        int32_t index = hit == kHitTop ? 1 : hit == kHitBottom ? ci.rows : hit == kHitLeft ? 1 : ci.columns;
        uint16_t size = 0;
        if ((rows ? CdaGetChartRHight(d, ref, index, &size) : CdaGetChartCWidth(d, ref, index, &size)) != 0) break;
        // Growth counts outwards on every side, so it is positive when the chart gets larger.
        int32_t grown = hit == kHitTop ? ci.top - t : hit == kHitBottom ? b - ci.bottom
                        : hit == kHitLeft ? ci.left - l : r - ci.right;
        int32_t n = size + grown;
        // A size ends at 10 at the least, and the edge is set back to match. A row of 30 dragged
        // in by 25 would be 5; it becomes 10, grown becomes -20, and the top edge moves by 20
        // only.
        if (n < 11) {
          n = 10;
          grown = n - size;
          if (hit == kHitTop) t = ci.top - grown;
          if (hit == kHitBottom) b = ci.bottom + grown;
          if (hit == kHitLeft) l = ci.left - grown;
          if (hit == kHitRight) r = ci.right + grown;
        }
        // Sizes are stored in 16 bits.
        n = std::min(n, 0xFFFF);
        if ((rows ? CdaPutChartRHight(d, ref, index, uint16_t(n)) : CdaPutChartCWidth(d, ref, index, uint16_t(n))) != 0)
          break;
        // Read again after the size was stored, so that writing the record back does not undo what
        // that call may have changed in it.
        if (CdaGetChartInf(d, ref, &ci) != 0) break;
        ci.left = l, ci.top = t, ci.right = r, ci.bottom = b;
        CdaPutChartInf(d, ref, &ci);
        break;
      }
      case kCdaText:
      case kCdaFreeCell: {
        CdaTextRec rec{};
        bool is_text = kind_of(ref) == kCdaText;
        if ((is_text ? CdaGetText(d, ref, &rec, text) : CdaGetFreCell(d, ref, &rec, text)) != 0) break;
        if (is_text) {
          uint8_t dir = cda_text_attr(rec).direction;
          if (dir > 4 || !text_takes(dir, hit)) break;
        }
        int32_t l = rec.left, t = rec.top, r = rec.right, b = rec.bottom;
        move(l, t, r, b);
        if (!accept(l, t, r, b)) break;
        // A frame pulled inside out is stored with its corners in order.
        rec.left = std::min(l, r), rec.right = std::max(l, r), rec.top = std::min(t, b), rec.bottom = std::max(t, b);
        is_text ? CdaPutText(d, ref, &rec, text) : CdaPutFreCell(d, ref, &rec, text);
        break;
      }
      case kCdaFigure: {
        CdaFigureRec rec{};
        if (CdaGetFigure(d, ref, &rec) != 0 || (rec.kind != 1 && rec.kind != 2)) break;
        int32_t l = rec.x1, t = rec.y1, r = rec.x2, b = rec.y2;
        move(l, t, r, b);
        if (!accept(l, t, r, b)) break;
        rec.x1 = l, rec.y1 = t, rec.x2 = r, rec.y2 = b;
        // Kind 2 is stored with sorted corners. Kind 1 keeps its end points as dragged, because
        // sorting them could turn a falling line into a rising one.
        if (rec.kind == 2) {
          rec.x1 = std::min(l, r), rec.x2 = std::max(l, r), rec.y1 = std::min(t, b), rec.y2 = std::max(t, b);
        }
        CdaPutFigure(d, ref, &rec);
        break;
      }
      case kCdaPicture: {
        CdaInsFigureRec rec{};
        char path[260];
        if (CdaGetInsFigure(d, ref, &rec, path) != 0) break;
        int32_t l = rec.left, t = rec.top, r = rec.right, b = rec.bottom;
        move(l, t, r, b);
        if (!accept(l, t, r, b)) break;
        rec.left = std::min(l, r), rec.right = std::max(l, r), rec.top = std::min(t, b), rec.bottom = std::max(t, b);
        CdaPutInsFigure(d, ref, &rec);
        break;
      }
      default: break;
    }
  }
}

// ------------------------------------------------------------ attributes

void MergeCellAttr(CdaCellAttr& c, const CdaCellAttr& a) {
  // Folds one more attribute into the common one: a field that differs drops to a neutral value,
  // and the face to all zeros. Such a field does not recover: sizes 100 and 120 give 0, and a
  // further 100 differs from 0 and leaves it there.
  if (std::memcmp(c.face, a.face, sizeof c.face) != 0) std::memset(c.face, 0, sizeof c.face);
#define SHTED_MERGE(field, value) \
  if (c.field != a.field) c.field = value
  SHTED_MERGE(style, 0);
  SHTED_MERGE(direction, 0);
  SHTED_MERGE(h_align, 0);
  SHTED_MERGE(v_align, 0);
  SHTED_MERGE(size, 0);
  SHTED_MERGE(spacing, 0);
  SHTED_MERGE(colour, 0);
  SHTED_MERGE(b55, 0);
  SHTED_MERGE(v56, 0);
  // Margins fall back to 10 instead of 0.
  SHTED_MERGE(margin_top, 10);
  SHTED_MERGE(margin_bottom, 10);
  SHTED_MERGE(margin_left, 10);
  SHTED_MERGE(margin_right, 10);
#undef SHTED_MERGE
}

void MergeLineAttr(CdaLineAttr& c, const CdaLineAttr& a) {
  if (c.kind != a.kind) c.kind = 0;
  if (c.width != a.width) c.width = 0;
  if (c.colour != a.colour) c.colour = 0;
}

bool TEditBuff::CommonCellAttributes(CdaDoc* d, CdaCellAttr& attr) {
  if (Mode != kModeCells) return false;
  bool any = false;
  char text[256];
  auto take = [&](const CdaCellAttr& a) {
    // The first attribute found is taken whole, and the later ones are merged into it. Starting
    // from a zeroed attribute would make every field look different.
    if (!any) attr = a, any = true;
    else MergeCellAttr(attr, a);
  };
  for (int32_t i = 1; i <= Count; ++i) {
    SelEntry e = GetEntry(i, true);
    if (kind_of(e.DataId) == kCdaFreeCell) {
      CdaTextRec rec{};
      if (CdaGetFreCell(d, e.DataId, &rec, text) == 0) take(cda_text_attr(rec));
      continue;
    }
    int32_t r2 = e.Row2 ? e.Row2 : e.Row1, c2 = e.Col2 ? e.Col2 : e.Col1;
    for (int32_t r = e.Row1; r <= r2; ++r)
      for (int32_t c = e.Col1; c <= c2; ++c) {
        CdaCellAttr a{};
        // Cells that cannot be read are left out of the comparison.
        if (CdaGetChartCell(d, e.DataId, r, c, &a, text) == 0) take(a);
      }
  }
  return any;
}

void TEditBuff::CommonItemAttributes(CdaDoc* d, bool& line_found, CdaCellAttr& attr, bool& text_found,
                                     CdaLineAttr& line) {
  line_found = text_found = false;
  if (Mode != kModeItems) return;
  auto take_line = [&](const CdaLineAttr& l) {
    if (!line_found) line = l, line_found = true;
    else MergeLineAttr(line, l);
  };
  char text[256];
  for (int32_t i = 1; i <= Count; ++i) {
    uint16_t ref = at(i).DataId;
    switch (kind_of(ref)) {
      case kCdaChart: {
        CdaChartInf ci{};
        if (CdaGetChartInf(d, ref, &ci) != 0) break;
        CdaLineAttr l{};
        // Vertical rules number one more than the columns, starting from 0, and horizontal ones
        // one more than the rows. Two rows of three columns give 8 vertical and 9 horizontal
        // pieces.
        for (int32_t r = 1; r <= ci.rows; ++r)
          for (int32_t c = 0; c <= ci.columns; ++c)
            if (CdaGetChartVline(d, ref, r, c, &l) == 0) take_line(l);
        for (int32_t r = 0; r <= ci.rows; ++r)
          for (int32_t c = 1; c <= ci.columns; ++c)
            if (CdaGetChartHline(d, ref, r, c, &l) == 0) take_line(l);
        break;
      }
      case kCdaFigure: {
        CdaFigureRec rec{};
        if (CdaGetFigure(d, ref, &rec) != 0) break;
        CdaLineAttr l{};
        l.kind = rec.line_kind, l.width = rec.line_width, l.colour = rec.line_colour;
        take_line(l);
        break;
      }
      case kCdaText: {
        CdaTextRec rec{};
        if (CdaGetText(d, ref, &rec, text) != 0) break;
        // Texts and lines are collected separately, so a mixed selection can report both.
        if (!text_found) attr = cda_text_attr(rec), text_found = true;
        else MergeCellAttr(attr, cda_text_attr(rec));
        break;
      }
      default: break;
    }
  }
}

namespace {

// Copies field n of the cell text attribute from `from` into `to`.
void copy_field(int32_t n, CdaCellAttr& to, const CdaCellAttr& from) {
  // The same numbers as in DocumentController::SetTextAttribute; a field added in one place needs
  // the same number in the other.
  switch (n) {
    case 0: std::memcpy(to.face, from.face, sizeof to.face); break;
    case 1: to.style = from.style; break;
    case 2: to.direction = from.direction; break;
    case 3: to.h_align = from.h_align; break;
    case 4: to.v_align = from.v_align; break;
    case 5: to.wrap = from.wrap; break;
    case 6: to.size = from.size; break;
    case 7: to.spacing = from.spacing; break;
    case 8: to.margin_top = from.margin_top; break;
    case 9: to.margin_bottom = from.margin_bottom; break;
    case 10: to.margin_left = from.margin_left; break;
    case 11: to.margin_right = from.margin_right; break;
    case 12: to.colour = from.colour; break;
    case 13: to.v56 = from.v56; break;
    case 14: to.b55 = from.b55; break;
    default: break;
  }
}

void copy_line_field(int32_t n, CdaLineAttr& to, const CdaLineAttr& from) {
  if (n == 15) to.kind = from.kind;
  if (n == 16) to.width = from.width;
  if (n == 17) to.colour = from.colour;
}

}  // namespace

void TEditBuff::ApplyAttribute(CdaDoc* d, int32_t n, const CdaLineAttr& line, const CdaCellAttr& attr) {
  char text[256];
  for (int32_t i = 1; i <= Count; ++i) {
    SelEntry e = GetEntry(i, true);
    uint16_t ref = e.DataId;
    // Numbers up to 13 are text fields and those from 15 on are line fields, so a line attribute
    // has no effect on selected cells.
    if (Mode == kModeCells && n <= 13) {
      if (kind_of(ref) == kCdaFreeCell) {
        CdaTextRec rec{};
        if (CdaGetFreCell(d, ref, &rec, text) != 0) continue;
        CdaCellAttr a = cda_text_attr(rec);
        copy_field(n, a, attr);
        cda_set_text_attr(rec, a);
        CdaPutFreCell(d, ref, &rec, text);
        continue;
      }
      int32_t r1, c1, r2, c2;
      ChartCellSpan(d, ref, e.Row1, e.Col1, e.Row2, e.Col2, r1, c1, r2, c2);
      for (int32_t r = r1; r <= r2; ++r)
        for (int32_t c = c1; c <= c2; ++c) {
          CdaCellAttr a{};
          if (CdaGetChartCell(d, ref, r, c, &a, text) != 0) {
            // A cell that cannot be read is written with the full attribute and an empty text, not
            // just with field n.
            CdaPutChartCell(d, ref, r, c, &attr, "");
            continue;
          }
          copy_field(n, a, attr);
          CdaPutChartCell(d, ref, r, c, &a, text);
        }
    } else if (Mode == kModeItems && n <= 13 && kind_of(ref) == kCdaText) {
      CdaTextRec rec{};
      if (CdaGetText(d, ref, &rec, text) != 0) continue;
      CdaCellAttr a = cda_text_attr(rec);
      copy_field(n, a, attr);
      cda_set_text_attr(rec, a);
      // Alignment, fields 3 and 4, leaves the extent of the text alone. The other fields may
      // change it, so the frame is fitted again before storing.
      if (n != 3 && n != 4) FitTextFrame(text, rec);
      CdaPutText(d, ref, &rec, text);
    } else if (Mode == kModeItems && n >= 15) {
      if (kind_of(ref) == kCdaFigure) {
        CdaFigureRec rec{};
        if (CdaGetFigure(d, ref, &rec) != 0) continue;
        CdaLineAttr l{};
        l.kind = rec.line_kind, l.width = rec.line_width, l.colour = rec.line_colour;
        copy_line_field(n, l, line);
        rec.line_kind = l.kind, rec.line_width = l.width, rec.line_colour = l.colour;
        CdaPutFigure(d, ref, &rec);
      } else if (kind_of(ref) == kCdaChart) {
        CdaChartInf ci{};
        if (CdaGetChartInf(d, ref, &ci) != 0) continue;
        CdaLineAttr l{};
        for (int32_t r = 1; r <= ci.rows; ++r)
          for (int32_t c = 0; c <= ci.columns; ++c)
            if (CdaGetChartVline(d, ref, r, c, &l) == 0 && l.kind != 0) {
              copy_line_field(n, l, line);
              CdaPutChartVline(d, ref, r, c, &l);
            }
        for (int32_t r = 0; r <= ci.rows; ++r)
          for (int32_t c = 1; c <= ci.columns; ++c)
            if (CdaGetChartHline(d, ref, r, c, &l) == 0 && l.kind != 0) {
              copy_line_field(n, l, line);
              CdaPutChartHline(d, ref, r, c, &l);
            }
      }
    }
  }
}

bool TEditBuff::HitSelected(CdaDoc* d, SheetPoint p, uint8_t& hit, uint16_t& ref, int32_t t) {
  if (Mode != kModeItems) return false;
  for (int32_t i = 1; i <= Count; ++i)
    if (HitItem(p, t, d, at(i).DataId, hit)) {
      ref = at(i).DataId;
      return true;
    }
  return false;
}

void TEditBuff::DeleteSelected(CdaDoc* d) {
  // Kept before Clear resets the count. The marks have to come off while the data can still be
  // measured, and the loop then reads entries beyond the new Count, so nothing may be selected in
  // between.
  const int32_t n = Count;
  const uint8_t mode = Mode;
  Clear(d);
  char text[256];
  for (int32_t i = 1; i <= n; ++i) {
    SelEntry e = at(i);
    if (mode == kModeItems) {
      CdaDeletePageData(d, e.DataId);
      continue;
    }
    if (kind_of(e.DataId) == kCdaFreeCell) {
      CdaTextRec rec{};
      // Only the text goes; the cell and its attributes stay. Cells that are already empty are not
      // written, which spares the document a change without effect.
      if (CdaGetFreCell(d, e.DataId, &rec, text) == 0 && text[0] != 0) CdaPutFreCell(d, e.DataId, &rec, "");
      continue;
    }
    int32_t r1, c1, r2, c2;
    ChartCellSpan(d, e.DataId, e.Row1, e.Col1, e.Row2, e.Col2, r1, c1, r2, c2);
    for (int32_t r = r1; r <= r2; ++r)
      for (int32_t c = c1; c <= c2; ++c) {
        CdaCellAttr a{};
        if (CdaGetChartCell(d, e.DataId, r, c, &a, text) == 0 && text[0] != 0) CdaPutChartCell(d, e.DataId, r, c, &a, "");
      }
  }
}

}  // namespace shted
