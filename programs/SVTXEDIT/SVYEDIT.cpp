// The coordinate-value editor: a survey point of the entity database, the
// text height, the "ＸＹ" and "Ｚ" boxes, the output mode and the
// calculation condition whose rounding the values take; the texts placed
// with a leader and written. Its settings live in the learned values.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "svtxedit.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/study.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/view.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Runs a loop of three stages: stage 0 reads a survey point, stage 1 the text height, stage 2 the
// leader points, after which the texts are written and stage 0 asks again. The hit areas and popup
// entries give the codes of this enum, and a code that a stage does not handle goes to one shared
// switch handler, so the boxes, mode and condition can change during input. JKN_SET keeps the
// rounding that SHR_CHG_ADD later applies, so it has to run before a value is formatted. The
// settings are loaded before the window opens and stored after it closes; the height is not among
// them and starts at 2.0.
enum : int32_t {
  kOutputMode = 81, kPoint = -2, kHeight = -12, kXyBox = -20, kZBox = -21, kCondition = -22,
  kConditionCommand = -999, kBackSkip = 30, kStepUndo = -11,
};

// The learned-values key of this editor.
constexpr int16_t kStudyKey = 2301;

// The learned-values record (7 bytes at the start of the 128).
struct QOR_PACKED SVY_STUDY {
  // Packed, the fields take 2 + 1 + 1 + 2 + 1 = 7 bytes. A changed layout needs a new version
  // number, because STUDY_GET reads whatever is marked 1 in this form.
  int16_t version;  // 1
  uint8_t xy, z;
  int16_t output_mode;
  uint8_t condition_kind;
};
QOR_RECORD(SVY_STUDY, 7);

struct Screen {
  CCB ccb{};
  int32_t group = 0;
};

void text(Screen& s, int32_t row, int32_t col, const std::string& t) { UDSP_STR(&s.ccb, row, col, qor::PStr(t).raw()); }

void show_boxes(Screen& s, bool xy, bool z) {
  text(s, 1, 17, xy ? "\xF3\xA0" : "□");
  text(s, 1, 19, "ＸＹ");
  text(s, 1, 23, z ? "\xF3\xA0" : "□");
  text(s, 1, 25, "Ｚ");
}

void show_output_mode(Screen& s, int32_t mode) { SVY_DISP_PUTOUT_MODE(mode, &s.ccb); }

void show_condition(Screen& s, int32_t kind) {
  uint8_t id[81] = {}, name[17] = {};
  GET_JYO_NAM(id, name, kind);
  text(s, 3, 5, std::string(qor::pstr_view(name)));
}

void show_height(Screen& s, double h) {
  CON_LOCATE(&s.ccb, 1, 9);
  DSP_REAL(&s.ccb, h, 3, 1, 0);
}

void open_screen(Screen& s) {
  OPN_WND_JKN(&s.ccb, 4, 32, qor::PStr("座標値記入").raw(), 2, 3, kConditionCommand);
  text(s, 0, 0, "測点[     :          ]");
  text(s, 1, 0, "文字高さ[    ]");
  text(s, 2, 0, "\xF3\x92");
  text(s, 2, 2, "X[            ]Y[            ]");
  text(s, 3, 0, "条件[                ]");
  s.group = GET_HIT_BID(&s.ccb);
  const qor::PStr no_text("");  // outlives the hit areas' calls below
  const uint8_t* none = no_text.raw();
  SET_HIT_AREA(&s.ccb, s.group, 0, 28, 0, 31, none, kOutputMode);
  // Areas are first row, first column, last row, last column, both ends included: "測点[" fills
  // columns 0 to 4, so the field is 5 to 20. Moving a label means moving its area as well.
  SET_HIT_AREA(&s.ccb, s.group, 0, 5, 0, 20, none, kPoint);
  SET_HIT_AREA(&s.ccb, s.group, 1, 9, 1, 12, none, kHeight);
  SET_HIT_AREA(&s.ccb, s.group, 1, 17, 1, 18, none, kXyBox);
  SET_HIT_AREA(&s.ccb, s.group, 1, 23, 1, 24, none, kZBox);
  SET_HIT_AREA(&s.ccb, s.group, 2, 4, 2, 15, none, -3);
  SET_HIT_AREA(&s.ccb, s.group, 2, 19, 2, 30, none, -6);
  SET_HIT_AREA(&s.ccb, s.group, 3, 5, 3, 20, none, kCondition);
  STT_HIT(&s.ccb, s.group);
  SET_POPUP(&s.ccb, qor::PStr("ＢａｃｋＳｋｉｐ").raw(), kBackSkip);
  SET_POPUP(&s.ccb, qor::PStr("ＳｔｅｐＵＮＤＯ").raw(), kStepUndo);
}

}  // namespace

extern "C" {

void STUDY_GET(int16_t key, bool* xy, bool* z, int32_t* output_mode, int32_t* condition_kind) {
  *xy = true;
  *z = false;
  *output_mode = 1;
  *condition_kind = 3;
  STUDY_ENTRY e{};
  OPN_STUDY(&e, key);
  uint8_t rec[kStudyRecordSize] = {};
  // Starts as a failure, so the defaults set above stand unless GET_STUDY reports 0.
  int32_t result = 1;
  GET_STUDY(&e, rec, &result);
  CLS_STUDY(&e);
  SVY_STUDY s;
  std::memcpy(&s, rec, sizeof s);
  // An output mode other than 2 is read as 1. The condition kind is passed on unchecked, since
  // JKN_SET treats an unknown kind as 3.
  if (result != 0 || s.version != 1) return;
  *xy = s.xy != 0;
  *z = s.z != 0;
  *output_mode = s.output_mode == 2 ? 2 : 1;
  *condition_kind = s.condition_kind;
}

void STUDY_SET(int16_t key, bool xy, bool z, int32_t output_mode, int32_t condition_kind) {
  uint8_t rec[kStudyRecordSize] = {};
  const SVY_STUDY s{1, static_cast<uint8_t>(xy), static_cast<uint8_t>(z), static_cast<int16_t>(output_mode),
                    static_cast<uint8_t>(condition_kind)};
  std::memcpy(rec, &s, sizeof s);
  // Settings that could not be kept are said; the run ends with 1.
  if (!appkit::keep_study(key, rec)) TASK_END_CODE(1);
}

void SVY_DRAGOUT_LINE_INPUT_LOOP() {
  bool xy = true, z = false;
  int32_t mode = 1, condition = 3;
  STUDY_GET(kStudyKey, &xy, &z, &mode, &condition);
  JKN_SET(condition);
  Screen s;
  open_screen(s);
  show_boxes(s, xy, z);
  show_output_mode(s, mode);
  show_condition(s, condition);
  double height = 2.0;
  show_height(s, height);

  svtx::SurveyPoint point;
  int stage = 0;
  bool done = false;
  bool marker = false;
  double angle = 0;
  // Answers whether the code was known. The callers drop the answer, so an unknown code changes
  // nothing and the current stage simply asks again.
  auto on_switch = [&](int32_t code) {
    switch (code) {
      // SVY_CHG_PUTOUT_MODE
      case kOutputMode:
        mode = mode == 1 ? 2 : 1;
        show_output_mode(s, mode);
        break;
      case kXyBox:
        xy = !xy;
        show_boxes(s, xy, z);
        break;
      case kZBox:
        z = !z;
        show_boxes(s, xy, z);
        break;
      case kCondition: {
        // The list works on a copy of the kind, so closing it without a choice leaves the
        // condition in force.
        int32_t status = 1, kind = condition;
        uint8_t id[81] = {}, name[17] = {};
        JYOKEN_LIST(&status, id, name, &kind);
        if (status == 0) {
          condition = kind;
          JKN_SET(condition);
          show_condition(s, condition);
        }
        break;
      }
      case kConditionCommand: {
        uint8_t id[81] = {}, name[17] = {};
        GET_JYO_NAM(id, name, condition);
        int32_t result = -1;
        COMMAND_EXEC(std::string(qor::pstr_view(id)).c_str(), &result);
        // The kind is the same, but the command may have edited its conditions, so the rounding is
        // taken again.
        if (result == 0) JKN_SET(condition);
        break;
      }
      case kStepUndo:
        UNDO_DRAGOUT_DATA();
        break;
      default:
        return false;
    }
    return true;
  };

  while (!done) {
    if (stage == 0) {
      // The survey point, picked or given by its number and name (PICK_SET2,
      // PICK_SET3).
      int32_t code = 0;
      UIF_ENM_NON_FUN(&code, &point, &s.ccb, 0, 5);
      switch (code) {
        // Both codes come back with the point already read; UIF_ENM_NON_FUN repeats the input
        // itself when a point cannot be found.
        case 0: case 6:
          stage = 2;
          break;
        case kPoint:
          break;
        case kHeight: case 3:
          stage = 1;
          break;
        case 5: case 7: case 8:
          done = true;
          break;
        default:
          on_switch(code);
          break;
      }
    } else if (stage == 1) {
      CON_LOCATE(&s.ccb, 1, 9);
      double h = height;
      GET_REAL(&s.ccb, &h, 3, 1, 0);
      const int32_t code = CON_RTN(&s.ccb);
      // A height of 0 or less is refused: with 2.0 in force, typing 0 brings 2.0 back on the
      // display.
      if (code == 0 && h > 0) height = h;
      show_height(s, height);
      if (code == 0 || code == 1) stage = point.eid > 0 ? 2 : 0;
      else if (code == 5 || code == 7 || code == 8) done = true;
      else on_switch(code);
    } else {
      DRAG_POINTS points{};
      svtx::Placement pl;
      pl.kind = svtx::Placement::kSurvey;
      pl.ccb = &s.ccb;
      pl.marker = &marker;
      pl.angle = &angle;
      {
        // The preview's text line: the first line that will be written.
        uint8_t v[81] = {};
        // The box flag also picks the rounding: X uses the coordinate pair, Z the height pair.
        SHR_CHG_ADD(xy ? point.x : point.z, xy, v);
        std::string line = std::string(xy ? "Ｘ＝" : "Ｚ＝") + std::string(qor::pstr_view(v));
        // The value comes in a fixed width, so its blanks go before the length is measured. No
        // double-byte character of code page 932 contains the byte of a blank, so the label stays
        // whole.
        line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
        pl.text_height = height;
        pl.text_length = GET_MOJI_LENG(false, height, qor::PStr(line).raw());
        qor::pstr_set(pl.text, line.substr(0, qor::safe_cut(line, 80)), 80);
      }
      // A box or mode switched during placement counts for the write below, while the preview line
      // and its length stay as formed above.
      pl.on_switch = [&](int32_t c) {
        if (c == kHeight) return;
        on_switch(c);
      };
      // SVY_INPUT_DRAGOUT_POINT.
      const int32_t code = svtx::INPUT_DRAGOUT_POINT(pl, &points);
      stage = 0;
      // Code 8 with a point writes and then ends the editor, code 7 ends it without writing, and
      // with both boxes off nothing is written.
      if (points.count >= 1 && (code == 0 || code == 5 || code == 6 || code == 8) && (xy || z))
        PUT_DRAGOUT_DATA2(mode, point.eid, height, &points, point.x, point.y, point.z, xy, z);
      // Code 5 has two meanings: with points it finishes this placement and the loop goes on, with
      // none it ends the editor.
      if ((code == 5 && points.count == 0) || code == 7 || code == 8) done = true;
      // Cleared even when the placement was dropped, so each placement starts from a newly read
      // point.
      point = svtx::SurveyPoint{};
    }
  }
  CLR_POPUP(&s.ccb);
  CLS_WND(&s.ccb);
  // Comes last because a failed store ends the task, and by then the window is closed.
  STUDY_SET(kStudyKey, xy, z, mode, condition);
}

}  // extern "C"
