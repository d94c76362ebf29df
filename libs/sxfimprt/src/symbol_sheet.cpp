/*
 * Finds the symbol sheet, a pair of .IDX and .DAT files, and keeps their host paths once both are
 * known to exist.
 */
#include <sxfimprt/environment.h>
#include <sxfimprt/symbol_sheet.h>

#include <qcore/paths.h>

namespace sxfimprt {

bool SymbolSheet::open(const std::string& base, int mode) {
  // A failed reopen therefore leaves the sheet closed.
  open_ = false;
  const qor::HostPath idx = qor::host_path(qor::full_suite_path(base + ".IDX"));
  const qor::HostPath dat = qor::host_path(qor::full_suite_path(base + ".DAT"));
  std::error_code ec;
  if (!idx.ok() || !dat.ok() || !std::filesystem::is_regular_file(idx.path, ec) ||
      !std::filesystem::is_regular_file(dat.path, ec))
    return false;
  idx_ = idx.path;
  dat_ = dat.path;
  mode_ = mode;
  open_ = true;
  return true;
}

// No base name and a missing file both give 52.
int open_symbol_sheet(const std::filesystem::path& program_folder, SymbolSheet& sheet) {
  const auto base = symbol_sheet_base(program_folder);
  if (!base) return 52;
  return sheet.open(*base, 2) ? 0 : 52;
}

}  // namespace sxfimprt
