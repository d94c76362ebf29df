// CTLGDISP: the catalogue lines of the layer table window: scroll lines,
// the lines of the entries from TOP on, marks, the current line, the hit
// boxes of lines, scroll lines and headings.
#include <algorithm>
#include <string>

#include "ctlgview.h"
#include "laybuff.h"
#include "laydlg.h"
#include "laytable.h"
#include "qcore/text.h"
#include "tiertool.h"
#include "y4dbcal/y4dbcal.h"

namespace tiertool::view {

// Draws the scrolling part of the layer table and turns clicks on it back into entry numbers.
// DISP_CATALOG fixes the geometry, paints the empty frame and fills it through
// DISP_CATALOG_REFRESH, which also does the scrolling. TOP, the 1-based entry on the first line,
// links both directions: drawing adds a line offset to it, and the HITPOS and HITINFO conversions
// add the offset held in a hit code. DISP_CATALOG has to run before rows, GET_WINDOW_H or hit
// boxes are used, because it sets the layout they are worked out from.
int32_t CTLG_H = 0, CTLG_W = 30, CTLG_SL = 1, CTLG_EL = 2, TOP = 1;

}  // namespace tiertool::view

namespace {

using namespace tiertool;
using namespace tiertool::view;

constexpr int32_t CATALOG_MAX_H = 10;

int32_t BEFORE_TOP = 0;
int32_t NOW_HIT_COUNT = 0;
bool GUIDE_FUNC_OK = false;
int16_t C_BID = 0, I_BID = 0, G_BID = 0;
std::string STATE_CHR[2];  // marks of states 1 and 2
int32_t BEFORE_LAYNO = -1;

std::string state_mark(int32_t state) { return state == WORK_OBJ_LAY ? STATE_CHR[0] : STATE_CHR[1]; }

// A scroll line: the middle character with fill characters added on both
// sides until the line is CTLG_W - 2 columns or more (one taken off when
// wider), then the end character.
std::string MAKE_BAR(const std::string& middle, const std::string& end) {
  std::string bar = middle;
  while (int32_t(bar.size()) < CTLG_W - 2) bar = std::string(kFill) + bar + kFill;
  // The loop adds a pair at a time and can pass the target. With two-byte characters and CTLG_W 30
  // the bar grows 2, 6, 10 up to 26 and then 30, so two bytes come off to give 28.
  if (int32_t(bar.size()) > CTLG_W - 2 && bar.size() >= 2) bar.resize(bar.size() - 2);
  return bar + end;
}

std::string line_colours() {
  std::string c = "33";
  c.append(size_t(std::max(0, CTLG_W - 4)), '5');
  return c + "44";
}

// Rows of the window of catalogue line i (1-based).
int32_t row_of_line(int32_t i) { return CTLG_SL + i; }

// Near the end of the list fewer lines hold entries: 25 entries, TOP 20 and CTLG_H 10 give 6.
int32_t lines_in_use() { return std::max(0, std::min(CTLG_H, MAX_LAY_COUNT - TOP + 1)); }

void SET_CATALOG_GUIDE_HIT() {
  CCB* c = ccb();
  const qor::PStr empty("");
  const uint8_t* none = empty.raw();
  if (GUIDE_FUNC_OK) {
    // The codes 1, 10, 3 and 11 are the ones DISP_TOP_CHANGE takes: line up, page up, line down,
    // page down. The last two columns of a scroll line are its page part.
    SET_HIT_LIST(c, G_BID, CTLG_SL, 0, CTLG_SL, CTLG_W - 3, none, 1);
    SET_HIT_LIST(c, G_BID, CTLG_SL, CTLG_W - 2, CTLG_SL, CTLG_W - 1, none, 10);
    SET_HIT_LIST(c, G_BID, CTLG_EL, 0, CTLG_EL, CTLG_W - 3, none, 3);
    SET_HIT_LIST(c, G_BID, CTLG_EL, CTLG_W - 2, CTLG_EL, CTLG_W - 1, none, 11);
  }
  const int32_t input = GET_WINDOW_H();
  SET_HIT_LIST(c, G_BID, input, 7, input, 9, none, RANGE_INP);
  SET_HIT_LIST(c, G_BID, 0, 3, 0, 8, none, NO_SORT);
  SET_HIT_LIST(c, G_BID, 0, 14, 0, 21, none, NAME_SORT);
  if (shown(LAYDSPITM_GROUP)) SET_HIT_LIST(c, G_BID, 0, 34, 0, 41, none, GRP_SORT);
  if (shown(LAYDSPITM_NOTE)) SET_HIT_LIST(c, G_BID, 0, 49, 0, 75, none, BIKO_CHG);
}

void set_line_hits(int32_t count) {
  CCB* c = ccb();
  HIT_BOX_CLEAR(c, C_BID);
  HIT_BOX_CLEAR(c, I_BID);
  const qor::PStr empty("");
  const uint8_t* none = empty.raw();
  // Line i answers with -i, counted from TOP, so the boxes stay right while the list scrolls and
  // need setting again when the number of used lines changes.
  for (int32_t i = 1; i <= count; ++i)
    SET_HIT_LIST(c, C_BID, row_of_line(i), 0, row_of_line(i), CTLG_W - 3, none, -i);
  NOW_HIT_COUNT = count;
}

// The scale column of a layer: vertical and horizontal scale, rotation and
// axis. A zero scale factor shows as 0 rather than a division by zero.
std::string scale_column(int32_t layno) {
  uint8_t name[256], note[256];
  int16_t clr = 0, grp = 0, kei = 0, disp = 0;
  LAYTRNS t{};
  int32_t rtn = 0;
  LAYERACCESSGET(COMDBCB, layno, name, &clr, &grp, &kei, &t, note, &disp, &rtn);
  if (rtn != 0) return " ----- ----- ------------ --";
  auto scale = [](double f) {
    uint8_t s[256];
    RELSTR(f != 0 ? 1000.0 / f : 0.0, 5, 0, 0, s);
    return std::string(qor::pstr_view(s));
  };
  uint8_t a[256];
  ANGSTR(t.A, a);
  return " " + scale(t.SYF) + "-" + scale(t.SXF) + " " + std::string(qor::pstr_view(a)) + " " +
         (kei == 1 ? "測" : "数");
}

}  // namespace

extern "C" {

int32_t GET_WINDOW_H(void) { return CTLG_EL + 1; }

void DISP_CATALOG_INIT(void) {
  STATE_CHR[0] = kCheckMark;
  STATE_CHR[1] = "□";
}

void DISP_CATALOG(int32_t start_line, int32_t w) {
  TOP = 1;
  BEFORE_TOP = 0;
  NOW_HIT_COUNT = 0;
  C_BID = HIT_BOX[CTLG_HIT];
  I_BID = HIT_BOX[INFO_HIT];
  G_BID = HIT_BOX[GUID_HIT];
  GUIDE_FUNC_OK = MAX_LAY_COUNT > CATALOG_MAX_H;
  CTLG_H = std::min(MAX_LAY_COUNT, CATALOG_MAX_H);
  CTLG_SL = start_line;
  // Upper scroll line, entry lines and lower scroll line follow one another: start 1 with 10
  // entries puts the lower line at row 12 and the input line at row 13.
  CTLG_EL = CTLG_SL + CTLG_H + 1;
  CTLG_W = w;
  VCS_INIT();
  const std::string upper = GUIDE_FUNC_OK ? MAKE_BAR("▲", kPageUp) : MAKE_BAR(kFill, kFill);
  const std::string lower = GUIDE_FUNC_OK ? MAKE_BAR("▼", kPageDown) : MAKE_BAR(kFill, kFill);
  const std::string bar_colours(size_t(CTLG_W), '4');
  std::string text = upper + "\r\n", colours = bar_colours + "\r\n";
  for (int32_t i = 0; i < CTLG_H; ++i) {
    text += std::string(size_t(CTLG_W), ' ') + "\r\n";
    colours += line_colours() + "\r\n";
  }
  text += lower;
  colours += bar_colours;
  // Longer than one string: written in pieces cut at whole characters.
  size_t at = 0;
  while (at < text.size()) {
    size_t n = std::min<size_t>(text.size() - at, 255);
    n = qor::safe_cut(std::string_view(text).substr(at), n);
    VCS_WRITE(qor::PStr(text.substr(at, n)).raw());
    at += n;
  }
  for (size_t a = 0; a < colours.size(); a += 255) VCS_ATR_WRITE(qor::PStr(colours.substr(a, 255)).raw());
  VCS_DISP(ccb(), CTLG_SL, 0);
  SET_CATALOG_GUIDE_HIT();
  DISP_CATALOG_REFRESH(0);
}

void DISP_TOP_CHANGE(int32_t chg_code) {
  switch (chg_code) {
    case 0: TOP = 1; break;
    case 1:
      if (TOP > 1) --TOP;
      break;
    case 3:
      if (TOP <= MAX_LAY_COUNT - 1) ++TOP;
      break;
    // A page moves by CTLG_H - 1, so one entry stays in view: with 10 lines TOP 15 goes to 6, and
    // the old first entry becomes the last line.
    case 10: TOP = std::max(1, TOP - CTLG_H + 1); break;
    // Paging down stops at the last entry: TOP 6 of 12 entries would become 15 and is set to 12,
    // which leaves that entry alone on the page.
    case 11: TOP = TOP + CTLG_H - 1 <= MAX_LAY_COUNT ? TOP + CTLG_H - 1 : MAX_LAY_COUNT; break;
    default: break;
  }
}

void DISP_CATALOG_REFRESH(int32_t chg_code) {
  BEFORE_TOP = TOP;
  DISP_TOP_CHANGE(chg_code);
  // A scroll at either end of the list moves nothing and draws nothing; code 0 goes on regardless,
  // since it asks for a full redraw from entry 1.
  if (TOP == BEFORE_TOP && chg_code != 0) return;
  std::string text;
  for (int32_t i = 0; i < CTLG_H; ++i) {
    uint8_t st[256];
    const int32_t count = TOP + i;
    if (count <= MAX_LAY_COUNT)
      MAKE_LAY_ST(st, count);
    else
      CTLG_ERS_ST(st);
    if (i) text += "\r\n";
    text += qor::pstr_view(st);
  }
  CON_LOCATE(ccb(), CTLG_SL + 1, 0);
  DSP_STRING(ccb(), int32_t(text.size()), text.data());
  if (lines_in_use() != NOW_HIT_COUNT) set_line_hits(lines_in_use());
  // The lines were just written anew, so no reversed one is left to restore; the next
  // LAY_CATALOG_RVS then draws its layer even if it is the same as before.
  BEFORE_LAYNO = -1;
}

void DISP_LAY_STATE(int32_t count, int32_t state) {
  if (count < TOP || count >= TOP + CTLG_H) return;
  text_at(row_of_line(count - TOP + 1), 0, state_mark(state));
}

void DISP_LAY_ST(int32_t layno) {
  const int32_t count = LAYNO_TO_LAYCOUNT(layno);
  if (count < TOP || count >= TOP + CTLG_H) return;
  uint8_t st[256];
  MAKE_LAY_ST(st, count);
  // The mark in the first two columns is left to DISP_LAY_STATE; the rest of the line is written
  // in the current attribute, which is how LAY_CATALOG_RVS reverses it.
  text_at(row_of_line(count - TOP + 1), 2, qor::pstr_view(st).substr(2));
}

// The current layer's line is shown reversed; the line of the layer that
// was current before goes back to normal.
void LAY_CATALOG_RVS(int32_t layno) {
  if (layno == BEFORE_LAYNO) return;
  CCB* c = ccb();
  if (BEFORE_LAYNO >= 0) {
    CON_ATTR(c, 0);
    DISP_LAY_ST(BEFORE_LAYNO);
  }
  CON_ATTR(c, 2);
  DISP_LAY_ST(layno);
  CON_ATTR(c, 0);
  BEFORE_LAYNO = layno;
}

// Code -3 with TOP 5 gives 5 + 3 - 1, entry 7.
int32_t HITPOS_TO_LAYCOUNT(int32_t code) { return TOP - code - 1; }

bool HIT_TO_INFO(int32_t code) { return code >= -60 && code < -50; }

int32_t HITINFO_TO_LAYNO(int32_t code) { return LAYCOUNT_TO_LAYNO(TOP - (code + 50) - 1); }

void MAKE_LAY_ST(uint8_t* ST, int32_t lay_count) {
  lay_rec r{};
  GET_LAY_CATALOG(lay_count, &r, false);
  std::string s = state_mark(r.state) + right(r.lay_no, 3) + ":" + " " + fit(qor::pstr_view(r.lay_nm), 22);
  const bool aux = r.lay_no == HOJYO_LAYNO;
  if (shown(LAYDSPITM_GROUP)) {
    if (aux) {
      s += "  --:---------------";
    } else {
      char gname[258] = {};
      if (!GET_GNAME_EX(COMDBCB, r.grp_no, gname)) gname[0] = 0;
      s += " " + right(r.grp_no, 3) + ":" + fit(gname, 15);
    }
  }
  if (shown(LAYDSPITM_NOTE)) {
    if (GET_BIKO_MODE())
      s += aux ? " ---------------------------" : " " + fit(qor::pstr_view(r.note), 27);
    else
      s += aux ? " ----- ----- ------------ --" : scale_column(r.lay_no);
  }
  s = fit(s, size_t(CTLG_W));
  qor::pstr_set(ST, s);
}

void CTLG_ERS_ST(uint8_t* ST) { qor::pstr_set(ST, std::string(size_t(CTLG_W), ' ')); }

}  // extern "C"
