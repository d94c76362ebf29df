// The figure buffer: pages of 100 points in order, a point i on page
// (i - 1) div 100 + 1 at entry (i - 1) mod 100 + 1.
#include "dxfout/figbuf.h"

#include <array>
#include <memory>
#include <vector>

namespace cnvrtr::dxfout {

namespace {

// Keeps a growing list of points in fixed-size pages behind a handle. FIGBUF_ALLOC comes first and
// FIGBUF_DISPOSE last; in between, points are added at the end and read or replaced in any order
// through the page and entry of their index. The calls that touch points check the handle and the
// kind first, so a null handle gives false or 0.
struct Pt {
  double x = 0, y = 0;
};
using Page = std::array<Pt, POINT_PAGEMAX>;

}  // namespace

struct figbuf {
  int16_t pkd = 0;
  int32_t maxcnt = 0;
  std::vector<std::unique_ptr<Page>> pages;
};

namespace {

bool usable(const figbuf* b) { return b && b->pkd == 10 && !b->pages.empty(); }

}  // namespace

void FIGBUF_INIT() {}
void FIGBUF_TERM() {}

void GET_POINT_CHAIN_DATANO(int32_t index, int32_t& page, int32_t& entry) {
  // Index 100 is page 1, entry 100; index 101 is page 2, entry 1.
  page = (index - 1) / POINT_PAGEMAX + 1;
  entry = (index - 1) % POINT_PAGEMAX + 1;
}

FIGBUF_HANDLE FIGBUF_ALLOC(int16_t pkd) {
  auto* b = new figbuf;
  b->pkd = pkd;
  if (pkd == 10) b->pages.push_back(std::make_unique<Page>());
  return b;
}

bool FIGBUF_SETPOINT(FIGBUF_HANDLE& hBuf, int32_t index, double x, double y) {
  if (!usable(hBuf) || index < 1 || index > hBuf->maxcnt) return false;
  int32_t page = 0, entry = 0;
  GET_POINT_CHAIN_DATANO(index, page, entry);
  (*hBuf->pages[size_t(page - 1)])[size_t(entry - 1)] = {x, y};
  return true;
}

bool FIGBUF_GETPOINT(FIGBUF_HANDLE& hBuf, int32_t index, double& x, double& y) {
  if (!usable(hBuf) || index < 1 || index > hBuf->maxcnt) return false;
  int32_t page = 0, entry = 0;
  GET_POINT_CHAIN_DATANO(index, page, entry);
  const Pt& p = (*hBuf->pages[size_t(page - 1)])[size_t(entry - 1)];
  x = p.x;
  y = p.y;
  return true;
}

bool FIGBUF_ADDPOINT(FIGBUF_HANDLE& hBuf, double x, double y) {
  if (!usable(hBuf)) return false;
  // The first page comes from FIGBUF_ALLOC, so an empty buffer needs none here. The next is added
  // when the pages are full: at a count of 100, for point 101.
  if (hBuf->maxcnt > 0 && hBuf->maxcnt % POINT_PAGEMAX == 0) hBuf->pages.push_back(std::make_unique<Page>());
  // Raised before the write, because FIGBUF_SETPOINT refuses an index above maxcnt.
  ++hBuf->maxcnt;
  return FIGBUF_SETPOINT(hBuf, hBuf->maxcnt, x, y);
}

int32_t FIGBUF_GETCOUNT(FIGBUF_HANDLE& hBuf) { return usable(hBuf) ? hBuf->maxcnt : 0; }

int32_t FIGBUF_PAGES(FIGBUF_HANDLE hBuf) { return hBuf ? int32_t(hBuf->pages.size()) : 0; }

bool FIGBUF_DISPOSE(FIGBUF_HANDLE& hBuf) {
  if (!hBuf) return false;
  // Taken before the delete, since the buffer cannot be read afterwards. A buffer of another kind
  // is deleted too but gives false.
  const bool freed = usable(hBuf);
  delete hBuf;
  hBuf = nullptr;
  return freed;
}

}  // namespace cnvrtr::dxfout
