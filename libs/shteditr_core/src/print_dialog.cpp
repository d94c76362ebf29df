// The print dialog's model, the print system's printer service and the
// print-system road ("TQDCAL.TXT" and tqdmetra).
#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "progrunner/progrunner.h"
#include "qcore/file_replace.h"
#include "qcore/library.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "shteditr_core/print.h"
#include "shteditr_core/support.h"

namespace shted {

namespace {

using CountFn = int32_t (*)();
using ListFn = int32_t (*)(int32_t, char*);
using CurrentFn = int32_t (*)(int32_t, char*);
using InfoFn = int32_t (*)(const char*, int32_t, void*);
using QueryFn = int32_t (*)(const char*);

std::string text_of(const char* z, size_t size) { return std::string(z, strnlen(z, size)); }

// Pads the key so that its value starts at column 14. A longer key would be cut, so new keys must
// stay under 13 characters to keep a blank before the value.
std::string key13(const char* key) {
  std::string k = key;
  k.resize(13, ' ');
  return k;
}

}  // namespace

// ------------------------------------------------------------ printer service

PrinterService::~PrinterService() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

// Opens the library on first use and remembers a failure, so a machine without it pays for one
// attempt only.
bool PrinterService::Loaded() {
  if (!tried_) {
    tried_ = true;
    handle_ = qor::open_library(library_.c_str());
  }
  return handle_ != nullptr;
}

// Null stands for a missing library as well as a missing function, and each caller below has its
// own answer for it.
void* PrinterService::sym(const char* name) { return Loaded() ? ::dlsym(handle_, name) : nullptr; }

// Without the library the count is 0, so FormShow skips the print system's list and goes on with
// the Windows printers.
int32_t PrinterService::Count() {
  auto f = reinterpret_cast<CountFn>(sym("NbxPrn_Get_PrinterCount"));
  return f != nullptr ? f() : 0;
}

void PrinterService::ListStart() {
  if (auto f = reinterpret_cast<CountFn>(sym("NbxPrn_Get_PrinterList_stt"))) f();
}

void PrinterService::ListEnd() {
  if (auto f = reinterpret_cast<CountFn>(sym("NbxPrn_Get_PrinterList_end"))) f();
}

// Returns 0 on success and leaves `name` alone otherwise. FormShow counts `i` from 1. The buffer
// has one byte more than is read, which keeps a full 256-byte name terminated.
int32_t PrinterService::Name(int32_t i, std::string& name) {
  auto f = reinterpret_cast<ListFn>(sym("NbxPrn_Get_PrinterList"));
  if (f == nullptr) return -1;
  char buf[257] = {};
  const int32_t r = f(i, buf);
  if (r == 0) name = text_of(buf, 256);
  return r;
}

int32_t PrinterService::Current(std::string& name) {
  auto f = reinterpret_cast<CurrentFn>(sym("NbxPrn_Get_CurrentPrinter"));
  if (f == nullptr) return -1;
  char buf[257] = {};
  const int32_t r = f(2, buf);
  if (r == 0) name = text_of(buf, 256);
  return r;
}

// Success is a nonzero result here, the reverse of Name and Current, and a missing function gives
// 0. `hidden` and `kind` come from the record's bytes 4 and 8 and keep the caller's values on
// failure.
int32_t PrinterService::Info(const std::string& name, int32_t& hidden, int32_t& kind) {
  auto f = reinterpret_cast<InfoFn>(sym("NbxPrn_Get_PrinterInfo"));
  if (f == nullptr) return 0;
  // The record is at least 12 bytes; room to spare for a longer one.
  uint8_t record[64] = {};
  const int32_t r = f(name.c_str(), 1, record);
  if (r != 0) {
    hidden = qor::ld_i32(record + 4);
    kind = qor::ld_i32(record + 8);
  }
  return r;
}

// A missing function counts as yes, so Windows printers are still listed when the print system
// isn't installed.
bool PrinterService::Offer(const std::string& name) {
  auto f = reinterpret_cast<QueryFn>(sym("NbxPrn_QueryNonDispPrinter_forQor"));
  return f == nullptr || f(name.c_str()) != 0;
}

// ------------------------------------------------------------ job file

std::string TqdJobText(const TqdJob& job) {
  // The range line stands as the print system reads it: one blank more
  // than the other keys' width.
  std::string range;
  // The 0 is followed by the first and last page, so pages 2 to 5 give "COVERPAGES    0 2 5" and
  // the current page stands twice. Any other range kind falls to the last branch and prints the
  // whole document.
  if (job.range == kRangeCurrent)
    range = "COVERPAGES    0 " + std::to_string(job.current) + " " + std::to_string(job.current);
  else if (job.range == kRangeSome)
    range = "COVERPAGES    0 " + std::to_string(job.first) + " " + std::to_string(job.last);
  else
    range = "COVERPAGES    1";
  const std::string lines[] = {key13("PRINTER_NAME") + job.printer,
                               key13("QDML") + job.document,
                               key13("SHEET_SUB_ID") + "2",
                               key13("CONTINUE") + "1",
                               key13("SHEETNAME") + job.name,
                               range,
                               key13("EOF")};
  // Each line ends in CR LF, the closing EOF line included.
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text;
}

// Writes the job file into the work folder, then runs the print program on it. Returns -1 when the
// file can't be written, otherwise the result of the run. The file name is fixed, so each job
// replaces the one before.
int32_t RunTqdJob(const TqdJob& job) {
  std::string work;
  GetWorkFolder(work);
  const std::string job_file = work + "TQDCAL.TXT";
  const qor::HostPath host = qor::host_path(job_file);
  if (!host.ok() || !qor::replace_whole(host.path, TqdJobText(job), ".part")) return -1;
  const std::string folder = WithSeparator(QorRegValue("QorSYS", "TQD", "C:\\TEMP\\"));
  // The program gets the job file's suite path, not the host path used for writing it.
  return prun::RunProgram(folder + "tqdmetra.exe", {"tqdmetra", job_file});
}

// ------------------------------------------------------------ dialog

TTqdPrintDlg::TTqdPrintDlg(PrinterService& service) : service_(service) {
  // Both fields start at page 1 with a wide limit, which SetPageCount narrows to the document.
  for (TIntegerEdit* e : {&PRangeSEdit, &PRangeEEdit}) {
    e->MinNumber = 1;
    e->MaxNumber = 9999;
    e->RangeCheckMode = BeepMode;
    e->SetNumber(1);
  }
}

bool TTqdPrintDlg::IsPrintSystemPrinter(const std::string& name) const {
  return std::find(tqd_.begin(), tqd_.end(), name) != tqd_.end();
}

// False also when nothing is chosen, so this is not simply the opposite of IsPrintSystemPrinter.
bool TTqdPrintDlg::IsWindowsPrinter() const { return !ChosenName.empty() && !IsPrintSystemPrinter(ChosenName); }

// Rebuilds the list: print system printers first, then the Windows printers that Offer lets
// through, then a selection. tqd_ must be complete before SelectPrinter runs, since it decides
// which kind a printer is.
void TTqdPrintDlg::FormShow() {
  Items.clear();
  tqd_.clear();
  ItemIndex = -1;
  const int32_t count = service_.Count();
  service_.ListStart();
  for (int32_t i = 1; i <= count; ++i) {
    std::string name;
    int32_t hidden = 0, kind = -1;
    // Name succeeds with 0 but Info with nonzero. The start value -1 of `kind` fails the test
    // below unless Info fills it in.
    if (service_.Name(i, name) == 0 && service_.Info(name, hidden, kind) != 0 && hidden != 1 &&
        (kind == 0 || kind == 2))
      tqd_.push_back(name);
  }
  service_.ListEnd();
  Items = tqd_;
  std::vector<char> names(4096);
  int32_t need = WspEnumPrinters(names.data(), static_cast<int32_t>(names.size()));
  // The call returns the size it needs, so a list that is too long for the first buffer is fetched
  // again into one that is large enough.
  if (need > static_cast<int32_t>(names.size())) {
    names.resize(static_cast<size_t>(need));
    WspEnumPrinters(names.data(), need);
  }
  // Names lie one after another, each with a closing zero, and an empty name ends the list. For
  // "A", "BC" the positions are 0 and 2, and the zero at 5 stops the loop.
  for (size_t at = 0; at < names.size() && names[at] != 0;) {
    const std::string name = text_of(&names[at], names.size() - at);
    at += name.size() + 1;
    if (service_.Offer(name)) Items.push_back(name);
  }
  // The earlier choice comes first, then the last print system printer selected, then the system's
  // current one.
  std::string want = ChosenName;
  if (want.empty()) {
    want = tqd_chosen_;
    if (want.empty() && service_.Current(want) != 0) want.clear();
  }
  if (!want.empty()) SelectPrinter(want);
  // Reached with no selection when the wanted printer is no longer listed; the first entry takes
  // its place.
  if (ItemIndex < 0 && !Items.empty()) SelectPrinter(Items.front());
}

// The Windows side is told of any name, but ItemIndex, ChosenName and PropertyEnabled change only
// for a name in the list, and then together.
void TTqdPrintDlg::SelectPrinter(const std::string& name) {
  if (IsPrintSystemPrinter(name)) tqd_chosen_ = name;
  Win.SetPrinter(name);
  const auto it = std::find(Items.begin(), Items.end(), name);
  if (it == Items.end()) return;
  ItemIndex = static_cast<int32_t>(it - Items.begin());
  ChosenName = name;
  // Must follow the assignment of ChosenName, which IsWindowsPrinter reads.
  PropertyEnabled = IsWindowsPrinter();
}

// A value outside the known kinds means all pages. The test needs kRangeAll to stay the lowest and
// kRangeSome the highest constant.
void TTqdPrintDlg::SetRangeKind(int32_t kind) { range_kind_ = kind >= kRangeAll && kind <= kRangeSome ? kind : kRangeAll; }

// An empty document still leaves page 1 allowed. This resets the upper limit of both fields,
// including one that EndChanged had put on the start.
void TTqdPrintDlg::SetPageCount(int32_t pages) {
  PRangeSEdit.MaxNumber = PRangeEEdit.MaxNumber = std::max(1, pages);
}

// Each field limits the other, so the start can't pass the end: with start 3, the end's minimum is
// 3.
void TTqdPrintDlg::StartChanged() { PRangeEEdit.MinNumber = PRangeSEdit.Number(); }
void TTqdPrintDlg::EndChanged() { PRangeSEdit.MaxNumber = PRangeEEdit.Number(); }

void TTqdPrintDlg::SetRangeStart(int32_t v) {
  PRangeSEdit.SetNumber(v);
  StartChanged();
}

void TTqdPrintDlg::SetRangeEnd(int32_t v) {
  PRangeEEdit.SetNumber(v);
  EndChanged();
}

// Hands the dialog's state to RunTqdJob. A printer outside the print system gives 0 without any
// run, so a caller who must tell the cases apart has to check the printer first.
int32_t TTqdPrintDlg::PrintTqd(const std::string& document, const std::string& name) {
  if (!IsPrintSystemPrinter(ChosenName)) return 0;
  TqdJob job;
  job.printer = ChosenName;
  job.document = document;
  job.name = name;
  job.range = range_kind_;
  job.current = CurrentPage;
  job.first = RangeStart();
  job.last = RangeEnd();
  return RunTqdJob(job);
}

}  // namespace shted
