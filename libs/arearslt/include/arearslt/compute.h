// The two computations of the area-results table over one parcel's ring of
// boundary points, as the sheets hold it (row 1 the first point, the
// closing rows added here when the sheet lacks them): by double meridian
// distance (M6253CAL) and by latitudes and departures with the coordinate
// method (M6252CAL). Rows are numbered from 1; entry 0 of every vector is
// unused. Angles and directions are radians.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace arearslt {

// A parcel has at most this many distinct boundary points: the work tables
// hold 2002 rows, room for the closing rows.
inline constexpr int32_t kMaxPoints = 2000;
inline constexpr int32_t kMaxRows = 2002;

// Page 3 of the calculation conditions as these computations use it.
struct CalcConditions {
  uint8_t coord_flag = 0;      // item 2: round the read coordinates when 1
  int32_t coord_digits = 3;
  uint8_t coord_method = 1;
  int32_t angle_digits = 0;    // item 3
  uint8_t angle_method = 1;
  int32_t length_digits = 3;   // item 4
  uint8_t length_method = 1;
  uint8_t double_area_method = 1;  // item 11: its method rounds the row products
};

// One row of the boundary table as read: the point entity name (code page
// 932), X, Y and the figure-database number of the point (0 unknown).
struct RingRow {
  std::string name;
  double x = 0.0;
  double y = 0.0;
  int32_t number = 0;
};

// Stored side length and direction of a point pair (the side-length DB);
// false when the pair is not stored. A value below -399 was not observed.
using SideLookup = std::function<bool(int32_t from, int32_t to, double* length,
                                      double* direction)>;

struct SideRow {
  double dx = 0.0, dy = 0.0;      // latitude and departure of the incoming side
  double dmd = 0.0, product = 0.0;
  double d = 0.0, d_product = 0.0;  // coordinate method: X(next) - X(previous), × Y
  double length = 0.0, direction = 0.0, angle = 0.0;
};

struct AreaTable {
  bool refused = false;  // more than kMaxPoints points: nothing computed
  int32_t appended = 0;  // closing rows added to `rows`
  int32_t last = 0;      // last row carrying a side (n, or m for the coordinate method)
  std::vector<SideRow> sides;  // 1 .. rows.size() - 1
  double perimeter = 0.0;
  double angle_sum = 0.0;
};

// Distinct boundary points of a ring: the rows with a name, less a last row
// repeating the first point.
int32_t ring_points(const std::vector<RingRow>& rows);

// Double meridian distance. `rows` holds rows 1 .. n (entry 0 unused); a
// closing row copying row 1 is appended when row n names another point.
// Coordinates are rounded in place as the table is computed.
AreaTable dmd_compute(std::vector<RingRow>& rows, const CalcConditions& c,
                      const SideLookup& lookup);

// Latitudes and departures. `rows` holds records 1 .. capacity (empty names
// past the last point); the ring is closed to end with the first and the
// second point, so that rows 2 .. m carry one row per boundary point. The
// sides take the coordinates as read (rounded only when the condition's flag
// is 1); the rows come back rounded by the coordinate condition.
AreaTable ld_compute(std::vector<RingRow>& rows, const CalcConditions& c,
                     const SideLookup& lookup);

// Rounds the fraction of a value only: half up to `first` digits, then by
// `method` to `second` digits.
void SUPER_MARUME_RUTIN(double* value, int32_t first, int32_t second, uint8_t method);

}  // namespace arearslt
