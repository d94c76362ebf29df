// The route files of the road-database stand-in: whole files of fixed
// records, written through a replacement, and the figure requests.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hwydat/hwydat.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/record.h"

namespace hwydat {

namespace fs = std::filesystem;

// An entry of ROADREC.DAT: the added distance and the road record.
struct QOR_PACKED RoadEntry {
  double distance;
  uint8_t rec[kRoadRecord];
};
QOR_RECORD(RoadEntry, 8 + 832);

// The whole file; empty when it is not there or cannot be read (a folder
// in its place opens but fails on the first read).
inline std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return {};
  try {
    return std::string((std::istreambuf_iterator<char>(in)), {});
  } catch (const std::ios_base::failure&) {
    return {};
  }
}

inline bool write_all(const fs::path& p, const void* data, size_t size) {
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  return qor::replace_whole(p, std::string_view(static_cast<const char*>(data), size), ".tmp");
}

// A file of fixed records; a trailing partial record is ignored.
template <class T>
std::vector<T> load(const fs::path& p) {
  const std::string bytes = read_all(p);
  std::vector<T> out(bytes.size() / sizeof(T));
  for (size_t i = 0; i < out.size(); ++i) out[i] = qor::ld_rec<T>(bytes.data() + i * sizeof(T));
  return out;
}

template <class T>
inline bool save(const fs::path& p, const std::vector<T>& v) {
  return write_all(p, v.data(), v.size() * sizeof(T));
}

// The lock every access to the route files holds, and the host folder of
// the workspace's current route (empty when there is none, or what is kept
// is refused; read under the lock).
inline fs::path lock_file() { return qor::Workspace::run_dir() / "hwydat.lock"; }
std::string current_route_unlocked();
// Keeps the route of a route work path as the current one (under the
// lock); false when the path is refused or the file cannot be written.
bool keep_current_route_unlocked(std::string_view route_path);

// The figure requests (208 to 243) of a cross section's ground lines.
bool is_figure_request(int16_t code);
void figure_request(int16_t code, ROAD_SR_BLOCK& block, Cursor& cursor);

// The quantity requests (62 to 67, 72) of the stations' earthwork records.
bool is_quantity_request(int16_t code);
void quantity_request(int16_t code, ROAD_SR_BLOCK& block, Cursor& cursor);

}  // namespace hwydat
