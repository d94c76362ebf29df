// The element pick commands: the scan from the newest element to the
// oldest, which elements may be picked at all, and the commands that hand
// the elements hit back in the command block (404, 408, 409, 411, 412,
// 415, 421, 433, 434). The point snap (410, 420) is snap.cpp, the picking
// of fills by their area (422, 423) paint_pick.cpp.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine.h"
#include "pick.h"

namespace dbeng {

namespace {

// Answers the pick commands by walking elements from high ids to low and testing each against a
// region read from the command block. pick_scan_start sets up scan_, pick_scan_next yields the
// next element that pick_eligible lets through, and pick_first stops at the first one hit. scan_
// and pick_ outlive a command, so 412 and 408 go on where the last scan stopped. Hits are written
// back into the block as converted ids, or -1 for none.
constexpr int kZubanOff = kCbOff + int(offsetof(PrmCb, zuban));
constexpr int kSkltnOff = kCbOff + int(offsetof(PrmCb, skltn_acs));
constexpr int16_t kLayerAlways = 2000;
constexpr int16_t kLayerByItem = 32765;
constexpr int16_t kLayerNone = 32767;
constexpr int kManyMax = 100;

// The region is copied as raw bytes, so the layout of PickRegion is part of the block's format;
// memcpy also avoids any demand on the alignment of the address.
PickRegion region_at(const uint8_t* a) {
  PickRegion r{};
  std::memcpy(&r, a, sizeof r);
  return r;
}

}  // namespace

PickRegion pick_point_region(double x, double y, double radius) {
  PickRegion r{};
  r.mode = kPickPoint;
  r.x0 = x;
  r.y0 = y;
  r.r = radius;
  return r;
}

// The bounds only steer the directory walk and are clamped to 1 and the last id; a walk over the
// list ignores them.
void Engine::pick_scan_start(bool use_list, int32_t lowest, int32_t highest) {
  const int32_t last = prm_last_id();
  scan_ = PickScan{};
  // An empty list (no redraw has filled it) is not taken for an empty
  // view: the directory is walked instead.
  scan_.list = use_list && pick_list_.valid() && pick_list_.count() > 0;
  scan_.index = scan_.list ? pick_list_.count() : 0;
  scan_.current = highest < last ? highest : last;
  scan_.lowest = lowest < 1 ? 1 : lowest;
}

bool Engine::pick_scan_next(const uint8_t* dbcb, int32_t& id, Entry& e) {
  const int32_t last = prm_last_id();
  if (scan_.list) {
    while (scan_.index >= 1) {
      int32_t k = 0;
      // The index moves on before the test, so the next call resumes behind the element returned
      // now.
      const bool have = pick_list_.at(scan_.index--, k);
      // Listed ids are checked against the present last id before their entry is read. Multiples
      // of 128 are skipped in both walks.
      if (!have || k < 1 || k > last || k % 128 == 0) continue;
      prm_entry_get(k, e);
      if (pick_eligible(dbcb, k, e)) {
        id = k;
        return true;
      }
    }
    return false;
  }
  // The drawing may have lost elements since the scan started.
  if (scan_.current > last) scan_.current = last;
  while (scan_.current >= scan_.lowest) {
    const int32_t k = scan_.current--;
    if (k % 128 == 0) continue;
    prm_entry_get(k, e);
    if (pick_eligible(dbcb, k, e)) {
      id = k;
      return true;
    }
  }
  return false;
}

// Whether an element on `layer` may be picked by this caller; layer
// 32765 is decided by the layer its extended item -1 names.
bool Engine::pick_layer_ok(const uint8_t* dbcb, int32_t id, int16_t layer, int8_t kind, bool by_item) {
  if (layer < 0 || layer == kLayerNone) return false;
  if (layer == kLayerByItem) {
    // An item that names 32765 again is refused here, which limits the recursion to one step.
    if (by_item) return false;
    uint8_t item[4] = {};
    if (pex_get(id_conv(id, 2), -1, item, 4) != 4) return false;
    const int32_t named = qor::ld_i32(item);
    // Keeps the cast to int16_t below from changing the value.
    if (named < 0 || named > 32767) return false;
    return pick_layer_ok(dbcb, id, int16_t(named), kind, true);
  }
  if (layer == kLayerAlways) return true;
  if (layer > 999) return dbcb[kSkltnOff] != 0 && laydisp_element_state(1, id, layer) != 0;
  // Kind 25 passes even on a hidden layer; pick_member looks at the insert's layer itself once it
  // has read the record.
  return laydisp_shown(layer) || kind == 25;
}

bool Engine::pick_eligible(const uint8_t* dbcb, int32_t id, const Entry& e) {
  if (e.page == 0 || (e.deleted & 1)) return false;
  const uint8_t zuban = dbcb[kZubanOff];
  const int vf = std::abs(int(int8_t(e.b15)));
  // A zero on either side matches everything, and the sign of b15 is ignored: with zuban 3, values
  // 3, -3 and 0 pass and 4 does not.
  if (zuban != 0 && e.b15 != 0 && vf != zuban) return false;
  return pick_layer_ok(dbcb, id, e.layer, e.kind, false);
}

int32_t Engine::pick_first(uint8_t* dbcb, const PickRegion& r) {
  int32_t id = 0;
  Entry e{};
  while (pick_scan_next(dbcb, id, e)) {
    int32_t innermost = -1;
    // Returning here leaves scan_ just past the hit, so another call finds the next lower id.
    if (pick_element_hit(dbcb, r, id, innermost)) return id;
  }
  return -1;
}

// The pick list covers only what the view shows, so a region that sticks out of the view must be
// searched through the directory. Hence the whole region has to fit, not just a part.
bool Engine::pick_region_in_view(const PickRegion& r) const {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  vo_disp_get(x0, y0, x1, y1);
  // a window matrix that turns an axis over gives a negative size
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // An empty view, or one with NaN limits, contains no region.
  if (!(x1 > x0) || !(y1 > y0)) return false;
  auto inside = [&](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
  if (r.mode == kPickPoint) {
    return r.x0 - r.r >= x0 && r.x0 + r.r <= x1 && r.y0 - r.r >= y0 && r.y0 + r.r <= y1;
  }
  // The turned window is judged by the box around its corners: 4 by 2 at the origin, turned by
  // pi/2, spans x -2..0 and y 0..4.
  double cx[4] = {0, r.r, r.r, 0}, cy[4] = {0, 0, r.h, r.h};
  double bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
  for (int i = 0; i < 4; ++i) {
    double x = r.x0 + cx[i], y = r.y0 + cy[i];
    if (std::abs(r.angle) > kPickEps) {
      const double c = std::cos(r.angle), s = std::sin(r.angle);
      x = r.x0 + cx[i] * c - cy[i] * s;
      y = r.y0 + cx[i] * s + cy[i] * c;
    }
    if (i == 0 || x < bx0) bx0 = x;
    if (i == 0 || x > bx1) bx1 = x;
    if (i == 0 || y < by0) by0 = y;
    if (i == 0 || y > by1) by1 = y;
  }
  return inside(bx0, by0) && inside(bx1, by1);
}

void Engine::pick_command(int16_t code, uint8_t* block) {
  uint8_t* a = block;
  uint8_t* dbcb = block + kDbcbOff;
  // The -1 for no hit must bypass id_conv.
  auto ext = [](int32_t id) { return id < 0 ? -1 : id_conv(id, 2); };
  const int32_t last = prm_last_id();
  switch (code) {
    // 404 FILL_PICK_LEVEL_SET, 434 FILL_PICK_LEVEL_GET; 411 CMD_PICK,
    // 415 CMD_PICK_DIR, 421 CMD_PICK_ANY_SIGN.
    case 404: pick_.fill_level = int16_t(a[kArg]); break;
    case 434: a[kArg] = uint8_t(pick_.fill_level); break;
    case 411: case 415: case 421: {
      const PickRegion r = region_at(a + kArg);
      pick_.negative_kinds = code == 421;
      // Only 411 may use the list; 415 and 421 walk the directory.
      pick_scan_start(code == 411 && pick_region_in_view(r), 1, last);
      qor::st_i32(a + 328, ext(pick_first(dbcb, r)));
      break;
    }
    // 412 CMD_PICK_NEXT, 409 CMD_PICK_POINT, 408 CMD_PICK_MANY, 433 CMD_PICK_MEMBER.
    case 412: qor::st_i32(a + 328, ext(pick_first(dbcb, region_at(a + kArg)))); break;
    case 409: {
      const PickRegion r = pick_point_region(qor::ld_f64(a + 286), qor::ld_f64(a + 294), qor::ld_f64(a + 302));
      const bool in_view = pick_region_in_view(r);
      if (in_view) pick_.negative_kinds = false;
      pick_scan_start(in_view, 1, last);
      qor::st_i32(a + 310, ext(pick_first(dbcb, r)));
      break;
    }
    // No scan is started here, so a command that starts one must come first. The closing -1 is
    // stored and counted: three hits give n = 4, while 100 hits fill the table without a -1.
    case 408: {
      const PickRegion r = region_at(a + kArg);
      int16_t n = 0;
      while (n < kManyMax) {
        const int32_t id = pick_first(dbcb, r);
        qor::st_i32(a + 334 + 4 * n, ext(id));
        ++n;
        if (id < 0) break;
      }
      qor::st_i16(a + 332, n);
      break;
    }
    case 433: pick_member(block); break;
    default: break;
  }
}

// 433: the insert (nesting 0) or the fill with a boundary set (1) one of
// whose members lies under a point, the member hit and the one above it.
void Engine::pick_member(uint8_t* block) {
  uint8_t* a = block;
  uint8_t* dbcb = block + kDbcbOff;
  const PickRegion r = pick_point_region(qor::ld_f64(a + 286), qor::ld_f64(a + 294), qor::ld_f64(a + 302));
  const int16_t nesting = qor::ld_i16(a + 310);
  int32_t top = -1, above = -1, inner = -1;
  // This replaces the running scan, so a following 412 continues from where this search stopped.
  pick_scan_start(false, 1, prm_last_id());
  int32_t id = 0;
  Entry e{};
  std::vector<uint8_t> rec;
  while (top < 0 && pick_region_ok(r) && pick_scan_next(dbcb, id, e)) {
    const int want = nesting == 1 ? 29 : 25;
    if (e.kind != want || e.len < 8) continue;
    rec.resize(e.len);
    int32_t p = e.page, o = e.off;
    area_read(p, o, e.len, rec.data(), 3);
    // The record must repeat the kind its directory entry gives, else it is passed over.
    if (qor::ld_i16(rec.data()) != want) continue;
    int32_t deepest = -1, direct = -1;
    if (want == 25) {
      // The last real starts at byte 47 and takes 8 bytes, hence 55.
      if (e.len < 55) continue;
      const bool own_layers = qor::ld_i16(&rec[8]) != 0;
      const int16_t layer = qor::ld_i16(&rec[2]);
      if (!own_layers && !laydisp_shown(layer)) continue;
      // The insert's placement must be active while its members are tested, and the pop has to
      // follow on hit and miss alike.
      vo_trans_push(qor::ld_f64(&rec[15]), qor::ld_f64(&rec[23]), qor::ld_f64(&rec[31]), qor::ld_f64(&rec[39]),
                    qor::ld_f64(&rec[47]));
      direct = pick_composite_hit(dbcb, r, qor::ld_i32(&rec[11]), layer, own_layers, 0, deepest);
      vo_trans_pop();
    } else {
      if (e.len < 30) continue;
      const int32_t set = qor::ld_i32(&rec[26]);
      // INT32_MIN is excluded because std::abs cannot represent its positive value.
      if (set == 0 || set == INT32_MIN) continue;
      direct = pick_composite_hit(dbcb, r, std::abs(set), qor::ld_i16(&rec[2]), false, 1, deepest);
    }
    if (direct < 0) continue;
    top = id;
    // With direct 40 and deepest 57 the answer is inner 57, above 40; if both are 40, inner is 40
    // and above stays -1.
    if (deepest >= 0 && deepest != direct) {
      inner = deepest;
      above = direct;
    } else {
      inner = direct;
    }
  }
  auto ext = [](int32_t k) { return k < 0 ? -1 : id_conv(k, 2); };
  qor::st_i32(a + 312, ext(top));
  qor::st_i32(a + 316, ext(above));
  qor::st_i32(a + 320, ext(inner));
}

}  // namespace dbeng
