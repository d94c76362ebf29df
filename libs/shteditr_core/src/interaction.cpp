/*
 * Turns mouse and key events on the sheet into selections, moves, resizes, ruled lines, new items
 * and cell edits. A move without a button records what lies under the pointer in HitRef, HitRow,
 * HitCol and DragKind, and the press, drag and release that follow act on that record. Outlines
 * are erased by drawing them again at LastPoint, so LastPoint and Moved have to match what is on
 * the canvas. Mouse-made document changes run inside undo blocks. Key handlers start from the last
 * selected cell instead.
 */
#include "shteditr_core/interaction.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shteditr_core/support.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/units.h"

namespace shted {

namespace {

uint8_t kind_of(uint16_t ref) { return static_cast<uint8_t>(ref & 0xFF); }
// A release later than this after the press is not treated as a click.
constexpr int64_t kClickMs = 150;

}  // namespace

// Undoes the zoom first and then takes off the paper origin, which is in sheet units. The result
// is what the hit tests expect.
SheetPoint Interaction::to_sheet(SheetPoint d) const {
  SheetPoint p;
  mzTopz(c_.Zoom, d.x, d.y, &p.x, &p.y);
  SheetPoint o = c_.PaperOrigin();
  return {p.x - o.x, p.y - o.y};
}

void Interaction::grid_snap(SheetPoint& p) const {
  if (!snapping()) return;
  SheetPoint o = c_.PaperOrigin();
  GridCoord(c_.Zoom, c_.GridPitch, o.x, o.y, &p.x, &p.y);
}

void Interaction::read_chart_geometry(uint16_t chart) {
  CdaChartInf ci{};
  if (CdaGetChartInf(&c_.Doc, chart, &ci) != 0) return;
  SheetPoint o = c_.PaperOrigin();
  // Unlike the result of to_sheet, this rectangle includes the paper origin, so it compares
  // directly with mzTopz output.
  ChartRect = {ci.left + o.x, ci.top + o.y, ci.right + o.x, ci.bottom + o.y};
  // Limited to 127 because sizes are stored at index 1 and up, in step with row and column
  // numbers; entry 0 stays 0.
  ChartRows = std::min<int32_t>(ci.rows, 127);
  ChartCols = std::min<int32_t>(ci.columns, 127);
  RowHeights.fill(0);
  ColWidths.fill(0);
  for (int32_t r = 1; r <= ChartRows; ++r) CdaGetChartRHight(&c_.Doc, chart, r, &RowHeights[r]);
  for (int32_t k = 1; k <= ChartCols; ++k) CdaGetChartCWidth(&c_.Doc, chart, k, &ColWidths[k]);
}

// A point in dots snapped to the hit chart's nearest row and column lines.
void Interaction::snap_to_lines(SheetPoint& d) const {
  SheetPoint p;
  mzTopz(c_.Zoom, d.x, d.y, &p.x, &p.y);
  // The size arrays are passed from entry 1, the first real row and column, and y goes before x.
  SnapToChartLines(ChartRect[0], ChartRect[1], &RowHeights[1], p.y, p.x, ChartCols, &ColWidths[1], ChartRows);
  pzTomz(c_.Zoom, p.x, p.y, &d.x, &d.y);
}

// ------------------------------------------------------------------ mouse

void Interaction::MouseDown(int32_t x, int32_t y, Modifiers m) {
  // DoubleClick sets the flag so that one further press is dropped instead of starting a new
  // selection.
  if (SwallowDown) {
    SwallowDown = false;
    return;
  }
  // An open cell edit is stored first, so that the press works on a document that already holds
  // the typed text.
  c_.CellEditor.Commit();
  MouseIsDown = true;
  // All three start at the press point, so a release without a drag sees no distance.
  DownPoint = LastPoint = SnapStart = {x, y};
  Mods = m;
  DownTime = c_.clock().NowMs();
  Moved = false;
  if (c_.ToolMode != kToolSelect) tool_press({x, y});
  else select_press();
}

void Interaction::MouseMove(int32_t x, int32_t y, Modifiers m) {
  Mods = m;
  SheetPoint p{x, y};
  // The snapped point feeds both the status text and the drag, so the user sees the position that
  // will be used.
  grid_snap(p);
  SheetPoint s;
  mzTopz(c_.Zoom, p.x, p.y, &s.x, &s.y);
  // Sheet units are tenths: 1234 is shown as "123.4".
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f, %.1f", s.x / 10.0, s.y / 10.0);
  c_.win().SetStatus(3, buf);
  if (c_.ToolMode != kToolSelect) {
    if (MouseIsDown) tool_drag(p);
    else tool_hover(p);
  } else {
    if (MouseIsDown) select_drag(p);
    else select_hover(p);
  }
  if (MouseIsDown) {
    auto_scroll(p);
    Moved = true;
  }
}

void Interaction::MouseUp(int32_t x, int32_t y, Modifiers m) {
  // DoubleClick clears MouseIsDown, so the release that follows it ends here.
  if (!MouseIsDown) return;
  Mods = m;
  SheetPoint p{x, y};
  grid_snap(p);
  if (c_.ToolMode != kToolSelect) tool_release(p);
  else select_release(p);
  // Cleared only after the release handler, and before the one-shot tool ends.
  MouseIsDown = false;
  c_.EndOneShotTool();
  c_.UpdateToolbar();
}

void Interaction::Click() {
  // A button held for 200 ms returns here and leaves the tool as it is.
  if (c_.clock().NowMs() - DownTime > kClickMs) return;
  if (c_.ToolMode != kToolSelect) tool_click();
  c_.EndOneShotTool();
}

void Interaction::DoubleClick() {
  if (c_.ToolMode == kToolSelect) select_double_click();
  SwallowDown = true;
  MouseIsDown = false;
  c_.EndOneShotTool();
}

// -------------------------------------------------------- selection tool

void Interaction::select_hover(SheetPoint d) {
  // Decides what the next press will do and stores it in DragKind: 0 nothing or a frame, 1 move, 2
  // resize, 3 drag a chart line, 4 select cells.
  WindowPort& w = c_.win();
  w.SetHint("");
  DragKind = 0;
  RangeChanged = false;
  LineOrient = 0;
  // ChartRows and ChartCols are zeroed so that limits from an earlier chart cannot pass the line
  // tests below.
  HitRow = HitCol = ChartRows = ChartCols = 0;
  SheetPoint p = to_sheet(d);
  CdaDoc* doc = &c_.Doc;
  uint8_t hit = 0;
  uint16_t ref = 0;
  bool found = false;
  // The selection is asked before the page, so handles of a selected item can be grasped even
  // where another item covers them.
  if (c_.Buff.HitSelected(doc, p, hit, ref, 10)) {
    found = true;
    DragKind = hit == kHitInside ? 1 : 2;
  } else if (PickPageItem(p, 10, doc, hit, ref)) {
    bool cell_mode = !c_.FormEdit;
    // Outside form editing only the inside of a chart or free cell can be hit.
    found = !cell_mode || (hit == kHitInside && (kind_of(ref) == kCdaChart || kind_of(ref) == kCdaFreeCell));
    if (found && kind_of(ref) == kCdaChart) {
      int32_t col = 0, row = 0;
      uint8_t part = 0;
      // A tolerance of 3, tighter than the 10 used to find the item, leaves more of a small cell
      // to the cell itself.
      if (PickChartPart(p, 3, false, col, row, part, ref, doc)) {
        LineOrient = part;
        HitRow = row;
        HitCol = col;
        if (cell_mode) {
          CdaCellAttr a{};
          char text[256];
          // In cell mode a readable cell counts only when its kind is 1; a ruled line does not
          // count at all.
          found = part == kPartCell &&
                  (CdaGetChartCell(doc, ref, row, col, &a, text) != 0 || a.kind == 1);
        }
        // Has to precede the two tests below, which need the chart's real row and column counts.
        if (found && part != kPartCell) read_chart_geometry(ref);
        if (found && part == kPartCell) DragKind = 4;
        if (found && part == kPartVLine && HitCol >= 1 && HitCol <= ChartCols - 1) DragKind = 3;
        if (found && part == kPartHLine && HitRow >= 1 && HitRow <= ChartRows - 1) DragKind = 3;
        if (found && part != kPartCell) {
          CdaLineAttr line{};
          int32_t rc = part == kPartVLine ? CdaGetChartVline(doc, ref, row, col, &line)
                                          : CdaGetChartHline(doc, ref, row, col, &line);
          // Line width is in tenths of a point: 5 shows as "0.5pt".
          if (rc == 0 && line.kind >= 1 && line.kind <= 9) {
            char hint[32];
            std::snprintf(hint, sizeof hint, "%.1fpt", line.width / 10.0);
            w.SetHint(hint);
          }
        }
      } else if (cell_mode) {
        found = false;
      }
    }
  }
  HitFound = found;
  // HitRef is 0 when nothing was accepted, though `hit` may still hold the last part tested.
  HitRef = found ? ref : 0;
  HitPart = hit;
  int32_t cursor = kCursorDefault;
  if (DragKind == 1) cursor = kCursorMove;
  else if (DragKind == 2)
    cursor = hit <= 2 ? kCursorSizeNS : hit <= 4 ? kCursorSizeWE : (hit == 5 || hit == 8) ? kCursorSizeNWSE
                                                                                            : kCursorSizeNESW;
  else if (DragKind == 3) cursor = LineOrient == kPartVLine ? kCursorSplitH : kCursorSplitV;
  w.SetCursor(cursor);
}

void Interaction::select_press() {
  // A move, a resize or a line drag leaves the selection alone. Ctrl keeps it too, so that cells
  // and items can be added.
  if ((DragKind == 0 || DragKind == 4) && !Mods.ctrl) c_.Buff.Clear(&c_.Doc);
  flush();
}

// Each case draws the old outline once more to erase it and then draws the new one. Both must use
// the same start point, or traces stay on the canvas.
void Interaction::select_drag(SheetPoint p) {
  CdaDoc* doc = &c_.Doc;
  shtgfx::Port* canvas = c_.Buff.Canvas;
  switch (DragKind) {
    case 1: {
      // Handed over as a copy, so LastPoint keeps its value whatever the call does with its
      // argument.
      SheetPoint last = LastPoint;
      c_.Buff.DrawMoveOutline(doc, DownPoint, false, last);
      c_.Buff.DrawMoveOutline(doc, DownPoint, snapping(), p);
      break;
    }
    case 2:
      c_.Buff.DrawResizeOutline(doc, HitPart, {LastPoint.x - DownPoint.x, LastPoint.y - DownPoint.y});
      c_.Buff.DrawResizeOutline(doc, HitPart, {p.x - DownPoint.x, p.y - DownPoint.y});
      break;
    case 3:
      if (canvas) {
        int32_t l, t, r, b;
        pzTomz(c_.Zoom, ChartRect[0], ChartRect[1], &l, &t);
        pzTomz(c_.Zoom, ChartRect[2], ChartRect[3], &r, &b);
        auto guide = [&](SheetPoint at) {
          if (LineOrient == kPartVLine) DrawGuideLine(*canvas, {at.x, t}, {at.x, b});
          else DrawGuideLine(*canvas, {l, at.y}, {r, at.y});
        };
        // On the first drag no guide is on the canvas yet, and an erasing stroke would leave one
        // there.
        if (Moved) guide(LastPoint);
        guide(p);
      }
      break;
    case 4: {
      int32_t col = 0, row = 0;
      uint8_t part = 0;
      // The range grows only over another cell of the chart where the press began. HitRow and
      // HitCol stay its fixed corner.
      if (PickChartPart(to_sheet(p), 10, false, col, row, part, HitRef, doc) && part == kPartCell &&
          (row != HitRow || col != HitCol)) {
        RangeChanged = true;
        c_.Buff.SetLastRange(doc, c_.Buff.GetCount(),
                             SelEntry{HitRef, static_cast<uint16_t>(HitRow), static_cast<uint16_t>(HitCol),
                                      static_cast<uint16_t>(row), static_cast<uint16_t>(col)});
      }
      break;
    }
    default:
      if (c_.FormEdit && canvas) {
        if (Moved) DrawDotRect(*canvas, DownPoint, LastPoint);
        DrawDotRect(*canvas, DownPoint, p);
      }
      break;
  }
  // Set after drawing, as the next drag or the release erases the outline at this point.
  LastPoint = p;
  Moved = true;
  flush();
}

void Interaction::select_release(SheetPoint p) {
  CdaDoc* doc = &c_.Doc;
  shtgfx::Port* canvas = c_.Buff.Canvas;
  switch (DragKind) {
    case 0: {
      if (c_.FormEdit && canvas && Moved) DrawDotRect(*canvas, DownPoint, LastPoint);
      // More than 10 dots in either direction makes a frame that selects the items inside it;
      // anything shorter is a click on the item under the pointer.
      if (c_.FormEdit && Moved && (std::abs(p.x - DownPoint.x) > 10 || std::abs(p.y - DownPoint.y) > 10)) {
        uint16_t refs[255];
        int32_t n = 0;
        CollectItemsInRect(to_sheet(DownPoint), to_sheet(p), doc, 255, refs, n);
        for (int32_t i = 0; i < n; ++i) c_.Buff.Select(doc, kModeItems, SelEntry{refs[i], 0, 0, 0, 0});
      } else {
        uint8_t hit = 0;
        uint16_t ref = 0;
        if (PickPageItem(to_sheet(p), 10, doc, hit, ref)) {
          // The inside of a free cell selects it as a cell in both modes. Other items can be
          // selected only while the form is edited.
          if (kind_of(ref) == kCdaFreeCell && hit == kHitInside)
            c_.Buff.Select(doc, kModeCells, SelEntry{ref, 0, 0, 0, 0});
          else if (c_.FormEdit)
            c_.Buff.Select(doc, kModeItems, SelEntry{ref, 0, 0, 0, 0});
        }
      }
      break;
    }
    case 1:
      if (Moved) {
        // The outline goes away before the move is applied, and the undo block makes moving
        // several items a single step.
        SheetPoint last = LastPoint;
        c_.Buff.DrawMoveOutline(doc, DownPoint, false, last);
        CdaUndoBlockStart(doc);
        c_.Buff.ApplyMove(doc, DownPoint, snapping(), p);
        CdaUndoBlockEnd(doc);
        c_.RedrawPage(true);
      }
      break;
    case 2:
      if (Moved) {
        c_.Buff.DrawResizeOutline(doc, HitPart, {LastPoint.x - DownPoint.x, LastPoint.y - DownPoint.y});
        CdaUndoBlockStart(doc);
        c_.Buff.ApplyResize(doc, HitPart, snapping(), {p.x - DownPoint.x, p.y - DownPoint.y});
        CdaUndoBlockEnd(doc);
        c_.RedrawPage(true);
      }
      break;
    case 3:
      if (Moved) {
        // A drag of 3 dots or less leaves the line where it was. The page is redrawn all the same,
        // which also wipes the last guide.
        if (std::abs(LastPoint.x - DownPoint.x) > 3 || std::abs(LastPoint.y - DownPoint.y) > 3) {
          CdaUndoBlockStart(doc);
          set_chart_line(LastPoint);
          CdaUndoBlockEnd(doc);
        }
        c_.RedrawPage(true);
      }
      break;
    case 4:
      // Without a drag to another cell this is a plain click that toggles the cell. RangeChanged
      // keeps a finished range from being toggled away.
      if (!RangeChanged)
        c_.Buff.Toggle(doc, kModeCells,
                       SelEntry{HitRef, static_cast<uint16_t>(HitRow), static_cast<uint16_t>(HitCol), 0, 0});
      break;
    default: break;
  }
  LastPoint = p;
  flush();
}

// Turns the drop point into a size for column HitCol or row HitRow by subtracting the edge before
// it. With the chart at 100, widths 200 and 300 and HitCol 2, a drop at 450 gives 450 - 300 = 150.
// The size is at least 10 and at most what 16 bits hold.
void Interaction::set_chart_line(SheetPoint d) {
  SheetPoint p;
  mzTopz(c_.Zoom, d.x, d.y, &p.x, &p.y);
  if (LineOrient == kPartVLine) {
    int32_t x = ChartRect[0];
    for (int32_t k = 1; k < HitCol; ++k) x += ColWidths[k];
    int32_t w = std::max(p.x - x, 10);
    CdaPutChartCWidth(&c_.Doc, HitRef, HitCol, static_cast<uint16_t>(std::min(w, 65535)));
  } else {
    int32_t y = ChartRect[1];
    for (int32_t k = 1; k < HitRow; ++k) y += RowHeights[k];
    int32_t h = std::max(p.y - y, 10);
    CdaPutChartRHight(&c_.Doc, HitRef, HitRow, static_cast<uint16_t>(std::min(h, 65535)));
  }
}

void Interaction::select_double_click() {
  // Relies on what the last select_hover stored; nothing is picked again here.
  if (!HitFound || Mods.shift || Mods.ctrl) return;
  CdaDoc* doc = &c_.Doc;
  if (kind_of(HitRef) == kCdaChart && LineOrient == kPartCell) {
    c_.CellEditor.StartEdit(doc, HitRef, false, "", HitRow, HitCol);
  } else if (kind_of(HitRef) == kCdaText) {
    CdaTextRec rec{};
    char text[256] = {};
    if (CdaGetText(doc, HitRef, &rec, text) != 0) return;
    TextInputModel m;
    m.SetKind(rec.kind);
    m.Title = std::string(c_.DocInfo.title, strnlen(c_.DocInfo.title, sizeof c_.DocInfo.title));
    m.Text = text;
    // Cancelling returns before the undo block opens, so the document is untouched.
    if (!c_.win().RunTextInput(m)) return;
    rec.kind = static_cast<uint8_t>(m.GetKind());
    std::string t = m.GetText();
    // The frame is refitted to the new text before the record is stored, so text and frame change
    // together.
    FitTextFrame(t, rec);
    CdaUndoBlockStart(doc);
    CdaPutText(doc, HitRef, &rec, t.c_str());
    CdaUndoBlockEnd(doc);
    c_.RedrawPage(true);
  }
}

// --------------------------------------------------------------- tools

void Interaction::tool_hover(SheetPoint d) {
  // Only the two ruling tools look for a chart line; for the others just the cursor changes.
  // HitFound decides whether a later press, drag and release with a ruling tool do anything.
  HitFound = false;
  uint8_t mode = c_.ToolMode;
  bool on_line = false;
  if (mode == kToolRuleDraw || mode == kToolRuleErase) {
    ChartRows = ChartCols = 0;
    int32_t col = 0, row = 0;
    uint8_t part = 0;
    uint16_t chart = 0;
    // `line_only` is true so that hidden lines can be found too. The test of `part` drops results
    // that touched no line.
    if (PickChartAt(to_sheet(d), 10, true, col, row, part, chart, &c_.Doc) &&
        (part == kPartVLine || part == kPartHLine)) {
      HitFound = on_line = true;
      HitRef = chart;
      LineOrient = part;
      HitRow = row;
      HitCol = col;
      read_chart_geometry(chart);
    }
  }
  int32_t cursor = kCursorDefault;
  if (mode == kToolChart || mode == kToolFreeCell || mode == kToolText || mode == kToolLine || mode == kToolRect)
    cursor = kCursorCross;
  else if (mode == kToolRuleDraw && on_line) cursor = kCursorPen;
  else if (mode == kToolRuleErase && on_line) cursor = kCursorEraser;
  c_.win().SetCursor(cursor);
}

void Interaction::tool_press(SheetPoint p) {
  uint8_t mode = c_.ToolMode;
  if ((mode == kToolRuleDraw || mode == kToolRuleErase) && HitFound) {
    // The drawing tool keeps DownPoint unsnapped because tool_drag has yet to learn the stroke's
    // direction. The eraser starts right on the nearest lines.
    SnapStart = p;
    snap_to_lines(SnapStart);
    if (mode == kToolRuleErase) DownPoint = SnapStart;
  }
}

void Interaction::tool_drag(SheetPoint p) {
  uint8_t mode = c_.ToolMode;
  shtgfx::Port* canvas = c_.Buff.Canvas;
  if (mode == kToolChart || mode == kToolFreeCell || mode == kToolRect) {
    if (canvas) {
      if (Moved) DrawDotRect(*canvas, DownPoint, LastPoint);
      DrawDotRect(*canvas, DownPoint, p);
    }
  } else if (mode == kToolLine) {
    if (canvas) {
      if (Moved) DrawDotLine(*canvas, DownPoint, LastPoint);
      DrawDotLine(*canvas, DownPoint, p);
    }
  } else if ((mode == kToolRuleDraw || mode == kToolRuleErase) && HitFound) {
    // Must run before DownPoint is adjusted below, since the old guide was drawn from its old
    // value.
    if (Moved && canvas) DrawGuideLine(*canvas, DownPoint, LastPoint);
    int32_t xy[2] = {p.x, p.y};
    // Holds the stroke vertical or horizontal; the equal x coordinate below then tells which.
    VHCoord(DownPoint.x, DownPoint.y, xy);
    p = {xy[0], xy[1]};
    SheetPoint snapped = p;
    snap_to_lines(snapped);
    // Ten sheet units in dots at the current zoom: how near a parallel chart line must be to
    // attract the stroke.
    int32_t mm1 = 0;
    mmToDot(c_.Zoom, 10, &mm1);
    // A vertical stroke snaps its ends to row lines and moves sideways onto a column line only
    // when it is near one. Left between two lines, it makes draw_ruled_line split the column
    // there.
    if (p.x == DownPoint.x) {
      DownPoint.y = SnapStart.y;
      p.y = snapped.y;
      if (std::abs(SnapStart.x - DownPoint.x) <= mm1) DownPoint.x = p.x = SnapStart.x;
    } else {
      DownPoint.x = SnapStart.x;
      p.x = snapped.x;
      if (std::abs(SnapStart.y - DownPoint.y) <= mm1) DownPoint.y = p.y = SnapStart.y;
    }
    if (canvas) DrawGuideLine(*canvas, DownPoint, p);
  }
  // Stores the adjusted point; for a ruled line it is also the end that tool_release uses.
  LastPoint = p;
  Moved = true;
  flush();
}

void Interaction::tool_release(SheetPoint p) {
  uint8_t mode = c_.ToolMode;
  shtgfx::Port* canvas = c_.Buff.Canvas;
  if ((mode == kToolRuleDraw || mode == kToolRuleErase) && HitFound) {
    if (Moved && canvas) DrawGuideLine(*canvas, DownPoint, LastPoint);
    CdaUndoBlockStart(&c_.Doc);
    // Takes the points as tool_drag left them; `p` is unsuited here because it is not held to the
    // stroke's direction.
    draw_ruled_line(DownPoint, LastPoint);
    CdaUndoBlockEnd(&c_.Doc);
    flush();
    return;
  }
  // Text needs only a position, so the release point is dropped in favour of the press point.
  if (mode == kToolText) p = DownPoint;
  else if (mode == kToolLine && canvas && Moved) DrawDotLine(*canvas, DownPoint, LastPoint);
  else if ((mode == kToolChart || mode == kToolFreeCell || mode == kToolRect) && canvas && Moved)
    DrawDotRect(*canvas, DownPoint, LastPoint);
  // create_item reads LastPoint, so it has to be set before the call.
  LastPoint = p;
  flush();
  if (mode == kToolChart || mode == kToolFreeCell || mode == kToolText || mode == kToolLine || mode == kToolRect) {
    CdaUndoBlockStart(&c_.Doc);
    create_item();
    CdaUndoBlockEnd(&c_.Doc);
  }
}

void Interaction::tool_click() {
  if (c_.ToolMode != kToolText) return;
  LastPoint = DownPoint;
  CdaUndoBlockStart(&c_.Doc);
  create_item();
  CdaUndoBlockEnd(&c_.Doc);
}

// Builds the item for the current tool from DownPoint and LastPoint; the callers open and close
// the undo block around it.
void Interaction::create_item() {
  CdaDoc* doc = &c_.Doc;
  SheetPoint a, b, o = c_.PaperOrigin();
  mzTopz(c_.Zoom, DownPoint.x, DownPoint.y, &a.x, &a.y);
  mzTopz(c_.Zoom, LastPoint.x, LastPoint.y, &b.x, &b.y);
  if (snapping()) {
    GridCoordPz(c_.GridPitch, o.x, o.y, &a.x, &a.y);
    GridCoordPz(c_.GridPitch, o.x, o.y, &b.x, &b.y);
  }
  // Items are stored relative to the paper, so the origin is removed after snapping.
  int32_t x0 = a.x - o.x, y0 = a.y - o.y, x1 = b.x - o.x, y1 = b.y - o.y;
  uint8_t mode = c_.ToolMode;
  // A line keeps its direction; the other kinds are stored with their smaller corner first.
  if (mode != kToolLine) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
  }
  const CdaCellAttr& ta = c_.CurTextAttr;
  const CdaLineAttr& la = c_.CurLineAttr;
  uint16_t entry = 0;
  // Starts as a failure, so a tool that matches no branch selects nothing.
  int32_t rc = -1;
  if (mode == kToolChart) {
    uint16_t em = ptTomm(ta.size, nullptr);
    ChartMakeModel m;
    m.MaxRows = m.MaxColumns = 127;
    int32_t row_step = ta.margin_top + em + ta.margin_bottom;
    int32_t col_step = (ta.margin_left + em + ta.margin_right) * 10;
    // Proposes as many rows as text lines need, rounded up: height 200 with step 60 gives 199 / 60
    // + 1 = 4, and 180 gives 3. The inner max prevents a division by zero when size and margins
    // are 0.
    m.Rows = std::clamp((y1 - y0 - 1) / std::max(row_step, 1) + 1, 1, 127);
    m.Columns = std::clamp((x1 - x0 - 1) / std::max(col_step, 1) + 1, 1, 127);
    // Cancelling the dialog adds nothing, and the caller still closes its undo block.
    if (!c_.win().RunChartMake(m)) return;
    CdaChartInf ci{};
    ci.left = x0, ci.top = y0, ci.right = x1, ci.bottom = y1;
    ci.rows = static_cast<uint16_t>(m.Rows);
    ci.columns = static_cast<uint16_t>(m.Columns);
    ci.row_height = static_cast<uint16_t>((y1 - y0) / m.Rows);
    ci.line_kind = la.kind;
    ci.line_width = la.width;
    ci.line_colour = la.colour;
    rc = CdaAddChart(doc, &ci, &entry);
  } else if (mode == kToolFreeCell || mode == kToolText) {
    CdaTextRec rec{};
    rec.left = x0, rec.top = y0, rec.right = x1, rec.bottom = y1;
    // Copies the current text attributes from their second byte on, so attr_tail must keep the
    // layout of CdaCellAttr minus its first byte.
    std::memcpy(rec.attr_tail, reinterpret_cast<const uint8_t*>(&ta) + 1, sizeof rec.attr_tail);
    rec.attr_tail[54 - 17] = 0;  // no wrap
    if (mode == kToolFreeCell) {
      rc = CdaAddFreCell(doc, &rec, "", &entry);
    } else {
      TextInputModel m;
      m.SetKind(0);
      m.Title = std::string(c_.DocInfo.title, strnlen(c_.DocInfo.title, sizeof c_.DocInfo.title));
      if (!c_.win().RunTextInput(m)) return;
      rec.kind = static_cast<uint8_t>(m.GetKind());
      std::string t = m.GetText();
      FitNewTextFrame(x0, y0, t, rec);
      rc = CdaAddText(doc, &rec, t.c_str(), &entry);
    }
  } else if (mode == kToolLine || mode == kToolRect) {
    CdaFigureRec f{};
    f.kind = mode == kToolLine ? 1 : 2;
    f.line_kind = la.kind;
    f.line_width = la.width;
    f.line_colour = la.colour;
    f.fill_pattern = ta.b55;
    f.fill_colour = ta.v56;
    f.x1 = x0, f.y1 = y0, f.x2 = x1, f.y2 = y1;
    rc = CdaAddFigure(doc, &f, &entry);
  }
  if (rc == 0) {
    // The new item becomes the only selection, ready to be moved or sized.
    c_.Buff.Clear(doc);
    c_.Buff.Select(doc, kModeItems, SelEntry{entry, 0, 0, 0, 0});
    c_.RedrawPage(true);
  }
}

// Draws or erases a stroke on the hit chart. On an existing line it changes the cells' borders;
// elsewhere it splits a row or column to create the line. Erasing the last visible part of an
// inner line joins its two neighbours.
void Interaction::draw_ruled_line(SheetPoint a, SheetPoint b) {
  if (a.x == b.x && a.y == b.y) return;
  CdaDoc* doc = &c_.Doc;
  uint16_t chart = HitRef;
  // Sorted ends let the loops below run upwards whichever way the stroke was drawn.
  SheetPoint lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  SheetPoint u0, u1;
  mzTopz(c_.Zoom, lo.x, lo.y, &u0.x, &u0.y);
  mzTopz(c_.Zoom, hi.x, hi.y, &u1.x, &u1.y);
  // u0 keeps the true position and s0 is snapped; their difference shows how far the stroke lies
  // from the nearest line.
  SheetPoint s0 = u0, s1 = u1;
  int32_t cs = 0, rs = 0, ce = 0, re = 0;
  SnapToChartLines(ChartRect[0], ChartRect[1], &RowHeights[1], cs, rs, s0.y, s0.x, ChartCols, &ColWidths[1],
                   ChartRows);
  SnapToChartLines(ChartRect[0], ChartRect[1], &RowHeights[1], ce, re, s1.y, s1.x, ChartCols, &ColWidths[1],
                   ChartRows);
  u0 = {u0.x - ChartRect[0], u0.y - ChartRect[1]};
  s0 = {s0.x - ChartRect[0], s0.y - ChartRect[1]};
  bool erase = c_.ToolMode == kToolRuleErase;
  CdaLineAttr rule = c_.CurLineAttr;
  // Erasing is drawing with line kind 0.
  if (erase) rule.kind = 0;
  auto set_line = [&](bool horizontal, int32_t line, int32_t k, const CdaLineAttr& with) {
    // The attribute is read first so that only kind, width and colour change; a border that cannot
    // be read is skipped.
    CdaLineAttr l{};
    if (horizontal) {
      if (CdaGetChartHline(doc, chart, line, k, &l) != 0) return;
    } else if (CdaGetChartVline(doc, chart, k, line, &l) != 0) {
      return;
    }
    l.kind = with.kind;
    l.width = with.width;
    l.colour = with.colour;
    if (horizontal) CdaPutChartHline(doc, chart, line, k, &l);
    else CdaPutChartVline(doc, chart, k, line, &l);
  };
  CdaLineAttr none{};
  if (lo.y == hi.y) {
    // A horizontal stroke along row line rs.
    int32_t diff = u0.y - s0.y;
    if (std::abs(diff) > 10) {
      int32_t split = diff < 0 ? rs : rs + 1;
      if (diff > 0) rs = rs + 1;
      uint16_t h = 0;
      CdaGetChartRHight(doc, chart, split, &h);
      uint16_t d = static_cast<uint16_t>(std::abs(diff));
      // The split must leave some of the row over; otherwise nothing is changed.
      if (d >= h) return;
      CdaPutChartRHight(doc, chart, split, static_cast<uint16_t>(h - d));
      if (CdaInsertChartR(doc, chart, diff < 0 ? 1 : 0, split, d) != 0) return;
      int32_t fresh = diff < 0 ? split + 1 : split, old = diff < 0 ? split : split + 1;
      // The insertion changed the row count and heights that the loops and tests below use.
      read_chart_geometry(chart);
      for (int32_t cl = 0; cl <= ChartCols; ++cl) {
        CdaLineAttr l{};
        // Continues the vertical lines through the new row, which would otherwise break them.
        if (CdaGetChartVline(doc, chart, old, cl, &l) == 0) CdaPutChartVline(doc, chart, fresh, cl, &l);
      }
      // The new line is blanked over its full width first, so that only the stretch of the stroke
      // shows.
      for (int32_t k = 1; k <= ChartCols; ++k) set_line(true, rs, k, none);
    }
    // Covers the cells between two column lines: cs = 1 and ce = 3 rule columns 2 and 3.
    for (int32_t k = cs + 1; k <= ce; ++k) set_line(true, rs, k, rule);
    // Outer borders are left out, since they have no second row to join.
    if (erase && rs >= 1 && rs <= ChartRows - 1) {
      bool any = false;
      for (int32_t k = 1; k <= ChartCols; ++k) {
        CdaLineAttr l{};
        if (CdaGetChartHline(doc, chart, rs, k, &l) == 0 && l.kind != 0) any = true;
      }
      if (!any) {
        uint16_t h1 = 0, h2 = 0;
        CdaGetChartRHight(doc, chart, rs, &h1);
        CdaGetChartRHight(doc, chart, rs + 1, &h2);
        // The remaining row takes both heights, 50 + 30 = 80, so the chart keeps its size when the
        // other row is deleted.
        CdaPutChartRHight(doc, chart, rs, static_cast<uint16_t>(h1 + h2));
        CdaDeleteChartR(doc, chart, rs + 1);
      }
    }
  } else {
    // A vertical stroke along column line cs.
    int32_t diff = u0.x - s0.x;
    // The same split as for rows, with columns: the stroke's distance becomes the new column's
    // width.
    if (std::abs(diff) > 10) {
      int32_t split = diff < 0 ? cs : cs + 1;
      if (diff > 0) cs = cs + 1;
      uint16_t w = 0;
      CdaGetChartCWidth(doc, chart, split, &w);
      uint16_t d = static_cast<uint16_t>(std::abs(diff));
      if (d >= w) return;
      CdaPutChartCWidth(doc, chart, split, static_cast<uint16_t>(w - d));
      if (CdaInsertChartC(doc, chart, diff < 0 ? 1 : 0, split, d) != 0) return;
      int32_t fresh = diff < 0 ? split + 1 : split, old = diff < 0 ? split : split + 1;
      read_chart_geometry(chart);
      for (int32_t rl = 0; rl <= ChartRows; ++rl) {
        CdaLineAttr l{};
        // Carries the horizontal lines across the new column.
        if (CdaGetChartHline(doc, chart, rl, old, &l) == 0) CdaPutChartHline(doc, chart, rl, fresh, &l);
      }
      for (int32_t k = 1; k <= ChartRows; ++k) set_line(false, cs, k, none);
    }
    for (int32_t k = rs + 1; k <= re; ++k) set_line(false, cs, k, rule);
    if (erase && cs >= 1 && cs <= ChartCols - 1) {
      bool any = false;
      for (int32_t k = 1; k <= ChartRows; ++k) {
        CdaLineAttr l{};
        if (CdaGetChartVline(doc, chart, k, cs, &l) == 0 && l.kind != 0) any = true;
      }
      if (!any) {
        uint16_t w1 = 0, w2 = 0;
        CdaGetChartCWidth(doc, chart, cs, &w1);
        CdaGetChartCWidth(doc, chart, cs + 1, &w2);
        // As with rows, the widths are added up before the second column goes.
        CdaPutChartCWidth(doc, chart, cs, static_cast<uint16_t>(w1 + w2));
        CdaDeleteChartC(doc, chart, cs + 1);
      }
    }
  }
  // Splits and joins leave the cached sizes out of date, so they are read again before the next
  // stroke.
  read_chart_geometry(chart);
  c_.RedrawPage(true);
}

void Interaction::auto_scroll(SheetPoint p) {
  int32_t w = 0, h = 0, x0 = 0, y0 = 0;
  c_.win().ViewportSize(w, h);
  c_.win().ScrollPos(x0, y0);
  int32_t W = c_.Layout.width, H = c_.Layout.height;
  int32_t nx = x0, ny = y0;
  // Scrolls 50 dots when the pointer comes within 50 of the view's edge: with width 800 and
  // position 100, x = 860 lies at 760, past 750, so the view moves to 150. Beyond the sheet's own
  // size it stops.
  if (p.x < W && p.x - x0 > w - 50) nx = x0 + 50;
  else if (p.x > 0 && p.x - x0 < 50) nx = x0 - 50;
  if (p.y < H && p.y - y0 > h - 50) ny = y0 + 50;
  else if (p.y > 0 && p.y - y0 < 50) ny = y0 - 50;
  if (nx != x0 || ny != y0) c_.win().ScrollTo(std::max(nx, 0), std::max(ny, 0));
}

void Interaction::scroll_into_view(SheetPoint p) {
  int32_t w = 0, h = 0, x0 = 0, y0 = 0;
  c_.win().ViewportSize(w, h);
  c_.win().ScrollPos(x0, y0);
  int32_t nx = x0, ny = y0;
  // Puts the point 50 dots inside the edge: x = 1000 in a view 800 wide gives position 250, where
  // the point stands at 750.
  if (p.x - x0 > w - 50) nx = p.x - w + 50;
  else if (p.x < x0) nx = p.x - 50;
  if (p.y - y0 > h - 50) ny = p.y - h + 50;
  else if (p.y < y0) ny = p.y - 50;
  if (nx != x0 || ny != y0) c_.win().ScrollTo(std::max(nx, 0), std::max(ny, 0));
}

// ---------------------------------------------------------------- keys

bool Interaction::next_cell(SelEntry& e) {
  // Tries the chart's following cell, then later page items until a chart or free cell turns up.
  // `e` changes only when the result is true.
  CdaDoc* doc = &c_.Doc;
  int32_t row = e.Row1, col = e.Col1;
  if (kind_of(e.DataId) == kCdaChart && CdaChartNextCell(doc, c_.CellFlag(), e.DataId, &row, &col) == 0) {
    e = SelEntry{e.DataId, static_cast<uint16_t>(row), static_cast<uint16_t>(col), 0, 0};
    return true;
  }
  uint16_t ref = e.DataId;
  while (CdaNextPageData(doc, &ref) == 0) {
    if (kind_of(ref) == kCdaChart || kind_of(ref) == kCdaFreeCell) {
      e = SelEntry{ref, 1, 1, 0, 0};
      // A free cell has no grid, so its row and column are 0; a chart is entered at cell 1, 1.
      if (kind_of(ref) == kCdaFreeCell) e.Row1 = e.Col1 = 0;
      return true;
    }
  }
  return false;
}

void Interaction::go_to_cell(const SelEntry& e, bool keep) {
  CdaDoc* doc = &c_.Doc;
  if (kind_of(e.DataId) == kCdaChart) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    CdaChartInf ci{};
    if (CdaChartCellRect(doc, e.DataId, e.Row1, e.Col1, &l, &t, &r, &b) == 0 &&
        CdaGetChartInf(doc, e.DataId, &ci) == 0) {
      SheetPoint o = c_.PaperOrigin(), p1, p2;
      pzTomz(c_.Zoom, l + ci.left + o.x, t + ci.top + o.y, &p1.x, &p1.y);
      pzTomz(c_.Zoom, r + ci.left + o.x, b + ci.top + o.y, &p2.x, &p2.y);
      scroll_into_view(p1);
      // Both corners are shown in turn; for a cell larger than the view the second one decides.
      scroll_into_view(p2);
    }
  }
  // Unless `keep` is set, the old selection goes before the new cell is added.
  if (!keep) c_.Buff.Clear(doc);
  c_.Buff.Select(doc, kModeCells, e);
  flush();
}

void Interaction::KeyDown(int32_t key, Modifiers m) {
  // These keys work whatever is selected; the ones after the switch need a cell selection.
  switch (key) {
    case kKeyEscape:
      if (c_.ToolMode != kToolSelect) c_.EnterToolMode(kToolSelect);
      c_.Buff.Clear(&c_.Doc);
      flush();
      return;
    case kKeyPageUp: c_.GoToPage(m.shift ? 2 : 0); return;
    case kKeyPageDown: c_.GoToPage(m.shift ? 3 : 1); return;
    case kKeyInsert:
      if (m.ctrl) c_.EditCommand(1);
      else if (m.shift) c_.EditCommand(2);
      return;
    case kKeyDelete: c_.EditCommand(m.shift ? 0 : 10); return;
    default: break;
  }
  TEditBuff& buff = c_.Buff;
  if (buff.GetMode() != kModeCells || buff.GetCount() == 0) return;
  // Entries count from 1, so the count addresses the cell selected last.
  SelEntry e = buff.GetEntry(buff.GetCount(), false);
  CdaDoc* doc = &c_.Doc;
  bool found = false;
  if (key == kKeyEnter) {
    found = next_cell(e);
  } else if (key == kKeyLeft || key == kKeyUp || key == kKeyRight || key == kKeyDown) {
    // Arrow keys move within a chart only; a free cell has no neighbours.
    if (kind_of(e.DataId) != kCdaChart) return;
    // Direction codes for the library: 1 up, 2 down, 3 left, 4 right.
    int32_t dir = key == kKeyLeft ? 3 : key == kKeyUp ? 1 : key == kKeyRight ? 4 : 2;
    int32_t row = e.Row1, col = e.Col1;
    found = CdaChartNextCellEx(doc, c_.CellFlag(), e.DataId, dir, &row, &col) == 0;
    if (found) e = SelEntry{e.DataId, static_cast<uint16_t>(row), static_cast<uint16_t>(col), 0, 0};
  } else if (key == kKeyProcess) {
    // No first character is known here, unlike in KeyPress, so the editor opens empty and is
    // marked as modified by hand.
    c_.CellEditor.StartEdit(doc, e.DataId, true, "", e.Row1, e.Col1);
    c_.CellEditor.Modified = true;
    return;
  } else {
    return;
  }
  if (!found) {
    c_.ui().beep();
    return;
  }
  // With Ctrl the earlier cells stay selected and the new one is added.
  go_to_cell(e, m.ctrl);
}

void Interaction::KeyPress(const std::string& ch) {
  // Enter is dropped because KeyDown has already moved the selection for it.
  if (ch.empty() || ch == "\r" || static_cast<uint8_t>(ch[0]) == 0xE5) return;
  TEditBuff& buff = c_.Buff;
  if (buff.GetMode() != kModeCells || buff.GetCount() == 0) return;
  SelEntry e = buff.GetEntry(buff.GetCount(), false);
  c_.CellEditor.StartEdit(&c_.Doc, e.DataId, true, ch, e.Row1, e.Col1);
}

void Interaction::KeyUp(int32_t key, Modifiers m) {
  // Tab acts on release and only without modifiers. It moves like Enter but does not keep the
  // earlier selection.
  if (key != kKeyTab || m.shift || m.ctrl || m.alt) return;
  TEditBuff& buff = c_.Buff;
  if (buff.GetMode() != kModeCells || buff.GetCount() == 0) return;
  SelEntry e = buff.GetEntry(buff.GetCount(), false);
  if (!next_cell(e)) {
    c_.ui().beep();
    return;
  }
  go_to_cell(e, false);
}

}  // namespace shted
