// Extended paint areas and polylines with an arrow broken down: hatch lines
// and shown outlines as primitives, or the area copied with copied
// boundaries; the arrow of a polyline drawn as lines and fills.
#include <cmath>
#include <cstring>
#include <vector>

#include "brkout.h"
#include "expand.h"
#include "hatch_set.h"
#include "internal.h"
#include "qcore/record.h"
#include "votrans.h"
#include "y4dbcal/y4dbcal.h"

namespace y4prmbrk {

namespace {

// The three pieces of an extended paint area: the 30-byte first piece,
// the 50-byte extent record and the further boundary numbers.
struct PaintArea {
  // The first piece holds the kind at 0, the layer at 2, the face attribute at 8, a point at 10
  // and 18, and the outer boundary number at 26. A boundary number above zero, here or in more,
  // marks an outline that can be broken out as primitives; a negative one is still hatched or
  // copied but never broken out.
  uint8_t first[30] = {};
  uint8_t extent[50] = {};
  std::vector<int32_t> more;

  int32_t outer() const { return qor::ld_i32(first + 26); }
  void set_outer(int32_t n) { qor::st_i32(first + 26, n); }
};

// The pieces are read in stored order, since each DB_GET goes on where the last one stopped. False
// means the element could not be reached. A rest of 12 bytes gives three further boundary numbers,
// and fewer than four bytes give none.
bool read_area(uint8_t* dbcb, int32_t number, PaintArea& a) {
  DB_SEEK(dbcb, number);
  int32_t at = 0;
  if (DB_RTN(dbcb, &at) != 0) return false;
  DB_GET(dbcb, a.first, 30);
  DB_GET(dbcb, a.extent, 50);
  int16_t rest = 0;
  DB_REST_RECORD(dbcb, &rest);
  a.more.clear();
  if (rest >= 4) {
    std::vector<uint8_t> b(size_t(rest / 4) * 4);
    DB_GET(dbcb, b.data(), int16_t(b.size()));
    for (size_t i = 0; i < b.size(); i += 4) a.more.push_back(qor::ld_i32(b.data() + i));
  }
  return true;
}

// Writes from wherever the cursor stands, so the caller must first call append_start or seek to an
// area of the same length.
void write_area(uint8_t* dbcb, const PaintArea& a) {
  DB_PUT(dbcb, a.first, 30);
  DB_PUT(dbcb, a.extent, 50);
  for (int32_t n : a.more) {
    uint8_t b[4];
    qor::st_i32(b, n);
    DB_PUT(dbcb, b, 4);
  }
  append_end(dbcb);
}

// A boundary group and its members copied through the transform; the new
// group's number, 0 when nothing was copied.
int32_t PAINT_LOOP_COPY(uint8_t* dbcb, int32_t mode, int32_t group) {
  // Reading goes through copies of the control block because every append moves the cursor of dbcb
  // itself.
  DbcbCopy g(dbcb);
  DB_SEEK(g.get(), group);
  int32_t at = 0;
  if (DB_RTN(g.get(), &at) != 0) return 0;
  uint8_t fixed[40];
  DB_GET(g.get(), fixed, 40);
  int16_t rest = 0;
  DB_REST_RECORD(g.get(), &rest);
  if (rest < 4) return 0;
  std::vector<uint8_t> ids(size_t(rest / 4) * 4);
  DB_GET(g.get(), ids.data(), int16_t(ids.size()));
  std::vector<int32_t> copies;
  uint8_t rec[kPrmRecBytes], chunk[kPrmChunkBytes];
  for (size_t i = 0; i < ids.size(); i += 4) {
    int32_t m = qor::ld_i32(ids.data() + i);
    DbcbCopy reader(dbcb);
    std::memset(rec, 0, sizeof rec);
    if (!VO_TRANSPRMREP(reader.get(), m, rec)) continue;
    PRM_TRANS_ADJUST(dbcb, rec);
    int16_t kind = qor::ld_i16(rec);
    int32_t number = 0;
    // The copies keep their kind, which for a block member lies 50 above the plain one: kind 52
    // goes to case 2 and is written as 40 bytes. For a kind without a case number stays 0, and the
    // new group does not list it.
    switch (kind - 50) {
      case 2: number = append_element(dbcb, rec, 40); break;
      case 3: number = append_element(dbcb, rec, 56); break;
      case 4: number = append_element(dbcb, rec, 32); break;
      case 26:
        number = VO_TRANSMODE() == 2 ? ELLIPSE_TO_POLY(dbcb, mode, rec) : append_element(dbcb, rec, 65);
        break;
      case 6:
      case 27:
        // These kinds have no fixed length. The head is written first, then the parts are pulled
        // from the same reader that VO_TRANSPRMREP used for the head, until none is left.
        number = append_start(dbcb);
        DB_PUT(dbcb, rec, int16_t(kind - 50 == 6 ? 10 : 17));
        while (VO_TRANSPRMREPUNLNG(reader.get(), kind, chunk)) PRM_PART_PUT(dbcb, kind, chunk);
        append_end(dbcb);
        break;
      default: break;
    }
    if (number != 0) copies.push_back(number);
  }
  // The group comes last because its record lists the numbers of the copies, which are known only
  // after they are appended. Its 40 fixed bytes are carried over unchanged.
  int32_t number = append_start(dbcb);
  DB_PUT(dbcb, fixed, 40);
  for (int32_t n : copies) {
    uint8_t b[4];
    qor::st_i32(b, n);
    DB_PUT(dbcb, b, 4);
  }
  append_end(dbcb);
  return number;
}

}  // namespace

void PAINT_AREA_EXPAND(uint8_t* dbcb, int32_t number, int32_t mode, int16_t layer, int16_t pen) {
  DbcbCopy c(dbcb);
  PaintArea a;
  if (!read_area(c.get(), number, a)) return;
  int16_t colour = 0, pattern = 0;
  GET_ATT_FACE(dbcb, qor::ld_i16(a.first + 8), &colour, &pattern);
  uint8_t hatch[kHatchPatternBytes + 8] = {};
  // Pattern 300 needs its complete extended data. Without it the area counts as pattern 1, which
  // leads to the copying branch and attaches no extended data at the end.
  if (pattern == 300 && DB_GET_PRIM_EXDATA(dbcb, number, -6, hatch, sizeof hatch) != kHatchPatternBytes)
    pattern = 1;
  if (layer == -1) {
    layer = qor::ld_i16(a.first + 2);
  } else {
    qor::st_i16(a.first + 2, layer);
  }
  bool nonuniform = VO_TRANSMODE() == 2;
  int32_t written = 0;
  if (pattern == 300 && (mode > 0 || nonuniform)) {
    if (HATCH_PATTERN_START(dbcb, qor::ld_f64(a.first + 10), qor::ld_f64(a.first + 18), a.extent, hatch)) {
      // The sign only tells whether an outline is broken out, so every boundary limits the
      // hatching by its absolute number.
      HATCH_LOOP_SET(dbcb, std::abs(a.outer()));
      for (int32_t n : a.more) HATCH_LOOP_SET(dbcb, std::abs(n));
      int32_t family = 0;
      double x1, y1, x2, y2;
      int16_t kind = qor::ld_i16(hatch + 2);
      int16_t symbol_attr = 0;
      if (kind == 3) {
        int16_t p = 0;
        GET_ATT_PNT(dbcb, qor::ld_i16(hatch + 4), &p);
        symbol_attr = ATT_LINE(dbcb, p, 0, 0, 0, 0);
      }
      while (HATCH_SEGMENT_NEXT(dbcb, family, x1, y1, x2, y2)) {
        // A plain line element: kind, layer, two bytes taken over from the area, line attribute,
        // then the two end points from byte 8 on, 40 bytes in all.
        uint8_t b[40];
        qor::st_i16(b, 2);
        qor::st_i16(b + 2, layer);
        std::memcpy(b + 4, a.first + 4, 2);
        int16_t attr = symbol_attr;
        // Pattern kind 2 keeps an attribute per line family, 34 bytes apart: family 0 at byte 5,
        // family 2 at byte 73.
        if (kind == 2 && family >= 0 && family < 4) attr = qor::ld_i16(hatch + 5 + 34 * family);
        qor::st_i16(b + 6, attr);
        qor::st_f64(b + 8, x1);
        qor::st_f64(b + 16, y1);
        qor::st_f64(b + 24, x2);
        qor::st_f64(b + 32, y2);
        append_element(dbcb, b, 40);
      }
      HATCH_PATTERN_END(dbcb);
    }
  } else {
    PaintArea n = a;
    qor::st_i16(n.first, 29);  // a member of a block comes out as an element of its own
    int32_t o = n.outer();
    // The copies take over the sign of the original number: if boundary -7 is copied as element
    // 120, the new area refers to -120. The boundaries must be written before the area that names
    // them.
    n.set_outer(o < 0 ? -PAINT_LOOP_COPY(dbcb, mode, -o) : PAINT_LOOP_COPY(dbcb, mode, o));
    for (int32_t& m : n.more) m = m < 0 ? -PAINT_LOOP_COPY(dbcb, mode, -m) : PAINT_LOOP_COPY(dbcb, mode, m);
    if (VO_TRANSMODE() > 0) {
      double x = qor::ld_f64(n.first + 10), y = qor::ld_f64(n.first + 18);
      VO_TRANSCOORD(x, y);
      qor::st_f64(n.first + 10, x);
      qor::st_f64(n.first + 18, y);
      VO_TRANSFILLBOUND(n.extent);
    }
    written = append_start(dbcb);
    write_area(dbcb, n);
    // The same element is written again with all boundary numbers negative, because the shown
    // outlines come out as primitives below. The length has not changed, so the second write
    // covers the first exactly.
    if (mode > 0 || (nonuniform && pattern == 300)) {
      n.set_outer(-std::abs(n.outer()));
      for (int32_t& m : n.more) m = -std::abs(m);
      DB_SEEK(dbcb, written);
      write_area(dbcb, n);
    }
  }
  // This goes by the numbers of the original area, whose signs are untouched; those in the copy
  // have been made negative.
  if (mode > 0 || (nonuniform && pattern == 300)) {
    if (a.outer() > 0) INSERT_EXPAND(dbcb, a.outer(), mode, layer, pen);
    for (int32_t m : a.more)
      if (m > 0) INSERT_EXPAND(dbcb, m, mode, layer, pen);
  }
  if (written != 0 && pattern == 300) DB_PUT_PRIM_EXDATA(dbcb, written, -6, hatch, kHatchPatternBytes);
}

// False is answered only for an arrow on fewer than two points. An element that cannot be read
// also answers true, with nothing written.
bool LEADER_EXPAND(uint8_t* dbcb, int32_t number, int32_t mode, int16_t layer, int16_t pen) {
  DbcbCopy c(dbcb);
  DB_SEEK(c.get(), number);
  int32_t at = 0;
  if (DB_RTN(c.get(), &at) != 0) return true;
  uint8_t head[10];
  DB_GET(c.get(), head, 10);
  int16_t akind = 0, acode = 0;
  double asize = 0;
  GET_ATT_ARROW(dbcb, qor::ld_i16(head + 8), &akind, &acode, &asize);
  LineValues v;
  GET_ATT_LINE_EX(dbcb, qor::ld_i16(head + 6), &v.pen, &v.kind, &v.nseg, v.segs);
  if (layer > 0) qor::st_i16(head + 2, layer);
  if (pen > 0) {
    // The pen has to change in both places: v draws the arrow segment, while the attribute in head
    // goes to the polyline.
    v.pen = pen;
    qor::st_i16(head + 6, ATT_LINE_EX(dbcb, pen, v.kind, v.nseg, v.segs));
  }
  // Each call takes the next 16 bytes of the record, so the calls must follow the order of the
  // points.
  auto next_point = [&](double& x, double& y) {
    uint8_t p[16];
    DB_GET(c.get(), p, 16);
    x = qor::ld_f64(p);
    y = qor::ld_f64(p + 8);
    VO_TRANSCOORD(x, y);
  };
  auto put_point = [&](double x, double y) {
    uint8_t p[16];
    qor::st_f64(p, x);
    qor::st_f64(p + 8, y);
    DB_PUT(dbcb, p, 16);
  };
  int16_t rest = 0;
  DB_REST_RECORD(c.get(), &rest);
  // The product is zero when either the arrow kind or its end code is zero; the element then
  // becomes a plain polyline with all its points.
  if (akind * acode == 0) {
    qor::st_i16(head, 10);
    append_start(dbcb);
    DB_PUT(dbcb, head, 10);
    for (; rest >= 16; rest = int16_t(rest - 16)) {
      double x, y;
      next_point(x, y);
      put_point(x, y);
    }
    append_end(dbcb);
    return true;
  }
  // Fewer than two points carry no arrow segment: the element is kept.
  if (rest < 32) return false;
  double x1, y1, x2, y2;
  next_point(x1, y1);
  next_point(x2, y2);
  rest = int16_t(rest - 32);
  ArrowEnd a, b;
  // Code 1 puts the arrow at the first point, any other code at the second; the opposite end keeps
  // the default ArrowEnd.
  if (acode == 1) {
    a.kind = akind;
    a.code = 1;
    a.size = asize;
    a.x = x1;
    a.y = y1;
  } else {
    b.kind = akind;
    b.code = 2;
    b.size = asize;
    b.x = x2;
    b.y = y2;
  }
  int16_t lay = qor::ld_i16(head + 2);
  LINE_ARROWS_PUT(dbcb, lay, v, a, b, x1, y1, x2, y2);
  // The rest of the polyline starts again at the second point so that it joins the arrow segment.
  // With four points the segment runs from 1 to 2 and the polyline through 2, 3 and 4; with two
  // points no polyline is written.
  if (rest >= 16) {
    uint8_t h[10];
    qor::st_i16(h, 6);
    std::memcpy(h + 2, head + 2, 6);
    qor::st_i16(h + 8, ATT_FACE(dbcb, 0, 1));
    append_start(dbcb);
    DB_PUT(dbcb, h, 10);
    put_point(x2, y2);
    for (; rest >= 16; rest = int16_t(rest - 16)) {
      double x, y;
      next_point(x, y);
      put_point(x, y);
    }
    append_end(dbcb);
  }
  return true;
}

}  // namespace y4prmbrk
