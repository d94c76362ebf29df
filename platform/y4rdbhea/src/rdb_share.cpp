// Relational tables: the open tables of the process, the locks of the table
// file and the changes of other processes.
#include "rdb_internal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace rdb {

Registry& reg() {
  static Registry* r = new Registry;  // outlives every static user
  return *r;
}

FileLock::FileLock(Table& tab) : t(tab) {
  while (::flock(t.fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  t.locked = true;
}

FileLock::~FileLock() {
  ::flock(t.fd, LOCK_UN);
  t.locked = false;
  if (reg().shared == &t) reg().shared = nullptr;
}

// A reader looks at the 32-byte header without a lock: writers put it last,
// so while it is what the process knows, nothing it relies on changed. When
// it changed, and before any record is read, the call takes the table's
// shared lock and keeps it to its end, so that the header, the record count
// and the records read belong to one state of the file (writers add and
// change under the exclusive lock). At most one lock and unlock per call;
// a seek or skip on an unchanged table takes none.
void hold_shared(const Table& t) {
  auto& r = reg();
  if (t.locked || r.shared == &t) return;
  if (r.shared) ::flock(r.shared->fd, LOCK_UN);
  r.shared = nullptr;
  while (::flock(t.fd, LOCK_SH) != 0) {
    if (errno != EINTR) return;  // not lockable: read as before
  }
  r.shared = &t;
}

void release_shared() {
  auto& r = reg();
  if (r.shared) ::flock(r.shared->fd, LOCK_UN);
  r.shared = nullptr;
}

// ------------------------------------------------------------ table objects

Table* table_of(const RDB_TABLE_BLOCK* b) {
  if (!b || std::memcmp(b->bytes, kMagic, 4) != 0) return nullptr;
  auto& r = reg();
  auto it = r.tables.find(ld_u32(b->bytes + kSerialAt));
  return it == r.tables.end() ? nullptr : it->second.get();
}

// The deletion marks of tables closed here, kept with the state of the file
// they were true for (its identity, size, time and the header's record
// count, change counter and tag; every write of a record changes the
// counter). A table opened again while its file is as it was takes them
// back instead of reading every record (a caller that opens and closes a
// table per step so reads them once).
namespace {

struct KeptLive {
  dev_t dev = 0;
  ino_t ino = 0;
  int64_t size = 0, mtime_ns = 0;
  uint32_t nrecs = 0, gen = 0, tag = 0;
  uint64_t kept_at = 0;
  std::vector<uint8_t> live;
  int32_t live_count = 0;
};

std::vector<KeptLive>& kept_live() {
  static auto* k = new std::vector<KeptLive>;  // outlives every static user
  return *k;
}
constexpr size_t kKeptTables = 32;

bool file_state(const Table& t, KeptLive& k) {
  struct stat st{};
  if (::fstat(t.fd, &st) != 0) return false;
  k.dev = st.st_dev;
  k.ino = st.st_ino;
  k.size = static_cast<int64_t>(st.st_size);
  k.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  k.nrecs = static_cast<uint32_t>(t.nrecs);
  k.gen = t.gen;
  k.tag = ld_u32(t.head + kTagAt);
  return true;
}

bool same_state(const KeptLive& a, const KeptLive& b) {
  return a.dev == b.dev && a.ino == b.ino && a.size == b.size && a.mtime_ns == b.mtime_ns && a.nrecs == b.nrecs &&
         a.gen == b.gen && a.tag == b.tag;
}

void keep_live(Table& t) {
  KeptLive k;
  if (!file_state(t, k)) return;
  static uint64_t clock = 0;
  k.kept_at = ++clock;
  k.live = std::move(t.live);
  k.live_count = t.live_count;
  auto& all = kept_live();
  std::erase_if(all, [&](const KeptLive& o) { return o.dev == k.dev && o.ino == k.ino; });
  if (all.size() >= kKeptTables)
    all.erase(std::min_element(all.begin(), all.end(),
                               [](const KeptLive& a, const KeptLive& b) { return a.kept_at < b.kept_at; }));
  all.push_back(std::move(k));
}

// The deletion marks of `t` (its header just read): the kept ones when its
// file is as it was, else read from the file.
int32_t live_of(Table& t) {
  KeptLive now;
  auto& all = kept_live();
  if (file_state(t, now)) {
    for (auto it = all.begin(); it != all.end(); ++it) {
      if (it->dev != now.dev || it->ino != now.ino) continue;
      const bool same = same_state(*it, now) && it->live.size() == static_cast<size_t>(t.nrecs) + 1;
      if (same) {
        t.live = std::move(it->live);
        t.live_count = it->live_count;
      }
      all.erase(it);
      if (same) return RDB_OK;
      break;
    }
  }
  return scan_live(t);
}

}  // namespace

void close_table(Table* t) {
  for (auto& o : t->orders) {
    if (o->dirty && !o->file.empty()) save_index(*t, *o);
    keep_order(*t, *o);
  }
  if (reg().shared == t) reg().shared = nullptr;  // the close lets it go
  keep_live(*t);
  unmap_head(*t);
  ::close(t->fd);
  reg().tables.erase(t->serial);
}

// Looks at the header and reloads the table when another process wrote it.
int32_t refresh(Table& t) {
  uint8_t head[32];
  // The mapping shows the same bytes a read of the file gives.
  if (!mapped_head(t, head) && !pread_all(t.fd, head, 32, 0)) return RDB_IO;
  if (ld_u32(head + 4) == static_cast<uint32_t>(t.nrecs) && ld_u32(head + kGenAt) == t.gen)
    return RDB_OK;
  hold_shared(t);  // read the new state whole
  drop_cache(t);
  t.ends_clean = false;
  Table fresh;
  int32_t st = read_header(t.fd, fresh);
  if (st != RDB_OK) return st;
  if (fresh.hlen != t.hlen || fresh.rlen != t.rlen || fresh.fields.size() != t.fields.size())
    return RDB_DAMAGED;
  std::memcpy(t.head, fresh.head, 32);
  t.nrecs = fresh.nrecs;
  t.gen = fresh.gen;
  if ((st = scan_live(t)) != RDB_OK) return st;
  for (auto& o : t.orders) {
    if ((st = build_order(t, *o)) != RDB_OK) return st;
    o->dirty = true;
  }
  return RDB_OK;
}

Table* open_table_at(const fs::path& p) {
  struct stat st{};
  if (::stat(p.c_str(), &st) != 0) return nullptr;
  for (auto& [serial, t] : reg().tables)
    if (t->dev == st.st_dev && t->ino == st.st_ino) return t.get();
  return nullptr;
}

int32_t open_table(RDB_TABLE_BLOCK* b, const uint8_t* name) {
  if (!b) return RDB_NO_TABLE;
  clear_block(b);
  fs::path p;
  int32_t st = resolve_path(name, p);
  if (st != RDB_OK) return st;
  Table* t = open_table_at(p);
  if (!t) {
    bool writable = true;
    int fd = ::open(p.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
      fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
      writable = false;
    }
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? RDB_MISSING : RDB_IO;
    auto nt = std::make_unique<Table>();
    nt->fd = fd;
    nt->writable = writable;
    nt->path = p;
    struct stat sb{};
    ::fstat(fd, &sb);
    nt->dev = sb.st_dev;
    nt->ino = sb.st_ino;
    hold_shared(*nt);
    if ((st = read_header(fd, *nt)) != RDB_OK || (st = live_of(*nt)) != RDB_OK) {
      release_shared();
      ::close(fd);
      return st;
    }
    map_head(*nt);
    auto& r = reg();
    nt->serial = r.next_serial++;
    if (r.next_serial == 0) r.next_serial = 1;
    t = nt.get();
    r.tables[t->serial] = std::move(nt);
  } else if ((st = refresh(*t)) != RDB_OK) {
    return st;
  }
  ++t->opens;
  st_u32(b->bytes + kSerialAt, t->serial);
  Cur c{b, t, nullptr, 0};
  go_top(c);
  return RDB_OK;
}

// Switches the block to order `sel`, keeping the current record.

}  // namespace rdb
