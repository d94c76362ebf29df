// Random access to a file through a mapping: a handle with the mapped
// view, the size, the position and the mode. Handles are checked against
// the set of open ones, so a stale or foreign handle is refused.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "bitmap_head.h"
#include "prntools/bitmap.h"

struct TqdMapFile {
  int fd = -1;
  uint8_t* view = nullptr;
  int64_t size = 0;
  int64_t pos = 0;
  int32_t mode = 0;
};

namespace {

std::mutex g_mu;
std::set<const TqdMapFile*>& open_handles() {
  static std::set<const TqdMapFile*> s;
  return s;
}

bool valid(const TqdMapFile* f) {
  std::lock_guard<std::mutex> lock(g_mu);
  return f != nullptr && open_handles().count(f) != 0;
}

}  // namespace

extern "C" {

TqdMapFile* TqdMap_Open(const char* path, int32_t mode) {
  if (mode != 1 && mode != 2) return nullptr;
  std::string h = prnbmp::host(path);
  if (h.empty()) return nullptr;
  const int fd = ::open(h.c_str(), (mode == 1 ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // Readers share the file; a writer holds it alone.
  if (::flock(fd, (mode == 1 ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
    ::close(fd);
    return nullptr;
  }
  void* v = ::mmap(nullptr, static_cast<size_t>(st.st_size), mode == 1 ? PROT_READ : PROT_READ | PROT_WRITE,
                   MAP_SHARED, fd, 0);
  if (v == MAP_FAILED) {
    ::close(fd);
    return nullptr;
  }
  auto* f = new TqdMapFile{fd, static_cast<uint8_t*>(v), st.st_size, 0, mode};
  std::lock_guard<std::mutex> lock(g_mu);
  open_handles().insert(f);
  return f;
}

int32_t TqdMap_Read(TqdMapFile* f, void* buffer, int64_t length) {
  if (!valid(f)) return -9342;
  if (length < 0 || buffer == nullptr || length > f->size - f->pos) return -9344;
  std::memcpy(buffer, f->view + f->pos, static_cast<size_t>(length));
  f->pos += length;
  return 0;
}

int32_t TqdMap_Write(TqdMapFile* f, const void* data, int64_t length) {
  if (!valid(f)) return -9343;
  if (f->mode != 2) return -9348;
  if (length < 0 || data == nullptr || length > f->size - f->pos) return -9345;
  std::memcpy(f->view + f->pos, data, static_cast<size_t>(length));
  f->pos += length;
  return 0;
}

int32_t TqdMap_Seek(TqdMapFile* f, int64_t offset, int32_t origin) {
  if (!valid(f)) return -9471;
  if (origin != 0 && origin != 1) return -9341;
  const int64_t target = origin == 0 ? offset : f->pos + offset;
  if (target >= f->size) return -9339;
  if (target < 0) return -9340;
  f->pos = target;
  return 0;
}

int64_t TqdMap_Size(const TqdMapFile* f) { return valid(f) ? f->size : -1; }

int32_t TqdMap_Close(TqdMapFile* f) {
  {
    std::lock_guard<std::mutex> lock(g_mu);
    if (f == nullptr || open_handles().erase(f) == 0) return -9338;
  }
  if (f->mode == 2) ::msync(f->view, static_cast<size_t>(f->size), MS_SYNC);
  ::munmap(f->view, static_cast<size_t>(f->size));
  ::close(f->fd);
  delete f;
  return 0;
}

}  // extern "C"
