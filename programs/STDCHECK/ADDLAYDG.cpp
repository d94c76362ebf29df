// ADDLAYDG: the add-standard-layers window "製図基準層登録". The user
// chooses a drawing kind of the standard, the first layer number, the
// layer group and a layer whose coordinate system the new layers take;
// the standard library creates the layers, the standard palette replaces
// the drawing's and the standard colour and line kind of each layer go to
// the setting file.
#include <algorithm>
#include <cstring>
#include <vector>

#include "dbsrv.h"
#include "framework/framework.h"
#include "gaijisrv.h"
#include "inisrv.h"
#include "laysrv.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "stdwin.h"
#include "strsrv.h"
#include "taskwin/taskwin.h"
#include "y4_scals/y4_scals.h"
#include "y4dbcal/y4dbcal.h"

using stdcheck::show;

namespace {

// Runs one dialog loop over the file-wide state s: defaults are loaded and drawn, then each pass
// reads the current field and turns the code it returns into a field move, a kind choice, a
// confirmation or a cancel. The layer and group counts of the chosen kind must be known before a
// start or group number is tested, since both tests depend on them. Nothing is created until all
// three numbers have passed a last check, and the settings are stored only after creation
// succeeded.
enum : int32_t { kChooseKind = -101, kField1 = -102, kField5 = -106, kModeChanged = 501 };

bool window_open = false;
CCB g_ccb{};

struct State {
  STD_SETTINGS settings{};
  std::string kind_name;
  int32_t start_layer = 1, group_no = 1, coord_layer = 1;
  std::string group_name;
  int32_t layer_count = 0, group_count = 0;
  int32_t field = 1, code = 7;
};

State s;

std::string z(const uint8_t* p) { return qor::to_cstr(p); }

// The whole run of new layers has to fit, not just the first: with 20 layers a start of 980 ends
// at 999 and passes, 981 is refused.
bool valid_start(int32_t v) { return v >= 1 && v <= 999 && v + s.layer_count - 1 <= 999; }
// Group numbers start at 0 and the kind's groups take consecutive numbers, so with 5 groups 95 is
// the highest start allowed.
bool valid_group(int32_t v) { return v >= 0 && v <= 99 && v + s.group_count - 1 <= 99; }
// The range is tested before the lookup, so the narrowing to int16_t cannot wrap a large number
// onto an existing layer.
bool valid_coord(int32_t v) {
  LAYER_INFO info{};
  return v >= 1 && v <= 999 && GETLAYERINFO(int16_t(v), &info);
}

// CHG_CUR_DATA: the layers and distinct groups of the chosen kind.
void count_layers() {
  s.layer_count = 0;
  s.group_count = 0;
  std::vector<int16_t> groups;
  // The standard's layers are read as a start call, a step repeated until it gives false, and an
  // end call; create_layers walks them the same way.
  SCAD_NAME_REP_STT(z(s.settings.kind_key1).c_str(), z(s.settings.kind_key2).c_str(),
                    z(s.settings.drawing_kind).c_str());
  STANDARD_LAYER_ENTRY e{};
  while (SCAD_NAME_REP_MDL(&e)) {
    ++s.layer_count;
    int16_t g = e.group;
    // Entries in groups 1, 1 and 2 give three layers but two groups; past 100 distinct groups
    // further ones are not counted.
    if (groups.size() < 100 && std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
  }
  SCAD_NAME_REP_END();
  s.group_count = int32_t(groups.size());
}

// The name stays empty when no kind is set or the lookup fails, and DSP_DIALOG takes an empty name
// as the sign that a kind must be chosen first.
void read_kind_name() {
  s.kind_name.clear();
  if (s.settings.drawing_kind[0] == 0) return;
  SCALS_KIND_ENTRY entry{};
  if (SCAD_ZMEN_REP(z(s.settings.kind_key1).c_str(), z(s.settings.kind_key2).c_str(),
                    z(s.settings.drawing_kind).c_str(), &entry))
    s.kind_name = qor::to_cstr(entry.name);
}

std::string group_name_of(int32_t group) {
  uint8_t name[256] = {};
  return GETLAYERGRPNAME(int16_t(group), name) ? qor::to_cstr(name) : std::string();
}

std::string cut(const std::string& text, int n) {
  uint8_t out[256] = {};
  qor::PStr in(text);
  L_STRCUT(out, in.raw(), n);
  return qor::to_cstr(out);
}

void show_kind() {
  // Blanks go out first so that a shorter name leaves no tail of the previous one; the other name
  // fields do the same.
  show(&g_ccb, 0, 9, std::string(22, ' '));
  show(&g_ccb, 0, 9, cut(s.kind_name, 22));
}
void show_start() { OINT(&g_ccb, 2, 9, 3, s.start_layer); }
void show_group() { OINT(&g_ccb, 3, 9, 2, s.group_no); }
void show_group_name() {
  show(&g_ccb, 3, 15, std::string(16, ' '));
  show(&g_ccb, 3, 15, cut(s.group_name, 16));
}
void show_coord() {
  OINT(&g_ccb, 4, 9, 3, s.coord_layer);
  LAYER_INFO info{};
  if (!GETLAYERINFO(int16_t(s.coord_layer), &info)) return;
  show(&g_ccb, 4, 15, std::string(16, ' '));
  show(&g_ccb, 4, 15, cut(qor::to_cstr(info.laynam), 16));
  const double horizontal = qor::ld_f64(info.trns + 16), vertical = qor::ld_f64(info.trns + 24);
  // The value is shown as the denominator of a scale, so 10 gives 1000 / 10 = 100, read as
  // 1/(100). Zero is shown as 0 instead of being divided by.
  OREL(&g_ccb, 5, 8, 5, 3, vertical != 0 ? 1000.0 / vertical : 0.0);
  OREL(&g_ccb, 5, 23, 5, 3, horizontal != 0 ? 1000.0 / horizontal : 0.0);
}

void open_window() {
  // Columns count from 0 and a full-width character takes two, so 図面種別 and its bracket fill
  // columns 0 to 8 and the entry begins at 9. The hit boxes and the show functions repeat these
  // positions and must move with the texts.
  const std::string texts[8] = {
      "図面種別[                      ]", std::string(32, ' '), "登録層No[   ] 以降              ",
      "層ｸﾞﾙｰﾌﾟ[  ]  [                ]", "層座標系[   ] (                )",
      "  縦=1/(        )横=1/(        )", std::string(32, ' '), "確認：                          ",
  };
  const std::string colours[8] = {
      "11111111155555555555555555555551", std::string(32, '4'), "11111111122211111111111111111111",
      "11111111122111122222222222222221", "11111111122211122222222222222221",
      "11111111222222221111111222222221", std::string(32, '4'), std::string(32, '1'),
  };
  OCON_OPEN(&g_ccb, 8, 32, qor::PStr("製図基準層登録").raw());
  window_open = true;
  stdcheck::put_rows(&g_ccb, texts, colours, 8);
  int16_t id = 0;
  GET_HITBOX_ID(&g_ccb, &id);
  // A click comes back as the code given here: -101 opens the kind choice, -102 to -106 stand for
  // fields 1 to 5 and are decoded in DSP_DIALOG.
  HIT_ANY(&g_ccb, id, 0, 9, 1, 22, kChooseKind);
  HIT_ANY(&g_ccb, id, 2, 9, 1, 3, -102);
  HIT_ANY(&g_ccb, id, 3, 9, 1, 2, -103);
  HIT_ANY(&g_ccb, id, 3, 15, 1, 16, -104);
  HIT_ANY(&g_ccb, id, 4, 9, 1, 3, -105);
  HIT_ANY(&g_ccb, id, 7, 4, 1, 2, kField5);
  HIT_BOX_AWAKE(&g_ccb, id);
  show_kind();
  show_start();
  show_group();
  show_group_name();
  show_coord();
}

void close_window() { stdcheck::close_console(&g_ccb, &window_open); }

// A new kind changes the counts, so a start or group number accepted earlier may no longer fit;
// check_input tests them again at confirmation.
bool choose_kind() {
  CON_BUF_FLASH(&g_ccb);
  uint8_t chosen = 0;
  bool ok = SCAD_ZMEN_SELECT_WAKE(qor::PStr("").raw(), s.settings.kind_key1, s.settings.layer_prefix,
                                  s.settings.kind_key2, s.settings.drawing_kind, 0, &chosen);
  if (ok) {
    count_layers();
    read_kind_name();
    show_kind();
  }
  LOADTHISCOMMANDGAIJI();
  return ok;
}

// An integer field read again while Enter gives a value the test refuses.
void read_number(int32_t row, int32_t digits, int32_t* target, bool (*valid)(int32_t)) {
  for (;;) {
    // The input goes into a copy, so a refused value does not reach the field.
    int32_t v = *target;
    IINT(&g_ccb, row, 9, digits, &v, &s.code);
    if (valid(v)) {
      *target = v;
      return;
    }
    // With any code but Enter the user may leave the field although the value is refused; the old
    // value then stays.
    if (s.code != 0) return;
  }
}

void read_field() {
  switch (s.field) {
    case 1:
      read_number(2, 3, &s.start_layer, valid_start);
      show_start();
      break;
    case 2: {
      int32_t old = s.group_no;
      read_number(3, 2, &s.group_no, valid_group);
      // The name is looked up only when the number really changed, so a name typed by hand
      // survives Enter on the same number.
      if (s.group_no != old) {
        s.group_name = group_name_of(s.group_no);
        show_group_name();
      }
      show_group();
      break;
    }
    case 3: {
      CON_LOCATE(&g_ccb, 3, 15);
      uint8_t text[256] = {};
      qor::pstr_set(text, s.group_name, 80);
      int32_t length = 80;
      GET_STRING_SCROOL(&g_ccb, 16, &length, text);
      double x = 0, y = 0, r = 0;
      s.code = CON_RTN2(&g_ccb, &x, &y, &r);
      // Other codes drop the typed text, and the redraw below puts the stored name back on the
      // screen.
      if (s.code == 0 || s.code == 18) {
        STRMR(text);
        s.group_name = qor::to_cstr(text);
      }
      show_group_name();
      break;
    }
    case 4:
      read_number(4, 3, &s.coord_layer, valid_coord);
      show_coord();
      break;
    default:
      // Enter alone does not confirm: the field is read again until another code arrives, and
      // DSP_DIALOG turns 5 into the confirming 8.
      do IFUN(&g_ccb, 7, 6, &s.code);
      while (s.code == 0);
      break;
  }
}

// The mode's current layer taken into the field (code 501); true when the
// field took it.
// CHG_LAYNO_ON_MODECHG, CHG_GRPNO_ON_MODECHG, CHG_GRPNM_ON_MODECHG and
// CHG_KEINO_ON_MODECHG, field by field.
bool take_mode_layer() {
  int32_t layer = DB_CUR_LAYER(DBCB);
  LAYER_INFO info{};
  const bool exists = layer >= 1 && layer <= 999 && GETLAYERINFO(int16_t(layer), &info);
  switch (s.field) {
    case 1:
      // The start number needs no existing layer, only room for the run, as the layers are still
      // to be made.
      if (!valid_start(layer)) return false;
      s.start_layer = layer;
      show_start();
      return true;
    case 2:
      if (!exists) return false;
      // The old group number is compared before it is overwritten below, otherwise a change of
      // group could not be noticed.
      if (info.grpno != s.group_no) {
        s.group_name = group_name_of(info.grpno);
        show_group_name();
      }
      s.group_no = info.grpno;
      show_group();
      return true;
    case 3:
      if (!exists) return false;
      s.group_name = group_name_of(info.grpno);
      show_group_name();
      return true;
    case 4:
      s.coord_layer = layer;
      show_coord();
      return true;
    default: return false;
  }
}

bool check_input() {
  const char* message = nullptr;
  if (!valid_start(s.start_layer)) message = "登録層Noの入力が不正です。";
  else if (!valid_group(s.group_no)) message = "層グループNoの入力が不正です。";
  else if (!valid_coord(s.coord_layer)) message = "層座標系の入力が不正です。";
  if (message) ERRWND(qor::PStr(message).raw());
  return message == nullptr;
}

// CREATE_LAYER.
bool create_layers() {
  // Read before anything is changed, because its kei and trns go to the new layers; on failure the
  // drawing stays as it was.
  LAYER_INFO coord{};
  if (!GETLAYERINFO(int16_t(s.coord_layer), &coord)) return false;
  qor::PStr group_name(s.group_name);
  bool merge = false;
  if (!DB_CHK_NEWDRAFT(DBCB)) {
    // One occupied number in the target run is enough to choose merging: a start of 11 with 20
    // layers scans 11 to 30 and stops at the first hit. A new drawing skips the scan.
    for (int32_t l = s.start_layer; l <= s.start_layer + s.layer_count - 1 && !merge; ++l) {
      LAYER_INFO info{};
      merge = GETLAYERINFO(int16_t(l), &info);
    }
  }
  if (merge)
    SCAD_DRAFT_LAYMERGE(DBCB, &s.settings, 1, 0, s.start_layer, s.group_no, group_name.raw(), coord.kei,
                        coord.trns);
  else
    SCAD_DRAFT_LAYMAKE(DBCB, &s.settings, 1, s.start_layer, s.group_no, group_name.raw(), coord.kei,
                       coord.trns);
  ERRWND2(qor::PStr("カラーパレットを製図基準のカラーパレットに変更します").raw());
  // The palette has to be in place before the loop, since each standard colour is then searched in
  // the drawing to get its number.
  SCAD_DEFCLR_PUT(DBCB);
  SCAD_NAME_REP_STT(z(s.settings.kind_key1).c_str(), z(s.settings.kind_key2).c_str(),
                    z(s.settings.drawing_kind).c_str());
  STANDARD_LAYER_ENTRY e{};
  while (SCAD_NAME_REP_MDL(&e)) {
    LAYER_SETTING set{};
    // The width is preset before the stored setting is read, while colour and line kind are
    // written after it, so those two come from the standard whatever was stored.
    set.WIDTH = 1;
    GETSETTINGINFO(e.name, &set);
    set.COLOR = DB_SEARCH_COLORINFO(DBCB, uint8_t(e.red), uint8_t(e.green), uint8_t(e.blue));
    set.LINE = e.line_kind;
    PUTSETTINGINFO(e.name, &set);
  }
  SCAD_NAME_REP_END();
  return true;
}

int32_t DSP_DIALOG() {
  s = State{};
  if (!SCAD_CUR_REP(DBCB, &s.settings)) SCAD_DEF_REP(&s.settings);
  count_layers();
  if (DB_CHK_NEWDRAFT(DBCB)) {
    s.start_layer = 1;
  } else {
    int32_t m = GETMAXLAYERNO();
    // Starts at the 1 of the next ten above the highest layer: 23 gives 20 + 11 = 31, and 30 gives
    // 41. If the run would pass 999 from there, it falls back to 1.
    s.start_layer = m == 0 ? 1 : (m / 10) * 10 + 11;
    if (!valid_start(s.start_layer)) s.start_layer = 1;
  }
  for (int16_t l = 1; l <= 999; ++l) {
    LAYER_INFO info{};
    if (GETLAYERINFO(l, &info)) {
      s.coord_layer = l;
      break;
    }
  }
  read_kind_name();
  s.group_name = group_name_of(s.group_no);
  open_window();
  // Without a known kind the choice comes before any field; cancelling it ends the dialog with -1
  // and no change to the drawing.
  if (s.kind_name.empty() && !choose_kind()) {
    close_window();
    return -1;
  }
  s.field = 1;
  s.code = 0;
  while (s.code != 7 && s.code != 8) {
    read_field();
    switch (s.code) {
      case 0:
      case 5:
        if (s.field == 5) s.code = 8;
        else ++s.field;
        break;
      case 1:
      case 2: if (s.field > 1) --s.field; break;
      case 3: if (s.field < 5) ++s.field; break;
      case kModeChanged:
        // The cursor moves on only when the field took the layer; min keeps it from passing the
        // confirmation field.
        if (take_mode_layer()) s.field = std::min(5, s.field + 1);
        break;
      case kChooseKind: choose_kind(); break;
      default:
        // Maps a clicked box to its field: -102 gives 1, -104 gives 3 and -106 gives 5.
        if (s.code <= kField1 && s.code >= kField5) s.field = kField1 - s.code + 1;
        break;
    }
    // Every confirmation, by 8 or by 5 on the confirmation field, is checked.
    if (s.code == 8 && !check_input()) s.code = 1;
  }
  int32_t answer = -1;
  if (s.code != 7 && create_layers()) {
    SCAD_CUR_PUT(DBCB, &s.settings);
    answer = 0;
  }
  close_window();
  return answer;
}

}  // namespace

extern "C" {

void ADDLAYERINIT(void) {}

void ADDLAYERFINI(void) { close_window(); }

int32_t ADDLAYER(void) { return DSP_DIALOG(); }

}  // extern "C"
