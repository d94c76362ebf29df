// Module ZOKLST: the code list screen over one relational table with one
// key field. Nine records at a time in a window of at most 76 columns
// (wider tables scroll sideways), select and edit modes, typed keys laid
// out as the index holds them, records added, changed and deleted field by
// field.
//
// Key 5 is read two ways by the console: in the key input and in a plain
// scan it leaves the screen (result -1); in a field input it is the field's
// clearing key, so the field is stored empty and the input goes on as
// after Enter (docs/y4appkit-code-list.md).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qcore/text.h"
#include "y4appkit/code_list.h"
#include "y4appkit/list_screen.h"
#include "y4appkit/subprc.h"

namespace {

constexpr int32_t kRows = 15, kMaxWidth = 76, kMinWidth = 30;
constexpr int32_t kSelect = appkit::kListSelect, kEdit = appkit::kListEdit, kDelete = appkit::kListDelete;
constexpr size_t kRecordBytes = 512;

// A column reads and writes its own field by number.
using Column = appkit::ListColumn;

// The list state of the loop (y4appkit/list_screen.h): the key state is its
// list state, the field state its field state. cols[0] is the key field.
struct Screen : appkit::ListState {
  RDB_TABLE_BLOCK* table = nullptr;
  std::string edited;        // key of the record being edited
  std::string key;           // the key text typed or taken
  uint8_t record[kRecordBytes] = {};
};

Screen g;

qor::PStr pstr(std::string_view s) { return qor::PStr(s.substr(0, qor::safe_cut(s, 255))); }

const Column& col(int32_t k) { return g.cols[size_t(k - 1)]; }
int32_t ncols() { return int32_t(g.cols.size()); }

// Screen column of column k's area (its bracket on the data row).
int32_t place(int32_t k) { return appkit::list_place(g, k); }

// ------------------------------------------------------------- the table

int32_t count_keys() {
  int32_t n = 0, st = 0;
  RDB_KEY_COUNT(g.table, &n, &st);
  return st == 0 ? n : 0;
}

bool seek(const std::string& key) { return appkit::list_seek(g.table, key); }

std::string field_text(const uint8_t* rec, const Column& c) {
  uint8_t text[256] = {};
  int32_t st = 0;
  RDB_FIELD_CAT(g.table, rec, pstr(std::to_string(c.field)).raw(), text, &st);
  return appkit::list_cut(qor::pstr_view(text), c.width);
}

// The field's value from a text typed or laid out. A column reads and
// writes its own field by number: by name, a table naming two fields alike
// would give the first field a value of the second's kind.
void put_field(uint8_t* rec, const Column& c, std::string_view text) {
  int32_t st = 0;
  if (c.type == 'N' || c.type == 'D') {
    const int32_t v = ZOK_STRINT(pstr(text).raw());
    if (c.decimals > 0) {
      const double d = v;
      RDB_FIELD_PUT(g.table, rec, c.field, &d, &st);
    } else {
      RDB_FIELD_PUT(g.table, rec, c.field, &v, &st);
    }
  } else if (c.type == 'R') {
    const double d = std::atof(std::string(text).c_str());
    RDB_FIELD_PUT(g.table, rec, c.field, &d, &st);
  } else {
    RDB_FIELD_PUT(g.table, rec, c.field, pstr(text).raw(), &st);
  }
}

// DAT_INT: a blank record, with the key text when one is given.
void DAT_INT(const std::string& key) {
  std::memset(g.record, ' ', sizeof g.record);
  if (!key.empty()) put_field(g.record, col(1), key);
}

// RDB_SAVE: the record buffer under the key text, changed or added.
void RDB_SAVE() { appkit::list_save(g.table, g.key, g.record); }

// ZOK_GET_CODE: the key of the n-th record in key order.
std::string ZOK_GET_CODE(int32_t n) {
  int32_t st = 0;
  RDB_TOP(g.table, &st);
  if (n > 1) RDB_SK2(g.table, n - 1, &st);
  uint8_t rec[kRecordBytes];
  std::memset(rec, ' ', sizeof rec);
  RDB_GET(g.table, rec, &st);
  return field_text(rec, col(1));
}

// ------------------------------------------------------------- the layout

// WIND_COLM: the key field, then the listed fields in table order.
void WIND_COLM(std::string_view key_name, std::string_view fields) {
  g.cols.clear();
  int32_t n = 0, extra = 0, st = 0;
  std::vector<RDB_FIELD_DEF> defs(kRdbMaxFields);
  RDB_FIELD_REP(g.table, &n, defs.data(), &extra, &st);
  n = std::clamp<int32_t>(n, 0, kRdbMaxFields);
  auto column = [&defs](size_t i) {
    const RDB_FIELD_DEF& d = defs[i];
    Column c;
    c.name = std::string(qor::pstr_view(d.name).substr(0, 10));
    c.field = int32_t(i + 1);
    c.type = d.type;
    c.width = d.width;
    c.decimals = d.decimals;
    return c;
  };
  auto named = [](std::string_view text, const RDB_FIELD_DEF& d) {
    const std::string_view name = qor::pstr_view(d.name).substr(0, 10);
    return !name.empty() && text.find(name) != std::string_view::npos;
  };
  for (int32_t i = 0; i < n; ++i)
    if (named(key_name, defs[size_t(i)])) {
      g.cols.push_back(column(size_t(i)));
      break;
    }
  if (g.cols.empty() && n > 0) g.cols.push_back(column(0));
  for (int32_t i = 1; i < n; ++i)
    if (named(fields, defs[size_t(i)])) g.cols.push_back(column(size_t(i)));
  int32_t at = 1, total = 0;
  for (size_t k = 0; k < g.cols.size(); ++k) {
    Column& c = g.cols[k];
    const int32_t name_len = int32_t(c.name.size());
    c.window = std::max(name_len + 1, c.width + 2);
    c.start = k == 0 ? 1 : at;
    at = (k == 0 ? 0 : at) + std::max(name_len + 1, c.width + 3);
    total += c.window;
  }
  appkit::list_fit_width(g, total, kMinWidth, kMaxWidth);
}

// GAMEN_OMIT: column k does not fit on the screen.
bool GAMEN_OMIT(int32_t k) { return place(k) + 1 + col(k).window > kMaxWidth; }

std::string value_of(const uint8_t* rec, int32_t k) { return field_text(rec, col(k)); }

// ZOK_LST_SUB: the counters, then rows 2 to 13 with the records from the
// current one on.
void ZOK_LST_SUB() {
  int32_t st = 0;
  RDB_TOP(g.table, &st);
  if (g.current > 1) RDB_SK2(g.table, g.current - 1, &st);
  appkit::list_show_page(g, [&st](int32_t, std::string& row, bool& marked) {
    uint8_t rec[kRecordBytes];
    std::memset(rec, ' ', sizeof rec);
    RDB_GET(g.table, rec, &st);
    row = appkit::list_row(g, [&rec](int32_t k) { return value_of(rec, k); });
    marked = !g.edited.empty() && g.edited == field_text(rec, col(1));
    RDB_SKP(g.table, &st);
    return true;
  });
}

// Row 14 from the record buffer: each shown column's value in brackets.
appkit::ListLine data_row() {
  return appkit::list_input_line(g, [](int32_t k) { return value_of(g.record, k); }, g.W);
}

// DSP_DATA: the data row from the record buffer.
void DSP_DATA() { appkit::list_show_input_line(g, data_row()); }

void GAMEN_SIDE_SCROLL() {
  ZOK_LST_SUB();
  DSP_DATA();
}

void DSP_MODE(int32_t mode) { appkit::list_show_mode(g, mode); }

// ZLST_GAMEN_ON: the fixed screen, with the data row, and the fixed hit
// areas.
void ZLST_GAMEN_ON() {
  appkit::ListLine data = data_row();
  data.text.resize(std::max(data.text.size(), size_t(g.W)), ' ');
  appkit::list_show_frame(g, &data);
}

// ------------------------------------------------------------- the inputs

// A value of column k typed at (14, column); the code, with the text laid
// out in `text` for code 0.
int32_t type_value(const Column& c, int32_t column, std::string& text) {
  return appkit::list_type_value(g, c, column, true, text);
}

int32_t GET_KEY_SP() {
  if (g.first != 1) return appkit::list_scan_key(g);
  std::string text;
  const int32_t code = type_value(col(1), 1, text);
  if (code == 0) {
    if (col(1).type == 'C') {
      uint8_t t[256] = {};
      qor::pstr_set(t, text);
      ZOK_CODE_MOJI_FORMAT(t, col(1).width);
      text = std::string(qor::pstr_view(t));
    }
    g.key = text;
  }
  return code;
}

int32_t GET_FLD_SP(int32_t previous) {
  const int32_t k = g.cursor;
  if (k < 1 || k > ncols()) return 0;
  if (k < g.first) {
    int32_t code = 0;
    GET_SCAN_SP(&g.win, &code);
    return code == 5 ? 0 : code;
  }
  // A column too wide for the screen is passed over as the last code
  // went on; a code that would not move on (a click, a scroll) goes on as
  // Enter, so that the screen cannot turn without asking.
  if (GAMEN_OMIT(k)) return previous == 2 ? 2 : 0;
  std::string text;
  const int32_t code = type_value(col(k), place(k) + 1, text);
  if (code != 0 && code != 5) return code;
  put_field(g.record, col(k), code == 5 ? std::string_view() : std::string_view(text));
  return 0;
}

void redraw() { GAMEN_SIDE_SCROLL(); }

void open_field(int32_t column) {
  g.in_list = false;
  g.cursor = column;
  redraw();
}

// The code list's answers to the list-screen loop.
struct Loop final : appkit::ListScreen {
  int32_t key_input() override { return GET_KEY_SP(); }
  int32_t field_input(int32_t previous) override { return GET_FLD_SP(previous); }
  void redraw() override { GAMEN_SIDE_SCROLL(); }
  void show_mode(int32_t mode) override { DSP_MODE(mode); }
  int32_t columns() override { return ncols(); }
  bool omitted(int32_t k) override { return GAMEN_OMIT(k); }

  // A list row: record n.
  bool row_clicked(int32_t n) override {
    if (!g.in_list) RDB_SAVE();
    g.key = ZOK_GET_CODE(n);
    const bool found = seek(g.key);
    if (found && g.mode == kSelect) return true;
    if (found) {
      int32_t st = 0;
      RDB_GET(g.table, g.record, &st);
      g.edited = g.key;
    } else {
      DAT_INT("");
    }
    open_field(g.first > 1 ? g.first : 2);
    return false;
  }

  bool key_entered() override {
    if (!seek(g.key)) {
      g.edited.clear();
      DAT_INT(g.key);
      open_field(2);
      return false;
    }
    if (g.mode == kSelect) return true;
    int32_t st = 0;
    RDB_GET(g.table, g.record, &st);
    g.edited = g.key;
    open_field(2);
    return false;
  }

  bool last_field_entered() override {
    RDB_SAVE();
    if (g.mode == kSelect) return true;
    g.in_list = true;
    g.first = 1;
    g.edited.clear();
    g.key.clear();
    DAT_INT("");
    g.count = count_keys();
    redraw();
    return false;
  }

  void remove(int32_t& wanted) override {
    if (!g.edited.empty() && seek(g.edited)) {
      int32_t st = 0;
      RDB_DEL(g.table, &st);
      g.count = count_keys();
      g.edited.clear();
      if (g.current > g.count) wanted = g.count;
      else redraw();
    }
    g.in_list = true;
  }
};

}  // namespace

extern "C" {

void ZOK_CODE_MOJI_FORMAT(uint8_t* text, int32_t width) {
  std::string t(qor::pstr_view(text));
  const size_t end = t.find_last_not_of(' ');
  const std::string trimmed = end == std::string::npos ? std::string() : t.substr(0, end + 1);
  bool digits = true;
  for (char ch : trimmed) digits &= (ch >= '0' && ch <= '9') || ch == ' ';
  if (digits) {
    std::string packed;
    for (char ch : trimmed)
      if (ch != ' ') packed += ch;
    if (int32_t(packed.size()) < width) packed.insert(0, size_t(width) - packed.size(), ' ');
    t = packed;
  } else if (int32_t(t.size()) < width) {
    t.resize(size_t(width), ' ');
  }
  qor::pstr_set(text, t);
}

void ZOK_LST(RDB_TABLE_BLOCK* table, const uint8_t* title, const uint8_t* key_name,
             const uint8_t* fields, uint8_t* key_text, int32_t* result) {
  g = Screen{};
  g.table = table;
  g.count = count_keys();
  WIND_COLM(qor::pstr_view(key_name), qor::pstr_view(fields));
  *result = -1;
  if (g.cols.empty()) return;
  CON_OPEN(&g.win, g.W, kRows);
  DSP_TITLE(&g.win, title);
  DAT_INT("");
  ZLST_GAMEN_ON();
  g.current = 1;
  ZOK_LST_SUB();
  g.mode = kSelect;
  DSP_MODE(g.mode);
  g.in_list = true;
  g.cursor = 2;
  if (key_text[0] != 0) {
    ZDSP_STR_SP(&g.win, 14, 1, key_text);
    key_text[0] = 0;
  }

  // Code 8 ends the loop both as a key of the user and as the sign of a
  // record picked; only a pick answers 0.
  Loop loop;
  const bool picked = appkit::list_screen_loop(g, loop, 1);
  if (picked) {
    *result = 0;
    qor::pstr_set(key_text, g.key, 255);
  }
  CON_CLOSE(&g.win);
}

}  // extern "C"
