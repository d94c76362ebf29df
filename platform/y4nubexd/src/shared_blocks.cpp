// Named shared blocks of the session (files under the session's shm/
// folder, mapped by every process that names them) and the session's named
// mutexes: a robust process-shared mutex inside such a block.
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>

#include "internal.h"
#include "qcore/paths.h"
#include "qcore/session.h"

namespace nubex {

namespace {

constexpr uint32_t kMutexMagic = 0x5854554D;  // "MUTX"
constexpr size_t kMutexBlock = 4096;

struct MutexBlock {
  uint32_t magic;
  uint32_t spare;
  pthread_mutex_t mutex;
};
static_assert(sizeof(MutexBlock) <= kMutexBlock);

// The block's file: a name's bytes other than letters, digits, '_' and '-'
// become '%', so no name leaves the folder.
// The blocks of the session are in its folder, those of the workspace in
// the run folder itself.
qor::fs::path block_dir(bool workspace) {
  return (workspace ? qor::Workspace::run_dir() : qor::session_run_dir()) / "shm";
}

std::string block_file(std::string_view name, bool workspace) {
  std::string file;
  for (unsigned char c : name) file += (std::isalnum(c) || c == '_' || c == '-') ? char(c) : '%';
  return (block_dir(workspace) / file).string();
}

// Opens the block's file; with `lock` held exclusively (for making it).
int open_block(std::string_view name, size_t size, bool create, bool workspace = false) {
  if (!qor::Workspace::is_open() || name.empty()) return -1;
  std::error_code ec;
  qor::fs::create_directories(block_dir(workspace), ec);
  int fd = ::open(block_file(name, workspace).c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
  if (fd < 0) return -1;
  struct stat st{};
  ::fstat(fd, &st);
  if (static_cast<size_t>(st.st_size) < size) {
    // A block somebody else made smaller than asked is grown only by its maker.
    if (!create || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
      ::close(fd);
      return -1;
    }
  }
  return fd;
}

void* map_fd(int fd, size_t size) {
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  return p == MAP_FAILED ? nullptr : p;
}

std::mutex g_mutexes_m;
// Mutex blocks this process has mapped, by workspace run folder and name.
std::map<std::string, MutexBlock*>* g_mutexes = new std::map<std::string, MutexBlock*>;

}  // namespace

void* shared_block(std::string_view name, size_t size, bool create, BlockScope scope) {
  if (size == 0) return nullptr;
  int fd = open_block(name, size, create, scope == BlockScope::kWorkspace);
  if (fd < 0) return nullptr;
  void* p = map_fd(fd, size);
  ::close(fd);
  return p;
}

void release_shared_block(void* address, size_t size) {
  if (address) ::munmap(address, size);
}

bool create_session_mutex(std::string_view name) {
  int fd = open_block(name, kMutexBlock, true);
  if (fd < 0) return false;
  ::flock(fd, LOCK_EX);
  auto* b = static_cast<MutexBlock*>(map_fd(fd, kMutexBlock));
  if (b && b->magic != kMutexMagic) {
    pthread_mutexattr_t a;
    pthread_mutexattr_init(&a);
    pthread_mutexattr_setpshared(&a, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&a, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&b->mutex, &a);
    pthread_mutexattr_destroy(&a);
    __atomic_store_n(&b->magic, kMutexMagic, __ATOMIC_RELEASE);
  }
  ::flock(fd, LOCK_UN);
  ::close(fd);
  if (b) ::munmap(b, kMutexBlock);
  return b != nullptr;
}

void* open_session_mutex(std::string_view name) {
  if (!qor::Workspace::is_open()) return nullptr;
  std::string key = qor::session_run_dir().string() + '\n' + std::string(name);
  std::lock_guard lk(g_mutexes_m);
  if (auto it = g_mutexes->find(key); it != g_mutexes->end()) return &it->second->mutex;
  int fd = open_block(name, kMutexBlock, false);
  if (fd < 0) return nullptr;
  auto* b = static_cast<MutexBlock*>(map_fd(fd, kMutexBlock));
  ::close(fd);
  if (!b) return nullptr;
  if (__atomic_load_n(&b->magic, __ATOMIC_ACQUIRE) != kMutexMagic) {
    ::munmap(b, kMutexBlock);
    return nullptr;
  }
  (*g_mutexes)[key] = b;
  return &b->mutex;
}

void session_mutex_lock(void* m) {
  if (!m) return;
  auto* mx = static_cast<pthread_mutex_t*>(m);
  if (pthread_mutex_lock(mx) == EOWNERDEAD) pthread_mutex_consistent(mx);
}

void session_mutex_unlock(void* m) {
  if (m) pthread_mutex_unlock(static_cast<pthread_mutex_t*>(m));
}

}  // namespace nubex
