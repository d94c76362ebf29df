// Module ADRLST: the address list of one owner. The owner's records of the
// address table in key order, nine at a time, with the input line on which
// an address number and then each field are typed; select and edit modes,
// a record counter, scroll marks and a sideways scroll of the columns when
// they do not fit 76 columns.
//
// The index keys an address by the 10-character owner code and the address
// number right-aligned in two places (12 characters); the caller names it
// by 11 (the owner code and the number's last character).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "landreg/screens.h"
#include "qcore/text.h"
#include "y4appkit/code_list.h"
#include "y4appkit/list_screen.h"
#include "y4appkit/subprc.h"

namespace {

constexpr int32_t kRows = 15, kMaxWidth = 76, kMinWidth = 28;
constexpr int32_t kSelect = appkit::kListSelect, kEdit = appkit::kListEdit, kDelete = appkit::kListDelete;
constexpr size_t kOwnerChars = 10;

// A column reads and writes its field by name.
using Column = appkit::ListColumn;

// The list state of the loop (y4appkit/list_screen.h); the field state is
// the edit of one address. cols[0] is the address number.
struct Screen : appkit::ListState {
  RDB_TABLE_BLOCK* table = nullptr;
  std::string owner;
  std::string key;  // 12 characters once typed or taken
  uint8_t record[kRdbRecordBytes] = {};
};

Screen g;

qor::PStr pstr(std::string_view s) { return qor::PStr(s.substr(0, qor::safe_cut(s, 255))); }

const Column& col(int32_t k) { return g.cols[size_t(k - 1)]; }
int32_t ncols() { return int32_t(g.cols.size()); }
int32_t place(int32_t k) { return appkit::list_place(g, k); }
// Column k lies beyond the right edge.
bool beyond(int32_t k) {
  return place(k) + 2 + std::max(int32_t(col(k).name.size()) + 1, col(k).width + 2) > g.W;
}

// ------------------------------------------------------------- the table

// Column k's text; the address number by its last character.
std::string field_text(const uint8_t* rec, int32_t k) {
  uint8_t text[256] = {};
  int32_t st = 0;
  RDB_FIELD_CT2(g.table, rec, pstr(col(k).name).raw(), text, &st);
  std::string t(qor::pstr_view(text));
  if (k == 1) return t.empty() ? " " : t.substr(t.size() - 1);
  return t;
}

std::string owner_of(const uint8_t* rec) {
  uint8_t text[256] = {};
  int32_t st = 0;
  RDB_FIELD_GET(g.table, rec, 1, text, &st);
  return std::string(qor::pstr_view(text));
}

bool seek(const std::string& key) { return appkit::list_seek(g.table, key); }

// Positions on the owner's first record (at or after its number 0).
void owner_first() { seek(g.owner + " 0"); }

// OYA_KEY_COUNT: the owner's records.
int32_t OYA_KEY_COUNT() {
  owner_first();
  int32_t n = 0, st = 0;
  uint8_t rec[kRdbRecordBytes];
  for (RDB_GET(g.table, rec, &st); st == 0 && owner_of(rec) == g.owner; RDB_GET(g.table, rec, &st)) {
    ++n;
    RDB_SKP(g.table, &st);
    if (st != 0) break;
  }
  return n;
}

// ZOK_GET_CODE2: the key of the owner's record n + 1; empty unless it is 12
// characters of the owner's.
std::string ZOK_GET_CODE2(int32_t n) {
  owner_first();
  int32_t st = 0;
  if (n > 0) RDB_SK2(g.table, n, &st);
  if (st != 0) return {};
  uint8_t rec[kRdbRecordBytes];
  RDB_GET(g.table, rec, &st);
  if (st != 0) return {};
  uint8_t text[256] = {};
  RDB_FIELD_CAT(g.table, rec, pstr("1,2").raw(), text, &st);
  const std::string key(qor::pstr_view(text));
  return key.size() == 12 && key.compare(0, kOwnerChars, g.owner) == 0 ? key : std::string();
}

void blank_record() { std::memset(g.record, ' ', sizeof g.record); }

// A blank record holding the key.
void new_record(const std::string& key) {
  blank_record();
  int32_t st = 0;
  RDB_FIELD_PUT(g.table, g.record, 1, pstr(key.substr(0, kOwnerChars)).raw(), &st);
  const int32_t number = ZOK_STRINT(pstr(key.substr(kOwnerChars)).raw());
  RDB_FIELD_PUT(g.table, g.record, 2, &number, &st);
}

void RDB_SAVE() { appkit::list_save(g.table, g.key, g.record); }

void put_field(const Column& c, std::string_view text, bool empty) {
  int32_t st = 0;
  const qor::PStr name = pstr(c.name);
  if (c.type == 'N' || c.type == 'D') {
    const int32_t v = empty ? 0 : ZOK_STRINT(pstr(text).raw());
    if (c.decimals > 0) {
      const double d = v;
      RDB_FIELD_PT2(g.table, g.record, name.raw(), &d, &st);
    } else {
      RDB_FIELD_PT2(g.table, g.record, name.raw(), &v, &st);
    }
  } else if (c.type == 'R') {
    const double d = empty ? 0.0 : std::atof(std::string(text).c_str());
    RDB_FIELD_PT2(g.table, g.record, name.raw(), &d, &st);
  } else {
    RDB_FIELD_PT2(g.table, g.record, name.raw(), pstr(empty ? "" : text).raw(), &st);
  }
}

// ------------------------------------------------------------- the layout

// WIND_COLM2: the address number, then the listed fields from field 3 on.
void WIND_COLM2(std::string_view fields) {
  int32_t n = 0, length = 0, st = 0;
  std::vector<RDB_FIELD_DEF> defs(kRdbMaxFields);
  RDB_FIELD_REP(g.table, &n, defs.data(), &length, &st);
  n = std::clamp<int32_t>(n, 0, kRdbMaxFields);
  g.cols.clear();
  if (n < 2) return;
  auto name_of = [&](int32_t i) { return std::string(qor::pstr_view(defs[size_t(i)].name).substr(0, 10)); };
  g.cols.push_back(Column{.name = name_of(1), .type = 'N', .width = 1});
  for (int32_t i = 2; i < n; ++i) {
    const std::string name = name_of(i);
    if (name.empty() || fields.find(name) == std::string_view::npos) continue;
    g.cols.push_back(Column{.name = name, .type = defs[size_t(i)].type, .width = defs[size_t(i)].width,
                            .decimals = defs[size_t(i)].decimals});
  }
  int32_t total = 0;
  for (size_t k = 0; k < g.cols.size(); ++k) {
    const Column& c = g.cols[k];
    const int32_t name_width = int32_t(c.name.size());
    total += std::max(name_width + 1, c.width + 2);
    if (k + 1 < g.cols.size()) g.cols[k + 1].start = c.start + std::max(name_width + 1, c.width + 3);
  }
  appkit::list_fit_width(g, total, kMinWidth, kMaxWidth);
}

// ZOK_LST_SUB2: the counter, the names, the borders and the nine rows of
// the owner's records from the current one on.
void ZOK_LST_SUB2() {
  owner_first();
  int32_t st = 0;
  if (g.current > 1) RDB_SK2(g.table, g.current - 1, &st);
  appkit::list_show_page(g, [&st](int32_t, std::string& row, bool& marked) {
    if (st != 0) return false;
    uint8_t rec[kRdbRecordBytes];
    RDB_GET(g.table, rec, &st);
    if (st != 0 || owner_of(rec) != g.owner) {
      st = RDB_END;
      return false;
    }
    row = appkit::list_row(g, [&rec](int32_t k) { return field_text(rec, k); });
    uint8_t text[256] = {};
    int32_t fst = 0;
    RDB_FIELD_CAT(g.table, rec, pstr("1,2").raw(), text, &fst);
    marked = !g.key.empty() && g.key == qor::pstr_view(text);
    RDB_SKP(g.table, &st);
    return true;
  });
}

// DSP_DATA2: the input line from the record being edited.
void DSP_DATA2() {
  appkit::list_show_input_line(
      g, appkit::list_input_line(g, [](int32_t k) { return field_text(g.record, k); }, g.W - 2));
}

void GAMEN_SIDE_SCROLL() {
  ZOK_LST_SUB2();
  DSP_DATA2();
}

void DSP_MODE2(int32_t mode) { appkit::list_show_mode(g, mode); }

// ZLST_GAMEN_ON2: the fixed rows and hit boxes.
void ZLST_GAMEN_ON2() { appkit::list_show_frame(g, nullptr); }

// ------------------------------------------------------------- the inputs

int32_t GET_KEY_SP2() {
  if (g.first != 1) return appkit::list_scan_key(g);
  int32_t code = 0;
  int32_t number = 0;
  ZGET_INT_SP(&g.win, 14, 1, col(1).width, &number, &code);
  if (code == 0) {
    uint8_t t[256] = {};
    ZOK_INTSTR(number, col(1).width, t);
    g.key = g.owner + " " + std::string(qor::pstr_view(t));
  }
  return code;
}

int32_t GET_FLD_SP2(int32_t previous) {
  const int32_t k = g.cursor;
  if (k < 1 || k > ncols()) return 0;
  if (beyond(k)) return previous == 2 ? 2 : 0;
  const Column& c = col(k);
  std::string text;
  int32_t code = appkit::list_type_value(g, c, place(k) + 1, false, text);
  if (code == 0 || code == 5) {
    put_field(c, text, code == 5);
    code = 0;
  }
  return code;
}

void to_list_state() {
  g.in_list = true;
  if (g.first != 1) {
    g.first = 1;
    GAMEN_SIDE_SCROLL();
  }
}

void open_edit(int32_t cursor) {
  g.in_list = false;
  g.cursor = cursor;
  GAMEN_SIDE_SCROLL();
}

// Confirming the current key in the list state: a new address is edited,
// a known one picked (select mode) or edited.
bool confirm(int32_t cursor) {
  if (!seek(g.key)) {
    new_record(g.key);
    open_edit(cursor);
    return false;
  }
  if (g.mode == kSelect) return true;
  int32_t st = 0;
  RDB_GET(g.table, g.record, &st);
  open_edit(cursor);
  return false;
}

// The address list's answers to the list-screen loop.
struct Loop final : appkit::ListScreen {
  int32_t key_input() override { return GET_KEY_SP2(); }
  int32_t field_input(int32_t previous) override { return GET_FLD_SP2(previous); }
  void redraw() override { GAMEN_SIDE_SCROLL(); }
  void show_mode(int32_t mode) override { DSP_MODE2(mode); }
  int32_t columns() override { return ncols(); }
  bool omitted(int32_t k) override { return beyond(k); }

  // A list row: the owner's record n.
  bool row_clicked(int32_t n) override {
    if (!g.in_list) RDB_SAVE();
    g.key = ZOK_GET_CODE2(n - 1);
    if (g.key.empty()) return false;
    return confirm(g.first > 1 ? g.first : 2);
  }

  bool key_entered() override { return confirm(2); }

  bool last_field_entered() override {
    RDB_SAVE();
    if (g.mode == kSelect) return true;
    g.in_list = true;
    g.first = 1;
    g.key.clear();
    blank_record();
    g.count = OYA_KEY_COUNT();
    GAMEN_SIDE_SCROLL();
    return false;
  }

  void remove(int32_t& wanted) override {
    if (g.key.empty() || !seek(g.key)) return;
    int32_t st = 0;
    RDB_DEL(g.table, &st);
    g.count = OYA_KEY_COUNT();
    g.key.clear();
    blank_record();
    if (g.current > g.count) wanted = g.count;
    else GAMEN_SIDE_SCROLL();
    to_list_state();
  }
};

}  // namespace

extern "C" {

void ZOK_ADR_LST(RDB_TABLE_BLOCK* table, const uint8_t* title, const uint8_t*,
                 const uint8_t* data_fields, uint8_t* key, int32_t* status) {
  const std::string_view given = qor::pstr_view(key);
  if (given.size() <= kOwnerChars) return;
  g = Screen{};
  g.table = table;
  g.owner = std::string(given.substr(0, kOwnerChars));
  g.count = OYA_KEY_COUNT();
  WIND_COLM2(qor::pstr_view(data_fields));
  *status = -1;
  if (g.cols.empty()) return;
  CON_OPEN(&g.win, g.W, kRows);
  DSP_TITLE(&g.win, title);
  blank_record();
  ZLST_GAMEN_ON2();
  g.current = 1;
  ZOK_LST_SUB2();
  g.mode = kSelect;
  DSP_MODE2(g.mode);
  DSP_DATA2();
  ZDSP_STR_SP(&g.win, 14, 1, pstr(given.substr(given.size() - 1)).raw());

  Loop loop;
  const bool picked = appkit::list_screen_loop(g, loop, 2);
  if (picked && g.key.size() == 12) {
    *status = 0;
    std::string k = g.key;
    k.erase(10, 1);
    qor::pstr_set(key, k, 80);
  }
  CON_CLOSE(&g.win);
}

}  // extern "C"
