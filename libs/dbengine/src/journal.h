// The in-memory journals of the engine (undo and redo): a page store of
// 2048-byte pages in chunks of 30 pages, a one-page buffer and cursors.
// Records are written payload first and kind byte last, so that a reader
// going backwards takes the kind first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace dbeng {

class Journal {
 public:
  static constexpr int32_t kPage = 2048;
  static constexpr int32_t kChunkPages = 30;
  static constexpr int32_t kMaxChunks = 400;

  struct Cur {
    int32_t page = 0;  // 0-based
    int32_t off = 1;   // 1..2048, the next byte to use
    int64_t pos() const { return int64_t(page) * kPage + off - 1; }
  };

  // Gives every chunk back and sets the cursor to the start.
  void empty();
  bool is_empty(const Cur& c) const { return c.page == 0 && c.off <= 1; }
  // True when n more bytes fit at the write cursor without a 401st chunk.
  bool room(int64_t n) const { return w.pos() + n <= int64_t(kMaxChunks) * kChunkPages * kPage; }

  void put(const void* p, int32_t n);  // at the write cursor
  void read_fwd(Cur& c, void* p, int32_t n);
  static void seek_back(Cur& c, int32_t n);
  void pop(Cur& c, void* p, int32_t n);
  void save();
  size_t chunk_count() const { return chunks_.size(); }

  Cur w;     // write cursor
  Cur scan;  // scan cursor of the backward walks
  bool recording = false;
  int32_t count = 0;  // records held
  // Duplicate filters: every object is noted once a block, oldest state.
  int32_t last_id = -1;
  int32_t last_slot = 65535;
  int32_t last_xid = -1, last_tag = 0;
  void reset_filters() {
    last_id = -1;
    last_slot = 65535;
    last_xid = -1;
    last_tag = 0;
  }

 private:
  void bring(int32_t page);
  void write_page(int32_t page, const uint8_t* src);
  void read_page(int32_t page, uint8_t* dst) const;

  std::vector<std::unique_ptr<uint8_t[]>> chunks_;
  uint8_t buf_[kPage] = {};
  int32_t buf_page_ = -1;
  bool saved_ = true;
};

}  // namespace dbeng
