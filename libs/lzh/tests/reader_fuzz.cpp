// The reader and its name checks on any bytes: no crash, nothing written
// outside the destination, an answer in time.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "lzh/lzh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path root = fs::temp_directory_path() / ("lzh_fuzz." + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(root / "in");
  const fs::path arc = root / "in" / "A.LZH";
  std::ofstream(arc, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::vector<lzh::Member> members;
  lzh::ListArchive(arc, members);
  lzh::ExtractArchive(arc, root / "out" / "dest");
  // Only the archive and the destination may exist under the root.
  for (const auto& e : fs::directory_iterator(root))
    if (e.path().filename() != "in" && e.path().filename() != "out") __builtin_trap();
  for (const auto& e : fs::directory_iterator(root / "out", ec))
    if (e.path().filename() != "dest") __builtin_trap();
  fs::path rel;
  lzh::SafeMemberPath(std::string_view(reinterpret_cast<const char*>(data), size), rel);
  return 0;
}
