// The in-place cell editor of a document window: text typed into a chart
// cell or a free cell, over the cell at the window's zoom, or in a small
// pop-up above it for cells written vertically. The model holds the text
// (code page 932) and its selection; the view only shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shteditr_core/editbuff.h"
#include "shteditr_core/hittest.h"
#include "y4cdocio/records.h"

namespace shted {

// What the editor needs of the toolkit.
class CellEditView {
 public:
  virtual ~CellEditView() = default;
  // The editor at (left, top) in the scroll box's dots, `size_pt` the
  // font's size in points; shown, focused, the caret after the text.
  virtual void ShowEditor(int32_t left, int32_t top, int32_t width, int32_t height, const std::string& text,
                          const std::string& face, int32_t size_pt) = 0;
  virtual void HideEditor() = 0;
  // The pop-up editor centred just above the cell (`EditorRect` of the
  // model, in the scroll box's dots): true on OK with the edited text and
  // whether it was changed.
  virtual bool PopupEdit(std::string& text, bool& modified) = 0;
  // Scroll positions of the scroll box (dots).
  virtual void ScrollPos(int32_t& x, int32_t& y) = 0;
};

class CellEditModel {
 public:
  static constexpr size_t kMaxText = 255;

  CellEditView* View = nullptr;
  TEditBuff* Buff = nullptr;
  // The window's cell-editing flag (1 in cell-editing mode).
  std::function<int32_t()> CellFlag = [] { return 0; };
  std::function<void()> UpdateToolbar = [] {};

  void SetZoom(double zoom);
  void SetPaperOrigin(SheetPoint origin);
  void SetBoxOrigin(SheetPoint origin);
  void SetAttr(const CdaCellAttr& attr) { Attr = attr; }

  // Opens the editor on a cell (a free cell: row and column 0); by a key
  // the text is `key` alone, else the cell's text.
  void StartEdit(CdaDoc* doc, uint16_t ref, bool by_key, const std::string& key, int32_t row, int32_t col);
  // Ends an open edit, writing a changed text (cut to 255 bytes on a
  // character boundary) inside one undo block.
  void Commit();

  // The user's changes to the text.
  void Typed(const std::string& text, int32_t caret);
  // Keys: Enter (commits and moves on in a chart), Esc (commits, the
  // typed text kept), Delete at the caret (a double-byte character whole).
  void Enter();
  void Escape() { Commit(); }
  void DeleteKey();
  // Cut and copy of tagged text: the visible characters of the selection.
  // Copy answers them; cut also removes them from the text.
  std::string CopySelection() const;
  std::string CutSelection();

  bool Editing = false;
  bool Modified = false;
  std::string Text;
  int32_t SelStart = 0, SelLength = 0;  // bytes

  CdaDoc* Doc = nullptr;
  uint16_t ItemRef = 0;
  int32_t Row = 0, Col = 0;
  double Zoom = 1.0;
  SheetPoint PaperOrigin, BoxOrigin;
  CdaCellAttr Attr{};
  // Where the editor stands over the cell (scroll box dots), also for
  // the pop-up that stands above it.
  int32_t EditLeft = 0, EditTop = 0, EditWidth = 0, EditHeight = 0;

 private:
  void place(int32_t x, int32_t y, int32_t w, int32_t h, bool show);
  void select_next();
};

}  // namespace shted
