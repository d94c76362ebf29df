/*
 * Edits the text of one chart cell or free cell, either in an editor placed over the cell or in a
 * popup. StartEdit loads text and attributes from the document, the typing and deleting methods
 * change only the model's Text and set Modified, and Commit writes the result back. Nothing
 * reaches the document before Commit, which acts only while Editing is set. After a chart cell is
 * finished with Enter or the popup, the selection moves on to the next cell.
 */
#include "shteditr_core/cell_edit.h"

#include <cstring>

#include "qcore/text.h"
#include "shteditr_core/support.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/units.h"

namespace shted {

// Like the two origin setters below, commits first: the open editor was placed with the old value
// and is not moved afterwards.
void CellEditModel::SetZoom(double zoom) {
  Commit();
  Zoom = zoom;
}
void CellEditModel::SetPaperOrigin(SheetPoint origin) {
  Commit();
  PaperOrigin = origin;
}
void CellEditModel::SetBoxOrigin(SheetPoint origin) {
  Commit();
  BoxOrigin = origin;
}

// Turns sheet dots into window dots by adding the box origin and taking off the scroll position,
// then insets by 2: x 100, origin 10 and scroll 30 give 82.
void CellEditModel::place(int32_t x, int32_t y, int32_t w, int32_t h, bool show) {
  if (!View) return;
  int32_t sx = 0, sy = 0;
  View->ScrollPos(sx, sy);
  EditLeft = x + BoxOrigin.x - sx + 2;
  EditTop = y + BoxOrigin.y - sy + 2;
  EditWidth = w - 2;
  EditHeight = h - 2;
  // strnlen stops at the field's size, so a face name that fills the field without a zero is still
  // read within bounds.
  std::string face(Attr.face, strnlen(Attr.face, sizeof Attr.face));
  if (show)
    View->ShowEditor(EditLeft, EditTop, EditWidth, EditHeight, Text, face, static_cast<int32_t>(Attr.size * 0.1 * Zoom));
}

void CellEditModel::StartEdit(CdaDoc* doc, uint16_t ref, bool by_key, const std::string& key, int32_t row,
                              int32_t col) {
  // Must come before the assignments below, because Commit writes to the Doc, ItemRef, Row and Col
  // of the edit still open.
  if (Editing) Commit();
  Doc = doc;
  ItemRef = ref;
  Row = row;
  Col = col;
  Text.clear();
  char text[256] = {};
  int32_t x = 0, y = 0, w = 0, h = 0;
  // The low byte of an item reference tells its kind.
  if ((ref & 0xFF) == kCdaChart) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    if (CdaChartCellRect(doc, ref, row, col, &l, &t, &r, &b) != 0) return;
    CdaChartInf ci{};
    CdaGetChartInf(doc, ref, &ci);
    mmToDot(Zoom, r - l, &w);
    mmToDot(Zoom, b - t, &h);
    // The cell's rectangle is relative to the chart, so the chart's corner and the paper origin
    // are added before the conversion to dots.
    pzTomz(Zoom, l + ci.left + PaperOrigin.x, t + ci.top + PaperOrigin.y, &x, &y);
    CdaCellAttr a{};
    if (CdaGetChartCell(doc, ref, row, col, &a, text) == 0) {
      Attr = a;
      Text = text;
    }
  } else if ((ref & 0xFF) == kCdaFreeCell) {
    CdaTextRec rec{};
    if (CdaGetFreCell(doc, ref, &rec, text) != 0) return;
    // attr_tail is the attribute record without its first byte, hence the copy from byte 1 on;
    // Commit does the reverse.
    std::memcpy(reinterpret_cast<uint8_t*>(&Attr) + 1, rec.attr_tail, sizeof rec.attr_tail);
    Text = text;
    int32_t x2 = 0, y2 = 0;
    pzTomz(Zoom, rec.left + PaperOrigin.x, rec.top + PaperOrigin.y, &x, &y);
    pzTomz(Zoom, rec.right + PaperOrigin.x, rec.bottom + PaperOrigin.y, &x2, &y2);
    w = x2 - x;
    h = y2 - y;
  } else {
    return;
  }
  // Starting with a key replaces the cell's old text, and Modified is then set so that even an
  // otherwise untouched edit is written.
  if (by_key) Text = key;
  Text.resize(qor::safe_cut(Text, kMaxText));
  SelStart = static_cast<int32_t>(Text.size());
  SelLength = 0;
  // Directions 1 and 2 are edited in place; the others go through the popup, which is finished
  // before this method returns.
  bool in_place = Attr.direction == 1 || Attr.direction == 2;
  place(x, y, w, h, in_place);
  if (in_place) {
    Modified = by_key;
    Editing = true;
  } else {
    bool modified = false;
    std::string edited = Text;
    if (View && View->PopupEdit(edited, modified)) {
      // Set only so that the Commit below does not return at once; it is false again afterwards.
      Editing = true;
      Text = edited;
      Modified = modified;
      Commit();
      if ((ref & 0xFF) == kCdaChart) select_next();
    }
  }
  if (Editing) UpdateToolbar();
}

void CellEditModel::Commit() {
  if (!Editing) return;
  // An unchanged text writes nothing and so leaves no undo step.
  if (Modified) {
    Text.resize(qor::safe_cut(Text, kMaxText));
    if ((ItemRef & 0xFF) == kCdaChart) {
      Attr.kind = 1;
      CdaUndoBlockStart(Doc);
      CdaPutChartCell(Doc, ItemRef, Row, Col, &Attr, Text.c_str());
      CdaUndoBlockEnd(Doc);
    } else {
      CdaTextRec rec{};
      char old[256] = {};
      // The record is read again so that its frame stays; only the attributes and the text are
      // replaced. If it cannot be read, nothing is written.
      if (CdaGetFreCell(Doc, ItemRef, &rec, old) == 0) {
        std::memcpy(rec.attr_tail, reinterpret_cast<const uint8_t*>(&Attr) + 1, sizeof rec.attr_tail);
        CdaUndoBlockStart(Doc);
        CdaPutFreCell(Doc, ItemRef, &rec, Text.c_str());
        CdaUndoBlockEnd(Doc);
      }
    }
  }
  if (View) View->HideEditor();
  Editing = false;
  Modified = false;
  UpdateToolbar();
}

void CellEditModel::select_next() {
  if (!Buff) return;
  int32_t row = Row, col = Col;
  // The old selection goes first, so when there is no next cell nothing stays selected.
  Buff->Clear(Doc);
  if (CdaChartNextCell(Doc, CellFlag(), ItemRef, &row, &col) == 0)
    Buff->Select(Doc, kModeCells, SelEntry{ItemRef, static_cast<uint16_t>(row), static_cast<uint16_t>(col), 0, 0});
}

void CellEditModel::Typed(const std::string& text, int32_t caret) {
  Text = text;
  Modified = true;
  SelStart = caret;
  SelLength = 0;
}

void CellEditModel::Enter() {
  if (!Editing) return;
  bool chart = (ItemRef & 0xFF) == kCdaChart;
  Commit();
  if (chart) select_next();
}

void CellEditModel::DeleteKey() {
  int32_t n = static_cast<int32_t>(Text.size());
  if (SelLength == 0) {
    if (SelStart >= n) return;
    // On a trail byte the caret first steps back onto the lead byte.
    int32_t i = 0;
    while (i < SelStart) i += qor::is_lead(static_cast<uint8_t>(Text[i])) && i + 1 < n ? 2 : 1;
    // With a double-byte character followed by "A" and the caret at 1, the loop ends at 2, the
    // caret steps back to 0 and both bytes are deleted.
    if (i > SelStart) SelStart = i - 2;
    SelLength = qor::is_lead(static_cast<uint8_t>(Text[SelStart])) && SelStart + 1 < n ? 2 : 1;
  }
  Text.erase(SelStart, SelLength);
  SelLength = 0;
  Modified = true;
}

std::string CellEditModel::CopySelection() const {
  int32_t start = SelStart, length = SelLength;
  std::string raw = Text, visible;
  ExtractTaggedSelection(start, length, raw, visible);
  return visible;
}

std::string CellEditModel::CutSelection() {
  int32_t start = SelStart, length = SelLength;
  std::string raw = Text, visible;
  ExtractTaggedSelection(start, length, raw, visible);
  // The returned start and length count in `raw`, not in the old Text, so Text has to be replaced
  // before the erase.
  Text = raw;
  SelStart = start;
  SelLength = length;
  Text.erase(SelStart, SelLength);
  SelLength = 0;
  Modified = true;
  return visible;
}

}  // namespace shted
