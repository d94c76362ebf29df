// The traverse screen of the field book: station by station, the
// instrument height, target height, horizontal angle, vertical angle and
// plane distance of each sighted point whose observation is not stored,
// written to the angle and distance tables; a sighted point entity without
// coordinates gets a reserved figure point.
#include <cstring>

#include "clients/appkit_clients.h"
#include "qcore/text.h"
#include "points/sok_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/entities.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/figures.h"
#include "y4appkit/mode_select.h"
#include "y4appkit/ref_measure.h"
#include "y4appkit/ref_points.h"
#include "y4appkit/survey.h"

namespace {

using namespace appkit::sok;

// The fields, one per input state.
enum State { kInstrumentHeight, kTargetHeight, kHorizontal, kVertical, kPlane };

// Everything starts at 0, which is also the value a field keeps when it is passed over without an
// entry.
struct Point {
  double horizontal = 0, corrected = 0;
  double rec[8] = {};  // the distance record
};

// Lines and columns must match the layout and click boxes that DSP_KIJUN_NIN_SOKKYO_GUIDE draws.
// The plane distance goes into the kRecSpherical place.
int16_t ask(CCB* w, int state, Point& p) {
  switch (state) {
    case kInstrumentHeight: return UIF_REAL(w, 0, 31, 3, 3, &p.rec[kRecInstrument]);
    case kTargetHeight: return UIF_REAL(w, 2, 31, 3, 3, &p.rec[kRecTarget]);
    case kHorizontal: return UIF_ANG(w, 3, 7, 9, 0, &p.horizontal);
    case kVertical: return UIF_ANG2(w, 3, 24, 9, 0, &p.rec[kRecVertical]);
    default: return UIF_REAL(w, 4, 9, 4, 3, &p.rec[kRecSpherical]);
  }
}

// The input of one point; false when it was cancelled.
bool measure(CCB* w, Point& p) {
  int state = kInstrumentHeight;
  // Indexed by state; just the two angles and the distance are ever marked, as the heights can be
  // clicked at any time.
  bool confirmed[5] = {};
  for (;;) {
    const int16_t key = ask(w, state, p);
    if (key == 0) {
      if (state == kHorizontal) {
        RAD_NORM(&p.horizontal);
        UDSP_ANG(w, 3, 7, 9, 0, p.horizontal);
      } else if (state == kVertical && p.rec[kRecVertical] > 0) {
        // A vertical angle of 0 or below stays as typed; a positive one is normalised and shown
        // again.
        RAD_NORM(&p.rec[kRecVertical]);
        UDSP_ANG(w, 3, 24, 9, 0, p.rec[kRecVertical]);
      } else if (state == kPlane && p.rec[kRecSpherical] < 0) {
        // A negative distance is thus asked again and does not end the point.
        state = kVertical;  // the confirm below returns to the distance
      }
    }
    switch (key) {
      case 0:
        if (state >= kHorizontal) confirmed[state] = true;
        if (state == kPlane) return true;
        ++state;
        break;
      case 5:
        // Key 5 on a height enters 0 without typing; on the angles and the distance it has no
        // effect.
        if (state == kInstrumentHeight) {
          p.rec[kRecInstrument] = 0;
          UDSP_REAL(w, 0, 31, 3, 3, 0);
          state = kTargetHeight;
        } else if (state == kTargetHeight) {
          p.rec[kRecTarget] = 0;
          UDSP_REAL(w, 2, 31, 3, 3, 0);
          state = kVertical;
        }
        break;
      case -601: state = kInstrumentHeight; break;
      case -602: state = kTargetHeight; break;
      case -603:
      case -604:
      case -605:
        // The code gives the field: -603 - (-604) is 1, so -604 leads to kVertical. A field not
        // yet confirmed cannot be jumped to.
        if (confirmed[kHorizontal + (-603 - key)]) state = kHorizontal + (-603 - key);
        break;
      case 1:
        // Keys 1 and 3 step back and forward without confirming the field, and stop at the first
        // and last one.
        if (state > kInstrumentHeight) --state;
        break;
      case 3:
        if (state < kPlane) ++state;
        break;
      case 7:
      case 8: return false;
      default: break;
    }
  }
}

}  // namespace

extern "C" {

// Walks the sighted names from first to last, each sighted point becoming the next instrument.
// With instrument 2, backsight 1 and sighted 3 to 5 the triples are 2/1/3, 3/2/4 and 4/3/5.
void KIJUN_NIN_SOKKYO(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* first_sighted, const uint8_t* last_sighted,
                      bool* completed) {
  *completed = true;
  // With button 3 on, nothing is measured, yet the answer is still completed.
  if (BUTTON_ON(3)) return;
  Name i(instrument), b(backsight), s(first_sighted);
  const Name last(last_sighted);
  bool more = !s.same(last);
  Screen screen;
  for (;;) {
    Point p;
    int32_t rc = 0;
    RKIJUN_ALL_SERCH(i.raw(), b.raw(), s.raw(), &p.horizontal, &p.corrected, p.rec, &rc);
    // A nonzero rc from the search means the point must be measured; with 0 the walk moves on
    // without a screen.
    if (rc != 0) {
      // The elevation from the search is the one value carried over the reset of the point.
      const double elevation = p.rec[kRecElevation];
      p = Point{};
      p.rec[kRecElevation] = elevation;
      // The window opens at the first point that needs input; later points just redraw the layout
      // and keep the click boxes.
      if (!screen.open) {
        screen.open_window(5, 40);
        DSP_KIJUN_NIN_SOKKYO_GUIDE(&screen.hit, &screen.w);
      } else {
        DSP_KIJUN_NIN_SOKKYO_DSP(&screen.w);
      }
      UDSP_EDB_NAME(&screen.w, 0, 7, i.raw());
      UDSP_EDB_NAME(&screen.w, 1, 7, b.raw());
      UDSP_EDB_NAME(&screen.w, 2, 7, s.raw());
      if (measure(&screen.w, p)) {
        RKIJUN_ALL_WRITE(i.raw(), b.raw(), s.raw(), p.horizontal, p.corrected, p.rec, &rc);
        reserve_point(s.raw());
      } else {
        *completed = false;
        // Cancelling ends the walk after this point; observations written for earlier points stay.
        more = false;
      }
    }
    // The shift must run before CNT_ENM, which moves s on to the next name in place.
    b = i;
    i = s;
    if (!more || !CNT_ENM(SENSE_NO_NM(), 1, s.raw(), last.raw())) break;
  }
  screen.close();
}

}  // extern "C"
