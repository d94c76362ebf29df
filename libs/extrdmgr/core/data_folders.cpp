// The search for data folders and the removal of one.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <vector>

#include "extrdmgr/core.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace extrdmgr {

namespace {

struct Search {
  std::vector<std::string> names;
  size_t next = 0;
};

std::mutex g_mutex;
std::map<intptr_t, Search> g_searches;
intptr_t g_last_handle = 0;

bool HoldsFile(const fs::path& folder, const char* name) {
  fs::path found;
  std::error_code ec;
  return qor::find_entry(folder, name, found) && fs::is_regular_file(fs::symlink_status(found, ec));
}

// "CX*." of the Windows search: begins with "CX" (either case) and has no
// extension; a real folder (no link) holding both files.
bool IsDataFolder(const fs::directory_entry& entry, const std::string& name) {
  if (name.size() < 2 || (name[0] != 'C' && name[0] != 'c') || (name[1] != 'X' && name[1] != 'x')) return false;
  if (qor::find_single(name, '.') != std::string::npos) return false;
  std::error_code ec;
  if (!entry.is_directory(ec) || entry.is_symlink(ec)) return false;
  return HoldsFile(entry.path(), "MAIN.DAT") && HoldsFile(entry.path(), "EA.DAT");
}

std::string Cut(const std::string& name) { return name.substr(0, qor::safe_cut(name, kPathBuffer - 1)); }

// A system error code for an errno of a removal.
int32_t SystemError(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS: return 5;
    case ENOENT: return 2;
    case ENOTEMPTY:
    case EEXIST: return 145;
    case EBUSY: return 32;
    default: return 31;
  }
}

// Removes one file or link. A regular file that another process holds
// locked is in use (32) and stays.
int32_t RemoveFile(const fs::path& file, bool regular) {
  if (regular) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      ::close(fd);
      if (!free) return 32;
    }
  }
  return ::unlink(file.c_str()) == 0 ? 0 : SystemError(errno);
}

}  // namespace

intptr_t FindDataFirst(std::string_view root, std::string& name) {
  name.clear();
  const qor::HostPath dir = qor::host_path(root);
  std::error_code ec;
  if (!dir.ok() || !fs::is_directory(dir.path, ec)) return -1;
  Search search;
  for (fs::directory_iterator it(dir.path, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = qor::suite_name(it->path().filename());
    if (IsDataFolder(*it, n)) search.names.push_back(Cut(n));
  }
  if (search.names.empty()) return -1;
  std::sort(search.names.begin(), search.names.end());
  name = search.names[0];
  search.next = 1;
  std::lock_guard lock(g_mutex);
  // Handles are never -1 and never reused while the process lives.
  if (++g_last_handle == -1) ++g_last_handle;
  g_searches[g_last_handle] = std::move(search);
  return g_last_handle;
}

bool FindDataNext(intptr_t handle, std::string& name) {
  name.clear();
  std::lock_guard lock(g_mutex);
  auto it = g_searches.find(handle);
  if (it == g_searches.end() || it->second.next >= it->second.names.size()) return false;
  name = it->second.names[it->second.next++];
  return true;
}

int32_t FindClose(intptr_t handle) {
  if (handle == -1) return -1;
  std::lock_guard lock(g_mutex);
  return g_searches.erase(handle) == 1 ? 1 : 0;
}

int32_t DeleteDataFolder(const fs::path& folder) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 3;
  // A folder that keeps its entries from being read or removed is opened
  // up first, as the read-only mark is cleared.
  if ((st.st_mode & S_IRWXU) != S_IRWXU) ::chmod(folder.c_str(), (st.st_mode & 07777) | S_IRWXU);
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return 3;
  int32_t result = 0;
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const fs::file_status s = it->symlink_status(ec);
    if (ec) continue;
    const int32_t rc = fs::is_directory(s) ? DeleteDataFolder(it->path()) : RemoveFile(it->path(), fs::is_regular_file(s));
    if (rc != 0) result = rc;
  }
  if (ec) return 3;
  if (result != 0) return result;
  return ::rmdir(folder.c_str()) == 0 ? 0 : SystemError(errno);
}

}  // namespace extrdmgr
