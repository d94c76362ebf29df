// Survey figures drawn as primitives, read straight from the figure
// database.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "qcore/text.h"
#include "y4appkit/drawfig.h"
#include "y4appkit/drawout.h"
#include "y4appkit/survey.h"
#include "y4fdbman/y4fdbman.h"

namespace {

// Draws one figure, and whatever it is made of, as lines, arcs, circles, clothoids and marks in
// the drawing at dbcb. WRT_DB2FID starts with an empty path, and draw chooses the reader for the
// kind. Composite kinds call draw again for their members until a W_DB_ routine reads the points
// and writes the primitive. Each level works on its own copy of the database block, so the
// caller's block stays as it was. A record that cannot be read is passed over without a report and
// its siblings are still drawn.
constexpr size_t kBlock = 512, kFdbInEdb = 512;
enum : int32_t { kPoint = 1, kLine = 5, kDLine = 10, kClothoid = 26, kCurve = 29, kTriangle = 35, kFace = 37,
                 kSurface = 38 };

// The list calls such as FDB_DLNREP_M are given only this block, so a list being walked depends on
// its bytes. A member copies the block again, which keeps its own reads from disturbing the outer
// list.
struct Block {
  uint8_t b[kBlock];
  explicit Block(const uint8_t* from) { std::memcpy(b, from, kBlock); }
  // Status 0 is success of the last call on this copy, so ask before using what that call
  // returned.
  bool ok() { return FDB_RTN(b) == 0; }
};

const LAY_DEF& figure_layer() {
  static const LAY_DEF lay = [] {
    LAY_DEF l{};
    l.group = 0;
    qor::pstr_set(l.group_name, "基本図形", 16);
    l.layer = 1;
    qor::pstr_set(l.layer_name, "手入力", 16);
    return l;
  }();
  return lay;
}

// The pen tells the primitives apart: 2 for lines, 3 for arcs, 4 for circles, 5 for clothoids.
LATR line_attr(int16_t pen) { return LATR{pen, 0, 0.0, 0.0, 0.0}; }

// A point by its number (made positive); false when it cannot be read.
bool point(const uint8_t* block, int32_t n, COD_REC& p) {
  Block c(block);
  p = COD_REC{};
  FDB_CODREP(c.b, std::abs(n), &p);
  return c.ok();
}

// The D-lines and curves on the way down to the figure being drawn.
using Path = std::set<std::pair<int32_t, int32_t>>;

void draw(uint8_t* dbcb, const uint8_t* block, int32_t kind, int32_t n, Path& path);

void draw_line(uint8_t* dbcb, const uint8_t* block, int32_t n, Path& path) {
  Block c(block);
  SLN_REC line{};
  FDB_SLNREP(c.b, std::abs(n), &line);
  if (!c.ok()) return;
  int32_t p1 = line.p1, p2 = line.p2, p3 = line.p3;
  switch (line.kind) {
    case 0: W_DB_LINE(dbcb, c.b, p1, p2); break;
    case 1: W_DB_ARCH(dbcb, c.b, p1, p2, p3); break;
    case 2: {
      double r;
      // For a circle the eight bytes from offset 5 of the record are the radius; memcpy avoids
      // reading a double at an unaligned address.
      std::memcpy(&r, reinterpret_cast<const uint8_t*>(&line) + 5, 8);
      W_DB_CIRC(dbcb, c.b, p1, r);
      break;
    }
    // Here p1 is the number of a D-line, so a line can lead back to the list that holds it; the
    // path has to travel along.
    case 4: draw(dbcb, c.b, kDLine, p1, path); break;
    default: break;  // no drawing form
  }
}

// Members of a list record, each drawn as `member_kind` (0: as the list
// gives it), unless the list is already on the way down.
template <typename Next>
void draw_members(uint8_t* dbcb, Block& c, int32_t kind, int32_t n, int32_t member_kind, Path& path, Next next) {
  if (!path.insert({kind, std::abs(n)}).second) return;
  for (;;) {
    // Reset for each member, because `next` may overwrite it with the kind the list gives.
    int32_t mk = member_kind;
    int32_t m = next(c.b, mk);
    if (m == 0) break;
    draw(dbcb, c.b, mk, m, path);
  }
  // Taken off again so that the same list can still be drawn from another branch; only nesting is
  // stopped.
  path.erase({kind, std::abs(n)});
}

void draw(uint8_t* dbcb, const uint8_t* block, int32_t kind, int32_t n, Path& path) {
  Block c(block);
  switch (kind) {
    case kPoint: W_DB_PLOT(dbcb, c.b, n); break;
    case kLine: draw_line(dbcb, c.b, n, path); break;
    case kDLine:
      FDB_DLNREP_S(c.b, n);
      if (!c.ok()) return;
      draw_members(dbcb, c, kind, n, kLine, path, [](uint8_t* b, int32_t&) { return FDB_DLNREP_M(b); });
      break;
    case kClothoid: {
      QLN_REC q{};
      FDB_QLNREP(c.b, n, &q);
      if (c.ok()) W_DB_QLINE(dbcb, c.b, &q);
      break;
    }
    case kCurve: {
      int32_t count = 0;
      FDB_CRVREP_S(c.b, n, &count);
      if (!c.ok()) return;
      draw_members(dbcb, c, kind, n, 0, path, [](uint8_t* b, int32_t& mk) { return FDB_CRVREP_M(b, &mk); });
      break;
    }
    case kTriangle: {
      int32_t l[3] = {};
      FDB_TRGREP(c.b, n, &l[0], &l[1], &l[2]);
      if (!c.ok()) return;
      for (int32_t line : l) draw(dbcb, c.b, kLine, line, path);
      break;
    }
    case kFace:
    case kSurface: {
      int32_t stored = 0, count = 0;
      FDB_SFCREP_S(c.b, n, &stored, &count);
      // Faces and surfaces are read by the same call, so number 4 asked for as a face but stored
      // as a surface draws nothing.
      if (!c.ok() || stored != kind) return;
      int32_t member = kind == kFace ? kLine : kTriangle;
      // No path entry is needed here: faces and surfaces lead only to lines and triangles, so a
      // way back to them must pass a D-line or curve, which is guarded.
      for (int32_t m = FDB_SFCREP_M(c.b); m != 0; m = FDB_SFCREP_M(c.b)) draw(dbcb, c.b, member, m, path);
      break;
    }
    default: break;
  }
}

}  // namespace

extern "C" {

void WRT_DB_FID(uint8_t* dbcb, uint8_t* edb, int32_t kind, int32_t number) {
  WRT_DB2FID(dbcb, edb + kFdbInEdb, kind, number);
}

void WRT_DB2FID(uint8_t* dbcb, const uint8_t* block, int32_t kind, int32_t number) {
  Path path;
  draw(dbcb, block, kind, number, path);
}

void W_DB_PLOT(uint8_t* dbcb, const uint8_t* block, int32_t n) {
  Block c(block);
  COD_REC p{};
  FDB_CODREP(c.b, n, &p);
  if (!c.ok()) return;
  MATR mark{1, 2, 5.0};
  WRT_DB_MARK(dbcb, &figure_layer(), &mark, &p);
}

void W_DB_LINE(uint8_t* dbcb, const uint8_t* block, int32_t start, int32_t end) {
  COD_REC s, e;
  if (!point(block, start, s) || !point(block, end, e)) return;
  LATR a = line_attr(2);
  WRT_DB_LINE(dbcb, &figure_layer(), &a, &s, &e);
}

void W_DB_ARCH(uint8_t* dbcb, const uint8_t* block, int32_t start, int32_t end, int32_t centre) {
  COD_REC s, e, o;
  if (!point(block, start, s) || !point(block, end, e) || !point(block, centre, o)) return;
  LATR a = line_attr(3);
  // The centre was read by its magnitude, which leaves the sign to carry the arc's sense: 12
  // passes 1 and -12 passes 0, both around point 12.
  WRT_DB_ARC3(dbcb, &figure_layer(), &a, &s, &e, &o, centre > 0 ? 1 : 0);
}

void W_DB_CIRC(uint8_t* dbcb, const uint8_t* block, int32_t centre, double radius) {
  COD_REC o;
  if (!point(block, centre, o)) return;
  LATR a = line_attr(4);
  WRT_DB_CIRC(dbcb, &figure_layer(), &a, &o, radius);
}

void W_DB_QLINE(uint8_t* dbcb, const uint8_t* block, const QLN_REC* rec) {
  QLN_REC q = *rec;
  COD_REC s, e;
  if (!point(block, q.p1, s) || !point(block, q.p2, e)) return;
  COD_REC sp = s, ep = e;
  // With both w1 and w2 within 0.00001 of zero, sp and ep stay equal to the end points; otherwise
  // CLOTHOID_CALC supplies them.
  if (std::fabs(q.w1) > 0.00001 || std::fabs(q.w2) > 0.00001) {
    double sx = s.x, sy = s.y, ex = e.x, ey = e.y;
    CLOTHOID_CALC(q.A, s.x, s.y, q.r1, q.w1, e.x, e.y, q.r2, q.w2, &sx, &sy, &ex, &ey);
    sp.x = sx;
    sp.y = sy;
    ep.x = ex;
    ep.y = ey;
  }
  LATR a = line_attr(5);
  WRT_DB_QLN(dbcb, &figure_layer(), &a, q.A, &s, q.r1, q.w1, &e, q.r2, q.w2, &sp, &ep);
}

void W_DB_CONTA_S(int32_t) {}
void W_DB_CONTA_M(uint8_t*, const uint8_t*, int32_t) {}
void W_DB_CONTA_E(int32_t) {}
void STT_DB_FID(int32_t) {}
void END_DB_FID(int32_t) {}

}  // extern "C"
