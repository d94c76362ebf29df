// CRDCHECK, the coordinate check of one traverse route: the modules of the
// program and what they hand each other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shtdbmgr/records.h"
#include "survchk/hensin.h"
#include "survchk/yoten.h"

namespace crdcheck {

inline constexpr int32_t kNames = 200;        // point names of the route
inline constexpr int32_t kEntries = 201;      // coordinate and observation entries
inline constexpr int32_t kNewPoints = kEntries - 3;
inline constexpr int32_t kEccentric = 100;

// The route as the input work sheet gives it (items 1 to 13, 24 to 27).
struct RouteHeader {
  std::string route;       // item 1, normalised (kind 41)
  uint8_t class_code = 0;  // item 2
  std::string start;       // 3
  std::string back;        // 4: the start point when there is no back-sight
  double start_direction = 0;  // 5, radians
  uint8_t start_source = 0;    // 6: 1 computes it from the coordinates
  std::string closing;     // 7
  std::string attach;      // 9: the closing point when there is no closing direction
  double closing_direction = 0;  // 10, radians
  uint8_t closing_source = 0;    // 11
  int16_t n = 0;           // new points
  int16_t sources[4] = {1, 1, 1, 1};  // coordinates of start, back-sight, closing, attach
};

struct CoordEntry {
  double direction = 0, x = 0, y = 0;  // direction of the leg arriving at the point
};
struct ObsEntry {
  double angle = 0, distance = 0;  // angle at the point, distance of the leg arriving
};

// Everything of one route: the header, the point names (item 14, from
// index 1), the coordinate entries 0 .. n + 2, the observation entries
// 0 .. n + 1.
struct Route {
  RouteHeader head;
  std::vector<std::string> names;  // names[0] unused
  std::vector<CoordEntry> coords;
  std::vector<ObsEntry> obs;
};

// The direction record: by the results table, by the approximate
// computation, correction, approximate start direction, correction,
// corrected start direction.
struct DirectionRecord {
  double values[6] = {};
};
// Direction closure and tolerance, ΔX, ΔY, position closure and tolerance.
struct ClosureRecord {
  double direction = 0, direction_limit = 0, dx = 0, dy = 0, position = 0, position_limit = 0;
};

// The conditions of page 5 the modules use: item 2 the zone, 3 the
// coordinate rounding (flag: round only when 1), 4 angles, 5 (third byte)
// the vertical-angle kind, 6 distances.
struct Conditions {
  int32_t zone = 0;
  uint8_t coord_flag = 0, coord_method = 1;
  int32_t coord_digits = 3;
  int32_t angle_digits = 0;
  uint8_t angle_method = 1;
  uint8_t vertical_kind = 0;
  int32_t distance_digits = 3;
  uint8_t distance_method = 1;
};
Conditions JYOKEN_SETW();

// Shapes of the route.
bool no_backsight(const RouteHeader& h);
bool no_closing_direction(const RouteHeader& h);  // closing point = attach point
bool without_closing_fields(const RouteHeader& h);
bool return_loop(const RouteHeader& h);

// ------------------------------------------------------------ DB_YOMU

// Reads the route from the input sheet and its observations; the status
// (the task's result): 0, the angle lookup's status, 2 for a missing
// distance, 1 for a closing angle without new points or a route past the
// work areas (after a message).
int32_t DB_YOMU(const SHEET_REC& input, const survchk::HensinTable& hensin, Route* route);

// ------------------------------------------------------------ TRV_KEI

// Computes the route and keeps its new points in the reference-point
// table (and, unless mode 1, its closures in the route-accuracy table).
// False when the reference-point table refused a point.
bool TRV_KEISAN(DirectionRecord* direction, int32_t mode, ClosureRecord* closure, Route* route,
                const survchk::HensinTable& hensin);
bool CHK_SAME_PNTENM(const std::string& a, const std::string& b);

// ------------------------------------------------------------ KEISAN_O

void KEISAN_KAKIKOMI(const DirectionRecord& direction, int32_t mode,
                     const ClosureRecord& closure, const Route& route,
                     const survchk::HensinTable& hensin, const survchk::KnownPoints& known,
                     const SHEET_REC& output);

// ------------------------------------------------------------ the run

void work(const uint8_t* first, const uint8_t* second, int32_t* result);

}  // namespace crdcheck
