#include "drawfile/store.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "qcore/file_replace.h"

namespace drawfile {

// ------------------------------------------------------------ new file

std::vector<uint8_t> new_file_image(int size_class) {
  const uint16_t cap = capacity_of_class(size_class);
  const uint32_t m = map_pages_for(cap);
  const uint32_t pages = 1 + m + 9;
  std::vector<uint8_t> img(size_t(pages) * kPageSize, 0);

  HeaderBlock h{};
  std::memset(&h, 0, sizeof h);
  std::memset(h.sysname, ' ', 16);
  std::memset(h.pname, ' ', 16);
  std::memset(h.unused38, ' ', 16);
  std::memset(h.selname, ' ', 16);
  std::memset(h.msg, ' ', 60);
  std::memset(h.gname, ' ', sizeof h.gname);
  qor::st_rec(img.data() + kHeaderOff, h);

  AreaTable at{};
  at.capacity = cap;
  at.vfield = {uint16_t(m + 1), 1, 0, 1, 1};
  at.layer = {uint16_t(m + 2), 1, 0, 1, 1};
  at.attr = {uint16_t(m + 3), 1, 0, 1, 1};
  at.elem = {uint16_t(m + 4), 5, 0, 1, 1};
  at.mode = {uint16_t(m + 9), 1, 0, 1, 1};
  qor::st_rec(img.data() + kAreaTableOff, at);

  for (uint32_t p = 0; p < m * kMapEntriesPerPage; ++p) {
    MapEntry e = p <= m + 9 ? MapEntry{0, kAreaTable, 15} : MapEntry{0, kAreaFree, 0};
    qor::st_rec(img.data() + kPageSize * (1 + p / kMapEntriesPerPage) + (p % kMapEntriesPerPage) * 4, e);
  }
  return img;
}

// ------------------------------------------------------------ page store

void PageStore::reset() {
  ++changes_;
  ++loads_;
  chunks_.clear();
  arena_.release_all();
  park_mapping();
  pages_ = 0;
  capacity_ = 0;
  clear_dirty();
  std::fill(watch_.begin(), watch_.end(), 0);
}

uint8_t* PageStore::slot(uint32_t page, bool make) {
  if (page >= kMaxStorePages) return nullptr;
  uint32_t c = page / kChunkPages;
  if (c >= chunks_.size()) {
    if (!make) return nullptr;
    chunks_.resize(c + 1);
  }
  if (!chunks_[c]) {
    if (!make) return nullptr;
    chunks_[c] = arena_.take(true);
  }
  return chunks_[c] + (page % kChunkPages) * kPageSize;
}

void PageStore::load(const uint8_t* data, size_t size) {
  reset();
  size_t whole = std::min<size_t>(size / kPageSize, kMaxStorePages);
  for (size_t p = 0; p < whole; ++p) std::memcpy(slot(uint32_t(p), true), data + p * kPageSize, kPageSize);
  pages_ = uint32_t(whole);
  uint8_t w[2] = {0, 0};
  if (pages_ > 0) std::memcpy(w, peek(0) + kAreaTableOff, 2);
  capacity_ = qor::ld_u16(w);
}

namespace {
// Reads pages first..first+n-1 of the file into `s`: in one run, and the
// pages of a run that came short one by one; a page that cannot be read
// keeps zero bytes (the bytes of a page read in part stay).
void read_chunk(int fd, uint8_t* s, size_t first, size_t n) {
  auto read_at = [fd](uint8_t* to, size_t len, off_t at) {
    size_t got = 0;
    while (got < len) {
      ssize_t r = ::pread(fd, to + got, len - got, at + off_t(got));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      got += size_t(r);
    }
    return got;
  };
  const size_t got = read_at(s, n * kPageSize, off_t(first * kPageSize));
  for (size_t p = got / kPageSize; p < n; ++p) {
    uint8_t* page = s + p * kPageSize;
    const size_t have = p == got / kPageSize ? got % kPageSize : 0;
    const size_t more = have == 0 ? read_at(page, kPageSize, off_t((first + p) * kPageSize)) : 0;
    if (have + more < kPageSize) std::memset(page + have + more, 0, kPageSize - have - more);
  }
}
}  // namespace

bool PageStore::load_fd(int fd) {
  reset();
  struct stat st{};
  if (::fstat(fd, &st) != 0) return false;
  const size_t whole = std::min<size_t>(size_t(st.st_size) / kPageSize, kMaxStorePages);
  chunks_.resize((whole + kChunkPages - 1) / kChunkPages);
  arena_.reserve(chunks_.size());
  for (size_t c = 0; c < chunks_.size(); ++c) {
    const size_t first = c * kChunkPages;
    const size_t n = std::min<size_t>(kChunkPages, whole - first);
    chunks_[c] = arena_.take(false);  // every byte is read or zeroed below
    std::memset(chunks_[c] + n * kPageSize, 0, (kChunkPages - n) * kPageSize);
    read_chunk(fd, chunks_[c], first, n);
  }
  pages_ = uint32_t(whole);
  capacity_ = pages_ > 0 ? qor::ld_u16(peek(0) + kAreaTableOff) : 0;
  return true;
}

void PageStore::unmap() {
  if (mapped_) ::munmap(mapped_, mapped_bytes_);
  mapped_ = nullptr;
  mapped_bytes_ = 0;
  mapped_pages_ = 0;
  mapped_file_ = FileId{};
  mapped_replaced_ = false;
  copied_.clear();
  refill_.clear();
}

void PageStore::park_mapping() {
  if (!mapped_) return;
  mapped_pages_ = 0;
  if (mapped_replaced_) {
    unmap();
    return;
  }
  // The private copies of the pages written go (whole pages of the system
  // around them; a page not written shows the file all the same): the
  // mapping then shows the file's bytes again, and holds no memory of its
  // own while it waits.
  const size_t sys = size_t(::sysconf(_SC_PAGESIZE));
  const uint32_t pages = uint32_t(copied_.size() * 8);
  for (uint32_t p = 0; p < pages;) {
    if (!(copied_[p >> 3] >> (p & 7) & 1)) {
      p = (p & 7) == 0 && copied_[p >> 3] == 0 ? p + 8 : p + 1;
      continue;
    }
    uint32_t q = p;
    while (q < pages && (copied_[q >> 3] >> (q & 7) & 1)) ++q;
    const size_t from = size_t(p) * kPageSize / sys * sys;
    const size_t to = std::min(mapped_bytes_, (size_t(q) * kPageSize + sys - 1) / sys * sys);
    if (::madvise(mapped_ + from, to - from, MADV_DONTNEED) != 0) {
      unmap();
      return;
    }
    refill_.emplace_back(from, to - from);
    p = q;
  }
  std::fill(copied_.begin(), copied_.end(), 0);
}

bool PageStore::map_fd(int fd) {
  reset();
  struct stat st{};
  if (::fstat(fd, &st) != 0) return false;
  const size_t whole = std::min<size_t>(size_t(st.st_size) / kPageSize, kMaxStorePages);
  const size_t full = whole / kChunkPages;  // chunks that lie in the file whole
  if (full == 0) {
    unmap();  // a mapping kept is of another file (or of this one at another size)
    return load_fd(fd);
  }
  const size_t bytes = full * ChunkArena::kChunkBytes;
  const FileId id{uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size)};
  if (mapped_ && id.dev == mapped_file_.dev && id.ino == mapped_file_.ino && id.size == mapped_file_.size &&
      bytes == mapped_bytes_) {
    // The mapping kept from the last open of this file: the pages whose
    // copies went are filled from the page cache again (a hint: a page
    // left out is read at its first look).
    for (const auto& [from, n] : refill_) ::madvise(mapped_ + from, n, MADV_POPULATE_READ);
    refill_.clear();
  } else {
    unmap();
    // Writable, its page table filled from the page cache at once for
    // reading, so that a page is copied only at its first write. Where the
    // system cannot fill it so, the file is mapped for reading with the
    // table filled (a writable private mapping filled at mapping time would
    // copy every page) and only then made writable, which walks the table
    // again.
    void* m = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (m != MAP_FAILED && ::madvise(m, bytes, MADV_POPULATE_READ) != 0) {
      ::munmap(m, bytes);
      m = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (m != MAP_FAILED && ::mprotect(m, bytes, PROT_READ | PROT_WRITE) != 0) {
        ::munmap(m, bytes);
        m = MAP_FAILED;
      }
    }
    if (m == MAP_FAILED) return load_fd(fd);
    mapped_ = static_cast<uint8_t*>(m);
    mapped_bytes_ = bytes;
    mapped_file_ = id;
    copied_.assign((full * kChunkPages + 7) / 8, 0);
  }
  mapped_pages_ = uint32_t(full * kChunkPages);
  chunks_.resize((whole + kChunkPages - 1) / kChunkPages);
  for (size_t c = 0; c < full; ++c) chunks_[c] = mapped_ + c * ChunkArena::kChunkBytes;
  if (full < chunks_.size()) {
    // The last chunk, short of its pages in the file, is read as load_fd
    // reads it (its missing pages are zeros).
    const size_t n = whole - full * kChunkPages;
    chunks_[full] = arena_.take(false);  // every byte is read or zeroed below
    std::memset(chunks_[full] + n * kPageSize, 0, (kChunkPages - n) * kPageSize);
    read_chunk(fd, chunks_[full], full * kChunkPages, n);
  }
  pages_ = uint32_t(whole);
  capacity_ = qor::ld_u16(peek(0) + kAreaTableOff);
  return true;
}

bool PageStore::read_missing(uint32_t page, size_t off, size_t n, void* out) const {
  std::memset(out, 0, n);
  return usable(page) && off + n <= kPageSize;  // a page not yet held reads as zeros
}

bool PageStore::write_changing(uint32_t page, size_t off, size_t n, const void* in) {
  if (!usable(page) || off + n > kPageSize) return false;
  uint8_t* s = const_cast<uint8_t*>(peek(page));  // held already: the common case
  if (!s && !(s = slot(page, true))) return false;
  const bool watched = watch_[page >> 3] >> (page & 7) & 1;
  // Bytes the page already holds change nothing: a drawing only read is
  // not written back. A page changed already that nobody watches takes the
  // bytes without comparing them (the same bytes again change nothing
  // there either); appends write each directory page many times over.
  if (page < pages_ && (n == 0 || ((watched || !dirty(page)) && std::memcmp(s + off, in, n) == 0)))
    return true;
  // The page as it was, kept at its first change: a page whose bytes come
  // back to those is unchanged again.
  if (page < pages_ && !dirty(page)) {
    auto& keep = before_[page];
    keep.reset(new uint8_t[kPageSize]);
    std::memcpy(keep.get(), s, kPageSize);
  }
  if (page < mapped_pages_) copied_[page >> 3] |= uint8_t(1u << (page & 7));  // the mapping's copy of the page
  if (n > 0) std::memcpy(s + off, in, n);
  ++changes_;
  if (watched) ++watched_writes_;
  dirty_[page >> 3] |= uint8_t(1u << (page & 7));
  if (page >= pages_) pages_ = page + 1;
  return true;
}

bool PageStore::changed(uint32_t page) const {
  if (!dirty(page)) return false;
  auto it = before_.find(page);
  const uint8_t* now = peek(page);
  return it == before_.end() || !now || std::memcmp(it->second.get(), now, kPageSize) != 0;
}

const uint8_t* PageStore::original(uint32_t page) const {
  auto it = before_.find(page);
  return it != before_.end() ? it->second.get() : peek(page);
}

bool PageStore::any_dirty() const {
  for (size_t i = 0; i < dirty_.size(); ++i) {
    if (dirty_[i] == 0) continue;
    for (uint32_t b = 0; b < 8; ++b)
      if (changed(uint32_t(i * 8 + b))) return true;
  }
  return false;
}

void PageStore::flush(const std::function<void(uint32_t, const uint8_t*)>& sink) {
  for (uint32_t p = 0; p < kMaxStorePages; ++p) {
    if (!changed(p)) continue;
    if (const uint8_t* s = peek(p)) sink(p, s);
  }
  clear_dirty();
}

void PageStore::clear_dirty() {
  ++views_;
  std::fill(dirty_.begin(), dirty_.end(), 0);
  before_.clear();
}

namespace {
// The temporary of a save beside the drawing: "<file>.~sv.<process>.<count>".
constexpr const char* kSaveSuffix = ".~sv";
}  // namespace

bool PageStore::save_whole(const std::filesystem::path& path, uint32_t pages,
                           const std::vector<uint8_t>& tail, bool durable) {
  qor::FileReplacement rep;
  if (!rep.begin(path, kSaveSuffix)) return false;
  const int fd = rep.fd();
  // The chunks held go out as they lie in memory, gathered into large
  // writes; a page not held is written as zeros.
  static const uint8_t zero[kChunkPages * kPageSize] = {};
  std::vector<struct iovec> parts;
  parts.reserve(pages / kChunkPages + 2);
  for (uint32_t p = 0; p < pages;) {
    const uint32_t n = std::min<uint32_t>(kChunkPages - p % kChunkPages, pages - p);
    const uint8_t* s = peek(p);
    parts.push_back({const_cast<uint8_t*>(s ? s : zero), size_t(n) * kPageSize});
    p += n;
  }
  if (!tail.empty()) parts.push_back({const_cast<uint8_t*>(tail.data()), tail.size()});
  bool ok = true;
  for (size_t i = 0; ok && i < parts.size();) {
    const int count = int(std::min<size_t>(parts.size() - i, 512));
    ssize_t w = ::writev(fd, &parts[i], count);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      ok = false;
      break;
    }
    // Step over what was written; a part written in part is shortened.
    size_t done = size_t(w);
    while (i < parts.size() && done >= parts[i].iov_len) done -= parts[i++].iov_len;
    if (done > 0) {
      parts[i].iov_base = static_cast<uint8_t*>(parts[i].iov_base) + done;
      parts[i].iov_len -= done;
    }
  }
  if (!ok || !rep.commit(durable)) return false;  // the replacement drops its temporary
  // The file mapped is no longer the one at `path`: its mapping is not
  // kept past the next reset.
  if (mapped_) mapped_replaced_ = true;
  clear_dirty();
  return true;
}

void remove_stale_saves(const std::filesystem::path& path) {
  qor::remove_stale_replacement(path, kSaveSuffix);
}

// ------------------------------------------------------------ page map

namespace {
uint64_t load_u64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;  // little-endian as the file
}
}  // namespace

namespace {
// Free entries as a new file holds them, for runs of them compared at once.
constexpr uint32_t kFreeRun = 64;
const std::array<uint8_t, sizeof(MapEntry) * kFreeRun>& free_run() {
  static const auto run = [] {
    std::array<uint8_t, sizeof(MapEntry) * kFreeRun> r{};
    for (uint32_t i = 0; i < kFreeRun; ++i) r[i * sizeof(MapEntry) + 1] = kAreaFree;
    return r;
  }();
  return run;
}
}  // namespace

void PageMap::open(PageStore* store, uint32_t n) {
  store_ = store;
  // Only entries that lie on the map pages of the capacity take part.
  map_pages_ = map_pages_for(std::min<uint32_t>(n, kMaxMapPages));
  n_ = std::min({n, kMaxMapPages, map_pages_ * kMapEntriesPerPage - 1});
  // Entries are held up to the last one that is not free (most of a
  // drawing's map lies free above its pages); those past it read as free.
  map_.clear();
  map_.push_back(MapEntry{0, kAreaFree, 0});
  for (auto& l : lookup_) l.clear();
  full_ = false;
  next_ = 0;
  lowest_changed_ = UINT32_MAX;
  // Each map page is looked up once for its entries (a page not held or
  // not usable reads as zeros, as a read of it gives).
  const uint8_t* map_page = nullptr;
  for (uint32_t p = 1; p <= n_; ++p) {
    uint32_t mp = 1 + p / kMapEntriesPerPage;
    size_t mo = (p % kMapEntriesPerPage) * 4;
    if (p == 1 || mo == 0) map_page = store_->usable(mp) ? store_->peek(mp) : nullptr;
    MapEntry e{};
    if (map_page) {
      // A free page of logical 0 (most of a drawing's map) needs no entry
      // of its own: the map holds it as free.
      if ((qor::ld_u32(map_page + mo) >> 8) == kAreaFree) {
        if (next_ == 0 && p > map_pages_) next_ = p;
        // Once the first free page is known, the like entries that follow
        // on this map page are passed in one run.
        if (next_ != 0) {
          const uint32_t last = std::min(n_, mp * kMapEntriesPerPage - 1);
          const uint8_t* at = map_page + mo;  // entry p
          // Runs of entries as a new file has them ({0, free, 0, 0}) a
          // compare of many bytes at a time; then four entries at a time,
          // then two: each {any, free, 0, 0}.
          while (p + kFreeRun <= last && std::memcmp(at + 4, free_run().data(), sizeof(MapEntry) * kFreeRun) == 0) {
            p += kFreeRun;
            at += sizeof(MapEntry) * kFreeRun;
          }
          constexpr uint64_t kMask = 0xFFFFFF00FFFFFF00ull, kFree = uint64_t(kAreaFree) << 40 | kAreaFree << 8;
          while (p + 4 <= last && (((load_u64(at + 4) & kMask) ^ kFree) | ((load_u64(at + 12) & kMask) ^ kFree)) == 0) {
            p += 4;
            at += 16;
          }
          while (p + 2 <= last && (load_u64(at + 4) & kMask) == kFree) {
            p += 2;
            at += 8;
          }
          if (p < last && (qor::ld_u32(at + 4) >> 8) == kAreaFree) ++p;
        }
        continue;
      }
      std::memcpy(&e, map_page + mo, 4);
    }
    if (e.area == kAreaExData) {
      // An entry that holds 7 is stored back in its area-4 form.
      MapEntry w = e;
      w.area = kAreaTable;
      store_->write(mp, mo, 4, &w);
    } else if (e.area == kAreaTable && e.used == 255 && e.logical > 0) {
      e.area = kAreaExData;
    }
    if (e.area != kAreaFree || e.logical != 0) hold_entry(p) = MapEntry{0, e.area, e.logical};
    if (e.area < kAreaCount && e.area != kAreaFree && e.area != kAreaTable && e.logical > 0) {
      auto& l = lookup_[e.area];
      // Grown by halves at least (a logical page past the end reads as 0 all
      // the same): the pages of an area come one logical page after another.
      if (l.size() <= e.logical) l.resize(std::max<size_t>(size_t(e.logical) + 1, l.size() * 3 / 2), 0);
      if (l[e.logical] == 0) l[e.logical] = uint16_t(p);
    }
    if (e.area == kAreaFree && next_ == 0 && p > map_pages_) next_ = p;
  }
  // Without a free page allocation would start above the map: nothing left.
  if (next_ == 0) next_ = n_ + 1;
}

void PageMap::grow_map(uint32_t page) {
  // Grown by halves at least, the new entries free (a fill of the packed
  // entries goes byte by byte: doubling copies instead).
  const size_t have = map_.size();
  map_.resize(std::min<size_t>(std::max<size_t>(size_t(page) + 1, have * 3 / 2), size_t(n_) + 1));
  map_[have] = MapEntry{0, kAreaFree, 0};
  for (size_t done = 1, left = map_.size() - have - 1; left > 0;) {
    const size_t k = std::min(done, left);
    std::memcpy(map_.data() + have + done, map_.data() + have, k * sizeof(MapEntry));
    done += k;
    left -= k;
  }
}

MapEntry PageMap::entry(uint32_t page) const {
  if (page == 0 || page > n_) return MapEntry{0, 0, 0};
  return page < map_.size() ? map_[page] : MapEntry{0, kAreaFree, 0};
}

uint32_t PageMap::allocate(uint8_t area, uint16_t logical) {
  if (next_ > n_ || !store_->usable(next_)) {
    full_ = true;
    return 0;
  }
  uint32_t p = next_++;
  hold_entry(p) = MapEntry{1, area, logical};
  lowest_changed_ = std::min(lowest_changed_, p);
  if (area != kAreaTable && logical > 0) {
    auto& l = lookup_[area];
    if (l.size() <= logical) l.resize(size_t(logical) + 1, 0);
    l[logical] = uint16_t(p);
  }
  return p;
}

uint32_t PageMap::physical(uint8_t area, uint16_t logical, bool alloc) {
  if (area >= kAreaCount || logical == 0) return 0;
  const auto& l = lookup_[area];
  if (logical < l.size() && l[logical] != 0) return l[logical];
  return alloc ? allocate(area, logical) : 0;
}

uint32_t PageMap::new_table_page() { return allocate(kAreaTable, 0); }

uint32_t PageMap::free_pages() const {
  if (!store_) return 0;
  const uint32_t limit = std::min<uint32_t>(n_, store_->capacity());
  return next_ <= limit ? limit - next_ + 1 : 0;
}

bool PageMap::room_counted(uint8_t area, AreaPos pos, size_t n, uint32_t extra) const {
  if (n == 0) return extra <= free_pages();
  if (area >= kAreaCount || pos.page == 0 || pos.off < 1 || pos.off > kPageSize) return false;
  const uint64_t last = uint64_t(pos.page) + (uint64_t(pos.off) - 1 + n - 1) / kPageSize;
  if (last > 0xFFFF) return false;  // past the last logical page number
  const auto& l = lookup_[area];
  uint32_t missing = 0;
  for (uint64_t p = pos.page; p <= last; ++p)
    if (p >= l.size() || l[size_t(p)] == 0) ++missing;
  return uint64_t(missing) + extra <= free_pages();
}

void PageMap::store() {
  // Only pages given out since open are changed, from the lowest on.
  for (uint32_t p = std::max<uint32_t>(lowest_changed_, 1); p <= n_ && p < map_.size(); ++p) {
    if (!map_[p].used) continue;
    map_[p].used = 0;
    MapEntry w{255, map_[p].area == kAreaExData ? uint8_t(kAreaTable) : map_[p].area, map_[p].logical};
    store_->write(1 + p / kMapEntriesPerPage, (p % kMapEntriesPerPage) * 4, 4, &w);
  }
  lowest_changed_ = UINT32_MAX;
}

void PageMap::skip(AreaPos& pos, size_t n) {
  size_t at = size_t(pos.off - 1) + n;
  size_t np = pos.page + at / kPageSize;
  pos.page = np > 0xFFFF ? 0 : uint16_t(np);  // 0: ran past the last page number
  pos.off = uint16_t(at % kPageSize + 1);
}

void PageMap::read_runs(uint8_t area, AreaPos& pos, void* buf, size_t n) {
  auto* out = static_cast<uint8_t*>(buf);
  if (pos.off < 1 || pos.off > kPageSize) pos.off = 1;
  while (n > 0) {
    size_t part = std::min<size_t>(n, kPageSize + 1 - pos.off);
    uint32_t p = physical(area, pos.page, false);
    if (p) store_->read(p, pos.off - 1, part, out);
    else std::memset(out, 0, part);
    out += part;
    n -= part;
    skip(pos, part);
    if (pos.page == 0) break;  // ran past the last logical page
  }
  if (n) std::memset(out, 0, n);
}

void PageMap::write_runs(uint8_t area, AreaPos& pos, const void* buf, size_t n, AreaDesc* hw) {
  auto* in = static_cast<const uint8_t*>(buf);
  if (pos.off < 1 || pos.off > kPageSize) pos.off = 1;
  // A run that needs a page past the capacity is not written at all: part
  // of a record is never kept.
  if (pos.page != 0 && !room(area, pos, n)) {
    full_ = true;
    return;
  }
  while (n > 0) {
    size_t part = std::min<size_t>(n, kPageSize + 1 - pos.off);
    if (pos.page == 0) break;
    if (uint32_t p = physical(area, pos.page, true)) store_->write(p, pos.off - 1, part, in);
    in += part;
    n -= part;
    skip(pos, part);
  }
  if (hw && pos.page != 0) {
    if (pos.page > hw->end_page || (pos.page == hw->end_page && pos.off > hw->end_off)) {
      hw->end_page = pos.page;
      hw->end_off = pos.off;
    }
  }
}

// ------------------------------------------------------------ directories

void Directory::open(PageStore* store, PageMap* map, const AreaDesc& desc, DirGeometry g) {
  store_ = store;
  map_ = map;
  desc_ = desc;
  g_ = g;
  shift_ = -1;
  for (int b = 0; b < 16; ++b)
    if ((1 << b) == g_.per_page) shift_ = b;
  pages_.clear();
  if (desc_.count < 0) desc_.count = 0;
  const int32_t e = g_.per_page;
  const int64_t c = desc_.count;
  uint32_t in_use = uint32_t(std::min<int64_t>(c / e + 1 + ((c + 1) % e == 0 ? 1 : 0), kMaxMapPages));
  in_use = std::min(in_use, kMaxMapPages);
  if (desc_.first == 0) {
    desc_.count = 0;
    return;
  }
  uint32_t run = std::min<uint32_t>(std::max<uint32_t>(desc_.run, 1), kMaxMapPages);
  for (uint32_t j = 0; j < run; ++j) {
    uint32_t p = uint32_t(desc_.first) + j;
    if (!store_->usable(p) || p > 0xFFFF) break;
    pages_.push_back(uint16_t(p));
  }
  if (pages_.empty()) {
    desc_.count = 0;
    return;
  }
  uint32_t cur = pages_.back();
  const size_t link = size_t(e - 1) * g_.entry_size;
  if (in_use > pages_.size()) pages_.reserve(std::min<size_t>(in_use, kMaxMapPages));
  while (pages_.size() < in_use && pages_.size() < kMaxMapPages) {
    uint8_t nx[2];
    store_->read(cur, link + 4, 2, nx);
    uint16_t next = qor::ld_u16(nx);
    if (next == 0 || !store_->usable(next) || next == cur) {
      if (next != 0) write_link(cur, 0);
      break;
    }
    // Each link is known only once the page before it is read: the links
    // a few steps on at the stride of this step (directory pages of a
    // drawing written in one go lie evenly apart) are asked for meanwhile.
    if (next > cur) {
      const uint32_t stride = next - cur;
      for (uint32_t k = 2; k <= 8; ++k)
        if (const uint8_t* ahead = store_->peek(cur + k * stride)) __builtin_prefetch(ahead + link + 4);
    }
    pages_.push_back(next);
    cur = next;
  }
  // A count beyond the reachable directory pages (a damaged file) is cut
  // back, so that ids are only given out where their entries can be kept.
  if (desc_.count > reachable_limit()) desc_.count = std::max(0, reachable_limit());
}

bool Directory::read(int32_t id, void* entry) const {
  uint32_t p; size_t o;
  if (!locate(id, p, o)) {
    std::memset(entry, 0, g_.entry_size);
    return false;
  }
  return store_->read(p, o, g_.entry_size, entry);
}

bool Directory::write(int32_t id, const void* entry) {
  uint32_t p; size_t o;
  if (!locate(id, p, o)) return false;
  return store_->write(p, o, g_.entry_size, entry);
}

void Directory::write_link(uint32_t page, uint16_t next) {
  const size_t link = size_t(g_.per_page - 1) * g_.entry_size;
  uint8_t s[16];
  store_->read(page, link, g_.entry_size, s);
  switch (g_.style) {
    case LinkStyle::Elements:
      break;
    case LinkStyle::Attributes:
      qor::st_u16(s, 1960); s[3] = 10; qor::st_u16(s + 6, 1);
      break;
    case LinkStyle::Layers:
      qor::st_i16(s, 1960); qor::st_i16(s + 2, 10); qor::st_i16(s + 6, 1);
      break;
    case LinkStyle::ViewFields:
      qor::st_i16(s, 1965); s[2] = 'k'; s[3] = 'n'; qor::st_i16(s + 6, 1203);
      break;
    case LinkStyle::ExData:
      qor::st_i32(s, 1960); qor::st_u16(s + 6, 1); qor::st_u16(s + 8, 10); s[11] = 255; qor::st_i16(s + 12, -1);
      break;
  }
  qor::st_u16(s + 4, next);
  store_->write(page, link, g_.entry_size, s);
}

int32_t Directory::new_id() {
  int32_t id = next_dir_id(desc_.count, g_.per_page);
  desc_.count = id;
  size_t j = size_t(id - 1) / g_.per_page + 1;
  if ((id + 1) % g_.per_page == 0 && j >= pages_.size() && !pages_.empty() && pages_.size() < kMaxMapPages) {
    uint32_t np = map_->new_table_page();
    if (np != 0) {
      write_link(pages_.back(), uint16_t(np));
      pages_.push_back(uint16_t(np));
    }
  }
  return id;
}

int32_t Directory::new_id_pages() const {
  const int32_t id = next_dir_id(desc_.count, g_.per_page);
  if (!reachable(id)) return -1;
  const size_t j = size_t(id - 1) / g_.per_page + 1;
  return (id + 1) % g_.per_page == 0 && j >= pages_.size() && pages_.size() < kMaxMapPages ? 1 : 0;
}

}  // namespace drawfile
