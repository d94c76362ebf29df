// The modules TRVCLOS1 and TRVCLOS2 share: the calculation frame on the
// calculation template, the rounding rules of the calculation conditions,
// the class and route reading of the route input sheet, the leg
// computation to the junction, the station coordinates with the route
// tables of the computation list, the point writing with surface heights
// and the route accuracy record. Each program supplies its adjustment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shtdbmgr/records.h"

namespace trv {

// Rounding rules of calculation-condition page 5.
struct Rules {
  uint8_t zone = 0;        // plane rectangular coordinate system
  uint8_t sw = 0;          // 1: the switchable roundings take place
  int32_t coord_digits = 3;
  uint8_t coord_method = 1;
  int32_t angle_digits = 0;
  uint8_t angle_method = 1;
  int32_t dist_digits = 3;
  uint8_t dist_method = 1;
  int32_t trig_digits = 6;
  uint8_t trig_method = 1;
};

// Survey class of the run and the tolerance constants of its row.
struct ClassInfo {
  int32_t kind = 0, accuracy = 0, order = 0, code = 0;
  int32_t a = 0, b = 0;  // seconds
  double p = 0, q = 0;   // metres
  std::string accuracy_name;
};

struct Point {
  int32_t number = 0;
  std::string name;  // name part, code page 932
  double x = 0, y = 0;
};

struct Route {
  // As read (route input reading).
  int32_t number = 0;
  std::string name;         // name part
  std::string entity_name;  // the normalised route entity name
  Point start, back;
  double start_direction = 0;
  int32_t angles = 0;
  double angle_sum = 0, length = 0, arriving = 0;
  int32_t first_station = 1, last_station = 0;  // item-28 records
  bool ends_at_junction = false;  // its last station is the junction
  Point junction;                 // the junction point it reaches
  // Adjustment.
  double closure = 0, per_angle = 0;  // d and δ
  double x = 0, y = 0, shortest = 999999.999;
  double dx = 0, dy = 0;
  // Tolerances and closure (SGN0KSN1).
  double e = 0, ratio = 0, tol_seconds = 0, tol_angle = 0, tol_position = 0;
  double sum_dx = 0, sum_dy = 0;  // printed sums of the differences
};

// The state of one run.
struct Run {
  SHEET_REC input{}, list{};
  int32_t variant = 0;
  int16_t class_item = 41;  // first of the three class items
  bool two_junctions = false;
  Rules rules;
  ClassInfo cls;
  bool work = true;   // calculation-work library available
  int32_t failures = 0;
  std::vector<Route> routes;
};

// The program's adjustment and printing (CAL_MAIN_CTL_SYORI); result 0
// when it ran, 1 on an input error.
using MainProc = int32_t (*)(Run& run);

// The work procedure of the calculation template around `main_proc`:
// conditions, observation data, the list, the calculation work.
void cal_ap3(const uint8_t* first, const uint8_t* second, int32_t* result, int16_t class_item,
             bool two_junctions, MainProc main_proc);
// End hook: closes the reference observation data.
void pgm_end();

// ------------------------------------------------------------ rounding

void round_coord(const Run& run, double* v);     // switchable
void round_angle(const Run& run, double* v);     // the angle rule
void whole_seconds(double* angle);               // half up, with the carry
double reversed(double direction);               // ± π
void hosei0a(double reference, double* direction);

// ------------------------------------------------------------ input reading

// Reads the class and its tolerance row; false (after the error window)
// when the class has no row in the tolerance table or the table cannot
// be read.
bool p70cr01(Run& run, bool long_route, ClassInfo* out);
// Reads route r (record r). Status 0 when read; otherwise the route is
// not usable (no data, no start point, no length).
int32_t p71ep01(Run& run, int32_t r, Route* route, bool* junction_pending, Point* junction);
// Angle (radians, whole seconds) and horizontal distance of a set-up.
void get_ang_kyori(const std::string& at, const std::string& back, const std::string& fore,
                   double* angle, double* distance);
std::string station_name(const Run& run, int32_t record);
std::string point_enm(const Point& p);
// The input error of a route that cannot be used: result 1.
void route_error(int32_t text_route);
void input_error(const char* text);

// ------------------------------------------------------------ legs

// Carries the route from its start to the junction with δ per angle
// (KOUTEN_ZAHYOU_CAL): X, Y and the shortest side of the route.
void kouten_zahyou_cal(const Run& run, Route* route, bool round_each_leg);
// Closure, ratio and tolerances of a route (SGN0KSN1).
void sgn0ksn1(const Run& run, Route* route);
// Writes a computed point and its surface height; `cal_digits` takes the
// digits of the stations (WGEO_CAL_RND_L) instead of WGEORND_L.
void write_point(Run& run, const Point& p, bool cal_digits);

// ------------------------------------------------------------ list

// The station pass of a route with its table on the list.
void sokuten_zahyo_cal(Run& run, Route* route);
// The closing lines of a route.
void end_print(Run& run, const Route& route);
// After the title block: every route's station pass, its tolerances (class
// read again with the long-route flag for 500 m and more) and closing
// lines, then every route's accuracy record. Result 0, or 1 when the
// class cannot be read.
int32_t list_and_record(Run& run);

// ------------------------------------------------------------ records

// False when the record cannot be written.
bool rosen_seido(const Run& run, const Route& route);

// The numbers of angles a route counts under the run's variant.
int32_t counted_angles(const Run& run, const Route& route);

}  // namespace trv
