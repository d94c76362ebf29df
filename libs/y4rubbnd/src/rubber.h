// The rubber band's shared state and the modules that draw it.
#pragma once

#include <cstdint>

#include "y4rubbnd/y4rubbnd.h"

namespace rubber {

inline constexpr int kSets = 3;
inline constexpr int kItems = 60;
inline constexpr double kEps = 0.00001;

struct Set {
  int16_t count;
  uint8_t groups;  // bit g: group g is on
  RB_ITEM items[kItems];
  RB_PARAM params[kItems];
};

// One copy for the session (named shared block "Y4RUBBND"). Nothing in it
// is a handle of one process: the device context is a number every process
// opens by itself, and the mutex is opened by its name in each process.
struct State {
  uint8_t mutex_opened;  // RABERING_START found "SEM32_DLLCHK"
  int32_t dc;
  int32_t current_set;
  Set sets[kSets];
  int32_t cursor_x, cursor_y;
  uint8_t ortho;
  uint8_t flag_set;  // this library has set system flag 0x100
  uint8_t drawn;
  uint8_t switched_off;
  int32_t cross_x, cross_y;
  uint8_t display;
  double a, b, c, d, e, f;
  uint8_t grid;
  double grid_x, grid_y, pitch_x, pitch_y;  // device reals
  int32_t win_left, win_top, win_right, win_bottom;
  uint8_t nd_on;
  int32_t nd_left, nd_top, nd_right, nd_bottom;
};

// The session's state (null without a workspace).
State* state();
// The current set (null unless it is 1..3).
Set* current(State* s);

struct Pt {
  double x, y;
};

// RD_TRANS: a device integer from a real, truncated toward zero and pinned
// to +-2147483647.
int32_t pin(double v);
// Direction angle of a vector in [0, 2pi); 0 for a vector of length ~0.
double direction(double x, double y);
Pt to_device(const State& s, double x, double y);
double device_length(const State& s, double l);
double device_angle(const State& s, double phi);
// Grid snap of a device coordinate (origin o, pitch p).
int32_t snap(double v, double o, double p);
// RB_EVAL_POINT (integer) and RB_EVAL_POINTF (real) of the point spec at
// byte `at` of the item.
Pt eval_point(const State& s, const Set& set, const RB_ITEM& item, int at, bool real);
// An item's angle and offset specs (special codes measured from `origin`).
double spec_angle(const State& s, float spec, Pt origin);
double spec_offset(const State& s, float spec, Pt origin, int axis);

// RD_CLIP and RD_DRAW on the state's device context.
void line(const State& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void line(const State& s, Pt p, Pt q);
void circle(const State& s, Pt centre, int32_t r);
void arc3(const State& s, Pt p1, Pt p2, Pt p3);
// The circle through three points: false when they make none.
bool circle3(Pt p1, Pt p2, Pt p3, Pt& centre, double& r);
// Where the lines p + t u and q + s v meet: false when parallel.
bool meet(Pt p, Pt u, Pt q, Pt v, Pt& at);

// DBNEWPIC: RB_DRAW_ITEM.
void draw_item(const State& s, const Set& set, const RB_ITEM& item);

// RB_SHOW.
void show(State* s, bool wanted);

}  // namespace rubber
