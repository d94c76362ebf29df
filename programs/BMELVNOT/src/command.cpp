// BMELVNOT: temporary bench marks on a longitudinal-section drawing. For
// each bench mark a number, its added distance and its elevation are typed
// or picked; the annotation is written at the drawing point they give.
#include <cmath>
#include <cstdint>

#include "annotation.h"
#include "framework/framework.h"
#include "longitudinal.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "roadcmn/cad_modes.h"
#include "roadcmn/conditions.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "roadcmn/drawing_mode.h"
#include "roadcmn/fields.h"
#include "roadcmn/list_window.h"
#include "roadcmn/rubber.h"
#include "rubber_bar.h"

namespace bmelvnot {
namespace {

constexpr int kFields = 12;
constexpr int kLayerGroup = 10;
constexpr int kBenchMarkItem = 54;

const char* const kBeforeStart = "作図開始距離よりも小さい為、作図開始距離に変更します。";
const char* const kAfterEnd = "作図終了距離よりも大きい為、作図終了距離に変更します。";

// State of the input loop. The seven settings fields start as done because they already hold
// values, so a click can reach them and field 7 at once. Fields 8 to 11 open up only when the
// field before has been passed, and a done flag is not cleared again for the next bench mark.
struct Input {
  bool done[kFields] = {true, true, true, true, true, true, true, false, false, false, false, false};
  int field = 7;
  int32_t number = 1;
  double distance = 0, elevation = 0;
  // Set by field 10 and used by the confirmation and the writing in field 11.
  double px = 0, py = 0;  // drawing position
};

Longitudinal g_long;

void show(int row, int column, const char* text) { road::OCTDISP(row, column, qor::PStr(text).raw()); }

void GR_JKN_INIT() {
  uint8_t k10[road::kGrJknSize] = {}, k13[road::kGrJknSize] = {};
  road::RCL_GRJKN(10, k10);
  road::RCL_GRJKN(13, k13);
  g_long = from_conditions(k10, k13);
}

// The hit box of each field (row, first and last column): -999 selects
// field 0, -988 field 11.
struct Box {
  int row, first, last;
};
// The index is the field number used in read_field, so the order here must follow its cases.
constexpr Box kBoxes[kFields] = {{0, 8, 11},  {0, 19, 23}, {1, 8, 11}, {1, 19, 23}, {2, 8, 11}, {2, 18, 23},
                                 {3, 18, 23}, {5, 8, 12},  {6, 8, 20}, {7, 8, 17},  {8, 0, 9},  {10, 0, 5}};

void WINDOW_MAKE(const Settings& s) {
  show(0, 0, "KBM ペン[  ] 文字高[   ]");
  show(1, 0, "標高ペン[  ] 文字高[   ]");
  show(2, 0, "ﾏｰｸ ペン[  ]    幅[    ]");
  show(3, 16, "高[    ]");
  show(5, 0, "KBM     [   ]");
  show(6, 0, "追加距離[           ]");
  show(7, 0, "標    高[        ]");
  show(8, 0, "作図位置：");
  show(10, 0, "確認：");
  road::DISPINTG(0, 9, 2, s.kbm_pen);
  road::DISPREAL(0, 20, 1, 1, s.kbm_height);
  road::DISPINTG(1, 9, 2, s.elev_pen);
  road::DISPREAL(1, 20, 1, 1, s.elev_height);
  road::DISPINTG(2, 9, 2, s.sym_pen);
  road::DISPREAL(2, 19, 2, 1, s.sym_width);
  road::DISPREAL(3, 19, 2, 1, s.sym_height);
  int32_t group = 0;
  road::NCON_SEL_GET(group);
  // Each box answers with -999 plus its field number, which INPUT_MAIN turns back into the field.
  for (int f = 0; f < kFields; ++f)
    road::NCON_SEL_SET(group, kBoxes[f].row, kBoxes[f].first, kBoxes[f].row, kBoxes[f].last, qor::PStr("").raw(),
                       -999 + f);
  road::NCON_SEL_ON(group);
}

// The added distance clamped to the drawing's range, with its warning.
void clamp_with_warning(double& d) {
  const int c = clamp_distance(g_long, d);
  if (c < 0) road::WARNING(qor::PStr(kBeforeStart).raw());
  if (c > 0) road::WARNING(qor::PStr(kAfterEnd).raw());
}

// A pen above 0 (asked again otherwise); the value kept unless key 0.
int16_t pen_field(int row, int16_t pen, int32_t& key) {
  int16_t v = pen, k = 0;
  // Only key 0 with a value of 0 or below repeats the input; another key leaves at once, whatever
  // was typed.
  do {
    road::KEYINTG(int16_t(row), 9, 2, v, k);
  } while (k == 0 && v <= 0);
  key = k;
  return k == 0 ? v : pen;
}

// A real above `lowest` (asked again otherwise).
double real_field(int row, int column, int places, double value, double lowest, int32_t& key) {
  double v = value;
  int32_t k = 0;
  do {
    road::KEYREAL(row, column, places, 1, v, k);
  } while (k == 0 && v <= lowest);
  key = k;
  return k == 0 ? v : value;
}

// The input of the current field; answers the end key.
int32_t read_field(Input& in, Settings& s) {
  int32_t key = 0;
  switch (in.field) {
    case 0: s.kbm_pen = pen_field(0, s.kbm_pen, key); break;
    // The bound just below zero lets a text height of 0 pass, while the symbol's width and height
    // must be greater than 0.00001.
    case 1: s.kbm_height = real_field(0, 20, 1, s.kbm_height, -0.00001 - 1e-12, key); break;
    case 2: s.elev_pen = pen_field(1, s.elev_pen, key); break;
    case 3: s.elev_height = real_field(1, 20, 1, s.elev_height, -0.00001 - 1e-12, key); break;
    case 4: s.sym_pen = pen_field(2, s.sym_pen, key); break;
    case 5: s.sym_width = real_field(2, 19, 2, s.sym_width, 0.00001, key); break;
    case 6: s.sym_height = real_field(3, 19, 2, s.sym_height, 0.00001, key); break;
    case 7: {
      int16_t v = int16_t(in.number), k = 0;
      road::KEYINTG(5, 9, 3, v, k);
      if (k == 0) in.number = v;
      key = k;
      break;
    }
    case 8: {
      double v = in.distance;
      road::KEYREAL(6, 9, 7, 3, v, key);
      if (key == 0) {
        clamp_with_warning(v);
        in.distance = v;
        road::DISPREAL(6, 9, 7, 3, v);
      } else if (key == 6) {
        // Key 6 is a pick: the picked drawing point is turned into a distance first and clamped
        // afterwards. With a start of 100, a pick that converts to 95 gives the warning and 100.
        double x = road::OSCRTCMN().pick_x, y = road::OSCRTCMN().pick_y;
        ZMN_Z_TO_JTI(g_long, x, y);
        clamp_with_warning(x);
        in.distance = x;
        road::DISPREAL(6, 9, 7, 3, x);
        road::DISPREAL(7, 9, 4, 3, y);
      }
      break;
    }
    case 9: {
      double v = in.elevation;
      double bx = in.distance, by = 0;  // the bar from elevation 0
      JTI_Z_TO_ZMN(g_long, bx, by);
      BAR_START(bx, by, s);
      road::KEYREAL(7, 9, 4, 3, v, key);
      // The bar is ended right after the key wait, before the key is looked at, so no way out of
      // this field leaves it running.
      BAR_END();
      if (key == 0) in.elevation = v;
      if (key == 6) {
        double x = road::OSCRTCMN().pick_x, y = road::OSCRTCMN().pick_y;
        ZMN_Z_TO_JTI(g_long, x, y);
        // Only the height of the pick counts here; the distance from field 8 stays.
        in.elevation = y;
        road::DISPREAL(7, 9, 4, 3, y);
      }
      break;
    }
    case 10: {
      double x = in.distance, y = in.elevation;
      JTI_Z_TO_ZMN(g_long, x, y);
      BAR_START(x, y, s);
      road::KEYCODE(8, 10, key);
      BAR_END();
      // Key 0 takes the point computed from distance and elevation. A pick keeps that x and takes
      // only its height, so the annotation can be moved up or down while its text still shows the
      // entered elevation.
      if (key == 0) in.px = x, in.py = y;
      if (key == 6) in.px = x, in.py = road::OSCRTCMN().pick_y;
      break;
    }
    case 11:
      // The symbol is shown only during the key wait. It is erased with the same point and
      // settings before INPUT_MAIN writes the real lines or moves to another field.
      TEMP_WRITE(true, in.px, in.py, s);
      road::KEYCODE(10, 6, key);
      TEMP_WRITE(false, in.px, in.py, s);
      break;
    default:
      break;
  }
  return key;
}

// Runs the fields until a key ends the input. Keys 0 and 6 go on to the next field, 5 in field 11
// writes and starts the next bench mark at field 7, 8 writes if in field 11 and ends, 7 ends
// without writing, 9 goes to the first setting, and 1 and 2 step back. Other keys read the same
// field again. The settings are changed in place, so the caller has them after any of these ends.
void INPUT_MAIN(Settings& s) {
  Input in;
  while (in.field < kFields) {
    const int32_t key = read_field(in, s);
    if (key == 0 || key == 6) {
      if (key == 0 && in.field == 11) break;  // confirmation without writing
      // A pick has a meaning only in fields 8, 9 and 10; elsewhere the same field is read again.
      if (key == 6 && in.field != 8 && in.field != 9 && in.field != 10) continue;
      in.done[in.field] = true;
      ++in.field;
    } else if (key == 5) {
      if (in.field == 11) {
        DB_WRITE(in.number, in.px, in.py, in.elevation, s);
        // The next bench mark is offered one number higher; its distance and elevation start from
        // the values just used.
        ++in.number;
        road::DISPINTG(5, 9, 3, in.number);
        in.field = 7;
      } else if (in.field == 7) {
        break;
      }
    } else if (key == 8) {
      if (in.field == 11) DB_WRITE(in.number, in.px, in.py, in.elevation, s);
      break;
    } else if (key == 7) {
      break;
    } else if (key == 9) {
      in.field = 0;
    } else if (key == 1) {
      // Fields 0 to 5 lie in pairs of pen and size on one row, so key 1 goes up a row by stepping
      // back two: 5 to 3, 4 to 2. From field 6 on it steps back one, and in fields 0 and 1 it does
      // nothing.
      if (in.field >= 2 && in.field <= 5) in.field -= 2;
      else if (in.field >= 6) in.field -= 1;
    } else if (key == 2) {
      // Moves left within a row, from the size to its pen.
      if (in.field == 1 || in.field == 3 || in.field == 5) in.field -= 1;
    } else if (key <= -988 && key >= -999) {
      const int f = int(key + 999);  // -999 is field 0
      // A field opens only when the one before it is done: code -991 is field 8 and needs done[7],
      // so the number must have been passed first.
      if (f == 0 || (f >= 1 && f < kFields && in.done[f - 1])) in.field = f;
    }
  }
}

}  // namespace
}  // namespace bmelvnot

extern "C" void COMMAND() {
  using namespace bmelvnot;
  COMSTEND();
  road::DZUMEN_OPEN();
  road::PUSH_PGMNO();
  road::DSP_OPEN(24, 11);
  road::DISP_TITLE(qor::PStr("仮ベンチマーク").raw());
  road::TEMP_START();
  // Replaces the whole of g_long, scale factors included, so it must run before the factors are
  // set below.
  GR_JKN_INIT();
  road::GR_LAYGET_STT(DBCB, kLayerGroup);
  // DLINE and DSYMBOL write on the current layer, so it is chosen before any input can lead to a
  // write.
  road::SET_LAYNO(road::GR_LAYGET(kBenchMarkItem));
  // A layer without scales gives no factor: the drawing's own units.
  auto factor = [](double f) { return std::isfinite(f) && f > 0 ? f : 1.0; };
  // The conversions to the drawing divide by these factors, so they must never be zero.
  g_long.hfactor = factor(road::OSCRTCMN().layer_rate[0]);
  g_long.vfactor = factor(road::OSCRTCMN().layer_rate[1]);
  Settings s;
  STUDY_GET(s);
  WINDOW_MAKE(s);
  INPUT_MAIN(s);
  // Stored after every normal end of the input, even when no bench mark was written.
  STUDY_PUT(s);
  road::GR_LAYGET_DONE();
  road::NCON_END();
  road::DSP_CLOSE();
  road::POP_PGMNO();
  COMSTEND_DONE();
}

extern "C" void CANCELAF() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("BMELVNOT",
                                      "temporary bench marks on a longitudinal-section drawing: number, "
                                      "added distance and elevation annotated at their point.",
                                      "Reads: the road system condition and the drawing conditions. Writes: "
                                      "the annotations into the drawing.")))
    return 0;
  return TASKHEAD();
}
