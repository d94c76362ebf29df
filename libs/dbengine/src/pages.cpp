// Page store, page map and storage areas.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "engine_pages.h"
#include "outside.h"
#include "qcore/paths.h"

namespace dbeng {

using drawfile::kPageSize;
constexpr int32_t kChunkPages = kStoreChunkPages;
constexpr int32_t kMapLimit = int32_t(drawfile::kMaxMapPages);

// ------------------------------------------------------------------ errors

void EnginePages::db_error_set(int code) {
  if (!err_report_) return;
  last_error_ = code;
  if (report_depth_ > 0) report_pending_ = code;
  else out::db_error(code);
}

void EnginePages::report_hand_over() {
  out::db_error(report_pending_);
  report_pending_ = 0;
}

// -------------------------------------------------------------- page store

bool EnginePages::page_store_load(const std::string& name) {
  store_file_ = name;
  store_.reset();
  tail_.clear();
  chunks_ = 0;
  last_page_ = -1;
  quiet_update();
  no_write_back_ = false;
  loaded_ = true;
  store_ok_ = false;
  auto hp = qor::host_path(name);
  if (!hp.ok()) return false;
  // A temporary left by a save that never finished (a crash) goes.
  drawfile::remove_stale_saves(hp.path);
  int fd = ::open(hp.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = store_.load_fd(fd);
  struct stat st {};
  if (ok && ::fstat(fd, &st) == 0) {
    int64_t whole = std::min<int64_t>(st.st_size / int64_t(kPageSize), drawfile::kMaxStorePages);
    last_page_ = int32_t(whole) - 1;
    int64_t rest = st.st_size - whole * int64_t(kPageSize);
    if (rest > 0 && rest < int64_t(kPageSize)) {
      tail_.resize(size_t(rest));
      if (::pread(fd, tail_.data(), tail_.size(), off_t(whole * kPageSize)) != ssize_t(rest)) tail_.clear();
    }
  }
  ::close(fd);
  store_ok_ = ok;
  loaded_last_page_ = last_page_;
  chunks_ = (last_page_ + 1 + kChunkPages - 1) / kChunkPages;
  quiet_update();
  store_.clear_dirty();
  return ok;
}

const uint8_t* EnginePages::page_view_fill(PageView& v, uint32_t page) const {
  const uint8_t* s = store_.peek(page);
  if (s) v = PageView{page, store_.loads(), s};
  return s;
}

// Checks that a page can be used, reporting the conditions found, and
// extends the store's chunk count and last page to it.
bool EnginePages::locate(int32_t page) {
  // A page found where it is moves no mark: only its place is reported.
  if (located_already(page)) {
    place_report(page);
    return true;
  }
  if (page < 0) {
    db_error_set(1);
    return false;
  }
  int32_t c = page / kChunkPages + 1;
  int32_t cap = store_.capacity();
  if (c > chunks_ + 1) {
    db_error_set(1);
    return false;
  }
  if (page > cap && page != 0) {
    db_error_set(3);
    return false;
  }
  place_report(page);
  if (c == chunks_ + 1) ++chunks_;
  if (page > last_page_) last_page_ = page;
  quiet_update();
  return true;
}

// The runs that page_get and page_put do not take in place: a page that
// reports a condition or moves a mark, a range outside the page.
bool EnginePages::page_get_located(int32_t page, int32_t off, int32_t count, void* buf) {
  if (count <= 0) return true;
  if (off >= 1 && off + count - 1 <= int32_t(kPageSize) && quiet(page))
    if (const uint8_t* s = store_.peek(uint32_t(page))) {
      std::memcpy(buf, s + off - 1, size_t(count));
      return true;
    }
  if (off < 1 || off + count - 1 > int32_t(kPageSize) || !locate(page)) {
    std::memset(buf, 0, size_t(count));
    return false;
  }
  return store_.read(uint32_t(page), size_t(off - 1), size_t(count), buf);
}

void EnginePages::page_put_located(int32_t page, int32_t off, int32_t count, const void* buf) {
  if (count < 0 || off < 1 || off + count - 1 > int32_t(kPageSize)) return;
  if (!quiet(page) && !locate(page)) return;
  store_.write(uint32_t(page), size_t(off - 1), size_t(count), buf);
}

// Writes the whole drawing to a temporary file of this save's own beside it
// and puts that in place of the drawing, so that a failed write leaves the
// previous file as it was and saves of other processes never mix with this
// one. Nothing is written when no page changed (a drawing only read). The
// changed pages stay marked when the write fails. A drawing reached through
// a symbolic link is saved into the link's target, which keeps its mode
// (qcore/file_replace.h).
bool EnginePages::page_store_write(bool& written) {
  written = false;
  if (no_write_back_ || !store_.any_dirty()) return true;
  // A drawing whose file could not be read is never written.
  if (!store_ok_) {
    save_failed_ = true;
    return false;
  }
  auto hp = qor::host_path(store_file_);
  if (!hp.ok() || hp.path.filename().empty()) {
    save_failed_ = true;
    return false;
  }
  int32_t n = std::max<int32_t>(last_page_ + 1, int32_t(store_.page_count()));
  static const std::vector<uint8_t> none;
  if (!store_.save_whole(hp.path, uint32_t(n), n - 1 == loaded_last_page_ ? tail_ : none)) {
    save_failed_ = true;
    return false;
  }
  loaded_last_page_ = n - 1;
  written = true;
  return true;
}

void EnginePages::page_store_free() {
  store_.reset();
  chunks_ = 0;
  last_page_ = -1;
  quiet_update();
  tail_.clear();
  map_.clear();
  loaded_ = false;
}

// -------------------------------------------------------- page map, areas

void EnginePages::map_open(int32_t size) {
  int32_t n = std::clamp<int32_t>(size, 0, kMapLimit);
  map_.assign(kMapLimit + 1, MapRec{0, 0, 0});
  for (int k = 0; k < 8; ++k) {
    cache_[k] = {0, 0};
    last_logical_[k] = 0;
  }
  // Pages are handed out from the first free one; a map without a free
  // page has nothing left to hand out.
  next_page_ = n + 1;
  for (int32_t i = 1; i <= n; ++i) {
    uint8_t e[4];
    int32_t mp = i / 512 + 1, mo = (i % 512) * 4 + 1;
    page_get(mp, mo, 4, e);
    uint8_t kind = e[1];
    uint16_t logical = qor::ld_u16(e + 2);
    if (kind == 7) {
      uint8_t four = 4;
      page_put(mp, mo + 1, 1, &four);
    } else if (kind == 4 && e[0] == 0xFF && logical != 0) {
      kind = 7;
    }
    map_[size_t(i)] = {0, kind, logical};
    if (kind <= 7) last_logical_[kind] = logical;
    if (kind == 5 && next_page_ == n + 1) next_page_ = i;
  }
  map_size_ = size;
}

// The last page the map may hand out: within the capacity and the map.
static int32_t page_limit(int32_t map_size, int32_t capacity) {
  return std::min({map_size, capacity, kMapLimit});
}

int32_t EnginePages::pages_free() const {
  if (map_.empty()) return 0;
  return std::max(0, page_limit(map_size_, store_.capacity()) - next_page_ + 1);
}

int32_t EnginePages::area_pages(int kind) const {
  int32_t n = 0;
  for (size_t i = 1; i < map_.size(); ++i)
    if (map_[i].kind == kind) ++n;
  return n;
}

bool EnginePages::area_room_counted(int kind, int32_t page, int32_t off, int32_t count, int32_t extra) const {
  if (extra < 0) return false;
  if (count <= 0) return extra == 0 || extra <= pages_free();
  if (kind < 0 || kind > 7 || page < 1 || off < 1 || off > int32_t(kPageSize) || map_.empty()) return false;
  const int64_t last = int64_t(page) + (int64_t(off) - 1 + count - 1) / int64_t(kPageSize);
  if (last > 0xFFFF) return false;  // past the last logical page number
  // Logical pages beyond the area's last one take new pages.
  const int64_t have = std::max<int64_t>(page - 1, last_logical_[kind]);
  return std::max<int64_t>(0, last - have) + extra <= pages_free();
}

int32_t EnginePages::assign(int kind, int32_t logical) {
  int32_t phys = next_page_;
  // No page past the capacity is handed out: its bytes could not be kept.
  if (phys < 1 || phys > page_limit(map_size_, store_.capacity())) return -1;
  map_[size_t(phys)] = {1, uint8_t(kind), uint16_t(logical)};
  last_logical_[kind] = uint16_t(logical);
  cache_[kind] = {uint16_t(logical), uint16_t(phys)};
  ++next_page_;
  return phys;
}

void EnginePages::page_map(int kind, int32_t logical, int32_t& physical) {
  if (kind < 0 || kind > 7 || map_.empty()) {
    physical = -1;
    return;
  }
  Cache& c = cache_[kind];
  if (c.logical == logical && c.physical != 0) {
    physical = c.physical;
    return;
  }
  if (last_logical_[kind] < logical) {
    physical = assign(kind, logical);
    return;
  }
  int32_t found = -1;
  if (c.logical > logical) {
    for (int32_t p = int32_t(c.physical) - 1; p >= 1; --p)
      if (map_[size_t(p)].kind == kind && map_[size_t(p)].logical == logical) {
        found = p;
        break;
      }
  } else {
    for (int32_t p = int32_t(c.physical) + 1; p <= kMapLimit; ++p)
      if (map_[size_t(p)].kind == kind && map_[size_t(p)].logical == logical) {
        found = p;
        break;
      }
  }
  if (found < 0) {
    physical = assign(kind, logical);
    return;
  }
  physical = found;
  c = {uint16_t(logical), uint16_t(found)};
}

int32_t EnginePages::page_new() { return map_.empty() ? -1 : assign(4, 0); }

void EnginePages::map_store() {
  for (int32_t i = 1; i < next_page_ && i <= kMapLimit; ++i) {
    MapRec& r = map_[size_t(i)];
    if (!r.changed) continue;
    r.changed = 0;
    if (i > map_size_) continue;
    uint8_t e[4] = {0xFF, uint8_t(r.kind == 7 ? 4 : r.kind), 0, 0};
    qor::st_u16(e + 2, r.logical);
    page_put(i / 512 + 1, (i % 512) * 4 + 1, 4, e);
  }
}

namespace {

// The walk of a run of `count` bytes of an area from (page, off) on: `piece`
// gets each page's part (page, offset, bytes) in order; the position ends
// after the run, on the next page's first byte when the run fills its last
// page to the end.
template <typename Piece>
[[gnu::always_inline]] inline void area_walk(int32_t& page, int32_t& off, int32_t count, Piece piece) {
  while (off + count - 1 > int32_t(kPageSize)) {
    const int32_t part = int32_t(kPageSize) + 1 - off;
    piece(page, off, part);
    count -= part;
    ++page;
    off = 1;
  }
  if (count > 0) {
    piece(page, off, count);
    if (off + count > int32_t(kPageSize)) {
      ++page;
      off = 1;
    } else {
      off += count;
    }
  }
}

}  // namespace

void EnginePages::area_skip(int32_t& page, int32_t& off, int32_t count) {
  area_walk(page, off, count, [](int32_t, int32_t, int32_t) {});
}

void EnginePages::area_read_paged(int32_t& page, int32_t& off, int32_t count, void* buf, int kind) {
  uint8_t* b = static_cast<uint8_t*>(buf);
  // A position outside its page (a damaged entry or control block) reads
  // zeros and moves nowhere.
  if (off < 1 || off > int32_t(kPageSize)) {
    if (count > 0) std::memset(b, 0, size_t(count));
    return;
  }
  // A run inside the page of the area looked up last, short of its end (an
  // element's head, a directory walk): copied here as page_map and
  // page_get would copy it.
  if (count > 0 && off + count <= int32_t(kPageSize) && kind >= 0 && kind <= 7 && !map_.empty()) {
    const Cache& c = cache_[kind];
    if (c.physical != 0 && c.logical == page && quiet(c.physical))
      if (const uint8_t* s = store_.peek(c.physical)) {
        std::memcpy(b, s + off - 1, size_t(count));
        off += count;
        return;
      }
  }
  area_walk(page, off, count, [&](int32_t at_page, int32_t at, int32_t n) {
    int32_t phys = 0;
    page_map(kind, at_page, phys);
    page_get(phys, at, n, b);
    b += n;
  });
}

void EnginePages::area_write_paged(int32_t& page, int32_t& off, int32_t count, const void* buf, int kind,
                              bool room_checked) {
  if (!(kind <= 3 || kind == 6 || kind == 7) || kind < 0) return;
  // A position outside its page (a damaged entry or control block) takes
  // no bytes.
  if (off < 1 || off > int32_t(kPageSize)) return;
  // A run that needs a page past the capacity is not written at all: part
  // of a record is never kept.
  if (!room_checked && !area_room(kind, page, off, count)) {
    db_error_set(3);
    return;
  }
  const uint8_t* b = static_cast<const uint8_t*>(buf);
  const Cache& cached = cache_[kind];
  if (count > 0 && off + count <= int32_t(kPageSize) && !map_.empty() && cached.physical != 0 &&
      cached.logical == page && quiet(cached.physical)) {
    // A run inside the page of the area looked up last, short of its end
    // (an element appended into its last page): written here as page_map
    // and page_put would write it.
    store_.write(cached.physical, size_t(off - 1), size_t(count), b);
    off += count;
    count = 0;
  }
  area_walk(page, off, count, [&](int32_t at_page, int32_t at, int32_t n) {
    int32_t phys = 0;
    page_map(kind, at_page, phys);
    page_put(phys, at, n, b);
    b += n;
  });
  Pos& m = hwm_[kind];
  if (page == m.page) m.off = std::max(m.off, off);
  else if (page > m.page) m = {page, off};
}

}  // namespace dbeng
