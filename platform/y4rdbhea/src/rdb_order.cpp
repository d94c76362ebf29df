// Relational tables: orders. Keys of records, orders built from the table,
// their index files, field lists and the orders of an open table.
#include "rdb_internal.h"

#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "qcore/text.h"

namespace rdb {

std::string key_of(const Table& t, const Order& o, const uint8_t* data) {
  std::string k;
  k.reserve(static_cast<size_t>(o.width));
  for (int f : o.fields)
    k.append(reinterpret_cast<const char*>(data) + t.fields[f].off, t.fields[f].width);
  return k;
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

namespace {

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

}  // namespace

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
  // The entries go straight into their place (keys are `width` bytes).
  const size_t step = static_cast<size_t>(o.width) + 4;
  size_t at = b.size();
  b.resize(at + o.set.size() * step + 4);
  for (const auto& e : o.set) {
    std::memcpy(b.data() + at, e.key.data(), std::min(e.key.size(), static_cast<size_t>(o.width)));
    st_u32(b.data() + at + o.width, static_cast<uint32_t>(e.rec));
    at += step;
  }
  b.resize(at);
  u32(fnv1a(b.data(), b.size()));
  return b;
}

// Writes a whole file through a temporary name, so that a reader never sees
// half of it.

bool save_index(const Table& t, Order& o) {
  if (o.file.empty()) return true;
  bool ok = write_file_atomic(o.file, index_image(t, o));
  if (ok) o.dirty = false;
  return ok;
}

// ------------------------------------------------------------ kept orders
//
// The orders of a table closed here stay in memory with what they were
// true for: the table file (its identity and stamp) and the index file as
// it lay on disk when they were saved or loaded. An order opened again on
// that index file takes them back instead of reading and checking the
// whole file, as long as neither file changed since; otherwise the file is
// read as always. A caller that closes and opens a table per step (one
// section at a time) so pays for its index once, not at every open.

namespace {

struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  int64_t size = 0, mtime_ns = 0;
  bool operator==(const FileId&) const = default;
};

bool file_id(const fs::path& p, FileId& id) {
  struct stat st{};
  if (::stat(p.c_str(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino, static_cast<int64_t>(st.st_size),
        static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  return true;
}

bool same_stamp(const Stamp& a, const Stamp& b) {
  return a.nrecs == b.nrecs && a.gen == b.gen && a.tag == b.tag && a.size == b.size && a.mtime_ns == b.mtime_ns;
}

struct KeptOrder {
  dev_t table_dev = 0;
  ino_t table_ino = 0;
  Stamp stamp{};
  FileId file;
  std::vector<int> fields;
  int width = 0;
  uint64_t kept_at = 0;  // for letting the oldest go
  EntrySet set;
};

// Index files whose orders are kept (under the registry's lock).
std::map<fs::path, KeptOrder>& kept() {
  static auto* k = new std::map<fs::path, KeptOrder>;  // outlives every static user
  return *k;
}
// At most so many index files, and so many entries in all (a set larger
// than that is not kept), the oldest let go first.
constexpr size_t kKeptFiles = 32;
constexpr size_t kKeptEntries = 1000000;

}  // namespace

void keep_order(const Table& t, Order& o) {
  if (o.file.empty() || o.dirty || o.set.size() > kKeptEntries) return;
  KeptOrder k;
  if (!table_stamp(t, k.stamp) || !file_id(o.file, k.file)) return;
  static uint64_t clock = 0;
  k.table_dev = t.dev;
  k.table_ino = t.ino;
  k.fields = o.fields;
  k.width = o.width;
  k.kept_at = ++clock;
  k.set = std::move(o.set);
  auto& all = kept();
  all.erase(o.file);
  auto entries = [&] {
    size_t n = k.set.size();
    for (const auto& [file, other] : all) n += other.set.size();
    return n;
  };
  while (!all.empty() && (all.size() >= kKeptFiles || entries() > kKeptEntries)) {
    auto oldest = all.begin();
    for (auto it = all.begin(); it != all.end(); ++it)
      if (it->second.kept_at < oldest->second.kept_at) oldest = it;
    all.erase(oldest);
  }
  all.emplace(o.file, std::move(k));
}

namespace {

// The kept order of `o`'s index file, when both files are as they were.
bool take_kept_order(const Table& t, Order& o) {
  auto& all = kept();
  auto it = all.find(o.file);
  if (it == all.end()) return false;
  KeptOrder k = std::move(it->second);
  all.erase(it);
  Stamp now{};
  FileId file;
  if (k.table_dev != t.dev || k.table_ino != t.ino || k.fields != o.fields || k.width != o.width ||
      !table_stamp(t, now) || !same_stamp(now, k.stamp) || !file_id(o.file, file) || !(file == k.file))
    return false;
  o.set = std::move(k.set);
  return true;
}

}  // namespace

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

// ------------------------------------------------------------ field specs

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
  if (file.empty() || (!take_kept_order(t, *o) && !load_index(t, *o))) {
    int32_t st = build_order(t, *o);
    if (st != RDB_OK) return st;
    if (!file.empty() && !save_index(t, *o)) return RDB_IO;
  }
  t.orders.push_back(std::move(o));
  sel = static_cast<int16_t>(t.orders.size());
  return RDB_OK;
}

void mark_dirty(Table& t) {
  for (auto& o : t.orders) o->dirty = true;
}

}  // namespace rdb
