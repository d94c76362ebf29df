// Relational tables: the open tables of the process, the locks of the table
// file and the changes of other processes.
#include "rdb_internal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

void close_table(Table* t) {
  for (auto& o : t->orders)
    if (o->dirty && !o->file.empty()) save_index(*t, *o);
  if (reg().shared == t) reg().shared = nullptr;  // the close lets it go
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
    if ((st = read_header(fd, *nt)) != RDB_OK || (st = scan_live(*nt)) != RDB_OK) {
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
