// The candidate windows "ピック図形の選択": SELECT_EDATA over the pick list
// (entities, figures, crossing pairs; 28 columns) and SEL_USER_EID over the
// entity-id list (24 columns). Five rows at a time; the candidate under the
// cursor row is highlighted in the drawing.
#include <algorithm>
#include <string>
#include <string_view>

#include "clients/appkit_clients.h"
#include "picks/pick_lists_internal.h"
#include "qcore/text.h"
#include "view/view_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/view_output.h"
#include "y4appkit/view_range.h"

using namespace appkit::picks;

namespace {

constexpr int32_t kVisible = 5;
int32_t g_cursor = 1;  // the cursor row, shared by both windows

std::string dbl(uint16_t code, int times = 1) {
  std::string s;
  for (int i = 0; i < times; ++i) {
    s += char(code >> 8);
    s += char(code & 0xFF);
  }
  return s;
}

// `s` cut at a whole character and blank-filled to `width` bytes.
std::string fit(std::string_view s, size_t width) {
  std::string out(s.substr(0, qor::safe_cut(s, width)));
  out.resize(width, ' ');
  return out;
}

void show(CCB* ccb, int32_t line, int32_t width, const std::string& colours,
          const std::string& text) {
  uint8_t c[256] = {}, t[256] = {};
  qor::pstr_set(c, colours);
  qor::pstr_set(t, text);
  DSP_CON_ADDR(ccb, line, 0, width, c, t);
}

// The five number characters and the first ten of the name part of an
// entity name (" NNNNN#part").
std::string number_of(std::string_view enm) {
  return fit(enm.size() > 1 ? enm.substr(1, 5) : std::string_view(), 5);
}
std::string part_of(std::string_view enm) {
  return fit(enm.size() > 7 ? enm.substr(7) : std::string_view(), 10);
}

// The point number shown for a figure-database point: characters 2-6 of
// the name of its entity of kind 101, blanks when that name is shorter.
// GET_PNT_NO.
std::string point_number(void* edb, int32_t point) {
  int32_t jid = 0, oprc = -1;
  uint8_t name[41] = {};
  RDA_INF_FM_FIP(edb, 1, point, 101, &jid, name, &oprc);
  std::string_view n = qor::pstr_view(name);
  return n.size() > 6 ? std::string(n.substr(1, 5)) : std::string(5, ' ');
}

struct Row {
  std::string text, colours;
};

Row prm_row(void* edb, const PRM_LST_ENT& e) {
  if (e.tag == 2) return {"    ****交点を作成****    ", "5555555555555555555555444444"};
  const int small = (e.jk % 100) % 10;
  // A triangle (KND_SAN, its text SET_SAN_STR).
  if ((e.jk == 0 && e.fk == 35) || (e.jk != 0 && small == 6)) {
    std::string t = "三角";
    int32_t n = e.fip, l[3] = {};
    RD_FDB_TRGL(edb, &n, &l[0], &l[1], &l[2]);
    for (int32_t line : l) {
      SLN_REC s{};
      int32_t ln = n != 0 ? line : 0;
      if (ln != 0) RD_FDB_SLN(edb, &ln, &s);
      t += "(" + (ln != 0 ? point_number(edb, s.p1) : std::string(5, ' ')) + ")";
    }
    return {t, "1111155555115555511555551144"};
  }
  // A single line (KND_TAN, its text SET_TAN_STR).
  if ((e.jk == 0 && e.fk == 5) || (e.jk != 0 && small == 2)) {
    SLN_REC s{};
    int32_t ln = e.fip;
    RD_FDB_SLN(edb, &ln, &s);
    const std::string a = ln != 0 ? point_number(edb, s.p1) : std::string(5, ' ');
    const std::string b = ln != 0 ? point_number(edb, s.p2) : std::string(5, ' ');
    return {"単線(" + a + ")->(" + b + ")      ", "1111155555144155555144444444"};
  }
  uint8_t name[41] = {};
  if (e.jk == 0) {
    int32_t jid = 0, oprc = -1;
    RDA_INF_FM_FIP(edb, e.fk, e.fip, 0, &jid, name, &oprc);
  } else {
    int32_t eid = e.eid, jk = 0, fk = 0, fip = 0;
    RD_INF_FM_EID(edb, &eid, &jk, name, &fk, &fip);
  }
  std::string_view n = qor::pstr_view(name);
  const char* title = e.jk == 0 ? fkind_title(e.fk) : jkind_title(e.jk);
  return {std::string(title) + "(" + number_of(n) + ":" + part_of(n) + ")    ",
          "1111155555155555555551444444"};
}

Row eid_row(void* edb, int32_t id) {
  int32_t eid = id, jk = 0, fk = 0, fip = 0;
  uint8_t name[41] = {};
  RD_INF_FM_EID(edb, &eid, &jk, name, &fk, &fip);
  std::string_view n = qor::pstr_view(name);
  return {std::string(jkind_title(jk)) + "(" + number_of(n) + ":" + part_of(n) + ")",
          "111115555515555555555144"};
}

// One selection: the list it walks, its width and how a candidate is shown
// and highlighted.
struct Selection {
  int32_t n;
  int32_t width;
  bool end_on_row_click;  // SELECT_EDATA: a click on another row chooses it
  Row (*row)(void* edb, int32_t index);
  void (*highlight)(void* edb, int32_t index);
};

void* g_edb = nullptr;  // the entity block of the selection in progress

Row prm_row_at(void* edb, int32_t i) { return prm_row(edb, prm_list().entry[i - 1]); }
Row eid_row_at(void* edb, int32_t i) { return eid_row(edb, eid_list().eid[i - 1]); }

// VO_HYOJI.
void prm_highlight(void* edb, int32_t i) {
  const PRM_LST_ENT& e = prm_list().entry[i - 1];
  if (e.tag == 2) {
    const auto* p = reinterpret_cast<const PRM_LST_PAIR*>(&e);
    appkit::DSP_VO_FID_WITHOUT_ZOOM(edb, 5, p->first);
    appkit::DSP_VO_FID_WITHOUT_ZOOM(edb, 5, p->second);
  } else if (e.jk == 0) {
    appkit::DSP_VO_FID_WITHOUT_ZOOM(edb, e.fk, e.fip);
  } else {
    DSP_VO_EID_WITHOUT_ZOOM(edb, e.eid);
  }
}

void eid_highlight(void* edb, int32_t i) { DSP_VO_EID_WITHOUT_ZOOM(edb, eid_list().eid[i - 1]); }

// Takes back the highlight of a candidate (erase mode, then draw mode).
void take_back(const Selection& s, int32_t index) {
  if (index <= 0) return;
  SET_VO_MODE(1);
  s.highlight(g_edb, index);
  SET_VO_MODE(0);
}

// Returns the index chosen, or -1 on a cancel.
int32_t run(CCB* ccb, const Selection& s) {
  const int32_t n = s.n, v = std::min(n, kVisible), w = s.width;
  const int32_t bar = (w - 4) / 4;  // F0D7 characters on each side of the arrow
  int32_t top = 1, bottom = v, choice = 1, lit = 0;
  g_cursor = 1;
  uint8_t title[81] = {};
  qor::pstr_set(title, "ピック図形の選択", 80);
  OPN_WND2(ccb, v + 3, w, title, 3, 0);
  const std::string bars(size_t(w), '4');
  show(ccb, 0, w, bars, dbl(0xF0D7, bar) + dbl(0x81A3) + dbl(0xF0D7, bar) + dbl(0xF040));
  const std::string row_colours =
      w == 28 ? "1111155555155555555551444444" : "111115555515555555555144";
  const std::string row_text =
      w == 28 ? std::string(26, ' ') + dbl(0xF24B)
              : "    (" + std::string(16, ' ') + ")" + dbl(0xF24B);
  for (int32_t r = 1; r <= v; ++r) show(ccb, r, w, row_colours, row_text);
  show(ccb, v + 1, w, bars, dbl(0xF0D7, bar) + dbl(0x81A5) + dbl(0xF0D7, bar) + dbl(0xF041));
  show(ccb, v + 2, w, std::string(size_t(w), '1'), fit("確認：", size_t(w)));

  const int32_t list_cols = w == 28 ? 25 : 22;  // the row text, left of the scroll mark
  auto draw = [&] {
    take_back(s, lit);
    for (int32_t i = top; i <= bottom; ++i) {
      const int32_t r = i - top + 1;
      Row row = s.row(g_edb, i);
      if (r == g_cursor) {
        s.highlight(g_edb, i);
        lit = i;
        choice = i;
        CON_ATTR(ccb, 2);
      }
      show(ccb, r, list_cols, row.colours, row.text);
      CON_ATTR(ccb, 0);
    }
  };
  draw();

  uint8_t none[21] = {};
  const int16_t bars_id = GET_HIT_BID(ccb);
  SET_HIT_AREA(ccb, bars_id, 0, 0, 0, w - 3, none, 1);
  SET_HIT_AREA(ccb, bars_id, 0, w - 2, 0, w - 1, none, 10);
  SET_HIT_AREA(ccb, bars_id, v + 1, 0, v + 1, w - 3, none, 3);
  SET_HIT_AREA(ccb, bars_id, v + 1, w - 2, v + 1, w - 1, none, 11);
  const int16_t rows_id = GET_HIT_BID(ccb);
  for (int32_t r = 1; r <= v; ++r) SET_HIT_AREA(ccb, rows_id, r, 0, r, w - 3, none, -300 - r);
  STT_HIT(ccb, bars_id);
  STT_HIT(ccb, rows_id);

  int32_t code = 0;
  for (;;) {
    code = UIF_FUNC(ccb, v + 2, 6);
    bool moved = true, done = false;
    if (code == 1) {
      if (g_cursor > 1) --g_cursor;
      else if (top == 1) moved = false, BUZZER(ccb);
      else --top, --bottom;
    } else if (code == 3) {
      if (g_cursor < v) ++g_cursor;
      else if (bottom == n) moved = false, BUZZER(ccb);
      else ++top, ++bottom;
    } else if (code == 10) {
      if (top == 1) {
        moved = false;
        BUZZER(ccb);
      } else {
        top = top - v > 0 ? top - v : 1;
        bottom = top + v - 1;
      }
    } else if (code == 11) {
      if (bottom == n) {
        moved = false;
        BUZZER(ccb);
      } else {
        bottom = std::min(bottom + v, n);
        top = bottom - v + 1;
      }
    } else if (code <= -301 && code >= -300 - v) {
      const int32_t r = -code - 300;
      if (r == g_cursor && s.end_on_row_click) {
        moved = false;
      } else {
        g_cursor = r;
        done = s.end_on_row_click;
      }
    } else if (code == 5 || code == 7 || code == 8) {
      break;
    } else {
      moved = false;
    }
    if (moved) draw();
    if (done) break;
  }
  take_back(s, lit);
  END_HIT(ccb, bars_id);
  END_HIT(ccb, rows_id);
  AKIL_HIT(ccb);
  CLS_WND(ccb);
  return code == 7 ? -1 : choice;
}

}  // namespace

extern "C" {

void SELECT_EDATA(void* edb, int32_t* choice) {
  const int32_t n = prm_list().count;
  if (n <= 0) {
    *choice = -1;
    return;
  }
  CCB ccb{};
  g_edb = edb;
  *choice = run(&ccb, {n, 28, true, prm_row_at, prm_highlight});
}

void SEL_USER_EID(CCB* ccb, int32_t* eid) {
  const int32_t n = eid_list().count;
  *eid = 0;
  if (n <= 0) return;
  g_edb = appkit::kept_edb();
  const int32_t choice = run(ccb, {n, 24, false, eid_row_at, eid_highlight});
  if (choice >= 1) *eid = eid_list().eid[choice - 1];
}

}  // extern "C"
