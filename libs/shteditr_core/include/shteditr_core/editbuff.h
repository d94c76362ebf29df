// The selection of one document window: the ordered list of page items,
// or of chart-cell ranges, selected on the current page, and the
// operations that act on exactly that list (marks, moving, resizing,
// shared attributes, deleting). It holds no document data: every
// operation reads and writes the document through the library.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "shteditr_core/hittest.h"
#include "y4cdocio/records.h"
#include "y4shtgfx/port.h"

namespace shted {

// A selected item (cells 0) or a cell range of a chart or free cell
// (Row2, Col2 both 0 for the single cell Row1, Col1).
struct QOR_PACKED SelEntry {
  uint16_t DataId = 0;
  uint16_t Row1 = 0, Col1 = 0, Row2 = 0, Col2 = 0;
  bool operator==(const SelEntry&) const = default;
};
QOR_RECORD(SelEntry, 10);

enum : uint8_t { kModeItems = 0, kModeCells = 1 };

class TEditBuff {
 public:
  static constexpr int32_t kPageEntries = 128;
  static constexpr int32_t kMaxEntries = kPageEntries * 128;

  TEditBuff() = default;
  TEditBuff(const TEditBuff&) = delete;
  TEditBuff& operator=(const TEditBuff&) = delete;

  // Set by the window (null canvas: nothing is drawn).
  shtgfx::Port* Canvas = nullptr;
  SheetPoint PaperOrigin;
  double Zoom = 1.0;
  int32_t GridPitch = 0;

  SelEntry GetEntry(int32_t index, bool normalise);
  void PutEntry(int32_t index, const SelEntry& e);
  int32_t Append(const SelEntry& e);
  int32_t Find(const SelEntry& e) const;
  void Remove(int32_t index);
  uint8_t GetMode() const { return Mode; }
  int32_t GetCount() const { return Count; }

  // The rectangle enclosing the selected items; false when none was read.
  bool Bounds(CdaDoc* d, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);
  void DrawMarks(CdaDoc* d);
  void Clear(CdaDoc* d);
  void Select(CdaDoc* d, uint8_t mode, SelEntry e);
  void Toggle(CdaDoc* d, uint8_t mode, const SelEntry& e);
  void Unselect(CdaDoc* d, int32_t index);
  void SetLastRange(CdaDoc* d, int32_t index, const SelEntry& e);
  void SortCells(bool by_column);

  void DrawMoveOutline(CdaDoc* d, SheetPoint start, bool snap, SheetPoint& current);
  void ApplyMove(CdaDoc* d, SheetPoint start, bool snap, SheetPoint end);
  void DrawResizeOutline(CdaDoc* d, uint8_t hit, SheetPoint offset);
  void ApplyResize(CdaDoc* d, uint8_t hit, bool snap, SheetPoint offset);

  bool CommonCellAttributes(CdaDoc* d, CdaCellAttr& attr);
  void CommonItemAttributes(CdaDoc* d, bool& line_found, CdaCellAttr& attr, bool& text_found, CdaLineAttr& line);
  void ApplyAttribute(CdaDoc* d, int32_t attr_no, const CdaLineAttr& line, const CdaCellAttr& attr);
  bool HitSelected(CdaDoc* d, SheetPoint p, uint8_t& hit, uint16_t& ref, int32_t t);
  void DeleteSelected(CdaDoc* d);

 private:
  SelEntry& at(int32_t index);
  void draw_mark(CdaDoc* d, const SelEntry& e);
  // true when the rectangle still overlaps the paper after the change.
  bool on_paper(const CdaDocInf& inf, int32_t left, int32_t top, int32_t right, int32_t bottom) const;

  std::array<std::unique_ptr<std::array<SelEntry, kPageEntries>>, 128> pages_;
  int32_t Count = 0;
  uint8_t Mode = kModeItems;
};

// Merges a cell text attribute into the common one: differing fields
// become empty, 0 or (margins) 1 mm.
void MergeCellAttr(CdaCellAttr& common, const CdaCellAttr& a);
void MergeLineAttr(CdaLineAttr& common, const CdaLineAttr& a);

}  // namespace shted
