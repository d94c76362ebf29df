// The check that a file is a drawing file before it is read as one.
#include "drawfile/file_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "qcore/record.h"

namespace drawfile {

namespace {

// A table or a page in use past the file's end: a directory or the mode
// page on a page past its end, or a page its map gives to an area lying
// past its end.
bool cut_short(const PageStore& store, uint32_t map_pages, const AreaTable& at) {
  const uint32_t pages = store.page_count();
  for (const AreaDesc* d : {&at.vfield, &at.layer, &at.attr, &at.elem, &at.mode})
    if (d->first != 0 && d->first >= pages) return true;
  const uint32_t entries = map_pages * kMapEntriesPerPage;
  for (uint32_t p = pages; p < entries;) {
    const uint32_t mp = 1 + p / kMapEntriesPerPage;
    if (!store.usable(mp)) break;
    // The entries of one map page looked at where they lie (a page not
    // held reads as zeros: none of them is in use).
    const uint32_t end = std::min(entries, mp * kMapEntriesPerPage);
    if (const uint8_t* m = store.peek(mp)) {
      // Only an entry whose first byte is 255 can be in use: the bytes of
      // 255 are looked for (most of a map past the file's end has none).
      const uint8_t* at = m + (p % kMapEntriesPerPage) * 4;
      const uint8_t* const stop = at + size_t(end - p) * 4;
      while (at < stop) {
        const auto* hit = static_cast<const uint8_t*>(std::memchr(at, 255, size_t(stop - at)));
        if (!hit) break;
        const uint8_t* e = m + size_t(hit - m) / 4 * 4;  // the entry it lies in
        if (hit == e && e[1] != kAreaFree) return true;
        at = e + 4;
      }
    }
    p = end;
  }
  return false;
}

}  // namespace

bool holds_drawing(const PageStore& store) {
  const uint16_t cap = store.capacity();
  if (store.page_count() < 1 || cap < 10) return false;
  const uint32_t m = map_pages_for(std::min<uint32_t>(cap, kMaxMapPages));
  if (store.page_count() < 1 + m) return false;
  uint8_t atb[82];
  store.read(0, kAreaTableOff, 82, atb);
  const auto at = qor::ld_rec<AreaTable>(atb);
  if (at.elem.first <= m || at.elem.first > cap) return false;
  return !cut_short(store, m, at);
}

bool file_holds_drawing(const std::filesystem::path& host_path) {
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  PageStore store;
  const bool ok = store.map_fd(fd) && holds_drawing(store);
  ::close(fd);
  return ok;
}

}  // namespace drawfile
