// Fill blocks: the boundary pieces of a fill (kind 16) and of a fill of
// the second form (kind 29), whose boundary is the elements listed in its
// area element.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cnvgeom/cnvgeom.h"
#include "qcore/record.h"
#include "tuf/driver.h"
#include "tuf/figure_parts.h"
#include "tuf/format.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::tuf {

namespace {

using qor::ld_f64;
using qor::ld_i16;
using qor::ld_i32;

constexpr int kPieceSize = 50;      // kind word and six reals
constexpr int32_t kMaxPieces = 999;  // boundary records a reader takes
constexpr int kAreaHead = 40;       // head of the area element
constexpr int kFill2Head = 30;

void line_piece(double xs, double ys, double xe, double ye) {
  if (same_point(xs, ys, xe, ye)) return;
  Record(FILL_LINE).pt(xs, ys).pt(xe, ye).write();
}

// One 50-byte boundary piece: 2 line, 3 arc, 4 circle.
void write_piece(const uint8_t* piece) {
  double v[6];
  for (int i = 0; i < 6; ++i) v[i] = ld_f64(piece + 2 + 8 * i);
  switch (ld_i16(piece)) {
    case 2:
      line_piece(v[0], v[1], v[2], v[3]);
      break;
    case 3:
      if (same_point(v[0], v[1], v[2], v[3]) || same_point(v[2], v[3], v[4], v[5]))
        line_piece(v[0], v[1], v[4], v[5]);
      else
        Record(FILL_ARC).pt(v[0], v[1]).pt(v[2], v[3]).pt(v[4], v[5]).write();
      break;
    case 4:
      Record(FILL_CIR).pt(v[0], v[1]).r5(v[2]).write();
      break;
    default:
      break;
  }
}

void chain_pieces(const std::vector<Pt>& pts) {
  for (size_t i = 1; i < pts.size(); ++i) line_piece(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
}

// A boundary element at the cursor of `cb`: its kind (modulo 50) and
// fixed part read.
struct Boundary {
  int kind = 0;
  uint8_t head[128] = {};
  int32_t rest = 0;  // variable bytes after the fixed part
};

// Kinds whose fixed part a boundary needs.
bool boundary_kind(int kind) { return kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 26 || kind == 27; }

bool read_boundary(Dbcb& cb, int32_t number, Boundary& b) {
  if (DB_SEEK(cb.data(), number) != 0) return false;
  if (DB_GET(cb.data(), b.head, 2) != 0) return false;
  b.kind = std::abs(int(ld_i16(b.head))) % 50;
  if (!boundary_kind(b.kind)) return true;
  const int size = tuf_head_size(int16_t(b.kind));
  if (DB_GET(cb.data(), b.head + 2, int16_t(size - 2)) != 0) return false;
  int16_t rest = 0;
  DB_REST_RECORD(cb.data(), &rest);
  b.rest = rest > 0 ? rest : 0;
  return true;
}

double f(const Boundary& b, int off) { return ld_f64(b.head + off); }

void write_boundary(Dbcb& cb, const Boundary& b, int32_t division) {
  switch (b.kind) {
    case 2:
      line_piece(f(b, 8), f(b, 16), f(b, 24), f(b, 32));
      break;
    case 3: {
      uint8_t piece[kPieceSize] = {};
      qor::st_i16(piece, 3);
      std::memcpy(piece + 2, b.head + 8, 48);
      write_piece(piece);
      break;
    }
    case 4:
      Record(FILL_CIR).pt(f(b, 8), f(b, 16)).r5(f(b, 24)).write();
      break;
    case 6: {
      std::vector<Pt> pts;
      double x = 0, y = 0;
      while (DB_COORD_READ(cb.data(), &x, &y) == 0) pts.push_back({x, y});
      chain_pieces(pts);
      break;
    }
    case 26: {
      const double cx = f(b, 8), cy = f(b, 16), rx = f(b, 24), ry = f(b, 32), rot = f(b, 40);
      const double sa = f(b, 48), ea = f(b, 56);
      if (division > 1) {
        chain_pieces(ellipse_points(cx, cy, rx, ry, rot, sa, ea, b.head[64] != 0, division));
      } else if (std::fabs(ea - sa - cnvgeom::kGeoTwoPi) > 0.00001) {
        line_piece(cx + rx * std::cos(sa), cy + ry * std::sin(sa), cx + rx * std::cos(ea), cy + ry * std::sin(ea));
      }
      break;
    }
    case 27: {
      if (b.rest < 64) break;
      double ctrl[8] = {};
      if (DB_GET(cb.data(), ctrl, 64) != 0) break;
      for (;;) {
        if (division > 1)
          chain_pieces(bezier_points(ctrl, division));
        else
          line_piece(ctrl[0], ctrl[1], ctrl[6], ctrl[7]);
        ctrl[0] = ctrl[6];
        ctrl[1] = ctrl[7];
        if (DB_GET(cb.data(), ctrl + 2, 48) != 0) break;
      }
      break;
    }
    default:
      break;
  }
}

// The members listed in the area element; false when it cannot be read.
bool area_members(const uint8_t* dbcb, int32_t area, std::vector<int32_t>& out) {
  Dbcb cb = copy_of(dbcb);
  if (DB_SEEK(cb.data(), area) != 0) return false;
  uint8_t head[kAreaHead];
  if (DB_GET(cb.data(), head, kAreaHead) != 0) return false;
  int32_t n = 0;
  while (DB_GET(cb.data(), &n, 4) == 0) out.push_back(n);
  return true;
}

}  // namespace

void write_fill(uint8_t* dbcb) {
  write_line(FILLS);
  uint8_t piece[kPieceSize];
  while (DB_GET(dbcb, piece, kPieceSize) == 0) write_piece(piece);
  write_line(FILLE);
}

void write_fill2(uint8_t* dbcb, const uint8_t* head) {
  std::vector<int32_t> members;
  if (!area_members(dbcb, ld_i32(head + 26), members)) return;
  // Count the pieces first: a reader takes at most 999 after the circle.
  int32_t count = 0, divisible = 0;
  Dbcb cb = copy_of(dbcb);
  for (int32_t m : members) {
    Boundary b;
    if (!read_boundary(cb, m, b)) continue;
    switch (b.kind) {
      case 2: case 3: case 4:
        ++count;
        break;
      case 26:
        ++count;
        ++divisible;
        break;
      case 6:
        if (b.rest / 16 > 1) count += b.rest / 16 - 1;
        break;
      case 27:
        if (b.rest / 16 > 1) {
          count += (b.rest / 16 - 1) / 3;
          divisible += (b.rest / 16 - 1) / 3;
        }
        break;
      default:
        break;
    }
  }
  if (count > kMaxPieces) return;
  const int32_t division = divisible > 0 ? (kMaxPieces - count) / divisible : 0;
  write_line(FILLS);
  uint8_t piece[kPieceSize];
  if (DB_GET(dbcb, piece, kPieceSize) == 0) write_piece(piece);
  for (int32_t m : members) {
    Boundary b;
    if (read_boundary(cb, m, b)) write_boundary(cb, b, division);
  }
  write_line(FILLE);
}

}  // namespace cnvrtr::tuf
