// The coordinate-area calculation over the face reads of Y4APPKIT.
#include "y4zamenc/y4zamenc.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/survey.h"

namespace {

constexpr int32_t kFaceKind = 204;
constexpr int32_t kFaceFigure = 37;
constexpr int32_t kPointFigure = 1;
constexpr int32_t kPointKind = 1;
constexpr double kTwoPi = 6.283185307179586;

// points and lines run in parallel: lines[i] starts at points[i]. An empty Result stands for no
// calculation, so the getters need no separate flag.
struct Result {
  std::vector<ZAMEN_PNT_REC> points;
  std::vector<ZAMEN_LINE_REC> lines;
  double area = 0, double_area = 0, tsubo = 0;
};

// Guards g_result, which the exported calls share.
std::mutex g_mutex;
Result g_result;

// Twice the signed area by the shoelace sum, taken about the first point
// so that survey-sized coordinates keep their decimals.
double double_area(const std::vector<ZAMEN_PNT_REC>& p) {
  // Needs at least one point; compute calls it with three or more. For the square (0,0), (10,0),
  // (10,10), (0,10) the terms are 0, 100, 100 and 0, which gives 200.
  const double x0 = p[0].coord.x, y0 = p[0].coord.y;
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const ZAMEN_PNT_REC& a = p[i];
    const ZAMEN_PNT_REC& b = p[(i + 1) % p.size()];
    s += (a.coord.x - x0) * (b.coord.y - y0) - (b.coord.x - x0) * (a.coord.y - y0);
  }
  // The sign only tells the sense of the walk, so both directions round the boundary give the same
  // area.
  return std::fabs(s);
}

// Returns 0 or a status. On failure r may be partly filled, and ZAMEN_CAL then drops it.
int32_t compute(void* edb, const uint8_t* name, const uint8_t* cond, Result& r) {
  if (name == nullptr || name[0] == 0) return y4zamenc::kUnknownParcel;
  int32_t jid = 0, fip = 0, oprc = -1;
  REP_INF_FM_ENM(edb, kFaceKind, kFaceFigure, name, &jid, &fip, &oprc);
  if (jid <= 0 || fip <= 0) return y4zamenc::kUnknownParcel;
  int32_t kind = 0, rc = 1;
  GET_FACE_INF(edb, jid, &kind, &rc);
  if (rc != 0) return y4zamenc::kUnknownParcel;
  int32_t face = fip;
  // Starts the vertex walk that RDE_FDB_MENP continues below: 0 ends it, and negative values are
  // skipped.
  RDS_FDB_MENP(edb, &face);
  if (face == 0) return y4zamenc::kTooFewPoints;
  for (;;) {
    int32_t point = 0;
    RDE_FDB_MENP(edb, &point);
    if (point == 0) break;
    if (point < 0) continue;
    // Tested before the append, so 2001 points pass and the next one is refused.
    if (int32_t(r.points.size()) == y4zamenc::kMaxPoints) return y4zamenc::kTooManyPoints;
    ZAMEN_PNT_REC p{};
    // A copy, because RD_FDB_PNT reports through this argument and the lookup below still needs
    // the figure number in point.
    int32_t n = point;
    RD_FDB_PNT(edb, &n, &p.coord);
    if (n <= 0) return y4zamenc::kUnreadablePoint;
    int32_t pid = 0, poprc = -1;
    RDA_INF_FM_FIP(edb, kPointFigure, point, kPointKind, &pid, p.name, &poprc);
    // A vertex without a point entity stays in the result, with an empty name.
    if (pid <= 0) p.name[0] = 0;
    r.points.push_back(p);
  }
  if (r.points.size() < 3) return y4zamenc::kTooFewPoints;

  // The cast keeps the sign of the digit count: a byte of 0xFF means -1, not 255.
  const int32_t dist_digits = int8_t(cond[0]);
  const uint8_t dist_method = cond[1];
  const size_t n = r.points.size();
  for (size_t i = 0; i < n; ++i) {
    const COD_REC& a = r.points[i].coord;
    const COD_REC& b = r.points[(i + 1) % n].coord;
    const double dx = b.x - a.x, dy = b.y - a.y;
    double dir = std::atan2(dy, dx);
    // atan2 answers from -π to π. For dx = 0, dy = -1 it gives -π/2, which becomes 3π/2.
    if (dir < 0) dir += kTwoPi;
    // A tiny negative angle plus 2π can round to 2π itself; this brings it back to 0 and keeps the
    // range half open.
    if (dir >= kTwoPi) dir -= kTwoPi;
    double d = std::hypot(dx, dy);
    MAR_RTN(dist_digits, dist_method, &d);
    r.lines.push_back(ZAMEN_LINE_REC{dir, d});
  }
  r.double_area = double_area(r.points);
  // The area is halved from the unrounded double area, so rounding happens once, on the area
  // itself.
  r.area = r.double_area * 0.5;
  MAR_RTN(int8_t(cond[18]), cond[19], &r.area);
  // Taken from the rounded area, then rounded again the same way: 100 gives 30.25 before its
  // rounding.
  r.tsubo = r.area * 0.3025;
  MAR_RTN(int8_t(cond[18]), cond[19], &r.tsubo);
  return 0;
}

}  // namespace

extern "C" {

void STT_ZAMEN_CAL() {
  std::lock_guard lock(g_mutex);
  g_result = Result{};
}

void ZAMEN_CAL(void* edb, const uint8_t* name, const uint8_t* conditions, int32_t,
               int32_t* n, int32_t* status) {
  // Without a condition record, all digit counts and methods are read as 0.
  static const uint8_t kNone[21] = {};
  Result r;
  // Runs on a local result before the lock is taken, so the getters see either the earlier result
  // or the finished new one.
  const int32_t s = compute(edb, name, conditions != nullptr ? conditions : kNone, r);
  std::lock_guard lock(g_mutex);
  // A failed calculation also clears the result before it, and n then becomes 0.
  g_result = s == 0 ? std::move(r) : Result{};
  if (n != nullptr) *n = int32_t(g_result.points.size());
  if (status != nullptr) *status = s;
}

void GET_ZAMEN_CALRSLT_PNT(void*, int32_t i, ZAMEN_PNT_REC* point, int32_t* status) {
  std::lock_guard lock(g_mutex);
  // i counts from 1. Outside the range only the status is written and the caller's record stays as
  // it was.
  if (i < 1 || size_t(i) > g_result.points.size()) {
    *status = y4zamenc::kNoResult;
    return;
  }
  std::memcpy(point, &g_result.points[size_t(i - 1)], sizeof *point);
  *status = 0;
}

void GET_ZAMEN_CALRSLT_LINE(int32_t i, ZAMEN_LINE_REC* line, int32_t* status) {
  std::lock_guard lock(g_mutex);
  if (i < 1 || size_t(i) > g_result.lines.size()) {
    *status = y4zamenc::kNoResult;
    return;
  }
  std::memcpy(line, &g_result.lines[size_t(i - 1)], sizeof *line);
  *status = 0;
}

// Has no status: with no calculation all three values are 0.
void GET_ZAMEN_CALRSLT_MEN(double* area, double* double_area, double* tsubo) {
  std::lock_guard lock(g_mutex);
  *area = g_result.area;
  *double_area = g_result.double_area;
  *tsubo = g_result.tsubo;
}

void END_ZAMEN_CAL() {
  std::lock_guard lock(g_mutex);
  g_result = Result{};
}

}  // extern "C"
