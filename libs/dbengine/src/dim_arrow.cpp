// Hit test of the arrow heads of dimensions: the heads are rebuilt from the
// arrow attribute by the arrow-head library and each part is tested as a
// pick shape. Nothing is drawn.
#include <cmath>

#include "engine.h"
#include "pick.h"
#include "y4shaped/y4shaped.h"

namespace dbeng {

namespace {

constexpr double kRadiusMin = 1e-5;

}  // namespace

bool Engine::vo_dim_arrow_hit(const PickRegion& r, const uint8_t part[50], int16_t arrow_attr) {
  if (!vo_.detail_tens) return false;
  int16_t k[2], pos[2];
  double size[2];
  atr_get_arrow(arrow_attr, k, pos, size);
  auto signed_kinds = [&](int16_t out[2]) {
    out[0] = int16_t(pos[0] == 2 ? -k[0] : k[0]);
    out[1] = int16_t(pos[1] == 1 ? -k[1] : k[1]);
  };
  int16_t sk[2];
  signed_kinds(sk);
  double angle[2] = {vo_arrow_angle_get(k[0]), vo_arrow_angle_get(k[1])};
  double v[6];
  for (int i = 0; i < 6; ++i) v[i] = qor::ld_f64(part + 2 + 8 * i);
  int kind = qor::ld_i16(part) % 50;

  // the head lines and tips: a straight dimension's two ends, or an arc's
  double line[2][4], tip[2][2];
  if (kind == 12) {
    double cx, cy, R;
    circle_through_3(v, cx, cy, R);
    const int turn = turn_of(v[0], v[1], v[2], v[3], v[4], v[5]);
    if (turn != 0 && R > kRadiusMin) {
      double a[2] = {angle_of(v[0] - cx, v[1] - cy), angle_of(v[4] - cx, v[5] - cy)};
      if (turn < 0) {
        // clockwise: the angles and the attribute's ends exchanged
        std::swap(a[0], a[1]);
        std::swap(k[0], k[1]);
        std::swap(pos[0], pos[1]);
        std::swap(size[0], size[1]);
        signed_kinds(sk);
        angle[0] = vo_arrow_angle_get(k[0]);
        angle[1] = vo_arrow_angle_get(k[1]);
      }
      for (int i = 0; i < 2; ++i) {
        const double dx = R * std::cos(a[i]), dy = R * std::sin(a[i]);
        tip[i][0] = cx + dx;
        tip[i][1] = cy + dy;
        line[i][0] = tip[i][0];
        line[i][1] = tip[i][1];
        line[i][2] = tip[i][0] + dy;
        line[i][3] = tip[i][1] - dx;
        sk[i] = int16_t(-sk[i]);
      }
    } else {
      kind = 11;
      v[2] = v[4];
      v[3] = v[5];
    }
  }
  if (kind == 11) {
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 4; ++j) line[i][j] = v[j];
      tip[i][0] = v[2 * i];
      tip[i][1] = v[2 * i + 1];
    }
  } else if (kind != 12) {
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    int32_t n = 0;
    uint8_t parts[kArrowMaxParts * kArrowPartSize];
    ARROW_MAKE_DIMARROW(line[i][0], line[i][1], line[i][2], line[i][3], sk[i], size[i], angle[i], tip[i][0],
                        tip[i][1], &n, parts);
    for (int32_t j = 0; j < n && j < kArrowMaxParts; ++j) {
      const uint8_t* p = parts + j * kArrowPartSize;
      PickShape s;
      s.code = int16_t(std::abs(qor::ld_i16(p)));
      for (int m = 0; m < 6; ++m) s.v[m] = qor::ld_f64(p + 2 + 8 * m);
      if (pick_shape_hit(r, s)) return true;
    }
  }
  return false;
}

}  // namespace dbeng
