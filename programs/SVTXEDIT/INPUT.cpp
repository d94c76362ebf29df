// The leader input of the three editors: the points picked or typed in the
// X/Y rows, the Shift snap, the computed last point of point mode 0, the
// tilt angle, and the rubber-band preview while a point is read.
#include <cmath>
#include <numbers>

#include "framework/framework.h"
#include "svtxedit.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/pick.h"

namespace {

// Runs the dialogue that collects up to three leader points. INPUT_DRAGOUT_POINT loops: it rereads
// the modes, computes the last point or reads one through GET_COORD, and stores it, while other
// codes go to a switch that edits, removes or leaves. CORRECT_COORD adjusts cursor picks before
// they are stored. The points and the angle behind pl.angle belong to the caller and are changed
// in place.
constexpr int32_t kXColumn = 4, kYColumn = 19, kFirstRow = 2;

void show_point(CCB* ccb, const DRAG_POINTS* p, int i) {
  DISP_XY3(ccb, kFirstRow + i, kXColumn, kYColumn, p->xy[i][0], p->xy[i][1]);
}

void blank_row(CCB* ccb, int i) {
  CON_LOCATE(ccb, kFirstRow + i, kXColumn);
  DSP_STRING(ccb, 12, "            ");
  CON_LOCATE(ccb, kFirstRow + i, kYColumn);
  DSP_STRING(ccb, 12, "            ");
}

double direction(double dx, double dy) {
  double a = std::atan2(dy, dx);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

}  // namespace

// Cursor pattern 2 takes the position from PIC_PNT, pattern 3 from GRID_COORD; other patterns
// leave the point as it is. With pattern 2, n still at -1 means no hit, and the coordinates stay.
void svtx::CORRECT_COORD(double* x, double* y, double radius, CCB* ccb) {
  int32_t pattern = 1;
  GET_PCUR(ccb, &pattern);
  if (pattern == 2) {
    int32_t n = -1;
    double sx = *x, sy = *y;
    PIC_PNT(DBCB, *x, *y, radius, &n, &sx, &sy);
    if (n != -1) *x = sx, *y = sy;
  } else if (pattern == 3) {
    double gx = *x, gy = *y;
    GRID_COORD(ccb, *x, *y, &gx, &gy);
    *x = gx, *y = gy;
  }
}

extern "C" {

// The return code decides the source: 6 and 951 give the corrected cursor position, 0 gives the
// values of the X/Y fields. With other codes x and y keep what the caller passed in.
void GET_COORD(int32_t* code, double* x, double* y, int32_t row, CCB* ccb) {
  double tx = *x, ty = *y;
  GET_XY3(ccb, 0, row, kXColumn, kYColumn, &tx, &ty);
  double px = 0, py = 0, r = 0;
  *code = CON_RTN2(ccb, &px, &py, &r);
  if (*code == 6 || *code == 951) {
    svtx::CORRECT_COORD(&px, &py, r, ccb);
    *x = px, *y = py;
  } else if (*code == 0) {
    *x = tx, *y = ty;
  }
}

}  // extern "C"

namespace svtx {

int32_t INPUT_DRAGOUT_POINT(Placement& pl, DRAG_POINTS* points) {
  CCB* ccb = pl.ccb;
  // The coordinate editor has one X/Y row, which shows the last point.
  const bool survey = pl.kind == Placement::kSurvey;
  // All survey points share row 0, so blanking any one of them clears that single row.
  auto row_of = [&](int i) { return survey ? 0 : i; };
  auto show = [&](int i) {
    if (survey) DISP_XY3(ccb, kFirstRow, kXColumn, kYColumn, points->xy[i][0], points->xy[i][1]);
    else show_point(ccb, points, i);
  };
  auto blank = [&](int i) { blank_row(ccb, row_of(i)); };
  if (survey) {
    blank(0);
  } else {
    for (int i = 0; i < 3; ++i) {
      if (i < points->count) show(i);
      else blank(i);
    }
  }
  int32_t ten = 0, rolling = 0, kind = 0;
  bool angle_stage = false;
  for (;;) {
    // The modes are fetched on every pass, so a change made while the loop runs applies to the
    // next point.
    GET_TEN_MODE(&ten);
    GET_ROLLING_MODE(&rolling);
    GET_DRAGOUT_MODE(&kind);
    // Rolling mode 1 turns the computed leader by half a turn without touching the stored angle:
    // 0.5 becomes about 3.64 here only.
    const double tilt = *pl.angle + (rolling == 1 ? std::numbers::pi : 0.0);
    int32_t code = 0;
    if (angle_stage) {
      GET_ANGLE(&code, pl.angle, 7, 1, ccb);
      if (pl.show_angle) pl.show_angle();
    } else {
      // Point mode 0 computes the last point: the third after two, the
      // second after one for the marker leader or a straight leader.
      if (ten == 0 && pl.kind != Placement::kSurvey) {
        const bool short_leader = *pl.marker || kind == 1;
        // Reached on the pass after the second point was stored, so the computed third point
        // completes the leader and ends the input with 5.
        if (points->count == 2 && !short_leader) {
          CAL_ZHY_FM_ZNDAT(&code, points, pl.leader_length, tilt);
          show_point(ccb, points, 2);
          return 5;
        }
        if (points->count >= 1 && short_leader) {
          // Two points may already exist when the leader becomes a short one; going back to one
          // lets the computed point replace the second.
          points->count = 1;
          CAL_ZHY_FM_ZNDAT2(&code, points, pl.leader_length, tilt);
          show_point(ccb, points, 1);
          return 5;
        }
      }
      if (points->count >= 3) return 0;
      const int i = points->count;
      double x = i > 0 ? points->xy[i - 1][0] : 0.0, y = i > 0 ? points->xy[i - 1][1] : 0.0;
      // Shift is read only when there is a previous point to snap to. It is switched off again
      // after the read, so the row edits below run without it.
      CON_SHIFT_READ_OP(ccb, i >= 1 ? 1 : 0);
      RABER_TEXT rt;
      rt.kind = survey ? 7 : (*pl.marker ? 5 : kind);
      GET_DRAGOUTLINE_MODE(&rt.line_end);
      rt.angle = tilt;
      // Point mode 0 computes the point after this one from the cursor.
      rt.computed = ten == 0 && !survey && i == 1 && !*pl.marker && kind != 1;
      rt.leader_length = pl.leader_length;
      rt.length = pl.text_length;
      rt.height = pl.text_height;
      rt.text = pl.text;
      // The preview gets pointers to points and to the local rt, so it has to be cleared before
      // this pass ends.
      DRAGOUT_RABER(points, &rt);
      GET_COORD(&code, &x, &y, kFirstRow + row_of(i), ccb);
      CLEAR_DRAGOUT_RABER();
      CON_SHIFT_READ_OP(ccb, 0);
      if (code == 951 && i >= 1) {
        const double px = points->xy[i - 1][0], py = points->xy[i - 1][1];
        if (pl.kind == Placement::kWord) WORD_SHIFT_CORRECT(&x, &y, px, py);
        else if (pl.kind == Placement::kTriangle) TRINO_SHIFT_CORRECT(&x, &y, px, py);
        else SVY_SHIFT_CORRECT(&x, &y, px, py);
      }
      if (code == 0 || code == 6 || code == 951) {
        // Refusing a repeated point avoids a zero-length segment, which would have no usable
        // direction for the angle.
        if (i >= 1 && SAME_AS_LAST_POINT(points, x, y)) {
          ERROR_DISP(ccb, 8);
          continue;
        }
        points->xy[i][0] = x;
        points->xy[i][1] = y;
        points->count = static_cast<int16_t>(i + 1);
        show(i);
        // Point mode 1 takes the angle from the leader's last segment.
        if (ten == 1 && points->count >= 2 && pl.kind != Placement::kSurvey) {
          // With (0,0) followed by (0,5) the angle becomes pi/2; a third point replaces it with
          // the direction of the second segment.
          const int k = points->count - 1;
          *pl.angle = direction(points->xy[k][0] - points->xy[k - 1][0], points->xy[k][1] - points->xy[k - 1][1]);
          if (pl.show_angle) pl.show_angle();
        }
        continue;
      }
    }
    switch (code) {
      case 0:
      case 6:
        if (angle_stage && ten == 0) angle_stage = false;
        break;
      case -3: case -4: case -5: case -6: case -7: case -8: {
        // Two code ranges lead to the same points: -4 and -7 both give index 1. Points not yet
        // entered are skipped.
        const int k = (code <= -6 ? -code - 6 : -code - 3);
        if (k < points->count) {
          int32_t c = 0;
          double x = points->xy[k][0], y = points->xy[k][1];
          GET_COORD(&c, &x, &y, kFirstRow + row_of(k), ccb);
          if (c == 0 || c == 6) points->xy[k][0] = x, points->xy[k][1] = y;
          // Redraws from the stored point, so an abandoned edit also disappears from the row.
          show(k);
        }
        break;
      }
      case 1:
        if (angle_stage) return 1;
        // Stepping back removes the last point; with none left, point mode 0 goes to the angle
        // instead, and a further step back from there returns 1.
        if (points->count > 0) {
          --points->count;
          blank(points->count);
        } else if (ten == 0) {
          angle_stage = true;
        }
        break;
      case 30:
        if (pl.kind == Placement::kSurvey && points->count > 0) {
          --points->count;
          blank(points->count);
        }
        break;
      case 3:
        angle_stage = false;
        break;
      case -25:
        if (pl.kind != Placement::kSurvey) angle_stage = true;
        break;
      case -11:
        UNDO_DRAGOUT_DATA();
        if (pl.kind == Placement::kSurvey) {
          // The count is still needed to blank the rows, so it is reset only afterwards.
          for (int k = 0; k < points->count; ++k) blank(k);
          points->count = 0;
        }
        break;
      case -2: case 9: case 29: case 5: case 7: case 8: case 86:
        return code;
      default:
        if (pl.on_switch) pl.on_switch(code);
        break;
    }
  }
}

}  // namespace svtx
