// TRNETADJ program-wide state: the run values every step reads (error flag,
// calculation kind, input sheet, mode switches, condition values, title) and
// the network tables the reader fills and the adjustment works on. One run
// per process; everything lives in the single object `trnet::g`.
#pragma once

#include <cstdint>
#include <string_view>

#include "qcore/record.h"
#include "y4appkit/sheet_db.h"
#include "y4conlib/y4conlib.h"

namespace trnet {

constexpr int32_t kMaxPoints = 100;    // given + junction points
constexpr int32_t kMaxRoutes = 100;
constexpr int32_t kMaxStations = 100;  // stations of one route
constexpr int32_t kMaxParams = 100;    // junction parameters of one component
constexpr int32_t kPackedSize = kMaxParams * (kMaxParams + 1) / 2;  // 5,050

// Point states.
constexpr int32_t kGiven = 1;
constexpr int32_t kJunctionOpen = -2;  // approximate direction not yet derived
constexpr int32_t kJunctionDir = 2;    // approximate direction derived

// Calculation kinds (sheet item 40).
constexpr int32_t kSingleRoute = 1;
constexpr int32_t kNetwork = 2;

// Components: 0 direction (radians), 1 X (grid north, metres), 2 Y (metres).
constexpr int kDir = 0, kX = 1, kY = 2;

// A point of the network. Names are length-prefixed texts of up to 16
// characters (code page 932).
struct QOR_PACKED NET_POINT {
  int16_t seq;        // row of the station record that introduced the point
  int32_t number;     // number part of the entity name
  uint8_t name[17];
  int32_t state;      // kGiven, kJunctionOpen, kJunctionDir
  double appr[3];     // approximate direction, X, Y
  double corr[3];     // least-squares corrections (0 for given points)
  double cof[3];      // diagonal of the inverse normal matrix
};
QOR_RECORD(NET_POINT, 99);
QOR_OFFSET(NET_POINT, name, 6);
QOR_OFFSET(NET_POINT, appr, 27);

// A route between two points of the table.
struct QOR_PACKED NET_ROUTE {
  uint8_t name[17];
  int32_t start;       // point index
  int32_t end;         // point index
  int32_t m;           // station count
  int32_t n;           // angle count
  double length;       // S, sum of the sides
  double shortest;     // shortest non-zero side, 999999.0 when none
  double dirchange;    // carried direction change at reading time
  double a;            // -1.0 (start point)
  double b;            // +1.0 (end point)
  double l[3];         // reduced observations
  double p[3];         // weights
  double v[3];         // residuals
};
QOR_RECORD(NET_ROUTE, 145);
QOR_OFFSET(NET_ROUTE, start, 17);
QOR_OFFSET(NET_ROUTE, length, 33);
QOR_OFFSET(NET_ROUTE, l, 73);

// A station of a route: 1 start reference, 2 start point, 3..m-1 the route's
// points up to the end point, m the end reference (closing angle, no side).
struct QOR_PACKED ROUTE_STATION {
  int16_t seq;       // sheet row, 0 for the synthetic stations
  int32_t number;
  uint8_t name[17];
  double dist;       // side from the previous station (metres)
  double angle;      // angle at the previous station from the one before it (radians)
};
QOR_RECORD(ROUTE_STATION, 39);
QOR_OFFSET(ROUTE_STATION, dist, 23);

// One half of a route's direction specification. mode: the sheet value
// (1 = compute from the coordinates), -2 = the reference has no coordinates.
struct QOR_PACKED DIR_HALF {
  int32_t mode;
  double dir;
};
QOR_RECORD(DIR_HALF, 12);

struct QOR_PACKED DIR_SPEC {
  DIR_HALF start;
  DIR_HALF end;
  int32_t end_number;  // point number of the end point
};
QOR_RECORD(DIR_SPEC, 28);

// Stations of one route, 1-based (index 0 unused).
using Stations = ROUTE_STATION[kMaxStations + 1];

struct State {
  // Run values.
  uint8_t error = 0;          // bit 0: an error was shown; every step returns
  int32_t calc_kind = 0;      // kSingleRoute or kNetwork
  SHEET_REC input{};          // input sheet (the first 24 bytes are used)
  uint8_t cond_mode = 0;      // bit 0: condition mode switch
  uint8_t title_mode = 0;     // bit 0: title mode switch

  // Calculation-condition values (page 5: items 3, 4, 6).
  uint8_t mode_sel = 0;       // item 3 byte 1 (2 = fixed mode)
  int32_t coord_digits = 3;
  uint8_t coord_method = 1;
  int32_t angle_digits = 0;
  uint8_t angle_method = 1;
  int32_t dist_digits = 3;
  uint8_t dist_method = 1;

  // Title block texts.
  uint8_t title[65]{};        // length-prefixed, up to 64
  uint8_t text5[17]{};        // sheet item 5, length-prefixed
  double real9 = 0.0;         // sheet item 9

  // Point writer.
  bool can_register = false;
  int32_t unwritten = 0;

  // Progress window.
  CCB wnd{};

  // Network.
  int32_t G = 0, K = 0, R = 0;
  NET_POINT pt[kMaxPoints + 1]{};   // 1-based
  NET_ROUTE rt[kMaxRoutes + 1]{};   // 1-based
  double m0[3]{};
  int32_t closed_single = 0;        // single closed route flag
  // Whether the computation registers the new points outside fixed mode
  // (the build without printing registers only in fixed mode).
  bool compute_registers = true;
};

extern State g;

inline bool failed() { return (g.error & 1) != 0; }

// Clears everything (a new run in the same process, and the tests).
void reset_state();

// The progress and error display. Code -1 shows a progress message; any
// other code shows an error, waits for a key and sets the error flag.
void NETERR(std::string_view message, int32_t code);

// Fixed mode: the condition-mode switch is off, or the selector is 2.
bool FUDOU_SYORI();

void JYOKEN_MODE_SET(bool on);
void HYOSI_MODE_SET(bool on);
bool HYOSI_MODE_GET();

// Linear search of the point table for a point number (0 when absent).
void SRCINDEX(int32_t number, int32_t* index, bool* not_found);

}  // namespace trnet
