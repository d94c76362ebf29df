// The triangle-area calculation over the face reads of Y4APPKIT.
#include "y4sanmnc/y4sanmnc.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <vector>

#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/survey.h"

namespace {

constexpr int32_t kFaceKind = 204;
constexpr int32_t kFaceFigure = 37;

struct Vertex {
  int32_t point;  // figure-database point number
  double x, y;
};

struct State {
  bool started = false;
  bool have_conditions = false;
  uint8_t block24[24] = {};
  uint8_t block4[4] = {};
  std::vector<SANMEN_SAN_REC> triangles;
};

std::mutex g_mutex;
State g_state;

int32_t read_face(void* edb, const uint8_t* name, std::vector<Vertex>& out) {
  if (name == nullptr || name[0] == 0) return y4sanmnc::kUnknownParcel;
  int32_t jid = 0, fip = 0, oprc = -1;
  REP_INF_FM_ENM(edb, kFaceKind, kFaceFigure, name, &jid, &fip, &oprc);
  if (jid <= 0 || fip <= 0) return y4sanmnc::kUnknownParcel;
  int32_t face = fip;
  RDS_FDB_MENP(edb, &face);
  if (face == 0) return y4sanmnc::kTooFewPoints;
  for (;;) {
    int32_t point = 0;
    RDE_FDB_MENP(edb, &point);
    if (point == 0) break;
    if (point < 0) continue;
    if (int32_t(out.size()) == y4sanmnc::kMaxPoints) return y4sanmnc::kTooManyPoints;
    COD_REC c{};
    int32_t n = point;
    RD_FDB_PNT(edb, &n, &c);
    if (n <= 0) return y4sanmnc::kUnreadablePoint;
    const Vertex v{point, c.x, c.y};
    if (!out.empty() && out.back().x == v.x && out.back().y == v.y) continue;
    out.push_back(v);
  }
  while (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y)
    out.pop_back();
  return out.size() < 3 ? y4sanmnc::kTooFewPoints : 0;
}

// Coordinates about the first vertex, so that survey-sized values keep
// their decimals in the products.
struct Local {
  double x, y;
};

double cross(const Local& a, const Local& b, const Local& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the border of the triangle a, b, c turning counter-clockwise.
bool inside(const Local& a, const Local& b, const Local& c, const Local& p) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping; `tri` gets the corner indices, each triangle counter-
// clockwise in local coordinates. False when no ear is left.
bool clip(const std::vector<Local>& p, std::vector<int32_t> ring,
          std::vector<std::array<int32_t, 3>>& tri) {
  size_t at = 0;
  bool allow_straight = false;
  size_t tried = 0;
  while (ring.size() > 3) {
    const size_t m = ring.size();
    const int32_t ia = ring[(at + m - 1) % m], ib = ring[at], ic = ring[(at + 1) % m];
    const double turn = cross(p[ia], p[ib], p[ic]);
    bool ear = allow_straight ? turn >= 0 : turn > 0;
    for (size_t k = 0; ear && k < m; ++k) {
      const int32_t j = ring[k];
      if (j == ia || j == ib || j == ic) continue;
      if (inside(p[ia], p[ib], p[ic], p[j])) ear = false;
    }
    if (ear) {
      tri.push_back({ia, ib, ic});
      ring.erase(ring.begin() + std::ptrdiff_t(at));
      if (at >= ring.size()) at = 0;
      tried = 0;
      allow_straight = false;
      continue;
    }
    at = (at + 1) % m;
    if (++tried >= m) {
      if (allow_straight) return false;
      allow_straight = true;
      tried = 0;
    }
  }
  tri.push_back({ring[0], ring[1], ring[2]});
  return true;
}

int32_t compute(void* edb, const uint8_t* name, const uint8_t* block, bool rounded,
                std::vector<SANMEN_SAN_REC>& out) {
  std::vector<Vertex> v;
  if (const int32_t s = read_face(edb, name, v); s != 0) return s;
  const size_t n = v.size();
  std::vector<Local> p(n);
  double twice = 0;
  for (size_t i = 0; i < n; ++i) p[i] = Local{v[i].x - v[0].x, v[i].y - v[0].y};
  for (size_t i = 0; i < n; ++i) {
    const Local& a = p[i];
    const Local& b = p[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  if (twice == 0) return y4sanmnc::kNotSimple;
  // Clip a counter-clockwise ring; the boundary's own order is kept in the
  // vertex places of the results.
  std::vector<int32_t> ring(n);
  for (size_t i = 0; i < n; ++i) ring[i] = int32_t(twice > 0 ? i : n - 1 - i);
  std::vector<std::array<int32_t, 3>> tri;
  if (!clip(p, ring, tri)) return y4sanmnc::kNotSimple;

  for (size_t t = 0; t < tri.size(); ++t) {
    const int32_t* c = tri[t].data();
    // The longest side is the base: rotate the corners so that it runs
    // from corner 0 to corner 1.
    int32_t k = 0;
    double best = -1;
    for (int32_t s = 0; s < 3; ++s) {
      const Local& a = p[c[s]];
      const Local& b = p[c[(s + 1) % 3]];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (len > best) {
        best = len;
        k = s;
      }
    }
    SANMEN_SAN_REC r{};
    r.number = int32_t(t + 1);
    for (int32_t s = 0; s < 3; ++s) {
      const int32_t i = c[(k + s) % 3];
      r.corner[s] = v[size_t(i)].point;
      r.vertex[s] = i + 1;
      r.x[s] = v[size_t(i)].x;
      r.y[s] = v[size_t(i)].y;
    }
    const double area2 = std::fabs(cross(p[c[k]], p[c[(k + 1) % 3]], p[c[(k + 2) % 3]]));
    double base = best, height = best > 0 ? area2 / best : 0;
    if (rounded) {
      MAR_RTN(int8_t(block[2]), block[3], &base);
      MAR_RTN(int8_t(block[4]), block[5], &height);
    }
    r.base = base;
    r.height = height;
    r.area = area2 * 0.5;
    out.push_back(r);
  }
  return 0;
}

}  // namespace

extern "C" {

void STT_SANMEN_CAL() {
  std::lock_guard lock(g_mutex);
  g_state = State{};
  g_state.started = true;
}

void SET_SANMEN_CAL_JYO(const uint8_t* block24, const uint8_t* block4) {
  std::lock_guard lock(g_mutex);
  if (block24 != nullptr) {
    std::memcpy(g_state.block24, block24, sizeof g_state.block24);
    g_state.have_conditions = true;
  }
  if (block4 != nullptr) std::memcpy(g_state.block4, block4, sizeof g_state.block4);
}

void SANMEN_CAL(void* edb, const uint8_t* name, const uint8_t* block24, int32_t, int32_t* count,
                int32_t* status) {
  uint8_t block[24];
  bool rounded = false;
  {
    std::lock_guard lock(g_mutex);
    g_state.triangles.clear();
    if (!g_state.started) {
      if (count != nullptr) *count = 0;
      if (status != nullptr) *status = y4sanmnc::kNotStarted;
      return;
    }
    std::memcpy(block, block24 != nullptr ? block24 : g_state.block24, sizeof block);
    rounded = block24 != nullptr || g_state.have_conditions;
  }
  std::vector<SANMEN_SAN_REC> r;
  const int32_t s = compute(edb, name, block, rounded, r);
  std::lock_guard lock(g_mutex);
  if (s == 0 && g_state.started) g_state.triangles = std::move(r);
  if (count != nullptr) *count = int32_t(g_state.triangles.size());
  if (status != nullptr) *status = s;
}

void GET_SANMEN_CALRSLT_SAN(void*, int32_t triangle, SANMEN_SAN_REC* result, int32_t* status) {
  std::lock_guard lock(g_mutex);
  if (triangle < 1 || size_t(triangle) > g_state.triangles.size()) {
    *status = y4sanmnc::kNoResult;
    return;
  }
  std::memcpy(result, &g_state.triangles[size_t(triangle - 1)], sizeof *result);
  *status = 0;
}

void END_SANMEN_CAL() {
  std::lock_guard lock(g_mutex);
  g_state = State{};
}

}  // extern "C"
