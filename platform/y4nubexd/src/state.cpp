// Shared state of the session: one file ("nubex.state") in the session's
// folder of the workspace's run/ folder (qcore/session.h), mapped by every
// process of the session. It holds the
// task table, system memory, the application common areas, command states,
// remembered paths, events and task semaphores. A robust process-shared
// mutex guards it; events and semaphores wait on futex words in it.
#include <fcntl.h>
#include <linux/futex.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <map>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>

#include "error_word.h"
#include "internal.h"
#include "qcore/paths.h"
#include "qcore/session.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "y4nubexd/host_commands.h"

namespace nubex {

using namespace detail;

namespace {

constexpr uint32_t kMagic = 0x5842554E;  // "NUBX"
constexpr uint32_t kVersion = 2;
constexpr int kTasks = 256;
constexpr int kEvents = 1024;
constexpr int kCdi = 128;
constexpr int kCdiBytes = 256;
constexpr int kPathSlots = 256;
constexpr int kAreaBytes = 65536;

struct TaskSlot {
  int16_t task_no;
  int32_t pid;
  char name[8];
  int32_t flags;
  uint32_t sem;  // task semaphore: 1 raised, 0 clear
  pthread_mutex_t mutex;
};

struct EventSlot {
  char name[84];
  uint32_t word;  // 1 signalled
};

struct CdiSlot {
  int32_t cmdno;
  int32_t length;
  uint8_t data[kCdiBytes];
};

struct State {
  uint32_t magic;
  uint32_t version;
  pthread_mutex_t lock;
  int32_t next_task_no;
  int32_t work_counter;
  int32_t part_no;
  TaskSlot tasks[kTasks];
  EventSlot events[kEvents];
  CdiSlot cdi[kCdi];
  uint8_t paths[kPathSlots][256];
  uint8_t sysmem[kAreaBytes];
  uint8_t apcom[2][kAreaBytes];
};

void init_robust(pthread_mutex_t* m) {
  pthread_mutexattr_t a;
  pthread_mutexattr_init(&a);
  pthread_mutexattr_setpshared(&a, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&a, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(m, &a);
  pthread_mutexattr_destroy(&a);
}

void robust_lock(pthread_mutex_t* m) {
  int r = pthread_mutex_lock(m);
  if (r == EOWNERDEAD) pthread_mutex_consistent(m);
}

std::mutex g_map_m;

// One mapped state file: the session's or the workspace's own.
struct Mapping {
  State* state = nullptr;
  std::string root;         // the folder of the file
  uint64_t generation = 0;  // the workspace's generation the mapping belongs to
  std::string key;          // the session it was made for
  uint64_t session_generation = 0;  // qor::session_generation() when the key was read
};
Mapping g_session_map, g_workspace_map;

// The session's mapping as state() answered it last, with the generations
// it holds for, so that a call that finds both unchanged (every call but
// the first after a change) answers without g_map_m: written under
// g_map_m, read as a sequence lock (an odd count while it is written).
struct Published {
  std::atomic<uint64_t> seq{0};
  std::atomic<State*> state{nullptr};
  std::atomic<uint64_t> generation{0};
  std::atomic<uint64_t> session_generation{0};
};
Published g_published;

void publish(const Mapping& m) {
  const uint64_t s = g_published.seq.load(std::memory_order_relaxed);
  g_published.seq.store(s + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  g_published.state.store(m.state, std::memory_order_relaxed);
  g_published.generation.store(m.generation, std::memory_order_relaxed);
  g_published.session_generation.store(m.session_generation, std::memory_order_relaxed);
  g_published.seq.store(s + 2, std::memory_order_release);
}

// The mapping published for these generations; nullptr when there is none.
State* published(uint64_t generation, uint64_t session) {
  const uint64_t s = g_published.seq.load(std::memory_order_acquire);
  if (s & 1) return nullptr;
  State* st = g_published.state.load(std::memory_order_relaxed);
  const uint64_t g = g_published.generation.load(std::memory_order_relaxed);
  const uint64_t k = g_published.session_generation.load(std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_acquire);
  if (g_published.seq.load(std::memory_order_relaxed) != s || g != generation || k != session) return nullptr;
  return st;
}

static_assert(offsetof(State, sysmem) % alignof(uint32_t) == 0);

void init_state(State* s) {
  std::memset(s, 0, sizeof(State));
  init_robust(&s->lock);
  s->next_task_no = 2;  // 1 is the host
  s->magic = kMagic;
  s->version = kVersion;
}

State* map_file(const std::string& root, bool& made) {
  made = false;
  std::error_code ec;
  qor::fs::create_directories(root, ec);
  std::string file = root + "/nubex.state";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  ::flock(fd, LOCK_EX);
  struct stat st{};
  ::fstat(fd, &st);
  if (static_cast<size_t>(st.st_size) < sizeof(State) && ::ftruncate(fd, sizeof(State)) != 0) {
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return nullptr;
  }
  void* p = ::mmap(nullptr, sizeof(State), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return nullptr;
  }
  State* s = static_cast<State*>(p);
  if (s->magic != kMagic || s->version != kVersion) {
    init_state(s);
    made = true;
  }
  ::flock(fd, LOCK_UN);
  ::close(fd);
  return s;
}

// Maps the state file of `root` into `m` (made on first use). The mapping
// is kept while the workspace stays the same: the folder's path is built
// only when the workspace changed, not per call. Called with g_map_m held.
State* mapped(Mapping& m, const std::string& root, bool& made) {
  made = false;
  const uint64_t generation = qor::Workspace::generation();
  if (m.state && m.root == root) {
    m.generation = generation;
    return m.state;
  }
  // The session's mapping is the workspace's outside a session: unmapped
  // only when neither holds it any more.
  if (m.state && g_session_map.state != g_workspace_map.state) ::munmap(m.state, sizeof(State));
  m.state = nullptr;
  m.state = map_file(root, made);
  m.root = root;
  m.generation = generation;
  return m.state;
}

// The workspace's own state (run/nubex.state), whatever the session.
State* workspace_state() {
  std::lock_guard lk(g_map_m);
  if (g_workspace_map.state && g_workspace_map.generation == qor::Workspace::generation())
    return g_workspace_map.state;
  if (!qor::Workspace::is_open()) return nullptr;
  bool made = false;
  return mapped(g_workspace_map, qor::Workspace::run_dir().string(), made);
}

// The state of this process's session: run/sessions/<key>/nubex.state in a
// host's session, else the workspace's own. A session's system memory
// starts as the workspace's (what a program outside any host left there for
// the session); what the session changes there stays its own. The
// application common areas, command states and remembered paths are kept
// for later runs: they are always the workspace's (workspace_state()).
State* state() {
  // The session's key is read again only when it was changed (through
  // qor::set_session_key) or the workspace changed: not at every call.
  const uint64_t session = qor::session_generation();
  if (State* s = published(qor::Workspace::generation(), session)) return s;
  {
    std::lock_guard lk(g_map_m);
    if (g_session_map.state && g_session_map.generation == qor::Workspace::generation() &&
        g_session_map.session_generation == session) {
      publish(g_session_map);
      return g_session_map.state;
    }
  }
  const char* key = std::getenv("QOR_SESSION");
  if (!key) key = "";
  {
    std::lock_guard lk(g_map_m);
    if (g_session_map.state && g_session_map.generation == qor::Workspace::generation() &&
        g_session_map.key == key) {
      g_session_map.session_generation = session;
      publish(g_session_map);
      return g_session_map.state;
    }
  }
  if (!qor::Workspace::is_open()) return nullptr;
  const std::string root = qor::session_run_dir().string();
  State* w = workspace_state();
  std::lock_guard lk(g_map_m);
  if (root == qor::Workspace::run_dir().string()) {
    if (g_session_map.state && g_session_map.state != g_workspace_map.state)
      ::munmap(g_session_map.state, sizeof(State));
    g_session_map = g_workspace_map;
    g_session_map.key = key;
    g_session_map.session_generation = session;
    if (g_session_map.state == w) publish(g_session_map);
    return w;
  }
  bool made = false;
  State* s = mapped(g_session_map, root, made);
  g_session_map.key = key;
  g_session_map.session_generation = session;
  if (s && made && w) {
    robust_lock(&w->lock);
    sysmem_copy_out(w->sysmem, 0, s->sysmem, kAreaBytes);
    pthread_mutex_unlock(&w->lock);
  }
  publish(g_session_map);  // once its system memory is there
  return s;
}

struct Locked {
  State* s;
  explicit Locked(State* st) : s(st) {
    if (s) robust_lock(&s->lock);
  }
  ~Locked() {
    if (s) pthread_mutex_unlock(&s->lock);
  }
};

long futex(uint32_t* word, int op, uint32_t val, const struct timespec* ts) {
  return ::syscall(SYS_futex, word, op, val, ts, nullptr, 0);
}

void wake_all(uint32_t* word) { futex(word, FUTEX_WAKE, INT_MAX, nullptr); }

// Waits while *word == value; false on timeout.
bool wait_while(uint32_t* word, uint32_t value, int timeout_ms) {
  int64_t deadline = now_ms() + timeout_ms;
  while (__atomic_load_n(word, __ATOMIC_ACQUIRE) == value) {
    struct timespec ts{0, 100'000'000};  // re-check now and then
    if (timeout_ms >= 0) {
      int64_t left = deadline - now_ms();
      if (left <= 0) return false;
      if (left < 100) ts.tv_nsec = left * 1'000'000;
    }
    futex(word, FUTEX_WAIT, value, &ts);
  }
  return true;
}

// ------------------------------------------------------------ process state

std::atomic<int16_t> g_task_no{0};
std::atomic<int32_t> g_local_flags{0};
std::atomic<int32_t> g_cmdno{0};
std::mutex g_cdi_m;
std::map<int32_t, int32_t>* g_cdi_len = new std::map<int32_t, int32_t>;  // per command: length last loaded

// Main-task stop and start.
std::mutex g_main_m;
std::condition_variable g_main_cv;
std::thread::id g_main_thread;
bool g_main_set = false;
bool g_stopped = false;
bool g_suspended = false;
// Whether the main task may have to wait at a checkpoint (set, and stopped
// or suspended), written with the three above under g_main_m: a checkpoint
// of a task that runs freely takes no lock.
std::atomic<bool> g_may_wait{false};
void note_may_wait() { g_may_wait.store(g_main_set && (g_stopped || g_suspended), std::memory_order_release); }

constexpr int32_t kSemBase = 0x1000, kEventBase = 0x2000, kMutexBase = 0x3000, kSegBase = 0x4000;

TaskSlot* own_slot(State* s) {
  int16_t no = g_task_no;
  if (!s || no == 0) return nullptr;
  for (auto& t : s->tasks)
    if (t.task_no == no) return &t;
  return nullptr;
}

TaskSlot* slot_of(State* s, int16_t no) {
  if (!s) return nullptr;
  for (auto& t : s->tasks)
    if (t.task_no == no && no != 0) return &t;
  return nullptr;
}

// Mapped shared segments of this process, by reference number.
std::mutex g_seg_m;
struct Seg {
  void* addr;
  size_t size;
  bool local;
};
std::map<int32_t, Seg>* g_segs = new std::map<int32_t, Seg>;
int32_t g_next_seg = kSegBase;

void* map_segment(const std::string& name, size_t size) { return shared_block(name, size, true); }

int32_t add_segment(void* addr, size_t size, bool local) {
  std::lock_guard lk(g_seg_m);
  int32_t ref = g_next_seg++;
  (*g_segs)[ref] = {addr, size, local};
  return ref;
}

}  // namespace

// ================================================================= detail

namespace detail {

void checkpoint() {
  if (!g_may_wait.load(std::memory_order_acquire)) return;
  std::unique_lock lk(g_main_m);
  if (!g_main_set || std::this_thread::get_id() != g_main_thread) return;
  g_main_cv.wait(lk, [] { return !g_stopped && !g_suspended; });
}

int16_t allocate_task_no() {
  State* s = state();
  if (!s) return static_cast<int16_t>(::getpid() % 30000 + 2);
  Locked l(s);
  int32_t n = s->next_task_no++;
  if (s->next_task_no > 32000) s->next_task_no = 2;
  return static_cast<int16_t>(n);
}

void register_task(int16_t task_no, pid_t pid, std::string_view name) {
  State* s = state();
  if (!s) return;
  Locked l(s);
  TaskSlot* free_slot = nullptr;
  for (auto& t : s->tasks) {
    if (t.task_no == task_no) {
      free_slot = &t;
      break;
    }
    // A slot of a process that has gone is taken again.
    if (!free_slot && (t.task_no == 0 || (t.pid > 0 && ::kill(t.pid, 0) != 0 && errno == ESRCH)))
      free_slot = &t;
  }
  if (!free_slot) return;
  std::memset(free_slot, 0, sizeof *free_slot);
  free_slot->task_no = task_no;
  free_slot->pid = pid;
  qor::put_fixed(free_slot->name, 8, name);
  init_robust(&free_slot->mutex);
}

void unregister_task(int16_t task_no) {
  State* s = state();
  if (!s) return;
  Locked l(s);
  if (TaskSlot* t = slot_of(s, task_no)) {
    t->task_no = 0;
    t->pid = 0;
  }
}

void reset_main_task() {
  std::lock_guard lk(g_main_m);
  g_main_set = false;
  g_stopped = false;
  g_suspended = false;
  note_may_wait();
  g_main_cv.notify_all();
}

int32_t next_work_counter() {
  // Work names are files of the workspace: their counter is the
  // workspace's, so two sessions never hand out one name.
  State* s = workspace_state();
  if (!s) {
    static std::atomic<int32_t> local{0};
    return ++local;
  }
  Locked l(s);
  return ++s->work_counter;
}

}  // namespace detail

// ================================================================= C++ API

int16_t own_task_no() { return g_task_no; }

void suspend_main_task() {
  std::lock_guard lk(g_main_m);
  g_suspended = true;
  note_may_wait();
}

bool event_signal(int32_t h) {
  State* s = state();
  int i = h - kEventBase;
  if (!s || i < 0 || i >= kEvents) return false;
  __atomic_store_n(&s->events[i].word, 1u, __ATOMIC_RELEASE);
  wake_all(&s->events[i].word);
  return true;
}

bool event_reset(int32_t h) {
  State* s = state();
  int i = h - kEventBase;
  if (!s || i < 0 || i >= kEvents) return false;
  __atomic_store_n(&s->events[i].word, 0u, __ATOMIC_RELEASE);
  return true;
}

bool event_wait(int32_t h, int timeout_ms) {
  State* s = state();
  int i = h - kEventBase;
  if (!s || i < 0 || i >= kEvents) return false;
  return wait_while(&s->events[i].word, 0, timeout_ms);
}

bool semaphore_clear(int32_t h) {
  State* s = state();
  int i = h - kSemBase;
  if (!s || i < 0 || i >= kTasks) return false;
  __atomic_store_n(&s->tasks[i].sem, 0u, __ATOMIC_RELEASE);
  wake_all(&s->tasks[i].sem);
  return true;
}

bool semaphore_is_set(int32_t h) {
  State* s = state();
  int i = h - kSemBase;
  if (!s || i < 0 || i >= kTasks) return false;
  return __atomic_load_n(&s->tasks[i].sem, __ATOMIC_ACQUIRE) != 0;
}

std::vector<TaskEntry> tasks() {
  std::vector<TaskEntry> v;
  State* s = state();
  if (!s) return v;
  Locked l(s);
  for (auto& t : s->tasks)
    if (t.task_no != 0) v.push_back({t.task_no, t.pid, std::string(qor::get_fixed(t.name, 8))});
  return v;
}

bool set_task_flags(int16_t task_no, int32_t set_bits, int32_t clear_bits) {
  State* s = state();
  if (!s) return false;
  Locked l(s);
  TaskSlot* t = slot_of(s, task_no);
  if (!t) return false;
  t->flags = (t->flags | set_bits) & ~clear_bits;
  return true;
}

void set_part_no(int32_t part_no) {
  State* s = state();
  if (!s) return;
  Locked l(s);
  s->part_no = part_no;
}

uint8_t* task_command_area(int16_t task_no) {
  return static_cast<uint8_t*>(map_segment("TASKCMD_" + std::to_string(task_no), kTaskCmdAreaSize));
}

int32_t task_semaphore(int16_t task_no) {
  State* s = state();
  if (!s) return 0;
  Locked l(s);
  TaskSlot* t = slot_of(s, task_no);
  return t ? kSemBase + static_cast<int32_t>(t - s->tasks) : 0;
}

int32_t task_mutex(int16_t task_no) {
  State* s = state();
  if (!s) return 0;
  Locked l(s);
  TaskSlot* t = slot_of(s, task_no);
  return t ? kMutexBase + static_cast<int32_t>(t - s->tasks) : 0;
}

namespace {
CommandHandler& command_handler() {
  static CommandHandler handler;
  return handler;
}
}  // namespace

void set_command_handler(CommandHandler handler) { command_handler() = std::move(handler); }

}  // namespace nubex

// ==================================================================== C exports

using namespace nubex;
using namespace nubex::detail;

extern "C" {

int32_t TASKH2_START(char* self_id, int32_t* cmd_segment, int32_t* task_mutex_out, uint8_t* task_record) {
  // A task of a host's session runs its commands through the host.
  if (!nubex::command_handler() && std::getenv("QOR_SESSION") != nullptr)
    nubex::command_handler() = nubex::host_command_handler();
  int16_t no = g_task_no;
  if (no == 0) {
    no = allocate_task_no();
    g_task_no = no;
  }
  std::string name = inherited().task_name;
  register_task(no, ::getpid(), name);
  int16_t parent = inherited().parent_task;
  if (self_id) {
    std::memset(self_id, ' ', 8);
    qor::st_i16(self_id, no);
    qor::st_i16(self_id + 2, parent);
  }
  if (cmd_segment) {
    void* area = task_command_area(no);
    *cmd_segment = area ? add_segment(area, kTaskCmdAreaSize, false) : 0;
  }
  if (task_mutex_out) *task_mutex_out = nubex::task_mutex(no);
  if (task_record) {
    std::memset(task_record, 0, kTaskRecordSize);
    qor::st_i16(task_record + kTaskRecordTaskNo, no);
    qor::st_i16(task_record + kTaskRecordParentNo, parent);
    qor::put_fixed(reinterpret_cast<char*>(task_record + kTaskRecordName), 8, name);
    qor::st_i32(task_record + kTaskRecordSemaphore, task_semaphore(no));
  }
  return state() ? 0 : kInvalid;
}

int32_t GETSHRSEG(const char* name, void** address, int32_t flags) {
  checkpoint();
  if (!name || !address) return kInvalid;
  std::string n = field(name, 255);
  if (n == "SHAREMEM_TASK_TYPE") {
    // The starter sets the type of the task it starts: a block of this
    // process holding the type handed down to it.
    auto* block = static_cast<int32_t*>(std::calloc(1, 256));
    block[0] = inherited().task_type;
    add_segment(block, 256, true);
    *address = block;
    return kOk;
  }
  void* p = map_segment(n, 65536);
  if (!p) {
    *address = nullptr;
    return kInvalid;
  }
  add_segment(p, 65536, false);
  *address = p;
  return kOk;
}

int32_t FREESEG(void* address) {
  std::lock_guard lk(g_seg_m);
  for (auto it = g_segs->begin(); it != g_segs->end(); ++it) {
    if (it->second.addr != address) continue;
    if (it->second.local)
      std::free(address);
    else
      ::munmap(address, it->second.size);
    g_segs->erase(it);
    return kOk;
  }
  return kInvalid;
}

void* MAKEP(int32_t segment, int32_t offset) {
  std::lock_guard lk(g_seg_m);
  auto it = g_segs->find(segment);
  if (it == g_segs->end() || offset < 0 || static_cast<size_t>(offset) >= it->second.size) return nullptr;
  return static_cast<uint8_t*>(it->second.addr) + offset;
}

void MOVMEM(const void* source, void* destination, int32_t length) {
  if (!source || !destination || length <= 0) return;
  std::memmove(destination, source, static_cast<size_t>(length));
}

int32_t OPENSEM(const char* name, int32_t* handle) {
  checkpoint();
  State* s = state();
  if (!s || !name || !handle) return kInvalid;
  std::string n = field(name, 80);
  Locked l(s);
  int free_i = -1;
  for (int i = 0; i < kEvents; ++i) {
    if (s->events[i].name[0] == 0) {
      if (free_i < 0) free_i = i;
      continue;
    }
    if (n == s->events[i].name) {
      *handle = kEventBase + i;
      return kOk;
    }
  }
  if (free_i < 0) return kInvalid;
  std::memset(&s->events[free_i], 0, sizeof s->events[free_i]);
  std::memcpy(s->events[free_i].name, n.data(), std::min(n.size(), sizeof s->events[free_i].name - 1));
  *handle = kEventBase + free_i;
  return kOk;
}

int32_t SEMSET(int32_t handle) {
  State* s = state();
  int i = handle - kSemBase;
  if (!s || i < 0 || i >= kTasks) return kInvalid;
  __atomic_store_n(&s->tasks[i].sem, 1u, __ATOMIC_RELEASE);
  return kOk;
}

int32_t SEMWAIT(int32_t handle) {
  State* s = state();
  int i = handle - kSemBase;
  if (!s || i < 0 || i >= kTasks) return 1;
  // Only the starter clears the semaphore: a task whose starter has died
  // (it is then another process's child) stops waiting and gets 1.
  pid_t starter = inherited().starter;
  while (!wait_while(&s->tasks[i].sem, 1, starter ? 200 : -1))
    if (::getppid() != starter) return kEnded;
  return kOk;
}

int32_t MUTEXLOCK(int32_t handle) {
  State* s = state();
  int i = handle - kMutexBase;
  if (!s || i < 0 || i >= kTasks) return kInvalid;
  robust_lock(&s->tasks[i].mutex);
  return kOk;
}

int32_t MUTEXFREE(int32_t handle) {
  State* s = state();
  int i = handle - kMutexBase;
  if (!s || i < 0 || i >= kTasks) return kInvalid;
  return pthread_mutex_unlock(&s->tasks[i].mutex) == 0 ? kOk : kInvalid;
}

void StopMainTask() {
  std::lock_guard lk(g_main_m);
  g_stopped = true;
  note_may_wait();
}

void StartMainTask() {
  std::lock_guard lk(g_main_m);
  g_stopped = false;
  note_may_wait();
  g_main_cv.notify_all();
}

void NUBEX_CHECKPOINT() { checkpoint(); }

void OPEN_ENABLE() {}
// The skeleton's report of trouble with the task's command event (a reset
// that did not take, an event that could not be opened): noted on standard
// error, where the host's own output goes.
void WAIT_ENABLE() {
  std::fprintf(stderr, "nubex: task %d: the command event failed\n", int(own_task_no()));
  std::fflush(stderr);
}
void SET_ENABLE() {}

// The queued-command buffer: commands the host queued for this task are
// staged, cleared and taken one by one. The command kinds themselves
// travel in the command area; the buffer keeps only their order.
namespace {
std::mutex g_cmdbuf_m;
int g_cmdbuf_staged = 0;
}  // namespace

void SET_CMD_BUF() {
  std::lock_guard lk(g_cmdbuf_m);
  ++g_cmdbuf_staged;
}
void CLEAR_CMD_BUF() {
  std::lock_guard lk(g_cmdbuf_m);
  g_cmdbuf_staged = 0;
}
void CMD_BUF_POP() {
  std::lock_guard lk(g_cmdbuf_m);
  if (g_cmdbuf_staged > 0) --g_cmdbuf_staged;
}

void CANCELAP() { close_server_links(); }

void TERM() { close_task_channels(); }

void TERMNATE() {
  int16_t no = g_task_no;
  if (no != 0) unregister_task(no);
}

__attribute__((weak)) void CANCELAF() {}

void RABER_INIT(double* x, double* y, double* angle) {
  {
    std::lock_guard lk(g_main_m);
    g_main_thread = std::this_thread::get_id();
    g_main_set = true;
    note_may_wait();
  }
  static const uint8_t unset[3][8] = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                      {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                      {0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  if (x) std::memcpy(x, unset[0], 8);
  if (y) std::memcpy(y, unset[1], 8);
  if (angle) std::memcpy(angle, unset[2], 8);
}

// ------------------------------------------------------------ session areas

namespace {
int32_t area_io(State* s, uint8_t* base, int32_t offset, void* buf, int32_t length, bool put) {
  if (!s || !buf || offset < 0 || length < 0) return kInvalid;
  if (offset >= kAreaBytes) return kInvalid;
  int32_t n = std::min(length, kAreaBytes - offset);
  Locked l(s);
  auto* b = static_cast<uint8_t*>(buf);
  if (base == s->sysmem) {
    if (put) sysmem_copy_in(base, offset, b, n);
    else sysmem_copy_out(base, offset, b, n);
  } else if (put) {
    std::memcpy(base + offset, b, static_cast<size_t>(n));
  } else {
    std::memcpy(b, base + offset, static_cast<size_t>(n));
  }
  return n == length ? kOk : kLength;
}
}  // namespace

int32_t SYS_MEM_GET(int32_t slot, void* buffer, int32_t length) {
  checkpoint();
  State* s = state();
  return s ? area_io(s, s->sysmem, slot, buffer, length, false) : kInvalid;
}

int32_t SYS_MEM_PUT(int32_t slot, const void* buffer, int32_t length) {
  checkpoint();
  State* s = state();
  return s ? area_io(s, s->sysmem, slot, const_cast<void*>(buffer), length, true) : kInvalid;
}

}  // extern "C"

int32_t nubex::sysmem_take(int32_t slot, void* buffer, int32_t length) {
  checkpoint();
  State* s = state();
  if (!s || !buffer || slot < 0 || length <= 0 || slot >= kAreaBytes) return kInvalid;
  const int32_t n = std::min(length, kAreaBytes - slot);
  Locked l(s);
  auto* out = static_cast<uint8_t*>(buffer);
  sysmem_copy_out(s->sysmem, slot, out, n);
  if (slot >= kDbErrorSlot && slot < kDbErrorSlot + 4) {
    sysmem_take_error_word(s->sysmem, slot, n, out);
  } else if (s->sysmem[slot] & 1) {
    s->sysmem[slot] = 0;
  }
  return n == length ? kOk : kLength;
}

extern "C" {

int32_t AP_COM_AREA_GET(int32_t area, int32_t offset, void* buffer, int32_t length) {
  checkpoint();
  State* s = workspace_state();
  if (!s || area < 0 || area > 1) return kInvalid;
  return area_io(s, s->apcom[area], offset, buffer, length, false);
}

int32_t AP_COM_AREA_PUT(int32_t area, int32_t offset, const void* buffer, int32_t length) {
  checkpoint();
  State* s = workspace_state();
  if (!s || area < 0 || area > 1) return kInvalid;
  return area_io(s, s->apcom[area], offset, const_cast<void*>(buffer), length, true);
}

void PUT_CRNT_CMDNO(int32_t command_no) { g_cmdno = command_no; }

int32_t CDI_LOAD(void* area, int32_t length) {
  checkpoint();
  State* s = workspace_state();
  if (!s || !area || length <= 0) return kInvalid;
  int32_t no = g_cmdno;
  int32_t n = std::min(length, kCdiBytes);
  {
    std::lock_guard lk(g_cdi_m);
    (*g_cdi_len)[no] = n;
  }
  Locked l(s);
  for (auto& c : s->cdi) {
    if (c.length > 0 && c.cmdno == no) {
      std::memcpy(area, c.data, static_cast<size_t>(std::min(n, c.length)));
      return kOk;
    }
  }
  return kEnded;  // nothing stored yet: the area is left as it was
}

int32_t CDI_SAVE(int32_t mode, const void* area) {
  checkpoint();
  State* s = workspace_state();
  if (!s || !area) return kInvalid;
  int32_t no = g_cmdno;
  int32_t n;
  {
    // The length is the one the command loaded its state with.
    std::lock_guard lk(g_cdi_m);
    auto it = g_cdi_len->find(no);
    if (it == g_cdi_len->end()) return kInvalid;
    n = it->second;
  }
  Locked l(s);
  CdiSlot* slot = nullptr;
  for (auto& c : s->cdi) {
    if (c.length > 0 && c.cmdno == no) {
      slot = &c;
      break;
    }
    if (!slot && c.length == 0) slot = &c;
  }
  if (!slot) return kInvalid;
  slot->cmdno = no;
  slot->length = n;
  std::memcpy(slot->data, area, static_cast<size_t>(n));
  return kOk;
}

void SFLGSET(int32_t bits) {
  State* s = state();
  Locked l(s);
  if (TaskSlot* t = own_slot(s))
    t->flags |= bits;
  else
    g_local_flags |= bits;
}

void SFLGRST(int32_t bits) {
  State* s = state();
  Locked l(s);
  if (TaskSlot* t = own_slot(s))
    t->flags &= ~bits;
  else
    g_local_flags &= ~bits;
}

int32_t SFLGTEST() {
  checkpoint();
  State* s = state();
  Locked l(s);
  if (TaskSlot* t = own_slot(s)) return t->flags;
  return g_local_flags;
}

namespace {
std::atomic<int> g_cancel_forbid{0};
}
void CANCEL_FORBIT() { ++g_cancel_forbid; }
void CANCEL_ALLOW() {
  if (g_cancel_forbid > 0) --g_cancel_forbid;
}

void REP_CMD_PARTNO(int32_t* part_no) {
  if (!part_no) return;
  State* s = state();
  Locked l(s);
  *part_no = s ? s->part_no : 0;
}

void COMMAND_EXEC(const char* code, int32_t* result) {
  checkpoint();
  // The host runs no other commands: without a handler the command is not
  // run.
  int32_t r = -1;
  if (code && command_handler()) r = command_handler()(std::string_view(code, ::strnlen(code, 4)));
  if (result) *result = r;
}

int32_t GETWINDOWCOLORTYPE() {
  auto v = qor::reg::get_dword(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "WINDOWCOLORTYPE");
  return v ? static_cast<int32_t>(*v) : 0;
}

// The system status value; its last decimal digit 0 turns the raster pick
// off. Registry value SYSTEMSTATUS of QorSYS, 1 when unset.
int32_t SYSTEMSTATUS() {
  auto v = qor::reg::get_dword(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "SYSTEMSTATUS");
  return v ? static_cast<int32_t>(*v) : 1;
}

int32_t REP_CAD_VERSION() {
  auto v = qor::reg::get_dword(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "CADVERSION");
  return v ? static_cast<int32_t>(*v) : 260;
}

void SETNUBEXDBERROR(int32_t code) {
  // The last database error of the session, in system memory slot 0xF9F0
  // (kDbErrorSlot): one atomic word, written without the lock, as every
  // copy of system memory takes and gives it whole. A slot that holds the
  // code already is left as it is: the engine reports the same refusal at
  // every command of a full drawing.
  checkpoint();
  State* s = state();
  if (!s) return;
  uint32_t* at = db_error_word(s->sysmem);
  const auto word = static_cast<uint32_t>(code);
  if (__atomic_load_n(at, __ATOMIC_ACQUIRE) == word) return;
  __atomic_store_n(at, word, __ATOMIC_RELEASE);
}

void GETPATHNAME(int32_t slot, uint8_t* path) {
  if (!path) return;
  State* s = workspace_state();
  if (!s || slot < 0 || slot >= kPathSlots) {
    path[0] = 0;
    return;
  }
  Locked l(s);
  std::memcpy(path, s->paths[slot], static_cast<size_t>(s->paths[slot][0]) + 1);
}

void SETPATHNAME(int32_t slot, const uint8_t* path) {
  State* s = workspace_state();
  if (!s || !path || slot < 0 || slot >= kPathSlots) return;
  Locked l(s);
  std::memcpy(s->paths[slot], path, static_cast<size_t>(path[0]) + 1);
}

}  // extern "C"
