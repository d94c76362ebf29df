// The list of registered line types beside a screen: the named line
// attributes of the drawing, one row each, open from OPEN to END; a click
// on a row fills the caller's record and ends the waiting input with
// kListselLtypeCode.
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "listsel_handles.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4cad_de/listsel.h"
#include "y4conlib/console.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using y4cad_de::listsel::List;

constexpr int kColumns = 30;
constexpr int kAttLine = 2;        // attribute kind of line attributes
constexpr int kNameNumberAt = 57;  // the name number in a line attribute record
constexpr int16_t kDirectoryLink = 256;  // every multiple is a directory link, no attribute

struct Entry {
  ltype type{};
  std::string name;
};

struct ListWindow {
  CCB ccb{};
  bool open = false;
  std::vector<Entry> rows;
};

std::mutex g_mu;
std::map<int32_t, std::unique_ptr<ListWindow>> g_lists;

bool same_type(const ltype& a, const ltype& b) {
  return a.lno == b.lno && a.segcnt == b.segcnt && a.namNo == b.namNo &&
         std::memcmp(reinterpret_cast<const uint8_t*>(&a) + 3, reinterpret_cast<const uint8_t*>(&b) + 3,
                     sizeof a.segs) == 0;
}

// The named line attributes of kinds 0 to 6, each line type once, in the
// order of their attribute numbers.
std::vector<Entry> registered(uint8_t* dbcb) {
  std::vector<Entry> out;
  const int16_t max = DB_GET_ATT_MAX(dbcb);
  for (int16_t no = 1; no > 0 && no <= max; ++no) {
    if (no % kDirectoryLink == 0) continue;
    DBCAL_ATTDATA data{};
    int16_t length = 0;
    if (!DB_GET_ATT_DAT(dbcb, no, &length, &data) || data.kind != kAttLine) continue;
    const int16_t name_no = qor::ld_i16(data.rec + kNameNumberAt);
    if (name_no <= 0) continue;
    int16_t pen = 0, kind = 0;
    uint8_t count = 0;
    float segs[10] = {};
    char name[258] = {};
    if (GET_ATT_LINE_DETAIL(dbcb, no, &pen, &kind, &count, segs, name) != 0) continue;
    if (name[0] == 0 || kind < 0 || kind > 6) continue;
    Entry e;
    e.type.lno = kind;
    e.type.segcnt = count > 10 ? 10 : count;
    std::memcpy(reinterpret_cast<uint8_t*>(&e.type) + 3, segs, sizeof segs);
    e.type.namNo = name_no;
    e.name = name;
    bool seen = false;
    for (const Entry& r : out) seen = seen || same_type(r.type, e.type);
    if (!seen) out.push_back(std::move(e));
  }
  return out;
}

void show_rows(ListWindow& w) {
  for (size_t i = 0; i < w.rows.size(); ++i) {
    char head[32];
    std::snprintf(head, sizeof head, "%2d %d ", int(i + 1), int(w.rows[i].type.lno));
    char row[kColumns];
    qor::put_fixed(row, sizeof row, std::string(head) + w.rows[i].name);
    CON_LOCATE(&w.ccb, int32_t(i), 0);
    DSP_STRING(&w.ccb, kColumns, row);
  }
}

void close_list(ListWindow& w) {
  if (!w.open) return;
  qor::con::on_click(&w.ccb, nullptr);
  HIT_BOX_ALLKILL(&w.ccb);
  CON_CLOSE(&w.ccb);
  w.open = false;
}

}  // namespace

extern "C" {

void LISTSEL_REGISTED_LTYPE_START(uint8_t*, int32_t* handle) {
  if (!handle) return;
  *handle = y4cad_de::listsel::start(List::Ltype);
  std::lock_guard<std::mutex> l(g_mu);
  g_lists[*handle] = std::make_unique<ListWindow>();
}

void LISTSEL_REGISTED_LTYPE_OPEN(uint8_t* dbcb, int32_t* handle, ltype* chosen) {
  if (!handle || !chosen || !y4cad_de::listsel::started(*handle, List::Ltype)) return;
  std::lock_guard<std::mutex> l(g_mu);
  auto it = g_lists.find(*handle);
  if (it == g_lists.end()) return;
  ListWindow& w = *it->second;
  close_list(w);  // opened again: the rows as the drawing has them now
  w.rows = registered(dbcb);
  const int lines = w.rows.empty() ? 1 : int(w.rows.size());
  CON_OPEN(&w.ccb, kColumns, lines);
  w.open = true;
  const qor::PStr title("登録線種");
  DSP_TITLE(&w.ccb, title.raw());
  show_rows(w);
  int16_t group = 0;
  GET_HITBOX_ID(&w.ccb, &group);
  for (size_t i = 0; i < w.rows.size(); ++i)
    SET_HIT_LIST(&w.ccb, group, int32_t(i), 0, int32_t(i), kColumns - 1, qor::PStr("").raw(), kListselLtypeCode);
  HIT_BOX_AWAKE(&w.ccb, group);
  // The rows are the window's own; the handler copies the one clicked.
  const std::vector<Entry> rows = w.rows;
  qor::con::on_click(&w.ccb, [rows, chosen](int line, int) {
    if (line >= 0 && size_t(line) < rows.size()) *chosen = rows[size_t(line)].type;
  });
}

void LISTSEL_REGISTED_LTYPE_END(int32_t* handle) {
  if (!handle || !y4cad_de::listsel::started(*handle, List::Ltype)) return;
  {
    std::lock_guard<std::mutex> l(g_mu);
    auto it = g_lists.find(*handle);
    if (it != g_lists.end()) {
      close_list(*it->second);
      g_lists.erase(it);
    }
  }
  y4cad_de::listsel::end(handle, List::Ltype);
}

}  // extern "C"
