// Relational tables: the table file. Its header and field descriptors,
// records read and written whole, new tables made under a temporary name.
#include "rdb_internal.h"

#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>

#include "qcore/paths.h"
#include "qcore/text.h"

namespace rdb {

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

void stamp_date(uint8_t* head) {
  // The date of the last second asked for is kept: a write costs no time
  // zone conversion while the clock stays in that second.
  static std::time_t last = -1;
  static uint8_t ymd[3];
  std::time_t now = std::time(nullptr);
  if (now != last) {
    std::tm tm{};
    localtime_r(&now, &tm);
    ymd[0] = static_cast<uint8_t>(tm.tm_year % 256);
    ymd[1] = static_cast<uint8_t>(tm.tm_mon + 1);
    ymd[2] = static_cast<uint8_t>(tm.tm_mday);
    last = now;
  }
  std::memcpy(head + 1, ymd, 3);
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

namespace {

constexpr int32_t kCacheRecords = 256;
constexpr size_t kCacheBytes = size_t(64) << 20;  // past this the blocks kept are let go

uint8_t* cached(const Table& t, int32_t rec) {
  const size_t b = static_cast<size_t>(rec - 1) / kCacheRecords;
  if (b >= t.cache.size() || !t.cache[b].bytes || rec > t.cache[b].upto) return nullptr;
  return t.cache[b].bytes.get() + static_cast<size_t>((rec - 1) % kCacheRecords) * t.rlen;
}

// Reads the block of `rec` without a lock. Writers put the header with its
// new change counter before they change a record in place, and add records
// before the header counts them; so when the header still holds the state
// the process knows after the block was read, the block belongs to that
// state. Otherwise nothing is kept. Records the process adds are read from
// the file when asked for (a file cut short behind the table shows then).
uint8_t* load_block(const Table& t, int32_t rec) {
  const size_t b = static_cast<size_t>(rec - 1) / kCacheRecords;
  const int32_t first = static_cast<int32_t>(b) * kCacheRecords + 1;
  const int32_t n = std::min(kCacheRecords, t.nrecs - first + 1);
  std::unique_ptr<uint8_t[]> block(new uint8_t[static_cast<size_t>(kCacheRecords) * t.rlen]);
  if (!pread_all(t.fd, block.get(), static_cast<size_t>(n) * t.rlen,
                 t.hlen + static_cast<off_t>(first - 1) * t.rlen))
    return nullptr;
  uint8_t head[32];
  if (!pread_all(t.fd, head, 32, 0) || ld_u32(head + 4) != static_cast<uint32_t>(t.nrecs) ||
      ld_u32(head + kGenAt) != t.gen)
    return nullptr;
  const bool fresh = b >= t.cache.size() || !t.cache[b].bytes;
  if (fresh && (t.cached_blocks + 1) * kCacheRecords * t.rlen > kCacheBytes) drop_cache(t);
  if (t.cache.size() <= b) t.cache.resize(b + 1);
  if (!t.cache[b].bytes) ++t.cached_blocks;
  t.cache[b] = Table::CachedBlock{std::move(block), first + n - 1};
  return cached(t, rec);
}

}  // namespace

void drop_cache(const Table& t) {
  t.cache.clear();
  t.cached_blocks = 0;
}

bool read_record(const Table& t, int32_t rec, uint8_t* raw) {
  if (rec < 1 || rec > t.nrecs) return false;
  const uint8_t* c = cached(t, rec);
  if (!c && !t.locked) c = load_block(t, rec);
  if (c) {
    std::memcpy(raw, c, t.rlen);
    return true;
  }
  hold_shared(t);
  return pread_all(t.fd, raw, t.rlen, t.hlen + static_cast<off_t>(rec - 1) * t.rlen);
}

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
    f.dec = ty == 'C' || ty == 'D' || ty == 'L' ? 0 : d.decimals;
    if (ty != 'N' && ty != 'R' && ty != 'C' && ty != 'D' && ty != 'L') return RDB_BAD_ARG;
    if (f.width == 0) return RDB_BAD_ARG;
    if (ty == 'L' && f.width != 1) return RDB_BAD_ARG;  // one character: "T", "F" (or blank)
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

// Writes one record image at `rec` and the header, or neither. `old` is the
// record's image as it stands, for a record written in place.
int32_t write_record(Table& t, int32_t rec, const uint8_t* raw, const uint8_t* old) {
  off_t at = t.hlen + static_cast<off_t>(rec - 1) * t.rlen;
  uint8_t head[32];
  std::memcpy(head, t.head, 32);
  stamp_date(head);
  st_u32(head + kGenAt, t.gen + 1);
  if (rec > t.nrecs) {
    uint8_t img[kRdbRecordBytes + 2];
    std::memcpy(img, raw, t.rlen);
    img[t.rlen] = 0x1A;
    size_t n = t.rlen + 1;
    st_u32(head + 4, static_cast<uint32_t>(rec));
    // What the new record covers of the file as it is (its end mark), and
    // the length to cut the file back to. After an add of ours the file is
    // known to end with the end mark right after the last record.
    off_t size;
    uint8_t tail[kRdbRecordBytes + 2];
    size_t tn = 0;
    if (t.ends_clean) {
      size = at + 1;
      tail[0] = 0x1A;
      tn = 1;
    } else {
      struct stat sb{};
      if (::fstat(t.fd, &sb) != 0) return RDB_IO;
      size = sb.st_size;
      if (size > at) {
        tn = std::min<size_t>(n, static_cast<size_t>(size - at));
        if (!pread_all(t.fd, tail, tn, at)) return RDB_IO;
      }
    }
    if (!pwrite_all(t.fd, img, n, at) || !pwrite_all(t.fd, head, 32, 0)) {
      if (::ftruncate(t.fd, size) != 0) {
      }
      if (tn) pwrite_all(t.fd, tail, tn, at);
      pwrite_all(t.fd, t.head, 32, 0);
      t.ends_clean = false;
      return RDB_IO;
    }
    t.ends_clean = size <= at + static_cast<off_t>(n);
  } else {
    // The header first: a reader that reads records without a lock sees
    // the new change counter before any byte of the record changes.
    if (!pwrite_all(t.fd, head, 32, 0)) {
      pwrite_all(t.fd, t.head, 32, 0);
      return RDB_IO;
    }
    if (!pwrite_all(t.fd, raw, t.rlen, at)) {
      // The old record back; the header keeps its new counter, so that
      // readers (this process too) read the table again.
      pwrite_all(t.fd, old, t.rlen, at);
      drop_cache(t);
      return RDB_IO;
    }
  }
  std::memcpy(t.head, head, 32);
  t.gen += 1;
  if (uint8_t* c = cached(t, rec)) std::memcpy(c, raw, t.rlen);
  return RDB_OK;
}

}  // namespace rdb
