// The mouse and the keyboard of a document window: what lies under the
// pointer, the drags of the selection tool (move, resize, a chart's line,
// a cell range, the rubber band), the creation tools (chart, free cell,
// text, line, rectangle), drawing and erasing ruled lines along a chart's
// grid, and the keys that move between cells and open the cell editor.
//
// Positions are dots of the paper box. The window delivers `Click` after
// the button went up and before `MouseUp`, and on a double click
// `DoubleClick` before the second press (which is then swallowed); the
// tools rely on that order.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shteditr_core/document_controller.h"

namespace shted {

struct Modifiers {
  bool shift = false, ctrl = false, alt = false;
};

// Key codes the window passes (the Windows virtual-key numbers).
enum : int32_t {
  kKeyTab = 0x09,
  kKeyEnter = 0x0D,
  kKeyEscape = 0x1B,
  kKeyPageUp = 0x21,
  kKeyPageDown = 0x22,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyInsert = 0x2D,
  kKeyDelete = 0x2E,
  kKeyProcess = 229,  // the input method composes
};

class Interaction {
 public:
  explicit Interaction(DocumentController& c) : c_(c) {}

  void MouseDown(int32_t x, int32_t y, Modifiers m);
  void MouseMove(int32_t x, int32_t y, Modifiers m);
  void MouseUp(int32_t x, int32_t y, Modifiers m);
  void Click();
  void DoubleClick();
  void KeyDown(int32_t key, Modifiers m);
  // A character typed (one or two code page 932 bytes).
  void KeyPress(const std::string& ch);
  void KeyUp(int32_t key, Modifiers m);

  // State (dots unless stated).
  bool MouseIsDown = false;
  Modifiers Mods;
  SheetPoint DownPoint, LastPoint, SnapStart;
  int64_t DownTime = 0;
  uint8_t DragKind = 0;
  bool Moved = false, SwallowDown = false, HitFound = false, RangeChanged = false;
  uint16_t HitRef = 0;
  uint8_t HitPart = 0, LineOrient = 0;
  int32_t HitRow = 0, HitCol = 0;
  std::array<int32_t, 4> ChartRect{};  // 0.1 mm from the paper's corner
  int32_t ChartRows = 0, ChartCols = 0;
  std::array<uint16_t, 128> RowHeights{}, ColWidths{};  // from 1

 private:
  bool snapping() const { return c_.GridOn && !Mods.alt; }
  SheetPoint to_sheet(SheetPoint dots) const;  // 0.1 mm from the paper origin
  void grid_snap(SheetPoint& p) const;
  void read_chart_geometry(uint16_t chart);
  void flush() { c_.win().MarksChanged(); }

  void select_hover(SheetPoint p);
  void select_press();
  void select_drag(SheetPoint p);
  void select_release(SheetPoint p);
  void select_double_click();
  void tool_hover(SheetPoint p);
  void tool_press(SheetPoint p);
  void tool_drag(SheetPoint p);
  void tool_release(SheetPoint p);
  void tool_click();
  void create_item();
  void draw_ruled_line(SheetPoint a, SheetPoint b);
  void set_chart_line(SheetPoint p);
  void auto_scroll(SheetPoint p);
  void scroll_into_view(SheetPoint p);
  void snap_to_lines(SheetPoint& dots) const;
  // The next cell after the last selected entry (Enter, Tab); false when
  // there is none.
  bool next_cell(SelEntry& e);
  void go_to_cell(const SelEntry& e, bool keep);

  DocumentController& c_;
};

}  // namespace shted
