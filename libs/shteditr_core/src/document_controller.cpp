/*
 * Runs one open sheet document: it carries out the editor's commands on it and keeps the window,
 * the selection buffer and the cell editor in step. Most commands commit the cell being typed,
 * change the document through the Cda calls, usually inside an undo block, and then redraw. Zoom,
 * paper origin and grid pitch are also held in Buff or CellEditor, so a change here has to be
 * passed on to them. Dialogs run through the window port on a model that is filled from the
 * document and read back only when accepted.
 */
#include "shteditr_core/document_controller.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "qcore/paths.h"
#include "shteditr_core/sheet_clip.h"
#include "shteditr_core/support.h"
#include "y4cdocio/y4cdocio.h"
#include "y4cfrmio/y4cfrmio.h"
#include "y4shtgfx/units.h"
#include "y4shtgfx/y4shtgfx.h"

namespace shted {

namespace {

constexpr const char* kUpdatedMark = "  （更新）";

// The low byte of a data reference is its kind, so 0x0302 has kind 2.
uint8_t kind_of(uint16_t ref) { return static_cast<uint8_t>(ref & 0xFF); }

// Removes a file of the workspace (suite path), quietly.
void remove_suite_file(const std::string& path) {
  std::error_code ec;
  // The error_code overload keeps a missing or locked file from throwing.
  std::filesystem::remove(qor::host_path(path).path, ec);
}

}  // namespace

void WindowPort::Today(int32_t& year, int32_t& month, int32_t& day) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0.
  year = tm.tm_year + 1900;
  month = tm.tm_mon + 1;
  day = tm.tm_mday;
}

PaperLayout ComputeLayout(double zoom, int32_t paper_w, int32_t paper_h, int32_t box_w, int32_t box_h) {
  PaperLayout l;
  pzTomz(zoom, paper_w, paper_h, &l.width, &l.height);
  // A page that fits is centred, one that does not starts at 0 and scrolls. In a box 800 wide, a
  // page of 600 gets left 100 and a page of 900 gets left 0 with scroll_h set. Each axis is judged
  // against the full box, with no allowance for the space a scroll bar takes.
  l.scroll_v = box_h < l.height;
  l.top = l.scroll_v ? 0 : (box_h - l.height) / 2;
  l.scroll_h = box_w < l.width;
  l.left = l.scroll_h ? 0 : (box_w - l.width) / 2;
  return l;
}

DocumentController::DocumentController(WindowPort& win, UiPort& ui, Clock& clock, ClipboardPort* clip)
    : win_(win), ui_(ui), clock_(clock), clip_(clip) {
  SHTGFX_Init(&Gfx);
  CellEditor.View = &win_;
  CellEditor.Buff = &Buff;
  // Both callbacks hold this, so the controller must stay at one address while CellEditor can call
  // them.
  CellEditor.CellFlag = [this] { return CellFlag(); };
  CellEditor.UpdateToolbar = [this] { UpdateToolbar(); };
}

DocumentController::~DocumentController() {
  // The window port is detached first, so the Commit inside CloseDocument runs with View already
  // null. Gfx is released last, after the document has been closed.
  CellEditor.View = nullptr;
  CloseDocument();
  if (Gfx) SHTGFX_Term(Gfx);
}

int32_t DocumentController::OpenDocument(const std::string& path, const std::string& caption) {
  // Opened into a local handle, so a failed open leaves the current document as it was. A document
  // already open must be closed beforehand, because AttachDocument overwrites Doc without closing
  // it.
  CdaDoc d{};
  if (int32_t rc = CdaOpenDoc(&d, path.c_str()); rc != 0) {
    ShowErrorCode(ui_, rc);
    return rc;
  }
  CdaUndoControlStart(&d);
  AttachDocument(d, path);
  SetCaption(caption);
  return 0;
}

void DocumentController::AttachDocument(const CdaDoc& handle, const std::string& file) {
  Doc = handle;
  DocOpen = 1;
  FileName = file;
  char name[41] = {};
  CdaGetDocInf2(&Doc, &DocInfo, name);
  DocName = name;
  // Layout of the record as read here: bytes 0 to 59 text attribute, 60 to 66 line attribute, 68
  // centre line, 69 grid, 70 and 71 grid pitch with the low byte first, 72 rulers. Pitch bytes
  // 0x2C 0x01 give 300.
  uint8_t rec[kDefaultRecordSize] = {};
  SetDefaultCellAttr(&Doc, rec);
  std::memcpy(&CurTextAttr, rec, 60);
  std::memcpy(&CurLineAttr, rec + 60, 7);
  CentreLineOn = rec[68] != 0;
  GridOn = rec[69] != 0;
  GridPitch = static_cast<uint16_t>(rec[70] | rec[71] << 8);
  // SetRulers also lays out the view, which needs the paper size, so DocInfo must be filled before
  // this.
  SetRulers(rec[72] != 0);
  Buff.PaperOrigin = PaperOrigin();
  Buff.GridPitch = GridPitch;
  CellEditor.SetPaperOrigin(PaperOrigin());
  CellEditor.SetAttr(CurTextAttr);
  UpdateToolbar();
  UpdateStatus();
  SelectFirstInputCell();
}

bool DocumentController::CloseQuery() {
  if (!DocOpen) return true;
  // Text still being typed has to reach the document before it is asked whether it changed.
  CellEditor.Commit();
  Buff.Clear(&Doc);
  // Zero and error codes both let the window close without a question. After a yes the answer is
  // the result of the save, so a failed save keeps the document open.
  if (CdaQueryDocUpdate(&Doc) <= 0) return true;
  switch (AskYesNoCancel(ui_, Caption + "はデータが更新されています。データを保存しますか？")) {
    case Answer::kCancel: return false;
    case Answer::kYes: return SaveDocument(false);
    default: return true;
  }
}

void DocumentController::CloseDocument() {
  if (!DocOpen) return;
  // Commit and Buff.Clear both need the handle, so they come before CdaCloseDoc. With DocOpen at 0
  // a second call returns at once, which lets the destructor call this after an explicit close.
  CellEditor.Commit();
  DocOpen = 0;
  Buff.Clear(&Doc);
  CdaUndoControlEnd(&Doc);
  CdaCloseDoc(&Doc);
}

void DocumentController::end_edit_and_clear() {
  // Used ahead of commands that switch pages or may remove data, so that no selection entry is
  // left naming something that is gone.
  CellEditor.Commit();
  Buff.Clear(&Doc);
}

// ------------------------------------------------------------------- view

PaperLayout DocumentController::LayoutView() {
  int32_t w = 0, h = 0;
  win_.ViewportSize(w, h);
  Layout = ComputeLayout(Zoom, DocInfo.paper_width, DocInfo.paper_height, w, h);
  // Marks and the cell editor are placed with their own copies of the zoom. Changing Zoom without
  // coming through here would leave them at the old scale.
  Buff.Zoom = Zoom;
  CellEditor.SetZoom(Zoom);
  CellEditor.SetBoxOrigin({Layout.left, Layout.top});
  win_.LayoutChanged();
  return Layout;
}

std::string DocumentController::Title() const {
  // The query takes a pointer to a non-const handle, so this const method asks through a copy.
  CdaDoc d = Doc;
  return Caption + (DocOpen && CdaQueryDocUpdate(&d) >= 1 ? kUpdatedMark : "");
}

void DocumentController::PaintPage(shtgfx::Port& port) {
  int32_t w = 0, h = 0;
  pzTomz(Zoom, DocInfo.paper_width, DocInfo.paper_height, &w, &h);
  port.fill_rect(0, 0, w, h, 0xFFFFFF);
  uint32_t pen = port.create_pen(shtgfx::kPsSolid, 1, 0);
  uint32_t old_pen = port.select(pen);
  uint32_t old_brush = port.select(port.null_brush());
  port.rectangle(0, 0, w, h);
  // The old pen and brush go back into the port before the new pen is deleted, so the port never
  // holds a deleted object.
  port.select(old_pen);
  port.select(old_brush);
  port.delete_object(pen);
  // Without a document the page stays an empty white sheet with a frame.
  if (!DocOpen) return;
  const CdaDocInf& i = DocInfo;
  // Size of the area inside the margins: paper 2100 wide with margins of 200 and 150 leaves 1750.
  int32_t aw = i.paper_width - i.margin_right - i.margin_left;
  int32_t ah = i.paper_height - i.margin_bottom - i.margin_top;
  if (GridOn) GDrawGrid(&port, Gfx, Zoom, i.margin_left, i.margin_top, aw, ah, GridPitch);
  if (CentreLineOn) GDrawCenterLine(&port, Gfx, Zoom, i.margin_left, i.margin_top, aw, ah);
  GDrawPaperOffSet(&port, Gfx, Zoom, i.margin_left, i.margin_top, i.paper_width - i.margin_right,
                   i.paper_height - i.margin_bottom);
  GDrawAllDatas(&port, Gfx, FormEdit ? 1 : 0, Zoom, i.margin_left, i.margin_top, &Doc);
  DspHeaderFooter(&port, Gfx, FormEdit ? 1 : 0, &Zoom, &Doc);
  // The marks are drawn last, over the finished page, and into this port. The buffer's own canvas
  // is put back afterwards, since later selection changes draw there.
  shtgfx::Port* canvas = Buff.Canvas;
  Buff.Canvas = &port;
  Buff.DrawMarks(&Doc);
  Buff.Canvas = canvas;
}

void DocumentController::RedrawPage(bool command) {
  // While UpdateLock is set, redraws asked for by commands are dropped; a call with command false
  // still goes through.
  if (UpdateLock >= 1 && command) return;
  win_.SetTitle(Title());
  win_.PageChanged();
}

void DocumentController::EndUpdate() {
  // The lock is set to 0 rather than counted down, so this ends every BeginUpdate before it. It
  // has to be cleared first, or the redraw below would be dropped too.
  UpdateLock = 0;
  RedrawPage(true);
}

void DocumentController::SetCaption(const std::string& text) {
  Caption = text;
  win_.SetTitle(text);
}

void DocumentController::SetGrid(bool on) {
  GridOn = on;
  RedrawPage(true);
}
void DocumentController::SetCentreLine(bool on) {
  CentreLineOn = on;
  RedrawPage(true);
}
void DocumentController::SetGridPitch(uint16_t pitch) {
  GridPitch = pitch;
  // The buffer snaps moves and resizes to its own copy of the pitch, which must match the grid
  // drawn on the page.
  Buff.GridPitch = pitch;
  RedrawPage(true);
}
void DocumentController::SetRulers(bool on) {
  RulersOn = on;
  win_.ShowRulers(on);
  LayoutView();
}

void DocumentController::ZoomView(int32_t kind) {
  CellEditor.Commit();
  if (kind == 1) {
    // The test comes before the step, so a zoom of 1.9 still goes to 2.15.
    if (Zoom < 2.0) Zoom += 0.25;
  } else if (kind == 2 || kind == 3) {
    int32_t w = 0, h = 0, ph = 0, pw = 0;
    win_.ViewportSize(w, h);
    mmToDot(1.0, DocInfo.paper_height, &ph);
    mmToDot(1.0, DocInfo.paper_width, &pw);
    // The page is measured at zoom 1.0 with 100 dots added for a surround. A view of 900 by 600
    // and a page of 800 by 1100 dots give 1.0 across and 0.5 down, and the smaller one is taken so
    // that the whole page fits.
    double fit_h = static_cast<double>(h) / (ph + 100), fit_w = static_cast<double>(w) / (pw + 100);
    double fit = fit_w < fit_h ? fit_w : fit_h;
    if (kind == 3) Zoom = fit;
    else Zoom = Zoom - 0.25 > fit ? Zoom - 0.25 : fit;
  }
  LayoutView();
  RedrawPage(true);
}

void DocumentController::UpdateStatus() {
  if (!DocOpen) return;
  std::string paper;
  PaperSizeName(DocInfo.paper, DocInfo.landscape, paper);
  char buf[96];
  // Paper sizes are held in tenths of a millimetre, so 2100 shows as 210.0.
  std::snprintf(buf, sizeof buf, " %s  %.1f x %.1f mm", paper.c_str(), DocInfo.paper_width / 10.0,
                DocInfo.paper_height / 10.0);
  win_.SetStatus(1, buf);
  std::snprintf(buf, sizeof buf, " %d / %d", CurrentPage(), PageCount());
  win_.SetStatus(2, buf);
  win_.SetStatus(4, "");
}

// ------------------------------------------------------------- attributes

CdaCellAttr DocumentController::CommonTextAttr() {
  // Gives what the selected cells or texts have in common, with differing fields neutralised by
  // MergeCellAttr. When nothing selected has a text attribute, the current one stands in.
  if (Buff.GetCount() > 0) {
    CdaCellAttr a{};
    if (Buff.GetMode() == kModeItems) {
      bool line_found = false, text_found = false;
      CdaLineAttr line{};
      Buff.CommonItemAttributes(&Doc, line_found, a, text_found, line);
      if (text_found) return a;
    } else if (Buff.CommonCellAttributes(&Doc, a)) {
      return a;
    }
  }
  return CurTextAttr;
}

CdaLineAttr DocumentController::CommonLineAttr() {
  // Cells have no line attribute to report, so anything but an item selection falls back to the
  // current one.
  if (Buff.GetMode() == kModeItems && Buff.GetCount() > 0) {
    bool line_found = false, text_found = false;
    CdaLineAttr line{};
    CdaCellAttr a{};
    Buff.CommonItemAttributes(&Doc, line_found, a, text_found, line);
    if (line_found) return line;
  }
  return CurLineAttr;
}

void DocumentController::SetTextAttribute(int32_t n, const CdaCellAttr& from) {
  CdaCellAttr& a = CurTextAttr;
  // The numbers are the ones copy_field uses in the selection buffer, and the two lists must
  // agree. An unknown number returns before anything has changed.
  switch (n) {
    case 0: std::memcpy(a.face, from.face, sizeof a.face); break;
    case 1: a.style = from.style; break;
    case 2: a.direction = from.direction; break;
    case 3: a.h_align = from.h_align; break;
    case 4: a.v_align = from.v_align; break;
    case 5: a.wrap = from.wrap; break;
    case 6: a.size = from.size; break;
    case 7: a.spacing = from.spacing; break;
    case 8: a.margin_top = from.margin_top; break;
    case 9: a.margin_bottom = from.margin_bottom; break;
    case 10: a.margin_left = from.margin_left; break;
    case 11: a.margin_right = from.margin_right; break;
    case 12: a.colour = from.colour; break;
    default: return;
  }
  CdaUndoBlockStart(&Doc);
  // Only field n is copied to existing cells and texts, but the whole of CurTextAttr is passed
  // because a chart cell that cannot be read is written with all of it. With nothing selected,
  // just the current attribute changes.
  Buff.ApplyAttribute(&Doc, n, CurLineAttr, CurTextAttr);
  CdaUndoBlockEnd(&Doc);
  CellEditor.SetAttr(CurTextAttr);
  UpdateToolbar();
  RedrawPage(true);
}

void DocumentController::SetLineAttribute(int32_t n, const CdaLineAttr& from) {
  // Line fields carry on the numbering of the text fields, from 15 to 17.
  if (n == 15) CurLineAttr.kind = from.kind;
  else if (n == 16) CurLineAttr.width = from.width;
  else if (n == 17) CurLineAttr.colour = from.colour;
  else return;
  CdaUndoBlockStart(&Doc);
  Buff.ApplyAttribute(&Doc, n, CurLineAttr, CurTextAttr);
  CdaUndoBlockEnd(&Doc);
  UpdateToolbar();
  RedrawPage(true);
}

// --------------------------------------------------------------- commands

bool DocumentController::SaveDocument(bool save_as) {
  end_edit_and_clear();
  if (save_as || FileName.empty()) {
    ShowErrorMessage(ui_, "この機能は現在開発中です");
    return false;
  }
  // DocInfo is a copy kept here, so it has to go back into the document before the file is
  // written.
  CdaPutDocInf(&Doc, &DocInfo);
  if (int32_t rc = CdaSaveDoc(&Doc, FileName.c_str()); rc != 0) {
    ShowErrorCode(ui_, rc);
    return false;
  }
  // The caption alone, which takes the changed mark out of the title after a successful save.
  win_.SetTitle(Caption);
  return true;
}

void DocumentController::InsertPage(int32_t kind) {
  end_edit_and_clear();
  if (PageCount() >= qor::cda::kMaxPages) {
    ShowErrorMessage(ui_, "ページ数が制限を越えます（最大9999ページ）");
    return;
  }
  // Kinds below 10 go straight to the library; from 10 on, the pages come from the document's
  // form, with kind minus 10 as the offset from the current page.
  if (kind < 10) {
    if (CdaInsertPage(&Doc, kind) != 0) ShowErrorMessage(ui_, "ページ挿入に失敗しました");
  } else if (DocInfo.form[0] == 0) {
    ShowErrorMessage(ui_, "フォームが指定されていません");
    return;
  } else {
    std::string work;
    GetWorkFolder(work);
    work += "WORKFILE.CSF";
    char form[14] = {};
    std::memcpy(form, DocInfo.form, sizeof DocInfo.form);
    CdaDoc other{};
    CdaDocInf inf{};
    bool opened = false;
    // The form is converted into a work file and opened as a second document. opened records
    // whether other holds a handle that must be closed below, whichever check fails later.
    if (CfaConvertToDoc(form, work.c_str()) == 0 && CdaOpenDoc(&other, work.c_str()) == 0) opened = true;
    if (!opened || CdaGetDocInf(&other, &inf) != 0) {
      // All pages of a document share one paper size and orientation, so a form that differs is
      // refused.
      ShowErrorMessage(ui_, "ﾌｫｰﾑの読み込みに失敗しました");
    } else if (inf.paper != DocInfo.paper || inf.landscape != DocInfo.landscape) {
      ShowErrorMessage(ui_, "用紙ｻｲｽﾞが変更されている為、挿入できません");
    } else {
      int32_t c = CurrentPage(), n = PageCount();
      if (CdaConcatDoc(&Doc, &other) != 0) {
        ShowErrorMessage(ui_, "挿入に失敗しました");
      } else {
        // The joined pages arrive at the end and are then moved. With page 3 of 5 current, kind 11
        // and a form of one page, page 6 is moved to 4.
        int32_t to = c + (kind - 10), count = PageCount();
        for (int32_t p = n + 1; p <= count; ++p) CdaMovePage(&Doc, p, to);
        CdaPutCurPage(&Doc, std::min(std::max(to, 1), count));
      }
    }
    // Both clean-up steps run on success and on failure, and the file is closed before it is
    // removed.
    if (opened) CdaCloseDoc(&other);
    remove_suite_file(work);
  }
  UpdateStatus();
  RedrawPage(true);
}

void DocumentController::DeletePage() {
  end_edit_and_clear();
  ui_.beep();
  if (!AskYesNo(ui_, false, "現在のページを削除します")) return;
  CdaDeletePage(&Doc);
  // A document is not left without pages: deleting the last one brings in a new page.
  if (PageCount() == 0) InsertPage(0);
  // Read again after the change, since deleting the last page leaves the current number one too
  // high.
  int32_t p = CurrentPage(), n = PageCount();
  if (p > n) CdaPutCurPage(&Doc, n);
  else if (p <= 0) CdaPutCurPage(&Doc, 1);
  UpdateStatus();
  RedrawPage(true);
}

void DocumentController::GoToPage(int32_t kind) {
  int32_t p = CurrentPage(), n = PageCount(), to = p;
  if (kind == 0 && p > 1) to = p - 1;
  else if (kind == 1 && p < n) to = p + 1;
  else if (kind == 2) to = 1;
  else if (kind == 3) to = n;
  // At either end of the document the target equals the current page, and the command leaves the
  // edit and the selection alone.
  if (to == p) return;
  end_edit_and_clear();
  CdaPutCurPage(&Doc, to);
  RedrawPage(true);
  UpdateStatus();
}

void DocumentController::EditPages() {
  end_edit_and_clear();
  // The model works on the open document itself, so the page and the status are refreshed whatever
  // the dialog returns.
  PageEditModel m(&Doc, ui_);
  m.Show();
  win_.RunPageEdit(m);
  RedrawPage(true);
  UpdateStatus();
}

void DocumentController::JumpToPage() {
  end_edit_and_clear();
  PageSetModel m;
  m.SetPageCount(PageCount());
  m.SetCurrentPage(CurrentPage());
  if (!win_.RunPageSet(m)) return;
  CdaPutCurPage(&Doc, m.GetPage());
  RedrawPage(true);
  UpdateStatus();
}

void DocumentController::PaperSettings() {
  end_edit_and_clear();
  char name[41] = {};
  // Read afresh, so the dialog starts from what the document holds.
  CdaGetDocInf2(&Doc, &DocInfo, name);
  PaperModel m;
  m.Caption = Caption;
  m.DocName = name;
  // These fixed fields may be filled without a terminator, so the length is bounded by the field
  // size.
  m.FormName = std::string(DocInfo.form, strnlen(DocInfo.form, sizeof DocInfo.form));
  m.SetTitle(std::string(DocInfo.title, strnlen(DocInfo.title, sizeof DocInfo.title)));
  m.SetPaperKind(DocInfo.paper);
  m.Landscape = DocInfo.landscape != 0;
  m.SetDirection(DocInfo.writing_order);
  m.Booklet = DocInfo.booklet != 0;
  m.SetMargin(PaperModel::kTop, DocInfo.margin_top);
  m.SetMargin(PaperModel::kBottom, DocInfo.margin_bottom);
  m.SetMargin(PaperModel::kLeft, DocInfo.margin_left);
  m.SetMargin(PaperModel::kRight, DocInfo.margin_right);
  if (!win_.RunPaper(m)) return;
  SetCaption(m.Caption);
  std::memset(DocInfo.title, 0, sizeof DocInfo.title);
  // The field was zeroed and one byte is held back, so a title that is too long is cut and still
  // ends in a zero.
  std::memcpy(DocInfo.title, m.Title.data(), std::min(m.Title.size(), sizeof DocInfo.title - 1));
  DocInfo.paper = static_cast<uint8_t>(m.GetPaperKind());
  DocInfo.landscape = m.Landscape ? 1 : 0;
  DocInfo.writing_order = static_cast<uint8_t>(m.Direction);
  uint16_t pw = 0, ph = 0;
  // Width and height are not entered by hand; they follow from the paper kind and the orientation.
  PaperSizeDims(DocInfo.paper, DocInfo.landscape, pw, ph);
  DocInfo.paper_width = pw;
  DocInfo.paper_height = ph;
  DocInfo.booklet = m.Booklet ? 1 : 0;
  DocInfo.margin_top = m.GetMargin(PaperModel::kTop);
  DocInfo.margin_bottom = m.GetMargin(PaperModel::kBottom);
  DocInfo.margin_left = m.GetMargin(PaperModel::kLeft);
  DocInfo.margin_right = m.GetMargin(PaperModel::kRight);
  CdaPutDocInf(&Doc, &DocInfo);
  // The origin follows from the margins, so the copies in the buffer and the cell editor are
  // renewed before the layout is redone.
  Buff.PaperOrigin = PaperOrigin();
  CellEditor.SetPaperOrigin(PaperOrigin());
  UpdateToolbar();
  BeginUpdate();
  LayoutView();
  UpdateStatus();
  EndUpdate();
}

void DocumentController::HeaderFooter() {
  CdaHeaderFooter hf{};
  if (CdaGetDocHeaderFooter(&Doc, &hf) != 0) {
    // Rebuilt from zero, as the failed read may have filled part of the record. These defaults
    // reach the document only if the dialog is accepted.
    hf = CdaHeaderFooter{};
    hf.header_distance = 130;
    hf.footer_distance = 100;
    for (CdaHfFont* f : {&hf.title_font, &hf.subtitle_font, &hf.page_font, &hf.date_font}) {
      std::strcpy(f->face, "ＭＳ 明朝");
      f->style = 0;
      f->size = 100;
      f->colour = 0;
    }
    hf.subtitle_h = 2;
    hf.subtitle_v = 1;
    hf.first_page = 1;
    hf.page_h = 1;
    hf.page_v = 3;
    hf.date_h = 2;
    hf.date_v = 0;
  }
  int32_t y = 0, mo = 0, d = 0;
  win_.Today(y, mo, d);
  HeaderFooterModel m(y, mo, d);
  m.SetRecord(hf);
  if (!win_.RunHeaderFooter(m)) return;
  hf = m.GetRecord();
  CdaPutDocHeaderFooter(&Doc, &hf);
  RedrawPage(true);
}

void DocumentController::TextFormat() {
  CellEditor.Commit();
  // The dialog is meant for the selection: CurTextAttr is borrowed to carry the common attributes
  // and put back at the end, so the settings for new text stay as they were.
  CdaCellAttr kept = CurTextAttr;
  CurTextAttr = CommonTextAttr();
  TextFormatModel m;
  m.LoadInstalledFaces();
  m.Load(CurTextAttr);
  if (win_.RunTextFormat(m, &Doc)) {
    // A separate copy is needed because SetTextAttribute writes to CurTextAttr while it reads from
    // its argument.
    CdaCellAttr a = CurTextAttr;
    m.Store(a);
    // Each of the thirteen fields would redraw the page; the lock leaves one redraw at the end.
    BeginUpdate();
    for (int32_t n : {0, 1, 6, 12, 2, 7, 3, 4, 5, 8, 9, 10, 11}) SetTextAttribute(n, a);
    EndUpdate();
  }
  CurTextAttr = kept;
  CellEditor.SetAttr(CurTextAttr);
}

void DocumentController::LineColour() {
  CellEditor.Commit();
  // SetLineAttribute opens a block of its own inside this one, so a changed colour table and the
  // new line colour belong to one outer block.
  CdaUndoBlockStart(&Doc);
  ColourPickModel m;
  uint32_t table[16] = {};
  if (CdaGetDocCColor(&Doc, table) == 0) m.LoadTable(table);
  m.Preselect(CurLineAttr.colour);
  if (win_.RunColourPick(m)) {
    // The document's table is written only when it was edited, so picking a colour alone does not
    // touch it.
    if (m.Changed) {
      m.StoreTable(table);
      CdaPutDocCColor(&Doc, table);
    }
    CdaLineAttr l = CurLineAttr;
    l.colour = m.SelectedColour();
    SetLineAttribute(17, l);
  }
  CdaUndoBlockEnd(&Doc);
}

bool DocumentController::reference_cell(bool by_column, uint16_t& chart, int32_t& number) {
  int32_t n = Buff.GetCount();
  if (Buff.GetMode() != kModeCells || n == 0) return false;
  // All entries must lie in one chart and start at the same row or column. Ranges over columns 2
  // to 4 and 2 to 3 agree on column 2. The outputs may be set even when the answer is false, so
  // the caller must test the result first.
  for (int32_t i = 1; i <= n; ++i) {
    SelEntry e = Buff.GetEntry(i, true);
    int32_t v = by_column ? e.Col1 : e.Row1;
    if (kind_of(e.DataId) != kCdaChart) return false;
    if (i == 1) chart = e.DataId, number = v;
    else if (e.DataId != chart || v != number) return false;
  }
  return true;
}

void DocumentController::InsertRowCol(bool by_column) {
  CellEditor.Commit();
  CdaUndoBlockStart(&Doc);
  uint16_t chart = 0;
  int32_t number = 0;
  if (!reference_cell(by_column, chart, number)) {
    ShowErrorMessage(ui_, "基準となるセルを選択して下さい");
  } else {
    CdaChartInf ci{};
    CdaGetChartInf(&Doc, chart, &ci);
    // One limit serves both rows and columns.
    if ((by_column ? ci.columns : ci.rows) >= qor::cda::kMaxRows) {
      ShowErrorMessage(ui_, by_column ? "これ以上列を増やせません" : "これ以上行を増やせません");
    } else {
      uint16_t size = 0;
      // The comma reads the size of the reference row or column first, and the new one is then
      // inserted with that size.
      int32_t rc = by_column ? (CdaGetChartCWidth(&Doc, chart, number, &size),
                                CdaInsertChartC(&Doc, chart, 0, number, size))
                             : (CdaGetChartRHight(&Doc, chart, number, &size),
                                CdaInsertChartR(&Doc, chart, 0, number, size));
      if (rc != 0) ShowErrorMessage(ui_, by_column ? "列挿入に失敗しました" : "行挿入に失敗しました");
    }
  }
  CdaUndoBlockEnd(&Doc);
  // Inserting shifts the numbers behind it, so the entries can no longer be relied on to name the
  // same cells.
  Buff.Clear(&Doc);
  RedrawPage(true);
}

void DocumentController::DeleteRowCol(bool by_column) {
  CellEditor.Commit();
  if (!HasChartCells()) return;
  Buff.SortCells(by_column);
  CdaUndoBlockStart(&Doc);
  // Rows or columns already deleted from the current chart, by the numbers they had before the
  // command. Overlapping ranges therefore delete a row once.
  std::bitset<128> done;
  uint16_t chart = 0;
  for (int32_t i = Buff.GetCount(); i >= 1; --i) {
    SelEntry e = Buff.GetEntry(i, true);
    // Takes the entry out and its mark off while the cells are still there. Counting down keeps
    // the indexes of the remaining entries valid.
    Buff.Toggle(&Doc, kModeCells, e);
    if (kind_of(e.DataId) != kCdaChart) continue;
    if (e.DataId != chart) done.reset(), chart = e.DataId;
    int32_t r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    ChartCellSpan(&Doc, e.DataId, e.Row1, e.Col1, e.Row2 ? e.Row2 : e.Row1, e.Col2 ? e.Col2 : e.Col1, r1, c1, r2,
                  c2);
    int32_t from = by_column ? c1 : r1, to = by_column ? c2 : r2;
    for (int32_t k = to; k >= from; --k) {
      if (k < 0 || k > 127 || done[k]) continue;
      // Numbers above a deleted one moved down; the set keeps the
      // numbers as the command saw them.
      int32_t shift = 0;
      // With row 2 already gone, original row 5 is now row 4. The rows of the current entry are
      // marked only after its loop, because deleting from the highest down moves none of those
      // still to come.
      for (int32_t j = 0; j < k; ++j) shift += done[j] ? 1 : 0;
      if (by_column) CdaDeleteChartC(&Doc, e.DataId, k - shift);
      else CdaDeleteChartR(&Doc, e.DataId, k - shift);
    }
    for (int32_t k = std::max(from, 0); k <= std::min(to, 127); ++k) done[k] = true;
    CdaChartInf ci{};
    // A chart that has lost its last row or column is removed from the page as a whole.
    if (CdaGetChartInf(&Doc, e.DataId, &ci) == 0 && (ci.rows == 0 || ci.columns == 0))
      CdaDeletePageData(&Doc, e.DataId);
  }
  CdaUndoBlockEnd(&Doc);
  RedrawPage(true);
}

void DocumentController::SetRowColSize(bool by_column) {
  CellEditor.Commit();
  if (!HasChartCells()) return;
  SelEntry first{};
  // The dialog opens with the size at the first chart entry; HasChartCells has made sure there is
  // one.
  for (int32_t i = 1; i <= Buff.GetCount(); ++i) {
    first = Buff.GetEntry(i, true);
    if (kind_of(first.DataId) == kCdaChart) break;
  }
  LengthModel m(by_column ? LengthModel::kColumnWidth : LengthModel::kRowHeight);
  uint16_t v = 0;
  if (by_column) CdaGetChartCWidth(&Doc, first.DataId, first.Col1, &v);
  else CdaGetChartRHight(&Doc, first.DataId, first.Row1, &v);
  m.SetValue(v);
  if (!win_.RunLength(m)) return;
  v = m.GetValue();
  CdaUndoBlockStart(&Doc);
  for (int32_t i = 1; i <= Buff.GetCount(); ++i) {
    SelEntry e = Buff.GetEntry(i, true);
    if (kind_of(e.DataId) != kCdaChart) continue;
    int32_t r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    // A second corner of 0 means a single cell, so the first corner is used for both ends.
    ChartCellSpan(&Doc, e.DataId, e.Row1, e.Col1, e.Row2 ? e.Row2 : e.Row1, e.Col2 ? e.Col2 : e.Col1, r1, c1, r2,
                  c2);
    if (by_column)
      for (int32_t c = c1; c <= c2; ++c) CdaPutChartCWidth(&Doc, e.DataId, c, v);
    else
      for (int32_t r = r1; r <= r2; ++r) CdaPutChartRHight(&Doc, e.DataId, r, v);
  }
  CdaUndoBlockEnd(&Doc);
  RedrawPage(true);
}

void DocumentController::ChangeOrder(bool to_back) {
  CdaUndoBlockStart(&Doc);
  for (int32_t i = 1; i <= Buff.GetCount(); ++i) {
    uint16_t ref = Buff.GetEntry(i, false).DataId;
    // Sending to the back is the library's move to the top, and bringing to the front its move to
    // the bottom. The names run against each other, so take care not to swap them.
    if (to_back) CdaMoveTopPageData(&Doc, ref);
    else CdaMoveBottomPageData(&Doc, ref);
  }
  CdaUndoBlockEnd(&Doc);
  Buff.Clear(&Doc);
  RedrawPage(true);
}

void DocumentController::EditCommand(int32_t kind) {
  CellEditor.Commit();
  ClipWindow cw;
  cw.doc = &Doc;
  cw.edit = &Buff;
  cw.clip = clip_;
  cw.gfx = Gfx;
  cw.cell_template = CurTextAttr;
  // Copying comes before the deletion further down, because kind 0 does both. Kind 10 deletes
  // without touching the clipboard.
  if ((kind == 0 || kind == 1) && clip_) {
    if (Buff.GetMode() == kModeItems) CopyItems(cw);
    else CopyCellText(cw);
  }
  CdaUndoBlockStart(&Doc);
  if (kind == 0 || kind == 10) {
    Buff.DeleteSelected(&Doc);
  } else if (kind == 2 && clip_) {
    int32_t k = ClipboardPasteKind(cw);
    if (k == 1 && Buff.GetMode() == kModeCells && Buff.GetCount() > 0) {
      // The normalised entry gives the upper left cell, from which the pasted text spreads right
      // and down.
      SelEntry e = Buff.GetEntry(1, true);
      PasteCellText(cw, e.DataId, e.Row1, e.Col1);
    } else if (k == 2) {
      PasteItems(cw, 0, 0);
    }
  }
  CdaUndoBlockEnd(&Doc);
  RedrawPage(true);
  UpdateToolbar();
}

void DocumentController::UndoRedo(bool redo) {
  // Undo and redo can remove what the selection names, so it is dropped first.
  end_edit_and_clear();
  if (redo) CdaRedo(&Doc);
  else CdaUndo(&Doc);
  RedrawPage(true);
}

void DocumentController::SelectFirstInputCell() {
  uint16_t ref = 0;
  // The walk starts from reference 0. A chart without a suitable cell is passed over, and a free
  // cell is taken with row and column 0. If nothing on the page fits, the selection stays as it
  // is.
  while (CdaNextPageData(&Doc, &ref) == 0) {
    int32_t row = 0, col = 0;
    if (kind_of(ref) == kCdaFreeCell ||
        (kind_of(ref) == kCdaChart && CdaChartNextCell(&Doc, CellFlag(), ref, &row, &col) == 0)) {
      Buff.Clear(&Doc);
      Buff.Select(&Doc, kModeCells, SelEntry{ref, static_cast<uint16_t>(row), static_cast<uint16_t>(col), 0, 0});
      return;
    }
  }
}

void DocumentController::EnterToolMode(uint8_t mode) {
  ToolMode = mode;
  const char* prompt = "";
  switch (mode) {
    case kToolChart: prompt = "．．．表の範囲を指示して下さい"; break;
    case kToolRuleDraw:
    case kToolRuleErase: prompt = "．．．表の罫線をなぞって下さい"; break;
    case kToolFreeCell: prompt = "．．．フリーセルの範囲を指示して下さい"; break;
    case kToolText: prompt = "．．．テキスト配置位置を指示して下さい"; break;
    case kToolLine: prompt = "．．．線分の始点、終点を指示して下さい"; break;
    case kToolRect: prompt = "．．．矩形の範囲を指示して下さい"; break;
    default: break;
  }
  ShowPrompt(prompt);
  if (mode != kToolSelect) {
    // The selection goes before SetLineAttribute is called, so the kind changes for new lines and
    // not for an item that happened to be selected.
    end_edit_and_clear();
    // Line kinds 0 and 10 are replaced by 1 before a line or rectangle is drawn.
    if ((mode == kToolLine || mode == kToolRect) && (CurLineAttr.kind == 0 || CurLineAttr.kind == 10)) {
      CdaLineAttr l = CurLineAttr;
      l.kind = 1;
      SetLineAttribute(15, l);
    }
  }
  UpdateToolbar();
}

void DocumentController::EndOneShotTool() {
  // The rule tools and mode 9 stay active after use, the others fall back to selecting. The test
  // for kToolSelect avoids entering it again for nothing.
  if (ToolMode != kToolRuleDraw && ToolMode != kToolRuleErase && ToolMode != 9 && ToolMode != kToolSelect)
    EnterToolMode(kToolSelect);
}

// ---------------------------------------------------------------- queries

bool DocumentController::HasChartCells() {
  if (Buff.GetMode() != kModeCells) return false;
  for (int32_t i = 1; i <= Buff.GetCount(); ++i)
    if (kind_of(Buff.GetEntry(i, false).DataId) == kCdaChart) return true;
  return false;
}

int32_t DocumentController::SelectionKind() {
  // An open cell edit counts as no selection, whatever the buffer holds.
  if (CellEditor.Editing || Buff.GetCount() == 0) return 0;
  return Buff.GetMode() == kModeCells ? 1 : 2;
}

int32_t DocumentController::PageCount() {
  int32_t n = 0;
  // Like the three queries below, gives 0 both with no document and when the call fails.
  return DocOpen && CdaGetPageCount(&Doc, &n) == 0 ? n : 0;
}
int32_t DocumentController::CurrentPage() {
  int32_t n = 0;
  return DocOpen && CdaGetCurPage(&Doc, &n) == 0 ? n : 0;
}
int32_t DocumentController::UndoCount() {
  int32_t n = 0;
  return DocOpen && CdaUndoCount(&Doc, &n) == 0 ? n : 0;
}
int32_t DocumentController::RedoCount() {
  int32_t n = 0;
  return DocOpen && CdaRedoCount(&Doc, &n) == 0 ? n : 0;
}
bool DocumentController::Updated() { return DocOpen && CdaQueryDocUpdate(&Doc) >= 1; }

}  // namespace shted
