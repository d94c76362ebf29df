// DISPLAY: the layer table window: its size and heading, opening and
// closing, the input line and its guide.
#include <string>

#include "ctlgview.h"
#include "laybuff.h"
#include "laydlg.h"
#include "laytable.h"
#include "qcore/text.h"
#include "tiertool.h"

namespace tiertool {

// Builds the frame of the layer table window and offers the small text helpers that the catalogue
// lines are made with. DISP_SCREEN_INIT has to run first, because it works out the width and
// heading from the display items; WORK_WINDOW_OPEN then opens the window, gets the hit box numbers
// and lets DISP_CATALOG fill the middle. After that GET_WINDOW_H gives the row of the input line,
// which DISPRANGEGUIDE and DISP_WORK_LAYER write to.
int16_t HIT_BOX[6] = {};

}  // namespace tiertool

namespace tiertool::view {

CCB* ccb() { return &tiertool::cmcb.ccb; }

void text_at(int32_t line, int32_t column, std::string_view text) {
  CON_LOCATE(ccb(), line, column);
  DSP_STRING(ccb(), int32_t(text.size()), text.data());
}

void colours_at(int32_t line, int32_t column, std::string_view digits) {
  CON_LOCATE(ccb(), line, column);
  SET_CON_COLOR(ccb(), int32_t(digits.size()), digits.data());
}

void row_at(int32_t line, std::string_view text, std::string_view digits) {
  CON_LOCATE(ccb(), line, 0);
  SET_CON_COLOR(ccb(), int32_t(digits.size()), digits.data());
  DSP_STRING(ccb(), int32_t(text.size()), text.data());
}

std::string field_colours(size_t width, std::initializer_list<std::pair<int, int>> fields) {
  std::string c(width, '1');
  // Both ends of a pair are included and must lie below width: width 5 with the pair 1, 2 gives
  // 12211.
  for (auto [from, to] : fields)
    for (int i = from; i <= to; ++i) c[size_t(i)] = '2';
  return c;
}

std::string fit(std::string_view text, size_t width) {
  // The cut falls at a whole character, so it may come out shorter than width; the padding fills
  // that column too.
  std::string s(text.substr(0, qor::safe_cut(text, width)));
  s.resize(width, ' ');
  return s;
}

std::string right(int64_t value, size_t width) {
  std::string s = std::to_string(value);
  // A longer number is kept whole: 7 in width 3 gets two blanks in front, 1234 stays four
  // characters.
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

bool shown(LAYDSPITM item) {
  uint16_t flags = 0;
  GET_DISP_FLAGS(&flags);
  return (flags & bit(item)) != 0;
}

}  // namespace tiertool::view

namespace {

using namespace tiertool;

// The window record: title, width and heading height.
struct {
  const char* title = "対象層選択";
  int32_t w = 30;
  int32_t h = 1;
} INF_TBL;
int32_t CTLG_NEED_H = 0;
std::string heading, heading_colours;

using view::shown;

std::string mark(uint8_t sort_type) {
  uint8_t s[3] = {};
  CNK_SANKAKU(sort_type, s);
  return std::string(qor::pstr_view(s));
}

void DISP_SCREEN_INIT_SUB() {
  // Starts again from the base width, since GUID_CHG can run this repeatedly; the group adds 20
  // and the note 28, giving 30, 50, 58 or 78 columns.
  INF_TBL.w = 30;
  heading = "   層No" + mark(So_LayNo) + "     層名称" + mark(So_LayNm) + "      ";
  heading_colours = std::string(28, '5');
  if (shown(LAYDSPITM_GROUP)) {
    INF_TBL.w += 20;
    heading += "      ｸﾞﾙｰﾌﾟ" + mark(So_LayGrpNo) + "      ";
    heading_colours += std::string(20, '5');
  }
  if (shown(LAYDSPITM_NOTE)) {
    INF_TBL.w += 28;
    heading += GET_BIKO_MODE() ? "            備考            " : "   縦横縮尺     回転角    軸";
    heading_colours += std::string(28, '5');
  }
}

void write_heading() {
  view::colours_at(0, 0, heading_colours);
  view::text_at(0, 0, heading);
}

}  // namespace

namespace tiertool {

void DISP_SCREEN_INIT(void) {
  CTLG_NEED_H = 0;
  DISP_SCREEN_INIT_SUB();
}

}  // namespace tiertool

extern "C" {

void GUID_CHG(void) {
  DISP_SCREEN_INIT_SUB();
  write_heading();
}

void WORK_WINDOW_OPEN(void) {
  CCB* ccb = view::ccb();
  // Three rows go to the two scroll lines and the input line, and the entry rows stop at 10 as in
  // DISP_CATALOG: 4 layers need 7 rows, 25 need 13, plus the heading.
  CTLG_NEED_H = MAX_LAY_COUNT < 10 ? MAX_LAY_COUNT + 3 : 13;
  ConModeRec rec{};
  rec.move_mark = 1;
  rec.title_mark = 1;
  rec.close_mark = 0;
  rec.columns = int16_t(INF_TBL.w);
  rec.lines = int16_t(INF_TBL.h + CTLG_NEED_H);
  rec.change_present = 1;
  rec.change_code = int16_t(WINDOW_SIZE_CHANGE);
  CON_OPEN_MODE_SET(ccb, &rec);
  DISP_TITLE(ccb, qor::PStr(INF_TBL.title).raw());
  // DISP_CATALOG copies these numbers, so they must be there before it is called.
  for (int i : {CTLG_HIT, INFO_HIT, GUID_HIT}) GET_HITBOX_ID(ccb, &HIT_BOX[i]);
  SET_POPUP_MENU(ccb, qor::PStr("画面内の範囲で").raw(), RANGE_INP);
  SET_POPUP_MENU(ccb, qor::PStr("全てのデータに").raw(), ALL_DISP);
  SET_POPUP_MENU(ccb, qor::PStr(std::string("全") + view::kCheckMark + "マーククリア").raw(), ALL_NONDISP);
  SET_POPUP_MENU(ccb, qor::PStr("層情報を出力").raw(), OUTTEXT_INP);
  write_heading();
  DISP_CATALOG(1, INF_TBL.w);
  // The input line: its guide, then four columns of colour 5.
  const int32_t line = GET_WINDOW_H();
  std::string colours = "11111112221111111" "5555";
  if (int32_t(colours.size()) < INF_TBL.w) colours.append(size_t(INF_TBL.w) - colours.size(), '1');
  view::colours_at(line, 0, colours);
  DISPRANGEGUIDE(GETINPKIND());
  HIT_BOX_AWAKE(ccb, HIT_BOX[GUID_HIT]);
}

}  // extern "C"

namespace tiertool {

void DISP_SCREEN_FINISH(void) {
  CCB* ccb = view::ccb();
  HIT_BOX_ALLKILL(ccb);
  CON_CLOSE(ccb);
}

}  // namespace tiertool

extern "C" {

void DISP_WORK_LAYER(int32_t layno, int32_t inp_kind) {
  const int32_t line = GET_WINDOW_H();
  // Columns 7 to 9 lie between the brackets of the guide, where INP_WORK_LAYNO also reads the
  // number; outside range input they are blanked.
  if (inp_kind == NOT_RANGE)
    view::text_at(line, 7, "   ");
  else
    DISP_INTEGER(view::ccb(), line, 7, 3, layno);
  LAY_CATALOG_RVS(layno);
}

void DISPRANGEGUIDE(int32_t inp_kind) {
  // The three guides have the same width of 17 columns, so one fully covers another and the
  // brackets stay in place.
  const char* guide = inp_kind == START_LAY    ? "開始層[   ]      "
                      : inp_kind == FINISH_LAY ? "終了層[   ]      "
                                               : "対象層[   ]      ";
  const int32_t line = GET_WINDOW_H();
  view::colours_at(line, 0, "11111112221111111");
  view::text_at(line, 0, guide);
}

}  // extern "C"
