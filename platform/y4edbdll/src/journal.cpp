#include "y4edbdll/journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#include "qcore/process.h"
#include "qcore/record.h"

namespace qor::edb {

namespace {

constexpr char kHeader[8] = {'Q', 'O', 'R', 'J', 'N', 'L', '0', '1'};
constexpr uint32_t kFrameMagic = 0x314A5251;  // "QRJ1"
constexpr size_t kFrameHead = 12;             // magic, length, crc
constexpr uint32_t kMaxFrame = 256u << 20;
// The change counter at the start of the lock file: a native 64-bit word
// that every process maps and changes atomically.
constexpr off_t kCounterBytes = 8;
static_assert(std::endian::native == std::endian::little, "the lock file's counter is little-endian");
static_assert(sizeof(uint64_t) == kCounterBytes);

// Eight tables, so that eight bytes are folded in at a time: v[k][b] is
// the CRC of byte b followed by k zero bytes.
struct CrcTable {
  uint32_t v[8][256];
  CrcTable() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      v[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i)
      for (int k = 1; k < 8; ++k) v[k][i] = (v[k - 1][i] >> 8) ^ v[0][v[k - 1][i] & 0xFF];
  }
};

bool write_all(int fd, const void* data, size_t n, off_t at) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::pwrite(fd, p, n, at);
    if (w <= 0) return false;
    p += w;
    n -= size_t(w);
    at += w;
  }
  return true;
}

bool read_all(int fd, void* data, size_t n, off_t at) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    ssize_t r = ::pread(fd, p, n, at);
    if (r <= 0) return false;
    p += r;
    n -= size_t(r);
    at += r;
  }
  return true;
}

void encode_op(std::string& out, const JournalOp& op) {
  char head[10];
  head[0] = char(op.table);
  head[1] = char(op.erase ? 1 : 0);
  st_i32(head + 2, op.key);
  st_u32(head + 6, op.erase ? 0 : uint32_t(op.bytes.size()));
  out.append(head, sizeof head);
  if (!op.erase) out.append(op.bytes);
}

// The head of the frame whose payload follows it in `f` (from kFrameHead).
void seal_frame(std::string& f) {
  const size_t len = f.size() - kFrameHead;
  st_u32(f.data(), kFrameMagic);
  st_u32(f.data() + 4, uint32_t(len));
  st_u32(f.data() + 8, crc32(f.data() + kFrameHead, len));
}

class FileLock {
 public:
  explicit FileLock(int fd) : fd_(fd) {
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FileLock() { ::flock(fd_, LOCK_UN); }

 private:
  int fd_;
};

}  // namespace

uint32_t crc32(const void* data, size_t n, uint32_t crc) {
  static const CrcTable table;
  const auto* p = static_cast<const uint8_t*>(data);
  const auto& t = table.v;
  crc = ~crc;
  for (; n >= 8; n -= 8, p += 8) {
    const uint32_t lo = ld_u32(p) ^ crc, hi = ld_u32(p + 4);
    crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
          t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
  }
  for (; n > 0; --n, ++p) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

Journal::~Journal() {
  if (counter_) ::munmap(counter_, kCounterBytes);
  if (fd_ >= 0) ::close(fd_);
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

// Without the mapping (a file system that cannot map the lock file) every
// call looks at the files, as a process that never saw the counter would.
void Journal::map_counter() {
  struct stat st {};
  if (::fstat(lock_fd_, &st) != 0) return;
  if (st.st_size < kCounterBytes && ::ftruncate(lock_fd_, kCounterBytes) != 0) return;
  void* p = ::mmap(nullptr, kCounterBytes, PROT_READ | PROT_WRITE, MAP_SHARED, lock_fd_, 0);
  if (p != MAP_FAILED) counter_ = static_cast<uint64_t*>(p);
}

uint64_t Journal::counter() const {
  return std::atomic_ref<uint64_t>(*counter_).load(std::memory_order_acquire);
}

void Journal::begin_change() {
  if (!counter_) return;
  std::atomic_ref<uint64_t> c(*counter_);
  writing_ = c.load(std::memory_order_acquire);
  // Odd already: a writer died inside its change; it stays marked.
  if ((writing_ & 1) == 0) c.store(writing_ + 1, std::memory_order_seq_cst);
}

// `whole`: the tables hold the whole journal as it now stands.
void Journal::end_change(bool whole) {
  if (!counter_) return;
  uint64_t done = (writing_ | 1) + 1;
  std::atomic_ref<uint64_t>(*counter_).store(done, std::memory_order_release);
  seen_ = whole ? done : 1;
}

void Journal::reset() {
  for (auto& t : tables_) {
    if (observer_) {
      for (auto& [k, v] : t) observer_(uint8_t(&t - tables_), k, &v, nullptr);
    }
    t.clear();
  }
  valid_end_ = 0;
  live_bytes_ = 0;
}

bool Journal::open(const fs::path& file, Observer observer) {
  file_ = file;
  observer_ = std::move(observer);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  lock_fd_ = ::open((file.string() + ".lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock_fd_ < 0) return false;
  pid_ = int(qor::proc::self_pid());
  uint64_t before = 1;
  {
    FileLock lock(lock_fd_);
    map_counter();
    if (counter_) before = counter();
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    struct stat st {};
    ::fstat(fd_, &st);
    ino_ = st.st_ino;
    if (st.st_size < off_t(sizeof kHeader)) {
      if (::ftruncate(fd_, 0) != 0 || !write_all(fd_, kHeader, sizeof kHeader, 0)) return false;
    } else {
      char head[8];
      if (!read_all(fd_, head, sizeof head, 0) || std::memcmp(head, kHeader, 8) != 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
      }
    }
  }
  reset();
  valid_end_ = sizeof kHeader;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return false;
  const uint64_t size = uint64_t(st.st_size);
  load_from(valid_end_, size);
  // Past the last whole frame only the torn tail of a writer that died may
  // stand. Anything else there is a journal that no longer chains: it is
  // kept as it is and never written into, for a commit would land between
  // records that a later reader takes up again after it.
  if (valid_end_ < size && !torn_tail(valid_end_, size)) {
    reset();
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  // A change under way (odd) leaves the next call to look again; so does a
  // torn tail, which the next writer cuts off before it appends.
  if ((before & 1) == 0 && valid_end_ == size) seen_ = before;
  return true;
}

// The bytes from `offset` (where the whole frames end) to `size` are what
// a writer that died in the middle of its frame leaves: less than a frame
// head, a frame head whose frame runs to the end of the file or past it
// (its payload cut off or not yet written out), or zeros (a file system
// that kept the length but not the bytes).
bool Journal::torn_tail(uint64_t offset, uint64_t size) const {
  if (size - offset < kFrameHead) return true;
  char head[kFrameHead];
  if (!read_all(fd_, head, kFrameHead, off_t(offset))) return false;
  const uint32_t len = ld_u32(head + 4);
  if (ld_u32(head) == kFrameMagic && len <= kMaxFrame && offset + kFrameHead + len >= size) return true;
  char buf[4096];
  for (uint64_t at = offset; at < size;) {
    const size_t n = size_t(std::min<uint64_t>(sizeof buf, size - at));
    if (!read_all(fd_, buf, n, off_t(at))) return false;
    for (size_t i = 0; i < n; ++i)
      if (buf[i] != 0) return false;
    at += n;
  }
  return true;
}

const std::string* Journal::find(uint8_t t, int32_t key) const {
  const Table& tab = tables_[t % kTables];
  auto it = tab.find(key);
  return it == tab.end() ? nullptr : &it->second;
}

void Journal::apply(JournalOp&& op) {
  Table& tab = tables_[op.table % kTables];
  auto it = tab.find(op.key);
  if (op.erase) {
    if (it == tab.end()) return;
    if (observer_) observer_(op.table, op.key, &it->second, nullptr);
    live_bytes_ -= it->second.size() + 10;
    tab.erase(it);
    return;
  }
  if (it == tab.end()) {
    live_bytes_ += op.bytes.size() + 10;
    auto [nit, _] = tab.emplace(op.key, std::move(op.bytes));
    if (observer_) observer_(op.table, op.key, nullptr, &nit->second);
  } else {
    std::string before = std::move(it->second);
    live_bytes_ += op.bytes.size();
    live_bytes_ -= before.size();
    it->second = std::move(op.bytes);
    if (observer_) observer_(op.table, op.key, &before, &it->second);
  }
}

bool Journal::load_from(uint64_t offset, uint64_t size) {
  std::string payload;
  while (offset + kFrameHead <= size) {
    char head[kFrameHead];
    if (!read_all(fd_, head, kFrameHead, off_t(offset))) break;
    uint32_t len = ld_u32(head + 4);
    if (ld_u32(head) != kFrameMagic || len > kMaxFrame || offset + kFrameHead + len > size) break;
    payload.resize(len);
    if (len && !read_all(fd_, payload.data(), len, off_t(offset + kFrameHead))) break;
    if (crc32(payload.data(), len) != ld_u32(head + 8)) break;
    // Decode the whole frame first, so that a malformed one changes nothing.
    std::vector<JournalOp> ops;
    size_t p = 0;
    bool good = true;
    while (p < len) {
      if (p + 10 > len) { good = false; break; }
      JournalOp op;
      op.table = uint8_t(payload[p]);
      op.erase = payload[p + 1] != 0;
      op.key = ld_i32(payload.data() + p + 2);
      uint32_t n = ld_u32(payload.data() + p + 6);
      p += 10;
      if (n > len - p) { good = false; break; }
      op.bytes.assign(payload.data() + p, n);
      p += n;
      ops.push_back(std::move(op));
    }
    if (!good) break;
    for (auto& op : ops) apply(std::move(op));
    offset += kFrameHead + len;
  }
  valid_end_ = offset;
  return true;
}

void Journal::reopen_if_replaced() {
  struct stat st {};
  if (::stat(file_.c_str(), &st) != 0 || uint64_t(st.st_ino) == ino_) return;
  int fd = ::open(file_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  ::close(fd_);
  fd_ = fd;
  ::fstat(fd_, &st);
  ino_ = st.st_ino;
  reset();
  valid_end_ = sizeof kHeader;
}

// A process made by fork shares the open files of its parent, and with them
// the parent's lock: it opens the files again for itself.
void Journal::own_files_after_fork() {
  if (pid_ == int(qor::proc::self_pid())) return;
  int lock = ::open((file_.string() + ".lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  int fd = ::open(file_.c_str(), O_RDWR | O_CLOEXEC);
  if (lock < 0 || fd < 0) {
    if (lock >= 0) ::close(lock);
    if (fd >= 0) ::close(fd);
    return;
  }
  ::close(lock_fd_);
  ::close(fd_);
  lock_fd_ = lock;
  fd_ = fd;
  pid_ = int(qor::proc::self_pid());
  struct stat st {};
  ::fstat(fd_, &st);
  if (uint64_t(st.st_ino) != ino_) {  // replaced meanwhile: load it afresh
    ino_ = st.st_ino;
    reset();
    valid_end_ = sizeof kHeader;
    seen_ = 1;
  }
}

bool Journal::catch_up(uint64_t* size) {
  reopen_if_replaced();
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return false;
  *size = uint64_t(st.st_size);
  if (*size > valid_end_) load_from(valid_end_, *size);
  return true;
}

void Journal::refresh() {
  if (fd_ < 0) return;
  own_files_after_fork();
  uint64_t c = counter_ ? counter() : 1;
  if ((c & 1) == 0 && c == seen_) return;
  uint64_t size = 0;
  if (catch_up(&size) && (c & 1) == 0 && valid_end_ == size) seen_ = c;
}

bool Journal::commit(const std::function<std::vector<JournalOp>(const Journal&)>& build) {
  if (fd_ < 0) return false;
  own_files_after_fork();
  FileLock lock(lock_fd_);
  // Under the lock the counter changes only here: unchanged and even, the
  // tables are the whole journal and it ends at valid_end_.
  uint64_t size = valid_end_;
  bool whole = counter_ && (counter() & 1) == 0 && counter() == seen_;
  if (!whole) whole = catch_up(&size);
  std::vector<JournalOp> ops = build(*this);
  if (ops.empty()) return true;
  size_t bytes = kFrameHead;
  for (const auto& op : ops) bytes += 10 + (op.erase ? 0 : op.bytes.size());
  std::string frame;
  frame.reserve(bytes);
  frame.resize(kFrameHead);
  for (const auto& op : ops) encode_op(frame, op);
  seal_frame(frame);
  begin_change();
  bool written = true;
  // A torn tail left by a writer that died is cut off before appending.
  if (size > valid_end_ && ::ftruncate(fd_, off_t(valid_end_)) != 0) {
    written = false;
  } else if (!write_all(fd_, frame.data(), frame.size(), off_t(valid_end_))) {
    if (::ftruncate(fd_, off_t(valid_end_)) != 0) {
    }
    written = false;
  }
  if (written) {
    for (auto& op : ops) apply(std::move(op));
    valid_end_ += frame.size();
    if (valid_end_ > (4u << 20) && valid_end_ > 4 * live_bytes_) compact_locked();
  }
  end_change(whole);
  return written;
}

bool Journal::compact() {
  if (fd_ < 0) return false;
  own_files_after_fork();
  FileLock lock(lock_fd_);
  uint64_t size = 0;
  bool whole = catch_up(&size);
  begin_change();
  bool done = compact_locked();
  end_change(whole);
  return done;
}

bool Journal::compact_locked() {
  std::string payload;
  for (int t = 0; t < kTables; ++t) {
    for (const auto& [k, v] : tables_[t]) encode_op(payload, JournalOp{uint8_t(t), false, k, v});
  }
  std::string bytes(kHeader, sizeof kHeader);
  if (!payload.empty()) {
    std::string frame(kFrameHead, '\0');
    frame += payload;
    seal_frame(frame);
    bytes += frame;
  }
  fs::path tmp = file_;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (!write_all(fd, bytes.data(), bytes.size(), 0) || ::fsync(fd) != 0 ||
      ::rename(tmp.c_str(), file_.c_str()) != 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  ::close(fd_);
  fd_ = fd;
  struct stat st {};
  ::fstat(fd_, &st);
  ino_ = st.st_ino;
  valid_end_ = bytes.size();
  return true;
}

}  // namespace qor::edb
