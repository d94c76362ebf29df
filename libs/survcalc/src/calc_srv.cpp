// Distance and direction between two named points (module CALC_SRV) in its
// traverse, radial and network builds.
#include <cstdint>
#include <initializer_list>

#include "survcalc/angle_print.h"
#include "survcalc/zones.h"
#include "y4appkit/blocks.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/records.h"
#include "y4appkit/side_tables.h"
#include "y4appkit/survey.h"
#include "zone_const.h"

namespace {

// Finds the distance and direction between two named points, with one shared routine behind the
// three exported entries. The points come from the entity database, and the plane line between
// them may be reduced to the ellipsoid of the zone. In the traverse and radial builds a stored
// side then replaces the computed values, and rounding comes last. STT_LRDB and END_LRDB enclose
// the work whether or not the points are found.
constexpr int32_t kPointKind = 101;

enum class Build { Traverse, Radial, Network };

struct Point {
  int32_t id = 0;
  double x = 0, y = 0;
};

// Resolves the name first and reads the coordinates through the fip that the lookup returns. When
// jid or fip comes back 0 the result is false and *p keeps its old values; oprc is not examined.
bool find_point(uint8_t* edb, const uint8_t* name, Point* p) {
  int32_t jid = 0, fk = 0, fip = 0, oprc = -1;
  RDA_INF_FM_ENM(edb, kPointKind, name, &jid, &fk, &fip, &oprc);
  if (jid == 0 || fip == 0) return false;
  COD_REC rec{};
  RD_FDB_PNT(edb, &fip, &rec);
  p->id = jid;
  p->x = rec.x;
  p->y = rec.y;
  return true;
}

struct Rounding {
  bool coords;  // round the coordinates
  int32_t digits;
  uint8_t method;
};

bool calc(Build build, int32_t zone, const uint8_t* name_a, const uint8_t* name_b,
          const Rounding& coord, int32_t angle_digits, uint8_t angle_method, double* distance,
          double* direction) {
  STT_LRDB();
  *distance = 0;
  *direction = 0;
  uint8_t edb[1536];
  GET_EBD(edb);
  Point a, b;
  // The second lookup is skipped when the first fails. With either point missing, distance and
  // direction stay at 0 and the result is false.
  bool found = find_point(edb, name_a, &a) && find_point(edb, name_b, &b);
  if (found) {
    FASTMTRX();
    if (coord.coords)
      for (double* v : {&a.x, &a.y, &b.x, &b.y}) MAR_RTN(coord.digits, coord.method, v);
    double s = 0, t = 0;
    LARECSUB(&a.x, &a.y, &b.x, &b.y, &s, &t);
    const survcalc::Ellipsoid& e = build == Build::Network ? survcalc::kGrs80 : survcalc::kBessel;
    double phi0 = 0, lambda0 = 0, r0 = 0;
    // Zones outside 1 to 19 are not an error: the plain plane values are used for them, as they
    // are for the traverse build in any zone.
    const bool reduce = build != Build::Traverse && zone >= 1 && zone <= 19;
    // On this path a line of 0.00001 or shorter keeps the zeros set at the start, since no
    // direction can be reduced for it.
    if (reduce) {
      // CONST_SET.
      if (s > 0.00001 && survcalc::zone_origin(zone, e, &phi0, &lambda0, &r0))
        survcalc::reduce_line(r0, a.x, a.y, b.x, b.y, s, t, distance, direction);
    } else {
      *distance = s;
      *direction = t;
    }
    if (build != Build::Network) {
      // A stored side: the traverse build takes values above -399, the
      // radial build -399 as well.
      const auto stored = [build](double v) {
        return build == Build::Traverse ? v > -399.0 : v >= -399.0;
      };
      // Both start below the two limits, so a value that GET_LRDB leaves alone cannot displace the
      // computed one.
      double len = -400, dir = -400;
      if (GET_LRDB(a.id, b.id, &len, &dir)) {
        // Length and direction are judged separately: a side with a stored length of 25.5 and a
        // direction of -400 replaces only the distance.
        if (stored(len)) *distance = len;
        if (stored(dir)) *direction = dir;
      }
    }
    // The radial build has no branch here, so its direction leaves without rounding and the angle
    // settings its entry passes have no effect.
    if (build == Build::Traverse)
      ANG_MAR(angle_digits, angle_method, direction);
    else if (build == Build::Network)
      ANG_MAR(0, 1, direction);
    MAR_RTN(3, 1, distance);
  }
  END_LRDB();
  return found;
}

}  // namespace

extern "C" {

bool CALC_ALL_ANGLE(int32_t zone, int32_t unused, const uint8_t* name_a, const uint8_t* name_b,
                    uint8_t coord_flag, int32_t coord_digits, uint8_t coord_method,
                    int32_t angle_digits, uint8_t angle_method, int32_t distance_digits,
                    uint8_t distance_method, double* distance, double* direction) {
  return calc(Build::Traverse, zone, name_a, name_b, {coord_flag == 1, coord_digits, coord_method},
              angle_digits, angle_method, distance, direction);
}

bool CALC_ALL_ANGLE_RDL(int32_t zone, int32_t unused, const uint8_t* name_a,
                        const uint8_t* name_b, uint8_t coord_flag, int32_t coord_digits,
                        uint8_t coord_method, int32_t unused2, int32_t unused3, double* distance,
                        double* direction) {
  return calc(Build::Radial, zone, name_a, name_b, {coord_flag == 1, coord_digits, coord_method},
              0, 1, distance, direction);
}

bool CALC_ALL_ANGLE_NET(int32_t zone, int32_t unused, const uint8_t* name_a,
                        const uint8_t* name_b, uint8_t unused_flag, int32_t coord_digits,
                        uint8_t coord_method, int32_t unused2, int32_t unused3,
                        double* distance, double* direction) {
  // The zone alone switches coordinate rounding on here. As -1 lies outside 1 to 19, rounded
  // coordinates are never reduced in this build.
  return calc(Build::Network, zone, name_a, name_b, {zone == -1, coord_digits, coord_method}, 0,
              1, distance, direction);
}

}  // extern "C"
