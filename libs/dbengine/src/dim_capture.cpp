// Dimension groups while the view is drawn: the dimension lines and the
// dimension groups met by a redraw or an insert's drawing are collected in
// a capture level, and the level's end draws the lines of each group and
// the lines left over as chains (dim_chain.cpp).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine.h"
#include "qcore/text.h"

namespace dbeng {

namespace {

constexpr double kPoint = 1e-6;   // end points of a line of no length
constexpr double kRadius = 1e-5;  // smallest radius of an angle dimension
constexpr int32_t kGroupDrawnMax = 8;
constexpr int16_t kLayerGroup = 32765;  // the layer comes from item -1
constexpr int32_t kItemGroup = -1;

// The level's lines (from `first` on) in ascending order of their ids.
void lines_sort(std::vector<int32_t>& v, int32_t first) {
  std::sort(v.begin() + first, v.end(), [](int32_t a, int32_t b) { return std::abs(a) < std::abs(b); });
}

// Takes a line of the level for drawing: found (bisection by absolute
// value) and not drawn yet; it is marked drawn.
bool line_take(std::vector<int32_t>& v, int32_t first, int32_t id) {
  int32_t lo = first, hi = int32_t(v.size()) - 1;
  while (lo <= hi) {
    const int32_t m = lo + (hi - lo) / 2;
    const int32_t k = std::abs(v[size_t(m)]);
    if (k == id) {
      if (v[size_t(m)] < 0) return false;
      v[size_t(m)] = -id;
      return true;
    }
    if (k < id) lo = m + 1;
    else hi = m - 1;
  }
  return false;
}

}  // namespace

void Engine::dim_level_begin(int16_t layer_override, int16_t pen_override) {
  DimCapture& c = dimcap_;
  // A level beyond the last is refused and counted, so that the end that
  // matches it closes nothing; its lines are drawn at once.
  if (c.depth >= DimCapture::kLevels || c.refused > 0) {
    ++c.refused;
    return;
  }
  if (c.depth == 0) {
    c.groups.clear();
    c.lines.clear();
  }
  DimLevel& l = c.level[c.depth++];
  l.groups = int32_t(c.groups.size());
  l.lines = int32_t(c.lines.size());
  l.sorted = true;
  l.layer = layer_override;
  l.pen = pen_override;
}

bool Engine::dim_line_capture(int32_t id) {
  DimCapture& c = dimcap_;
  if (c.depth == 0 || c.refused > 0 || int32_t(c.lines.size()) >= DimCapture::kLinesMax) return false;
  DimLevel& l = c.level[c.depth - 1];
  if (int32_t(c.lines.size()) > l.lines && id <= c.lines.back()) l.sorted = false;
  c.lines.push_back(id);
  return true;
}

// A group names a dimension when its text begins with "寸法" and its name
// is "DIM" and up to 17 characters more.
bool Engine::dim_group_is(const uint8_t rec[60]) {
  static const char kText[] = "寸法";
  if (std::memcmp(rec + kDimGroupText, kText, sizeof kText - 1) != 0) return false;
  const uint8_t n = rec[kDimGroupName];
  return n >= 3 && n <= 20 && std::memcmp(rec + kDimGroupName + 1, "DIM", 3) == 0;
}

void Engine::dim_group_capture(int32_t id) {
  DimCapture& c = dimcap_;
  if (c.depth == 0 || c.refused > 0 || int32_t(c.groups.size()) >= DimCapture::kGroupsMax) return;
  c.groups.push_back(id);
}

void Engine::dim_level_end() {
  DimCapture& c = dimcap_;
  if (c.refused > 0) {
    --c.refused;
    return;
  }
  if (c.depth == 0) return;
  const DimLevel level = c.level[c.depth - 1];
  dim_level_draw(level);
  c.groups.resize(size_t(level.groups));
  c.lines.resize(size_t(level.lines));
  if (--c.depth == 0) {
    std::vector<int32_t>().swap(c.groups);
    std::vector<int32_t>().swap(c.lines);
  }
}

// Everything captured at a level: the groups, last captured first, with
// the lines of their members; then every line left, alone.
void Engine::dim_level_draw(const DimLevel& level) {
  DimCapture& c = dimcap_;
  std::vector<DimSlot> slots;
  bool sorted = level.sorted;
  for (int32_t g = int32_t(c.groups.size()) - 1; g >= level.groups; --g) {
    const int32_t gid = c.groups[size_t(g)];
    if (gid <= 0 || gid > dir_.count) continue;
    Entry e{};
    prm_entry_get(gid, e);
    if (e.page == 0 || (e.deleted & 1) || e.len < kDimGroupRecord) continue;
    int32_t n = (int32_t(e.len) - kDimGroupRecord) / 4;
    if (n > kGroupDrawnMax) n = 0;
    uint8_t list[4 * kGroupDrawnMax];
    int32_t p = e.page, o = e.off;
    area_skip(p, o, kDimGroupRecord);
    if (n > 0) area_read(p, o, 4 * n, list, 3);
    slots.clear();
    for (int32_t k = 0; k < n; ++k) {
      const int32_t id = id_conv(qor::ld_i32(list + 4 * k), 1);
      if (id <= 0) continue;
      if (!sorted) {
        lines_sort(c.lines, level.lines);
        sorted = true;
      }
      if (!line_take(c.lines, level.lines, id)) continue;
      DimSlot s;
      if (dim_slot_load(s, id, level)) slots.push_back(s);
    }
    if (slots.empty()) continue;
    dim_slots_draw(slots);
    pick_list_.set(gid, true);
    pick_list_.note();
  }
  for (size_t k = size_t(level.lines); k < c.lines.size(); ++k) {
    const int32_t id = c.lines[k];
    if (id <= 0) continue;
    c.lines[k] = -id;
    slots.assign(1, DimSlot{});
    if (dim_slot_load(slots[0], id, level)) dim_slots_draw(slots);
  }
}

// A stored dimension line, angle dimension or arc dimension (also as a
// block member) in a slot running in the positive direction, with its line
// style, arrows and the level's overrides.
bool Engine::dim_slot_load(DimSlot& s, int32_t id, const DimLevel& level) {
  if (id <= 0 || id > dir_.count || id % 128 == 0) return false;
  Entry e{};
  prm_entry_get(id, e);
  if (e.page == 0 || (e.deleted & 1) || e.len < 10) return false;
  uint8_t h[10];
  int32_t p = e.page, o = e.off;
  area_read(p, o, 10, h, 3);
  int kind = qor::ld_i16(h);
  if (kind > 50) kind -= 50;
  const int need = kind == 11 ? 32 : kind == 12 ? 48 : kind == 31 ? 41 : 0;
  if (need == 0 || e.len < 10 + need) return false;
  uint8_t d[48];
  area_read(p, o, need, d, 3);
  auto rd = [&](int k) { return qor::ld_f64(d + 8 * k); };
  s = DimSlot{};
  if (kind == 11) {
    double x1 = rd(0), y1 = rd(1), x2 = rd(2), y2 = rd(3);
    const double dx = x2 - x1, dy = y2 - y1;
    if (std::fabs(dx) <= kPoint && std::fabs(dy) <= kPoint) return false;
    if (std::fabs(dy) <= kPoint) {
      s.sign = x2 > x1 ? 1 : -1;
      s.dir = y2;
    } else if (std::fabs(dx) <= kPoint) {
      s.sign = y2 > y1 ? 1 : -1;
      s.dir = x2;
    } else {
      s.sign = dx > 0 ? 1 : -1;
      // the direction the slot runs in once its ends are exchanged
      s.dir = angle_of(s.sign * dx, s.sign * dy);
    }
    if (s.sign < 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    s.kind = 11;
    s.p[0][0] = x1;
    s.p[0][1] = y1;
    s.p[1][0] = x2;
    s.p[1][1] = y2;
  } else if (kind == 12) {
    double v[6];
    for (int k = 0; k < 6; ++k) v[k] = rd(k);
    s.kind = 12;
    const int turn = turn_of(v[0], v[1], v[2], v[3], v[4], v[5]);
    double cx = 0, cy = 0, r = 0;
    if (turn != 0) circle_through_3(v, cx, cy, r);
    if (turn != 0 && r > kRadius && std::isfinite(r)) {
      if (turn < 0) {
        std::swap(v[0], v[4]);
        std::swap(v[1], v[5]);
      }
      s.sign = turn;
      s.cx = cx;
      s.cy = cy;
      s.r = r;
      s.a0 = angle_of(v[0] - cx, v[1] - cy);
      s.a1 = angle_of(v[4] - cx, v[5] - cy);
    } else {
      s.straight = true;
    }
    s.p[0][0] = v[0];
    s.p[0][1] = v[1];
    s.p[1][0] = v[4];
    s.p[1][1] = v[5];
  } else if (kind == 31) {
    s.kind = 12;
    s.cx = rd(0);
    s.cy = rd(1);
    s.r = rd(2);
    s.a0 = rd(3);
    s.a1 = rd(4);
    s.sign = (d[40] & 1) ? 1 : -1;
    if (s.sign < 0) std::swap(s.a0, s.a1);
    for (int k = 0; k < 2; ++k) {
      const double a = k == 0 ? s.a0 : s.a1;
      s.p[k][0] = s.cx + s.r * std::cos(a);
      s.p[k][1] = s.cy + s.r * std::sin(a);
    }
  } else {
    return false;
  }

  // The line style as the line attribute gives it (type and dashes none
  // when the attribute does not exist), the arrows of the arrow attribute.
  const int16_t attr = qor::ld_i16(h + 6), arrow_attr = qor::ld_i16(h + 8);
  vo_line_attr_get(attr, s.pen, s.type, s.count, s.segs);
  s.layer = qor::ld_i16(h + 2);
  // A line of the layer group takes the group's colour and display state
  // (its extended item -1), unless the level gives a layer.
  const bool grouped = s.layer == kLayerGroup && level.layer == -1;
  int32_t group = 0;
  if (grouped) {
    uint8_t item[4] = {};
    if (pex_get(id_conv(id, 2), kItemGroup, item, 4) == 4) group = qor::ld_i32(item);
    s.layer = layer_group_colour(group);
  }
  int16_t k[2], pos[2];
  double size[2];
  atr_get_arrow(arrow_attr, k, pos, size);
  const int first = s.sign < 0 ? 1 : 0;
  s.start = {k[first], pos[first], size[first]};
  s.end = {k[1 - first], pos[1 - first], size[1 - first]};
  s.hilite = vo_.hilite != 0 && pex_get(id_conv(id, 2), -7, nullptr, 0) == 4;
  if (level.layer != -1) s.layer = level.layer;
  if (level.pen != -1) s.pen = level.pen;
  // Drawn dimmed on a layer shown in the third state.
  const int16_t L = s.layer;
  if (grouped) s.dimmed = laydisp_record_state(group) == 2;
  else if (L < 0) s.dimmed = colour_.hidden_flag;
  else if (L == 32767) s.dimmed = true;
  else if (L < 1000) s.dimmed = laydisp_ordinary_state(L) == 2;
  else if (L != 2000 && L != kLayerGroup) s.dimmed = laydisp_get(L) == 2;
  return true;
}

}  // namespace dbeng
