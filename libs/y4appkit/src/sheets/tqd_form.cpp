// Module TQDFORM: three parts of the calculation-form definition kept in
// "SHEET.DEF" while an output sheet is closed.
#include "sheets/tqd_form.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "qcore/paths.h"
#include "y4appkit/calcform.h"
#include "y4appkit/output_sheet.h"

namespace appkit {

namespace {

// (offset in SHEET.DEF, offset in the calculation-form record, length)
struct Part {
  size_t def, form, length;
};
constexpr Part kParts[] = {{0, 241, 32}, {32, 37, 88}, {120, 125, 88}};
static_assert(120 + 88 == kSheetDefSize);

const char* const kSheetDef = "SHEET.DEF";

uint8_t g_form[kCalcFormRecordSize];  // the library's copy of the definition

std::filesystem::path sheet_def() {
  qor::HostPath hp = qor::host_path(kSheetDef);
  return hp.ok() ? hp.path : std::filesystem::path();
}

}  // namespace

std::filesystem::path sheet_def_lock_file() {
  return qor::Workspace::run_dir() / "sheetdef.lock";
}

void tqd_formfile_stt() {
  int32_t status = 0;
  FORM_IO(0, g_form, &status);
  uint8_t rec[kSheetDefSize] = {};
  for (const Part& p : kParts) std::memcpy(rec + p.def, g_form + p.form, p.length);
  std::filesystem::path f = sheet_def();
  if (f.empty()) return;
  int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  ssize_t n = ::write(fd, rec, sizeof rec);
  (void)n;
  ::close(fd);
}

void tqd_formfile_end() {
  std::filesystem::path f = sheet_def();
  if (f.empty()) return;
  int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;  // no SHEET.DEF: the definition stays as it is
  uint8_t rec[kSheetDefSize];
  const bool whole = ::read(fd, rec, sizeof rec) == ssize_t(sizeof rec);
  ::close(fd);
  // A cut record is not put back: its missing bytes would replace parts of
  // the definition.
  if (whole) {
    for (const Part& p : kParts) std::memcpy(g_form + p.form, rec + p.def, p.length);
    int32_t status = 0;
    CALCFORM(g_form, &status);
  }
  std::error_code ec;
  std::filesystem::remove(f, ec);
}

}  // namespace appkit
