// A traverse network built in memory for the adjustment tests: true
// coordinates of the points, routes as point lists, observations (angles,
// sides) derived from the truth with optional disturbances, and the point
// and route tables filled as the route reader fills them. The route reader
// of the fixture hands the stations to the adjustment.
#pragma once

#include <cmath>
#include <vector>

#include "trnetadj/adjust.h"
#include "trnetadj/input.h"
#include "survcalc/constants.h"

namespace netfix {

using trnet::g;

struct Pt {
  double x, y;
};

inline double norm(double a) {
  a = std::fmod(a, survcalc::kTwoPi);
  if (a < 0) a += survcalc::kTwoPi;
  return a;
}
inline double dir(Pt a, Pt b) { return norm(std::atan2(b.y - a.y, b.x - a.x)); }
inline double dist(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }

struct Node {
  Pt at, ref;  // position and reference point of the unified direction
  bool given;
};

struct Route {
  int from, to;           // node numbers (0-based)
  std::vector<Pt> mids;   // points between start and end
  bool closing = true;    // closing angle observed at the end
};

// Stations of every route, 1-based per route (index 0 unused).
inline std::vector<std::vector<trnet::ROUTE_STATION>>& stations() {
  static std::vector<std::vector<trnet::ROUTE_STATION>> s;
  return s;
}

inline void reader(trnet::NET_ROUTE* hdr, trnet::ROUTE_STATION* st, trnet::DIR_SPEC* spec,
                   int32_t r, int32_t* status) {
  (void)spec;
  if (r < 1 || size_t(r) > stations().size()) {
    *status = 1;
    return;
  }
  const auto& s = stations()[size_t(r - 1)];
  for (size_t i = 1; i < s.size(); ++i) st[i] = s[i];
  *hdr = g.rt[r];
  *status = 0;
}

struct Network {
  std::vector<Node> nodes;  // given nodes first
  std::vector<Route> routes;
  // Disturbances: per route, seconds added to each angle and metres to
  // each side (same for all stations of the route, sign alternating).
  std::vector<double> angle_noise, side_noise;

  // Point-table index of node i: given nodes in order, then junctions.
  int index(int i) const { return i + 1; }
  int given_count() const {
    int n = 0;
    for (const Node& nd : nodes) n += nd.given ? 1 : 0;
    return n;
  }

  // Fills the program tables and the fixture's stations.
  void load() const {
    trnet::reset_state();
    g.calc_kind = trnet::kNetwork;
    stations().clear();
    g.G = given_count();
    g.K = int32_t(nodes.size()) - g.G;
    for (size_t i = 0; i < nodes.size(); ++i) {
      trnet::NET_POINT& p = g.pt[i + 1];
      p.number = int32_t(i + 1);
      p.seq = int16_t(i + 1);
      p.state = nodes[i].given ? trnet::kGiven : trnet::kJunctionOpen;
      if (nodes[i].given) {
        p.appr[0] = dir(nodes[i].at, nodes[i].ref);
        p.appr[1] = nodes[i].at.x;
        p.appr[2] = nodes[i].at.y;
      }
    }
    g.R = int32_t(routes.size());
    for (size_t r = 0; r < routes.size(); ++r) {
      const Route& rs = routes[r];
      std::vector<Pt> pts{nodes[size_t(rs.from)].ref, nodes[size_t(rs.from)].at};
      pts.insert(pts.end(), rs.mids.begin(), rs.mids.end());
      pts.push_back(nodes[size_t(rs.to)].at);
      pts.push_back(rs.closing ? nodes[size_t(rs.to)].ref : pts[pts.size() - 2]);
      const int32_t m = int32_t(pts.size());
      std::vector<trnet::ROUTE_STATION> st(size_t(m) + 1);
      const double an = r < angle_noise.size() ? angle_noise[r] : 0.0;
      const double sn = r < side_noise.size() ? side_noise[r] : 0.0;
      double length = 0.0, shortest = 999999.0;
      for (int32_t i = 1; i <= m; ++i) {
        trnet::ROUTE_STATION& s = st[size_t(i)];
        s.number = 1000 * int32_t(r + 1) + i;
        if (i < 3) continue;
        const Pt a = pts[size_t(i - 3)], b = pts[size_t(i - 2)], c = pts[size_t(i - 1)];
        const double sign = (i % 2 == 0) ? 1.0 : -1.0;
        s.angle = (i == m && !rs.closing)
                      ? 0.0
                      : norm(dir(b, c) - dir(b, a) + sign * an / survcalc::kRhoSeconds);
        if (i < m) {
          s.dist = dist(b, c) + sign * sn;
          length += s.dist;
          if (s.dist > 0 && s.dist < shortest) shortest = s.dist;
        }
      }
      trnet::NET_ROUTE& rt = g.rt[r + 1];
      rt.start = index(rs.from);
      rt.end = index(rs.to);
      rt.m = m;
      rt.n = rs.closing ? m - 2 : m - 3;
      rt.length = length;
      rt.shortest = shortest;
      rt.a = -1.0;
      rt.b = 1.0;
      double change = 0.0;
      trnet::CALDA(&rt, st.data(), &change);
      rt.dirchange = change;
      stations().push_back(st);
    }
  }
};

// A side of a route of `n` equal legs bending gently from a to b.
inline std::vector<Pt> legs(Pt a, Pt b, int n, double bend) {
  std::vector<Pt> out;
  for (int i = 1; i < n; ++i) {
    const double t = double(i) / n;
    const double ox = -(b.y - a.y), oy = b.x - a.x;
    const double w = bend * std::sin(t * survcalc::kPi);
    out.push_back({a.x + t * (b.x - a.x) + w * ox, a.y + t * (b.y - a.y) + w * oy});
  }
  return out;
}

}  // namespace netfix
