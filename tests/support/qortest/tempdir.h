// A fresh folder for one test, removed at the end; and a workspace in it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "qcore/clock.h"
#include "qcore/paths.h"

namespace qortest {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qortest.XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::path();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Opens a new workspace in a temporary folder for the life of the object.
class TempWorkspace {
 public:
  TempWorkspace() { qor::Workspace::open(dir_.path() / "ws"); }
  ~TempWorkspace() { qor::Workspace::close(); }
  std::filesystem::path root() const { return dir_.path() / "ws"; }
  std::filesystem::path drive(char letter) const { return qor::Workspace::drive_root(letter); }

 private:
  TempDir dir_;
};

inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// A file named by its suite path ("B:\ENV\KINDNAME.INF") in the current
// workspace, its folders made first.
inline void write_suite_file(const char* suite_path, const std::string& bytes) {
  write_file(qor::host_path(suite_path).path, bytes);
}

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text of a file another process writes, once it holds `wanted` (or
// what it holds after about 30 seconds).
inline std::string file_once_holding(const std::filesystem::path& p, const std::string& wanted) {
  std::string text;
  for (int i = 0; i < 1200; ++i) {
    text = std::filesystem::exists(p) ? read_file(p) : "";
    if (text.find(wanted) != std::string::npos) break;
    qor::sleep_ms(25);
  }
  return text;
}

}  // namespace qortest
