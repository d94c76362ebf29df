// The field-book input of one sighted point (request 13 of the point
// service): a small window "野帳入力" with the horizontal angle, and either
// the vertical angle and slope distance or the horizontal distance; the
// form is switched by its button and kept in the service's study data.
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "survey/survey_internal.h"
#include "traverse/traverse_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/entities.h"
#include "y4appkit/enames.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/point_input.h"
#include "y4appkit/survey.h"

namespace appkit {

namespace {

// Takes one sighted point through a small field loop. TRV_RETRY derives the point's name from the
// first sighted name, preloads what the tables already hold for it, then asks the horizontal
// angle, the vertical angle in the slope form, and the distance. Accepting the distance is the
// only step that writes the observation and hands the new name back. A cancel leaves the names
// alone and the result 0, though a change of form stays in the study data. The tables come from
// the accessors of the traverse walk, so TRV_OPEN must have run before.
constexpr int32_t kColumns = 24;

// The two strings run in parallel: one colour digit for each of the 24 columns, with a kanji
// taking two. In the name row the number field is columns 7 to 11 and the name field 13 to 22, the
// same columns the hit areas and display calls use. Moving a bracket means changing all of them.
struct Row {
  const char* text;
  const char* colours;
};

// Four user-defined bar characters, then the change-of-form button.
const Row kTitleRow{"\xF0\xD7\xF0\xD7\xF0\xD7\xF0\xD7【入力形式変更】", "444444441155555555555511"};
const Row kNameRow{"視準点(     :          )", "111111122222122222222221"};
const Row kHorizontalRow{"水平角[          ]      ", "111111122222222221111111"};
const Row kVerticalRow{"鉛直角[          ]      ", "111111122222222221111111"};
const Row kSlopeRow{"斜距離[            ]    ", "111111122222222222211111"};
const Row kDistanceRow{"距  離[            ]    ", "111111122222222222211111"};

// For the angles the value is also the window row. kDist is row 4 only in the slope form;
// distance_row gives the real one.
enum Field { kAngleH = 2, kAngleV = 3, kDist = 4 };

void draw(CCB* ccb, int32_t line, const Row& row) {
  const qor::PStr text(row.text), colours(row.colours);
  DSP_CON_ADDR(ccb, line, 0, kColumns, colours.raw(), text.raw());
}

// The rows below the horizontal angle for the form.
void draw_form(CCB* ccb, bool slope) {
  // Row 4 exists only in the five-row slope window, so the window must have the right size before
  // this is called.
  if (slope) {
    draw(ccb, 3, kVerticalRow);
    draw(ccb, 4, kSlopeRow);
  } else {
    draw(ccb, 3, kDistanceRow);
  }
}

int32_t distance_row(bool slope) { return slope ? 4 : 3; }

}  // namespace

void TRV_RETRY(const TrvArgs& a) {
  *a.result = 0;
  bool slope = (a.study[0] & 1) != 0;

  // The sighted point by the naming mode.
  NMREC rec{};
  int32_t app_mode = 0, sense = 0;
  SET_NONM_JSENSE(kTraverseKind, &app_mode, &sense);
  rec.mode = int16_t(app_mode);
  rec.JK = int16_t(kTraverseKind);
  rec.FK = 1;
  rec.sense = a.mode;
  int32_t number = 0;
  GET_NO_FM_ENAME(a.first_sighted, &number);
  uint8_t part[256] = {};
  GET_NM_FM_ENAME(a.first_sighted, part);
  // Modes 0 and 3 keep only the name part, mode 1 only the number, mode 2 both. From number 12 and
  // part "A" the record gets 0 and "A", 12 and "", or 12 and "A".
  if (a.mode == 0 || a.mode == 3) number = 0;
  if (a.mode == 1) part[0] = 0;
  rec.number = number;
  qor::pstr_set(rec.name, qor::pstr_view(part), 80);
  uint8_t x[256] = {};
  int32_t rc = 0;
  GET_ENM_FM_NMREC(a.edb, 0, &rec, x, &rc);
  // This leaves before the window is opened, so there is nothing to close; the result is still 0.
  if (rc != 0 && rc != 1) return;  // no name can be built
  if (rc == 1) RCVR_ENM_FM_DAT(&rec, x);  // a point still to be made

  // The level form never asks for v, so unless a stored value replaces it, this starting value is
  // what gets written along with the horizontal distance.
  double h = 0, v = a.vertical_kind == 1 ? 0.0 : y4appkit::kHalfPi, s = 0, hd = 0;
  int32_t stored = -1;
  {
    double sh = 0, sv = 0, ss = 0, shd = 0;
    REP_TRV_DATA(trv_distance_table(), trv_angle_table(), a.instrument, a.backsight, x, &sh, &sv,
                 &ss, &shd, a.vertical_kind, &stored);
    // Answer 0 means both parts were found, 1 only the horizontal angle, 2 only the vertical angle
    // and distances. What was not found keeps its starting value.
    if (stored == 0 || stored == 1) h = sh;
    if (stored == 0 || stored == 2) v = sv, s = ss, hd = shd;
  }
  const bool have_angles = stored == 0 || stored == 1;
  const bool have_distance = stored == 0 || stored == 2;

  CCB ccb{};
  const qor::PStr title("野帳入力");
  OPN_WND2(&ccb, slope ? 5 : 4, kColumns, title.raw(), 0, 0);
  draw(&ccb, 0, kTitleRow);
  draw(&ccb, 1, kNameRow);
  draw(&ccb, 2, kHorizontalRow);
  draw_form(&ccb, slope);

  const qor::PStr none;
  // The common areas stay active throughout, while only one of the two form groups is started at a
  // time, because both cover row 3 with different codes. A click comes back from the input routine
  // as the negative code given here.
  const int16_t common = GET_HIT_BID(&ccb), slope_hits = GET_HIT_BID(&ccb),
                level_hits = GET_HIT_BID(&ccb);
  SET_HIT_AREA(&ccb, common, 0, 10, 0, 21, none.raw(), -100);
  if (a.mode == 2) SET_HIT_AREA(&ccb, common, 1, 7, 1, 22, none.raw(), -1);
  SET_HIT_AREA(&ccb, common, 2, 7, 2, 16, none.raw(), -2);
  SET_HIT_AREA(&ccb, slope_hits, 3, 7, 3, 16, none.raw(), -3);
  SET_HIT_AREA(&ccb, slope_hits, 4, 7, 4, 18, none.raw(), -4);
  SET_HIT_AREA(&ccb, level_hits, 3, 7, 3, 18, none.raw(), -5);
  STT_HIT(&ccb, common);
  STT_HIT(&ccb, slope ? slope_hits : level_hits);

  int32_t shown_no = 0;
  GET_NO_FM_ENAME(x, &shown_no);
  UDSP_INT(&ccb, 1, 7, 5, shown_no);
  uint8_t shown_part[256] = {};
  GET_NM_FM_ENAME(x, shown_part);
  {
    std::string_view p = qor::pstr_view(shown_part);
    const qor::PStr cut(p.substr(0, qor::safe_cut(p, 10)));
    UDSP_STR(&ccb, 1, 13, cut.raw());
  }
  // With stored angles the input starts at the distance, and both angles count as entered so that
  // clicks can move freely between the fields.
  int field = kAngleH;
  bool h_entered = false, v_entered = false;
  if (have_angles) {
    DISP_NORM(&ccb, 2, 7, 10, 0, &h);
    if (slope) DISP_NORM(&ccb, 3, 7, 10, 0, &v);
    h_entered = v_entered = true;
    field = kDist;
  }
  if (have_distance) UDSP_REAL(&ccb, distance_row(slope), 7, 7, 4, slope ? s : hd);

  // Each pass edits one field; the returned code then picks the next field or ends the loop.
  for (bool done = false; !done;) {
    int16_t code = 0;
    if (field == kAngleH) code = UIF_EDMS(&ccb, 0, 0, 10, 1, 2, 7, &h);
    else if (field == kAngleV) code = UIF_EDMS(&ccb, 0, 0, 10, 1, 3, 7, &v);
    else code = UIF_EREAL(&ccb, a.edb, 4, 7, distance_row(slope), 7, slope ? &s : &hd);
    switch (code) {
      case 0:
        if (field == kAngleH) {
          DISP_NORM(&ccb, 2, 7, 10, 0, &h);
          h_entered = true;
          field = slope ? kAngleV : kDist;
        } else if (field == kAngleV) {
          DISP_NORM(&ccb, 3, 7, 10, 0, &v);
          v_entered = true;
          field = kDist;
        } else {
          // The point's entity is created only now, so a cancelled input leaves no new point
          // behind.
          if (!RSV_ENM(a.edb, x, kTraverseKind)) {
            int32_t id = 0;
            WT_INF_EDB2(a.edb, &id, kTraverseKind, x, 1, 0, -1);
          }
          // The observation is filed under the request's instrument and
          // back-sight: empty names would file it under point 0.
          int32_t written = -1;
          ADD_TRV_DATA(trv_distance_table(), trv_angle_table(), a.instrument, a.backsight, x, h,
                       v, slope ? s : hd, a.vertical_kind, &written);
          qor::pstr_set(a.first_sighted, qor::pstr_view(x), 40);
          qor::pstr_set(a.last_sighted, qor::pstr_view(x), 40);
          *a.result = written == 0 ? 1 : 0;
          done = true;
        }
        break;
      case -2:
        field = kAngleH;
        break;
      case -3:
        // A click cannot skip ahead: the vertical angle needs an accepted horizontal angle, and
        // the distance needs every angle of the current form. In the slope form with only the
        // horizontal angle accepted, a click on the distance changes nothing.
        if (h_entered) field = kAngleV;
        break;
      case -4:
      case -5:
        if (h_entered && (!slope || v_entered)) field = kDist;
        break;
      case -100:
        // The bit is flipped in the caller's data at once, so the choice of form outlives a
        // cancel.
        a.study[0] ^= 1;
        slope = !slope;
        // The resize comes first because the slope form draws into row 4, which the level window
        // lacks.
        CHG_WND_SIZE(&ccb, kColumns, slope ? 5 : 4);
        draw_form(&ccb, slope);
        END_HIT(&ccb, slope ? level_hits : slope_hits);
        STT_HIT(&ccb, slope ? slope_hits : level_hits);
        if (slope) DISP_NORM(&ccb, 3, 7, 10, 0, &v);
        if (have_distance) UDSP_REAL(&ccb, distance_row(slope), 7, 7, 4, slope ? s : hd);
        // The level form has no row for the vertical angle, so an input standing there moves on to
        // the distance.
        if (!slope && field == kAngleV) field = kDist;
        break;
      case 1:
      case 9:
        // One field back: from the distance to the vertical angle, or straight to the horizontal
        // angle in the level form. At the horizontal angle the field stays.
        if (field == kDist) field = slope ? kAngleV : kAngleH;
        else if (field == kAngleV) field = kAngleH;
        break;
      case 7:
      case 8:
        done = true;
        break;
      default:
        break;  // -1, 511 and the rest: the same field again
    }
  }
  AKIL_HIT(&ccb);
  CLS_WND(&ccb);
}

}  // namespace appkit
