// The engine's element directory on the page store: the 16-byte entry of
// every element by its internal id, the directory's pages (a run from the
// first and then pages linked at each page's last slot), the entry written
// last held in memory, and the append slot a session added. The element
// cursor and everything above it stand on this part (engine.h).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine_pages.h"

namespace dbeng {

class EngineDirectory : public EnginePages {
 public:
  using EnginePages::EnginePages;

  // ---- inspection (tests)
  int32_t max_id() const { return dir_.count; }

  // ---- element directory
  using Entry = drawfile::PrmEntry;
  // The entry held (below) is answered here; the rest go through its page.
  void prm_entry_get(int32_t id, Entry& e) {
    if (const Entry* h = held_entry(id)) {
      e = *h;
      return;
    }
    prm_entry_read(id, e);
  }
  // The entry of `id` where it is held, when reads take it from there.
  [[gnu::always_inline]] Entry* held_entry(int32_t id) {
    return held_plain(id) && held_.e.id == id && held_.e.off >= 1 && held_.e.off <= drawfile::kPageSize ? &held_.e
                                                                                                        : nullptr;
  }
  // The entry of an internal id when it is live and at least `min` bytes
  // long; `bytes` gets its first `want` bytes (all of them for -1).
  bool prm_live_read(int32_t id, Entry& e, int32_t min, int32_t want, std::vector<uint8_t>& bytes);
  void prm_entry_put(int32_t id, const Entry& e) {
    if (held_plain(id)) {
      held_.e = e;
      return;
    }
    prm_entry_write(id, e);
  }
  void prm_entry_next(int32_t& id, Entry& e);
  int32_t prm_new_id();
  void prm_maxid_dec();
  int32_t prm_last_id();
  void prm_delete(int32_t id);
  void prm_deleted_set(uint8_t flag, int32_t id);
  void prm_trim_last();
  static int32_t id_conv(int32_t n, int mode);

 protected:
  // ---- directory internals
  // The page store's load, write-back and release (engine_pages.h) with the
  // entry held below: dropped at a load and a release, written to its page
  // before a save; the append slot is the file's once a save wrote it.
  bool store_load(const std::string& name);
  bool store_flush();
  void store_free();
  bool dir_slot(int32_t id, int32_t& page, int32_t& off);
  // True when the entry of `id` (not above the count) has a directory page.
  [[gnu::always_inline]] bool dir_holds(int32_t id) const {
    if (id <= 0 || id > dir_.count || id % 128 == 0 || !dir_is_open_) return false;
    const int32_t page = dir_page_of(id);
    return page > 0 && store_.usable(uint32_t(page));
  }
  // The directory page of an id's entry (0: none), as dir_slot finds it
  // before it links a next page.
  [[gnu::always_inline]] int32_t dir_page_of(int32_t id) const {
    const int32_t j = (id - 1) / 128 + 1;
    if (j > int32_t(drawfile::kMaxMapPages)) return 0;
    return j <= int32_t(dir_.run) ? int32_t(dir_.first) + j - 1 : dir_pages_[size_t(j)];
  }
  void dir_open(const drawfile::AreaDesc& h);
  drawfile::AreaDesc dir_hdr_get();

  // element directory
  bool dir_is_open_ = false;
  drawfile::AreaDesc dir_ = {};
  std::vector<uint16_t> dir_pages_;  // index = directory page number
  int32_t dir_in_use_ = 0;
  // The append slot this session added at the end of the directory (a walk
  // past the last element makes one) and what it took, so that dropping it
  // unused at close leaves the directory's pages as they were.
  struct NewSlot {
    int32_t id = 0;
    int32_t dir_in_use = 0;  // before the slot
    int32_t dir_page = 0;    // a directory page allocated for it (0: none)
    MapRec map{};            // that page's map entry before
    Cache cache{};           // the table-page cache before
    uint16_t last_logical = 0;
  } new_slot_;
  void new_slot_forget(int32_t id);
  // The entry last written, kept here instead of on its page while that
  // page is one whose writes report nothing (`quiet`): an append writes
  // the entry of the element before it three times (its slot, its length,
  // its kind and layer) and reads it back in between. The entry reaches its
  // page when another entry is written, before a save and before the slot
  // is given back; every read of an entry looks here first.
  struct HeldEntry {
    int32_t id = 0;  // 0: none held
    int32_t page = 0, off = 0;
    Entry e{};
  } held_;
  [[gnu::always_inline]] void entry_flush() {
    if (held_.id == 0) return;
    const int32_t page = held_.page, off = held_.off;
    const Entry e = held_.e;
    // Field by field: a string store of the whole struct costs more than
    // the rest of the flush.
    held_.id = held_.page = held_.off = 0;
    held_.e = Entry{};
    // Into the page page_put wrote last in place, the entry's 16 bytes are
    // copied here, as page_put would copy them.
    static_assert(sizeof(Entry) == 16);
    const WriteView& v = write_views_[0];
    if (off >= 1 && off + 15 <= int32_t(drawfile::kPageSize) && quiet(page) && v.bytes && v.page == uint32_t(page) &&
        v.views == store_.in_place_views()) {
      std::memcpy(v.bytes + off - 1, &e, sizeof e);
      store_.wrote_in_place();
      return;
    }
    page_put(page, off, 16, &e);
  }
  // The held entry's id, when it is neither a link slot nor the last
  // usable slot of its directory page (whose reads and writes may link
  // the next page).
  [[gnu::always_inline]] bool held_plain(int32_t id) const {
    return id > 0 && id == held_.id && (id & 127) != 0 && (id & 127) != 127;
  }
  void prm_entry_read(int32_t id, Entry& e);
  void prm_entry_write(int32_t id, const Entry& e);
};

}  // namespace dbeng
