// The page store, the page map and the table directories of a drawing
// file held in memory.
//
// PageStore keeps every page of the file in 30-page chunks, remembers the
// changed pages and writes them back (a page counts as changed when its
// bytes differ from those it had at load or at the last write-back, or it
// lies beyond the pages the file holds). A drawing file is only
// ever replaced whole (`save_whole`), never written in place, so that saves
// of several processes never mix. PageMap converts (area, logical page)
// to physical pages, hands out free pages and moves byte runs across page
// ends. Directory gives arithmetic access to the fixed-size entries of one
// table directory and grows it through its link slots.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "drawfile/format.h"

namespace drawfile {

// The memory of a page store's chunks: anonymous mappings, in huge pages
// where the system gives them, handed out chunk by chunk and kept when
// the store is reset, so that a drawing opened again (or the next one)
// finds its memory there. Memory of the system's allocator went back to
// the system at each close and came again page fault by page fault: on
// some machines those faults cost more than the whole walk of the drawing.
class ChunkArena {
 public:
  static constexpr size_t kChunkBytes = 30 * kPageSize;

  ChunkArena() = default;
  ChunkArena(const ChunkArena&) = delete;
  ChunkArena& operator=(const ChunkArena&) = delete;
  ~ChunkArena();

  // Room for `more` further chunks in one mapping at most (a hint).
  void reserve(size_t more);
  // The next chunk: zero bytes with `zeroed`, else bytes the caller
  // overwrites. Throws std::bad_alloc when no memory is left.
  uint8_t* take(bool zeroed);
  // Every chunk handed out is free again (the memory stays mapped).
  void release_all() { next_ = 0; }

 private:
  struct Region {
    uint8_t* base = nullptr;
    size_t chunks = 0;
    size_t bytes = 0;  // mapped
  };
  void map_region(size_t chunks);

  std::vector<Region> regions_;
  size_t next_ = 0;     // chunks handed out since release_all, across regions
  size_t touched_ = 0;  // chunks ever handed out (their bytes may not be zero)
};

class PageStore {
 public:
  static constexpr uint32_t kChunkPages = 30;

  PageStore() = default;
  PageStore(const PageStore&) = delete;
  PageStore& operator=(const PageStore&) = delete;
  ~PageStore() { unmap(); }

  // Drop everything.
  void reset();
  // Load the whole pages of a file image (a partial last page is ignored;
  // pages beyond kMaxStorePages are not held). The capacity is taken from
  // page 0.
  void load(const uint8_t* data, size_t size);
  // Load from an open file descriptor; false when it cannot be read.
  bool load_fd(int fd);
  // The same pages as load_fd, but the whole chunks of the file are a
  // private mapping of it instead of a copy: nothing is read before a page
  // is looked at, and a page written is copied then (the file itself never
  // changes through the store). Only for a file that is replaced whole,
  // never cut or written in place while it is held: a page cut off under
  // the mapping could not be read. Falls back to load_fd when the file
  // cannot be mapped.
  //
  // The mapping outlives a reset, for the next map_fd of the same file
  // (the same file system, inode and size), with its page table filled:
  // the reset drops the copies of the pages written, so that the mapping
  // then shows what a new one would (the file's present bytes). A file
  // this store replaced (save_whole) or another file unmaps it.
  bool map_fd(int fd);

  uint16_t capacity() const { return capacity_; }
  void set_capacity(uint16_t c) {
    capacity_ = c;
    ++views_;
  }
  // Number of pages the file holds (highest page + 1).
  uint32_t page_count() const { return pages_; }

  // A page can be used when it is page 0 or lies at or below the capacity.
  bool usable(uint32_t page) const {
    return page == 0 || (page <= capacity_ && page < kMaxStorePages);
  }
  // Copy `n` bytes from the 0-based offset of a page. A page that cannot be
  // used, or a range past the page end, gives zero bytes and false.
  bool read(uint32_t page, size_t off, size_t n, void* out) const {
    const uint8_t* s = usable(page) && off + n <= kPageSize ? peek(page) : nullptr;
    if (!s) return read_missing(page, off, n, out);
    std::memcpy(out, s + off, n);
    return true;
  }
  // Copy bytes into a page and mark it changed when that changed a byte or
  // the page is new to the file; dropped (false) when the page cannot be
  // used or the range passes the page end.
  bool write(uint32_t page, size_t off, size_t n, const void* in) {
    // A page of the file changed already that nobody watches takes the
    // bytes here (appends write each directory page many times over).
    if (page < pages_ && off + n <= kPageSize && usable(page) && dirty(page) &&
        !(watch_[page >> 3] >> (page & 7) & 1)) {
      if (uint8_t* s = const_cast<uint8_t*>(peek(page))) {
        std::memcpy(s + off, in, n);
        ++changes_;
        return true;
      }
    }
    return write_changing(page, off, n, in);
  }
  // The bytes of a page of the file that a write changed already and that
  // nobody watches, for writes in place (what `write` does with such a
  // page); nullptr for any other page. Each write made there is told
  // through wrote_in_place, so that changes() counts it. The view stays
  // valid until the store is loaded, reset or written back.
  uint8_t* in_place(uint32_t page) {
    if (page >= pages_ || !usable(page) || !dirty(page) || (watch_[page >> 3] >> (page & 7) & 1)) return nullptr;
    return const_cast<uint8_t*>(peek(page));
  }
  void wrote_in_place() { ++changes_; }
  // Counts loads, resets, write-backs and new watches: while it stays the
  // same, a page in_place gave stays one (and its view valid), so that an
  // answer of in_place can be kept that long.
  uint64_t in_place_views() const { return views_; }

  // Direct view of a page held in memory; nullptr when it is not held.
  const uint8_t* peek(uint32_t page) const {
    if (page >= kMaxStorePages) return nullptr;
    const uint32_t c = page / kChunkPages;
    if (c >= chunks_.size() || !chunks_[c]) return nullptr;
    return chunks_[c] + (page % kChunkPages) * kPageSize;
  }

  // Watched pages: a write that changes the bytes of one counts in
  // watched_writes(), so that a cache built from their bytes can tell that
  // it went stale. The set is cleared by load and reset.
  void watch(uint32_t page) {
    if (page >= kMaxStorePages) return;
    const uint8_t bit = uint8_t(1u << (page & 7));
    if (!(watch_[page >> 3] & bit)) ++views_;  // the page is no longer one for writes in place
    watch_[page >> 3] |= bit;
  }
  uint64_t watched_writes() const { return watched_writes_; }
  // Counts every write that changed a page and every load or reset: while
  // it stays the same, every page holds the bytes it held when it was
  // taken, so that answers built from any pages can be kept that long.
  uint64_t changes() const { return changes_; }
  // Counts loads and resets: while it stays the same, a page held keeps
  // its place in memory (peek gives the same view, which shows every
  // write).
  uint64_t loads() const { return loads_; }

  // True when a write changed the page since the last write-back.
  bool dirty(uint32_t page) const {
    return page < kMaxStorePages && (dirty_[page >> 3] >> (page & 7) & 1);
  }
  // True when the page differs from what it was at the last load or
  // write-back (a page written back to its old bytes is unchanged), or is
  // new to the file.
  bool changed(uint32_t page) const;
  // The page as it was at the last load or write-back (nullptr when it is
  // not held).
  const uint8_t* original(uint32_t page) const;
  // True when any page is changed.
  bool any_dirty() const;
  // Hand every changed page, in ascending order, to `sink`, then clear the set.
  void flush(const std::function<void(uint32_t page, const uint8_t* bytes)>& sink);
  void clear_dirty();

  // Writes pages 0..pages-1 (a page not held as zero bytes), then `tail`,
  // as the whole new content of the file `path` names: through a
  // temporary of this save's own beside it, synced and renamed over it
  // (qcore/file_replace.h). Then the changed set is clear. False leaves the
  // file and the changed set as they were.
  // Not `durable`, the new file is put in place unsynced (a work file).
  bool save_whole(const std::filesystem::path& path, uint32_t pages, const std::vector<uint8_t>& tail,
                  bool durable = true);

 private:
  uint8_t* slot(uint32_t page, bool make);
  void unmap();
  void park_mapping();
  bool write_changing(uint32_t page, size_t off, size_t n, const void* in);
  bool read_missing(uint32_t page, size_t off, size_t n, void* out) const;

  ChunkArena arena_;
  std::vector<uint8_t*> chunks_;  // in arena_ or mapped_; nullptr: not held
  uint8_t* mapped_ = nullptr;     // the file's whole chunks (map_fd)
  size_t mapped_bytes_ = 0;
  uint32_t mapped_pages_ = 0;     // pages the chunks take from mapped_ now (0: kept for the next map_fd)
  struct FileId {
    uint64_t dev = 0, ino = 0;
    int64_t size = -1;
  } mapped_file_;                 // the file mapped_ shows
  bool mapped_replaced_ = false;  // save_whole put another file in its place
  std::vector<uint8_t> copied_;   // pages of the mapping a write copied (a bit each)
  std::vector<std::pair<size_t, size_t>> refill_;  // byte runs whose copies the last reset dropped
  uint32_t pages_ = 0;
  uint16_t capacity_ = 0;
  std::vector<uint8_t> dirty_ = std::vector<uint8_t>((kMaxStorePages + 7) / 8);
  std::unordered_map<uint32_t, std::unique_ptr<uint8_t[]>> before_;  // changed pages as they were
  std::vector<uint8_t> watch_ = std::vector<uint8_t>((kMaxStorePages + 7) / 8);
  uint64_t watched_writes_ = 0;
  uint64_t changes_ = 0;
  uint64_t loads_ = 0;
  uint64_t views_ = 0;
};

// Removes the temporaries of saves of the drawing file `path` that a crash
// left behind (none that a save under way holds).
void remove_stale_saves(const std::filesystem::path& path);

// Position inside an area: logical page from 1, offset 1..2048.
struct AreaPos {
  uint16_t page = 1;
  uint16_t off = 1;
};

class PageMap {
 public:
  // Build the map for pages 1..n (n = min(capacity, 32768)) from the map
  // pages of the store. Entries holding area 7 are rewritten as area 4.
  void open(PageStore* store, uint32_t n);
  uint32_t size() const { return n_; }
  // The first free page (where allocation continues).
  uint32_t next_free() const { return next_; }

  // The entry of a physical page as reported (area 7 form).
  MapEntry entry(uint32_t page) const;
  // The physical page of a logical page of an area; 0 when it has none.
  // With `alloc`, a missing page is allocated (0 when the capacity is full).
  uint32_t physical(uint8_t area, uint16_t logical, bool alloc);
  // Allocate the next free page as a table page (area 4, logical 0); 0 when
  // none is left.
  uint32_t new_table_page();
  // True when an allocation failed since open.
  bool full() const { return full_; }
  // Pages that can still be allocated (up to the capacity).
  uint32_t free_pages() const;
  // True when a run of `n` bytes written at `pos` of an area finds every
  // page it needs (the missing ones among the free pages), and `extra`
  // table pages the same change takes besides.
  bool room(uint8_t area, AreaPos pos, size_t n, uint32_t extra = 0) const {
    // A run inside a page the area has (an append into its last page) needs
    // nothing more; the rest is counted.
    if (n > 0 && extra == 0 && area < kAreaCount && pos.page != 0 && pos.off >= 1 && pos.off - 1 + n <= kPageSize &&
        pos.page < lookup_[area].size() && lookup_[area][pos.page] != 0)
      return true;
    return room_counted(area, pos, n, extra);
  }

  // Write the entries changed since open into the map pages.
  void store();

  // Byte runs across page ends. A run that ends exactly on a page end
  // leaves the position at offset 1 of the next page.
  void read(uint8_t area, AreaPos& pos, void* buf, size_t n) {
    // A run inside one held page that stops short of its end (the common
    // read of an element's fields) is copied here; the rest go the long way.
    if (pos.off >= 1 && pos.off - 1 + n < kPageSize) {
      if (const uint8_t* s = held(area, pos.page)) {
        if (n > 0) std::memcpy(buf, s + (pos.off - 1), n);  // a run of none may have no buffer
        pos.off = uint16_t(pos.off + n);
        return;
      }
    }
    read_runs(area, pos, buf, n);
  }
  // The physical page of a logical page of an area; 0 when it has none
  // (physical without allocation, here for the appends).
  uint32_t page_of(uint8_t area, uint16_t logical) const {
    if (area >= kAreaCount || logical == 0 || logical >= lookup_[area].size()) return 0;
    return lookup_[area][logical];
  }
  // The bytes of a logical page of an area as `read` finds them: nullptr
  // when it has no physical page or that page is not held in memory. The
  // view stays valid until the store is loaded or reset again.
  const uint8_t* held(uint8_t area, uint16_t logical) const {
    if (area >= kAreaCount || logical == 0 || logical >= lookup_[area].size()) return nullptr;
    const uint32_t p = lookup_[area][logical];
    return p != 0 && store_->usable(p) ? store_->peek(p) : nullptr;
  }
  void write(uint8_t area, AreaPos& pos, const void* buf, size_t n, AreaDesc* high_water) {
    // A run inside a page the area has that stops short of its end (an
    // element's bytes appended into its last page) is written here: it
    // needs no room and leaves the position on its page; the rest go the
    // long way.
    if (n > 0 && area < kAreaCount && pos.page != 0 && pos.off >= 1 && pos.off - 1 + n < kPageSize &&
        pos.page < lookup_[area].size()) {
      if (const uint32_t p = lookup_[area][pos.page]) {
        store_->write(p, pos.off - 1, n, buf);
        pos.off = uint16_t(pos.off + n);
        if (high_water && (pos.page > high_water->end_page ||
                           (pos.page == high_water->end_page && pos.off > high_water->end_off))) {
          high_water->end_page = pos.page;
          high_water->end_off = pos.off;
        }
        return;
      }
    }
    write_runs(area, pos, buf, n, high_water);
  }
  static void skip(AreaPos& pos, size_t n);

 private:
  uint32_t allocate(uint8_t area, uint16_t logical);
  // The held entry of a page (1..n), the map grown to it.
  MapEntry& hold_entry(uint32_t page) {
    if (page >= map_.size()) grow_map(page);
    return map_[page];
  }
  void grow_map(uint32_t page);
  bool room_counted(uint8_t area, AreaPos pos, size_t n, uint32_t extra) const;
  void read_runs(uint8_t area, AreaPos& pos, void* buf, size_t n);
  void write_runs(uint8_t area, AreaPos& pos, const void* buf, size_t n, AreaDesc* high_water);

  PageStore* store_ = nullptr;
  uint32_t n_ = 0;
  uint32_t map_pages_ = 0;
  uint32_t next_ = 1;
  bool full_ = false;
  uint32_t lowest_changed_ = UINT32_MAX;  // lowest page given out since open
  std::vector<MapEntry> map_;  // index = physical page; used byte = changed flag; free past its end
  std::vector<uint16_t> lookup_[kAreaCount];  // logical -> physical
};

class Directory {
 public:
  // Attach to a table: its descriptor (kept and updated here), geometry and
  // page store. Builds the table of chained directory pages; a link slot
  // that cannot be read cuts the chain and is rewritten with next page 0.
  void open(PageStore* store, PageMap* map, const AreaDesc& desc, DirGeometry g);
  AreaDesc& desc() { return desc_; }
  const AreaDesc& desc() const { return desc_; }
  int32_t count() const { return desc_.count; }
  DirGeometry geometry() const { return g_; }

  // Physical page and 0-based offset of entry `id`; false when the id is
  // reserved, not positive or its page cannot be reached. (Here, inline:
  // every cursor move and append locates entries several times.)
  bool locate(int32_t id, uint32_t& page, size_t& off) const {
    if (id <= 0) return false;
    uint32_t k = uint32_t(id - 1), j, slot;
    if (shift_ >= 0) {  // 128 or 256 entries a page
      j = k >> shift_;
      slot = k & ((1u << shift_) - 1);
    } else {
      j = k / g_.per_page;
      slot = k % g_.per_page;
    }
    if (slot == uint32_t(g_.per_page - 1) || j >= pages_.size()) return false;  // link slot
    page = pages_[j];
    off = size_t(slot) * g_.entry_size;
    return store_->usable(page);
  }
  // Read / write one entry (entry_size bytes). A failed read gives zeros.
  bool read(int32_t id, void* entry) const;
  bool write(int32_t id, const void* entry);
  // True when entry `id` lies in a page that can be used.
  bool reachable(int32_t id) const {
    uint32_t p; size_t o;
    return locate(id, p, o);
  }
  // Give out the next id (count + 1, skipping reserved ids); the count
  // becomes it. When it takes the last usable slot of the last directory
  // page, the next directory page is allocated and linked at once.
  int32_t new_id();
  // Table pages the next `new_id` takes: 1 when it links the next
  // directory page, else 0; -1 when the entry of that id cannot be kept
  // (its page was never linked).
  int32_t new_id_pages() const;
  // Set the count directly (trimming an unused last id).
  void set_count(int32_t c) { desc_.count = c; }
  // Highest id that can exist with the reachable pages.
  int32_t reachable_limit() const { return int32_t(pages_.size()) * g_.per_page - 1; }

 private:
  void write_link(uint32_t page, uint16_t next);

  PageStore* store_ = nullptr;
  PageMap* map_ = nullptr;
  AreaDesc desc_{};
  DirGeometry g_{};
  int shift_ = -1;               // log2 of the entries a page when a power of two
  std::vector<uint16_t> pages_;  // directory page j (from 1) at index j - 1
};

}  // namespace drawfile
