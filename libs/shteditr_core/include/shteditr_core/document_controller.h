// A document window of the form editor without its toolkit: the open
// sheet document, its view (zoom, layout, page drawing), the current
// attributes for new items, the selection and the cell editor, and every
// document command of the window. The window's widgets implement
// `WindowPort` and forward their events; the mouse and keyboard are
// `Interaction` (interaction.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "shteditr_core/cell_edit.h"
#include "shteditr_core/clip_port.h"
#include "shteditr_core/editbuff.h"
#include "shteditr_core/format_dialogs.h"
#include "shteditr_core/header_footer_model.h"
#include "shteditr_core/page_dialogs.h"
#include "shteditr_core/ports.h"
#include "y4cdocio/records.h"
#include "y4shtgfx/port.h"

struct GfxContext;

namespace shted {

// Tool modes of the window.
enum : uint8_t {
  kToolSelect = 0,
  kToolChart = 4,
  kToolRuleDraw = 5,
  kToolRuleErase = 6,
  kToolFreeCell = 7,
  kToolText = 8,
  kToolLine = 10,
  kToolRect = 11,
};

// Cursors the window shows.
enum : int32_t {
  kCursorDefault = 0,
  kCursorMove = 1,
  kCursorPen = 2,
  kCursorEraser = 3,
  kCursorSizeNS,
  kCursorSizeWE,
  kCursorSizeNWSE,
  kCursorSizeNESW,
  kCursorSplitH,  // a vertical divider moved sideways
  kCursorSplitV,  // a horizontal divider moved up and down
  kCursorCross,
};

// What the controller needs of its window and of the main window.
class WindowPort : public CellEditView {
 public:
  // The scroll box's size (dots).
  virtual void ViewportSize(int32_t& width, int32_t& height) = 0;
  virtual void ScrollTo(int32_t x, int32_t y) = 0;
  // The paper's size or place changed: the widgets are placed again.
  virtual void LayoutChanged() {}
  // The page must be drawn again (PaintPage); marks were drawn (flush).
  virtual void PageChanged() {}
  virtual void MarksChanged() {}
  virtual void SetTitle(const std::string& title) = 0;
  // Status panels 1 (paper), 2 (pages), 4 (prompt); coordinates panel.
  virtual void SetStatus(int32_t panel, const std::string& text) = 0;
  virtual void SetCursor(int32_t cursor) { (void)cursor; }
  virtual void SetHint(const std::string& hint) { (void)hint; }
  virtual void ToolbarChanged() {}
  virtual void ShowRulers(bool on) { (void)on; }

  // The modal dialogs: true after OK.
  virtual bool RunPageEdit(PageEditModel& m) = 0;
  virtual bool RunPageSet(PageSetModel& m) = 0;
  virtual bool RunPaper(PaperModel& m) = 0;
  virtual bool RunHeaderFooter(HeaderFooterModel& m) = 0;
  virtual bool RunTextFormat(TextFormatModel& m, CdaDoc* doc) = 0;
  virtual bool RunColourPick(ColourPickModel& m) = 0;
  virtual bool RunTextInput(TextInputModel& m) = 0;
  virtual bool RunChartMake(ChartMakeModel& m) = 0;
  virtual bool RunLength(LengthModel& m) = 0;
  // Today's date for the header and footer dialog.
  virtual void Today(int32_t& year, int32_t& month, int32_t& day);
};

// The paper's place in the scroll box (dots).
struct PaperLayout {
  int32_t width = 0, height = 0;  // the paper at the zoom
  int32_t left = 0, top = 0;      // inside the scroll box's contents
  bool scroll_h = false, scroll_v = false;
};
PaperLayout ComputeLayout(double zoom, int32_t paper_w, int32_t paper_h, int32_t box_w, int32_t box_h);

class DocumentController {
 public:
  DocumentController(WindowPort& win, UiPort& ui, Clock& clock, ClipboardPort* clip = nullptr);
  ~DocumentController();
  DocumentController(const DocumentController&) = delete;
  DocumentController& operator=(const DocumentController&) = delete;

  // Opens a document (suite path) and starts its undo recording: 0, or the
  // library's code after showing its message.
  int32_t OpenDocument(const std::string& path, const std::string& caption);
  void AttachDocument(const CdaDoc& handle, const std::string& file);
  // true when the window may close (the three answers of a changed
  // document; a failed save keeps it open).
  bool CloseQuery();
  void CloseDocument();

  // ---- view
  PaperLayout LayoutView();
  // The whole page on a device of the paper's size at the zoom: paper,
  // grid, centre lines, printable area, items, header and footer, marks.
  void PaintPage(shtgfx::Port& port);
  void RedrawPage(bool command);
  void BeginUpdate() { UpdateLock = 1; }
  void EndUpdate();
  void SetCaption(const std::string& text);
  void SetGrid(bool on);
  void SetCentreLine(bool on);
  void SetGridPitch(uint16_t pitch);
  void SetRulers(bool on);
  void ZoomView(int32_t kind);  // 1 in, 2 out, 3 whole page
  void UpdateStatus();
  void UpdateToolbar() { win_.ToolbarChanged(); }
  void ShowPrompt(const std::string& text) { win_.SetStatus(4, text); }
  std::string Title() const;

  // ---- attributes
  CdaCellAttr CommonTextAttr();
  CdaLineAttr CommonLineAttr();
  // Attribute numbers 0 to 12 (text) and 15 to 17 (line).
  void SetTextAttribute(int32_t number, const CdaCellAttr& from);
  void SetLineAttribute(int32_t number, const CdaLineAttr& from);

  // ---- commands
  bool SaveDocument(bool save_as);
  void InsertPage(int32_t kind);
  void DeletePage();
  void GoToPage(int32_t kind);
  void EditPages();
  void JumpToPage();
  void PaperSettings();
  void HeaderFooter();
  void TextFormat();
  void LineColour();
  void InsertRowCol(bool by_column);
  void DeleteRowCol(bool by_column);
  void SetRowColSize(bool by_column);
  void ChangeOrder(bool to_back);
  void EditCommand(int32_t kind);
  void UndoRedo(bool redo);
  void SelectFirstInputCell();
  void EnterToolMode(uint8_t mode);
  // The main window ends a tool after one use (the ruled-line tools stay).
  void EndOneShotTool();

  // ---- queries
  bool HasChartCells();
  int32_t SelectionKind();
  int32_t PageCount();
  int32_t CurrentPage();
  int32_t UndoCount();
  int32_t RedoCount();
  bool Updated();
  int32_t CellFlag() const { return FormEdit ? 0 : 1; }
  SheetPoint PaperOrigin() const { return {DocInfo.margin_left, DocInfo.margin_top}; }

  // ---- state
  uint8_t DocOpen = 0;
  CdaDoc Doc{};
  CdaDocInf DocInfo{};
  std::string DocName;
  std::string FileName;
  std::string Caption;
  double Zoom = 1.0;
  uint16_t GridPitch = 50;
  bool GridOn = false, CentreLineOn = false, RulersOn = false;
  int32_t UpdateLock = 0;
  GfxContext* Gfx = nullptr;
  TEditBuff Buff;
  uint8_t ToolMode = kToolSelect;
  CellEditModel CellEditor;
  CdaCellAttr CurTextAttr{};
  CdaLineAttr CurLineAttr{};
  uint8_t FormEdit = 1;
  PaperLayout Layout;

  WindowPort& win() { return win_; }
  UiPort& ui() { return ui_; }
  Clock& clock() { return clock_; }
  ClipboardPort* clipboard() { return clip_; }

 private:
  void end_edit_and_clear();
  bool reference_cell(bool by_column, uint16_t& chart, int32_t& number);
  WindowPort& win_;
  UiPort& ui_;
  Clock& clock_;
  ClipboardPort* clip_;
};

}  // namespace shted
