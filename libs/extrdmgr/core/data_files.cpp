// Packing a source folder into a new data folder and unpacking a data
// folder, through the archiver library Unlha32 loaded for each call.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include "extrdmgr/core.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace extrdmgr {

namespace {

constexpr const char* kArchiver = "libunlha32.so";  // Unlha32.dll of the original

// The process's counter of data folder numbers: starts at 0, only grows.
std::mutex g_counter_mutex;
uint32_t g_counter = 0;
constexpr uint32_t kLastNumber = 0xFFFFFF;

// The archiver library: from the folder of the library this code is in,
// else by name through the system's search.
class Archiver {
 public:
  using UnlhaFn = int32_t (*)(uintptr_t, const char*, char*, uint32_t);
  using CountFn = int32_t (*)(const char*);

  Archiver() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&SaveDataFiles), &info) != 0 && info.dli_fname != nullptr) {
      const fs::path beside = fs::path(info.dli_fname).parent_path() / kArchiver;
      handle_ = ::dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (handle_ == nullptr) handle_ = ::dlopen(kArchiver, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) return;
    unlha_ = reinterpret_cast<UnlhaFn>(::dlsym(handle_, "Unlha"));
    count_ = reinterpret_cast<CountFn>(::dlsym(handle_, "UnlhaGetFileCount"));
  }
  ~Archiver() {
    if (handle_ != nullptr) ::dlclose(handle_);
  }
  Archiver(const Archiver&) = delete;
  Archiver& operator=(const Archiver&) = delete;

  // The archiver's result for the command, -1 when it is not loaded; the
  // archive's file count in `files` after a success.
  int32_t Run(const std::string& command, const std::string& archive, int32_t& files) {
    files = -1;
    if (unlha_ == nullptr || count_ == nullptr) return -1;
    const int32_t rc = unlha_(0, command.c_str(), nullptr, 0);
    if (rc == 0) files = count_(archive.c_str());
    return rc;
  }

 private:
  void* handle_ = nullptr;
  UnlhaFn unlha_ = nullptr;
  CountFn count_ = nullptr;
};

// The regular files directly in a folder (no subfolders, no links), as the
// archiver packs them; -1 when the folder cannot be read.
int32_t FileCount(std::string_view folder) {
  const qor::HostPath dir = qor::host_path(folder);
  if (!dir.ok()) return -1;
  std::error_code ec;
  fs::directory_iterator it(dir.path, ec);
  if (ec) return -1;
  int32_t n = 0;
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec))
    if (fs::is_regular_file(it->symlink_status(ec))) ++n;
  return n;
}

// A path handed to the archiver inside double quotation marks must not
// hold one itself: it would end the word and start another.
bool Quotable(std::string_view path) { return !path.empty() && path.find('"') == std::string_view::npos; }

std::string Quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }

// Makes the next free data folder under the root (its suite path in
// `out`); false when none can be made.
bool MakeDataFolder(std::string_view root, std::string& out) {
  std::lock_guard lock(g_counter_mutex);
  for (; g_counter <= kLastNumber; ++g_counter) {
    char name[16];
    std::snprintf(name, sizeof name, "CX%.06x", static_cast<unsigned>(g_counter));
    const std::string path = JoinPath(root, name);
    if (path.size() >= kPathBuffer) return false;
    const qor::HostPath host = qor::host_path(path);
    if (!host.ok()) return false;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(host.path, ec))) continue;
    if (::mkdir(host.path.c_str(), 0777) == 0) {
      out = path;
      return true;
    }
    // Only a name taken meanwhile is worth the next number; a root that
    // takes no folder takes none of them.
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

int32_t SaveDataFiles(std::string_view root, std::string_view source, std::string& out, const ErrorBox& box) {
  out.clear();
  const qor::HostPath root_host = qor::host_path(root);
  std::error_code ec;
  if (!root_host.ok() || !fs::is_directory(root_host.path, ec)) {
    if (box) {
      const std::string text = "指定されたフォルダは無効です。\n[" + std::string(root) + "]";
      box(text, "抽出データ管理ライブラリ");
    }
    return -1;
  }
  if (!Quotable(root) || !Quotable(source)) return -1;
  std::string folder;
  if (!MakeDataFolder(root, folder)) return -1;
  out = folder;
  const std::string archive = JoinPath(folder, "MAIN.DAT");
  Archiver archiver;
  int32_t files = -1;
  const int32_t rc = archiver.Run("a -cmn " + Quoted(archive) + " " + Quoted(JoinPath(source, "*.*")), archive, files);
  if (rc != 0) return rc;
  return files == FileCount(source) ? 0 : -1000;
}

int32_t LoadDataFiles(std::string_view folder, std::string_view target) {
  if (!Quotable(folder) || !Quotable(target)) return -1;
  const std::string archive = JoinPath(folder, "MAIN.DAT");
  Archiver archiver;
  int32_t files = -1;
  const int32_t rc = archiver.Run("x -mcnx0 " + Quoted(archive) + " " + Quoted(target), archive, files);
  if (rc != 0) return rc;
  return files == FileCount(target) ? 0 : -1001;
}

}  // namespace extrdmgr
