// The main window's commands that run a dialog of their own over the
// active document: open and load from the result binder, pictures, the
// picture size, the print dialog and both printing roads.
#include <QFileDialog>
#include <QMdiArea>
#include <filesystem>

#include "main_window.h"
#include "program_dialogs.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "shteditr_core/support.h"
#include "shteditr_qt/dialogs.h"
#include "winspool/winspool.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/units.h"
#include "y4shtgfx/y4shtgfx.h"

namespace shteditr {

using shtedqt::from_qt;

namespace {

// A host path inside one of the workspace's drives as a suite path
// ("B:\DIR\FILE.BMP"); empty for a path outside them.
std::string suite_path_of(const std::filesystem::path& host) {
  // Both sides of the comparison go through weakly_canonical, which resolves links and accepts a
  // tail that does not exist, so a link into a drive still matches that drive's root.
  const std::filesystem::path abs = std::filesystem::weakly_canonical(host);
  for (char d = 'A'; d <= 'Z'; ++d) {
    const std::filesystem::path root = qor::Workspace::drive_root(d);
    if (root.empty() || !std::filesystem::exists(root)) continue;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root);
    const std::filesystem::path rel = abs.lexically_relative(base);
    // An empty result or a leading ".." means the path lies outside this drive. With drive B
    // rooted at /w/b, /w/b/PIC/X.BMP gives PIC/X.BMP and ends as "B:\PIC\X.BMP".
    if (rel.empty() || *rel.begin() == "..") continue;
    std::string out = std::string(1, d) + ":";
    for (const auto& part : rel) {
      if (part == ".") continue;
      std::string cp;
      // A part that code page 932 cannot express makes the whole result empty, so the caller
      // treats it like a path outside the drives.
      if (!qor::utf8_to_cp932(part.string(), cp)) return {};
      out += "\\" + cp;
    }
    return out;
  }
  return {};
}

}  // namespace

void MainWindow::OpenFromBinder() {
  SetToolMode(shted::kToolSelect);
  // The document limit is checked before the dialog, so the user does not choose a sheet that
  // could not be opened.
  if (area_->subWindowList().size() >= shted::kMaxDocuments) {
    shted::ShowErrorMessage(*ui_, from_qt(QStringLiteral("一度に作業できる帳票は５枚までです")));
    return;
  }
  // The one binder_ object serves opening, loading and pictures, so the mode has to be set before
  // each dialog is built on it.
  binder_.SetMode(shted::kBinderOpen);
  BinderDialog d(binder_, *ui_, this);
  if (d.exec() != QDialog::Accepted) return;
  OpenDocument(binder_.ChosenPath(), binder_.ChosenName());
}

void MainWindow::LoadFromBinder() {
  EditorWindow* w = active();
  if (!w) return;
  binder_.SetMode(shted::kBinderLoad);
  BinderDialog d(binder_, *ui_, this);
  if (d.exec() != QDialog::Accepted) return;
  shted::DocumentController& c = w->controller();
  // The chosen document is opened beside the active one and appended to it. Once the open has
  // succeeded, each outcome below runs down to the CdaCloseDoc at the end; a failed open returns
  // before it.
  CdaDoc other{};
  if (const int32_t r = CdaOpenDoc(&other, binder_.ChosenPath().c_str()); r != 0) {
    shted::ShowErrorCode(*ui_, r);
    return;
  }
  CdaDocInf inf{}, mine{};
  CdaGetDocInf(&other, &inf);
  CdaGetDocInf(&c.Doc, &mine);
  // Paper and orientation must both match before the pages are joined; a mismatch leaves the
  // active document as it was.
  if (inf.paper != mine.paper || inf.landscape != mine.landscape) {
    shted::ShowErrorMessage(*ui_, from_qt(QStringLiteral("用紙サイズ･方向が違います")));
  } else if (CdaConcatDoc(&c.Doc, &other) != 0) {
    shted::ShowErrorMessage(*ui_, from_qt(QStringLiteral("読み込みに失敗しました")));
  } else {
    // 3 is the number that PageBottomButton sends, so the view goes to the last page.
    c.GoToPage(3);
    c.UpdateToolbar();
    c.UpdateStatus();
  }
  CdaCloseDoc(&other);
  UpdateSelectionCommands();
}

// source is 1 for the binder and 2 for the cabinet; any other value opens the plain file dialog
// (the menu sends 3). Each road ends with a suite path in path or returns with nothing inserted.
void MainWindow::InsertPictureFrom(int32_t source) {
  EditorWindow* w = active();
  if (!w) return;
  SetToolMode(shted::kToolSelect);
  std::string path;
  if (source == 1) {
    binder_.SetMode(shted::kBinderPicture);
    BinderDialog d(binder_, *ui_, this);
    if (d.exec() != QDialog::Accepted) return;
    path = binder_.ChosenPath();
  } else if (source == 2) {
    if (!cabinet_.CabinetSelect(*ui_, this, path)) return;
  } else {
    const QString start = QString::fromStdString(qor::Workspace::drive_root('B').string());
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("図形ファイル選択(汎用）"), start,
                                                      QStringLiteral("挿入可能なﾌｧｲﾙ (*.0* *.bmp *.emf *.wmf *.tif *.jpg)"));
    if (file.isEmpty()) return;
    // The file dialog answers a host path while InsertPicture is given a suite path, so a file
    // outside the workspace's drives is refused here.
    path = suite_path_of(file.toStdString());
    if (path.empty()) {
      shted::ShowErrorMessage(*ui_, from_qt(QStringLiteral("図形データの読み込みに失敗しました")));
      return;
    }
  }
  shted::DocumentController& c = w->controller();
  uint16_t entry = 0;
  shted::InsertPicture(&c.Doc, c.Gfx, *ui_, path, entry);
  c.RedrawPage(true);
  UpdateSelectionCommands();
}

// Works on a selection of kind 2 and offers the size dialog for the first picture in it whose
// figure record can be read. Selection entries count from 1.
void MainWindow::PictureSize() {
  EditorWindow* w = active();
  if (!w) return;
  shted::DocumentController& c = w->controller();
  if (c.SelectionKind() != 2) return;
  for (int32_t i = 1; i <= c.Buff.GetCount(); ++i) {
    const uint16_t entry = c.Buff.GetEntry(i, false).DataId;
    if ((entry & 0xFF) != kCdaPicture) continue;
    CdaInsFigureRec rec{};
    char full[256] = {};
    if (CdaGetInsFigure(&c.Doc, entry, &rec, full) != 0) continue;
    // The current size comes from the rectangle's edges and the limit is ten times the natural
    // size: a natural height of 500 with top 1000 and bottom 1250 shows 250 and allows up to 5000.
    shted::SizeModel m;
    m.SetBaseHeight(rec.natural_height);
    m.SetBaseWidth(rec.natural_width);
    m.SetHeight(rec.bottom - rec.top);
    m.SetWidth(rec.right - rec.left);
    m.SetMaxHeight(rec.natural_height * 10);
    m.SetMaxWidth(rec.natural_width * 10);
    m.Show();
    shtedqt::SizeDialog d(m, this);
    if (d.exec() == QDialog::Accepted) {
      shted::ResizePicture(&c.Doc, entry, m.GetHeight(), m.GetWidth());
      c.RedrawPage(true);
    }
    // One picture is handled per command, also when the dialog was cancelled.
    break;
  }
  UpdateSelectionCommands();
}

void MainWindow::Print() {
  EditorWindow* w = active();
  if (!w) return;
  SetToolMode(shted::kToolSelect);
  shted::DocumentController& c = w->controller();
  CdaDocInf kept{};
  // The info read here fills the dialog's paper and orientation and later supplies the margins for
  // the Windows road.
  CdaGetDocInf(&c.Doc, &kept);
  shted::TTqdPrintDlg& d = *print_;
  const int32_t pages = c.PageCount(), current = c.CurrentPage();
  d.SetRangeKind(shted::kRangeAll);
  d.CurrentPage = current;
  d.SetPageCount(pages);
  d.SetRangeEnd(pages);
  d.SetRangeStart(1);
  d.SetPaper(kept.paper);
  d.SetOrientation(kept.landscape);
  PrintDialog dlg(d, this);
  if (dlg.exec() != QDialog::Accepted) return;

  if (!d.IsWindowsPrinter()) {
    std::string work;
    shted::GetWorkFolder(work);
    const std::string copy = work + "PRINTWK.CSF";
    // The document is saved under a work name and PrintTqd gets that copy, so the pages include
    // edits not yet saved to the document's own file.
    if (const int32_t r = CdaSaveDoc(&c.Doc, copy.c_str()); r != 0) {
      shted::ShowErrorCode(*ui_, r);
      return;
    }
    const int32_t r = d.PrintTqd(copy, c.Caption);
    std::error_code ec;
    // The copy is removed whether or not the printing worked; the error_code form keeps a failed
    // removal from throwing.
    std::filesystem::remove(qor::host_path(copy).path, ec);
    CdaPutDocInf(&c.Doc, &kept);
    if (r != 0) shted::ShowErrorMessage(*ui_, from_qt(QStringLiteral("印刷に失敗しました")));
    return;
  }

  // The Windows road: the pages drawn by the sheet graphics on the
  // printer's surface at the printer's resolution.
  WspDc* dc = d.Win.PrinterDC(*ui_);
  if (!dc) return;  // "OpenPrinter Error[...]" was shown
  // Printer dots per screen dot: 600 dpi on paper against 96 on the screen gives 6.25.
  const double zoom = double(WspGetDeviceCaps(dc, WSP_LOGPIXELSY)) / double(SHTGFX_ScreenDpi());
  int32_t off_x = 0, off_y = 0;
  DotTomm(zoom, WspGetDeviceCaps(dc, WSP_PHYSICALOFFSETX), &off_x);
  DotTomm(zoom, WspGetDeviceCaps(dc, WSP_PHYSICALOFFSETY), &off_y);
  // The printer's surface starts at its printable area, not at the paper's edge, so that offset is
  // taken off the margins. A margin of 200 with an offset of 42 draws from 158.
  const int32_t x = kept.margin_left - off_x, y = kept.margin_top - off_y;
  int32_t first = 1, last = pages;
  if (d.RangeKind() == shted::kRangeCurrent) first = last = current;
  if (d.RangeKind() == shted::kRangeSome) first = d.RangeStart(), last = d.RangeEnd();
  GfxContext* g = nullptr;
  if (SHTGFX_Init(&g) != 0) return;
  if (d.Win.StartDoc(*ui_, c.Caption)) {
    bool ok = true;
    // ok carries the first failure out of the loop: it stops further pages and then decides
    // between EndDoc and Abort.
    for (int32_t p = first; ok && p <= last; ++p) {
      ok = d.Win.StartPage();
      if (!ok) break;
      // Drawing goes by the document's current page, so the loop moves it; after the loop it is
      // put back to the page the user was on and the view is redrawn.
      CdaPutCurPage(&c.Doc, p);
      if (SHTDC pdc = SHTGFX_SurfaceDC(WspSurface(dc))) {
        GPrnAllDatas(pdc, g, 0, zoom, x, y, &c.Doc);
        SHTGFX_DeleteDC(pdc);
      }
      ok = d.Win.EndPage();
    }
    if (ok)
      ok = d.Win.EndDoc();
    else
      d.Win.Abort();
    if (!ok) shted::ShowErrorMessage(*ui_, from_qt(QStringLiteral("印刷に失敗しました")));
  }
  SHTGFX_Term(g);
  CdaPutCurPage(&c.Doc, current);
  c.RedrawPage(true);
}

}  // namespace shteditr
