// The harness of the fuzz targets that read a file into a drawing: a
// workspace in a fresh temporary folder, an empty fixture drawing
// "B:\F.DRW" kept in memory, and before every input the input file written
// and the drawing restored to empty.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"

namespace cnvtest::fuzz {

inline constexpr const char* kDrawing = "B:\\F.DRW";

struct Files {
  std::filesystem::path input, drawing;
  std::string empty;  // the bytes of the empty drawing
};

inline Files& files() {
  static Files f;
  return f;
}

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void spill(const std::filesystem::path& p, const void* data, size_t size) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), std::streamsize(size));
}

// Opens the workspace in a new folder named after `tag` (in /dev/shm when
// there is one).
inline void open_workspace(const char* tag) {
  std::string tmpl = std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm/" : "/tmp/") + tag + ".XXXXXX";
  const char* dir = ::mkdtemp(tmpl.data());
  if (!dir) std::abort();
  qor::Workspace::open(std::filesystem::path(dir) / "ws");
  std::filesystem::create_directories(qor::host_path("B:\\").path);
}

// Makes the empty drawing and keeps its bytes; `input` is the suite name
// the inputs are written to.
inline void make_drawing(const char* input) {
  {
    drawfix::Builder b(kDrawing);
    if (!b.ok()) std::abort();
  }
  files().drawing = qor::host_path(kDrawing).path;
  files().input = qor::host_path(input).path;
  files().empty = slurp(files().drawing);
}

// Writes the input and restores the empty drawing.
inline void restore(const uint8_t* data, size_t size) {
  spill(files().input, data, size);
  spill(files().drawing, files().empty.data(), files().empty.size());
}

}  // namespace cnvtest::fuzz
