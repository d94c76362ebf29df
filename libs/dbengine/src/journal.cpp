// Journal page store and buffer.
#include "journal.h"

#include <cstring>

namespace dbeng {

void Journal::empty() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  buf_page_ = -1;
  saved_ = true;
  w = Cur{};
  scan = Cur{};
}

void Journal::write_page(int32_t page, const uint8_t* src) {
  size_t c = size_t(page / kChunkPages);
  if (c >= size_t(kMaxChunks)) return;
  while (chunks_.size() <= c) chunks_.emplace_back(new uint8_t[size_t(kChunkPages) * kPage]());
  std::memcpy(chunks_[c].get() + size_t(page % kChunkPages) * kPage, src, kPage);
}

void Journal::read_page(int32_t page, uint8_t* dst) const {
  size_t c = size_t(page / kChunkPages);
  if (c >= chunks_.size()) return;
  std::memcpy(dst, chunks_[c].get() + size_t(page % kChunkPages) * kPage, kPage);
}

void Journal::save() {
  if (!saved_ && buf_page_ >= 0) write_page(buf_page_, buf_);
  saved_ = true;
}

void Journal::bring(int32_t page) {
  if (buf_page_ == page) return;
  save();
  std::memset(buf_, 0, sizeof buf_);
  read_page(page, buf_);
  buf_page_ = page;
}

void Journal::put(const void* p, int32_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  bring(w.page);
  saved_ = false;
  while (w.off + n > kPage) {
    int32_t part = kPage + 1 - w.off;
    std::memcpy(buf_ + w.off - 1, b, size_t(part));
    b += part;
    n -= part;
    save();
    ++w.page;
    w.off = 1;
    // The buffer now stands for the next page; what it held beyond the
    // journal's end is of no account.
    buf_page_ = w.page;
    saved_ = false;
  }
  if (n > 0) {
    std::memcpy(buf_ + w.off - 1, b, size_t(n));
    w.off += n;
  }
}

void Journal::read_fwd(Cur& c, void* p, int32_t n) {
  uint8_t* b = static_cast<uint8_t*>(p);
  while (n > 0) {
    bring(c.page);
    int32_t part = kPage + 1 - c.off;
    if (part > n) part = n;
    std::memcpy(b, buf_ + c.off - 1, size_t(part));
    b += part;
    n -= part;
    c.off += part;
    if (c.off > kPage) {
      ++c.page;
      c.off = 1;
    }
  }
}

void Journal::seek_back(Cur& c, int32_t n) {
  int64_t pos = c.pos() - n;
  if (pos < 0) pos = 0;
  c.page = int32_t(pos / kPage);
  c.off = int32_t(pos % kPage) + 1;
}

void Journal::pop(Cur& c, void* p, int32_t n) {
  seek_back(c, n);
  Cur r = c;
  read_fwd(r, p, n);
}

}  // namespace dbeng
