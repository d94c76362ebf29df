// Parts lists (block elements of kind 28 naming part elements stored with
// their kind raised by 50), extended paint areas and their holes.
#include <cmath>
#include <memory>
#include <unordered_map>

#include "internal.h"
#include "qcore/record.h"

namespace dfa {
namespace {

// A full list takes 13000 * 4 = 52000 bytes, which together with the 40-byte block header stays
// under the 65535 that end_list reckons with.
constexpr size_t kMaxParts = 13000;

// State of one parts list being written or read. The work goes through `copy`, a control block of
// its own, so that the caller's position in the drawing is not moved. Lists nest: each context
// remembers the one it covered.
struct PartsCtx {
  dfa_dbcb copy{};
  bool writing = false;
  std::string name;
  std::vector<int32_t> slots;  // writing: part numbers (-1 free); reading: the list
  // Writing: how many slots are filled. Reading: index of the next number get_part will take.
  size_t done = 0;
  // Corners are kept here as minimum and maximum, but end_list stores the minimum corner with a
  // width and height.
  double box[4] = {0, 0, 0, 0};  // x min, y min, x max, y max
  bool empty = true;
  int pending_kind = 0;  // kind of the part being written (0 none)
  int32_t pending_no = 0;
  // Handle that was current in the control block when this list was started; free_parts puts it
  // back.
  uint32_t prev = 0;
  // paint-area boundary
  int32_t paint = 0;
  bool flag = false;
  // reading
  bool on_part = false;
};

// The holes of one paint area. The boundary of each hole is a parts list with its own PartsCtx;
// this context only gathers or serves the block numbers of those lists.
struct HoleCtx {
  dfa_dbcb copy{};
  int32_t paint = 0;
  // Block numbers with the hole's flag as their sign: positive when it is set, negative when not.
  // Block 700 without the flag is stored as -700.
  std::vector<int32_t> list;
  size_t capacity = 256;
  size_t current = 0;
  bool flag = false;
  bool writing = false;
};

// The control block carries only a handle into these maps, so a handle whose context is gone finds
// nothing instead of pointing at freed memory.
std::unordered_map<uint32_t, std::unique_ptr<PartsCtx>> parts_ctx;
std::unordered_map<uint32_t, std::unique_ptr<HoleCtx>> hole_ctx;
uint32_t next_handle = 1;

// Handles of both maps come from one counter. 0 is left out, also after a wrap, because a control
// block uses it for "no context".
uint32_t new_handle() {
  uint32_t h = next_handle++;
  if (next_handle == 0) next_handle = 1;
  return h;
}

// The innermost list of `cb`, or null when there is none or no drawing is open. The pointer is
// good until free_parts or ctx_release_all drops the context.
PartsCtx* parts_of(dfa_dbcb* cb) {
  if (!cb || !g.open) return nullptr;
  auto f = parts_ctx.find(uint32_t{cb->parts_ctx});
  return f == parts_ctx.end() ? nullptr : f->second.get();
}
HoleCtx* hole_of(dfa_dbcb* cb) {
  if (!cb || !g.open) return nullptr;
  auto f = hole_ctx.find(uint32_t{cb->hole_ctx});
  return f == hole_ctx.end() ? nullptr : f->second.get();
}

// A point with a NaN or infinite coordinate is dropped whole, since it would spoil the box for
// good. The first good point sets both corners, so the zeros the box starts with never count as a
// point.
void widen(PartsCtx& c, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (c.empty) {
    c.box[0] = c.box[2] = x;
    c.box[1] = c.box[3] = y;
    c.empty = false;
    return;
  }
  c.box[0] = std::min(c.box[0], x);
  c.box[1] = std::min(c.box[1], y);
  c.box[2] = std::max(c.box[2], x);
  c.box[3] = std::max(c.box[3], y);
}

// Brings an angle into one turn from 0: fmod keeps the sign, so -pi/2 stays negative there and
// becomes 3*pi/2 by the added turn.
double norm_angle(double a) {
  if (!std::isfinite(a)) return 0;
  a = std::fmod(a, 2 * M_PI);
  if (a < 0) a += 2 * M_PI;
  return a;
}

double vec_angle(double dx, double dy) {
  if (std::fabs(dx) + std::fabs(dy) <= 0.00001) return 0;
  return norm_angle(std::atan2(dy, dx));
}

// A clockwise arc is first turned into the counter-clockwise one from its end to its start. The
// circle reaches its extremes at the four axis angles, so those inside the sweep count, and then
// both ends. From 0 to pi counter-clockwise, pi/2 lies inside and gives the top, cy + r, while
// 3*pi/2 lies outside and leaves the bottom half out.
void widen_arc(PartsCtx& c, double cx, double cy, double r, double sa, double ea, bool ccw) {
  double s = norm_angle(ccw ? sa : ea), e = norm_angle(ccw ? ea : sa);
  for (double t : {0.0, M_PI / 2, M_PI, 3 * M_PI / 2})
    if (norm_angle(t - s) < norm_angle(e - s)) widen(c, cx + r * std::cos(t), cy + r * std::sin(t));
  widen(c, cx + r * std::cos(sa), cy + r * std::sin(sa));
  widen(c, cx + r * std::cos(ea), cy + r * std::sin(ea));
}

double rd(const uint8_t* r, int off) { return qor::ld_f64(r + off); }

// Widens the box by what the fixed record alone tells; `k` is the base kind, before 50 is added,
// and the offsets are bytes from the start of db_element_ex. Kinds whose shape is in their
// variable data are left to widen_variable.
void widen_fixed(PartsCtx& c, int k, const uint8_t* r) {
  auto pt = [&](int a, int b) { widen(c, rd(r, a), rd(r, b)); };
  auto square = [&](double x, double y, double h) {
    widen(c, x - h, y - h);
    widen(c, x + h, y + h);
  };
  switch (k) {
    case 1: pt(8, 16); break;
    case 2: pt(307, 315); pt(323, 331); break;
    case 3: {
      double x1 = rd(r, 307), y1 = rd(r, 315), x2 = rd(r, 323), y2 = rd(r, 331), x3 = rd(r, 339), y3 = rd(r, 347);
      // Centre of the circle through three points. For (1,0), (0,1), (-1,0): d = 4, the centre is
      // (0,0) and the radius 1.
      double d = 2 * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
      bool ok = std::fabs(d) > 1e-12;
      double cx = 0, cy = 0, rad = 0;
      if (ok) {
        double a2 = x1 * x1 + y1 * y1, b2 = x2 * x2 + y2 * y2, c2 = x3 * x3 + y3 * y3;
        cx = (a2 * (y2 - y3) + b2 * (y3 - y1) + c2 * (y1 - y2)) / d;
        cy = (a2 * (x3 - x2) + b2 * (x1 - x3) + c2 * (x2 - x1)) / d;
        rad = std::hypot(x1 - cx, y1 - cy);
        ok = std::isfinite(rad) && rad > 0.00001;
      }
      // Points on a line, or nearly so, have no usable circle (d is about 0), so only the three
      // points themselves count.
      if (!ok) {
        pt(307, 315); pt(323, 331); pt(339, 347);
        break;
      }
      // The sign of the cross product tells which way the arc passes through its middle point. In
      // the example above it is 2, so counter-clockwise from 0 to pi, and the box becomes x -1 to
      // 1, y 0 to 1.
      bool ccw = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1) > 0;
      widen_arc(c, cx, cy, rad, vec_angle(x1 - cx, y1 - cy), vec_angle(x3 - cx, y3 - cy), ccw);
      break;
    }
    case 4: square(rd(r, 307), rd(r, 315), rd(r, 323)); break;
    case 5: square(rd(r, 311), rd(r, 319), rd(r, 327)); break;
    case 7: case 14: {
      double sx = rd(r, 38), sy = rd(r, 46), ex = rd(r, 54), ey = rd(r, 62), size = rd(r, 10);
      widen(c, sx, sy);
      widen(c, ex, ey);
      // The other long side lies `size` to the left of the line from start to end. From (0,0) to
      // (10,0) with size 2 the points (0,2) and (10,2) are added.
      double dx = ex - sx, dy = ey - sy, L = std::hypot(dx, dy);
      if (L > 0) {  // coinciding points have no direction: only the points count
        widen(c, sx - size * dy / L, sy + size * dx / L);
        widen(c, ex - size * dy / L, ey + size * dx / L);
      }
      break;
    }
    case 8: pt(38, 46); break;
    case 9: square(rd(r, 18), rd(r, 26), rd(r, 10)); break;
    case 11: pt(331, 339); pt(347, 355); break;
    case 12: pt(331, 339); pt(347, 355); pt(363, 371); break;
    case 18: pt(315, 323); pt(347, 355); pt(379, 387); pt(395, 403); break;
    case 19: square(rd(r, 18), rd(r, 26), rd(r, 8)); break;
    // A placed block counts by the four corners of its stored box, each scaled, then turned, then
    // moved. With a 4 by 2 box at the origin, scale 1, a quarter turn and the place (10,0), corner
    // (4,2) lands on (8,4). When the header can't be read the box stays as it is.
    case 25: {
      double xm, ym, w, h;
      uint8_t nm[20];
      if (db_get_parts_headr(&c.copy, qor::ld_i32(r + 11), nm, &xm, &ym, &w, &h) != 0) break;
      double px[4] = {xm, xm, xm + w, xm + w}, py[4] = {ym, ym + h, ym + h, ym};
      double sx = rd(r, 39), sy = rd(r, 47), a = rd(r, 31), ox = rd(r, 15), oy = rd(r, 23);
      for (int i = 0; i < 4; ++i)
        widen(c, ox + sx * px[i] * std::cos(a) - sy * py[i] * std::sin(a),
              oy + sx * px[i] * std::sin(a) + sy * py[i] * std::cos(a));
      break;
    }
    // The larger of the two lengths is taken in both directions, so the box may come out bigger
    // than the shape but needs no angle.
    case 26: square(rd(r, 307), rd(r, 315), std::max(rd(r, 323), rd(r, 331))); break;
    case 30: widen_arc(c, rd(r, 307), rd(r, 315), rd(r, 323), rd(r, 331), rd(r, 339), r[347] != 0); break;
    case 31: widen_arc(c, rd(r, 331), rd(r, 339), rd(r, 347), rd(r, 355), rd(r, 363), r[371] != 0); break;
    default: break;
  }
}

// Fixed-part length of a stored element of base kind k.
size_t fixed_len(int k) {
  // 0 tells widen_variable that the kind has no variable data to measure. For 15 and 29 the bytes
  // added to the 10 step over a further block that stands before the data.
  switch (k) {
    case 6: case 16: return 10;
    case 10: return 10;
    case 17: return 8;
    case 15: return 10 + 18;
    case 29: return 10 + 20;
    case 27: return 8 + 9;
    default: return 0;
  }
}

// Widen by the variable data of the part just ended.
void widen_variable(PartsCtx& c, int k, int32_t number) {
  // Reads the element back from the drawing, so it must have been ended before; end_pending sees
  // to that.
  std::vector<uint8_t> d;
  if (!elem_data(df::elem_internal(number), d)) return;
  size_t at = fixed_len(k);
  if (at == 0 || d.size() <= at) return;
  const uint8_t* p = d.data() + at;
  size_t rest = d.size() - at;
  if (k == 6 || k == 10 || k == 27) {
    // Pairs of doubles, x then y. An incomplete pair at the end is ignored: 40 bytes give two
    // points.
    for (size_t i = 0; i + 16 <= rest; i += 16) widen(c, qor::ld_f64(p + i), qor::ld_f64(p + i + 8));
  } else if (k == 15 || k == 17) {
    // Entries of 32 bytes, of which only the leading x and y count.
    for (size_t i = 0; i + 32 <= rest; i += 32) widen(c, qor::ld_f64(p + i), qor::ld_f64(p + i + 8));
  } else if ((k == 16 || k == 29) && rest >= 26) {
    // A circle record: 2 bytes of kind, then centre x, centre y and radius, 26 bytes in all.
    // db_put_expaint_area_end writes the same layout.
    double cx = qor::ld_f64(p + 2), cy = qor::ld_f64(p + 10), r = qor::ld_f64(p + 18);
    widen(c, cx - r, cy - r);
    widen(c, cx + r, cy + r);
  }
}

// The variable data of a part may come in several put_data calls, so the part is ended and
// measured only when the next one, a nested list or the end of the list comes. Does nothing when
// no part is open.
void end_pending(PartsCtx& c) {
  if (!c.pending_kind) return;
  db_skp(&c.copy);
  widen_variable(c, c.pending_kind, c.pending_no);
  c.pending_kind = 0;
}

// Appends one part and returns its number, or -1. All refusals come before end_pending, so after a
// refused record the previous part is still open and can take more data.
int32_t put_part(dfa_dbcb* cb, const db_element_ex* rec, bool boundary_only) {
  PartsCtx* c = parts_of(cb);
  if (!c || !c->writing || !rec) return -1;
  int k = rec->kind;
  if (k < 1 || k > 31 || (k >= 21 && k <= 24) || k == 28) return -1;
  // Boundaries of paint areas and holes take these kinds only, the same six that db_put_holeprm
  // can produce.
  if (boundary_only && k != 2 && k != 3 && k != 4 && k != 6 && k != 26 && k != 27) return -1;
  if (c->done >= kMaxParts) return -1;
  end_pending(*c);
  int32_t number;
  if (c->slots[c->done] == -1) {
    db_eof(&c->copy);
    db_rtn(&c->copy, &number);
  } else {
    number = c->slots[c->done];
    db_seek(&c->copy, number);
  }
  widen_fixed(*c, k, reinterpret_cast<const uint8_t*>(rec));
  db_element_ex x = *rec;
  // Stored with the raised kind, for example 2 as 52, which marks the element as part of a block;
  // get_part takes the 50 off again. The caller's record is left alone because the change is made
  // in a copy.
  x.kind = int16_t(k + 50);
  db_write_ex2(&c->copy, &x);
  c->slots[c->done++] = number;
  // From here put_data accepts data for this part. Its box share from that data is added by
  // end_pending.
  c->pending_kind = k;
  c->pending_no = number;
  return number;
}

// Pops the innermost list: the handle it covered becomes current again. `prev` has to be read
// before the erase destroys the context.
void free_parts(dfa_dbcb* cb) {
  auto f = parts_ctx.find(uint32_t{cb->parts_ctx});
  if (f == parts_ctx.end()) {
    cb->parts_ctx = 0;
    return;
  }
  cb->parts_ctx = f->second->prev;
  parts_ctx.erase(f);
}

// The block element's number, or -1.
int32_t end_list(dfa_dbcb* cb, PartsCtx** keep = nullptr) {
  PartsCtx* c = parts_of(cb);
  if (!c || !c->writing) return -1;
  end_pending(*c);
  int32_t result = -1;
  // A list without parts writes no block and answers -1, but its context is freed all the same.
  if (c->done > 0) {
    double w = c->box[2] - c->box[0], h = c->box[3] - c->box[1];
    // A flat or empty box gets the side 1.0, so that readers never meet a zero size. Written as a
    // negated test, it catches NaN as well. A single point at (3,5) is stored as 3, 5, 1, 1.
    if (!(w > 0.00001)) w = 1.0;
    if (!(h > 0.00001)) h = 1.0;
    // Header of the block element: kind at 0, name number at 2, part count at 4, box from 8 to 39;
    // the part numbers follow from 40. read_block relies on this layout.
    uint8_t head[40];
    qor::st_i16(head, 28);
    qor::st_i16(head + 2, name_put(c->name));
    qor::st_i32(head + 4, int32_t(c->done));
    qor::st_f64(head + 8, c->box[0]);
    qor::st_f64(head + 16, c->box[1]);
    qor::st_f64(head + 24, w);
    qor::st_f64(head + 32, h);
    db_eof(&c->copy);
    db_rtn(&c->copy, &result);
    db_put(&c->copy, head, 40);
    db_put(&c->copy, c->slots.data(), int16_t(std::min<size_t>(c->done, (65535 - 40) / 4) * 4));
    cut_skp(&c->copy);
  }
  if (keep) *keep = nullptr;
  // `c` is gone after this call.
  free_parts(cb);
  return result;
}

// Load a block element's number list into a reading context.
bool read_block(int32_t number, std::string* name, double* box4, std::vector<int32_t>* list, bool* is_block) {
  // The result only tells whether the element could be read; an element of another kind gives true
  // with `is_block` false, and the other outputs are then untouched. db_get_parts_headr turns the
  // two cases into -2 and -1.
  if (is_block) *is_block = false;
  int32_t id = df::elem_internal(number);
  if (id <= 0 || id > g.elem.count()) return false;
  std::vector<uint8_t> d;
  if (!elem_data(id, d)) return false;
  if (d.size() < 40 || qor::ld_i16(d.data()) != 28) return true;
  if (is_block) *is_block = true;
  if (name) name_get(qor::ld_i16(d.data() + 2), *name);
  if (box4)
    for (int i = 0; i < 4; ++i) box4[i] = qor::ld_f64(d.data() + 8 + 8 * i);
  if (list) {
    int32_t n = qor::ld_i32(d.data() + 4);
    list->clear();
    // Bounded by the stored count and by the bytes present: a count of 3 in an element of 48 bytes
    // yields two numbers.
    for (size_t at = 40; at + 4 <= d.size() && int32_t(list->size()) < n; at += 4)
      list->push_back(qor::ld_i32(d.data() + at));
  }
  return true;
}

// Takes the whole number list into memory at once and pushes it as the current list. On failure
// the control block keeps the list it had.
int32_t start_reading(dfa_dbcb* cb, int32_t block) {
  std::vector<int32_t> list;
  bool is_block = false;
  if (!read_block(block, nullptr, nullptr, &list, &is_block) || !is_block || list.empty()) return -1;
  auto c = std::make_unique<PartsCtx>();
  c->copy = *cb;
  c->writing = false;
  c->slots = std::move(list);
  c->prev = cb->parts_ctx;
  uint32_t h = new_handle();
  parts_ctx[h] = std::move(c);
  cb->parts_ctx = h;
  return 0;
}

// Takes the next part: 0 when read, -2 at the end of the list, -3 when the element can't be
// reached. The index has moved on by then, so a call after -3 goes on with the following part.
int32_t get_part(dfa_dbcb* cb, db_element_ex* rec, int32_t* number) {
  PartsCtx* c = parts_of(cb);
  if (!c || c->writing) return -1;
  if (c->done >= c->slots.size()) {
    c->on_part = false;
    return -2;
  }
  int32_t n = c->slots[c->done++];
  if (number) *number = n;
  if (db_seek(&c->copy, n) != 0) {
    c->on_part = false;
    return -3;
  }
  c->on_part = true;
  if (rec) {
    db_read_ex2(&c->copy, rec);
    if (rec->kind > 50) rec->kind = int16_t(rec->kind - 50);
  } else {
    // Read even when the caller wants no record: it carries the position past the fixed part, to
    // where part_data starts.
    db_element_ex tmp;
    db_read_ex2(&c->copy, &tmp);
  }
  return 0;
}

int32_t part_data_size(dfa_dbcb* cb) {
  PartsCtx* c = parts_of(cb);
  if (!c || c->writing) return -1;
  if (!c->on_part) return 0;
  // `pos` counts from 1, hence the + 1: with leng 100 and pos 31, bytes 31 to 100 remain, which is
  // 70.
  return int32_t(c->copy.leng) - int32_t(c->copy.pos) + 1;
}

int32_t part_data(dfa_dbcb* cb, void* buf, int16_t length) {
  PartsCtx* c = parts_of(cb);
  if (!c || c->writing) return -1;
  if (!c->on_part) return -2;
  // More than the rest of the part is refused whole, not cut short.
  if (length < 0 || length > int32_t(c->copy.leng) - int32_t(c->copy.pos) + 1) return -100;
  db_get(&c->copy, buf, length);
  return 0;
}

int32_t put_data(dfa_dbcb* cb, const void* data, int16_t length) {
  PartsCtx* c = parts_of(cb);
  if (!c || !c->writing) return -1;
  if (!c->pending_kind) return -2;
  db_put(&c->copy, data, length);
  return 0;
}

int32_t start_writing(dfa_dbcb* cb, const std::string& name) {
  // The outer list's open part is ended before this list adds elements of its own. After that the
  // outer list takes no more data for it (put_data answers -2).
  if (PartsCtx* outer = parts_of(cb); outer && outer->writing) end_pending(*outer);
  auto c = std::make_unique<PartsCtx>();
  c->copy = *cb;
  // The working copy starts with no contexts, so calls made through it can't touch the caller's
  // lists.
  c->copy.parts_ctx = 0;
  c->copy.hole_ctx = 0;
  c->writing = true;
  c->name = name;
  c->slots.assign(kMaxParts, -1);
  c->prev = cb->parts_ctx;
  uint32_t h = new_handle();
  parts_ctx[h] = std::move(c);
  cb->parts_ctx = h;
  return 0;
}

// Reads the 30 fixed bytes of a paint area and checks its kind. The sign and the 50 of a part are
// ignored, so 29, -29 and 79 all pass. On success `copy` stands behind these bytes, and the hole
// functions go on reading from there.
bool paint_fixed(dfa_dbcb* copy, int32_t paint, uint8_t fixed[30]) {
  if (db_seek(copy, paint) != 0) return false;
  std::memset(fixed, 0, 30);
  db_get(copy, fixed, 30);
  int16_t k = qor::ld_i16(fixed);
  return (k < 0 ? -k : k) % 50 == 29;
}

}  // namespace

// Called from release() when a drawing is closed or replaced. next_handle is not set back, so a
// handle left over in a control block does not find a context of the next drawing.
void ctx_release_all() {
  parts_ctx.clear();
  hole_ctx.clear();
}

}  // namespace dfa

using namespace dfa;

extern "C" {

// Order of calls: start, then for each part db_put_parts_prm and its data if it has any, then end,
// which writes the block and returns its number.
int32_t db_put_parts_prm_start(dfa_dbcb* cb, const uint8_t* name) {
  DFA_NEED_OPEN(-1);
  if (!cb) return -1;
  return start_writing(cb, pstr(name));
}
int32_t db_put_parts_prm(dfa_dbcb* cb, const db_element_ex* rec) { return put_part(cb, rec, false); }
int32_t db_put_parts_prm_data(dfa_dbcb* cb, const void* data, int16_t length) { return put_data(cb, data, length); }
int32_t db_put_parts_prm_end(dfa_dbcb* cb) { return end_list(cb); }

int32_t db_get_parts_prm_start(dfa_dbcb* cb, int32_t block) {
  DFA_NEED_OPEN(-1);
  if (!cb) return -1;
  return start_reading(cb, block);
}
int32_t db_get_parts_prm_count(dfa_dbcb* cb) {
  PartsCtx* c = parts_of(cb);
  return c && !c->writing ? int32_t(c->slots.size()) : 0;
}
int32_t db_get_parts_prm(dfa_dbcb* cb, db_element_ex* rec, int32_t* number) { return get_part(cb, rec, number); }
int32_t db_get_parts_prm_data_size(dfa_dbcb* cb) { return part_data_size(cb); }
int32_t db_get_parts_prm_data(dfa_dbcb* cb, void* buf, int16_t length) { return part_data(cb, buf, length); }
int32_t db_get_parts_prm_end(dfa_dbcb* cb) {
  if (parts_of(cb)) free_parts(cb);
  return 0;
}

// Any output may be null. `name` gets a length byte and up to 16 characters, so it needs room for
// 17 bytes.
int32_t db_get_parts_headr(dfa_dbcb*, int32_t number, uint8_t* name, double* xmin, double* ymin, double* width,
                           double* height) {
  DFA_NEED_OPEN(-2);
  std::string nm;
  double box[4];
  bool is_block;
  if (!read_block(number, &nm, box, nullptr, &is_block)) return -2;
  if (!is_block) return -1;
  if (name) set_pstr(name, nm, 16);
  if (xmin) *xmin = box[0];
  if (ymin) *ymin = box[1];
  if (width) *width = box[2];
  if (height) *height = box[3];
  return 0;
}

// Walks the element directory from the front and returns the first live block with this name, or
// -1. Only the first 4 bytes of an element are read, enough for its kind and name number.
int32_t db_serch_parts(dfa_dbcb*, const uint8_t* name) {
  DFA_NEED_OPEN(-1);
  std::string want = pstr(name);
  int32_t c = std::min(g.elem.count(), g.elem.reachable_limit());
  for (int32_t id = 1; id <= c; ++id) {
    if (id % 128 == 0) continue;
    if (!g.elem.reachable(id)) {
      // Jumps to the last id of this group of 128, and the loop's increment enters the next: from
      // 130 to 256, then 257.
      id = ((id - 1) / 128 + 1) * 128;
      continue;
    }
    df::PrmEntry e = prm_get(id);
    if (e.page == 0 || e.deleted || e.len < 40) continue;
    uint8_t h[4];
    df::AreaPos p{e.page, e.off};
    elem_read(p, h, 4);
    if (qor::ld_i16(h) != 28) continue;
    std::string nm;
    name_get(qor::ld_i16(h + 2), nm);
    if (nm == want) return df::elem_external(id);
  }
  return -1;
}

int32_t db_put_expaint_area_start(dfa_dbcb* cb, int32_t paint, uint8_t flag) {
  DFA_NEED_OPEN(-1);
  if (!cb) return -1;
  start_writing(cb, "");
  // Not null here: start_writing has just made this context current.
  PartsCtx* c = parts_of(cb);
  c->paint = paint;
  c->flag = flag != 0;
  return 0;
}
int32_t db_put_expaint_areaprm(dfa_dbcb* cb, const db_element_ex* rec) { return put_part(cb, rec, true); }
int32_t db_put_holeprm2(dfa_dbcb* cb, const db_element_ex* rec) { return put_part(cb, rec, true); }
int32_t db_put_expaint_areaprm_data(dfa_dbcb* cb, const void* data, int16_t length) {
  return put_data(cb, data, length);
}
int32_t db_put_holeprm_data(dfa_dbcb* cb, const void* data, int16_t length) { return put_data(cb, data, length); }

// Writes the boundary as a nameless block, then ties it to the paint area.
int32_t db_put_expaint_area_end(dfa_dbcb* cb) {
  PartsCtx* c = parts_of(cb);
  if (!c || !c->writing) return -1;
  // Taken out first, because end_list frees the context they are in.
  int32_t paint = c->paint;
  bool flag = c->flag;
  dfa_dbcb copy = c->copy;
  int32_t n = end_list(cb);
  if (n < 1) return -1;
  double box[4];
  bool is_block;
  if (!read_block(n, nullptr, box, nullptr, &is_block) || !is_block) return -1;
  copy.parts_ctx = 0;
  copy.hole_ctx = 0;
  uint8_t fixed[30];
  if (db_seek(&copy, paint) != 0) return -1;
  db_get(&copy, fixed, 30);
  // The block's number goes into the paint area's fixed bytes with the flag as its sign;
  // db_get_expaint_area_start takes both apart again.
  qor::st_i32(fixed + 26, flag ? n : -n);
  uint8_t circle[50] = {};
  qor::st_i16(circle, 4);
  // A circle around the boundary's box: its centre, and half the diagonal as radius. A 6 by 8 box
  // at (0,0) gives centre (3,4) and radius 5.
  qor::st_f64(circle + 2, box[0] + box[2] / 2);
  qor::st_f64(circle + 10, box[1] + box[3] / 2);
  qor::st_f64(circle + 18, std::sqrt(box[2] * box[2] + box[3] * box[3]) / 2);
  // Reading the fixed bytes moved the position, so the element is sought again before its 80 bytes
  // are written from the start.
  db_seek(&copy, paint);
  db_put(&copy, fixed, 30);
  db_put(&copy, circle, 50);
  db_skp(&copy);
  return 0;
}

int32_t db_get_expaint_area_start(dfa_dbcb* cb, int32_t paint, uint8_t* flag) {
  DFA_NEED_OPEN(-1);
  if (!cb) return -1;
  dfa_dbcb copy = *cb;
  uint8_t fixed[30];
  if (!paint_fixed(&copy, paint, fixed)) return -1;
  int32_t n = qor::ld_i32(fixed + 26);
  if (flag) *flag = n > 0 ? 1 : 0;
  return start_reading(cb, n < 0 ? -n : n);
}
int32_t db_get_expaint_areaprm(dfa_dbcb* cb, db_element_ex* rec, int32_t* number) {
  return get_part(cb, rec, number);
}
int32_t db_get_holeprm3(dfa_dbcb* cb, db_element_ex* rec, int32_t* number) { return get_part(cb, rec, number); }
int32_t db_get_expaint_areaprm_count(dfa_dbcb* cb) { return db_get_parts_prm_count(cb); }
int32_t db_get_holeprm_count(dfa_dbcb* cb) { return db_get_parts_prm_count(cb); }
int32_t db_get_expaint_areaprm_data(dfa_dbcb* cb, void* buf, int16_t length) { return part_data(cb, buf, length); }
int32_t db_get_holeprm_data(dfa_dbcb* cb, void* buf, int16_t length) { return part_data(cb, buf, length); }
int32_t db_get_expaint_areaprm_data_size(dfa_dbcb* cb) { return part_data_size(cb); }
int32_t db_get_holeprm_data_size(dfa_dbcb* cb) { return part_data_size(cb); }
int32_t db_get_expaint_area_end(dfa_dbcb* cb) { return db_get_parts_prm_end(cb); }

// Order of calls: this, then for each hole a start, its parts and db_put_holeprm_end, and
// db_put_hole_end last. The paint area itself is not written to before that last call.
int32_t db_put_hole_start(dfa_dbcb* cb, int32_t paint) {
  DFA_NEED_OPEN(-1);
  if (!cb) return -1;
  auto h = std::make_unique<HoleCtx>();
  h->copy = *cb;
  h->copy.parts_ctx = h->copy.hole_ctx = 0;
  uint8_t fixed[30];
  if (!paint_fixed(&h->copy, paint, fixed)) {
    cb->hole_ctx = 0;
    return -1;
  }
  h->paint = paint;
  h->writing = true;
  uint32_t k = new_handle();
  hole_ctx[k] = std::move(h);
  cb->hole_ctx = k;
  return 0;
}
int32_t db_put_holeprm_start2(dfa_dbcb* cb, uint8_t flag) {
  HoleCtx* h = hole_of(cb);
  if (!h || !h->writing) return -1;
  // Kept until db_put_holeprm_end turns it into the sign of the hole's block number.
  h->flag = flag != 0;
  return start_writing(cb, "");
}
int32_t db_put_holeprm_start(dfa_dbcb* cb) { return db_put_holeprm_start2(cb, 0); }

int32_t db_put_holeprm(dfa_dbcb* cb, const void* part60) {
  if (!part60 || !hole_of(cb)) return -1;
  const uint8_t* p = static_cast<const uint8_t*>(part60);
  db_element_ex x{};
  uint8_t* r = reinterpret_cast<uint8_t*>(&x);
  // Turns the 60-byte form (a type, then data from byte 2) into an element record with its data
  // from byte 307. Type 1, two points in 32 bytes, becomes kind 2. Type 4 carries no points here;
  // they follow through db_put_holeprm_data. db_get_holeprm is the way back.
  switch (qor::ld_i16(p)) {
    case 1: x.kind = 2; std::memcpy(r + 307, p + 2, 32); break;
    case 2: x.kind = 3; std::memcpy(r + 307, p + 2, 48); break;
    case 3: x.kind = 4; std::memcpy(r + 307, p + 2, 24); break;
    case 4: x.kind = 6; qor::st_i16(r + 307, 1); qor::st_i16(r + 309, 0); break;
    case 5: x.kind = 27; std::memcpy(r + 307, p + 2, 2); r[311] = p[4]; break;
    case 6: x.kind = 26; std::memcpy(r + 307, p + 2, 57); break;
    default: return -1;
  }
  return put_part(cb, &x, true);
}

int32_t db_put_holeprm_end(dfa_dbcb* cb) {
  HoleCtx* h = hole_of(cb);
  if (!h) return -1;
  int32_t n = end_list(cb);
  if (n < 1) return -1;
  if (h->list.size() < h->capacity) h->list.push_back(h->flag ? n : -n);
  return n;
}

int32_t db_put_hole_end(dfa_dbcb* cb) {
  HoleCtx* h = hole_of(cb);
  if (!h) return -1;
  // Without holes the paint area is not written at all.
  if (!h->list.empty()) {
    dfa_dbcb copy = h->copy;
    uint8_t fixed[30];
    if (paint_fixed(&copy, h->paint, fixed)) {
      uint8_t skip[50];
      db_get(&copy, skip, 50);
      // The hole list belongs behind 30 fixed and 50 circle bytes, so the position must be 81 now.
      // In a shorter element it stays lower, and no list is written.
      if (copy.pos == 81) {
        db_put(&copy, h->list.data(), int16_t(h->list.size() * 4));
        cut_skp(&copy);
      }
    }
  }
  hole_ctx.erase(uint32_t{cb->hole_ctx});
  cb->hole_ctx = 0;
  return 0;
}

int32_t db_get_hole_start(dfa_dbcb* cb, int32_t paint) {
  DFA_NEED_OPEN(-1);
  if (!cb) return -1;
  auto h = std::make_unique<HoleCtx>();
  h->copy = *cb;
  h->copy.parts_ctx = h->copy.hole_ctx = 0;
  uint8_t fixed[30];
  if (!paint_fixed(&h->copy, paint, fixed)) {
    cb->hole_ctx = 0;
    return -1;
  }
  int16_t rest;
  db_rest_record(&h->copy, &rest);
  // 50 bytes of circle come before the list. An element with 62 bytes left has 12 behind the
  // circle, so three holes; with fewer than 50 left the context opens with an empty list.
  if (rest >= 50) {
    uint8_t circle[50];
    db_get(&h->copy, circle, 50);
    db_rest_record(&h->copy, &rest);
    int n = rest / 4;
    h->list.resize(size_t(n));
    if (n > 0) db_get(&h->copy, h->list.data(), int16_t(n * 4));
  }
  h->paint = paint;
  uint32_t k = new_handle();
  hole_ctx[k] = std::move(h);
  cb->hole_ctx = k;
  return 0;
}
int32_t db_get_hole_count(dfa_dbcb* cb) {
  HoleCtx* h = hole_of(cb);
  return h ? int32_t(h->list.size()) : 0;
}
// Holes count from 1. The boundary becomes the current parts list and is ended by
// db_get_holeprm_end, while the hole context stays open for the next hole.
int32_t db_get_holeprm_start2(dfa_dbcb* cb, int32_t hole, uint8_t* flag) {
  HoleCtx* h = hole_of(cb);
  if (!h || hole < 1 || size_t(hole) > h->list.size()) return -1;
  int32_t n = h->list[size_t(hole - 1)];
  if (flag) *flag = n > 0 ? 1 : 0;
  h->current = size_t(hole);
  return start_reading(cb, n < 0 ? -n : n);
}
int32_t db_get_holeprm_start(dfa_dbcb* cb, int32_t hole) { return db_get_holeprm_start2(cb, hole, nullptr); }

int32_t db_get_holeprm(dfa_dbcb* cb, void* part60) {
  db_element_ex x;
  int32_t no;
  // The end of the list and a failed read both come out as -1 here; get_part tells them apart.
  if (get_part(cb, &x, &no) != 0) return -1;
  uint8_t p[60] = {};
  const uint8_t* r = reinterpret_cast<const uint8_t*>(&x);
  switch (x.kind) {
    case 2: qor::st_i16(p, 1); std::memcpy(p + 2, r + 307, 32); break;
    case 3: qor::st_i16(p, 2); std::memcpy(p + 2, r + 307, 48); break;
    case 4: qor::st_i16(p, 3); std::memcpy(p + 2, r + 307, 24); break;
    // The number of points follows from the data still unread, 16 bytes each: 64 bytes make 4.
    case 6: qor::st_i16(p, 4); qor::st_i16(p + 2, int16_t(part_data_size(cb) / 16)); break;
    case 27: qor::st_i16(p, 5); std::memcpy(p + 2, r + 307, 2); p[4] = r[311]; break;
    case 26: qor::st_i16(p, 6); std::memcpy(p + 2, r + 307, 57); break;
    default: return -1;
  }
  if (part60) std::memcpy(part60, p, 60);
  return 0;
}
int32_t db_get_holeprm2(dfa_dbcb* cb, db_element_ex* rec, int32_t* number) { return get_part(cb, rec, number); }
int32_t db_get_holeprm_end(dfa_dbcb* cb) { return db_get_parts_prm_end(cb); }
// Drops the hole context only; a boundary list still open has to be ended by db_get_holeprm_end.
int32_t db_get_hole_end(dfa_dbcb* cb) {
  if (cb && hole_of(cb)) hole_ctx.erase(uint32_t{cb->hole_ctx});
  if (cb) cb->hole_ctx = 0;
  return 0;
}

}  // extern "C"
