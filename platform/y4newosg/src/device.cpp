// Device contexts in named shared blocks of the session: "OSGDC_<n>" holds
// a header, the bitmap (0x00BBGGRR words, top row first) and the line log;
// "OSGDC_TABLE" holds the context counter and the session's pens. A
// context's number is its name, valid in every process of the session.
#include "y4newosg/device.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "qcore/paths.h"
#include "y4nubexd/nubex.h"

namespace {

// Draws lines one pixel wide into bitmaps that several processes of a session can map at once.
// Functions that take a context number turn it into a mapped header through context(), which keeps
// the mapping for later calls, while pen numbers go through pen_slot() to the session's table.
// osgdc_line_to logs a line, then stroke() cuts it to the bitmap and plot() writes its pixels with
// the colour and mode kept in the header. The mutex guards this process's cached mappings, not the
// shared memory; pens, the context counter and the magic use atomics for that.
constexpr uint32_t kMagic = 0x43445351;  // "QSDC"
constexpr int32_t kMaxSide = 4096;
constexpr int32_t kLogCapacity = 65536;
constexpr int32_t kPens = 1024;
constexpr uint32_t kWhite = 0x00FFFFFF;

struct PenSlot {
  // Also 2 while osgdc_create_pen fills the slot, and 0 while it is free; pen_slot() accepts only
  // 1.
  int32_t used;      // 1 while the pen exists
  int32_t style;
  int32_t width;
  uint32_t colour;
  int32_t selected;  // how many contexts hold it
};

struct Table {
  int32_t last_dc;
  PenSlot pens[kPens];
};

// The pixels start right behind this header and the log behind them, so its size is part of the
// layout shared by all processes: nine 4-byte fields and seven spare ones make 64 bytes.
struct Header {
  uint32_t magic;
  int32_t width;
  int32_t height;
  int32_t rop2;
  int32_t pen;
  uint32_t colour;  // the selected pen's colour
  int32_t x;        // current position
  int32_t y;
  int32_t log_count;
  int32_t spare[7];
};
static_assert(sizeof(Header) == 64);

size_t block_size(int32_t w, int32_t h) {
  return sizeof(Header) + size_t(w) * size_t(h) * 4 + size_t(kLogCapacity) * sizeof(OsgDcLine);
}

std::mutex g_m;
std::string g_run;  // the workspace the mappings below belong to
Table* g_table = nullptr;
// Never freed, so no destructor empties the map while the process exits.
std::map<int32_t, Header*>* g_dcs = new std::map<int32_t, Header*>;

// Forgets the mappings of another workspace (they stay mapped: a caller may
// still hold pixels of them, and they are few).
void follow_workspace() {
  // Expects g_m to be held by the caller. Having no workspace open counts as a state of its own,
  // so closing one drops the cached pointers too.
  std::string run = qor::Workspace::is_open() ? qor::Workspace::run_dir().string() : std::string();
  if (run == g_run) return;
  g_run = run;
  g_table = nullptr;
  g_dcs->clear();
}

Table* table() {
  std::lock_guard lk(g_m);
  follow_workspace();
  // A failed mapping leaves g_table null, so the next call tries again.
  if (!g_table) g_table = static_cast<Table*>(nubex::shared_block("OSGDC_TABLE", sizeof(Table), true));
  return g_table;
}

Header* context(int32_t dc) {
  if (dc <= 0) return nullptr;
  std::lock_guard lk(g_m);
  follow_workspace();
  if (auto it = g_dcs->find(dc); it != g_dcs->end()) return it->second;
  std::string name = "OSGDC_" + std::to_string(dc);
  // The header tells the size; map it first, then the whole block.
  auto* h = static_cast<Header*>(nubex::shared_block(name, sizeof(Header), false));
  if (!h) return nullptr;
  // Copied out because h must not be read after the release below. The magic, which osgdc_create
  // stores last, keeps out a block that is still being filled, and the limits bound the size of
  // the second mapping.
  int32_t w = h->width, ht = h->height;
  bool ok = h->magic == kMagic && w > 0 && ht > 0 && w <= kMaxSide && ht <= kMaxSide;
  nubex::release_shared_block(h, sizeof(Header));
  if (!ok) return nullptr;
  h = static_cast<Header*>(nubex::shared_block(name, block_size(w, ht), false));
  if (h) (*g_dcs)[dc] = h;
  return h;
}

uint32_t* pixels(Header* h) { return reinterpret_cast<uint32_t*>(h + 1); }
OsgDcLine* log_lines(Header* h) {
  return reinterpret_cast<OsgDcLine*>(pixels(h) + size_t(h->width) * size_t(h->height));
}

PenSlot* pen_slot(int32_t pen) {
  // Pens are numbered from the stock pen: stock + 1 is slot 0, stock + 1024 is slot 1023. The
  // stock pen itself gives -1 and so has no slot. The acquire load below pairs with the release
  // store in osgdc_create_pen, so a slot seen as 1 has its fields filled in.
  int32_t i = pen - OSGDC_STOCK_BLACK_PEN - 1;
  if (i < 0 || i >= kPens) return nullptr;
  Table* t = table();
  if (!t || __atomic_load_n(&t->pens[i].used, __ATOMIC_ACQUIRE) != 1) return nullptr;
  return &t->pens[i];
}

void plot(Header* h, int64_t x, int64_t y) {
  if (x < 0 || y < 0 || x >= h->width || y >= h->height) return;
  uint32_t& p = pixels(h)[size_t(y) * size_t(h->width) + size_t(x)];
  // Drawing the same pixel twice in this mode restores it: colour 0x0000FF on white 0xFFFFFF gives
  // 0x0000FF, and a second pass gives 0xFFFFFF again. The mask keeps the top byte 0.
  if (h->rop2 == OSGDC_R2_NOTXORPEN)
    p = ~(h->colour ^ p) & 0x00FFFFFF;
  else
    p = h->colour & 0x00FFFFFF;
}

// Cuts the segment to the bitmap grown by a margin (so a cut end is never a
// pixel of the bitmap and the left-out last pixel stays left out); false
// when nothing of it comes near the bitmap.
bool cut(const Header* h, double& x0, double& y0, double& x1, double& y1) {
  const double lo_x = -2, lo_y = -2, hi_x = h->width + 1.0, hi_y = h->height + 1.0;
  // The part kept runs from t0 to t1 along the segment; each edge() call can only narrow it. With
  // a width of 100, (-10, 5) to (10, 5) has dx 20, the left edge gives r = -8 / -20 = 0.4, and the
  // start moves to x = -2.
  double t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
  auto edge = [&](double p, double q) {
    // The segment runs parallel to this edge, so it is either wholly inside or wholly outside;
    // this also avoids a division by zero.
    if (p == 0) return q >= 0;
    double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!edge(-dx, x0 - lo_x) || !edge(dx, hi_x - x0) || !edge(-dy, y0 - lo_y) || !edge(dy, hi_y - y0)) return false;
  double ax = x0 + t0 * dx, ay = y0 + t0 * dy, bx = x0 + t1 * dx, by = y0 + t1 * dy;
  x0 = ax, y0 = ay, x1 = bx, y1 = by;
  return true;
}

// The pixels of a line from (x0, y0) towards (x1, y1), the last one left out.
void stroke(Header* h, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  bool whole = x0 >= 0 && y0 >= 0 && x1 >= 0 && y1 >= 0 && x0 < h->width && x1 < h->width &&
               y0 < h->height && y1 < h->height;
  if (!whole) {
    double ax = double(x0), ay = double(y0), bx = double(x1), by = double(y1);
    // Must be tested before cut() changes bx and by. An end inside the margin keeps its exact
    // integer position, so the pixel left out is the one the caller named.
    bool end_kept = bx >= -2 && by >= -2 && bx <= h->width + 1.0 && by <= h->height + 1.0;
    if (!cut(h, ax, ay, bx, by)) return;
    x0 = int64_t(ax), y0 = int64_t(ay);
    if (!end_kept) x1 = int64_t(bx), y1 = int64_t(by);
  }
  // dy is the negated height, so err holds both error terms. From (0, 0) to (3, 1), dx = 3, dy =
  // -1 and err = 2; the loop plots (0, 0), (1, 0) and (2, 1), then stops at the end point. A line
  // of no length plots nothing.
  int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = y1 > y0 ? y0 - y1 : y1 - y0;
  int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    plot(h, x0, y0);
    int64_t e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

}  // namespace

extern "C" {

int32_t osgdc_create(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return 0;
  Table* t = table();
  if (!t) return 0;
  // The atomic add gives each creator in the session its own number. The number stays used up even
  // if mapping the block then fails.
  int32_t dc = __atomic_add_fetch(&t->last_dc, 1, __ATOMIC_ACQ_REL);
  auto* h = static_cast<Header*>(nubex::shared_block("OSGDC_" + std::to_string(dc), block_size(width, height), true));
  if (!h) return 0;
  h->width = width;
  h->height = height;
  h->rop2 = OSGDC_R2_COPYPEN;
  h->pen = OSGDC_STOCK_BLACK_PEN;
  h->colour = 0;
  h->x = h->y = 0;
  h->log_count = 0;
  std::fill_n(pixels(h), size_t(width) * size_t(height), kWhite);
  // Stored last: context() refuses the block until the magic is there, so size, pen and white
  // pixels must be in place first.
  __atomic_store_n(&h->magic, kMagic, __ATOMIC_RELEASE);
  std::lock_guard lk(g_m);
  (*g_dcs)[dc] = h;
  return dc;
}

bool osgdc_size(int32_t dc, int32_t* width, int32_t* height) {
  Header* h = context(dc);
  if (!h) return false;
  if (width) *width = h->width;
  if (height) *height = h->height;
  return true;
}

int32_t osgdc_set_rop2(int32_t dc, int32_t mode) {
  Header* h = context(dc);
  if (!h || (mode != OSGDC_R2_NOTXORPEN && mode != OSGDC_R2_COPYPEN)) return 0;
  int32_t old = h->rop2;
  h->rop2 = mode;
  return old;
}

int32_t osgdc_rop2(int32_t dc) {
  Header* h = context(dc);
  return h ? h->rop2 : 0;
}

int32_t osgdc_create_pen(int32_t style, int32_t width, uint32_t colour) {
  Table* t = table();
  if (!t) return 0;
  for (int32_t i = 0; i < kPens; ++i) {
    int32_t expected = 0;
    // Moving the slot from 0 to 2 claims it for one caller, and others go on to the next slot. It
    // becomes a valid pen only with the store of 1 below. When all slots are taken the result is
    // 0.
    if (!__atomic_compare_exchange_n(&t->pens[i].used, &expected, 2, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
      continue;
    t->pens[i].style = style;
    t->pens[i].width = width;
    t->pens[i].colour = colour & 0x00FFFFFF;
    t->pens[i].selected = 0;
    __atomic_store_n(&t->pens[i].used, 1, __ATOMIC_RELEASE);
    return OSGDC_STOCK_BLACK_PEN + 1 + i;
  }
  return 0;
}

int32_t osgdc_select_pen(int32_t dc, int32_t pen) {
  Header* h = context(dc);
  if (!h) return 0;
  uint32_t colour = 0;
  if (pen != OSGDC_STOCK_BLACK_PEN) {
    PenSlot* p = pen_slot(pen);
    if (!p) return 0;
    colour = p->colour;
    // The new pen is counted before the old one is released, so selecting the current pen again
    // takes its count from 1 to 2 and back, never through 0, where osgdc_delete_pen would accept
    // it.
    __atomic_add_fetch(&p->selected, 1, __ATOMIC_ACQ_REL);
  }
  int32_t old = h->pen;
  if (PenSlot* q = pen_slot(old)) __atomic_sub_fetch(&q->selected, 1, __ATOMIC_ACQ_REL);
  h->pen = pen;
  // The header keeps its own copy of the colour, so plotting needs no look at the pen table.
  h->colour = colour;
  return old;
}

bool osgdc_delete_pen(int32_t pen) {
  PenSlot* p = pen_slot(pen);
  if (!p || __atomic_load_n(&p->selected, __ATOMIC_ACQUIRE) > 0) return false;
  int32_t expected = 1;
  return __atomic_compare_exchange_n(&p->used, &expected, 0, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
}

bool osgdc_pen_exists(int32_t pen) { return pen == OSGDC_STOCK_BLACK_PEN || pen_slot(pen) != nullptr; }

int32_t osgdc_current_pen(int32_t dc) {
  Header* h = context(dc);
  return h ? h->pen : 0;
}

bool osgdc_move_to(int32_t dc, int32_t x, int32_t y, int32_t* px, int32_t* py) {
  Header* h = context(dc);
  if (!h) return false;
  if (px) *px = h->x;
  if (py) *py = h->y;
  h->x = x;
  h->y = y;
  return true;
}

bool osgdc_line_to(int32_t dc, int32_t x, int32_t y) {
  Header* h = context(dc);
  if (!h) return false;
  // Only the first 65536 lines are stored, but the count goes on rising, so osgdc_log_count can
  // exceed what osgdc_log_get returns. After 70000 lines the last readable index is 65535.
  if (h->log_count < kLogCapacity) log_lines(h)[h->log_count] = {h->x, h->y, x, y, h->rop2, h->colour};
  if (h->log_count < INT32_MAX) ++h->log_count;
  stroke(h, h->x, h->y, x, y);
  h->x = x;
  h->y = y;
  return true;
}

uint32_t osgdc_pixel(int32_t dc, int32_t x, int32_t y) {
  Header* h = context(dc);
  // The failure value cannot be mistaken for a pixel, since the drawing and clearing here leave
  // the top byte 0.
  if (!h || x < 0 || y < 0 || x >= h->width || y >= h->height) return 0xFFFFFFFF;
  return pixels(h)[size_t(y) * size_t(h->width) + size_t(x)];
}

bool osgdc_get_pixels(int32_t dc, uint32_t* out) {
  Header* h = context(dc);
  if (!h || !out) return false;
  // The caller's buffer must hold width * height words; rows follow each other without padding.
  std::memcpy(out, pixels(h), size_t(h->width) * size_t(h->height) * 4);
  return true;
}

bool osgdc_clear(int32_t dc, uint32_t colour) {
  Header* h = context(dc);
  if (!h) return false;
  std::fill_n(pixels(h), size_t(h->width) * size_t(h->height), colour & 0x00FFFFFF);
  // Clearing empties the log as well, but the pen, mode and current position stay.
  h->log_count = 0;
  return true;
}

int32_t osgdc_log_count(int32_t dc) {
  Header* h = context(dc);
  return h ? h->log_count : 0;
}

bool osgdc_log_get(int32_t dc, int32_t index, OsgDcLine* line) {
  Header* h = context(dc);
  if (!h || !line || index < 0 || index >= std::min(h->log_count, kLogCapacity)) return false;
  *line = log_lines(h)[index];
  return true;
}

bool osgdc_log_clear(int32_t dc) {
  Header* h = context(dc);
  if (!h) return false;
  h->log_count = 0;
  return true;
}

}  // extern "C"
