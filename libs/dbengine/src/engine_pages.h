// The engine's page store: the drawing file's pages held in memory
// (drawfile::PageStore), the page map that gives each storage area its
// logical pages, reads and writes of runs of an area, and the conditions
// found on the way, reported to the base system. The element directory and
// everything above it stand on this part (engine_records.h, engine.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawfile/format.h"
#include "drawfile/store.h"

namespace dbeng {

namespace fs = std::filesystem;

// Block layout of the command block.
inline constexpr int kBlockSize = 736;
inline constexpr int kDbcbOff = 2;    // the caller's control block in the command block
inline constexpr int kDbcbSize = 284;
inline constexpr int kArg = 286;      // argument and result area

struct SlotConfig {
  int slot = 3;
  bool reduced = false;  // no links between drawings, cross references, shared memory, display scaling
  bool db_only = false;  // no views: the reduced display dispatcher
};

// Pages of one chunk of the page store's count of chunks in use.
inline constexpr int32_t kStoreChunkPages = 30;

class EnginePages {
 public:
  explicit EnginePages(SlotConfig c) : cfg_(c) {}
  EnginePages(const EnginePages&) = delete;
  EnginePages& operator=(const EnginePages&) = delete;

  const SlotConfig& config() const { return cfg_; }
  void set_changed() { drawing_changed_ = true; }

  // ---- inspection (tests)
  int last_db_error() const { return last_error_; }
  bool save_failed() const { return save_failed_; }
  const std::string& file_name() const { return file_name_; }

  // ---- page store
  // A page a table's directory can be on when the drawing is opened: one
  // the file holds (a damaged header may name pages past the file's end,
  // which read as zeros and hold no entry).
  bool directory_page_held(int32_t page) const {
    return page > 0 && store_.usable(uint32_t(page)) && uint32_t(page) < store_.page_count();
  }
  // A run inside a page whose use reports nothing (`quiet`) is copied here;
  // the rest go the long way.
  bool page_get(int32_t page, int32_t off, int32_t count, void* buf) {
    if (count > 0 && off >= 1 && off + count - 1 <= int32_t(drawfile::kPageSize) && quiet(page))
      if (const uint8_t* s = store_.peek(uint32_t(page))) {
        std::memcpy(buf, s + off - 1, size_t(count));
        return true;
      }
    return page_get_located(page, off, count, buf);
  }
  void page_put(int32_t page, int32_t off, int32_t count, const void* buf) {
    if (count > 0 && off >= 1 && off + count - 1 <= int32_t(drawfile::kPageSize) && quiet(page))
      store_write(write_views_[0], uint32_t(page), size_t(off - 1), size_t(count), buf);
    else
      page_put_located(page, off, count, buf);
  }
  // The bytes of a page the store lets be written in place (changed
  // already, watched by nobody: store_.in_place), remembered for the page
  // written last through it while the store's count of such views stays.
  struct WriteView {
    uint32_t page = 0;
    uint64_t views = 0;
    uint8_t* bytes = nullptr;
  };
  WriteView write_views_[2] = {};  // [0] page_put, [1] area runs of a cached page
  // store_.write of a run that lies inside the page, in place where the
  // store allows it.
  [[gnu::always_inline]] void store_write(WriteView& v, uint32_t page, size_t off, size_t n, const void* buf) {
    if (!v.bytes || v.page != page || v.views != store_.in_place_views()) {
      uint8_t* b = store_.in_place(page);
      if (!b) {
        store_.write(page, off, n, buf);
        return;
      }
      v = {page, store_.in_place_views(), b};
    }
    // memmove, not memcpy: GCC expands a memcpy of a run whose bound it
    // knows into a string move, which costs more than the library's copy
    // for runs of an element's size.
    std::memmove(v.bytes + off, buf, n);
    store_.wrote_in_place();
  }
  void db_error_set(int code);
  // The condition kept by the batches that ended, to the base system.
  void report_hand_over();
  // Conditions found while a command runs go to the base system once, when
  // the command ends (the last one found, as a report per condition would
  // leave it): one call per command however many entries of a damaged
  // drawing report a condition.
  class ReportBatch {
   public:
    explicit ReportBatch(EnginePages& e) : e_(e) { ++e_.report_depth_; }
    ~ReportBatch() {
      if (--e_.report_depth_ == 0 && e_.report_pending_ != 0) e_.report_hand_over();
    }
    ReportBatch(const ReportBatch&) = delete;
    ReportBatch& operator=(const ReportBatch&) = delete;

   private:
    EnginePages& e_;
  };

  // ---- page map and storage areas
  struct Pos {
    int32_t page, off;
  };
  void page_map(int kind, int32_t logical, int32_t& physical);
  int32_t page_new();
  // A run inside the page of the area looked up last, short of its end (an
  // element's head, a directory walk, an element appended into its last
  // page), is copied here as page_map and page_get or page_put would copy
  // it; the rest go page by page.
  void area_read(int32_t& page, int32_t& off, int32_t count, void* buf, int kind) {
    if (const uint8_t* s = cached_page(page, off, count, kind)) {
      std::memcpy(buf, s + off - 1, size_t(count));
      off += count;
      return;
    }
    area_read_paged(page, off, count, buf, kind);
  }
  // `room_checked`: the caller has just found every page of the run with
  // area_room for these very arguments (an append), so it is not asked again.
  [[gnu::always_inline]] void area_write(int32_t& page, int32_t& off, int32_t count, const void* buf, int kind,
                  bool room_checked = false) {
    if (room_checked && (kind <= 3 || kind == 6 || kind == 7) && cached_page(page, off, count, kind)) {
      store_write(write_views_[1], cache_[kind].physical, size_t(off - 1), size_t(count), buf);
      off += count;
      Pos& m = hwm_[kind];
      if (page == m.page) m.off = std::max(m.off, off);
      else if (page > m.page) m = {page, off};
      return;
    }
    area_write_paged(page, off, count, buf, kind, room_checked);
  }
  void area_read_paged(int32_t& page, int32_t& off, int32_t count, void* buf, int kind);
  void area_write_paged(int32_t& page, int32_t& off, int32_t count, const void* buf, int kind, bool room_checked);
  static void area_skip(int32_t& page, int32_t& off, int32_t count);
  // Pages the map can still hand out (none past the capacity).
  int32_t pages_free() const;
  // Pages the map holds for area `kind`.
  int32_t area_pages(int kind) const;
  // True when `count` bytes written at (page, off) of an area find every
  // page they need, and `extra` table pages the same change takes besides.
  // A run inside one page the area has already (an append into its last
  // page) needs nothing more; the rest are counted.
  [[gnu::always_inline]] bool area_room(int kind, int32_t page, int32_t off, int32_t count, int32_t extra = 0) const {
    if (extra == 0 && count > 0 && kind >= 0 && kind <= 7 && page >= 1 && page <= last_logical_[kind] && off >= 1 &&
        off + count <= int32_t(drawfile::kPageSize) + 1 && !map_.empty())
      return true;
    return area_room_counted(kind, page, off, count, extra);
  }
  bool area_room_counted(int kind, int32_t page, int32_t off, int32_t count, int32_t extra) const;

 protected:
  SlotConfig cfg_;
  bool drawing_changed_ = false;  // since the drawing was opened or saved
  bool varnok_ = false;           // the older product's system (asked at open)
  uint8_t hdr_[82] = {};          // the drawing header as page 0 holds it

  // ---- store internals
  // The drawing file's pages read into the store (false: the file could
  // not be read), written back whole (`written`: a file was written; true
  // with nothing written when no page changed), and let go. The element
  // directory wraps these (store_load, store_flush, store_free) for the
  // entry it holds.
  bool page_store_load(const std::string& name);
  bool page_store_write(bool& written);
  void page_store_free();
  bool locate(int32_t page);
  // A page whose use reports no condition and moves no mark: it lies within
  // the chunks and pages already in use and away from the capacity's end, so
  // that locate would leave everything as it is. The element and directory
  // accesses of appends and walks take this path.
  [[gnu::always_inline]] bool quiet(int32_t page) const { return page >= 0 && page <= quiet_top_; }
  // The highest quiet page: within the last page, the chunks in use, ten
  // pages below the capacity and the store's pages. Set again wherever one
  // of them changes (a load, a page located past them, the store freed).
  int32_t quiet_top_ = -1;
  // A page that locate finds where it is: within the capacity, the chunks
  // in use and the last page, so that locating it again reports the
  // condition of its place (near the capacity: 2 or 6) and changes
  // nothing else. Every quiet page is one.
  [[gnu::always_inline]] bool located_already(int32_t page) const {
    return page >= 0 && page <= last_page_ && page < chunks_ * kStoreChunkPages &&
           (page <= int32_t(store_.capacity()) || page == 0);
  }
  // What locate reports of a page it locates: fewer than ten pages left
  // below the capacity (2 for a capacity of at most 4000, 6 above).
  void place_report(int32_t page) {
    const int32_t cap = store_.capacity();
    if (page > cap - 10) db_error_set(cap <= 4000 ? 2 : 6);
  }
  void quiet_update() {
    quiet_top_ = std::min({last_page_, chunks_ * kStoreChunkPages - 1, int32_t(store_.capacity()) - 10,
                           int32_t(drawfile::kMaxStorePages) - 1});
  }
  bool page_get_located(int32_t page, int32_t off, int32_t count, void* buf);
  void page_put_located(int32_t page, int32_t off, int32_t count, const void* buf);

  // ---- map internals
  void map_open(int32_t size);
  void map_store();
  int32_t assign(int kind, int32_t logical);

  // The page held for logical page `page` of area `kind` when it is the
  // one looked up last and a run of `count` bytes from `off` lies inside it,
  // short of its end; nullptr otherwise.
  [[gnu::always_inline]] const uint8_t* cached_page(int32_t page, int32_t off, int32_t count, int kind) const {
    if (count <= 0 || off < 1 || off + count > int32_t(drawfile::kPageSize) || kind < 0 || kind > 7 || map_.empty())
      return nullptr;
    const Cache& c = cache_[kind];
    return c.physical != 0 && c.logical == page && quiet(c.physical) ? page_view(views_[kind], c.physical) : nullptr;
  }
  // The bytes of a page held in memory (store_.peek), remembered for the
  // page an area or the directory's start looked up last: a page held keeps
  // its place until the store is loaded again.
  struct PageView {
    uint32_t page = 0;
    uint64_t loads = 0;
    const uint8_t* bytes = nullptr;
  };
  mutable PageView views_[9] = {};  // per area kind; [8] the directory's first page
  [[gnu::always_inline]] const uint8_t* page_view(PageView& v, uint32_t page) const {
    if (v.bytes && v.page == page && v.loads == store_.loads()) return v.bytes;
    return page_view_fill(v, page);
  }
  const uint8_t* page_view_fill(PageView& v, uint32_t page) const;

  int last_error_ = 0;
  int report_depth_ = 0;    // open ReportBatch scopes
  int report_pending_ = 0;  // the code to hand over when they end; 0 none
  bool err_report_ = true;
  bool save_failed_ = false;

  // page store
  drawfile::PageStore store_;
  int32_t chunks_ = 0;
  int32_t last_page_ = -1;
  bool no_write_back_ = false;
  bool loaded_ = false;
  bool store_ok_ = false;          // the file could be read at load
  std::string file_name_;          // current drawing file name (full suite form)
  std::string store_file_;         // the file the store was loaded from
  std::vector<uint8_t> tail_;      // bytes after the last whole page, kept as read
  int32_t loaded_last_page_ = -1;

  // page map
  struct MapRec {
    uint8_t changed, kind;
    uint16_t logical;
  };
  std::vector<MapRec> map_;
  int32_t map_size_ = 0;
  int32_t next_page_ = 0;
  uint16_t last_logical_[8] = {};
  struct Cache {
    uint16_t logical, physical;
  } cache_[8] = {};
  Pos hwm_[8] = {};
};

}  // namespace dbeng
