// Data folders for the tests: a folder with an EA.DAT of given texts and a
// MAIN.DAT (any bytes: the list never opens it).
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include "extrdmgr/core.h"
#include "qortest/tempdir.h"

namespace extrdmgr_test {

inline extrdmgr::EaDat Description(const std::string& title, const std::string& kind, int32_t size,
                                   uint64_t updated = 0, uint64_t extracted = 0) {
  extrdmgr::EaDat ea{};
  std::memcpy(ea.title, title.data(), std::min(title.size(), sizeof ea.title - 1));
  std::memcpy(ea.kind, kind.data(), std::min(kind.size(), sizeof ea.kind - 1));
  ea.size = size;
  ea.updated = updated;
  ea.extracted = extracted;
  return ea;
}

// A Windows file time of a calendar time (UTC).
inline uint64_t FileTime(int64_t unix_seconds) { return static_cast<uint64_t>(unix_seconds + 11644473600) * 10000000u; }

inline void MakeDataFolder(const std::filesystem::path& folder, const extrdmgr::EaDat& ea) {
  qortest::write_file(folder / "MAIN.DAT", "archive");
  qortest::write_file(folder / "EA.DAT", std::string(reinterpret_cast<const char*>(&ea), sizeof ea));
}

}  // namespace extrdmgr_test
