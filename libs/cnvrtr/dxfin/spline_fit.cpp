/*
 * Builds contour vertices from the point buffer. Equal neighbours are first deleted from the
 * buffer itself, then the points pass through the drawing transform and each vertex gets a
 * direction estimated from its surroundings. Tangents given with the entity take the place of the
 * estimates at the ends. The finished vertices are written one record at a time.
 */
#include "dxfin/drawcalls.h"
#include "dxfin/spline_fit.h"

#include <cmath>

#include "cnvgeom/cnvgeom.h"
#include "core/elemwrite.h"
#include "dxfin/params.h"
#include "dxfin/transform.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::dxfin {
namespace {

struct P {
  double x, y, bulge;
};

// The index is 1-based. Only the position is transformed; the bulge is passed on as stored.
P drawing_point(uint8_t* dbcb, int32_t i) {
  dxf_point_rec r{};
  POLY_POINT_BUFFER_GET(i, &r);
  double x = r.X, y = r.y;
  COORD_TRANS_POINT(dbcb, x, y);
  return {x, y, r.bulige};
}

void del_same_point() {
  int32_t i = 1;
  while (i < POLY_POINT_BUFFER_MAX()) {
    dxf_point_rec a{}, b{};
    POLY_POINT_BUFFER_GET(i, &a);
    POLY_POINT_BUFFER_GET(i + 1, &b);
    // A run of equal points shrinks to its first, because i moves on only when the next point
    // differs. The tolerance applies to buffer coordinates, before the drawing transform.
    if (std::fabs(a.X - b.X) < 1e-5 && std::fabs(a.y - b.y) < 1e-5) {
      POLY_POINT_BUFFER_DEL(i + 1);
    } else {
      ++i;
    }
  }
}

}  // namespace

double SPLINE_ANGLE_CALC(int32_t seflg, double xs, double ys, double xt, double yt, double xe, double ye) {
  const double pi = cnvgeom::kGeoPi, two_pi = cnvgeom::kGeoTwoPi;
  const double lu = std::hypot(xs - xt, ys - yt), lv = std::hypot(xe - xt, ye - yt);
  // A side of zero length gives a zero vector instead of a division by zero.
  const double ux = lu > 0 ? (xs - xt) / lu : 0, uy = lu > 0 ? (ys - yt) / lu : 0;
  const double vx = lv > 0 ? (xe - xt) / lv : 0, vy = lv > 0 ? (ye - yt) / lv : 0;
  const double c = ux * vx + uy * vy;
  // Rounding can push |c| just above 1, which would make the root NaN. Within about 0.26 degrees
  // of straight or folded back the sine counts as 0.
  const double s = 1.0 - std::fabs(c) <= 1e-5 ? 0.0 : std::sqrt(1.0 - c * c);
  // Angle at T between the sides to S and E: 180 degrees for three points in a line, 90 for a
  // square corner.
  const double kaku = cnvgeom::GM_ATN2(s, c);
  double ang = 0.0;
  if (seflg == 1) {
    const int32_t side = cnvgeom::GM_PLOP(xs, ys, xe, ye, xt, yt);
    cnvgeom::GM_LANG(xs, ys, xt, yt, ang);
    ang += side * kaku / 2.0;
  } else if (seflg == 2) {
    // Three points in a line (side 0) go on in the direction S -> T; the
    // half turn of either side gives it, none would turn back.
    int32_t side = cnvgeom::GM_PLOP(xs, ys, xe, ye, xt, yt);
    if (side == 0) side = 1;
    cnvgeom::GM_LANG(xt, yt, xs, ys, ang);
    // For (0,0), (1,0), (2,0) the direction T to S is pi; adding half of 2 pi gives 2 pi, which is
    // the direction S to T.
    ang += side * (pi + kaku) / 2.0;
  } else {
    const int32_t side = cnvgeom::GM_PLOP(xe, ye, xs, ys, xt, yt);
    cnvgeom::GM_LANG(xt, yt, xe, ye, ang);
    ang += side * kaku / 2.0;
  }
  // An infinite angle would keep the reducing loop below running forever.
  if (!std::isfinite(ang)) return ang;
  while (ang > two_pi) ang -= two_pi;
  while (ang < -1e-5) ang += two_pi;
  return ang;
}

std::vector<conta_point_rec> spline_fit_vertices(uint8_t* dbcb, bool spl_closed) {
  std::vector<conta_point_rec> out;
  del_same_point();
  const int32_t m = POLY_POINT_BUFFER_MAX();
  double angs = 0.0, ange = 0.0;
  if (m > 2) {
    const P a = drawing_point(dbcb, 1), b = drawing_point(dbcb, 2), c = drawing_point(dbcb, 3);
    // Without a bulge at the second point, the start takes the direction estimated at that second
    // point; the end does the same with the last but one.
    angs = SPLINE_ANGLE_CALC(std::fabs(b.bulge) > 1e-5 ? 1 : 2, a.x, a.y, b.x, b.y, c.x, c.y);
    const P d = drawing_point(dbcb, m - 2), e = drawing_point(dbcb, m - 1), f = drawing_point(dbcb, m);
    ange = SPLINE_ANGLE_CALC(std::fabs(e.bulge) > 1e-5 ? 3 : 2, d.x, d.y, e.x, e.y, f.x, f.y);
  }
  bool sp_flg = false;
  double sp_sang = 0.0, sp_eang = 0.0;
  PARAM_SPLINE_GET(&sp_flg, &sp_sang, &sp_eang);

  int32_t n = m;
  bool closed = spl_closed;
  if (n > 0) {
    const P first = drawing_point(dbcb, 1), last = drawing_point(dbcb, n);
    // A repeated closing point leaves the count, so that it does not become a neighbour of its own
    // double.
    if (cnvgeom::GSAM_PNT(first.x, first.y, last.x, last.y)) {
      --n;
      closed = true;
    }
  }
  if (n > 2) {
    P prev = drawing_point(dbcb, n), cur = drawing_point(dbcb, 1);
    double ang_start = 0.0;
    for (int32_t c = 1; c <= n; ++c) {
      // The index wraps round: with n = 4, point 4 is followed by point 1, just as prev starts at
      // point 4.
      const P next = drawing_point(dbcb, c % n + 1);
      double dang = SPLINE_ANGLE_CALC(2, prev.x, prev.y, cur.x, cur.y, next.x, next.y);
      if (c == 1) {
        ang_start = dang;
        if (sp_flg) {
          dang = sp_sang;
        } else if (!closed) {
          dang = angs;
        }
      }
      if (c == n && !closed) dang = sp_flg ? sp_eang : ange;
      const float len = (!closed && c == n) ? 0.0f : static_cast<float>(std::hypot(next.x - cur.x, next.y - cur.y));
      out.push_back(conta_point_rec{cur.x, cur.y, dang, len, len});
      prev = cur;
      cur = next;
    }
    if (closed) {
      const P first = drawing_point(dbcb, 1);
      // The closing vertex repeats the first one with the same direction, so four points of a
      // closed curve give five vertices.
      out.push_back(conta_point_rec{first.x, first.y, sp_flg ? sp_sang : ang_start, 0.0f, 0.0f});
    }
  } else if (n == 2 && sp_flg) {
    // Two points give no estimate, so both directions have to come from the given tangents.
    const P a = drawing_point(dbcb, 1), b = drawing_point(dbcb, 2);
    const float len = static_cast<float>(std::hypot(b.x - a.x, b.y - a.y));
    out.push_back(conta_point_rec{a.x, a.y, sp_sang, len, len});
    out.push_back(conta_point_rec{b.x, b.y, sp_eang, 0.0f, 0.0f});
  }
  return out;
}

void SPLINE_PRIMITIVE_DBPUT(uint8_t* dbcb, bool spl_closed) {
  for (const conta_point_rec& v : spline_fit_vertices(dbcb, spl_closed)) {
    draw::put(dbcb, &v, static_cast<int16_t>(sizeof v));
  }
}

}  // namespace cnvrtr::dxfin
