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

constexpr int32_t kRows = 15, kListRows = 9, kMaxWidth = 76, kMinWidth = 28;
constexpr int32_t kSelect = appkit::kListSelect, kEdit = appkit::kListEdit, kDelete = appkit::kListDelete;
constexpr size_t kOwnerChars = 10;

constexpr char kRule[] = "\xF0\xD7", kUpMark[] = "\xF0\x40", kDownMark[] = "\xF0\x41";
constexpr char kLeftMark[] = "\xF0\xA1", kRightMark[] = "\xF0\xA2", kRowMark[] = "\xF2\x4B";

struct Column {
  std::string name;
  char type = 'C';
  int32_t width = 0, decimals = 0;
  int32_t start = 1;
};

// The list state of the loop (y4appkit/list_screen.h); the field state is
// the edit of one address.
struct Screen : appkit::ListState {
  RDB_TABLE_BLOCK* table = nullptr;
  std::string owner;
  std::vector<Column> cols;  // cols[0]: the address number
  bool side = false;
  std::string key;  // 12 characters once typed or taken
  int16_t fixed_hits = 0, row_hits = 0;
  uint8_t record[kRdbRecordBytes] = {};
};

Screen g;

qor::PStr pstr(std::string_view s) { return qor::PStr(s.substr(0, qor::safe_cut(s, 255))); }

const Column& col(int32_t k) { return g.cols[size_t(k - 1)]; }
int32_t ncols() { return int32_t(g.cols.size()); }
int32_t place(int32_t k) { return col(k).start - col(g.first).start; }
// Column k lies beyond the right edge.
bool beyond(int32_t k) {
  return place(k) + 2 + std::max(int32_t(col(k).name.size()) + 1, col(k).width + 2) > g.W;
}

std::string padded(std::string s, size_t n) {
  if (s.size() < n) s.resize(n, ' ');
  return s;
}

// ZOK_STR_CUT: exactly n bytes, never half a character.
std::string cut(std::string_view s, int32_t n) {
  qor::PStr t = pstr(s);
  ZOK_STR_CUT(t.raw(), n);
  return std::string(qor::pstr_view(t.raw()));
}

std::string repeat(std::string_view s, int32_t bytes) {
  std::string out;
  while (int32_t(out.size() + s.size()) <= bytes) out += s;
  return out;
}

// ------------------------------------------------------------- the table

std::string field_text(const uint8_t* rec, const Column& c) {
  uint8_t text[256] = {};
  int32_t st = 0;
  RDB_FIELD_CT2(g.table, rec, pstr(c.name).raw(), text, &st);
  std::string t(qor::pstr_view(text));
  if (&c == &g.cols[0]) return t.empty() ? " " : t.substr(t.size() - 1);
  return t;
}

std::string owner_of(const uint8_t* rec) {
  uint8_t text[256] = {};
  int32_t st = 0;
  RDB_FIELD_GET(g.table, rec, 1, text, &st);
  return std::string(qor::pstr_view(text));
}

bool seek(const std::string& key) {
  int32_t st = 0;
  RDB_SEK(g.table, pstr(key).raw(), &st);
  return st == 0;
}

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

void RDB_SAVE() {
  int32_t st = 0;
  if (seek(g.key)) RDB_CHG(g.table, g.record, &st);
  else RDB_ADD(g.table, g.record, &st);
}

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
  g.cols.push_back(Column{name_of(1), 'N', 1, 0, 1});
  for (int32_t i = 2; i < n; ++i) {
    const std::string name = name_of(i);
    if (name.empty() || fields.find(name) == std::string_view::npos) continue;
    g.cols.push_back(Column{name, defs[size_t(i)].type, defs[size_t(i)].width,
                            defs[size_t(i)].decimals, 1});
  }
  int32_t total = 0;
  for (size_t k = 0; k < g.cols.size(); ++k) {
    const Column& c = g.cols[k];
    const int32_t name_width = int32_t(c.name.size());
    total += std::max(name_width + 1, c.width + 2);
    if (k + 1 < g.cols.size()) g.cols[k + 1].start = c.start + std::max(name_width + 1, c.width + 3);
  }
  g.W = total + 2;
  if (g.W % 2) ++g.W;
  g.W = std::max(g.W, kMinWidth);
  g.side = g.W > kMaxWidth;
  if (g.side) g.W = kMaxWidth;
}

std::string rule(bool top) {
  const int32_t half = (g.W - 2) / 2;
  const bool odd = half % 2 != 0;
  const int32_t h = odd ? half - 1 : half - 2;
  std::string arrow = top ? "▲" : "▼";
  if (!odd) arrow = " " + arrow + " ";
  std::string r = repeat(kRule, h) + arrow + repeat(kRule, h) + (top ? kUpMark : kDownMark);
  if (top && g.side) {
    r.replace(0, 2, kLeftMark);
    r.replace(r.size() - 4, 2, kRightMark);
  }
  return r;
}

std::string names_row() {
  std::string row;
  for (int32_t k = g.first; k <= ncols(); ++k) {
    row = padded(row, size_t(place(k)));
    row += col(k).name;
  }
  return cut(row, g.W);
}

void both(const std::string& text, const std::string& colours) {
  ZDSP_MSG_SET(pstr(text).raw());
  ZDSP_CLR_SET(pstr(colours).raw());
}

// ZOK_LST_SUB2: the counter, the names, the borders and the nine rows of
// the owner's records from the current one on.
void ZOK_LST_SUB2() {
  CON_LOCATE(&g.win, 0, g.W - 14);
  DSP_INT(&g.win, g.current, 5);
  CON_LOCATE(&g.win, 0, g.W - 7);
  DSP_INT(&g.win, g.count, 5);
  HIT_BOX_CLEAR(&g.win, g.row_hits);
  owner_first();
  int32_t st = 0;
  if (g.current > 1) RDB_SK2(g.table, g.current - 1, &st);
  std::vector<std::string> rows;
  int32_t marked = 0;
  for (int32_t r = 1; r <= kListRows; ++r) {
    const int32_t number = g.current + r - 1;
    std::string row;
    if (number <= g.count && st == 0) {
      uint8_t rec[kRdbRecordBytes];
      RDB_GET(g.table, rec, &st);
      if (st == 0 && owner_of(rec) == g.owner) {
        for (int32_t k = g.first; k <= ncols() && row.size() < 128; ++k) {
          row = padded(row, size_t(place(k)));
          row += " " + field_text(rec, col(k)) + " ";
        }
        ZOK_SET_HIT_FUNC(&g.win, g.row_hits, r + 3, 0, g.W - 2, -number);
        uint8_t text[256] = {};
        int32_t fst = 0;
        RDB_FIELD_CAT(g.table, rec, pstr("1,2").raw(), text, &fst);
        if (!g.key.empty() && g.key == qor::pstr_view(text)) marked = r;
        RDB_SKP(g.table, &st);
      } else {
        st = RDB_END;
      }
    }
    rows.push_back(cut(row, g.W - 2));
  }
  ZDSP_CLR_INT();
  ZDSP_MSG_INT();
  both(names_row(), std::string(size_t(g.W), '1'));
  both(rule(true), std::string(size_t(g.W), '4'));
  for (const std::string& row : rows) both(row + "  ", std::string(size_t(g.W - 2), '3') + "44");
  both(rule(false), std::string(size_t(g.W), '4'));
  ZDSP_CLR_STT(&g.win, 2);
  ZDSP_MSG_STT(&g.win, 2);
  if (marked) {
    CON_ATTR(&g.win, 2);
    ZDSP_STR_SP(&g.win, marked + 3, 0, pstr(padded(rows[size_t(marked - 1)], size_t(g.W - 2))).raw());
    CON_ATTR(&g.win, 0);
  }
}

// DSP_DATA2: the input line from the record being edited.
void DSP_DATA2() {
  std::string row, colours;
  for (int32_t k = g.first; k <= ncols() && row.size() <= 128; ++k) {
    row = padded(row, size_t(place(k)));
    colours.resize(row.size(), '1');
    const std::string value = field_text(g.record, col(k));
    row += "[" + value + "]";
    colours += "1" + std::string(value.size(), '3') + "1";
  }
  row = cut(padded(row, size_t(g.W - 2)), g.W - 2);
  colours.resize(size_t(g.W), '1');
  ZDSP_CLR_INT();
  ZDSP_CLR_SET(pstr(colours).raw());
  ZDSP_CLR_STT(&g.win, 14);
  CON_ERASE(&g.win, 14, 0, 14, g.W - 1);
  ZDSP_STR_SP(&g.win, 14, 0, pstr(row).raw());
}

void GAMEN_SIDE_SCROLL() {
  ZOK_LST_SUB2();
  DSP_DATA2();
}

void DSP_MODE2(int32_t mode) {
  ZDSP_STR_SP(&g.win, 0, 0, pstr("選択 編集 削除").raw());
  CON_ATTR(&g.win, 2);
  if (mode == kSelect) ZDSP_STR_SP(&g.win, 0, 0, pstr("選択").raw());
  if (mode == kEdit) ZDSP_STR_SP(&g.win, 0, 5, pstr("編集").raw());
  if (mode == kDelete) ZDSP_STR_SP(&g.win, 0, 10, pstr("削除").raw());
  CON_ATTR(&g.win, 0);
}

// ZLST_GAMEN_ON2: the fixed rows and hit boxes.
void ZLST_GAMEN_ON2() {
  const int32_t W = g.W;
  ZDSP_CLR_INT();
  ZDSP_MSG_INT();
  both("選択 編集 削除" + std::string(size_t(W - 29), ' ') + "[     ]/     件",
       "55551555515555" + std::string(size_t(W - 29), '1') + "133333113333311");
  both(repeat(kRule, W), std::string(size_t(W), '4'));
  both(names_row(), std::string(size_t(W), '1'));
  both(rule(true), std::string(size_t(W), '4'));
  for (int32_t r = 0; r < kListRows; ++r)
    both(padded(kRowMark, size_t(W)), std::string(size_t(W - 2), '3') + "44");
  both(rule(false), std::string(size_t(W), '4'));
  ZDSP_CLR_STT(&g.win, 0);
  ZDSP_MSG_STT(&g.win, 0);

  GET_HITBOX_ID(&g.win, &g.fixed_hits);
  HIT_BOX_AWAKE(&g.win, g.fixed_hits);
  GET_HITBOX_ID(&g.win, &g.row_hits);
  HIT_BOX_AWAKE(&g.win, g.row_hits);
  const int16_t f = g.fixed_hits;
  ZOK_SET_HIT_FUNC(&g.win, f, 0, 0, 4, kSelect);
  ZOK_SET_HIT_FUNC(&g.win, f, 0, 5, 4, kEdit);
  ZOK_SET_HIT_FUNC(&g.win, f, 0, 10, 4, kDelete);
  ZOK_SET_HIT_FUNC(&g.win, f, 0, W - 14, 5, 83);
  ZOK_SET_HIT_FUNC(&g.win, f, 0, W - 7, 5, 84);
  if (g.side) {
    ZOK_SET_HIT_FUNC(&g.win, f, 3, 0, 2, 19);
    ZOK_SET_HIT_FUNC(&g.win, f, 3, 2, W - 6, 10);
    ZOK_SET_HIT_FUNC(&g.win, f, 3, W - 4, 2, 20);
  } else {
    ZOK_SET_HIT_FUNC(&g.win, f, 3, 0, W - 2, 10);
  }
  ZOK_SET_HIT_FUNC(&g.win, f, 3, W - 2, 2, 12);
  ZOK_SET_HIT_FUNC(&g.win, f, 13, 0, W - 2, 11);
  ZOK_SET_HIT_FUNC(&g.win, f, 13, W - 2, 2, 13);
}

// ------------------------------------------------------------- the inputs

int32_t GET_KEY_SP2() {
  int32_t code = 0;
  if (g.first != 1) {
    GET_SCAN_SP(&g.win, &code);
    if (code != 10 && code != 11 && code != 12 && code != 13 && code != 19 && code != 20)
      code = 9;
    return code;
  }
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
  const int32_t at = place(k) + 1;
  int32_t code = 8;
  std::string text;
  if (c.type == 'N' || c.type == 'D') {
    int32_t v = 0;
    ZGET_INT_SP(&g.win, 14, at, c.width, &v, &code);
    text = std::to_string(v);
  } else if (c.type == 'R') {
    double v = 0;
    const int32_t digits = c.width - c.decimals - 1;
    ZGET_REL_SP(&g.win, 14, at, digits, c.decimals + 1, &v, &code);
    uint8_t t[256] = {};
    ZOK_RELSTR(v, digits, c.decimals + 1, 0, t);
    text = std::string(qor::pstr_view(t));
  } else if (c.type == 'C') {
    uint8_t t[256] = {};
    ZGET_STR_SP(&g.win, 14, at, c.width, t, &code);
    text = std::string(qor::pstr_view(t));
  } else {
    return 8;
  }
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
