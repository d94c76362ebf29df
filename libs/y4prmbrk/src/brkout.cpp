// Output of broken-down figures: output mode, fill colour table, arrowhead
// wing angles, and the figure stream of ARROW_DR written as elements.
#include "brkout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "arrow_dr.h"
#include "internal.h"
#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"

namespace y4prmbrk {

namespace {

int32_t g_mode = 0;

struct FillColour {
  uint8_t rgb[3] = {};
  // Set for colours that an element refers to or that FILLCLR_INDEX has given out, so that they
  // are not overwritten by a new colour.
  bool used = false;
};
// A copy of the colour table of one drawing. FILLCLR_TABLE_INIT has to load it before
// FILLCLR_INDEX searches it, and again for another drawing.
FillColour g_fill[256];

// Start of the stored wing angles, 8 bytes for each arrow kind: kind 3 is at 1580 + 24 = 1604.
constexpr int kAngleSlot = 1580;

// Fills and paint areas (and their kinds above 50), whose face attribute
// names a fill colour.
bool face_kind(int16_t kind) {
  const int k = kind % 50;
  return k == 16 || k == 29;
}

int16_t att_line(uint8_t* dbcb, const LineValues& v) { return ATT_LINE_EX(dbcb, v.pen, v.kind, v.nseg, v.segs); }
// Keeps the pen but passes kind 0 and no segments; arrowheads use it, while the pieces of the line
// keep the full values.
int16_t att_thin(uint8_t* dbcb, const LineValues& v) { return ATT_LINE_EX(dbcb, v.pen, 0, 0, v.segs); }

void put_head(uint8_t* b, int16_t kind, int16_t layer, int16_t attr) {
  qor::st_i16(b, kind);
  qor::st_i16(b + 2, layer);
  qor::st_i16(b + 4, 0);
  qor::st_i16(b + 6, attr);
}

double rd(const ARROW_REC& r, int i) { return qor::ld_f64(r.data + 8 * i); }

// One item of the figure stream that is not part of a filled figure.
void put_item(uint8_t* dbcb, int16_t layer, int16_t attr, const ARROW_REC& r) {
  uint8_t b[8 + 48] = {};
  int n = 0;
  switch (r.kind) {
    case 2:
      put_head(b, 2, layer, attr);
      std::memcpy(b + 8, r.data, 32);
      n = 40;
      break;
    case 4:
      put_head(b, 4, layer, attr);
      std::memcpy(b + 8, r.data, 24);
      n = 32;
      break;
    case 3:
      put_head(b, 3, layer, attr);
      std::memcpy(b + 8, r.data, 48);
      n = 56;
      break;
    case 30: {
      double cx = rd(r, 0), cy = rd(r, 1), rad = rd(r, 2), s = rd(r, 3), e = rd(r, 4);
      // A clear direction bit means clockwise, but MID_ANGLE measures counter-clockwise. For 90 to
      // 0 degrees clockwise, the swap gives a middle of 45; without it the middle would be 225, on
      // the other side of the circle.
      if ((r.data[40] & 1) == 0) std::swap(s, e);
      double m = MID_ANGLE(s, e);
      put_head(b, 3, layer, attr);
      double v[6] = {cx + rad * std::cos(s), cy + rad * std::sin(s), cx + rad * std::cos(m),
                     cy + rad * std::sin(m), cx + rad * std::cos(e), cy + rad * std::sin(e)};
      for (int i = 0; i < 6; ++i) qor::st_f64(b + 8 + 8 * i, v[i]);
      n = 56;
      break;
    }
    // Separators of kind 0 end here and write nothing.
    default:
      return;
  }
  append_element(dbcb, b, n);
}

// Writes one part of the element being appended: always 50 bytes, a 2-byte kind and up to six
// doubles, with zeros in the unused places. It belongs between append_start and append_end.
void put_part(uint8_t* dbcb, int16_t kind, std::initializer_list<double> v) {
  uint8_t p[50] = {};
  qor::st_i16(p, kind);
  int i = 0;
  for (double x : v) qor::st_f64(p + 2 + 8 * i++, x);
  DB_PUT(dbcb, p, 50);
}

void ARROW_MARK_PUT(uint8_t* dbcb, int16_t layer, const LineValues& v, int32_t kind, double size, double tx,
                    double ty, double ax, double ay, double bx, double by) {
  double s = size;
  // The sign moves from the kind to the distance, so the second point falls on the other side of
  // the tip. Kinds 13 and 15 are centred on the tip, so half the size reaches their edge: kind -13
  // with size 10 at the origin, direction (1,0), gives (-5,0).
  if (kind < 0) {
    s = -s;
    kind = -kind;
  }
  if (kind == 13 || kind == 15) s /= 2;
  double dx = bx - ax, dy = by - ay, d = std::hypot(dx, dy);
  double qx = tx, qy = ty;
  // Without a usable direction the second point stays on the tip, which avoids a division by zero.
  if (d >= 1e-5) {
    qx = tx + dx * s / d;
    qy = ty + dy * s / d;
  }
  uint8_t b[42];
  put_head(b, 11, layer, att_thin(dbcb, v));
  qor::st_i16(b + 8, ATT_ARROW(dbcb, int16_t(kind), 1, size));
  qor::st_f64(b + 10, tx);
  qor::st_f64(b + 18, ty);
  qor::st_f64(b + 26, qx);
  qor::st_f64(b + 34, qy);
  append_element(dbcb, b, 42);
}

void ARC_MARK_PUT(uint8_t* dbcb, int16_t layer, const LineValues& v, int32_t kind, double size, double tx,
                  double ty, double cx, double cy) {
  // The direction is the radius turned a quarter counter-clockwise, so a positive kind points the
  // same way as in ARROW_ARC. For centre (0,0) and tip (5,0) it leads to (5,5).
  ARROW_MARK_PUT(dbcb, layer, v, kind, size, tx, ty, tx, ty, tx - (ty - cy), ty + (tx - cx));
}

}  // namespace

void BRK_MODE_SET(int32_t mode) { g_mode = mode; }
bool BRK_MODE_IS_2() { return g_mode == 2; }

// Loads the 256 colours, then marks those in use by visiting the elements. The seeks and reads go
// through a copy of the control block.
void FILLCLR_TABLE_INIT(uint8_t* dbcb, Listing& listing) {
  for (int i = 0; i < 256; ++i) {
    uint8_t e[4] = {};
    DB_GET_FILLCLRINFO(dbcb, int16_t(i), e);
    std::memcpy(g_fill[i].rgb, e, 3);
    g_fill[i].used = false;
  }
  // Every live element up to the append position; only those the
  // directory does not list as of another kind are read.
  DbcbCopy walk(dbcb);
  DB_EOF(walk.get());
  int32_t next = 0;
  DB_RTN(walk.get(), &next);
  // The position after the last element is the append position, so the elements run from 1 to next
  // - 1.
  listing.read(walk.get(), next - 1);
  for (int32_t n = 1; n < next; ++n) {
    int16_t listed = 0;
    const Listed l = listing.at(n, &listed);
    if (l == Listed::Gone || (l == Listed::Known && !face_kind(listed))) continue;
    DB_SEEK(walk.get(), n);
    int32_t at = 0;
    if (DB_RTN(walk.get(), &at) != 0) continue;
    uint8_t head[10] = {};
    DB_GET(walk.get(), head, 8);
    if (face_kind(qor::ld_i16(head))) {
      DB_GET(walk.get(), head + 8, 2);
      int16_t colour = 0, pattern = 0;
      GET_ATT_FACE(walk.get(), qor::ld_i16(head + 8), &colour, &pattern);
      // The range check guards the table index; a pattern above 200 does not count as use of the
      // colour.
      if (pattern <= 200 && colour >= 0 && colour < 256) g_fill[colour].used = true;
    }
  }
}

// An exact match wins, the lowest index first. Otherwise the colour goes into the highest unused
// entry, in the table and in the drawing alike: with 255 and 254 in use it takes 253. When all
// entries are in use the result is 0.
int16_t FILLCLR_INDEX(uint8_t* dbcb, const uint8_t rgb[3]) {
  for (int i = 0; i < 256; ++i)
    if (std::memcmp(g_fill[i].rgb, rgb, 3) == 0) return int16_t(i);
  for (int i = 255; i >= 0; --i) {
    if (g_fill[i].used) continue;
    std::memcpy(g_fill[i].rgb, rgb, 3);
    g_fill[i].used = true;
    uint8_t e[4] = {rgb[0], rgb[1], rgb[2], 1};
    DB_PUT_FILLCLRINFO(dbcb, int16_t(i), e);
    return int16_t(i);
  }
  return 0;
}

// Follows the line attribute to its pen, the pen to its colour and the colour to a fill index.
// Index 0 is used if a lookup fails. It may store a new colour in the drawing.
int16_t FILL_ATTR_OF_LINE(uint8_t* dbcb, int16_t line_attr) {
  int16_t pen = 0, kind = 0;
  uint8_t nseg = 0;
  float segs[10] = {};
  GET_ATT_LINE_EX(dbcb, line_attr, &pen, &kind, &nseg, segs);
  int16_t width = 0, colour = 0;
  uint8_t rgbf[4] = {};
  int16_t index = 0;
  if (DB_GET_PENINFO(dbcb, pen, &width, &colour) && DB_GET_COLORINFO(dbcb, colour, rgbf))
    index = FILLCLR_INDEX(dbcb, rgbf);
  return ATT_FACE(dbcb, index, 1);
}

double ARROW_ANGLE_GET(uint8_t* dbcb, int32_t kind) {
  int32_t k = std::abs(kind);
  double def = 0.261799;
  switch (k) {
    case 2: case 11: case 12: case 13: case 15: def = 0.463648; break;
    case 3: case 4: case 10: case 14: def = 0.16514900000000002; break;
    case 16: case 17: def = 0.785398; break;
    default: break;
  }
  int16_t at = int16_t(kAngleSlot + 8 * k);
  uint8_t b[8];
  // Blanks or zeros after the read count as an angle not yet set: the default is then stored and
  // returned. If the read itself fails, the default is returned without being stored.
  std::memset(b, ' ', 8);
  if (GET_MODE_INF(dbcb, at, b, 8) != 0) return def;
  static const uint8_t blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  static const uint8_t zeros[8] = {};
  if (std::memcmp(b, blanks, 8) == 0 || std::memcmp(b, zeros, 8) == 0) {
    qor::st_f64(b, def);
    PUT_MODE_INF(dbcb, at, b, 8);
    return def;
  }
  return qor::ld_f64(b);
}

bool ARROW_MARK_KIND(int32_t kind) {
  int32_t k = std::abs(kind);
  return k == 13 || k == 14 || k == 15;
}

// Halfway counter-clockwise from start to end: 350 and 10 degrees give a width of 20 and a middle
// of 360. The result may pass 2π, which does not matter to sine and cosine. Values that are not
// finite skip the loops, which could otherwise run forever.
double MID_ANGLE(double start, double end) {
  double w = end - start;
  if (std::isfinite(w)) {
    while (w < 0) w += 6.283185307179587;
    while (w > 6.283185307179587) w -= 6.283185307179587;
  }
  return start + w * 0.5;
}

void LINE_ARROWS_PUT(uint8_t* dbcb, int16_t layer, const LineValues& v, const ArrowEnd& a, const ArrowEnd& b,
                     double x1, double y1, double x2, double y2) {
  double wa = ARROW_ANGLE_GET(dbcb, a.kind), wb = ARROW_ANGLE_GET(dbcb, b.kind);
  int32_t ka = a.code == 2 ? -a.kind : a.kind, kb = b.code == 2 ? -b.kind : b.kind;
  bool two = BRK_MODE_IS_2();
  // In mode 2 the filled kinds go to ARROW_LINE as 0, so they neither cut the line nor add a
  // figure, and a mark element is written afterwards instead. Kind 14 with code 2 gives ka = -14
  // and ga = 0, and that difference triggers the mark; kind 4 stays 4 in both.
  int32_t ga = two && ARROW_MARK_KIND(ka) ? 0 : ka, gb = two && ARROW_MARK_KIND(kb) ? 0 : kb;
  ARROW_LINE(x1, y1, x2, y2, ga, a.size, wa, a.x, a.y, gb, b.size, wb, b.x, b.y);
  ARROW_SHAPE_PUT(dbcb, layer, v);
  if (two) {
    if (ga != ka) ARROW_MARK_PUT(dbcb, layer, v, ka, a.size, a.x, a.y, x1, y1, x2, y2);
    if (gb != kb) ARROW_MARK_PUT(dbcb, layer, v, kb, b.size, b.x, b.y, x1, y1, x2, y2);
  }
}

void ARC_ARROWS_PUT(uint8_t* dbcb, int16_t layer, const LineValues& v, const ArrowEnd& a, const ArrowEnd& b,
                    double cx, double cy, double r, double start, double end, bool ccw) {
  double wa = ARROW_ANGLE_GET(dbcb, a.kind), wb = ARROW_ANGLE_GET(dbcb, b.kind);
  int32_t ka = a.code == 2 ? -a.kind : a.kind, kb = b.code == 2 ? -b.kind : b.kind;
  bool two = BRK_MODE_IS_2();
  int32_t ga = two && ARROW_MARK_KIND(ka) ? 0 : ka, gb = two && ARROW_MARK_KIND(kb) ? 0 : kb;
  // ARROW_ARC works counter-clockwise, so a clockwise arc goes in with its ends swapped. Its
  // direction of travel is then reversed, so the kinds change sign to keep the arrowheads on the
  // right side. Later ARROW_REVERSE puts the pieces back in the caller's order.
  if (!ccw) {
    std::swap(start, end);
    ka = -ka;
    kb = -kb;
    ga = -ga;
    gb = -gb;
  }
  ARROW_ARC(cx, cy, r, start, end, ga, a.size, wa, a.x, a.y, gb, b.size, wb, b.x, b.y);
  if (!ccw) ARROW_REVERSE();
  ARROW_SHAPE_PUT(dbcb, layer, v);
  if (two) {
    if (ga != ka) ARC_MARK_PUT(dbcb, layer, v, ka, a.size, a.x, a.y, cx, cy);
    if (gb != kb) ARC_MARK_PUT(dbcb, layer, v, kb, b.size, b.x, b.y, cx, cy);
  }
}

// Writes the list that ARROW_LINE or ARROW_ARC has just built, reading it from the start. Plain
// records become elements of their own, and each run of filled records becomes one fill element.
void ARROW_SHAPE_PUT(uint8_t* dbcb, int16_t layer, const LineValues& v) {
  int16_t full = att_line(dbcb, v), thin = att_thin(dbcb, v);
  ARROW_REC r{};
  bool is_arrow = false, changed = false, got = false, in_fill = false;
  ARROW_NEXT(true, r, is_arrow, changed, got);
  while (got) {
    if (changed) in_fill = !in_fill;
    int16_t attr = is_arrow ? thin : full;
    if (!in_fill) {
      put_item(dbcb, layer, attr, r);
      ARROW_NEXT(false, r, is_arrow, changed, got);
      continue;
    }
    // A filled figure: one fill element, its circles as parts as they
    // come, then the extent of its edges and the edges themselves.
    uint8_t head[10];
    put_head(head, 16, layer, attr);
    // Looking up the fill attribute may store a colour in the drawing; this happens before the
    // element is started.
    qor::st_i16(head + 8, FILL_ATTR_OF_LINE(dbcb, attr));
    append_start(dbcb);
    DB_PUT(dbcb, head, 10);
    std::vector<ARROW_REC> edges;
    while (got && in_fill) {
      if (r.kind == 2) {
        edges.push_back(r);
      } else if (r.kind == 4) {
        put_part(dbcb, 4, {rd(r, 0), rd(r, 1), rd(r, 2)});
        // The circle goes out twice, in line with the edges below, where a kind 4 part giving the
        // extent comes before the outline.
        put_part(dbcb, 4, {rd(r, 0), rd(r, 1), rd(r, 2)});
      }
      ARROW_NEXT(false, r, is_arrow, changed, got);
      // When the sign changes back, the loop stops with the next record already read but not yet
      // written.
      if (got && changed) in_fill = !in_fill;
    }
    if (!edges.empty()) {
      double x0 = rd(edges[0], 0), x1 = x0, y0 = rd(edges[0], 1), y1 = y0;
      for (const ARROW_REC& e : edges) {
        for (int i = 0; i < 2; ++i) {
          x0 = std::min(x0, rd(e, 2 * i));
          x1 = std::max(x1, rd(e, 2 * i));
          y0 = std::min(y0, rd(e, 2 * i + 1));
          y1 = std::max(y1, rd(e, 2 * i + 1));
        }
      }
      // The extent is a circle around the middle of the bounding box with the longer side, not
      // half of it, as radius. Edges spanning 10 by 4 from the origin give centre (5,2) and radius
      // 10, which takes in every corner.
      put_part(dbcb, 4, {(x0 + x1) / 2, (y0 + y1) / 2, std::max(x1 - x0, y1 - y0)});
      for (const ARROW_REC& e : edges) put_part(dbcb, 2, {rd(e, 0), rd(e, 1), rd(e, 2), rd(e, 3)});
    }
    append_end(dbcb);
    // The item that ended the figure is written as an ordinary one.
    if (got) {
      put_item(dbcb, layer, is_arrow ? thin : full, r);
      // The next record may start another filled figure; its change flag is then handled at the
      // top of the loop.
      ARROW_NEXT(false, r, is_arrow, changed, got);
    }
  }
}

}  // namespace y4prmbrk
