// Dimension recording: the elements a program writes between the start and
// the end command become the members of a group element (kind 13) that
// names the dimension's kind, and up to two measured reference points are
// tied to the measured lines through their reference item (tag -2), so
// that the points can be found again after the lines moved.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawfile/dim_point.h"
#include "engine.h"
#include "qcore/text.h"

namespace dbeng {

using drawfile::DimPointItem;
using drawfile::kDimPointTag;

namespace {

constexpr double kOnLine = 1e-5;  // largest triangle area of a point on a line
constexpr double kMoved = 1e-5;   // stored and recomputed measures differ beyond this

const char* kind_name(int32_t kind) {
  switch (kind) {
    case 1: return "DIMLINE";
    case 2: return "DIMARC";
    case 3: return "DIMRADIUS";
    case 4: return "DIMDIAMETAR";
    case 5: return "DIMDRAGLINE";
    default: return "DIMOTHER";
  }
}

// A measured line a reference point lies on; `key` is the point's distance
// from the nearer end of the line.
struct Candidate {
  bool set = false;
  int32_t ext = 0;
  double key = 0, dist = 0, angle = 0;
};

bool item_store(Engine& e, int32_t ext, uint8_t index, double x, double y, double dist, double angle) {
  DimPointItem it{};
  it.index = index;
  it.x = x;
  it.y = y;
  it.dist = dist;
  it.angle = angle;
  uint8_t buf[sizeof it];
  qor::st_rec(buf, it);
  return e.pex_put(ext, kDimPointTag, buf, int32_t(sizeof buf)) == int32_t(sizeof buf);
}

}  // namespace

void Engine::dim_record_reset() {
  DimRecording& r = dimrec_;
  r.on = false;
  r.kind = -1;
  r.group = -1;
  r.refs = 0;
  r.members.clear();
  std::memset(r.rec, 0, sizeof r.rec);
  qor::st_i16(r.rec, 13);
  std::memset(r.rec + kDimGroupText, ' ', 16);
}

// The two end points of a line (kind 2) or dimension line (kind 11), also
// as a block member (kinds 52 and 61).
bool Engine::dim_line_ends(int32_t ext, int& kind, double g[4]) {
  const int32_t id = id_conv(ext, 1);
  if (id <= 0 || id > dir_.count || id % 128 == 0) return false;
  Entry e{};
  prm_entry_get(id, e);
  if (e.page == 0 || (e.deleted & 1)) return false;
  uint8_t h[10];
  int32_t p = e.page, o = e.off;
  if (e.len < 8) return false;
  area_read(p, o, 8, h, 3);
  kind = qor::ld_i16(h);
  if (kind > 50) kind -= 50;
  if (kind != 2 && kind != 11) return false;
  const int at = kind == 11 ? 10 : 8;
  if (e.len < at + 32) return false;
  if (kind == 11) area_read(p, o, 2, h + 8, 3);
  uint8_t v[32];
  area_read(p, o, 32, v, 3);
  for (int k = 0; k < 4; ++k) g[k] = qor::ld_f64(v + 8 * k);
  return true;
}

// The reference item of an element from an index and a point (17 bytes);
// the point is measured when the element is a line or a dimension line.
bool Engine::dim_ref_convert(int32_t ext, const uint8_t rec[17]) {
  const double x = qor::ld_f64(rec + 1), y = qor::ld_f64(rec + 9);
  double dist = 0, angle = 0, g[4];
  int kind = 0;
  if (dim_line_ends(ext, kind, g)) drawfile::dim_point_measure(g, x, y, dist, angle);
  return item_store(*this, ext, rec[0], x, y, dist, angle);
}

// Records of kind 99 that older releases kept for the reference points
// ("prmN", the element number, the 17 bytes) become the elements' items.
void Engine::dim_legacy_convert() {
  for (int32_t no = 1; no < int32_t(exd_ids_.size()); ++no) {
    if (exd_ids_[size_t(no)].kind != 99 || exd_ids_[size_t(no)].deleted) continue;
    std::vector<uint8_t> r;
    if (!exd_record_read(no, r) || r.size() != 8 + 17 || std::memcmp(r.data(), "prmN", 4) != 0) continue;
    const int32_t ext = qor::ld_i32(r.data() + 4);
    if (ext <= 0) continue;
    dim_ref_convert(ext, r.data() + 8);
    exd_record_delete(no);
  }
}

void Engine::dim_pid_add(int32_t ext) {
  // Every element finished while recording belongs to the group, as many
  // as the group element can hold.
  if (dimrec_.on && int32_t(dimrec_.members.size()) < kDimGroupMembersMax) dimrec_.members.push_back(ext);
}

void Engine::dim_record_end(uint8_t* dbcb) {
  DimRecording& r = dimrec_;
  if (!r.on) return;
  qor::pstr_set(r.rec + kDimGroupName, kind_name(r.kind), 20);
  if (r.kind != 1 && r.kind != 2) r.refs = 0;

  // Each reference point keeps the two measured lines it lies on nearest
  // to an end of the line.
  Candidate best[2], second[2];
  if (r.refs > 0) {
    for (int32_t ext : r.members) {
      int kind = 0;
      double g[4];
      if (!dim_line_ends(ext, kind, g)) continue;
      const double back[4] = {g[2], g[3], g[0], g[1]};
      for (int i = 0; i < r.refs; ++i) {
        const double x = r.ref[i][0], y = r.ref[i][1];
        const double area = std::fabs((g[2] - g[0]) * (y - g[1]) - (g[3] - g[1]) * (x - g[0])) / 2;
        if (!(area <= kOnLine)) continue;
        Candidate c;
        c.set = true;
        c.ext = ext;
        double d2 = 0, a2 = 0;
        drawfile::dim_point_measure(g, x, y, c.dist, c.angle);
        drawfile::dim_point_measure(back, x, y, d2, a2);
        c.key = std::min(std::fabs(c.dist), std::fabs(d2));
        if (!best[i].set || c.key < best[i].key) {
          second[i] = best[i];
          best[i] = c;
        } else if (!second[i].set || second[i].key > c.key) {
          second[i] = c;
        }
      }
    }
    // Two points on the same line: the one farther from the ends moves to
    // its second line, else the other one does.
    if (r.refs == 2 && best[0].set && best[1].set && best[0].ext == best[1].ext) {
      const int i = best[1].key > best[0].key ? 1 : 0, j = 1 - i;
      if (second[i].set) best[i] = second[i];
      else if (second[j].set) best[j] = second[j];
      else best[i].set = false;
    }
    for (int i = 0; i < r.refs; ++i)
      if (best[i].set)
        item_store(*this, best[i].ext, uint8_t(i + 1), r.ref[i][0], r.ref[i][1], best[i].dist, best[i].angle);
  }

  // The group element: its record named, the members behind it.
  prm_seek(dbcb, r.group);
  prm_write(dbcb, r.rec, kDimGroupRecord);
  if (!r.members.empty()) {
    std::vector<uint8_t> list(r.members.size() * 4);
    for (size_t k = 0; k < r.members.size(); ++k) qor::st_i32(list.data() + 4 * k, r.members[k]);
    prm_write(dbcb, list.data(), int32_t(list.size()));
  }
  r.on = false;
  prm_skp(dbcb);
  prm_end(dbcb);
  dim_record_reset();
}

void Engine::dim_command(int16_t code, uint8_t* b) {
  uint8_t* dbcb = b + kDbcbOff;
  uint8_t* a = b + kArg;
  switch (code) {
    // 1456: DIM_RECORD_START
    case 1456: {
      dim_record_reset();
      dimrec_.kind = qor::ld_i16(a);
      prm_end(dbcb);
      int32_t ext = -1;
      prm_current_id(dbcb, ext);
      dimrec_.group = ext;
      qor::put_fixed(reinterpret_cast<char*>(dimrec_.rec + kDimGroupText), 16,
                     dimrec_.kind == 5 ? "引き出し" : "寸法");
      prm_write(dbcb, dimrec_.rec, kDimGroupRecord);
      prm_skp(dbcb);
      dimrec_.on = true;
      break;
    }
    // 1457: DIM_REF_POINT_ADD
    case 1457: {
      DimRecording& r = dimrec_;
      if (r.refs < 2) ++r.refs;
      r.ref[r.refs - 1][0] = qor::ld_f64(a);
      r.ref[r.refs - 1][1] = qor::ld_f64(a + 8);
      drawing_changed_ = true;
      break;
    }
    case 1458: dim_record_end(dbcb); break;
    // 1475: DIM_REF_GET
    case 1475: {
      // The stored point, or where the stored distance and angle put it
      // after the line moved.
      const int32_t ext = qor::ld_i32(a);
      uint8_t index = 0, ok = 0;
      double x = 0, y = 0, g[4];
      int kind = 0;
      uint8_t buf[sizeof(DimPointItem)];
      if (pex_get(ext, kDimPointTag, buf, int32_t(sizeof buf)) == int32_t(sizeof buf) &&
          dim_line_ends(ext, kind, g)) {
        const DimPointItem it = qor::ld_rec<DimPointItem>(buf);
        index = it.index;
        if (index == 1 || index == 2) {
          x = it.x;
          y = it.y;
          double dist = 0, angle = 0;
          drawfile::dim_point_measure(g, x, y, dist, angle);
          if (std::fabs(dist - it.dist) > kMoved || std::fabs(angle - it.angle) > kMoved)
            drawfile::dim_point_place(g, it.dist, it.angle, x, y);
        }
        ok = 1;
      }
      a[4] = index;
      qor::st_f64(a + 5, x);
      qor::st_f64(a + 13, y);
      a[21] = ok;
      break;
    }
    // 1476: DIM_REF_PUT
    case 1476: {
      const uint8_t index = a[4];
      a[21] = (index == 1 || index == 2) && dim_ref_convert(qor::ld_i32(a), a + 4) ? 1 : 0;
      drawing_changed_ = true;
      break;
    }
    default: break;
  }
}

}  // namespace dbeng
