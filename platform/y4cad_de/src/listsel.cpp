// The colour list and the line-width list: the drawing's own colours and
// widths, a page at a time, chosen by number in a modal console window.
#include "y4cad_de/listsel.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "listsel_handles.h"
#include "qcore/text.h"
#include "y4cad_de/colour_name.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/y4dbcal.h"

namespace y4cad_de::listsel {

namespace {

std::mutex g_mu;
std::map<int32_t, List> g_handles;
int32_t g_next = 1;

}  // namespace

int32_t start(List kind) {
  std::lock_guard<std::mutex> l(g_mu);
  if (g_next <= 0) g_next = 1;  // after a wrap, never 0 or negative
  while (g_handles.count(g_next)) ++g_next;
  g_handles[g_next] = kind;
  return g_next++;
}

bool started(int32_t handle, List kind) {
  std::lock_guard<std::mutex> l(g_mu);
  auto it = g_handles.find(handle);
  return it != g_handles.end() && it->second == kind;
}

bool end(int32_t* handle, List kind) {
  if (!handle) return false;
  std::lock_guard<std::mutex> l(g_mu);
  auto it = g_handles.find(*handle);
  if (it == g_handles.end() || it->second != kind) return false;
  g_handles.erase(it);
  *handle = 0;
  return true;
}

}  // namespace y4cad_de::listsel

namespace {

using y4cad_de::listsel::List;

constexpr int kPageRows = 16;
constexpr int kPageUp = 10, kPageDown = 11;

struct Row {
  int32_t number;
  std::string text;  // code page 932, without the number
};

void show(CCB* ccb, int line, int columns, const std::string& s) {
  std::string row(size_t(columns), ' ');
  qor::put_fixed(row.data(), row.size(), s);
  CON_LOCATE(ccb, line, 0);
  DSP_STRING(ccb, columns, row.data());
}

std::string number_text(int32_t n) {
  char b[16];
  std::snprintf(b, sizeof b, "%3d", n);
  return b;
}

// Shows one page of the rows, each a hit box that types its number.
void show_page(CCB* ccb, int16_t group, const std::vector<Row>& rows, int page, int columns) {
  HIT_BOX_CLEAR(ccb, group);
  for (int i = 0; i < kPageRows && i < int(rows.size()); ++i) {
    const size_t at = size_t(page * kPageRows + i);
    if (at >= rows.size()) {
      show(ccb, i, columns, "");
      continue;
    }
    const std::string no = number_text(rows[at].number);
    show(ccb, i, columns, no + " " + rows[at].text);
    const qor::PStr typed(qor::trim(no));
    SET_HIT_LIST(ccb, group, i, 0, i, columns - 1, typed.raw(), 0);
  }
}

// The modal list: true and `value` the choice when one was made.
bool choose(const char* title, const std::vector<Row>& rows, int columns, int32_t* value) {
  const int n = int(rows.size());
  const int lines = (n < kPageRows ? n : kPageRows) + 1;
  const int pages = n == 0 ? 1 : (n + kPageRows - 1) / kPageRows;
  int page = 0;
  for (int i = 0; i < n; ++i)
    if (rows[size_t(i)].number == *value) page = i / kPageRows;
  CCB ccb{};
  CON_OPEN(&ccb, columns, lines);
  const qor::PStr t(title);
  DSP_TITLE(&ccb, t.raw());
  int16_t group = 0;
  GET_HITBOX_ID(&ccb, &group);
  HIT_BOX_AWAKE(&ccb, group);
  show_page(&ccb, group, rows, page, columns);
  bool chosen = false;
  int32_t v = *value;
  for (;;) {
    show(&ccb, lines - 1, columns, "番号[" + number_text(v) + "]");
    CON_LOCATE(&ccb, lines - 1, 5);
    GET_INT(&ccb, &v, 3);
    const int32_t code = CON_RTN(&ccb);
    if (code == 7) break;
    if (code == kPageUp || code == kPageDown) {
      const int next = code == kPageUp ? page - 1 : page + 1;
      if (next >= 0 && next < pages) {
        page = next;
        show_page(&ccb, group, rows, page, columns);
      }
      continue;
    }
    if (code != 0 && code != 5 && code != 8) continue;
    bool listed = false;
    for (const Row& r : rows) listed = listed || r.number == v;
    if (listed) {
      *value = v;
      chosen = true;
      break;
    }
    BUZZER(&ccb);
  }
  HIT_BOX_KILL(&ccb, group);
  CON_CLOSE(&ccb);
  return chosen;
}

std::vector<Row> colour_rows(uint8_t* dbcb) {
  std::vector<Row> rows;
  for (int16_t c = 1; c <= 256; ++c) {
    uint8_t rgbf[4] = {};
    if (DB_REP_PENNUMBER(dbcb, c, 1) <= 0 || !DB_GET_COLORINFO(dbcb, c, rgbf)) continue;
    uint8_t name[256] = {};
    MAKE_COLOR_NAME(rgbf, name);
    char field[9];
    qor::put_fixed(field, 8, qor::pstr_view(name));
    char rgb[16];
    std::snprintf(rgb, sizeof rgb, "%3u %3u %3u", rgbf[0], rgbf[1], rgbf[2]);
    rows.push_back({c, std::string(field, 8) + " " + rgb});
  }
  return rows;
}

std::vector<Row> width_rows(uint8_t* dbcb) {
  std::vector<Row> rows;
  const int16_t count = DB_REP_LWIDTHMAX(dbcb);
  for (int16_t w = 1; w <= count; ++w) {
    float mm = 0;
    uint8_t unit = 0;
    if (DB_REP_PENNUMBER(dbcb, 1, w) <= 0 || !DB_GET_LWIDTHINFO(dbcb, w, &mm, &unit)) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%6.2fmm", double(mm));
    rows.push_back({w, text});
  }
  return rows;
}

}  // namespace

extern "C" {

void LISTSEL_COLOR_START(uint8_t*, int32_t* handle) {
  if (handle) *handle = y4cad_de::listsel::start(List::Colour);
}

void LISTSEL_COLOR_OPEN(uint8_t* dbcb, int32_t* handle, int32_t* value, int32_t*, int32_t*, int32_t*,
                        uint8_t*, bool* chosen) {
  bool got = false;
  if (handle && value && y4cad_de::listsel::started(*handle, List::Colour))
    got = choose("線色選択", colour_rows(dbcb), 28, value);
  if (chosen) *chosen = got;
}

void LISTSEL_COLOR_END(int32_t* handle) { y4cad_de::listsel::end(handle, List::Colour); }

void LISTSEL_LW_START(uint8_t*, int32_t* handle) {
  if (handle) *handle = y4cad_de::listsel::start(List::Width);
}

void LISTSEL_LW_OPEN(uint8_t* dbcb, int32_t* handle, int32_t* value, int32_t*, int32_t*, bool* chosen) {
  bool got = false;
  if (handle && value && y4cad_de::listsel::started(*handle, List::Width))
    got = choose("線幅選択", width_rows(dbcb), 16, value);
  if (chosen) *chosen = got;
}

void LISTSEL_LW_END(int32_t* handle) { y4cad_de::listsel::end(handle, List::Width); }

}  // extern "C"
