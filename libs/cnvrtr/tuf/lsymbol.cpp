// A line drawn with a line symbol: the symbol's pieces laid along the line
// at every step from its start, cut where the line ends, in a set block of
// their own after the line itself as an auxiliary base line.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cnvgeom/cnvgeom.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "symbseat/lsymseat.h"
#include "tuf/figure_parts.h"
#include "tuf/figures.h"
#include "tuf/format.h"
#include "tuf/settings.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr {

namespace {

using tuf::Record;

constexpr double kTol = 0.00001;

// The line's frame: x along the line from its start, y across it.
struct Frame {
  double x0, y0, c, s, len;
  tuf::Pt out(double x, double y) const { return {x0 + x * c - y * s, y0 + x * s + y * c}; }
};

void FILEOUTHEAD(const std::string& name) { Record(tuf::SETS).num(2).text(name).write(); }

void FILEOUTBPOLY(double xs, double ys, double xe, double ye) {
  tuf::write_line(tuf::BPOLYS);
  tuf::write_line(tuf::real5(xs) + "," + tuf::real5(ys));
  tuf::write_line(tuf::real5(xe) + "," + tuf::real5(ye));
  tuf::write_line(tuf::BPOLYE);
}

void FILEOUTFOOT() { tuf::write_line(tuf::SETE); }

void FILEOUTPOINT(const Frame& fr, double x, double y) {
  if (x >= fr.len) return;
  const tuf::Pt p = fr.out(x, y);
  Record(tuf::DOWN).pt(p.x, p.y).write();
}

void FILEOUTLINE(const Frame& fr, double xs, double ys, double xe, double ye) {
  FILEOUTLNO();
  const double L = fr.len;
  if (xs >= L && xe >= L) return;
  if ((xs >= L) != (xe >= L)) {
    const double t = (L - xs) / (xe - xs);
    if (t > kTol && t < 1.0 - kTol) {
      const double yc = ys + (ye - ys) * t;
      if (xs >= L) {
        xs = L;
        ys = yc;
      } else {
        xe = L;
        ye = yc;
      }
    }
  }
  const tuf::Pt a = fr.out(xs, ys), b = fr.out(xe, ye);
  Record(tuf::LINE).pt(a.x, a.y).pt(b.x, b.y).write();
}

void arc_out(const Frame& fr, double cx, double cy, double r, double a0, double a1) {
  const double am = (a0 + a1) / 2;
  const tuf::Pt s = fr.out(cx + r * std::cos(a0), cy + r * std::sin(a0));
  const tuf::Pt m = fr.out(cx + r * std::cos(am), cy + r * std::sin(am));
  const tuf::Pt e = fr.out(cx + r * std::cos(a1), cy + r * std::sin(a1));
  Record(tuf::ARC).pt(s.x, s.y).pt(m.x, m.y).pt(e.x, e.y).write();
}

void FILEOUTARCH(const Frame& fr, double xs, double ys, double xt, double yt, double xe, double ye) {
  FILEOUTLNO();
  const double L = fr.len;
  double cx = 0, cy = 0;
  bool found = false;
  cnvgeom::A_CENTER(xs, ys, xt, yt, xe, ye, cx, cy, found);
  if (!found) return;
  const double r = std::hypot(xs - cx, ys - cy);
  if (r <= kTol || cx - r >= L) return;
  // Counter-clockwise from a0 to a1.
  double a0 = cnvgeom::ATAN(xs - cx, ys - cy);
  double a1 = cnvgeom::ATAN(xe - cx, ye - cy);
  if (cnvgeom::TRI_SIGN(xs, ys, xt, yt, xe, ye) < 0) std::swap(a0, a1);
  while (a1 < a0) a1 += cnvgeom::kGeoTwoPi;
  std::vector<double> cuts;
  if (std::fabs(L - cx) < r) {
    const double c = std::acos((L - cx) / r);
    for (double a : {c, cnvgeom::kGeoTwoPi - c}) {
      while (a <= a0) a += cnvgeom::kGeoTwoPi;
      while (a - cnvgeom::kGeoTwoPi > a0) a -= cnvgeom::kGeoTwoPi;
      if (a > a0 && a < a1) cuts.push_back(a);
    }
  }
  if (cuts.empty()) {
    const double am = (a0 + a1) / 2;
    if (cx + r * std::cos(am) >= L) return;
    const tuf::Pt s = fr.out(xs, ys), m = fr.out(xt, yt), e = fr.out(xe, ye);
    Record(tuf::ARC).pt(s.x, s.y).pt(m.x, m.y).pt(e.x, e.y).write();
    return;
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<double> bounds{a0};
  bounds.insert(bounds.end(), cuts.begin(), cuts.end());
  bounds.push_back(a1);
  for (size_t i = 1; i < bounds.size(); ++i) {
    const double p0 = bounds[i - 1], p1 = bounds[i];
    if (p1 - p0 <= kTol) continue;
    if (cx + r * std::cos((p0 + p1) / 2) >= L) continue;
    arc_out(fr, cx, cy, r, p0, p1);
  }
}

void FILEOUTCIRC(const Frame& fr, double cx, double cy, double r) {
  FILEOUTLNO();
  const double L = fr.len;
  if (r <= kTol || cx - r >= L) return;
  const double c = std::fabs(L - cx) < r ? std::acos((L - cx) / r) : 0.0;
  if (cx + r <= L || 2 * c <= kTol) {
    const tuf::Pt p = fr.out(cx, cy);
    Record(tuf::CIR).pt(p.x, p.y).r5(r).write();
    return;
  }
  // From the upper crossing through the point nearest the line's start to
  // the lower one.
  arc_out(fr, cx, cy, r, c, cnvgeom::kGeoTwoPi - c);
}

}  // namespace

void ENHEXCHANGELSYMBOLSETWRITE(int16_t /*vfno*/, const uint8_t* line_head, uint8_t* dbcb) {
  using qor::ld_f64;
  int16_t pen = 0, kind = 0;
  double a = 0, b = 0, c = 0;
  GET_ATT_LINE(dbcb, qor::ld_i16(line_head + 6), &pen, &kind, &a, &b, &c);
  SEAT_CURSOR sheet{};
  const qor::PStr sheet_name("********");
  LSYMSEAT(&sheet, sheet_name.raw(), 0);
  qor::PStr name;
  double step = 0, height = 0;
  int16_t count = 0, err = 1;
  LSYMSEATFOUND(&sheet, static_cast<int16_t>(std::abs(kind)), name.raw(), &step, &height, &count, &err);
  if (err != 0) {
    LSYMSEATEND(&sheet);
    return;
  }
  const double xs = ld_f64(line_head + 8), ys = ld_f64(line_head + 16);
  const double xe = ld_f64(line_head + 24), ye = ld_f64(line_head + 32);
  FILEOUTHEAD(name.str());
  FILEOUTBPOLY(xs, ys, xe, ye);
  FILEOUTPEN(dbcb, pen);
  const double angle = cnvgeom::ATAN(xe - xs, ye - ys);
  const Frame fr{xs, ys, std::cos(angle), std::sin(angle), std::hypot(xe - xs, ye - ys)};
  for (int16_t i = 0; i < count; ++i) {
    PRM_REC p{};
    LSYMSEATGETPRM(&sheet, &p);
    float pv[6];
    std::memcpy(pv, reinterpret_cast<const uint8_t*>(&p) + 2, sizeof pv);
    double v[6];
    for (int k = 0; k < 6; ++k) v[k] = pv[k];
    // A sheet step of zero would never leave the first copy: one copy.
    for (int64_t k = 0; std::isfinite(fr.len) && double(k) * step < fr.len; ++k) {
      const double off = double(k) * step;
      switch (p.prm_kind) {
        case 1:
          FILEOUTPOINT(fr, v[0] + off, v[1]);
          break;
        case 2:
          FILEOUTLINE(fr, v[0] + off, v[1], v[2] + off, v[3]);
          break;
        case 3:
          FILEOUTARCH(fr, v[0] + off, v[1], v[2] + off, v[3], v[4] + off, v[5]);
          break;
        case 4:
          FILEOUTCIRC(fr, v[0] + off, v[1], v[2]);
          break;
        default:
          break;
      }
      if (step <= kTol) break;
    }
  }
  FILEOUTFOOT();
  LSYMSEATEND(&sheet);
}

}  // namespace cnvrtr
