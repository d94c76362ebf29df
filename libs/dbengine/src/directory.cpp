// Element directory.
#include <algorithm>
#include <climits>
#include <cstring>

#include "engine_directory.h"

namespace dbeng {

using drawfile::kPageSize;
constexpr int32_t kMaxMap = int32_t(drawfile::kMaxMapPages);

// ------------------------------------------------------- element directory

bool EngineDirectory::store_load(const std::string& name) {
  held_ = HeldEntry{};
  return page_store_load(name);
}

bool EngineDirectory::store_flush() {
  entry_flush();
  bool written = false;
  const bool ok = page_store_write(written);
  if (written) new_slot_ = NewSlot{};  // the file holds the slot now
  return ok;
}

void EngineDirectory::store_free() {
  held_ = HeldEntry{};
  page_store_free();
  dir_pages_.clear();
  dir_is_open_ = false;
}

// PRM_ID_CONV: mode 1 external to internal, mode 2 internal to external.
int32_t EngineDirectory::id_conv(int32_t n, int mode) {
  if (n <= 0) return n;
  if (mode != 1) return n - n / 128;
  // A number too large for any directory stays past every id.
  return int32_t(std::min<int64_t>(int64_t(n) + (n - 1) / 127, INT32_MAX));
}

bool EngineDirectory::dir_slot(int32_t id, int32_t& page, int32_t& off) {
  if (id <= 0 || !dir_is_open_) return false;
  off = ((id - 1) % 128) * 16 + 1;
  int32_t j = (id - 1) / 128 + 1;
  int32_t n = dir_.run;
  if (j > kMaxMap) return false;
  page = j <= n ? int32_t(dir_.first) + j - 1 : dir_pages_[size_t(j)];
  if (id == dir_.count && (id + 1) % 128 == 0 && j >= n && j + 1 > dir_in_use_ && j + 1 <= kMaxMap) {
    int32_t np = page_new();
    if (np > 0) {
      uint8_t link[16] = {};
      qor::st_u16(link + 4, uint16_t(np));
      if (page != 0) page_put(page, 2033, 16, link);
      dir_pages_[size_t(j + 1)] = uint16_t(np);
      dir_in_use_ = j + 1;
    }
  }
  return page != 0;
}

void EngineDirectory::dir_open(const drawfile::AreaDesc& h) {
  entry_flush();  // a drawing kept open from memory keeps its last entry
  dir_ = h;
  hwm_[3] = {h.end_page, int16_t(h.end_off)};
  if (hwm_[3].page < 1 || hwm_[3].off < 1 || hwm_[3].off > int32_t(kPageSize)) hwm_[3] = {1, 1};
  if (dir_.count < 0) dir_.count = 0;  // a damaged header: no elements
  dir_pages_.assign(kMaxMap + 2, 0);
  dir_is_open_ = true;
  new_slot_ = NewSlot{};
  int64_t mx = dir_.count;  // not negative (above)
  dir_in_use_ = int32_t(mx / 128 + 1 + ((mx + 1) % 128 == 0 ? 1 : 0));
  int32_t n = dir_.run;
  int32_t cur = int32_t(dir_.first) + n - 1, last_ok = -1;
  // A link back to a page of the chain (a damaged file) ends the chain
  // like an unreadable one.
  std::vector<bool> seen(65536, false);
  for (int32_t j = 1; j <= n && dir_.first != 0; ++j) seen[size_t((dir_.first + j - 1) & 0xFFFF)] = true;
  for (int32_t j = n + 1; j <= dir_in_use_ && j <= kMaxMap; ++j) {
    uint8_t link[16];
    if (cur <= 0 || !page_get(cur, 2033, 16, link)) {
      if (last_ok > 0) {
        uint8_t zero[16] = {};
        page_put(last_ok, 2033, 16, zero);
      }
      break;
    }
    last_ok = cur;
    uint16_t next = qor::ld_u16(link + 4);
    if (next != 0 && seen[next]) {
      uint8_t zero[16] = {};
      page_put(cur, 2033, 16, zero);
      break;
    }
    seen[next] = true;
    dir_pages_[size_t(j)] = next;
    if (next == 0) break;
    cur = next;
  }
  // A count beyond the directory pages of the file that can be reached (a damaged file)
  // is cut back, so that walks end where the directory ends.
  int32_t k = 0;
  while (k < kMaxMap && int64_t(k) * 128 - 1 < dir_.count) {
    int32_t pg = k + 1 <= n ? int32_t(dir_.first) + k : dir_pages_[size_t(k + 1)];
    if (!directory_page_held(pg)) break;
    ++k;
  }
  if (dir_.count > k * 128 - 1) {
    dir_.count = std::max<int32_t>(0, k * 128 - 1);
    dir_in_use_ = std::max<int32_t>(k, 1);
    // The last entry of the last page: its next page is allocated now.
    int32_t pg = 0, off = 0;
    if (dir_.count > 0) dir_slot(dir_.count, pg, off);
  }
}

drawfile::AreaDesc EngineDirectory::dir_hdr_get() {
  dir_.end_page = uint16_t(hwm_[3].page);
  dir_.end_off = uint16_t(hwm_[3].off);
  return dir_;
}

bool EngineDirectory::prm_live_read(int32_t id, Entry& e, int32_t min, int32_t want, std::vector<uint8_t>& bytes) {
  if (id < 1 || id > prm_last_id()) return false;
  prm_entry_get(id, e);
  if (e.page == 0 || (e.deleted & 1) || int32_t(e.len) < min) return false;
  const int32_t n = want < 0 || want > int32_t(e.len) ? int32_t(e.len) : want;
  bytes.assign(size_t(n), 0);
  int32_t p = e.page, o = e.off;
  area_read(p, o, n, bytes.data(), 3);
  return true;
}

void EngineDirectory::prm_entry_read(int32_t id, Entry& e) {
  if (id > 0 && id % 128 == 0) {
    e.page = 0;
    return;
  }
  int32_t page = 0, off = 0;
  if (id == held_.id && id > 0) {
    // The last usable slot of a directory page may still have to link the
    // next page, as the way through its page would.
    if ((id + 1) % 128 == 0) dir_slot(id, page, off);
    e = held_.e;
    if (e.off >= 1 && e.off <= kPageSize && e.id == id) return;
    entry_flush();  // checked and mended on its page below
  }
  bool have = dir_slot(id, page, off);
  bool ok = have && page_get(page, off, 16, &e);
  if (!have) std::memset(&e, 0, sizeof e);
  if (ok && e.off >= 1 && e.off <= kPageSize && e.id == id) return;
  uint8_t changed = e.written;
  e = Entry{};
  e.id = id;
  e.page = 0;
  e.off = 1;
  e.len = 0;
  e.deleted = 1;
  e.written = changed;
  e.kind = 0;
  e.layer = 0;
  e.b15 = 0;
  if (have) page_put(page, off, 16, &e);
  db_error_set(1);
}

void EngineDirectory::prm_entry_write(int32_t id, const Entry& e) {
  int32_t page = 0, off = 0;
  if (id == held_.id && id > 0) {
    // Its place stays where it was found: directory pages only go with a
    // flush or a new drawing.
    if ((id + 1) % 128 == 0) dir_slot(id, page, off);
    held_.e = e;
    return;
  }
  if (!dir_slot(id, page, off)) return;
  entry_flush();
  // Only a page whose writes report nothing: the reports keep their order.
  if (id > 0 && off >= 1 && off + 15 <= int32_t(kPageSize) && quiet(page)) {
    held_ = HeldEntry{id, page, off, e};
    return;
  }
  page_put(page, off, 16, &e);
}

void EngineDirectory::prm_entry_next(int32_t& id, Entry& e) {
  if (id >= dir_.count) {
    std::memset(&e, 0, sizeof e);
    return;
  }
  ++id;
  if (id % 128 == 0) ++id;
  int32_t page = 0, off = 0;
  if (id == held_.id) {
    if ((id + 1) % 128 == 0) dir_slot(id, page, off);
    e = held_.e;
    return;
  }
  if (!dir_slot(id, page, off) || !page_get(page, off, 16, &e)) std::memset(&e, 0, sizeof e);
}

int32_t EngineDirectory::prm_new_id() {
  int32_t id = dir_.count + 1;
  if (id % 128 == 0) ++id;
  dir_.count = id;
  return id;
}

void EngineDirectory::prm_maxid_dec() {
  int32_t m = dir_.count;
  if (m == 1) m = 0;
  else if (m > 1 && m % 128 != 1) --m;
  dir_.count = m;
}

int32_t EngineDirectory::prm_last_id() {
  if (dir_.count <= 0) return 0;
  Entry e{};
  prm_entry_get(dir_.count, e);
  return e.len == 0 ? dir_.count - 1 : dir_.count;
}

void EngineDirectory::prm_delete(int32_t id) {
  if (id <= 0 || id > dir_.count) return;
  Entry e{};
  prm_entry_get(id, e);
  if (e.page != 0 && !(e.deleted & 1)) {
    e.deleted = 1;
    prm_entry_put(id, e);
  }
}

void EngineDirectory::prm_deleted_set(uint8_t flag, int32_t id) {
  if (id <= 0 || id > dir_.count) return;
  Entry e{};
  prm_entry_get(id, e);
  if (e.page != 0 && e.deleted != flag) {
    e.deleted = flag;
    prm_entry_put(id, e);
  }
}

void EngineDirectory::prm_trim_last() {
  if (!dir_is_open_ || dir_.count <= 0) return;
  Entry e{};
  const int32_t last = dir_.count;
  prm_entry_get(last, e);
  if (e.page != 0 && e.len == 0) {
    prm_maxid_dec();
    if (dir_.count < last && new_slot_.id == last) new_slot_forget(last);
  }
}

// An append slot this session added and nobody used, dropped at close: its
// entry beyond the count gets back the bytes it had, and a directory page
// allocated for it (when nothing was allocated after it) is given back, so
// that a drawing only read is not changed by the slot a walk made.
void EngineDirectory::new_slot_forget(int32_t id) {
  entry_flush();
  NewSlot s = new_slot_;
  new_slot_ = NewSlot{};
  int32_t page = 0, off = 0;
  if (dir_slot(id, page, off))
    if (const uint8_t* was = store_.original(uint32_t(page))) page_put(page, off, 16, was + off - 1);
  if (s.dir_page <= 0 || s.dir_page != next_page_ - 1 || size_t(s.dir_page) >= map_.size()) return;
  int32_t j = dir_in_use_ - 1;  // the directory page that links to it
  if (j < 1 || size_t(j + 1) >= dir_pages_.size() || dir_pages_[size_t(j + 1)] != s.dir_page) return;
  int32_t link = j <= int32_t(dir_.run) ? int32_t(dir_.first) + j - 1 : dir_pages_[size_t(j)];
  if (link > 0)
    if (const uint8_t* was = store_.original(uint32_t(link))) page_put(link, 2033, 16, was + 2032);
  dir_pages_[size_t(j + 1)] = 0;
  dir_in_use_ = s.dir_in_use;
  map_[size_t(s.dir_page)] = s.map;
  next_page_ = s.dir_page;
  cache_[4] = s.cache;
  last_logical_[4] = s.last_logical;
}

}  // namespace dbeng
