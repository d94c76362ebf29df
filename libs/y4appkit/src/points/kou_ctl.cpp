// The reciprocal screen of the field book: pair by pair along a run, the
// vertical angle, slope distance, instrument and target height observed
// each way, asked unless both ways are stored, and written as two distance
// records; the point reached gets a reserved figure point when it has none.
// Modules KOU_CTL and KOU_DSP.
#include <algorithm>

#include "clients/appkit_clients.h"
#include "points/sok_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/mode_select.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/ref_measure.h"
#include "y4appkit/ref_points.h"
#include "y4appkit/survey.h"

namespace {

using namespace appkit::sok;

constexpr int kLastState = 7;

// States 0 to 3 the forward way, 4 to 7 the backward way, each: vertical
// angle, slope distance, instrument height, target height.
struct Field {
  int line, column, record;
};
constexpr Field kFields[4] = {
    {1, 14, kRecVertical}, {2, 15, kRecSlope}, {3, 16, kRecInstrument}, {4, 16, kRecTarget}};

int16_t ask(CCB* w, int state, double* forward, double* backward) {
  const Field& f = kFields[state % 4];
  const int column = f.column + (state >= 4 ? 24 : 0);
  double* value = (state >= 4 ? backward : forward) + f.record;
  switch (state % 4) {
    case 0: return UIF_ANG2(w, f.line, column, 9, 0, value);
    case 1: return UIF_REAL(w, f.line, column, 4, 3, value);
    default: return UIF_REAL(w, f.line, column, 3, 3, value);
  }
}

// The input of one pair; false when it was cancelled.
bool measure(CCB* w, double* forward, double* backward) {
  int state = 0;
  for (;;) {
    const int16_t key = ask(w, state, forward, backward);
    if (key == 0) {
      double* way = state >= 4 ? backward : forward;
      if (state % 4 == 0 && way[kRecVertical] > 0) {
        RAD_NORM(&way[kRecVertical]);
        UDSP_ANG(w, kFields[0].line, kFields[0].column + (state >= 4 ? 24 : 0), 9, 0,
                 way[kRecVertical]);
      } else if (state % 4 == 1 && way[kRecSlope] < 0) {
        state = state >= 4 ? 4 : 0;  // the confirm below returns to the distance
      }
    }
    if (key >= -604 && key <= -601) {
      state = -601 - key;
      continue;
    }
    if (key >= -614 && key <= -611) {
      state = 4 + (-611 - key);
      continue;
    }
    switch (key) {
      case 0:
        if (state == kLastState) return true;
        ++state;
        break;
      case 1:
        if (state > 0) --state;
        break;
      case 3:
        if (state < kLastState) ++state;
        break;
      case 5:
        if (state == 5) state = 6;
        break;
      case 7:
      case 8: return false;
      default: break;
    }
  }
}

}  // namespace

extern "C" {

void KIJUN_KOU_SOKKYO(const uint8_t* from, const uint8_t* first_to, const uint8_t* last_to,
                      bool* completed) {
  *completed = true;
  if (BUTTON_ON(3)) return;
  Name f(from), t(first_to);
  const Name last(last_to);
  bool more = !t.same(last);
  Screen screen;
  for (;;) {
    double forward[8] = {}, backward[8] = {};
    int32_t there = 0, back = 0;
    RKIJUN_KYO_SERCH(f.raw(), t.raw(), forward, &there);
    RKIJUN_KYO_SERCH(t.raw(), f.raw(), backward, &back);
    if (there != 0 || back != 0) {
      if (there != 0) std::fill(forward, forward + 8, 0.0);
      if (back != 0) std::fill(backward, backward + 8, 0.0);
      const bool first = !screen.open;
      if (first) screen.open_window(5, 48);
      DSP_KOUTEI_SOKKYO_GUIDE(&screen.hit, first, &screen.w);
      UDSP_EDB_NAME(&screen.w, 0, 7, f.raw());
      UDSP_EDB_NAME(&screen.w, 0, 31, t.raw());
      if (measure(&screen.w, forward, backward)) {
        int32_t rc = 0;
        RKIJUN_KYO_WRITE(f.raw(), t.raw(), forward, &rc);
        RKIJUN_KYO_WRITE(t.raw(), f.raw(), backward, &rc);
        reserve_point(t.raw());
      } else {
        *completed = false;
        more = false;
      }
    }
    f = t;
    if (!more || !CNT_ENM(SENSE_NO_NM(), 1, t.raw(), last.raw())) break;
  }
  screen.close();
}

}  // extern "C"
