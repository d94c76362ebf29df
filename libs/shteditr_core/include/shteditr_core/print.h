// Printing a document: the print dialog's model (the printers of the
// print system, from the outside library y1sport loaded by name, and the
// Windows-side printers of winspool in one list; the page range), the
// Windows road (TWinDriverPrint: printer, DEVMODE, device context and job)
// and the print-system road (the job file "TQDCAL.TXT" and the output
// program tqdmetra, run and waited for).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shteditr_core/numedit.h"
#include "shteditr_core/ports.h"
#include "winspool/winspool.h"

namespace shted {

// The print system's printer service. Each call loads y1sport on first
// use; without the library or the routine the fallback of each call
// answers (no printers, every Windows printer offered).
class PrinterService {
 public:
  PrinterService() = default;
  explicit PrinterService(std::string library) : library_(std::move(library)) {}
  ~PrinterService();
  PrinterService(const PrinterService&) = delete;
  PrinterService& operator=(const PrinterService&) = delete;

  int32_t Count();
  void ListStart();
  void ListEnd();
  // 0 when printer `i` (from 1) was read into `name`.
  int32_t Name(int32_t i, std::string& name);
  // 0 when the current printer of kind 2 was read.
  int32_t Current(std::string& name);
  // Non-zero when the printer's record (kind 1) was read: its flag at 4
  // (1: not listed) and its kind at 8.
  int32_t Info(const std::string& name, int32_t& hidden, int32_t& kind);
  // Whether a Windows printer may be offered beside the print system's.
  bool Offer(const std::string& name);
  bool Loaded();

 private:
  void* sym(const char* name);
  std::string library_ = "liby1sport.so";
  void* handle_ = nullptr;
  bool tried_ = false;
};

// The Windows road: one printer with its DEVMODE and device context.
class TWinDriverPrint {
 public:
  ~TWinDriverPrint() { Release(); }
  // Only Windows printers are taken; another printer, paper kind or
  // orientation first releases the DEVMODE and the device context.
  bool SetPrinter(const std::string& name);
  void SetPaper(int32_t kind);
  void SetOrientation(int32_t orientation);
  const std::string& Printer() const { return printer_; }
  // Opens the printer and makes its DEVMODE (once per printer); a printer
  // that cannot be opened shows "OpenPrinter Error[name]" and gives false.
  bool Prepare(UiPort& ui);
  // The device context, made on demand and made again with the DEVMODE
  // after a change; null when the printer cannot be opened.
  WspDc* PrinterDC(UiPort& ui);
  // Starts the job in up to five tries, each failed one shown as
  // "StartDoc:SP_ERROR"; false when all five failed.
  bool StartDoc(UiPort& ui, const std::string& name, const std::string& output = {});
  bool StartPage();
  bool EndPage();
  bool EndDoc();
  void Abort();
  const WspDevMode& DevMode() const { return dm_; }

 private:
  void Release();
  std::string printer_;
  int32_t paper_ = 14;
  int32_t orientation_ = 0;
  bool prepared_ = false;
  bool changed_ = false;
  WspDevMode dm_{};
  WspDc* dc_ = nullptr;
};

enum RangeKind : int32_t { kRangeAll = 0, kRangeCurrent = 1, kRangeSome = 2 };

// The job file's seven lines, each ended by CR LF.
struct TqdJob {
  std::string printer;
  std::string document;  // full path of the saved document
  std::string name;      // the document's name
  int32_t range = kRangeAll;
  int32_t current = 1, first = 1, last = 1;
};
std::string TqdJobText(const TqdJob& job);

// Writes "TQDCAL.TXT" whole into the work folder and runs the print
// system's output program ("tqdmetra.exe" in the folder of TQD of QorSYS)
// with it, waiting until it ends. 0 when the program took the job; else
// -1 (the job file could not be written) or the runner's code.
int32_t RunTqdJob(const TqdJob& job);

// The print dialog ("印刷") as a model.
class TTqdPrintDlg {
 public:
  explicit TTqdPrintDlg(PrinterService& service);

  // The list: the print system's printers (listed kinds 0 and 2, not the
  // hidden ones), then the Windows printers it offers; the chosen printer
  // (or the print system's current one, or the first) selected.
  void FormShow();
  // A printer chosen in the list.
  void SelectPrinter(const std::string& name);
  bool IsWindowsPrinter() const;
  bool IsPrintSystemPrinter(const std::string& name) const;

  std::vector<std::string> Items;
  int32_t ItemIndex = -1;
  bool PropertyEnabled = false;
  std::string ChosenName;

  // Range: kind 2 enables the two edits; the start edit is the end edit's
  // minimum and the end edit the start edit's maximum.
  void SetRangeKind(int32_t kind);
  int32_t RangeKind() const { return range_kind_; }
  bool RangeEditsEnabled() const { return range_kind_ == kRangeSome; }
  void SetPageCount(int32_t pages);
  void StartChanged();
  void EndChanged();
  int32_t RangeStart() const { return PRangeSEdit.Number(); }
  int32_t RangeEnd() const { return PRangeEEdit.Number(); }
  void SetRangeStart(int32_t v);
  void SetRangeEnd(int32_t v);
  TIntegerEdit PRangeSEdit, PRangeEEdit;
  int32_t CurrentPage = 1;

  // The Windows road's printer.
  TWinDriverPrint Win;
  void SetPaper(int32_t kind) { Win.SetPaper(kind); }
  void SetOrientation(int32_t o) { Win.SetOrientation(o); }

  // The print-system road (only for a printer of its list; else nothing
  // happens and 0 is answered).
  int32_t PrintTqd(const std::string& document, const std::string& name);

 private:
  PrinterService& service_;
  std::vector<std::string> tqd_;
  std::string tqd_chosen_;
  int32_t range_kind_ = kRangeAll;
};

}  // namespace shted
