// Relational tables: dBASE-form table files, orders kept in memory and saved
// in index files (layout in docs/y4rdbhea.md).
//
// One Table object per open table file in the process, shared by every
// control block that opened it (and by byte copies of those blocks). A
// block holds the table's serial, its active order and its position: the
// current record number and that record's key in the active order, so that
// a walk goes on correctly after records were added, changed or deleted
// through other blocks. Another process that writes the table bumps the
// change counter in the table header; every call looks at the header first
// and reloads the table when it changed.
#include "y4rdbhea/y4rdbhea.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace {

namespace fs = std::filesystem;
using qor::ld_i16;
using qor::ld_i32;
using qor::ld_u16;
using qor::ld_u32;
using qor::st_i16;
using qor::st_i32;
using qor::st_u16;
using qor::st_u32;

// ------------------------------------------------------------ block layout

constexpr char kMagic[4] = {'R', 'D', 'B', '1'};
constexpr size_t kSerialAt = 4;      // u32: serial of the open table
constexpr size_t kIndexSelAt = 8;    // i16: the block's index order, 0 none
constexpr size_t kStateAt = 10;      // u8: position state
constexpr size_t kShadowRecAt = 12;  // i32: record number as we last wrote it
constexpr size_t kShadowSelAt = 16;  // i16: order the position key belongs to
constexpr size_t kPosKeyAt = 500;    // u8 length + 255 bytes: key of the position

enum PosState : uint8_t { kUnset = 0, kOn = 1, kEof = 2, kBof = 3 };

// ------------------------------------------------------------- file layout

constexpr uint8_t kDbfVersion = 0x03;     // dBASE III, no memo file
constexpr uint8_t kLanguageCp932 = 0x13;  // language driver: Japanese Shift-JIS
constexpr size_t kGenAt = 16;             // u32 change counter (multi-user area)
constexpr size_t kTagAt = 20;             // u32 identity of the table, set when made
constexpr size_t kDateMarkAt = 31;        // in a field descriptor: 'D' for a date kept as "N"
constexpr int kMaxKey = 255;

struct Field {
  std::string name;  // as stored, without trailing blanks
  char type;         // 'R' for the file's 'F'
  uint8_t width, dec;
  uint32_t off;  // within the record buffer (the record without its mark)
  bool is_int() const { return (type == 'N' && dec == 0) || type == 'D'; }
  bool is_real() const { return type == 'R' || (type == 'N' && dec > 0); }
};

struct Entry {
  std::string key;
  int32_t rec;
};
struct EntryLess {
  bool operator()(const Entry& a, const Entry& b) const {
    int c = a.key.compare(b.key);  // bytes compared unsigned
    return c < 0 || (c == 0 && a.rec < b.rec);
  }
};
using EntrySet = std::set<Entry, EntryLess>;

struct Order {
  std::vector<int> fields;  // 0-based
  int width = 0;
  fs::path file;  // index file; empty for an order kept in memory only
  int refs = 0;   // blocks that opened it as their index
  bool dirty = false;
  EntrySet set;
};

struct Table {
  uint32_t serial = 0;
  fs::path path;
  dev_t dev = 0;
  ino_t ino = 0;
  int fd = -1;
  bool writable = false;
  bool locked = false;  // this process holds the table's exclusive lock
  int opens = 0;
  uint8_t head[32] = {};
  uint32_t hlen = 0, rlen = 0;  // rlen counts the deletion mark
  int32_t nrecs = 0;
  uint32_t gen = 0;
  std::vector<Field> fields;
  std::vector<uint8_t> live;  // per record, 1 when not deleted
  int32_t live_count = 0;
  std::vector<std::unique_ptr<Order>> orders;  // selector = position + 1
};

struct Registry {
  std::recursive_mutex mu;
  std::map<uint32_t, std::unique_ptr<Table>> tables;
  uint32_t next_serial = 1;
  int depth = 0;              // calls in progress (a call may call another)
  const Table* shared = nullptr;  // the table read under a shared lock in this call
};

Registry& reg() {
  static Registry* r = new Registry;  // outlives every static user
  return *r;
}

// ------------------------------------------------------------ small helpers

bool pread_all(int fd, void* buf, size_t n, off_t at) {
  auto* p = static_cast<uint8_t*>(buf);
  while (n > 0) {
    ssize_t r = ::pread(fd, p, n, at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
    at += r;
  }
  return true;
}

bool pwrite_all(int fd, const void* buf, size_t n, off_t at) {
  auto* p = static_cast<const uint8_t*>(buf);
  while (n > 0) {
    ssize_t r = ::pwrite(fd, p, n, at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
    at += r;
  }
  return true;
}

// The exclusive lock of a writing call. A shared lock the call took before
// is turned into it, and gone with it.
struct FileLock {
  Table& t;
  explicit FileLock(Table& tab) : t(tab) {
    while (::flock(t.fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    t.locked = true;
  }
  ~FileLock() {
    ::flock(t.fd, LOCK_UN);
    t.locked = false;
    if (reg().shared == &t) reg().shared = nullptr;
  }
};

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

void stamp_date(uint8_t* head) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  head[1] = static_cast<uint8_t>(tm.tm_year % 256);
  head[2] = static_cast<uint8_t>(tm.tm_mon + 1);
  head[3] = static_cast<uint8_t>(tm.tm_mday);
}

std::string_view text_of(const uint8_t* p) {
  if (!p) return {};
  return qor::trim(qor::pstr_view(p));
}

// Writes a text value with room for `cap` characters.
void put_text(uint8_t* dst, std::string_view s, size_t cap) {
  size_t n = qor::safe_cut(s, std::min(cap, s.size()));
  dst[0] = static_cast<uint8_t>(n);
  if (n) std::memcpy(dst + 1, s.data(), n);
}

int32_t resolve_path(const uint8_t* name, fs::path& out) {
  std::string_view s = text_of(name);
  if (s.empty()) return RDB_BAD_ARG;
  qor::HostPath hp = qor::host_path(s);
  if (!hp.ok()) return RDB_BAD_ARG;
  out = hp.path;
  return RDB_OK;
}

// ------------------------------------------------------------ table header

// Reads and checks the header of a table file. A file that is not a
// readable table gives RDB_DAMAGED.
int32_t read_header(int fd, Table& t) {
  uint8_t head[32];
  struct stat st{};
  if (::fstat(fd, &st) != 0) return RDB_IO;
  if (!S_ISREG(st.st_mode)) return RDB_DAMAGED;
  if (st.st_size < 32 || !pread_all(fd, head, 32, 0)) return RDB_DAMAGED;
  // An add writes its record before the header that counts it: the size
  // taken after the header covers every record the header counts, even
  // from a writer that does not lock.
  if (::fstat(fd, &st) != 0) return RDB_IO;
  uint32_t n = ld_u32(head + 4);
  uint32_t hlen = ld_u16(head + 8), rlen = ld_u16(head + 10);
  if (hlen < 32 + 32 + 1 || rlen < 2 || rlen > kRdbRecordBytes + 1) return RDB_DAMAGED;
  if (static_cast<uint64_t>(st.st_size) < hlen) return RDB_DAMAGED;
  std::vector<uint8_t> h(hlen);
  if (!pread_all(fd, h.data(), hlen, 0)) return RDB_DAMAGED;
  std::vector<Field> fields;
  uint32_t off = 0;
  size_t at = 32;
  for (;; at += 32) {
    if (at >= hlen) return RDB_DAMAGED;  // no terminator
    if (h[at] == 0x0D) break;
    if (at + 32 > hlen || fields.size() >= static_cast<size_t>(kRdbMaxFields)) return RDB_DAMAGED;
    const uint8_t* d = &h[at];
    size_t nl = 0;
    while (nl < 11 && d[nl] != 0) ++nl;
    Field f;
    f.name = std::string(qor::trim_right({reinterpret_cast<const char*>(d), std::min<size_t>(nl, 10)}));
    f.type = static_cast<char>(d[11]);
    if (f.type == 'F') f.type = 'R';
    if (f.type == 'N' && d[kDateMarkAt] == 'D' && d[17] == 0) f.type = 'D';
    f.width = d[16];
    f.dec = d[17];
    if (f.name.empty() || f.width == 0 || f.type < 0x20 || f.type > 0x7E) return RDB_DAMAGED;
    if ((f.is_int() || f.is_real()) && f.dec >= f.width) return RDB_DAMAGED;
    f.off = off;
    off += f.width;
    fields.push_back(std::move(f));
  }
  if (fields.empty() || off + 1 != rlen) return RDB_DAMAGED;
  if (static_cast<uint64_t>(hlen) + static_cast<uint64_t>(n) * rlen >
      static_cast<uint64_t>(st.st_size))
    return RDB_DAMAGED;
  if (n > 0x7FFFFFF0u) return RDB_DAMAGED;
  std::memcpy(t.head, head, 32);
  t.hlen = hlen;
  t.rlen = rlen;
  t.nrecs = static_cast<int32_t>(n);
  t.gen = ld_u32(head + kGenAt);
  t.fields = std::move(fields);
  return RDB_OK;
}

// Reads the deletion marks of every record.
int32_t scan_live(Table& t) {
  hold_shared(t);
  t.live.assign(static_cast<size_t>(t.nrecs) + 1, 0);
  t.live_count = 0;
  constexpr int32_t kChunk = 256;
  std::vector<uint8_t> buf(static_cast<size_t>(kChunk) * t.rlen);
  for (int32_t r = 1; r <= t.nrecs; r += kChunk) {
    int32_t m = std::min(kChunk, t.nrecs - r + 1);
    off_t at = t.hlen + static_cast<off_t>(r - 1) * t.rlen;
    if (!pread_all(t.fd, buf.data(), static_cast<size_t>(m) * t.rlen, at)) return RDB_DAMAGED;
    for (int32_t i = 0; i < m; ++i) {
      bool alive = buf[static_cast<size_t>(i) * t.rlen] != '*';
      t.live[static_cast<size_t>(r + i)] = alive;
      t.live_count += alive;
    }
  }
  return RDB_OK;
}

std::string key_of(const Table& t, const Order& o, const uint8_t* data) {
  std::string k;
  k.reserve(static_cast<size_t>(o.width));
  for (int f : o.fields)
    k.append(reinterpret_cast<const char*>(data) + t.fields[f].off, t.fields[f].width);
  return k;
}

bool read_record(const Table& t, int32_t rec, uint8_t* raw) {
  hold_shared(t);
  return rec >= 1 && rec <= t.nrecs &&
         pread_all(t.fd, raw, t.rlen, t.hlen + static_cast<off_t>(rec - 1) * t.rlen);
}

// Fills an order from the table file.
int32_t build_order(Table& t, Order& o) {
  hold_shared(t);
  std::vector<Entry> all;
  all.reserve(static_cast<size_t>(t.live_count));
  constexpr int32_t kChunk = 256;
  std::vector<uint8_t> buf(static_cast<size_t>(kChunk) * t.rlen);
  for (int32_t r = 1; r <= t.nrecs; r += kChunk) {
    int32_t m = std::min(kChunk, t.nrecs - r + 1);
    off_t at = t.hlen + static_cast<off_t>(r - 1) * t.rlen;
    if (!pread_all(t.fd, buf.data(), static_cast<size_t>(m) * t.rlen, at)) return RDB_IO;
    for (int32_t i = 0; i < m; ++i) {
      if (!t.live[static_cast<size_t>(r + i)]) continue;
      all.push_back({key_of(t, o, &buf[static_cast<size_t>(i) * t.rlen + 1]), r + i});
    }
  }
  std::sort(all.begin(), all.end(), EntryLess());
  o.set.clear();
  for (auto& e : all) o.set.emplace_hint(o.set.end(), std::move(e));
  return RDB_OK;
}

// ------------------------------------------------------------- index files

constexpr char kIdxMagic[8] = {'Q', 'R', 'D', 'B', 'I', 'D', 'X', '1'};

uint32_t fnv1a(const uint8_t* p, size_t n, uint32_t h = 2166136261u) {
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

struct Stamp {
  uint32_t nrecs, gen, tag;
  uint64_t size;
  int64_t mtime_ns;
};

bool table_stamp(const Table& t, Stamp& s) {
  struct stat st{};
  if (::fstat(t.fd, &st) != 0) return false;
  s.nrecs = static_cast<uint32_t>(t.nrecs);
  s.gen = t.gen;
  s.tag = ld_u32(t.head + kTagAt);
  s.size = static_cast<uint64_t>(st.st_size);
  s.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

void put_stamp(std::vector<uint8_t>& b, const Stamp& s) {
  uint8_t x[28];
  st_u32(x, s.nrecs);
  st_u32(x + 4, s.gen);
  st_u32(x + 8, s.tag);
  std::memcpy(x + 12, &s.size, 8);
  std::memcpy(x + 20, &s.mtime_ns, 8);
  b.insert(b.end(), x, x + 28);
}

std::vector<uint8_t> index_image(const Table& t, const Order& o) {
  std::vector<uint8_t> b(kIdxMagic, kIdxMagic + 8);
  auto u32 = [&b](uint32_t v) {
    uint8_t x[4];
    st_u32(x, v);
    b.insert(b.end(), x, x + 4);
  };
  u32(1);  // version
  u32(static_cast<uint32_t>(o.width));
  u32(static_cast<uint32_t>(o.fields.size()));
  for (int f : o.fields) u32(static_cast<uint32_t>(f + 1));
  Stamp s{};
  table_stamp(t, s);
  put_stamp(b, s);
  u32(static_cast<uint32_t>(o.set.size()));
  b.reserve(b.size() + o.set.size() * (static_cast<size_t>(o.width) + 4) + 4);
  for (const auto& e : o.set) {
    b.insert(b.end(), e.key.begin(), e.key.end());
    u32(static_cast<uint32_t>(e.rec));
  }
  u32(fnv1a(b.data(), b.size()));
  return b;
}

// Writes a whole file through a temporary name, so that a reader never sees
// half of it.
bool write_file_atomic(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::path tmp = path;
  tmp += ".tmp" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = pwrite_all(fd, bytes.data(), bytes.size(), 0);
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool save_index(const Table& t, Order& o) {
  if (o.file.empty()) return true;
  bool ok = write_file_atomic(o.file, index_image(t, o));
  if (ok) o.dirty = false;
  return ok;
}

// Loads an index file when it belongs to this table as it stands now and to
// this key; false when it is missing, stale or damaged.
bool load_index(const Table& t, Order& o) {
  int fd = ::open(o.file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  std::vector<uint8_t> b;
  bool ok = ::fstat(fd, &st) == 0 && st.st_size >= 8 + 12 + 28 + 8 && st.st_size < (1LL << 31);
  if (ok) {
    b.resize(static_cast<size_t>(st.st_size));
    ok = pread_all(fd, b.data(), b.size(), 0);
  }
  ::close(fd);
  if (!ok || std::memcmp(b.data(), kIdxMagic, 8) != 0) return false;
  if (fnv1a(b.data(), b.size() - 4) != ld_u32(b.data() + b.size() - 4)) return false;
  size_t at = 8;
  auto u32 = [&](uint32_t& v) {
    if (at + 4 > b.size() - 4) return false;
    v = ld_u32(b.data() + at);
    at += 4;
    return true;
  };
  uint32_t ver, width, nf;
  if (!u32(ver) || ver != 1 || !u32(width) || width != static_cast<uint32_t>(o.width) ||
      !u32(nf) || nf != o.fields.size())
    return false;
  for (int f : o.fields) {
    uint32_t v;
    if (!u32(v) || v != static_cast<uint32_t>(f + 1)) return false;
  }
  Stamp now{};
  if (!table_stamp(t, now) || at + 28 > b.size() - 4) return false;
  std::vector<uint8_t> want;
  put_stamp(want, now);
  if (std::memcmp(b.data() + at, want.data(), 28) != 0) return false;
  at += 28;
  uint32_t count;
  if (!u32(count) || count != static_cast<uint32_t>(t.live_count)) return false;
  if (b.size() - 4 - at != static_cast<uint64_t>(count) * (width + 4)) return false;
  EntrySet set;
  const Entry* prev = nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    Entry e{std::string(reinterpret_cast<const char*>(b.data() + at), width),
            ld_i32(b.data() + at + width)};
    at += width + 4;
    if (e.rec < 1 || e.rec > t.nrecs || !t.live[static_cast<size_t>(e.rec)]) return false;
    if (prev && !EntryLess()(*prev, e)) return false;
    auto it = set.emplace_hint(set.end(), std::move(e));
    prev = &*it;
  }
  o.set = std::move(set);
  return true;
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
  ::close(t->fd);
  reg().tables.erase(t->serial);
}

// Looks at the header and reloads the table when another process wrote it.
int32_t refresh(Table& t) {
  uint8_t head[32];
  if (!pread_all(t.fd, head, 32, 0)) return RDB_IO;
  if (ld_u32(head + 4) == static_cast<uint32_t>(t.nrecs) && ld_u32(head + kGenAt) == t.gen)
    return RDB_OK;
  hold_shared(t);  // read the new state whole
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

// ------------------------------------------------------------ field specs

enum class Prefer { Name, Number };

int field_by_name(const Table& t, std::string_view name) {
  for (size_t i = 0; i < t.fields.size(); ++i)
    if (qor::iequal_sjis(t.fields[i].name, name)) return static_cast<int>(i);
  return -1;
}

int field_by_number(const Table& t, std::string_view tok) {
  if (tok.empty() || tok.size() > 4) return -1;
  int n = 0;
  for (char c : tok) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= static_cast<int>(t.fields.size()) ? n - 1 : -1;
}

// Splits "A,B,C" (names or numbers) into field positions.
bool parse_fields(const Table& t, std::string_view spec, Prefer prefer, std::vector<int>& out) {
  out.clear();
  size_t from = 0;
  while (from <= spec.size()) {
    size_t comma = qor::find_single(spec, ',', from);
    size_t end = comma == std::string_view::npos ? spec.size() : comma;
    std::string_view tok = qor::trim(spec.substr(from, end - from));
    if (!tok.empty()) {
      int f = prefer == Prefer::Name ? field_by_name(t, tok) : field_by_number(t, tok);
      if (f < 0) f = prefer == Prefer::Name ? field_by_number(t, tok) : field_by_name(t, tok);
      if (f < 0) return false;
      out.push_back(f);
    }
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return !out.empty();
}

int width_of(const Table& t, const std::vector<int>& fields) {
  int w = 0;
  for (int f : fields) w += t.fields[f].width;
  return w;
}

// The order over `fields` (with that index file, when given): found or made.
int32_t order_for(Table& t, const std::vector<int>& fields, const fs::path& file, int16_t& sel) {
  // An order without a file of its own may be any order over the same fields.
  for (size_t i = 0; i < t.orders.size(); ++i) {
    if (t.orders[i]->fields == fields && (file.empty() || t.orders[i]->file == file)) {
      sel = static_cast<int16_t>(i + 1);
      return RDB_OK;
    }
  }
  if (t.orders.size() >= 30000) return RDB_BAD_ARG;
  int w = width_of(t, fields);
  if (w > kMaxKey) return RDB_BAD_ARG;
  if (!file.empty()) {
    // An index file never replaces a table: one that is open here, or any
    // file that reads as a table.
    struct stat sb{};
    if (::stat(file.c_str(), &sb) == 0) {
      for (const auto& [serial, other] : reg().tables)
        if (other->dev == sb.st_dev && other->ino == sb.st_ino) return RDB_BAD_ARG;
      int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) {
        Table probe;
        bool table = read_header(fd, probe) == RDB_OK;
        ::close(fd);
        if (table) return RDB_BAD_ARG;
      }
    }
  }
  auto o = std::make_unique<Order>();
  o->fields = fields;
  o->width = w;
  o->file = file;
  if (file.empty() || !load_index(t, *o)) {
    int32_t st = build_order(t, *o);
    if (st != RDB_OK) return st;
    if (!file.empty() && !save_index(t, *o)) return RDB_IO;
  }
  t.orders.push_back(std::move(o));
  sel = static_cast<int16_t>(t.orders.size());
  return RDB_OK;
}

// ------------------------------------------------------------ positions

struct Cur {
  RDB_TABLE_BLOCK* b;
  Table* t;
  Order* o;  // null: record order
  int16_t sel;
};

uint8_t* bb(Cur& c) { return c.b->bytes; }

std::string pos_key(Cur& c) {
  const uint8_t* p = bb(c) + kPosKeyAt;
  return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

void set_pos(Cur& c, PosState s, int32_t rec, const std::string& key) {
  uint8_t* p = bb(c);
  p[kStateAt] = s;
  st_i32(p + kRdbRecnoAt, rec);
  st_i32(p + kShadowRecAt, rec);
  st_i16(p + kShadowSelAt, c.sel);
  size_t n = std::min<size_t>(key.size(), kMaxKey);
  p[kPosKeyAt] = static_cast<uint8_t>(n);
  std::memcpy(p + kPosKeyAt + 1, key.data(), n);
}

void set_eof(Cur& c) { set_pos(c, kEof, 0, {}); }
void set_bof(Cur& c) { set_pos(c, kBof, 0, {}); }

// Puts the position on record `rec` (its key computed for the active order).
int32_t set_on_record(Cur& c, int32_t rec) {
  if (rec < 1 || rec > c.t->nrecs) {
    set_pos(c, kUnset, 0, {});
    return RDB_END;
  }
  std::string key;
  if (c.o) {
    std::vector<uint8_t> raw(c.t->rlen);
    if (!read_record(*c.t, rec, raw.data())) return RDB_IO;
    key = key_of(*c.t, *c.o, raw.data() + 1);
  }
  set_pos(c, kOn, rec, key);
  return RDB_OK;
}

void set_on_entry(Cur& c, const Entry& e) { set_pos(c, kOn, e.rec, e.key); }

// Opens the cursor of a block: its table (refreshed), its active order, and
// a position that follows what the caller wrote into the record number and
// order fields.
int32_t cursor(RDB_TABLE_BLOCK* b, Cur& c, bool sync = true) {
  Table* t = table_of(b);
  if (!t) return RDB_NO_TABLE;
  int32_t st = sync ? refresh(*t) : RDB_OK;
  if (st != RDB_OK) return st;
  c = {b, t, nullptr, ld_i16(b->bytes + kRdbOrderAt)};
  if (c.sel < 0 || c.sel > static_cast<int>(t->orders.size())) return RDB_NO_ORDER;
  if (c.sel > 0) c.o = t->orders[static_cast<size_t>(c.sel - 1)].get();
  b->bytes[kRdbKeyWidthAt] = static_cast<uint8_t>(c.o ? c.o->width : 0);
  if (!sync) return RDB_OK;
  int32_t rec = ld_i32(b->bytes + kRdbRecnoAt);
  if (rec != ld_i32(b->bytes + kShadowRecAt)) {
    // The caller made another record current.
    if (rec == 0) {
      set_pos(c, kUnset, 0, {});
      return RDB_OK;
    }
    st = set_on_record(c, rec);
    return st == RDB_END ? RDB_OK : st;
  }
  if (ld_i16(b->bytes + kShadowSelAt) != c.sel) {
    // The order changed under the position: keep the current record.
    if (b->bytes[kStateAt] == kOn) {
      st = set_on_record(c, rec);
      return st == RDB_END ? RDB_OK : st;
    }
    st_i16(b->bytes + kShadowSelAt, c.sel);
  }
  return RDB_OK;
}

bool is_live(const Table& t, int32_t rec) {
  return rec >= 1 && rec <= t.nrecs && t.live[static_cast<size_t>(rec)];
}

int32_t go_top(Cur& c) {
  if (c.o) {
    if (c.o->set.empty()) return set_eof(c), RDB_END;
    set_on_entry(c, *c.o->set.begin());
    return RDB_OK;
  }
  for (int32_t r = 1; r <= c.t->nrecs; ++r)
    if (c.t->live[static_cast<size_t>(r)]) return set_on_record(c, r);
  set_eof(c);
  return RDB_END;
}

int32_t go_last(Cur& c) {
  if (c.o) {
    if (c.o->set.empty()) return set_bof(c), RDB_END;
    set_on_entry(c, *c.o->set.rbegin());
    return RDB_OK;
  }
  for (int32_t r = c.t->nrecs; r >= 1; --r)
    if (c.t->live[static_cast<size_t>(r)]) return set_on_record(c, r);
  set_bof(c);
  return RDB_END;
}

int32_t step(Cur& c, bool forward) {
  uint8_t s = bb(c)[kStateAt];
  if (forward && s == kEof) return RDB_END;
  if (!forward && s == kBof) return RDB_END;
  if (s != kOn) return forward ? go_top(c) : go_last(c);
  int32_t rec = ld_i32(bb(c) + kRdbRecnoAt);
  if (c.o) {
    Entry here{pos_key(c), rec};
    if (forward) {
      auto it = c.o->set.upper_bound(here);
      if (it == c.o->set.end()) return set_eof(c), RDB_END;
      set_on_entry(c, *it);
    } else {
      auto it = c.o->set.lower_bound(here);
      if (it == c.o->set.begin()) return set_bof(c), RDB_END;
      set_on_entry(c, *std::prev(it));
    }
    return RDB_OK;
  }
  if (forward) {
    for (int32_t r = std::max(rec, 0) + 1; r <= c.t->nrecs; ++r)
      if (c.t->live[static_cast<size_t>(r)]) return set_on_record(c, r);
    set_eof(c);
  } else {
    for (int32_t r = std::min(rec, c.t->nrecs + 1) - 1; r >= 1; --r)
      if (c.t->live[static_cast<size_t>(r)]) return set_on_record(c, r);
    set_bof(c);
  }
  return RDB_END;
}

// Whether the position holds a record; a position whose record left the
// order moves on to the next one.
int32_t settle(Cur& c) {
  if (bb(c)[kStateAt] != kOn) return RDB_END;
  int32_t rec = ld_i32(bb(c) + kRdbRecnoAt);
  if (c.o) {
    Entry here{pos_key(c), rec};
    auto it = c.o->set.lower_bound(here);
    if (it == c.o->set.end()) return set_eof(c), RDB_END;
    if (it->rec != rec || it->key != here.key) set_on_entry(c, *it);
    return RDB_OK;
  }
  if (is_live(*c.t, rec)) return RDB_OK;
  return step(c, true);
}

// ------------------------------------------------------------ values

int32_t format_field(const Field& f, const void* value, std::string& out) {
  char buf[320];  // a field of another writer may be up to 255 wide
  int n;
  if (f.is_int()) {
    n = std::snprintf(buf, sizeof buf, "%*d", f.width, qor::ld_i32(value));
  } else if (f.is_real()) {
    double v = qor::ld_f64(value);
    if (!std::isfinite(v)) return RDB_RANGE;
    if (std::fabs(v) >= 1e20) return RDB_RANGE;
    n = std::snprintf(buf, sizeof buf, "%*.*f", f.width, f.dec, v);
    if (n > 0 && std::strchr(buf, '-') && std::strpbrk(buf, "123456789") == nullptr)
      n = std::snprintf(buf, sizeof buf, "%*.*f", f.width, f.dec, 0.0);  // no "-0.00"
  } else {
    const auto* p = static_cast<const uint8_t*>(value);
    size_t len = std::min<size_t>(p[0], kRdbTextChars);
    std::string_view s(reinterpret_cast<const char*>(p + 1), len);
    out.assign(f.width, ' ');
    qor::put_fixed(out.data(), f.width, s);
    return RDB_OK;
  }
  if (n < 0 || n > f.width) return RDB_RANGE;
  out.assign(buf, static_cast<size_t>(n));
  return RDB_OK;
}

// The number in a field's text: blanks alone are 0.
int32_t parse_number(std::string_view s, double& v) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  v = 0;
  if (s.empty()) return RDB_OK;
  std::string_view body = s;
  bool neg = false;
  if (body.front() == '-' || body.front() == '+') {
    neg = body.front() == '-';
    body.remove_prefix(1);
  }
  bool digit = false, point = false;
  for (char ch : body) {
    if (ch >= '0' && ch <= '9') {
      digit = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      return RDB_RANGE;
    }
  }
  if (!digit) return RDB_RANGE;
  double x = 0;
  auto r = std::from_chars(body.data(), body.data() + body.size(), x);
  if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return RDB_RANGE;
  v = neg ? -x : x;
  return RDB_OK;
}

int32_t get_field(const Field& f, const uint8_t* rec, void* value) {
  std::string_view s(reinterpret_cast<const char*>(rec) + f.off, f.width);
  if (f.is_int() || f.is_real()) {
    double v;
    int32_t st = parse_number(s, v);
    if (f.is_real()) {
      qor::st_f64(value, st == RDB_OK ? v : 0.0);
      return st;
    }
    if (st == RDB_OK) {
      double r = std::round(v);
      if (r < -2147483648.0 || r > 2147483647.0) st = RDB_RANGE;
      else qor::st_i32(value, static_cast<int32_t>(r));
    }
    if (st != RDB_OK) qor::st_i32(value, 0);
    return st;
  }
  put_text(static_cast<uint8_t*>(value), s, kRdbTextChars);
  return RDB_OK;
}

// ------------------------------------------------------------ API helpers

int32_t dummy_status;
int32_t& out(int32_t* st) { return st ? *st : dummy_status; }

void clear_block(RDB_TABLE_BLOCK* b) {
  std::memset(b->bytes, 0, sizeof b->bytes);
  std::memcpy(b->bytes, kMagic, 4);
}

int32_t validate_defs(int32_t count, const RDB_FIELD_DEF* defs, std::vector<Field>& fields) {
  if (count < 1 || count > kRdbMaxFields || !defs) return RDB_BAD_ARG;
  uint32_t off = 0;
  for (int32_t i = 0; i < count; ++i) {
    const RDB_FIELD_DEF& d = defs[i];
    Field f;
    std::string_view nm(reinterpret_cast<const char*>(d.name + 1), std::min<uint8_t>(d.name[0], 10));
    nm = qor::trim(nm);
    if (nm.empty() || nm.size() > 10) return RDB_BAD_ARG;
    for (char ch : nm)
      if (static_cast<uint8_t>(ch) < 0x20 || ch == ',') return RDB_BAD_ARG;
    if (qor::safe_cut(nm, nm.size()) != nm.size()) return RDB_BAD_ARG;  // a cut character
    f.name = std::string(nm);
    char ty = static_cast<char>(d.type & ~0x20);  // letters either case
    f.type = ty;
    f.width = d.width;
    f.dec = ty == 'C' || ty == 'D' ? 0 : d.decimals;
    if (ty != 'N' && ty != 'R' && ty != 'C' && ty != 'D') return RDB_BAD_ARG;
    if (f.width == 0) return RDB_BAD_ARG;
    if (ty != 'C' && (f.width > 20 || (f.dec > 0 && f.dec + 2 > f.width))) return RDB_BAD_ARG;
    for (const auto& g : fields)
      if (qor::iequal_sjis(g.name, f.name)) return RDB_BAD_ARG;
    f.off = off;
    off += f.width;
    fields.push_back(std::move(f));
  }
  if (off > static_cast<uint32_t>(kRdbRecordBytes)) return RDB_BAD_ARG;
  return RDB_OK;
}

Table* open_table_at(const fs::path& p) {
  struct stat st{};
  if (::stat(p.c_str(), &st) != 0) return nullptr;
  for (auto& [serial, t] : reg().tables)
    if (t->dev == st.st_dev && t->ino == st.st_ino) return t.get();
  return nullptr;
}

int32_t generate(int32_t count, const RDB_FIELD_DEF* defs, const uint8_t* name) {
  std::vector<Field> fields;
  int32_t st = validate_defs(count, defs, fields);
  if (st != RDB_OK) return st;
  fs::path p;
  if ((st = resolve_path(name, p)) != RDB_OK) return st;
  if (open_table_at(p)) return RDB_BUSY;
  std::error_code ec;
  if (fs::exists(p, ec)) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return RDB_IO;
    Table probe;
    int32_t hs = read_header(fd, probe);
    ::close(fd);
    if (hs != RDB_OK) return RDB_DAMAGED;  // not ours to overwrite
  }
  uint32_t hlen = 32 + 32 * static_cast<uint32_t>(fields.size()) + 1;
  uint32_t rlen = 1;
  for (const auto& f : fields) rlen += f.width;
  std::vector<uint8_t> img(hlen + 1, 0);
  img[0] = kDbfVersion;
  stamp_date(img.data());
  st_u16(&img[8], static_cast<uint16_t>(hlen));
  st_u16(&img[10], static_cast<uint16_t>(rlen));
  std::random_device rd;
  st_u32(&img[kTagAt], rd());
  img[29] = kLanguageCp932;
  for (size_t i = 0; i < fields.size(); ++i) {
    uint8_t* d = &img[32 + 32 * i];
    std::memcpy(d, fields[i].name.data(), fields[i].name.size());
    // "R" is a dBASE float; a date (a 32-bit integer) is a number with a mark.
    char ty = fields[i].type;
    d[11] = static_cast<uint8_t>(ty == 'R' ? 'F' : ty == 'D' ? 'N' : ty);
    if (ty == 'D') d[kDateMarkAt] = 'D';
    st_u32(d + 12, fields[i].off + 1);
    d[16] = fields[i].width;
    d[17] = fields[i].dec;
  }
  img[hlen - 1] = 0x0D;
  img[hlen] = 0x1A;
  return write_file_atomic(p, img) ? RDB_OK : RDB_IO;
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
int32_t switch_order(Cur& c, int16_t sel) {
  int32_t rec = ld_i32(bb(c) + kRdbRecnoAt);
  bool on = bb(c)[kStateAt] == kOn;
  c.sel = sel;
  c.o = sel > 0 ? c.t->orders[static_cast<size_t>(sel - 1)].get() : nullptr;
  st_i16(bb(c) + kRdbOrderAt, sel);
  bb(c)[kRdbKeyWidthAt] = static_cast<uint8_t>(c.o ? c.o->width : 0);
  int32_t st = on ? set_on_record(c, rec) : go_top(c);
  return st == RDB_IO ? RDB_IO : RDB_OK;
}

int32_t set_order(RDB_TABLE_BLOCK* b, const uint8_t* spec, Prefer prefer) {
  Cur c;
  int32_t st = cursor(b, c);
  if (st != RDB_OK && st != RDB_NO_ORDER) return st;
  if (st == RDB_NO_ORDER) {
    c = {b, c.t, nullptr, 0};
  }
  std::vector<int> fields;
  if (!parse_fields(*c.t, text_of(spec), prefer, fields)) return RDB_BAD_ARG;
  int16_t sel;
  if ((st = order_for(*c.t, fields, {}, sel)) != RDB_OK) return st;
  return switch_order(c, sel);
}

// Writes one record image at `rec` and the header, or neither.
int32_t write_record(Table& t, int32_t rec, const std::vector<uint8_t>& raw) {
  off_t at = t.hlen + static_cast<off_t>(rec - 1) * t.rlen;
  uint8_t head[32];
  std::memcpy(head, t.head, 32);
  stamp_date(head);
  st_u32(head + kGenAt, t.gen + 1);
  if (rec > t.nrecs) {
    struct stat sb{};
    if (::fstat(t.fd, &sb) != 0) return RDB_IO;
    std::vector<uint8_t> img(raw);
    img.push_back(0x1A);
    st_u32(head + 4, static_cast<uint32_t>(rec));
    // What the new record covers of the file as it is (its end mark).
    std::vector<uint8_t> tail;
    if (sb.st_size > at) {
      tail.resize(std::min<size_t>(img.size(), static_cast<size_t>(sb.st_size - at)));
      if (!pread_all(t.fd, tail.data(), tail.size(), at)) return RDB_IO;
    }
    if (!pwrite_all(t.fd, img.data(), img.size(), at) || !pwrite_all(t.fd, head, 32, 0)) {
      if (::ftruncate(t.fd, sb.st_size) != 0) {
      }
      if (!tail.empty()) pwrite_all(t.fd, tail.data(), tail.size(), at);
      pwrite_all(t.fd, t.head, 32, 0);
      return RDB_IO;
    }
  } else {
    std::vector<uint8_t> old(t.rlen);
    if (!read_record(t, rec, old.data())) return RDB_IO;
    if (!pwrite_all(t.fd, raw.data(), raw.size(), at) || !pwrite_all(t.fd, head, 32, 0)) {
      pwrite_all(t.fd, old.data(), old.size(), at);
      pwrite_all(t.fd, t.head, 32, 0);
      return RDB_IO;
    }
  }
  std::memcpy(t.head, head, 32);
  t.gen += 1;
  return RDB_OK;
}

// Current record of a block for a change or delete: live and current.
int32_t current_record(Cur& c, int32_t& rec) {
  if (bb(c)[kStateAt] != kOn) return RDB_END;
  rec = ld_i32(bb(c) + kRdbRecnoAt);
  if (rec < 1 || rec > c.t->nrecs) return RDB_END;
  if (!c.t->live[static_cast<size_t>(rec)]) return RDB_DELETED;
  return RDB_OK;
}

void mark_dirty(Table& t) {
  for (auto& o : t.orders) o->dirty = true;
}

int32_t field_of(Table* t, const uint8_t* name, int& f) {
  std::vector<int> fs;
  if (!parse_fields(*t, text_of(name), Prefer::Name, fs) || fs.size() != 1) return RDB_BAD_ARG;
  f = fs[0];
  return RDB_OK;
}

int32_t fields_text(Table* t, const uint8_t* rec, const uint8_t* spec, Prefer prefer,
                    std::string& s) {
  std::vector<int> fs;
  if (!rec || !parse_fields(*t, text_of(spec), prefer, fs)) return RDB_BAD_ARG;
  for (int f : fs)
    s.append(reinterpret_cast<const char*>(rec) + t->fields[f].off, t->fields[f].width);
  return RDB_OK;
}

}  // namespace

// ====================================================================== API

// Every call runs under the process's lock; the outermost one lets go of the
// table's shared lock when it returns.
struct CallScope {
  std::lock_guard<std::recursive_mutex> guard{reg().mu};
  CallScope() { ++reg().depth; }
  ~CallScope() {
    if (--reg().depth == 0) release_shared();
  }
};

#define RDB_LOCK CallScope rdb_guard

extern "C" {

void RDB_ACCESS_START(RDB_TABLE_BLOCK* control) {
  RDB_LOCK;
  if (control) clear_block(control);
}

void RDB_ACCESS_END(RDB_TABLE_BLOCK* control) {
  RDB_LOCK;
  if (control) std::memset(control->bytes, 0, sizeof control->bytes);
}

void RDB_GEN(int32_t count, const RDB_FIELD_DEF* fields, const uint8_t* name, int32_t* status) {
  RDB_LOCK;
  out(status) = generate(count, fields, name);
}

void RDB_FULLNAME_GEN(int32_t count, const RDB_FIELD_DEF* fields, const uint8_t* path,
                      int32_t* status) {
  RDB_LOCK;
  out(status) = generate(count, fields, path);
}

void RDB_OPN(RDB_TABLE_BLOCK* control, const uint8_t* name, int32_t* status) {
  RDB_LOCK;
  out(status) = open_table(control, name);
}

void RDB_FULLNAME_OPN(RDB_TABLE_BLOCK* control, const uint8_t* path, int32_t* status) {
  RDB_LOCK;
  out(status) = open_table(control, path);
}

void RDB_OPN_INDEX(RDB_TABLE_BLOCK* control, const uint8_t* path, const uint8_t* key,
                   int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  st = cursor(control, c);
  if (st == RDB_NO_ORDER) c = {control, c.t, nullptr, 0}, st = RDB_OK;
  if (st != RDB_OK) return;
  std::vector<int> fields;
  fs::path file;
  if (!parse_fields(*c.t, text_of(key), Prefer::Name, fields)) {
    st = RDB_BAD_ARG;
    return;
  }
  if ((st = resolve_path(path, file)) != RDB_OK) return;
  int16_t sel;
  if ((st = order_for(*c.t, fields, file, sel)) != RDB_OK) return;
  int16_t old = ld_i16(control->bytes + kIndexSelAt);
  if (old > 0 && old <= static_cast<int>(c.t->orders.size()) && old != sel) {
    Order& o = *c.t->orders[static_cast<size_t>(old - 1)];
    if (o.refs > 0 && --o.refs == 0 && o.dirty) save_index(*c.t, o);
  }
  if (old != sel) ++c.t->orders[static_cast<size_t>(sel - 1)]->refs;
  st_i16(control->bytes + kIndexSelAt, sel);
  st = switch_order(c, sel);
}

void RDB_FIELD_REP(RDB_TABLE_BLOCK* control, int32_t* count, RDB_FIELD_DEF* fields,
                   int32_t* record_length, int32_t* status) {
  RDB_LOCK;
  Table* t = table_of(control);
  if (!t) {
    out(status) = RDB_NO_TABLE;
    return;
  }
  if (count) *count = static_cast<int32_t>(t->fields.size());
  if (record_length) *record_length = static_cast<int32_t>(t->rlen - 1);
  if (fields) {
    for (size_t i = 0; i < t->fields.size(); ++i) {
      RDB_FIELD_DEF d{};
      put_text(d.name, t->fields[i].name, 10);
      d.type = t->fields[i].type;
      d.width = t->fields[i].width;
      d.decimals = t->fields[i].dec;
      std::memcpy(&fields[i], &d, sizeof d);
    }
  }
  out(status) = RDB_OK;
}

void RDB_CLS_INDEX(RDB_TABLE_BLOCK* control, int32_t* status) {
  RDB_LOCK;
  Table* t = table_of(control);
  if (!t) {
    out(status) = RDB_NO_TABLE;
    return;
  }
  int16_t sel = ld_i16(control->bytes + kIndexSelAt);
  if (sel > 0 && sel <= static_cast<int>(t->orders.size())) {
    Order& o = *t->orders[static_cast<size_t>(sel - 1)];
    if (o.refs > 0 && --o.refs == 0 && o.dirty) save_index(*t, o);
  }
  st_i16(control->bytes + kIndexSelAt, 0);
  if (ld_i16(control->bytes + kRdbOrderAt) == sel) {
    st_i16(control->bytes + kRdbOrderAt, 0);
    control->bytes[kRdbKeyWidthAt] = 0;
  }
  out(status) = RDB_OK;
}

void RDB_CLS(RDB_TABLE_BLOCK* control, int32_t* status) {
  RDB_LOCK;
  Table* t = table_of(control);
  if (!t) {
    out(status) = RDB_NO_TABLE;
    return;
  }
  int16_t sel = ld_i16(control->bytes + kIndexSelAt);
  if (sel > 0 && sel <= static_cast<int>(t->orders.size())) {
    Order& o = *t->orders[static_cast<size_t>(sel - 1)];
    if (o.refs > 0) --o.refs;
  }
  if (--t->opens <= 0) close_table(t);
  st_u32(control->bytes + kSerialAt, 0);
  st_i16(control->bytes + kIndexSelAt, 0);
  st_i16(control->bytes + kRdbOrderAt, 0);
  st_i32(control->bytes + kRdbRecnoAt, 0);
  control->bytes[kRdbKeyWidthAt] = 0;
  out(status) = RDB_OK;
}

void RDB_SON(RDB_TABLE_BLOCK* control, const uint8_t* order, int32_t* status) {
  RDB_LOCK;
  out(status) = set_order(control, order, Prefer::Number);
}

void RDB_SN2(RDB_TABLE_BLOCK* control, const uint8_t* names, int32_t* status) {
  RDB_LOCK;
  out(status) = set_order(control, names, Prefer::Name);
}

void RDB_SOF(RDB_TABLE_BLOCK* control, int32_t* status) {
  RDB_LOCK;
  Cur c;
  int32_t st = cursor(control, c);
  if (st == RDB_NO_ORDER) c = {control, c.t, nullptr, 0}, st = RDB_OK;
  if (st != RDB_OK) {
    out(status) = st;
    return;
  }
  int16_t sel = ld_i16(control->bytes + kIndexSelAt);
  if (sel < 0 || sel > static_cast<int>(c.t->orders.size())) sel = 0;
  out(status) = switch_order(c, sel);
}

void RDB_SEK(RDB_TABLE_BLOCK* control, const uint8_t* key, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  if (!c.o) {
    st = RDB_NO_ORDER;
    return;
  }
  std::string k(key ? qor::pstr_view(key) : std::string_view());
  k.resize(static_cast<size_t>(c.o->width), ' ');
  auto it = c.o->set.lower_bound(Entry{k, 0});
  if (it == c.o->set.end()) {
    set_eof(c);
    st = RDB_NOT_FOUND;
    return;
  }
  set_on_entry(c, *it);
  st = it->key == k ? RDB_OK : RDB_NOT_FOUND;
}

void RDB_TOP(RDB_TABLE_BLOCK* control, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  st = go_top(c);
}

void RDB_SKP(RDB_TABLE_BLOCK* control, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  st = step(c, true);
}

void RDB_SK2(RDB_TABLE_BLOCK* control, int32_t count, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  if (count == 0) {
    st = settle(c);
    return;
  }
  bool forward = count > 0;
  int64_t n = forward ? count : -static_cast<int64_t>(count);
  for (int64_t i = 0; i < n; ++i)
    if ((st = step(c, forward)) != RDB_OK) return;
}

void RDB_KEY_COUNT(RDB_TABLE_BLOCK* control, int32_t* count, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  int32_t n = 0;
  if ((st = cursor(control, c)) == RDB_OK)
    n = c.o ? static_cast<int32_t>(c.o->set.size()) : c.t->live_count;
  if (count) *count = n;
}

void RDB_GET(RDB_TABLE_BLOCK* control, uint8_t* record, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  if (!record) {
    st = RDB_BAD_ARG;
    return;
  }
  int32_t rec;
  if ((st = current_record(c, rec)) != RDB_OK) return;
  std::vector<uint8_t> raw(c.t->rlen);
  if (!read_record(*c.t, rec, raw.data())) {
    st = RDB_IO;
    return;
  }
  std::memcpy(record, raw.data() + 1, c.t->rlen - 1);
}

void RDB_ADD(RDB_TABLE_BLOCK* control, const uint8_t* record, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c, false)) != RDB_OK) return;  // read again under the lock
  Table& t = *c.t;
  if (!record) {
    st = RDB_BAD_ARG;
    return;
  }
  if (!t.writable) {
    st = RDB_IO;
    return;
  }
  std::vector<uint8_t> raw(t.rlen);
  raw[0] = ' ';
  std::memcpy(raw.data() + 1, record, t.rlen - 1);
  {
    FileLock lock(t);
    if ((st = refresh(t)) != RDB_OK) return;
    if (t.nrecs == INT32_MAX) {
      st = RDB_IO;
      return;
    }
    if ((st = write_record(t, t.nrecs + 1, raw)) != RDB_OK) return;
  }
  int32_t rec = ++t.nrecs;
  t.live.push_back(1);
  ++t.live_count;
  for (auto& o : t.orders) o->set.insert(Entry{key_of(t, *o, raw.data() + 1), rec});
  mark_dirty(t);
  set_pos(c, kOn, rec, c.o ? key_of(t, *c.o, raw.data() + 1) : std::string());
}

void RDB_CHG(RDB_TABLE_BLOCK* control, const uint8_t* record, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  Table& t = *c.t;
  if (!record) {
    st = RDB_BAD_ARG;
    return;
  }
  if (!t.writable) {
    st = RDB_IO;
    return;
  }
  int32_t rec;
  std::vector<uint8_t> old(t.rlen), raw(t.rlen);
  raw[0] = ' ';
  std::memcpy(raw.data() + 1, record, t.rlen - 1);
  {
    FileLock lock(t);
    if ((st = refresh(t)) != RDB_OK || (st = current_record(c, rec)) != RDB_OK) return;
    if (!read_record(t, rec, old.data())) {
      st = RDB_IO;
      return;
    }
    if ((st = write_record(t, rec, raw)) != RDB_OK) return;
  }
  for (auto& o : t.orders) {
    o->set.erase(Entry{key_of(t, *o, old.data() + 1), rec});
    o->set.insert(Entry{key_of(t, *o, raw.data() + 1), rec});
  }
  mark_dirty(t);
  set_pos(c, kOn, rec, c.o ? key_of(t, *c.o, raw.data() + 1) : std::string());
}

void RDB_DEL(RDB_TABLE_BLOCK* control, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  Table& t = *c.t;
  if (!t.writable) {
    st = RDB_IO;
    return;
  }
  int32_t rec;
  std::vector<uint8_t> raw(t.rlen);
  {
    FileLock lock(t);
    if ((st = refresh(t)) != RDB_OK || (st = current_record(c, rec)) != RDB_OK) return;
    if (!read_record(t, rec, raw.data())) {
      st = RDB_IO;
      return;
    }
    std::vector<uint8_t> marked(raw);
    marked[0] = '*';
    if ((st = write_record(t, rec, marked)) != RDB_OK) return;
  }
  t.live[static_cast<size_t>(rec)] = 0;
  --t.live_count;
  for (auto& o : t.orders) o->set.erase(Entry{key_of(t, *o, raw.data() + 1), rec});
  mark_dirty(t);
  // The position stays where the record stood: a skip goes on to the next.
}

void RDB_FIELD_GET(RDB_TABLE_BLOCK* control, const uint8_t* record, int32_t field, void* value,
                   int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Table* t = table_of(control);
  if (!t) {
    st = RDB_NO_TABLE;
    return;
  }
  if (!record || !value || field < 1 || field > static_cast<int32_t>(t->fields.size())) {
    st = RDB_BAD_ARG;
    return;
  }
  st = get_field(t->fields[static_cast<size_t>(field - 1)], record, value);
}

void RDB_FIELD_PUT(RDB_TABLE_BLOCK* control, uint8_t* record, int32_t field, const void* value,
                   int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Table* t = table_of(control);
  if (!t) {
    st = RDB_NO_TABLE;
    return;
  }
  if (!record || !value || field < 1 || field > static_cast<int32_t>(t->fields.size())) {
    st = RDB_BAD_ARG;
    return;
  }
  const Field& f = t->fields[static_cast<size_t>(field - 1)];
  std::string s;
  if ((st = format_field(f, value, s)) != RDB_OK) return;
  std::memcpy(record + f.off, s.data(), f.width);
}

void RDB_FIELD_GT2(RDB_TABLE_BLOCK* control, const uint8_t* record, const uint8_t* name,
                   void* value, int32_t* status) {
  RDB_LOCK;
  Table* t = table_of(control);
  int f;
  if (!t) {
    out(status) = RDB_NO_TABLE;
  } else if ((out(status) = field_of(t, name, f)) == RDB_OK) {
    RDB_FIELD_GET(control, record, f + 1, value, status);
  }
}

void RDB_FIELD_PT2(RDB_TABLE_BLOCK* control, uint8_t* record, const uint8_t* name,
                   const void* value, int32_t* status) {
  RDB_LOCK;
  Table* t = table_of(control);
  int f;
  if (!t) {
    out(status) = RDB_NO_TABLE;
  } else if ((out(status) = field_of(t, name, f)) == RDB_OK) {
    RDB_FIELD_PUT(control, record, f + 1, value, status);
  }
}

void RDB_FIELD_CAT(RDB_TABLE_BLOCK* control, const uint8_t* record, const uint8_t* fields,
                   uint8_t* text, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Table* t = table_of(control);
  if (!t) {
    st = RDB_NO_TABLE;
    return;
  }
  if (!text) {
    st = RDB_BAD_ARG;
    return;
  }
  std::string s(qor::pstr_view(text).substr(0, std::min<size_t>(text[0], kRdbTextChars)));
  if ((st = fields_text(t, record, fields, Prefer::Number, s)) != RDB_OK) return;
  if (s.size() > static_cast<size_t>(kRdbTextChars)) st = RDB_RANGE;
  put_text(text, s, kRdbTextChars);
}

void RDB_FIELD_CT2(RDB_TABLE_BLOCK* control, const uint8_t* record, const uint8_t* names,
                   uint8_t* text, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Table* t = table_of(control);
  if (!t) {
    st = RDB_NO_TABLE;
    return;
  }
  if (!text) {
    st = RDB_BAD_ARG;
    return;
  }
  std::string s;
  if ((st = fields_text(t, record, names, Prefer::Name, s)) != RDB_OK) return;
  if (s.size() > static_cast<size_t>(kRdbTextChars)) st = RDB_RANGE;
  put_text(text, s, kRdbTextChars);
}

}  // extern "C"
