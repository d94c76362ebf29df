// Cross-section earthwork: daylight points of the side slopes and the cut
// and fill areas between two polylines.
#include "earthwork.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace evolcalc {

namespace {

using hwydat::GroundPoint;
using Line = std::vector<GroundPoint>;

constexpr double kTiny = 1e-9;

// The height of a polyline at x on the segment that holds `within` (so a
// vertical step takes the side the interval lies on); nullopt outside it.
std::optional<double> height_at(const Line& l, double x, double within) {
  if (l.size() < 2 || within < l.front().offset - kTiny || within > l.back().offset + kTiny) return std::nullopt;
  size_t i = 0;
  while (i + 2 < l.size() && l[i + 1].offset < within) ++i;
  const GroundPoint &a = l[i], &b = l[i + 1];
  if (b.offset - a.offset < kTiny) return b.height;
  return a.height + (b.height - a.height) * (x - a.offset) / (b.offset - a.offset);
}

// The daylight of the right-hand side slope of a formation edge at
// `width`, height `edge`, over a ground line in offset order: the point
// where the slope (rising at 1 : cut where the ground is above the edge,
// falling at 1 : fill where it is below) first meets the ground outwards.
// A slope of ratio 0 or less is a vertical face at the edge.
std::optional<GroundPoint> daylight(const Line& ground, double width, double edge, double cut, double fill) {
  const auto at_edge = height_at(ground, width, width);
  if (!at_edge) return std::nullopt;
  const double g0 = *at_edge;
  if (std::fabs(g0 - edge) < kTiny) return GroundPoint{width, edge};
  const bool in_cut = g0 > edge;
  const double ratio = in_cut ? cut : fill;
  if (ratio <= 0) return GroundPoint{width, g0};
  const double rise = (in_cut ? 1.0 : -1.0) / ratio;
  // Ground less slope: its sign at the edge holds until the slope meets the
  // ground.
  auto gap = [&](const GroundPoint& p) { return p.height - (edge + rise * (p.offset - width)); };
  GroundPoint a{width, g0};
  double da = gap(a);
  for (const GroundPoint& b : ground) {
    if (b.offset <= width + kTiny) continue;
    const double db = gap(b);
    if ((da > 0) != (db > 0) || std::fabs(db) < kTiny) {
      const double t = da / (da - db);
      const double x = a.offset + t * (b.offset - a.offset);
      return GroundPoint{x, edge + rise * (x - width)};
    }
    a = b;
    da = db;
  }
  return std::nullopt;
}

Line mirrored(const Line& l) {
  Line m;
  for (auto it = l.rbegin(); it != l.rend(); ++it) m.push_back({-it->offset, it->height});
  return m;
}

void add_point(Line& l, GroundPoint p) {
  if (l.empty() || std::fabs(l.back().offset - p.offset) > kTiny || std::fabs(l.back().height - p.height) > kTiny)
    l.push_back(p);
}

}  // namespace

bool planned_line(const hwydat::PLAN_SECTION& plan, const Line& ground, Line& line) {
  line.clear();
  const double left_edge = plan.height - plan.left_width * plan.left_fall / 100.0;
  const double right_edge = plan.height - plan.right_width * plan.right_fall / 100.0;
  const auto left = daylight(mirrored(ground), plan.left_width, left_edge, plan.cut_slope, plan.fill_slope);
  const auto right = daylight(ground, plan.right_width, right_edge, plan.cut_slope, plan.fill_slope);
  if (!left || !right) return false;
  add_point(line, {-left->offset, left->height});
  add_point(line, {-plan.left_width, left_edge});
  add_point(line, {0.0, plan.height});
  add_point(line, {plan.right_width, right_edge});
  add_point(line, *right);
  return true;
}

int16_t section_areas(const hwydat::PLAN_SECTION& plan, const Line& ground, SectionAreas& out) {
  out = SectionAreas{};
  if (ground.size() < 2) return kNoGround;
  if (!planned_line(plan, ground, out.plan)) return kNoDaylight;
  // Between every two neighbouring corners of either line the gap between
  // them is linear: a trapezoid, or two triangles where the lines cross.
  const double from = out.plan.front().offset, to = out.plan.back().offset;
  std::vector<double> xs;
  for (const Line* l : {&ground, static_cast<const Line*>(&out.plan)})
    for (const GroundPoint& p : *l)
      if (p.offset >= from && p.offset <= to) xs.push_back(p.offset);
  std::sort(xs.begin(), xs.end());
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    const double a = xs[i], b = xs[i + 1], w = b - a;
    if (w < kTiny) continue;
    const double mid = (a + b) / 2;
    const double da = *height_at(ground, a, mid) - *height_at(out.plan, a, mid);
    const double db = *height_at(ground, b, mid) - *height_at(out.plan, b, mid);
    if (da >= 0 && db >= 0) {
      out.cut += (da + db) / 2 * w;
    } else if (da <= 0 && db <= 0) {
      out.fill -= (da + db) / 2 * w;
    } else {
      const double x = w * da / (da - db);  // from a to the crossing
      const double first = da * x / 2, second = db * (w - x) / 2;
      (da > 0 ? out.cut : out.fill) += std::fabs(first);
      (db > 0 ? out.cut : out.fill) += std::fabs(second);
    }
  }
  return kDone;
}

}  // namespace evolcalc
