// Module RDBSRV (generation A), both builds.
#include "coordarea/rdbsrv.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "coordarea/zuka_chk.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/survey.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace coordarea {

namespace {

// Collects the map sheets that touch a given extent and labels parcel pieces with the number of
// their sheet and the number of sheets. GETZUKAKU fills this list, and sheet_output's BUNZOKU_SET
// looks up sheet corners in it by index, so the scan must come first there. Both namespaces share
// the scan and the lettering but differ in the order in which they number the sheets. The
// remaining functions read sheet names and keep the stored piece records, each opening and ending
// its own database access.
std::vector<ZukakuEntry> g_sheets;

void message(const std::string& text) { APERROR(501, qor::PStr(text).raw()); }

// A number in two places (FMPR, width 2, no decimals, half up).
std::string two(int32_t v) {
  uint8_t t[81] = {};
  FMPR(double(v), 2, 0, 1, t);
  std::string s(qor::pstr_view(t));
  // Exactly two characters, because the label has room for two, a slash, two and a letter.
  s.resize(2, ' ');
  return s.substr(0, 2);
}

void set_label(PieceEntry& e, const std::string& text) {
  std::string l = text;
  // Padded or cut to the six characters that the length byte promises.
  l.resize(6, ' ');
  e.label[0] = 6;
  std::memcpy(e.label + 1, l.data(), 6);
}

// ZKAKU_CHK: the first sheet is taken as it is; a later one must lie on the
// grid and at an origin no sheet held has.
bool ZKAKU_CHK(int32_t id, int32_t scale, double x0, double y0) {
  for (const ZukakuEntry& e : g_sheets) {
    // The grid checks get copies, as they take pointers; the comparison below uses the origin as
    // it was read.
    double x = x0, y = y0;
    const bool on_x = ZUKAKU_ZHY_CHK_X(scale, &x);
    const bool on_y = ZUKAKU_ZHY_CHK_Y(scale, &y);
    if (!(on_x && on_y)) return false;
    if (std::fabs(x0 - e.xmin) < 1e-5 && std::fabs(y0 - e.ymin) < 1e-5) {
      message("図郭NO[" + std::to_string(id) + "]は他の同じサイズの図郭と重複しているので処理を行いません。");
      return false;
    }
  }
  return true;
}

// The scan of GETZUKAKU; false when it ended on an overflow.
bool collect(const uint8_t* min_vertex, const uint8_t* max_vertex, int32_t scale) {
  // ZKKDT_INIT.
  g_sheets.clear();
  // Each vertex record holds x at byte 4 and y at byte 12.
  const double min_x = qor::ld_f64(min_vertex + 4), min_y = qor::ld_f64(min_vertex + 12);
  const double max_x = qor::ld_f64(max_vertex + 4), max_y = qor::ld_f64(max_vertex + 12);
  bool ok = true;
  RS_ZMN_STT();
  int32_t status = 0;
  RS_ZMN_TOP(&status);
  while (ok && status == 0) {
    RS_ZMN_REC r{};
    // The buffer preset as the scan starts each read.
    r.scale = scale;
    r.origin_x = max_x;
    r.origin_y = min_y;
    RS_ZMN_READ_SP_SP(&r, &status);
    // Only sheets with a paper size of 25 by 35 are taken.
    const bool world = std::fabs(r.paper_x - 25) < 1e-5 && std::fabs(r.paper_y - 35) < 1e-5;
    if (status == 0 && r.scale == scale && world && r.kind == 2) {
      ZukakuEntry e;
      e.id = r.id;
      e.scale = scale;
      e.xmin = r.origin_x;
      // At scale 500 a sheet covers 125 in x and 175 in y.
      e.xmax = e.xmin + double(scale) * 25 / 100;
      e.ymin = r.origin_y;
      e.ymax = e.ymin + double(scale) * 35 / 100;
      // Sheets that merely touch the extent at an edge are taken as well.
      if (e.xmin <= max_x && e.xmax >= min_x && e.ymin <= max_y && e.ymax >= min_y) {
        // Tested before the duplicate check, so with a full list even a repeated sheet ends the
        // scan. The sheets gathered so far stay in the list.
        if (int32_t(g_sheets.size()) >= kZukakuMax) {
          message("図郭数オーバー");
          ok = false;
        } else if (g_sheets.empty() || ZKAKU_CHK(e.id, scale, e.xmin, e.ymin)) {
          g_sheets.push_back(e);
        }
      }
    }
    if (ok) RS_ZMN_SKP(&status);
  }
  if (ok && g_sheets.empty()) {
    message("図郭ＤＢなし");
    ok = false;
  }
  // Reached on every path, since an overflow stops the loop through ok and does not return from
  // inside it.
  RS_ZMN_END();
  return ok;
}

// The labels of one sheet's pending pieces: the only one a blank, several
// a letter each (those with an area).
void label_sheet(PieceEntry* table, int32_t count, int32_t first, int16_t sheet, int32_t j,
                 int32_t n) {
  int32_t same = 0;
  for (int32_t i = 0; i < count; ++i)
    if (table[i].state == 1 && table[i].sheet == sheet) ++same;
  const std::string mark = two(j) + "/" + two(n);
  // A lone piece is labelled whatever its area, with a blank in place of the letter.
  if (same == 1) {
    set_label(table[first], mark + " ");
    return;
  }
  char letter = 'A';
  // Pieces without an area keep their old label and use up no letter: areas 5, 0 and 7 give A,
  // nothing and B.
  for (int32_t i = first; i < count; ++i)
    if (table[i].state == 1 && table[i].sheet == sheet && table[i].area > 0)
      set_label(table[i], mark + std::string(1, letter++));
}

// The number of distinct sheets of the state-1 pieces.
int32_t sheets_of(const PieceEntry* table, int32_t count) {
  std::vector<int16_t> seen;
  for (int32_t i = 0; i < count; ++i) {
    if (table[i].state != 1) continue;
    bool known = false;
    for (int16_t s : seen) known |= s == table[i].sheet;
    if (!known) seen.push_back(table[i].sheet);
  }
  return int32_t(seen.size());
}

}  // namespace

// The pointer holds only until the next GETZUKAKU, which clears and refills the list.
const ZukakuEntry* ZUKAKU_TABLE() { return g_sheets.data(); }
int32_t ZUKAKU_COUNT() { return int32_t(g_sheets.size()); }

// The buffer needs 81 bytes, the length byte and 80 characters. It holds an empty name if the
// sheet is not found.
void ZUKAKU_NM_GET(int32_t id, uint8_t* name81) {
  name81[0] = 0;
  RS_ZMN_STT();
  RS_ZMN_REC r{};
  int32_t status = 0;
  RS_ZMN_GET(id, &r, &status);
  if (status == 0) std::memcpy(name81, r.name, 81);
  RS_ZMN_END();
}

// Record 0 decides: if it cannot be read, nothing is deleted and that status goes back. Otherwise
// it is deleted first and the numbered records follow, up to the first delete that fails.
void MEN_DB_CLR(int32_t parcel, int32_t* status) {
  RS_MEN_STT();
  RS_MEN_REC r{};
  RS_MEN_GET(parcel, 0, &r, status);
  if (*status == 0) {
    RS_MEN_DEL(parcel, 0, status);
    int32_t count = 0;
    RS_MEN_CNT(parcel, &count);
    for (int32_t s = 1; count != 0 && *status == 0 && s <= count; ++s) RS_MEN_DEL(parcel, s, status);
  }
  RS_MEN_END();
}

void MEN_DB_PUT(int32_t parcel, int32_t seq, double area, int32_t sheet, const uint8_t* label,
                int32_t* status) {
  RS_MEN_STT();
  RS_MEN_REC r{};
  r.parcel = parcel;
  r.sequence = seq;
  const std::string_view l = qor::pstr_view(label);
  // Cut to six bytes at a whole character, the length of a piece label.
  qor::pstr_set(r.label, l.substr(0, qor::safe_cut(l, 6)), 80);
  r.area = area;
  r.sheet = sheet;
  RS_MEN_PUT(parcel, seq, &r, status);
  RS_MEN_END();
}

namespace book {

// Gives 0 when at least one sheet was found, and 1 when there was none or too many.
void GETZUKAKU(const uint8_t* min_vertex, const uint8_t* max_vertex, int32_t scale,
               int32_t* result) {
  *result = collect(min_vertex, max_vertex, scale) ? 0 : 1;
}

// Numbers the sheets by rising index. Pieces on sheets 4, 2 and 4 make two sheets: the one on 2
// gets number 1, those on 4 get number 2 with letters.
void BUNZOKU_SET(PieceEntry* table, int32_t count, double) {
  if (count <= 0) return;
  const int32_t n = sheets_of(table, count);
  if (n == 0) return;
  int32_t previous = -32768, j = 0;
  for (;;) {
    // The smallest sheet index above the previous one.
    int32_t next = 32750, first = -1;
    for (int32_t i = 0; i < count; ++i)
      if (table[i].state == 1 && table[i].sheet > previous && table[i].sheet < next) {
        next = table[i].sheet;
        first = i;
      }
    // No index above the previous one is left, so all sheets are done.
    if (first < 0) break;
    for (int32_t i = 0; i < first; ++i)
      if (table[i].state == 1 && table[i].sheet == next) first = i;
    label_sheet(table, count, first, int16_t(next), ++j, n);
    previous = next;
  }
}

}  // namespace book

namespace sheet_output {

void GETZUKAKU(const uint8_t* min_vertex, const uint8_t* max_vertex, int32_t scale) {
  collect(min_vertex, max_vertex, scale);
}

void BUNZOKU_SET(PieceEntry* table, int32_t count, double) {
  if (count <= 0) return;
  const int32_t n = sheets_of(table, count);
  if (n == 0) return;
  // The pieces still to do are marked apart from the table, because label_sheet counts by state
  // and the states must stay as they are.
  std::vector<bool> pending(size_t(count), false);
  for (int32_t i = 0; i < count; ++i) pending[size_t(i)] = table[i].state == 1;
  const ZukakuEntry* sheets = g_sheets.data();
  const int32_t held = int32_t(g_sheets.size());
  auto corner = [&](int16_t s, double& x, double& y) {
    // An index outside the list counts as a sheet at corner (0, 0).
    x = s >= 0 && s < held ? sheets[s].xmin : 0;
    y = s >= 0 && s < held ? sheets[s].ymin : 0;
  };
  for (int32_t j = 1;; ++j) {
    double best_x = -999999.0, best_y = 999999.0;
    int32_t first = -1;
    for (int32_t i = 0; i < count; ++i) {
      if (!pending[size_t(i)]) continue;
      double x = 0, y = 0;
      corner(table[i].sheet, x, y);
      // The greatest x goes first and, at equal x, the smallest y: corners (100, 0), (200, 50) and
      // (200, 0) are numbered 3, 2 and 1.
      if (x > best_x || (x == best_x && y < best_y)) {
        best_x = x;
        best_y = y;
        first = i;
      }
    }
    if (first < 0) break;
    const int16_t sheet = table[first].sheet;
    for (int32_t i = 0; i < first; ++i)
      if (pending[size_t(i)] && table[i].sheet == sheet) first = i;
    label_sheet(table, count, first, sheet, j, n);
    // Clearing the whole sheet gives it one number only and brings the loop to its end.
    for (int32_t i = 0; i < count; ++i)
      if (table[i].sheet == sheet) pending[size_t(i)] = false;
  }
}

}  // namespace sheet_output

}  // namespace coordarea
