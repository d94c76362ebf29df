// The Windows road of printing: a printer of winspool, its DEVMODE with the
// document's paper and orientation, the device context and the job.
#include "shteditr_core/print.h"

namespace shted {

void TWinDriverPrint::Release() {
  if (dc_ != nullptr) WspDeleteDC(dc_);
  dc_ = nullptr;
  prepared_ = false;
  changed_ = false;
  dm_ = WspDevMode{};
}

bool TWinDriverPrint::SetPrinter(const std::string& name) {
  char port[256];
  if (WspGetPrinterPort(name.c_str(), port, sizeof port) != 0) return false;
  if (name != printer_) {
    Release();
    printer_ = name;
  }
  return true;
}

void TWinDriverPrint::SetPaper(int32_t kind) {
  if (kind != paper_) Release();
  paper_ = kind;
}

void TWinDriverPrint::SetOrientation(int32_t orientation) {
  if ((orientation != 0) != (orientation_ != 0)) Release();
  orientation_ = orientation;
}

bool TWinDriverPrint::Prepare(UiPort& ui) {
  if (prepared_) return true;
  if (printer_.empty() || WspGetDefaultDevMode(printer_.c_str(), &dm_) != 0) {
    ui.message_box("OpenPrinter Error[" + printer_ + "]", BoxKind::kError, Buttons::kOk);
    return false;
  }
  dm_.orientation = orientation_ != 0 ? WSP_LANDSCAPE : WSP_PORTRAIT;
  dm_.fields |= WSP_DM_ORIENTATION;
  WspSetSheetPaper(&dm_, paper_);
  prepared_ = true;
  changed_ = true;
  return true;
}

WspDc* TWinDriverPrint::PrinterDC(UiPort& ui) {
  if (!Prepare(ui)) return nullptr;
  if (dc_ != nullptr && changed_) {
    // A DEVMODE that changed makes the context again.
    WspDeleteDC(dc_);
    dc_ = nullptr;
  }
  if (dc_ == nullptr) dc_ = WspCreateDC("WINSPOOL", printer_.c_str(), &dm_);
  changed_ = false;
  return dc_;
}

bool TWinDriverPrint::StartDoc(UiPort& ui, const std::string& name, const std::string& output) {
  WspDc* dc = PrinterDC(ui);
  if (dc == nullptr) return false;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (WspStartDoc(dc, name.c_str(), output.empty() ? nullptr : output.c_str()) > 0) return true;
    ui.message_box("StartDoc:SP_ERROR", BoxKind::kError, Buttons::kOk);
  }
  return false;
}

bool TWinDriverPrint::StartPage() { return dc_ != nullptr && WspStartPage(dc_) > 0; }
bool TWinDriverPrint::EndPage() { return dc_ != nullptr && WspEndPage(dc_) > 0; }
bool TWinDriverPrint::EndDoc() { return dc_ != nullptr && WspEndDoc(dc_) > 0; }

void TWinDriverPrint::Abort() {
  if (dc_ != nullptr) WspAbortDoc(dc_);
}

}  // namespace shted
