// The folder of tables a fuzz target damages: made once, in a temporary
// workspace, by the target's own routine and kept as made; each input
// overwrites a stretch of one of its files (and may cut it there) after the
// rest are put back.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"

namespace appkit::fuzz {

class DamagedFolder {
 public:
  // `make` fills the folder and returns it: its files as they stand then
  // are the ones each input starts from.
  explicit DamagedFolder(std::filesystem::path (*make)()) : folder_(make()) {
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      if (e.is_regular_file()) files_[e.path()] = qortest::read_file(e.path());
  }

  // Input: the file (first byte), the offset (next two bytes), whether the
  // file is cut after the stretch (top bit of the first byte), the stretch.
  // False when the input is too short to say.
  bool damage(const uint8_t* data, size_t size) {
    if (size < 3 || files_.empty()) return false;
    restore();
    auto it = files_.begin();
    std::advance(it, (data[0] & 0x7F) % files_.size());
    std::string bytes = it->second;
    const size_t at = std::min<size_t>(size_t(data[1] | data[2] << 8), bytes.size());
    const std::string stretch(reinterpret_cast<const char*>(data + 3), size - 3);
    bytes.replace(at, std::min(stretch.size(), bytes.size() - at), stretch);
    if (data[0] & 0x80) bytes.resize(at + stretch.size());
    qortest::write_file(it->first, bytes);
    return true;
  }

 private:
  void restore() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec))
      if (e.is_regular_file(ec) && !files_.count(e.path())) std::filesystem::remove(e.path(), ec);
    for (const auto& [path, bytes] : files_) qortest::write_file(path, bytes);
  }

  qortest::TempWorkspace ws_;
  std::filesystem::path folder_;
  std::map<std::filesystem::path, std::string> files_;  // the folder as made
};

// The sheet data folder, served and made, for a `make` of the observation
// tables.
inline std::filesystem::path sheet_data_folder() {
  nubex::register_server(flsvc::kServerName, flsvc::make_server());
  flsvc::set_folder(10, "B:\\DATA\\SHEET");
  std::filesystem::path sheet = qor::host_path("B:\\DATA\\SHEET").path;
  std::filesystem::create_directories(sheet);
  return sheet;
}

}  // namespace appkit::fuzz
