// The write-back of the cut (module CUT_DBPUT). Single-segment kinds give
// one element per piece; polylines, leaders, contours and Bezier curves are
// joined into elements that break only where a cut fell inside a segment.
// Arrows stay at the two ends of the whole, and a circle or full ellipse
// cut into pieces is rejoined across its seam.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cutter.h"
#include "qcore/record.h"
#include "writeback.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/view.h"
#include "y4dbcal/y4dbcal.h"

namespace cutter {

namespace {

constexpr int16_t kLine = 2, kArc = 3, kCircle = 4, kPoly = 6, kLeader = 10, kDim = 11, kArcDim = 12;
constexpr int16_t kContour = 17, kClothoid = 18, kEllipse = 26, kBezier = 27;

// Offsets in the element record: the data of the line kinds; a leader's
// arrow; a dimension's start and end arrows and its data behind them.
constexpr int kLineData = 307;
constexpr int kArwk = 307, kArwp = 309;
constexpr int kAknds = 307, kAknde = 319;
constexpr int kDimData = 331;
constexpr int kEllipseDir = kLineData + 7 * 8;

constexpr double kSameVertex = 0.00001;
constexpr double kTwoPi = 6.283185307179586;

struct PieceRec {
  Figure fig;
  int16_t divi;
};

uint8_t* raw(DBCAL_ELEMENT& rec) { return reinterpret_cast<uint8_t*>(&rec); }

// The piece's geometry into the record: its reals at the kind's data.
void put_geometry(DBCAL_ELEMENT& rec, int16_t kind, const Figure& fig) {
  uint8_t* r = raw(rec);
  auto put = [&](int offset, int count) {
    for (int i = 0; i < count; ++i) qor::st_f64(r + offset + 8 * i, fig.v[i]);
  };
  switch (kind) {
    case kLine: put(kLineData, 4); break;
    case kArc: put(kLineData, 6); break;
    case kCircle:  // the pieces of a circle are arcs
      put(kLineData, fig.figure_kind == kFigCircle ? 3 : 6);
      break;
    case kDim: put(kDimData, 4); break;
    case kArcDim: put(kDimData, 6); break;
    case kClothoid: put(kLineData, 13); break;
    case kEllipse:
      put(kLineData, 7);
      r[kEllipseDir] = fig.v[EL_DIR] != 0 ? 1 : 0;
      break;
    default: break;
  }
}

bool single_kind(int16_t k) {
  return k == kLine || k == kArc || k == kCircle || k == kDim || k == kArcDim || k == kClothoid ||
         k == kEllipse;
}

// A circle whose cuts fell on no segment end, or a full ellipse: the first
// piece runs on back to the start of the last, which is not written.
bool rejoin(DBCAL_ELEMENT& rec, int16_t kind, std::vector<PieceRec>& pieces) {
  if (pieces.size() < 2) return false;
  Figure& first = pieces.front().fig;
  const Figure& last = pieces.back().fig;
  if (kind == kCircle && !CROSS_POINT_EDGE_GET() && first.figure_kind == kFigArc) {
    // The seam point (the old start) lies inside the joined arc.
    first.v[AXT] = first.v[AXS], first.v[AYT] = first.v[AYS];
    first.v[AXS] = last.v[AXS], first.v[AYS] = last.v[AYS];
    pieces.pop_back();
    return true;
  }
  const double angs = qor::ld_f64(raw(rec) + kLineData + 8 * EL_ANGS);
  const double ange = qor::ld_f64(raw(rec) + kLineData + 8 * EL_ANGE);
  if (kind == kEllipse && std::fabs(angs) < kSameVertex && std::fabs(ange - kTwoPi) < kSameVertex) {
    first.v[EL_ANGS] = last.v[EL_ANGS];
    pieces.pop_back();
    return true;
  }
  return false;
}

void write_single(uint8_t* w, DBCAL_ELEMENT rec, int16_t kind, std::vector<PieceRec>& pieces) {
  const int16_t sign = rec.kind < 0 ? -1 : 1;
  rejoin(rec, kind, pieces);
  uint8_t* r = raw(rec);
  const int16_t start_arrow = qor::ld_i16(r + kAknds), end_arrow = qor::ld_i16(r + kAknde);
  const size_t n = pieces.size();
  for (size_t i = 0; i < n; ++i) {
    const Figure& fig = pieces[i].fig;
    if (kind == kCircle && n > 1) rec.kind = static_cast<int16_t>(sign * kArc);
    put_geometry(rec, kind, fig);
    if (kind == kDim || kind == kArcDim) {
      qor::st_i16(r + kAknds, i == 0 ? start_arrow : 0);
      qor::st_i16(r + kAknde, i + 1 == n ? end_arrow : 0);
    }
    DB_WRITE_EX2(w, &rec);
    CUT_SKP(w);
    DB_EOF(w);
  }
}

// The vertex writer of the multi-segment kinds: a piece's start vertex
// (`cut_before`: a cut fell just before the piece, so the vertex ends the
// current element) and the end vertex of the last piece.
class VertexWriter {
 public:
  VertexWriter(uint8_t* w, int16_t kind) : w_(w), kind_(kind) {}

  void start(const Figure& f, bool cut_before, bool always) {
    const double* v = f.v;
    switch (kind_) {
      case kContour:
        if (!same(v[CT_SX], v[CT_SY], always))
          conta(v[CT_SX], v[CT_SY], v[CT_SA], cut_before ? 0 : std::hypot(v[CT_EX] - v[CT_SX], v[CT_EY] - v[CT_SY]));
        break;
      case kBezier:
        DB_PUT_BEZI(w_, v, cut_before ? 16 : 48);
        break;
      default:
        if (!same(v[LXS], v[LYS], always)) coord(v[LXS], v[LYS]);
        break;
    }
  }

  void end(const Figure& f) {
    const double* v = f.v;
    switch (kind_) {
      case kContour: conta(v[CT_EX], v[CT_EY], v[CT_EA], 0); break;
      case kBezier: DB_PUT_BEZI(w_, v + BZ_XE, 16); break;
      default:
        if (!same(v[LXE], v[LYE], false)) coord(v[LXE], v[LYE]);
        break;
    }
  }

 private:
  // A repeat of the vertex written before (never the first of the whole).
  bool same(double x, double y, bool always) const {
    return !always && any_ && std::fabs(x - lx_) < kSameVertex && std::fabs(y - ly_) < kSameVertex;
  }
  void coord(double x, double y) {
    DB_COORD_WRITE(w_, x, y);
    any_ = true, lx_ = x, ly_ = y;
  }
  void conta(double x, double y, double dang, double length) {
    DBCAL_CONTA_POINT p{};
    p.x = x, p.y = y, p.dang = dang;
    p.params = p.parame = static_cast<float>(length);
    DB_CONTA_POINT_WRITE(w_, &p);
    any_ = true, lx_ = x, ly_ = y;
  }

  uint8_t* w_;
  int16_t kind_;
  bool any_ = false;
  double lx_ = 0, ly_ = 0;
};

// Polylines, leaders, contours and Bezier curves: vertices joined, a new
// element at each cut inside a segment.
void write_multi(uint8_t* w, DBCAL_ELEMENT rec, int16_t kind, const std::vector<PieceRec>& pieces) {
  uint8_t* r = raw(rec);
  const int16_t arwk = qor::ld_i16(r + kArwk), arwp = qor::ld_i16(r + kArwp);
  const int16_t start_kind = (arwp == 1 || arwp == 3) ? arwk : 0;
  const int16_t end_kind = (arwp == 2 || arwp == 3) ? arwk : 0;
  size_t outputs = 1;
  for (size_t i = 1; i < pieces.size(); ++i)
    if (pieces[i].divi == pieces[i - 1].divi) ++outputs;
  size_t out = 0;
  auto head = [&]() {
    if (kind == kLeader && outputs > 1) {
      if (out == 0) {
        qor::st_i16(r + kArwp, 1);
        qor::st_i16(r + kArwk, start_kind);
      } else if (out + 1 == outputs) {
        qor::st_i16(r + kArwp, 2);
        qor::st_i16(r + kArwk, end_kind);
      } else {
        qor::st_i16(r + kArwk, 0);
      }
    }
    DB_WRITE_EX2(w, &rec);
  };
  VertexWriter vertex(w, kind);
  head();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Figure& f = pieces[i].fig;
    const bool cut_before = i > 0 && pieces[i].divi == pieces[i - 1].divi;
    vertex.start(f, cut_before, false);
    if (cut_before) {
      CUT_SKP(w);
      DB_EOF(w);
      ++out;
      head();
      vertex.start(f, false, true);
    }
  }
  vertex.end(pieces.back().fig);
  CUT_SKP(w);
}

}  // namespace

void CUT_BUFFER_DBPUT(uint8_t* dbcb, int32_t pid) {
  if (DB_SEEK(dbcb, pid) != 0) return;
  uint8_t w[kDbcalDbcbSize];
  std::memcpy(w, dbcb, sizeof w);
  DBCAL_ELEMENT rec{};
  DB_READ_EX2(dbcb, &rec);
  const int16_t kind = static_cast<int16_t>(std::abs(rec.kind));
  const int n = CUT_FIGURE_CNT();
  if (n == 0) return;
  std::vector<PieceRec> pieces(n);
  for (int i = 0; i < n; ++i) CUT_FIGURE_GET(i + 1, pieces[i].fig, pieces[i].divi);
  if (pieces.back().divi == n) {
    ID_DIRECT_DISP(dbcb, pid);
    return;
  }
  if (single_kind(kind))
    write_single(w, rec, kind, pieces);
  else if (kind == kPoly || kind == kLeader || kind == kContour || kind == kBezier)
    write_multi(w, rec, kind, pieces);
  else
    ID_DIRECT_DISP(dbcb, pid);
}

}  // namespace cutter
