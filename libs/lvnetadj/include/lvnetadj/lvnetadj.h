// LVNETADJ: levelling network adjustment of trigonometric height routes.
// The junction heights are the parameters, every route (a chain of legs
// between two known or junction points) one observation of its height
// difference, weighted by 1 / length in km. The point and route tables,
// the error display, the sheet access and the normal-equation steps are
// those of the traverse network adjustment (libs/trnetadj, component
// 1 for the height); this header adds the levelling parts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shtdbmgr/records.h"
#include "trnetadj/state.h"

namespace lvnet {

using trnet::g;
using trnet::NET_ROUTE;
constexpr int kH = 1;                     // component of the height
constexpr int32_t kMaxEntries = 100;      // entries of one route's point list
constexpr int32_t kMaxProvisional = 10000;

// One entry of a route's point list (a working copy, rebuilt whenever a
// route is needed). The leg values belong to the leg from the previous
// entry to this one.
struct LV_ENTRY {
  int32_t number;
  uint8_t name[17];
  double dist;     // horizontal leg distance (m)
  double angle;    // vertical angle (radians)
  double inst;     // instrument height (m)
  double target;   // target height (m)
};

// Entry 1 unused, entry 2 the start point, 3..count-1 the listed points
// up to the end point, entry count unused.
using PointList = LV_ENTRY[kMaxEntries + 1];
// Heights of the entries of one route (same indices).
using Heights = double[kMaxEntries + 1];

// Levelling values of the run beside the shared state.
struct Levelling {
  int32_t height_digits = 3;   // conditions page 5 item 8
  uint8_t height_method = 1;
  int32_t ih_digits = 3;       // item 7: instrument and target heights
  uint8_t ih_method = 1;
  uint8_t vertical_form = 0;   // item 5, third byte
  uint8_t accuracy_flag = 0;   // sheet item 6 (3: the stricter closure tolerance)
  uint8_t cls = 0;             // sheet item 42
  uint8_t order = 0;           // sheet item 43
};
extern Levelling lv;

// The unit-weight standard deviation of the heights.
inline double MH() { return g.m0[kH]; }

// ------------------------------------------------ provisional heights
void KARIH_START();
void KARIH_END();
// Stores or replaces the height of a point number. A full table stops the
// run with the limit message.
void PUTHYOKO(int32_t number, double height);
// The stored height, 0.0 when absent.
void GETHYOKO(int32_t number, double* height);

// ------------------------------------------------ leg observations
// Correction c of a reciprocal vertical angle for unequal instrument and
// target heights. False (c = 0) when the sine argument reaches 1 in size.
bool HOSEI_CAL(double sf, double sr, double af, double ar, double i_f, double i_r, double t_f,
               double t_r, double* c);
// Rounds an angle (radians) by the angle rounding of the conditions, moved
// 0.001″ away from zero first.
void KAKU_MAR(double* angle);
// The leg from `back` to `fore` (entity names). Status of the reverse
// search; `bad_angle` when the correction of the angle cannot be formed.
void LNG_SERCH_KOU(const uint8_t* back, const uint8_t* fore, double* dist, double* angle,
                   double* inst, double* target, int32_t* status, bool* bad_angle);
// The leg as the route reader takes it: all 0 when the lookup status is
// neither 0 nor 1. False when the angle correction cannot be formed.
bool TRVOBSH(const uint8_t* back, const uint8_t* fore, LV_ENTRY* leg);

// ------------------------------------------------ model and adjustment
void SET_MARM_LV();   // the shared condition values and the levelling ones
void GETPANL1_LV();   // header items of the sheet
void GETPANL2();      // known points with their heights
void INPROOT();
void GETROOT(NET_ROUTE* header, LV_ENTRY* list, int32_t route, int32_t* status);
void CHKALLR();
void CALDH(const NET_ROUTE& header, const LV_ENTRY* list, double* dh);
void KANSOKH(double* rhs, double* matrix);
void KARI_CMP();
void KARIROOT(int32_t r, const NET_ROUTE& header, const LV_ENTRY* list, double* heights);
void CLCROOT(int32_t r, const NET_ROUTE& header, const LV_ENTRY* list, double* heights);
void TANROSEN(double* rhs, double* matrix);
void HEIKINKESN(double* rhs, double* matrix);

// Visits every route of the table with its point list rebuilt and its
// final heights; stops at a missing route or an error.
template <class Visit>
void each_route_heights(Visit visit) {
  static PointList list;
  static Heights heights;
  for (int32_t r = 1; r <= g.R; ++r) {
    NET_ROUTE h{};
    int32_t status = 1;
    GETROOT(&h, list, r, &status);
    if (status != 0 || trnet::failed()) return;
    CLCROOT(r, h, list, heights);
    visit(r, h, list, heights);
  }
}

// ------------------------------------------------ report and registration
void TYOHYOINST(const SHEET_REC* report, int32_t print_mode, int32_t lines_per_page,
                int32_t spacing, int16_t item);
// Tolerance of a route in metres (cut to mm): network 0.30; single route
// (20 + k·ΣS/√legs) cm, k 15 for accuracy flag 3 else 30.
double tolerance(int32_t kind, uint8_t accuracy_flag, double length, int32_t legs);
void STR_Z();

// The work procedure: result 0 when the run completed, 1 on an error.
void run(const uint8_t* first, const uint8_t* second, int32_t* result);
// The steps every build runs on the input sheet `input`: the condition
// mode switch set, input, computation, the heights registered (always, or
// in fixed mode only), MH to item 39, then `output` (may be empty). Result
// 0 when the run completed, 1 on an error.
void run_steps(const SHEET_REC& input, bool condition_mode, bool always_register,
               const std::function<void()>& output, int32_t* result);

std::string text_of(const uint8_t* pstr);

}  // namespace lvnet
