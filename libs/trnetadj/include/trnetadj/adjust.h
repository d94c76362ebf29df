// The computation of TRNETADJ: the junction-point network adjustment
// (direction, X and Y, each by least squares on a packed normal matrix),
// the single-route traverse, the route stations with the distribution of
// the closures, and the route-accuracy records.
#pragma once

#include <cstdint>

#include "trnetadj/state.h"
#include "survcalc/route_accuracy.h"

namespace trnet {

// Work blocks of the run: right-hand side (100 reals) and packed normal
// matrix (5,050 reals).
constexpr int32_t kRhsBytes = kMaxParams * 8;
constexpr int32_t kMatrixBytes = kPackedSize * 8;

// Reads route r again (GETROOT; the tests hand in their own).
using RouteReader = void (*)(NET_ROUTE* route, ROUTE_STATION* stations, DIR_SPEC* spec,
                             int32_t r, int32_t* status);

// -------------------------------------------------------------- the runs
// Network (calculation kind 2): read, check, approximate, adjust, register
// (outside fixed mode), route-accuracy records.
void HEIKINKESN(double* rhs, double* matrix);
// Single routes (calculation kind 1): read, closures, register (outside
// fixed mode), route-accuracy records.
void TANROSEN(double* rhs, double* matrix);

// Approximate directions and the three component passes over the tables
// that the reader has filled.
void adjust_components(double* rhs, double* matrix, RouteReader read);
// The closures of single routes over the tables the reader has filled (a
// message when there is no route).
void single_closures(double* rhs, double* matrix, RouteReader read);

// ------------------------------------------------------ adjustment steps
void KANSOKEQ(int k, double* rhs, double* matrix, RouteReader read);
void COEFF(int32_t r, double value, int k);
void SETUPNEQ0(double* rhs, double* matrix);
// Adds one route's observation equation; start and end are point indices.
void SETUPNEQ(double a, double b, double l, double p, int32_t start, int32_t end, double* rhs,
              double* matrix);
void SLVNOREQ(double* rhs, double* matrix);
void TRANROOT(int k, const double* rhs, const double* matrix);
void CALMS(int k);
void CALMS_SP(int k);
void CALAPPR();
void APPCAL(int32_t* changed, int32_t r, int sense);
// The route's carried direction change: the direction of the end point's
// reference measured from the start point's reference.
void CALDA(const NET_ROUTE* route, const ROUTE_STATION* stations, double* result);
// A route's carried coordinate difference (k = 1 X, k = 2 Y).
void CALDXY(int32_t r, const ROUTE_STATION* stations, double* result, int k);

// Parameter index of a point: 0 for a given point, else index - G.
int32_t param_index(int32_t point);

// ------------------------------------------------------- route accuracy
// The tolerance-table row of a route: kind * 10 + cls; in survey kind 2 a
// route of 500 m or more takes row 10 + cls.
int32_t tolerance_row(int32_t kind, int32_t cls, double length);

// Closures and tolerances of route r; t holds the tolerance row's first
// four integers; digits is the position rounding.
struct RouteClosure {
  double dir_closure;    // seconds, whole
  double dir_limit;      // seconds, whole
  double pos_closure;    // metres
  double pos_limit;      // metres
};
RouteClosure route_closure(int32_t r, const int32_t* t, int32_t digits);

// After the computation: outside fixed mode the new points are registered
// (which recomputes the standard errors), then the route-accuracy records.
void register_and_record(int32_t extra);
// Fills the route-accuracy record of route r (key: its route number; order:
// the class code); the height fields are left as they are.
void fill_accuracy_record(int32_t r, int32_t key, int32_t order, int32_t extra,
                          const RouteClosure& c, LOS_REC* rec);
// Writes the route-accuracy record of every route; `extra` is counted into
// the first route's arrival direction (the junction count in network mode).
// A record that cannot be written is an error of the run (NETERR).
void write_route_accuracy(int32_t extra);
// True when the route-accuracy table opens (it is made when missing);
// otherwise the error of the run, before anything is registered.
bool route_accuracy_writable();

// ------------------------------------------------------- route stations
// Result of one station: corrected direction of the arriving side, X, Y,
// and the side from the previous station.
struct QOR_PACKED STATION_RESULT {
  double dir;
  double x;
  double y;
  double side;
  double side_dir;
};
QOR_RECORD(STATION_RESULT, 40);

// Corrections at one station: angle in whole seconds, X and Y in units of
// the last coordinate digit.
struct QOR_PACKED STATION_CORR {
  double ang;
  double x;
  double y;
};
QOR_RECORD(STATION_CORR, 24);

using StationResults = STATION_RESULT[kMaxStations + 1];
using StationCorrs = STATION_CORR[kMaxStations + 1];

// Computes the stations of route r (1-based arrays, stations 2..m').
void CLCROOT(int32_t r, const ROUTE_STATION* stations, STATION_RESULT* results,
             STATION_CORR* corrs);
// The station count used by the station computation: m - 1 for a single
// closed route, else m.
int32_t station_count(int32_t r);
void CALANG(int32_t r, const ROUTE_STATION* stations, STATION_RESULT* results,
            STATION_CORR* corrs);
void CALXY(int32_t r, const ROUTE_STATION* stations, STATION_RESULT* results,
           STATION_CORR* corrs);
void CALST(int32_t r, STATION_RESULT* results);

}  // namespace trnet
