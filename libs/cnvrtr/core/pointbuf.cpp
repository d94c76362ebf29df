#include "core/pointbuf.h"

#include <cmath>
#include <memory>

#include "core/cal_srv.h"
#include "core/logfile.h"
#include "qcore/text.h"

namespace cnvrtr {

namespace {

constexpr double kZero = 0.00001;

template <class T>
struct Blocks {
  std::unique_ptr<T[]> slot[HEEP_PAGE];
  int32_t held = 0;  // blocks allocated, slots 1 .. held

  T& at(int32_t index) {
    int32_t block = 0, pos = 0;
    GETHEEPADDRESS(index, &block, &pos);
    return slot[block - 1][pos - 1];
  }
  // Makes sure the block of entry `index` exists.
  void reserve(int32_t index) {
    int32_t block = 0, pos = 0;
    GETHEEPADDRESS(index, &block, &pos);
    while (held < block) slot[held++] = std::make_unique<T[]>(HEEP_ONE_BUFF);
  }
  void free() {
    for (auto& s : slot) s.reset();
    held = 0;
  }
};

Blocks<coord_rec> g_coord;        // COORD_TBL, HEEP_CNT
int32_t g_coord_max = 0;          // COORD_MAX
Blocks<conta_point_rec> g_gcbuf;  // GCBUF
int32_t g_gcbufcnt = 0;           // GCBUFCNT
conta_point_rec g_conta_before{}; // CONTA_BEFORE
bool g_coord_drop_logged = false;
bool g_conta_drop_logged = false;

// A full buffer drops what it is offered; the first drop of each fill is
// written to the converter log so the shortened figure can be traced.
void log_drop(bool& logged, const char* what) {
  if (logged) return;
  logged = true;
  qor::PStr msg(std::string(what) + "：30000を超えた点を捨てました");
  LOGOUT(PNT_BUFF_MAX, &msg.len);
}

void append_point(double x, double y) {
  if (g_coord_max >= PNT_BUFF_MAX) {
    log_drop(g_coord_drop_logged, "点バッファ");
    return;
  }
  g_coord.reserve(g_coord_max + 1);
  g_coord.at(++g_coord_max) = coord_rec{x, y};
}

}  // namespace

void GETHEEPADDRESS(int32_t index, int32_t* p1, int32_t* p2) {
  *p1 = (index - 1) / HEEP_ONE_BUFF + 1;
  *p2 = index - (*p1 - 1) * HEEP_ONE_BUFF;
}

void POINT_BUFFER_INIT() {
  g_coord_max = 0;
  g_coord_drop_logged = false;
}

void POINT_BUFFER_PUT(coord_rec p) { append_point(p.x, p.y); }

void POINT_BUFFER_GET(int32_t idx, coord_rec* p) {
  if (idx >= 1 && idx <= g_coord_max) *p = g_coord.at(idx);
}

int16_t POINT_BUFFER_MAX() { return static_cast<int16_t>(g_coord_max); }

void POINTBUFFERHEEPCLOSE() {
  g_coord.free();
  g_coord_max = 0;
  g_coord_drop_logged = false;
}

void CONTA_POINT_BUFFER_INIT() {
  g_gcbuf.free();
  g_gcbufcnt = 0;
  g_conta_drop_logged = false;
}

void CONTA_POINT_BUFFER_PUT_ONLY(conta_point_rec p) {
  if (g_gcbufcnt == 0) {
    if (!(p.params > kZero || p.parame > kZero)) return;
  } else {
    const conta_point_rec& last = g_gcbuf.at(g_gcbufcnt);
    if (!(std::fabs(p.x - last.x) > kZero || std::fabs(p.y - last.y) > kZero)) return;
  }
  // Only a vertex that would have been stored counts as dropped.
  if (g_gcbufcnt >= PNT_BUFF_MAX) {
    log_drop(g_conta_drop_logged, "輪郭点バッファ");
    return;
  }
  g_gcbuf.reserve(g_gcbufcnt + 1);
  g_gcbuf.at(++g_gcbufcnt) = p;
}

bool CONTA_POINT_BUFFER_GET_ONLY(int32_t index, conta_point_rec* p) {
  if (index < 1 || index > g_gcbufcnt) return false;
  *p = g_gcbuf.at(index);
  return true;
}

int16_t CONTA_POINT_BUFFER_COUNT() { return static_cast<int16_t>(g_gcbufcnt); }

// Frees the blocks and empties the buffer, so a later use without
// CONTA_POINT_BUFFER_INIT never reaches a freed block.
void CONTA_POINT_BUFFER_FINISH() {
  g_gcbuf.free();
  g_gcbufcnt = 0;
}

void CONTA_POINT_BUFFER_PUT(conta_point_rec p) {
  if (g_coord_max > 0) {
    float d = static_cast<float>(std::hypot(p.x - g_conta_before.x, p.y - g_conta_before.y));
    g_conta_before.params = d;
    g_conta_before.parame = d;
    double ax, bx, cx, dx, ay, by, cy, dy;
    CURV_COEFFICIENT(g_conta_before.x, g_conta_before.y, g_conta_before.dang, p.x, p.y, p.dang, d, d, ax, bx, cx, dx,
                     ay, by, cy, dy);
    coord_rec last = g_coord.at(g_coord_max);
    for (int i = 1; i <= 9; ++i) {
      double t = 0.1 * i;
      double t2 = t * t, t3 = t2 * t;
      double x = ax * t3 + bx * t2 + cx * t + dx;
      double y = ay * t3 + by * t2 + cy * t + dy;
      if (std::fabs(x - last.x) > kZero || std::fabs(y - last.y) > kZero) {
        append_point(x, y);
        last = coord_rec{x, y};
      }
    }
  }
  append_point(p.x, p.y);
  g_conta_before = p;
}

int32_t point_blocks_held() { return g_coord.held; }
int32_t conta_blocks_held() { return g_gcbuf.held; }

}  // namespace cnvrtr
