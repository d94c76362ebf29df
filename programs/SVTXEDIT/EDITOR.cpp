// The text editor's outer loop and the screens of the word-text and
// triangle-text editors with their mode switches.
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "framework/framework.h"
#include "svtxedit.h"
#include "y4dbcal/view.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4conlib/y4conlib.h"

namespace {

// Codes given to the click areas and popup entries below, which come back from the input calls.
// They share one number range with the plain key codes 0 to 8, so a new one must not collide with
// those.
enum : int32_t {
  kKindLabel = 86, kPointMode = 82, kRolling = 81, kTrinoMode = 85, kLineEnd = 83, kLeaderKind = 84,
  kStepUndo = -11, kOffset = -12, kNext = 29, kAngle = -25,
};

// angle_group is kept apart from group because the angle field comes and goes with the point mode
// while the other areas stay; 0 means that there is none now.
struct Screen {
  CCB ccb{};
  bool word = true;
  bool marker = false;
  int32_t group = 0, angle_group = 0;
};

void text(Screen& s, int32_t row, int32_t col, const std::string& t) { UDSP_STR(&s.ccb, row, col, qor::PStr(t).raw()); }

// The brackets of the tilt angle by the point mode and the labels of the
// modes.
void show_modes(Screen& s) {
  int32_t ten = 0, rolling = 0, kind = 0, line_end = 0, trino = 1;
  GET_TEN_MODE(&ten);
  GET_ROLLING_MODE(&rolling);
  GET_DRAGOUT_MODE(&kind);
  GET_DRAGOUTLINE_MODE(&line_end);
  GET_TRINO_MODE(&trino);
  // Square brackets show that the angle can be entered, round ones that it cannot, in step with
  // angle_box.
  text(s, 1, 6, ten == 0 ? "[" : "(");
  text(s, 1, 17, ten == 0 ? "]" : ")");
  if (!s.word) TRINO_DISP_PUTOUT_MODE(trino, &s.ccb);
  DISP_TEN_MODE(ten, 23, 0, &s.ccb);
  DISP_ROLLING_MODE(rolling, 27, 0, &s.ccb);
  DISP_DRAGOUTLINE_MODE(line_end, 23, 1, &s.ccb);
  DISP_DRAGOUT_MODE(kind, s.marker, 27, 1, &s.ccb);
}

void show_angle(Screen& s, double angle) {
  CON_LOCATE(&s.ccb, 1, 7);
  DSP_DIRECT_DMS(&s.ccb, angle, 10, 0, 0);
}

// The angle field answers clicks only in point mode 0, where the angle is
// entered.
void angle_box(Screen& s) {
  int32_t ten = 0;
  GET_TEN_MODE(&ten);
  // The old area goes first, so repeated calls, one at each point mode switch, never leave two
  // areas on the field.
  if (s.angle_group != 0) KILL_HIT(&s.ccb, s.angle_group);
  s.angle_group = 0;
  if (ten != 0) return;
  s.angle_group = GET_HIT_BID(&s.ccb);
  SET_HIT_AREA(&s.ccb, s.angle_group, 1, 7, 1, 16, qor::PStr("").raw(), kAngle);
  STT_HIT(&s.ccb, s.angle_group);
}

// WORD_INIT_DISPLAY and TRINO_INIT_DISPLAY.
void open_screen(Screen& s) {
  OPN_WND2(&s.ccb, 5, 32, qor::PStr("測量文字編集").raw(), 2, 3);
  text(s, 0, 0, s.word ? "文字" : "三斜");
  uint8_t mark[3] = {};
  GET_KIND_MARK(mark);
  text(s, 0, 4, std::string(qor::pstr_view(mark)));
  text(s, 0, 6, "：");
  text(s, 1, 0, "傾斜角");
  // Leader points 1 to 3: the special characters 0xF392 to 0xF394.
  for (int32_t r = 2; r <= 4; ++r) {
    const char point[3] = {'\xF3', static_cast<char>(0x92 + r - 2), 0};
    text(s, r, 0, point);
    text(s, r, 2, "X[            ]Y[            ]");
  }
  // The areas repeat the rows and columns where show_modes draws its labels, for instance row 0,
  // columns 23 to 26 for the point mode. A label that moves needs its area moved too.
  s.group = GET_HIT_BID(&s.ccb);
  SET_HIT_AREA(&s.ccb, s.group, 0, 0, 0, 3, qor::PStr("").raw(), kKindLabel);
  SET_HIT_AREA(&s.ccb, s.group, 0, 23, 0, 26, qor::PStr("").raw(), kPointMode);
  SET_HIT_AREA(&s.ccb, s.group, 0, 27, 0, 30, qor::PStr("").raw(), kRolling);
  SET_HIT_AREA(&s.ccb, s.group, 1, 23, 1, 26, qor::PStr("").raw(), kLineEnd);
  SET_HIT_AREA(&s.ccb, s.group, 1, 27, 1, 30, qor::PStr("").raw(), kLeaderKind);
  if (!s.word) SET_HIT_AREA(&s.ccb, s.group, 0, 15, 0, 22, qor::PStr("").raw(), kTrinoMode);
  STT_HIT(&s.ccb, s.group);
  SET_POPUP(&s.ccb, qor::PStr("ＳｔｅｐＵＮＤＯ").raw(), kStepUndo);
  SET_POPUP(&s.ccb, qor::PStr("次 候 補").raw(), kNext);
  SET_POPUP(&s.ccb, qor::PStr("離れ量入力").raw(), kOffset);
  show_modes(s);
}

// The picked texts drawn highlighted or in their own colours.
void show_picked(const svtx::Picked& p, bool highlight) {
  // The colour start and end enclose the drawing in pairs; without the end, later drawing would
  // stay highlighted.
  if (highlight) VO_COLOR_START(DBCB);
  for (int i = 0; i < p.picks.count && i < 10; ++i) ID_DIRECT_DISP(DBCB, p.picks.entry[i].id);
  if (highlight) VO_COLOR_END(DBCB);
}

// One editor until it ends (done) or the text-kind label is clicked:
// stage 0 picks a text, stage 1 reads the tilt angle, stage 2 places the
// picked text with its leader and writes it.
void editor_loop(bool word, bool* done, double* angle, double leader_length) {
  // Two flags end the loop in different ways: leave alone hands over to the other editor, leave
  // with *done ends both.
  Screen s;
  s.word = word;
  open_screen(s);
  show_angle(s, *angle);
  angle_box(s);
  int32_t kind = 0;
  GET_DRAGOUT_MODE(&kind);
  // A reference into the screen, so that a change made here or through pl.marker during placement
  // shows at the next show_modes.
  bool& marker = s.marker;
  marker = kind == 5;
  bool have = false, leave = false;
  svtx::Picked picked;
  int stage = 0;
  show_modes(s);

  // The mode switches of every stage; false for a code that is none.
  auto on_switch = [&](int32_t code) {
    int32_t v = 0;
    switch (code) {
      case kPointMode:
        GET_TEN_MODE(&v);
        PUT_TEN_MODE(v == 0 ? 1 : 0);
        // Whether the angle field takes clicks depends on the mode just stored, so its area is
        // built again.
        angle_box(s);
        break;
      // CHG_ROLLING_MODE
      case kRolling:
        GET_ROLLING_MODE(&v);
        PUT_ROLLING_MODE(v == 0 ? 1 : 0);
        break;
      case kTrinoMode:
        if (!word) {
          GET_TRINO_MODE(&v);
          PUT_TRINO_MODE(v == 1 ? 2 : 1);
        }
        break;
      case kStepUndo:
        UNDO_DRAGOUT_DATA();
        break;
      case kOffset:
        OFFSET_INPUT(1);
        break;
      case kLeaderKind: {
        // A boundary-marker symbol keeps the marker leader.
        if (have && picked.picks.entry[0].kind == 19) break;
        // status starts at 7 and the mode changes only when the dialog brings it to 0, so a closed
        // dialog leaves the old leader kind.
        int32_t status = 7, k = 0;
        INP_HIKI_FM_IRN(&status, &k, word ? 1 : 2);
        if (status == 0) {
          SET_DRAGOUT_MODE(k);
          // Choosing any kind but 5 also switches the marker leader off again.
          marker = k == 5;
        }
        break;
      }
      case kLineEnd: {
        // The line end stays as it is while the marker leader is on.
        if (marker) break;
        int32_t status = 7, k = 0;
        INP_LINE_FM_IRN(&status, &k);
        if (status == 0) SET_DRAGOUTLINE_MODE(k);
        break;
      }
      default:
        // Returns before show_modes, so a code that is no switch redraws nothing.
        return false;
    }
    show_modes(s);
    return true;
  };
  // *done is needed as well as leave; otherwise MAINDSP1 would open the other editor.
  auto finish = [&]() {
    *done = true;
    leave = true;
  };

  while (!leave) {
    int32_t v = 0;
    if (stage == 0) {
      if (have) show_picked(picked, false);
      have = false;
      int32_t aux = -1, code = 0;
      KEY_FUNC(&s.ccb, 0, 6, &aux, &code);
      double x = 0, y = 0, r = 0;
      // Fetched after every key, but only a pick, code 6, uses the position and radius.
      CON_RTN2(&s.ccb, &x, &y, &r);
      switch (code) {
        case 0: case 5: case 7: case 8:
          finish();
          break;
        case kKindLabel:
          // Leaves without setting *done, which makes MAINDSP1 change to the other editor.
          leave = true;
          break;
        case 6:
          // The triangle editor takes the texts of triangles only.
          // PICK_SET in the triangle editor.
          if (svtx::PICK_STRING(x, y, r, false, &picked, !word)) {
            have = true;
            show_picked(picked, true);
            // A picked symbol of kind 19 forces leader kind 5, and on_switch then refuses another
            // kind while this symbol is being placed.
            if (picked.picks.entry[0].kind == 19) {
              SET_DRAGOUT_MODE(5);
              marker = true;
              show_modes(s);
            }
            stage = 2;
          } else {
            BUZZER(&s.ccb);
          }
          break;
        case kAngle: case 3:
          GET_TEN_MODE(&v);
          // In point mode 1 the request is passed over and picking goes on.
          if (v == 0) stage = 1;
          break;
        default:
          on_switch(code);
          break;
      }
    } else if (stage == 1) {
      int32_t c = 0;
      // Input works on a copy, so a cancelled entry leaves the caller's angle alone.
      double a = *angle;
      // Code 0 covers a typed angle and one taken from a line or string. A pick that finds neither
      // comes back as 6, which is no switch, so the field simply asks again.
      GET_ANGLE(&c, &a, 7, 1, &s.ccb);
      // Drawn again after a cancel too, so that the field shows the angle in force and not
      // half-typed digits.
      show_angle(s, c == 0 ? a : *angle);
      switch (c) {
        case 0:
          *angle = a;
          show_angle(s, *angle);
          stage = have ? 2 : 0;
          break;
        case 1:
          stage = 0;
          break;
        case 5: case 7: case 8:
          finish();
          break;
        case kKindLabel:
          leave = true;
          break;
        default:
          on_switch(c);
          GET_TEN_MODE(&v);
          // Changing to point mode 1 removes the angle field, so this stage cannot go on; after
          // the other switches the field is asked again.
          if (c == kPointMode && v == 1) stage = 0;
          break;
      }
    } else {
      // Placement changes a copy; picked.points keeps the leader as it was read.
      DRAG_POINTS points = picked.points;
      svtx::Placement pl;
      pl.kind = word ? svtx::Placement::kWord : svtx::Placement::kTriangle;
      pl.ccb = &s.ccb;
      pl.marker = &marker;
      pl.angle = angle;
      pl.leader_length = leader_length;
      {
        int32_t trino = 1;
        if (!word) GET_TRINO_MODE(&trino);
        // Measured on each pass because the next candidate may have other texts or sizes, and the
        // output mode may have changed.
        svtx::DRAG_INP_INIT(&picked.picks, !word && trino == 2, &pl.text_length, &pl.text_height);
        // Copies 29 bytes, the length byte and up to 28 characters, and only when there is a first
        // entry.
        if (picked.picks.count > 0) std::memcpy(pl.text, picked.picks.entry[0].text, 29);
      }
      // These callbacks capture locals by reference, so they may be called only while
      // INPUT_DRAGOUT_POINT runs.
      pl.show_angle = [&]() { show_angle(s, *angle); };
      pl.on_switch = [&](int32_t c) { on_switch(c); };
      // WORD_INPUT_DRAGOUT_POINT and TRINO_INPUT_DRAGOUT_POINT.
      const int32_t code = svtx::INPUT_DRAGOUT_POINT(pl, &points);
      // Has to come before the next PICK_STRING, which fills picked anew; the old texts could then
      // no longer be set back to their own colours.
      show_picked(picked, false);
      // 29 is kNext. When another candidate is found, placement starts over with it; when there is
      // none, nothing is written and the editor returns to picking.
      if (code == 29 && svtx::PICK_STRING(0, 0, 0, true, &picked, !word)) {
        show_picked(picked, true);
        continue;
      }
      stage = 0;
      // Code 5 with points writes and returns to picking, and without points it ends the editor.
      // Code 8 writes what there is and then ends, while 7 ends without writing.
      if (points.count >= 1 && (code == 0 || code == 5 || code == 6 || code == 8)) {
        int32_t ten = 0, rolling = 0, trino = 1;
        GET_TEN_MODE(&ten);
        GET_ROLLING_MODE(&rolling);
        if (!word) GET_TRINO_MODE(&trino);
        // Called once for each placed text and takes its own undo step, so StepUNDO can take
        // placements back one by one. The word editor always passes output mode 1.
        PUT_DRAGOUT_DATA(word ? 1 : 2, word ? 1 : trino, picked.key, picked.link_kind, picked.record, picked.leader,
                         marker, rolling == 1, ten == 0, points, &picked.picks);
      } else if (code == 5) {
        finish();
      }
      if (code == 7 || code == 8) finish();
      if (code == kKindLabel) leave = true;
      have = false;
    }
  }
  // Both ways out of the loop pass here, so the popup entries and the window are gone before the
  // other editor opens its own.
  CLR_POPUP(&s.ccb);
  CLS_WND(&s.ccb);
}

}  // namespace

extern "C" {

void WORD_DRAGOUT_LINE_INPUT_LOOP(bool* done, double* angle, double* leader_length) {
  editor_loop(true, done, angle, *leader_length);
}

void TRINO_DRAGOUT_LINE_INPUT_LOOP(bool* done, double* angle, double* leader_length) {
  editor_loop(false, done, angle, *leader_length);
}

// The flag *word_active belongs to the caller: it chooses the first editor and on return names the
// one that was ended.
void MAINDSP1(double* angle, double* leader_length, bool* word_active) {
  svtx::STT_KSN_CALC2();
  uint8_t page3[26] = {}, items[6] = {};
  MENALL_JKN_GET(page3, items);
  MENKSN_JKN_PUT(page3, items);
  STT_SANNO_PUT();
  bool done = false;
  while (!done) {
    if (*word_active) WORD_DRAGOUT_LINE_INPUT_LOOP(&done, angle, leader_length);
    else TRINO_DRAGOUT_LINE_INPUT_LOOP(&done, angle, leader_length);
    // An editor that returns without done was left by a click on the text-kind label, so the other
    // one takes over with the same angle.
    if (!done) *word_active = !*word_active;
  }
}

}  // extern "C"
