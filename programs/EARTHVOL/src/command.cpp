// EARTHVOL: the earthwork volume table. For each cross-section station of
// the route the user keeps one quantity record on the road-database server:
// the section distance and the areas and lengths of up to 15 named items of
// cut, fill, slope and pavement, typed, measured on the drawing or computed
// by EVOLCALC; the quantity table is drawn by EVOLSUB1.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "framework/framework.h"
#include "items.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "roadcmn/cad_modes.h"
#include "roadcmn/centroid.h"
#include "roadcmn/conditions.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "roadcmn/drawing_mode.h"
#include "roadcmn/fields.h"
#include "roadcmn/list_window.h"
#include "roadcmn/outline.h"
#include "roadcmn/quantity.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/rubber.h"
#include "roadcmn/stations.h"
#include "station_field.h"
#include "tasks.h"
#include "y4dbcal/elements.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4gr_zus/y4gr_zus.h"
#include "y4tokuji/y4tokuji.h"
#include "y4nubexd/y4nubexd.h"

namespace earthvol {
namespace {

// Hit codes of the window.
constexpr int32_t kCompute = -201, kMeasure = -202, kAlignment = -203, kScale = -205, kZoom = -206;
constexpr int32_t kToDistance = -53, kToKind = -54, kToUpper = -55, kToLower = -56, kToTable = -57;
// kNoAction belongs to no box. AP_KEY_DORYO puts it in S.key to tell action() that the key has
// been dealt with.
constexpr int32_t kToStation = -9999, kNoAction = -600;

// The buttons' patterns in the road pattern file "NBXROADD.PAT": three
// characters of the computation button from pattern 1, two of the measure
// button from pattern 4.
constexpr int32_t kComputePattern = 1, kMeasurePattern = 4;

// All that the window keeps between keys; COMMAND resets it at the start. step drives the loop: 1
// asks the station, 3 the section distance, 4 the kind, 6 and 7 the item values, 8 waits for the
// table position and 9 ends. Step 0 is a plain wait after a station was refused for lack of room.
// cur is the record being edited, saved the one a new station starts from.
struct State {
  int32_t step = 1, kind = 1, key = 0;
  int32_t station = 0;
  float plus = 0;
  double added = 0;
  road::DORYO_RECORD cur{}, saved{};
  bool exists = false;
  int32_t read_status = 1;
  ITEM_NAME_TABLE names{};
  uint8_t kind1[road::kGrJknSize] = {};
  TableArea area;
  bool no_table = false;
  bool zoom = false;
  float scale = 2.0f;
  bool first_window = false;
  float value0 = 0, value2 = 0;
  bool left_align = false;
  int32_t g_main = 0, g_kinds = 0, g_calc = 0, g_measure = 0;
  int32_t top = 1;  // the item shown on row 6
  std::string compute_button, measure_button;
};
State S;

// The text lives in one static buffer, so the pointer holds until the next call. Two calls in one
// argument list would both end up pointing at the same text.
const uint8_t* P(const std::string& s) {
  static qor::PStr p;
  p = qor::PStr(s);
  return p.raw();
}

void put(int32_t row, int32_t column, const std::string& text, uint8_t colour = 0) {
  road::NCON_DSP_MOJ_SET(colour, row, column, P(text));
}

// Item i (from 1) of a kind in the current record: cut at 4, fill at 64,
// slope at 124, pavement at 184.
uint8_t* value_at(int32_t kind, int32_t i) {
  // Each kind takes 60 bytes, 15 floats of 4: kind 2, item 3 lies at 4 + 60 + 8 = 72. Nothing is
  // checked here, so kind must be 1 to 4 and i 1 to 15.
  return reinterpret_cast<uint8_t*>(&S.cur) + 4 + 60 * (kind - 1) + 4 * (i - 1);
}
float value(int32_t kind, int32_t i) { return qor::ld_f32(value_at(kind, i)); }
void set_value(int32_t kind, int32_t i, float v) { qor::st_f32(value_at(kind, i), v); }

const ITEM_NAME_LIST& list(int32_t kind) { return S.names.kind[kind - 1]; }

int32_t decimals(int32_t kind) { return kind_decimals(S.kind1, kind); }

void show_rows(int32_t first, int32_t last) { road::NCON_DSP_HYOJI(first, last); }

// AP_NCON_NAME (and AP_DSP_NAME, its console twin): the item lines from
// item `from`.
void item_lines(int32_t kind, int32_t from) {
  const ITEM_NAME_LIST& l = list(kind);
  for (int32_t r = 0; r < 2; ++r) {
    const int32_t i = from + r;
    put(6 + r, 0, "(  )(          )[        ]");
    // Beyond the last item the row keeps its empty brackets, as row 7 does when the list has a
    // single item.
    if (i >= 1 && i <= l.count) {
      road::NCON_DSP_INT_SET(0, 6 + r, 1, 2, i);
      put(6 + r, 5, shown_name(l.name[i - 1]));
      const int32_t d = decimals(kind);
      // The field is 8 wide: 7 - d digits, the point and d decimals, so d = 2 gives 5 + 1 + 2.
      // kind_decimals stops at 6, which leaves one digit before the point.
      road::NCON_DSP_REA_SET(5, 6 + r, 17, 7 - d, d, value(kind, i));
    }
  }
  S.top = from;
  show_rows(6, 7);
}

// kind indexes the caption table, so it must be 1 to 4. Kinds 1 and 2 are areas, 3 and 4 lengths.
void captions(int32_t kind) {
  static const char* const name_caption[] = {" 切土名称 ", " 盛土名称 ", " 法面名称 ", " 舗装名称 "};
  put(5, 5, name_caption[kind - 1]);
  put(5, 17, kind <= 2 ? " 面積 " : " 長さｍ ");
  put(5, kind <= 2 ? 22 : 24, "\xF0\xD6");
  show_rows(5, 5);
}

void AP_DISP_HEAD() {
  put(0, 18, S.exists ? " 既存 " : " 新規 ", 4);
  show_rows(0, 0);
}

void AP_DISP_ZOOM() {
  put(1, 20, S.zoom ? "拡大有" : "拡大無");
  show_rows(1, 1);
}

void show_kind() {
  put(3, 0, "[ ] ");
  road::NCON_DSP_INT_SET(3, 3, 1, 1, S.kind);
  show_rows(3, 3);
}

// The whole list for the current station and kind.
void AP_DISP_DEF() {
  put(2, 0, "区間距離[        ]m");
  road::NCON_DSP_REA_SET(5, 2, 9, 4, 3, S.cur.distance);
  put(2, 20, S.compute_button, 2);
  show_rows(2, 2);
  show_kind();
  // A kind without captions of its own (0, the table, any other digit
  // typed) lists the cut items.
  const int32_t k = S.kind >= 1 && S.kind <= 4 ? S.kind : 1;
  captions(k);
  item_lines(k, 1);
  AP_DISP_HEAD();
  SOK_TUI_DSP(1, S.added);
}

// The two buttons' characters from the road pattern file.
void GAIJI_GET() {
  uint8_t name[16], full[256] = {};
  qor::pstr_set(name, "NBXROADD.PAT", 15);
  MAKE_PAT_FNM(name, full);
  TOKUJI_OPEN(full);
  char compute[6] = {}, measure[4] = {};
  const int32_t c = TOKUJI_SET(kComputePattern, compute, 3);
  const int32_t m = TOKUJI_SET(kMeasurePattern, measure, 2);
  TOKUJI_CLOSE();
  // The return value counts characters of two bytes each; a negative one is taken as 0 and leaves
  // the button empty.
  S.compute_button.assign(compute, size_t(std::max(c, 0)) * 2);
  S.measure_button.assign(measure, size_t(std::max(m, 0)) * 2);
}

void show_buttons() {
  put(2, 20, S.compute_button, 2);
  put(8, 22, S.measure_button, 2);
  show_rows(2, 2);
  show_rows(8, 8);
}

void AP_JYOKEN_ROAD() {
  for (uint8_t k = 3; k <= 6; ++k) {
    uint8_t rec[road::kGrJknSize] = {};
    road::RCL_GRJKN(k, rec);
    // Condition records 3 to 6 hold the names of kinds 1 to 4, so record 3 goes to index 0.
    // item_list limits the counts before anything loops over them.
    S.names.kind[k - 3] = item_list(rec);
  }
}

// Copies the station's section head into the caller's 38 bytes and closes the section at once.
// When there is no such section it returns false and leaves head as it was, so callers that ignore
// the result must zero it first.
bool head_of(uint8_t* head) {
  if (!road::DANMEN_CHECK(S.station, S.plus)) return false;
  road::DANMEN_OPEN(int16_t(S.station), S.plus, head);
  road::DANMEN_CLOSE();
  return true;
}

void AP_DATA_GET() {
  AP_JYOKEN_ROAD();
  S.area = table_area();
  S.no_table = S.area.bytes[0] == 0;
  road::RCL_GRJKN(1, S.kind1);
  road::DORYO_DATA_INIT(S.cur);
  // Taken before the distance is filled in: until a record has been stored, new stations start
  // from this initialised one.
  S.saved = S.cur;
  road::ODNWF_OPEN();
  int32_t status = 0;
  road::TOP_SNO(S.station, S.plus, status);
  road::st::SOKTEN_KYORI(S.station, S.plus, S.added);
  uint8_t head[38] = {};
  if (status == 0 && head_of(head)) {
    S.cur.distance = qor::ld_f32(head + 20);
  } else {
    // Without a first section the distance comes from the general conditions read into kind1
    // above, so that read has to come first.
    S.cur.distance = qor::ld_f32(S.kind1 + 13);
  }
  road::ODNWF_CLOSE();
  road::DORYO_OPEN(status);
}

// DWND_CHG: the drawing window on the station's cross section.
void DWND_CHG() {
  uint8_t head[38] = {};
  if (!head_of(head)) return;
  // The first window after a station is accepted uses the scale as it stands; each later call
  // steps it first. From 2.0 the windows run 2.0, 1.5, 1.0, 2.5 and round again.
  if (S.first_window) S.scale = next_scale(S.scale);
  S.first_window = true;
  const double x = qor::ld_f64(head), y = qor::ld_f64(head + 8);
  const double w = qor::ld_f32(head + 28), h = qor::ld_f32(head + 32);
  // The window reaches w * scale to either side of x and from y down by h. With w = 10 and scale 2
  // it is 40 wide; the scale does not touch the height.
  road::WND_CHG(road::Point{x - w * S.scale, y - h}, road::Point{x + w * S.scale, y});
}

void fcheck_message(int16_t answer) {
  if (answer == 1) road::ERRDISP(P("土量測点が５００個を越えました。"));
  if (answer == 2) road::ERRDISP(P("ＨＤ容量オーバーの為，新規登録できません。"));
}

void END_SYORI(bool draw);

// Enters the chosen kind. Kinds 1 to 4 open their item list, or leave the step alone when the list
// is empty. Kind 5 waits for a table position, unless the conditions ask for no table: then the
// record is stored straight away.
void AP_CHOIC() {
  if (S.kind >= 1 && S.kind <= 4) {
    if (list(S.kind).count == 0) return;
    captions(S.kind);
    item_lines(S.kind, 1);
    S.step = 6;
  } else if (S.kind == 5) {
    if (S.no_table) {
      END_SYORI(false);
      road::WARNING(P("数量表は作図しません。"));
    } else {
      S.step = 8;
    }
  }
}

// Stores the record, draws the table if asked and moves on to the next station. The store comes
// first, because a refused record must neither be drawn nor lose its place on the screen.
void END_SYORI(bool draw) {
  // The next station without a record of its own begins with these values, see accept_station.
  S.saved = S.cur;
  const int16_t answer = S.exists ? road::DORYO_WRITE(int16_t(S.station), S.plus, S.cur)
                                  : road::DORYO_SORTWRITE(int16_t(S.station), S.plus, S.cur);
  if (answer != 0) {
    // Not stored: the record stays on screen and the table is not drawn.
    fcheck_message(answer);
    if (answer != 1 && answer != 2) road::ERRDISP(P("土量データを登録できません。"));
    return;
  }
  std::string name, title;
  if (draw) {
    name = table_name(S.added);
    std::string long_name;
    bool have_long = false;
    // JDNWF_SEEK answers false when the record is there to be read. The name is length-prefixed at
    // byte 8 and taken to 16 characters at most; without it table_title builds a title from the
    // station.
    if (road::JDNWF_SEEK(0, S.added) == false) {
      double d = S.added;
      uint8_t rec[36] = {};
      int32_t st = 0;
      road::JDNWF_READ(d, rec, st);
      if (st == 0 && rec[7] == 0) {
        long_name.assign(reinterpret_cast<const char*>(rec + 9), std::min<size_t>(rec[8], 16));
        have_long = true;
      }
    }
    title = table_title(S.kind1, S.station, S.plus, have_long ? &long_name : nullptr);
  }
  // Changed on a copy, so the setting in S.area still holds for later stations. A zero first byte
  // is the same no-table mark that AP_DATA_GET tests.
  TableArea area = S.area;
  if (!draw) area.bytes[0] = 0;
  const auto& a = road::OSCRTCMN();
  HYO_PERFECT_SAKUGA(a.pick_x, a.pick_y, name, title, S.cur, S.names, S.kind1, S.left_align, area, S.value0,
                     S.value2);
  // After an existing record the next section follows: from 12+0 that may be 12+10. When there is
  // none, or the record was new, the station number goes up by one and plus stays as it is.
  if (S.exists) {
    int32_t no = S.station, status = 0;
    float plus = S.plus;
    road::NEXT_SNO(no, plus, status);
    if (status != 0) {
      S.station += 1;
      S.exists = false;
    } else {
      S.station = no, S.plus = plus;
      S.exists = road::DORYO_ARI(int16_t(S.station), S.plus);
      if (S.exists) road::DORYO_READ(int16_t(S.station), S.plus, S.cur, S.read_status);
    }
  } else {
    S.station += 1;
    // The record itself is not read here; accept_station reads it once the station is confirmed in
    // step 1.
    S.exists = road::DORYO_ARI(int16_t(S.station), S.plus);
  }
  road::st::SOKTEN_KYORI(S.station, S.plus, S.added);
  AP_DISP_HEAD();
  AP_DISP_DEF();
  S.step = 1;
}

// A click on a field moves the step there. Distance, kind and table need an accepted station,
// hence step > 1; the two value rows answer while the item list is open.
void AP_HITING() {
  switch (S.key) {
    case kToStation: S.step = 1; break;
    case kToDistance: if (S.step > 1) S.step = 3; break;
    case kToKind: if (S.step > 1) S.step = 4; break;
    case kToUpper: if (S.step == 7) S.step = 6; break;
    case kToLower: if (S.step == 6) S.step = 7; break;
    case kToTable: if (S.step > 1) S.step = 8; break;
    default: break;
  }
}

// The area or length command of the CAD host for item i of the kind.
void measure(int32_t kind, int32_t i, int32_t row) {
  // Kinds 1 and 2 run the area command, which first gets its cut or fill text in KM_DATA.FIL;
  // kinds 3 and 4 run the length command. The name of the host folder decides which pair of
  // command numbers applies.
  const bool area = kind <= 2;
  if (area) {
    const qor::HostPath p = qor::host_path("KM_DATA.FIL");
    if (p.ok()) qor::replace_whole(p.path, road::kirimori_text(kind == 1 ? 0 : 1), ".$$$");
  }
  const bool tessara = qor::dirs::folder(0).find("TESSARA") != std::string::npos;
  int32_t result = -1;
  COMMAND_EXEC(area ? (tessara ? "8572" : "7118") : (tessara ? "8573" : "7119"), &result);
  double measured_value = 0;
  bool measured = false;
  road::GETM_LNG(measured_value, measured);
  if (measured) {
    uint8_t head[38] = {};
    // The centroid is recorded for areas alone, and just when the host reports one and the section
    // head can be read. Cut goes in as 3 and fill as 4.
    if (area && GRAV_STS_OK() && head_of(head)) {
      const double a = qor::ld_f32(head + 32), b = double(qor::ld_f32(head + 16)) - qor::ld_f32(head + 24);
      road::SET_GRAV_DB(S.added, uint8_t(kind + 2), i, qor::ld_f64(head), qor::ld_f64(head + 8), a, b);
    }
    const int32_t d = decimals(kind);
    road::DISPCREAL(5, row, 17, 7 - d, d, measured_value);
  }
  // GAIJI_GET replaces both button texts, so rows 2 and 8 have to be drawn again with the new
  // characters.
  GAIJI_GET();
  show_buttons();
}

// AP_KEY_DORYO: the values of the kind's items, one line at a time.
void AP_KEY_DORYO(int32_t kind) {
  // AP_CHOIC lets no empty list through, so count is at least 1 and item 1 exists. i is the item
  // and row the line it stands on. A click that sets another step than 6 or 7 ends the loop.
  const int32_t count = list(kind).count;
  int32_t i = 1, row = 6;
  item_lines(kind, 1);
  while (S.step == 6 || S.step == 7) {
    const int32_t d = decimals(kind);
    double typed = value(kind, i);
    road::KEYREAL(row, 17, 7 - d, d, typed, S.key);
    const int32_t k = S.key;
    if (k == 0 || k == 3) {
      // A negative value is refused by asking for the same item again; the small margin lets a
      // rounded zero pass.
      if (typed <= -0.00001) continue;
      // Key 0 stores the value and key 3 moves on without storing it. On the last item key 3 does
      // nothing.
      if (k == 0) set_value(kind, i, float(typed));
      if (i < count) {
        ++i;
        // The cursor goes down to row 7 and then stays there while the list scrolls: moving from
        // item 2 to item 3 shows items 2 and 3.
        if (row == 6) row = 7;
        else item_lines(kind, i - 1);
      } else if (k == 0) {
        S.kind = kind + 1;
        show_kind();
        S.step = 4;
        // Kind 5 has no item list, so it must be caught before list() is indexed. After pavement
        // this goes on to the table directly; the other kinds just preview their list and wait in
        // step 4.
        if (S.kind == 5) AP_CHOIC();
        else if (list(S.kind).count > 0) {
          captions(S.kind);
          item_lines(S.kind, 1);
        }
        break;
      }
    } else if (k == 1) {
      if (i > 1) {
        --i;
        if (row == 7) row = 6;
        else item_lines(kind, i);
      } else {
        S.step = 4;
      }
    } else if (k == 11) {
      // Jumps to the last item, placed on row 7 with its predecessor above, or on row 6 if it is
      // the only one.
      i = count;
      row = count > 1 ? 7 : 6;
      item_lines(kind, count > 1 ? count - 1 : 1);
    } else if (k == 9 || k == 10) {
      if (i > 1) {
        i = 1, row = 6;
        item_lines(kind, 1);
      }
      if (k == 9) break;
    } else if (k == 7 || k == 8) {
      break;
    } else if (k == kMeasure) {
      measure(kind, i, row);
    } else {
      AP_HITING();
    }
  }
  // Keys 7, 8 and 9 are left for action(). The others are spent: the key 0 that ends kind 1 has
  // already set step 4, and passed on it would open kind 2 without being asked.
  if (S.key != 7 && S.key != 8 && S.key != 9) S.key = kNoAction;
}

void SET_HYO_SKIND() {
  road::DSP2OPEN(28, 3);
  road::DISP_TITLE(P("文字割付設定"));
  road::OCTDISP(0, 0, P("項目文字割付"));
  std::string rule;
  for (int i = 0; i < 14; ++i) rule += "\xF0\xD7";
  road::OCTDISP(1, 0, P(rule));
  road::OCTDISP(2, 0, P("確認："));
  int32_t boxes = 0;
  road::NCON_SEL_GET(boxes);
  road::NCON_SEL_SET(boxes, 0, 14, 0, 19, P(""), -701);
  road::NCON_SEL_SET(boxes, 0, 22, 0, 27, P(""), -702);
  road::NCON_SEL_ON(boxes);
  // The choice is made on a copy. Keys 5 and 8 take it over; keys 1 and 7 leave the old setting.
  bool left = S.left_align;
  int32_t key = 0;
  do {
    road::OCTCDISP(left ? 4 : 1, 0, 14, P("左寄せ"));
    road::OCTCDISP(1, 0, 20, P("／"));
    road::OCTCDISP(left ? 1 : 4, 0, 22, P("均等割"));
    road::KEYCODE(2, 6, key);
    if (key == -701) left = true;
    if (key == -702) left = false;
  } while (key != 1 && key != 5 && key != 7 && key != 8);
  road::NCON_SEL_CLEAR(boxes);
  road::DSP2CLOSE();
  if (key == 5 || key == 8) S.left_align = left;
}

// The main boxes are switched on here and stay on until COMMAND ends. The other three groups are
// just prepared, and input() switches them on around the question they belong to.
void AP_BOX() {
  road::NCON_SEL_GET(S.g_main);
  road::NCON_SEL_SET(S.g_main, 1, 20, 1, 23, P(""), kScale);
  road::NCON_SEL_SET(S.g_main, 1, 24, 1, 25, P(""), kZoom);
  road::NCON_SEL_SET(S.g_main, 2, 9, 2, 16, P(""), kToDistance);
  road::NCON_SEL_SET(S.g_main, 3, 1, 3, 1, P(""), kToKind);
  road::NCON_SEL_SET(S.g_main, 6, 17, 6, 24, P(""), kToUpper);
  road::NCON_SEL_SET(S.g_main, 7, 17, 7, 24, P(""), kToLower);
  road::NCON_SEL_SET(S.g_main, 8, 4, 8, 6, P(""), kToTable);
  road::NCON_SEL_ON(S.g_main);
  road::NCON_SEL_GET(S.g_kinds);
  // These boxes carry a digit and code 0, the code of the confirm key, where the others carry an
  // empty text and a code of their own.
  road::NCON_SEL_SET(S.g_kinds, 3, 5, 3, 10, P("1"), 0);
  road::NCON_SEL_SET(S.g_kinds, 3, 12, 3, 17, P("2"), 0);
  road::NCON_SEL_SET(S.g_kinds, 4, 5, 4, 10, P("3"), 0);
  road::NCON_SEL_SET(S.g_kinds, 4, 12, 4, 17, P("4"), 0);
  road::NCON_SEL_SET(S.g_kinds, 4, 19, 4, 24, P("5"), 0);
  road::NCON_SEL_GET(S.g_calc);
  road::NCON_SEL_SET(S.g_calc, 2, 20, 2, 25, P(""), kCompute);
  road::NCON_SEL_GET(S.g_measure);
  road::NCON_SEL_SET(S.g_measure, 8, 22, 8, 25, P(""), kMeasure);
}

// Key 0 in step 1: the station typed or picked.
void accept_station() {
  int32_t no = 0;
  float plus = 0;
  road::st::KYORI_SOKTEN(S.added, no, plus);
  // Tested before any of the int16_t casts below, where 40000 would turn into another station's
  // number.
  if (no < -32768 || no > 32767) {
    // The server keys stations by 16 bits: a larger number is refused.
    road::ERRDISP(P("測点番号が範囲外です。"));
    return;
  }
  S.station = no, S.plus = plus;
  if (!road::DANMEN_CHECK(S.station, S.plus)) {
    road::ERRDISP(P("指示された横断測点はありません。"));
    return;
  }
  road::DORYO_READ(int16_t(S.station), S.plus, S.cur, S.read_status);
  if (S.read_status != 0) {
    // A new station takes over the last record given to END_SYORI. Its distance is then replaced
    // from the section head, or from the conditions when the head holds none.
    S.cur = S.saved;
    uint8_t head[38] = {};
    head_of(head);
    const float from_head = qor::ld_f32(head + 20);
    S.cur.distance = from_head > 0.0001f ? from_head : qor::ld_f32(S.kind1 + 17);
  }
  int32_t set = -1;
  // The section must also be drawn: without its set in the drawing the station is refused. step is
  // still 1 then, so the record just read cannot be stored.
  SCH_SET_NAME(DBCB, P(section_set_name(S.added)), &set);
  if (set <= 0) {
    road::ERRDISP(P("横断図を作図してください。"));
    return;
  }
  S.exists = S.read_status == 0;
  const int16_t check = road::DORYO_FCHECK(int16_t(S.station), S.plus);
  if (check == 1 || check == 2) {
    fcheck_message(check);
    // Step 0 takes no input of its own. Key 9 or a click on the station returns to step 1, and
    // keys 7 and 8 end the command.
    S.step -= 1;
    return;
  }
  AP_DISP_HEAD();
  // Has to precede DWND_CHG, so that a new station opens at the current scale and not at the next
  // one.
  S.first_window = false;
  if (S.zoom) DWND_CHG();
  AP_DISP_DEF();
  // Cleared for each station, or the table would be drawn with the values of the one before. They
  // are looked up for table areas 7 and 8, and the second is sought after the first has been read.
  S.value0 = S.value2 = 0;
  if (S.area.bytes[0] == 7 || S.area.bytes[0] == 8) {
    double d = S.added;
    uint8_t rec[36] = {};
    int32_t st = 1;
    if (!road::JDNWF_SEEK(0, S.added)) {
      road::JDNWF_READ(d, rec, st);
      if (st == 0) {
        S.value0 = qor::ld_f32(rec + 1);
        if (!road::JDNWF_SEEK(2, S.added)) {
          road::JDNWF_READ(d, rec, st);
          if (st == 0) S.value2 = qor::ld_f32(rec + 1);
        }
      }
    }
  }
  // An existing record already has its distance, so the question goes straight to the kind.
  S.step = S.exists ? 4 : 3;
}

void compute() {
  // The file is closed while the calculation runs and opened again before the result is tested, so
  // a failed run leaves it open as well.
  road::ODNWF_CLOSE();
  const bool ok = AUTO_CALC_OK(S.station, S.plus, S.added);
  road::ODNWF_OPEN();
  if (!ok) return;
  road::DORYO_READ(int16_t(S.station), S.plus, S.cur, S.read_status);
  S.exists = S.read_status == 0;
  AP_DISP_HEAD();
  AP_DISP_DEF();
  // Shows the cut list if its first item has a value, otherwise the fill list. The second
  // AP_CHOIC, with kind 5, then goes on to the table, so the list stays on screen as a check.
  S.kind = value(1, 1) > 0.00001f ? 1 : 2;
  show_kind();
  AP_CHOIC();
  S.kind = 5;
  show_kind();
  AP_CHOIC();
}

void input() {
  switch (S.step) {
    case 0:
    case 2:
    case 5:
    case 7:
      road::KEYCODE(8, 6, S.key);
      break;
    case 1: {
      double added = S.added;
      SOK_TUI_INP(1, added, S.key);
      // The typed distance is kept on key 0 alone; any other key leaves the station as it was.
      if (S.key == 0) S.added = added;
      break;
    }
    case 3: {
      double d = S.cur.distance;
      road::KEYREAL(2, 9, 4, 3, d, S.key);
      if (S.key == 0) S.cur.distance = float(d);
      break;
    }
    case 4: {
      // Kind and computation boxes answer while the kind is asked; elsewhere a click there gives
      // no hit.
      road::NCON_SEL_ON(S.g_kinds);
      road::NCON_SEL_ON(S.g_calc);
      int16_t k = int16_t(S.kind), key = 0;
      road::KEYINTG(3, 1, 1, k, key);
      S.key = key;
      if (key == 0) S.kind = k;
      road::NCON_SEL_OFF(S.g_kinds);
      road::NCON_SEL_OFF(S.g_calc);
      break;
    }
    case 6:
      // Kind 5 can arrive here in step 6: compute() opens a list first, and a store that then
      // fails leaves the step unchanged. It waits for a key like step 8.
      if (S.kind <= 4) {
        road::NCON_SEL_ON(S.g_measure);
        AP_KEY_DORYO(S.kind);
        road::NCON_SEL_OFF(S.g_measure);
        break;
      }
      [[fallthrough]];
    case 8:
      TEMP_WRITE(0, 0, true, S.names);
      road::KEYCODE(8, 6, S.key);
      road::DRAG_OFF();
      break;
    default:
      break;
  }
}

// Turns the key into the next step. The order counts: 9, 7 and 8 work in any step and are tested
// before the keys that depend on it. Codes not named here go to AP_HITING as clicks on a field.
void action() {
  const int32_t k = S.key;
  if (k == 9) {
    if (S.step > 4) AP_DISP_DEF();
    S.step = 1;
  } else if (k == 5 && S.step == 1) {
    S.step = 9;
  } else if (k == 7 || k == 8) {
    S.step = 9;
  } else if (k == 1) {
    if (S.step == 2 || S.step == 3) S.step = 1;
    else if (S.step == 4) S.step = 3;
    else if (S.step >= 6) S.step = 4;
  } else if (k == 0 && S.step == 1) {
    accept_station();
  } else if (k == 0 && S.step == 3) {
    S.step = 4;
  } else if (k == 0 && S.step == 4) {
    // Any other digit leaves step 4 standing, so the kind is asked again.
    if (S.kind >= 1 && S.kind <= 5) {
      show_kind();
      AP_CHOIC();
    }
  } else if (k == 6 && S.step == 8) {
    END_SYORI(true);
  } else if (k == kCompute) {
    if (S.step == 4) compute();
    else BUZZER(&road::program_ccb());
  } else if (k == kAlignment) {
    SET_HYO_SKIND();
  } else if (k == kScale) {
    // Step 1 is left out because its station has not been checked yet.
    if (S.step != 1) DWND_CHG();
  } else if (k == kZoom) {
    S.zoom = !S.zoom;
    AP_DISP_ZOOM();
    if (S.zoom && S.step != 1) DWND_CHG();
  } else if (k != kNoAction) {
    AP_HITING();
  }
}

}  // namespace
}  // namespace earthvol

extern "C" void COMMAND() {
  using namespace earthvol;
  COMSTEND();
  road::DZUMEN_OPEN();
  road::PUSH_PGMNO();
  road::TEMP_START();
  road::DSP_OPEN(26, 9);
  road::DISP_TITLE(P("数量表"));
  S = State{};
  road::BRAKI_POINT_KEISAN_START();
  AP_DATA_GET();
  // Must come before the first drawing of rows 2 and 8, which use the button texts it loads.
  GAIJI_GET();
  road::NCON_END();
  road::NCON_DSP_WAKU(26, 9);
  put(1, 20, "拡大無");
  put(3, 5, "1:切土");
  put(3, 12, "2:盛土");
  put(4, 5, "3:法面");
  put(4, 12, "4:舗装");
  put(4, 19, "5:作画");
  put(5, 0, " NO   切土名称    面積\xF0\xD6  ");
  put(8, 0, "位置 :");
  put(8, 22, S.measure_button, 2);
  show_rows(0, 8);
  SOK_TUI_INIT();
  int32_t id = 0;
  SOK_TUI_IDGET(id);
  SOK_TUI_SET(id, 0, 1, 1, 1, 0);
  AP_DISP_DEF();
  road::PULL_DOWN_MENU_SET(P("ＢａｃｋＳｋｉｐ"), 1);
  road::PULL_DOWN_MENU_SET(P("数量表タイトル設定"), kAlignment);
  AP_DISP_HEAD();
  AP_BOX();
  // Each pass reads one input and acts on it; step 9 is the way out.
  while (S.step < 9) {
    input();
    action();
  }
  road::NCON_SEL_OFF(S.g_main);
  road::NCON_END();
  // Ends what DORYO_OPEN began in AP_DATA_GET. The calls from here on undo the opening ones, the
  // display before the program number and the drawing.
  road::DORYO_CLOSE();
  road::DSP_CLOSE();
  road::POP_PGMNO();
  road::DZUMEN_DONE();
  COMSTEND_DONE();
}

extern "C" void CANCELAF() {}

int main(int argc, char** argv) {
  // A request for help returns before TASKHEAD is entered, so the task does not start.
  if (qor::help_asked(argc, argv,
                      qor::task_usage("EARTHVOL",
                                      "the earthwork volume table of the cross-section stations of a route.",
                                      "Reads and writes: the quantity records on the road-database server; "
                                      "writes the table into the drawing.")))
    return 0;
  return TASKHEAD();
}
