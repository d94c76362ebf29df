// The hand-over read screen "測量データ読み込み": the kinds to read and the
// two rules for a file named before the command started.
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "sima/reader.h"
#include "sima/renumber.h"
#include "sima/messages.h"
#include "screen_parts.h"
#include "simaxchg.h"
#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"

namespace simaxchg {

namespace {

// Asks for the kinds and the two rules for a file whose path the caller already has, in two
// layouts served by the same loop. RSCOM_RECV puts the row and column bases into Screen first,
// because DSP_RSCOM_RECV and the later drawing calls add them to their positions. The loop reads a
// rule field or waits for a key, and keys and hit box codes meet in one switch. The window is open
// from DSP_RSCOM_RECV until the loop has ended.
struct Screen {
  CCB w{};
  bool mode2 = false;
  int32_t b = 0, c = 0;  // row and column bases
  int32_t width = 36;
  int16_t boxes = 0, marker_box = 0;
};

void DISP_KND2(Screen& s, int kind, KindSet& kinds, int32_t column) {
  switch_kind(&s.w, kind, kinds, s.b + 1, column);
}

void set_marker(Screen& s, int32_t combining_rule) {
  // The marker takes the last 8 columns of the bottom row: row 4, column 28 in the first layout,
  // row 3, column 30 in the second.
  SET_NO_SET(&s.w, s.marker_box, s.b + 4, s.width - 8, combining_rule);
}

void DSP_RSCOM_RECV(Screen& s, const std::string& title) {
  qor::PStr t{};
  qor::pstr_set(t.raw(), "測量データ読み込み");
  const char* const* rows;
  const char* const* colours;
  static const char* const rows2[] = {"< ×測点 ×画地 ×路線 ×道路 ×属性> ",
                                      "合成方法[1] 1:Ｎｏ合成  2:名称合成  ",
                                      "同一処理[1] 1:追加優先  2:前優先      ",
                                      "読み込みを開始します                  "};
  static const char* const colours2[] = {"11445555144555514455551445555144555511",
                                         "11111111131111555555551111555555551111",
                                         "11111111131111555555551111555555551111",
                                         "11111111111111111111111111111155555555"};
  static const char* const rows1[] = {"",
                                      "対象種別< ×測点 ×画地 ×路線 >    ",
                                      "合成方法[1] 1:Ｎｏ合成  2:名称合成  ",
                                      "同一処理[1] 1:追加優先  2:前優先    ",
                                      "読み込みを開始します　              "};
  static const char* const colours1[] = {"111111111333333333333333333331111111",
                                         "111111111144555514455551445555111111",
                                         "111111111311115555555511115555555511",
                                         "111111111311115555555511115555555511",
                                         "111111111111111111111111111155555555"};
  // Has to agree with the length of the tables chosen below: the second layout has no title row.
  int32_t n = s.mode2 ? 4 : 5;
  rows = s.mode2 ? rows2 : rows1;
  colours = s.mode2 ? colours2 : colours1;
  OCON_OPEN(&s.w, n, s.width, t.raw());
  colour_rows(&s.w, colours, n);
  for (int32_t i = 0; i < n; ++i) {
    std::string row = rows[i];
    // The title row is blank in the table and built here; the title is cut at a character boundary
    // and filled to 20 bytes so the bracket stays in place.
    if (!s.mode2 && i == 0) {
      std::string fitted = title.substr(0, qor::safe_cut(title, 20));
      fitted.resize(20, ' ');
      row = "現場名称(" + fitted + ")";
    }
    text_at(&s.w, i, 0, row);
  }
  GET_HITBOX_ID(&s.w, &s.boxes);
  GET_HITBOX_ID(&s.w, &s.marker_box);
  int32_t kr = s.b + 1;
  // With c = -8 the first kind box covers columns 2 to 7, with c = 0 columns 10 to 15.
  hit_box(&s.w, s.boxes, kr, s.c + 10, s.c + 15, -201);
  hit_box(&s.w, s.boxes, kr, s.c + 17, s.c + 22, -202);
  hit_box(&s.w, s.boxes, kr, s.c + 24, s.c + 29, -203);
  if (s.mode2) {
    hit_box(&s.w, s.boxes, kr, s.c + 31, s.c + 36, -204);
    hit_box(&s.w, s.boxes, kr, s.c + 38, s.c + 43, -205);
  }
  hit_box(&s.w, s.boxes, s.b + 2, 9, 9, -114);
  hit_box(&s.w, s.boxes, s.b + 2, 12, 21, -115);
  hit_box(&s.w, s.boxes, s.b + 2, 24, 33, -116);
  hit_box(&s.w, s.boxes, s.b + 3, 9, 9, -108);
  hit_box(&s.w, s.boxes, s.b + 3, 12, 21, -109);
  hit_box(&s.w, s.boxes, s.b + 3, 24, 31, -110);
  HIT_BOX_AWAKE(&s.w, s.boxes);
  HIT_BOX_AWAKE(&s.w, s.marker_box);
}

}  // namespace

// Returns true on key 5 or 8 and false on key 7; the rules, the kinds and the completed path reach
// the caller in both cases.
bool RSCOM_RECV(bool mode2, int32_t& combining_rule, int32_t& same_number_rule,
                int32_t& version, KindSet& kinds, std::string& file) {
  bool tool = RDB_INTOOL_EXIST();
  // A path without a drive gets the current one: DATA.SIM becomes C:DATA.SIM when that is C.
  if (file.size() < 2 || file[1] != ':') file = std::string(1, qor::current_drive()) + ":" + file;
  Screen s;
  s.mode2 = mode2;
  // The second layout lacks the title row, so rows move up by 1, and its kinds begin 8 columns
  // further left.
  s.b = mode2 ? -1 : 0;
  s.c = mode2 ? -8 : 0;
  s.width = mode2 ? 38 : 36;
  combining_rule = 1;
  same_number_rule = 1;
  kinds = 0;
  std::string title;
  sima::GET_SIMA_INF(file, version, title);
  DSP_RSCOM_RECV(s, title);
  DISP_KND2(s, kPoints, kinds, s.c + 10);
  DISP_KND2(s, kLots, kinds, s.c + 17);
  DISP_KND2(s, kRoutes, kinds, s.c + 24);
  if (mode2) {
    DISP_KND2(s, kRoad, kinds, s.c + 31);
    // Attributes start switched on only where the tool exists; without it a click shows a message.
    if (tool) DISP_KND2(s, kAttributes, kinds, s.c + 38);
  }
  set_marker(s, combining_rule);
  int field = 0;  // 0 none, 1 combining rule, 2 same-number rule
  bool result = false;
  for (bool done = false; !done;) {
    int32_t key = 0;
    if (field == 1) {
      int32_t v = combining_rule;
      IINT(&s.w, s.b + 2, 9, 1, &v, &key);
      if (key == 0) {
        if (v == 1 || v == 2) {
          combining_rule = v;
          set_marker(s, combining_rule);
          field = 2;
        } else {
          BUZZER(&s.w);
        }
        show_rule(&s.w, s.b + 2, combining_rule);
        // Skips the switch: the entry is finished, and the next pass reads the field just set.
        continue;
      }
    } else if (field == 2) {
      int32_t v = same_number_rule;
      IINT(&s.w, s.b + 3, 9, 1, &v, &key);
      if (key == 0) {
        if (v == 1 || v == 2) {
          same_number_rule = v;
          field = 0;
        } else {
          BUZZER(&s.w);
        }
        show_rule(&s.w, s.b + 3, same_number_rule);
        continue;
      }
    } else {
      IFUN(&s.w, s.b + 4, 20, &key);
    }
    switch (key) {
      case 5:
      case 8:
        // If the user declines the nameless question, break leaves just the switch and the loop
        // goes on with done still false.
        if (!file.empty() && combining_rule == 2 && sima::NO_NAME_EXIST(file) &&
            !ask_nameless())
          break;
        result = true;
        done = true;
        break;
      case 7:
        done = true;
        break;
      case -201: DISP_KND2(s, kPoints, kinds, s.c + 10); break;
      case -202: DISP_KND2(s, kLots, kinds, s.c + 17); break;
      case -203: DISP_KND2(s, kRoutes, kinds, s.c + 24); break;
      case -204:
        if (mode2) DISP_KND2(s, kRoad, kinds, s.c + 31);
        break;
      case -205:
        if (!mode2) break;
        if (!tool)
          sima::show_message({"この機能は現在開発中です"});
        else
          DISP_KND2(s, kAttributes, kinds, s.c + 38);
        break;
      case -114: field = 1; break;
      case -108: field = 2; break;
      // From no field, 1 opens the combining rule and 3 the other; inside a field either key moves
      // to the other one.
      case 1: field = field == 1 ? 2 : 1; break;
      case 3: field = field == 2 ? 1 : 2; break;
      case -115: case -116:
        combining_rule = key == -115 ? 1 : 2;
        show_rule(&s.w, s.b + 2, combining_rule);
        set_marker(s, combining_rule);
        // A click answers the open field, so the input for it is given up.
        if (field == 1) field = 0;
        break;
      case -109: case -110:
        same_number_rule = key == -109 ? 1 : 2;
        show_rule(&s.w, s.b + 3, same_number_rule);
        if (field == 2) field = 0;
        break;
      case -117:
        INP_NO_SET();
        set_marker(s, combining_rule);
        break;
      default:
        break;
    }
  }
  HIT_BOX_ALLKILL(&s.w);
  OCON_CLOSE(&s.w);
  return result;
}

}  // namespace simaxchg
