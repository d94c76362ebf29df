// The symbol sheet a conversion holds open while it writes: the file pair
// base + ".IDX" / ".DAT" (base: the symbol folder setting followed directly
// by "Symbseat"), opened for reading and writing.
#pragma once

#include <filesystem>
#include <string>

namespace sxfimprt {

class SymbolSheet {
 public:
  // True when both files of the sheet exist (suite path of the base).
  bool open(const std::string& base, int mode);
  void close() { open_ = false; }
  bool is_open() const { return open_; }
  const std::filesystem::path& index_file() const { return idx_; }
  const std::filesystem::path& data_file() const { return dat_; }

 private:
  std::filesystem::path idx_, dat_;
  int mode_ = 0;
  bool open_ = false;
};

// Opens the symbol sheet of the installation into `sheet`: 0, or 52 when
// there is no symbol folder setting or the sheet's files are missing.
int open_symbol_sheet(const std::filesystem::path& program_folder, SymbolSheet& sheet);

}  // namespace sxfimprt
