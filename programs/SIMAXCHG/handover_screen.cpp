// The hand-over read screen "測量データ読み込み": the kinds to read and the
// two rules for a file named before the command started.
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "sima/reader.h"
#include "sima/renumber.h"
#include "sima/messages.h"
#include "simaxchg.h"
#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"

namespace simaxchg {

namespace {

constexpr const char* kOn = "○";
constexpr const char* kOff = "×";

struct Screen {
  CCB w{};
  bool mode2 = false;
  int32_t b = 0, c = 0;  // row and column bases
  int32_t width = 36;
  int16_t boxes = 0, marker_box = 0;
};

void text_at(Screen& s, int32_t row, int32_t column, const std::string& text) {
  qor::PStr t{};
  qor::pstr_set(t.raw(), text, 80);
  OMSG(&s.w, row, column, t.raw());
}

void box(Screen& s, int16_t id, int32_t row, int32_t c1, int32_t c2, int32_t code) {
  qor::PStr t{};
  SET_HIT_LIST(&s.w, id, row, c1, row, c2, t.raw(), code);
}

// Switches a kind; the last one left cannot be switched off.
void DISP_KND2(Screen& s, int kind, KindSet& kinds, int32_t column) {
  if (has_kind(kinds, kind)) {
    if ((kinds & ~kind_bit(kind)) == 0) {
      BUZZER(&s.w);
      return;
    }
    kinds &= ~kind_bit(kind);
    text_at(s, s.b + 1, column, kOff);
  } else {
    kinds |= kind_bit(kind);
    text_at(s, s.b + 1, column, kOn);
  }
}

// The renumbering marker at the end of the start line: by number, four
// frame characters (colour 2 when ranges are set) with their hit box; by
// name, blanks.
void SET_NO_SET(Screen& s, int32_t combining_rule) {
  int32_t column = s.width - 8;
  HIT_BOX_CLEAR(&s.w, s.marker_box);
  if (combining_rule == 1) {
    int32_t count = 0;
    sima::GET_SFT_MEM_CNT(count);
    qor::PStr t{};
    qor::pstr_set(t.raw(), "\xF0\x41\xF0\x42\xF0\x43\xF0\x44");
    if (count > 0)
      OMSG2(&s.w, s.b + 4, column, t.raw(), 2);
    else
      OMSG(&s.w, s.b + 4, column, t.raw());
    box(s, s.marker_box, s.b + 4, column, column + 7, -117);
  } else {
    text_at(s, s.b + 4, column, "        ");
  }
}

void show_rule(Screen& s, int32_t row, int32_t value) {
  OINT(&s.w, row, 9, 1, value);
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
  int32_t n = s.mode2 ? 4 : 5;
  rows = s.mode2 ? rows2 : rows1;
  colours = s.mode2 ? colours2 : colours1;
  OCON_OPEN(&s.w, n, s.width, t.raw());
  BUFFER(&s.w);
  for (int32_t i = 0; i < n; ++i) {
    qor::pstr_set(t.raw(), colours[i]);
    BUFFER_STR_SET(&s.w, t.raw());
  }
  BUFFER_COLOR_OUT(&s.w, 0);
  for (int32_t i = 0; i < n; ++i) {
    std::string row = rows[i];
    if (!s.mode2 && i == 0) {
      std::string fitted = title.substr(0, qor::safe_cut(title, 20));
      fitted.resize(20, ' ');
      row = "現場名称(" + fitted + ")";
    }
    text_at(s, i, 0, row);
  }
  GET_HITBOX_ID(&s.w, &s.boxes);
  GET_HITBOX_ID(&s.w, &s.marker_box);
  int32_t kr = s.b + 1;
  box(s, s.boxes, kr, s.c + 10, s.c + 15, -201);
  box(s, s.boxes, kr, s.c + 17, s.c + 22, -202);
  box(s, s.boxes, kr, s.c + 24, s.c + 29, -203);
  if (s.mode2) {
    box(s, s.boxes, kr, s.c + 31, s.c + 36, -204);
    box(s, s.boxes, kr, s.c + 38, s.c + 43, -205);
  }
  box(s, s.boxes, s.b + 2, 9, 9, -114);
  box(s, s.boxes, s.b + 2, 12, 21, -115);
  box(s, s.boxes, s.b + 2, 24, 33, -116);
  box(s, s.boxes, s.b + 3, 9, 9, -108);
  box(s, s.boxes, s.b + 3, 12, 21, -109);
  box(s, s.boxes, s.b + 3, 24, 31, -110);
  HIT_BOX_AWAKE(&s.w, s.boxes);
  HIT_BOX_AWAKE(&s.w, s.marker_box);
}

bool ask_nameless() {
  qor::PStr t{};
  std::string m = std::string("指定されたﾌｧｲﾙには名称無しのﾃﾞｰﾀが含まれています") + '\0' +
                  "名称ﾓｰﾄﾞでは正しく合成できない可能性があります" + '\0' +
                  "構わず読み込みを開始しますか？";
  qor::pstr_set(t.raw(), m);
  return ERRWND2(t.raw());
}

}  // namespace

bool RSCOM_RECV(bool mode2, int32_t& combining_rule, int32_t& same_number_rule,
                int32_t& version, KindSet& kinds, std::string& file) {
  bool tool = RDB_INTOOL_EXIST();
  if (file.size() < 2 || file[1] != ':') file = std::string(1, qor::current_drive()) + ":" + file;
  Screen s;
  s.mode2 = mode2;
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
    if (tool) DISP_KND2(s, kAttributes, kinds, s.c + 38);
  }
  SET_NO_SET(s, combining_rule);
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
          SET_NO_SET(s, combining_rule);
          field = 2;
        } else {
          BUZZER(&s.w);
        }
        show_rule(s, s.b + 2, combining_rule);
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
        show_rule(s, s.b + 3, same_number_rule);
        continue;
      }
    } else {
      IFUN(&s.w, s.b + 4, 20, &key);
    }
    switch (key) {
      case 5:
      case 8:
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
      case 1: field = field == 1 ? 2 : 1; break;
      case 3: field = field == 2 ? 1 : 2; break;
      case -115: case -116:
        combining_rule = key == -115 ? 1 : 2;
        show_rule(s, s.b + 2, combining_rule);
        SET_NO_SET(s, combining_rule);
        if (field == 1) field = 0;
        break;
      case -109: case -110:
        same_number_rule = key == -109 ? 1 : 2;
        show_rule(s, s.b + 3, same_number_rule);
        if (field == 2) field = 0;
        break;
      case -117:
        // the renumbering settings are not offered here yet
        BUZZER(&s.w);
        break;
      default:
        break;
    }
  }
  HIT_BOX_ALLKILL(&s.w);
  OCON_CLOSE(&s.w);
  return result;
}

bool READ_FILE_SEL(int32_t run_mode, int32_t& combining_rule, int32_t& same_number_rule,
                   int32_t& version, KindSet& kinds, std::string& file) {
  if (run_mode == 1 || run_mode == 2)
    return RSCOM_RECV(run_mode == 2, combining_rule, same_number_rule, version, kinds, file);
  // The file list of a folder is not offered yet: nothing is chosen.
  return false;
}

}  // namespace simaxchg
