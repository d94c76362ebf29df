// The levelling report on the report sheet: the title page, the list of
// routes that start at known points (network) and one section per route
// with its legs, adjusted heights, closure and tolerance.
#include <cmath>
#include <string>

#include "lvnetadj/lvnetadj.h"
#include "qcore/text.h"
#include "survcalc/angle_print.h"
#include "survcalc/title.h"
#include "y4appkit/free_list.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"

namespace lvnet {

namespace {

constexpr const char* kHead1 = "＊＊    簡  易  高　低  網";
constexpr const char* kHead2 = "  平  均  計  算    ＊＊";

// The list line being built: a line left unfinished is written before a
// new page starts (a new page drops it otherwise).
bool pending = false;

void text(const std::string& s) {
  FREE_ST_TEXT(qor::PStr(s).raw());
  pending = true;
}
void space(int32_t n) {
  FREE_ST_SPACE(n);
  pending = true;
}
void lf(int32_t n) {
  FREE_ST_LF(n);
  pending = false;
}
// A new line after the 24-blank margin and `blanks` more.
void line_at(int32_t blanks) { space(24 + blanks); }
void top() {
  if (pending) lf(1);
  FREE_ST_TOP();
}

// A text in a field of `width` bytes, cut at a whole character.
void field(const std::string& s, int32_t width) {
  std::string t = s.substr(0, qor::safe_cut(s, size_t(width)));
  // If the limit falls inside a multi-byte character, the cut text is shorter than the field. A
  // cut at 15 of 16 bytes gets one blank here, which keeps the columns aligned.
  t.resize(size_t(width), ' ');
  text(t);
}
void point_name(int32_t number, const uint8_t* part) {
  uint8_t printed[256] = {};
  GET_NAM_MAKE(number, part, printed);
  field(text_of(printed), 16);
}
// A number in a field of `width` characters with its decimals, right
// aligned (the width of the whole part is what the decimals leave).
void rounded(double v, int32_t width, int32_t digits, uint8_t method) {
  // The decimal point takes one place: width 9 with 3 digits leaves 5 for the whole part. With no
  // decimals there is no point, and the whole width is available.
  const int32_t whole = digits > 0 ? width - digits - 1 : width;
  FMPRA(v, whole, digits, method, width);
  // FMPRA writes to the line without going through text(), so the flag has to be set here.
  pending = true;
}
void number(double v, int32_t width, int32_t decimals) { rounded(v, width, decimals, 1); }
void height(double v) { rounded(v, 9, lv.height_digits, lv.height_method); }

bool network() { return g.calc_kind == trnet::kNetwork; }

void title_page() {
  lf(3);
  line_at(46);
  text("＊＊　　簡　易　高　低　網　平　均　計　算　　＊＊");
  if (network()) {
    lf(1);
    line_at(46);
    text("　　　　　　　（観　測　方　程　式）");
  }
  lf(4);
  line_at(55);
  text(text_of(g.title));
  lf(2);
  if (network()) {
    line_at(55);
    space(12);
    text("m");
    lf(1);
    line_at(55);
    text("ＭＨ  =  ");
    number(MH(), 7, 3);
  }
  lf(4);
  line_at(55);
  text("次　数　　:  ");
  number(lv.order, 1, 0);
  lf(2);
  line_at(55);
  text("精度区分　:  ");
  text(survcalc::accuracy_name(lv.cls));
  lf(2);
  line_at(55);
  if (network()) {
    text("許容範囲　路線比高の偏差　:");
    space(2);
    // This figure repeats the fixed network limit of 0.30 m in tolerance(). The two must be
    // changed together.
    number(30, 3, 0);
    text(" cm ");
  } else {
    text("許容範囲　標高の閉合差　　:");
    space(2);
    // The factor 15 or 30 follows the same flag test as tolerance(), so the printed formula is the
    // one applied.
    text(lv.accuracy_flag == 3 ? "20cm+15cmΣS/√N" : "20cm+30cmΣS/√N");
  }
  lf(2);
  line_at(55);
  text("縮尺係数      　:");
  space(2);
  number(g.real9, 9, 6);
  lf(3);
  line_at(55);
  text("計算年月日  ");
  text(text_of(g.text5));
  lf(6);
}

void yoten_head() {
  top();
  lf(2);
  line_at(46);
  text(kHead1);
  text(kHead2);
  lf(2);
  line_at(40);
  text("＜　与　件　＞");
  lf(1);
  line_at(44);
  text("路  線  名            ＮＯ    名  称             標　高");
  lf(1);
  line_at(49);
  space(47);
  text("m");
}

// Lists one line per route that starts at a known point, so a point starting two routes appears
// twice. Routes that start at a junction are left out.
void PRNTYOTN() {
  yoten_head();
  for (int32_t r = 1; r <= g.R; ++r) {
    const NET_ROUTE& rt = g.rt[r];
    const trnet::NET_POINT& p = g.pt[rt.start];
    if (p.state != trnet::kGiven) continue;
    // When the page has no room for the line, a new page is begun and the heading repeated before
    // printing goes on.
    if (!FREE_ST_CHECK(1)) yoten_head();
    lf(1);
    line_at(44);
    field(text_of(rt.name), 16);
    space(5);
    number(p.number, 5, 0);
    space(1);
    point_name(p.number, p.name);
    space(5);
    // This is the given height as read from the entity, without a correction.
    height(p.appr[kH]);
    lf(1);
  }
}

// Starts a new page for the route. It is called again whenever the section runs over, so each page
// carries the route name, both ends and the column titles.
void HEAD(const NET_ROUTE& rt, const LV_ENTRY* list) {
  top();
  line_at(46);
  text(kHead1);
  text(kHead2);
  lf(2);
  line_at(22);
  text("路線名    ");
  field(text_of(rt.name), 16);
  space(3);
  text("出発点  ");
  number(list[2].number, 5, 0);
  space(1);
  point_name(list[2].number, list[2].name);
  text("  →  ");
  text("到達点  ");
  // The end point is found through rt.m, so the caller must have set it to match the list.
  const LV_ENTRY& end = list[rt.m - 1];
  number(end.number, 5, 0);
  space(1);
  point_name(end.number, end.name);
  space(3);
  text("次　数　:  ");
  number(lv.order, 1, 0);
  space(5);
  text("精度区分:  ");
  text(survcalc::accuracy_name(lv.cls));
  lf(2);
  line_at(34);
  text("測    点");
  space(13);
  text("高 低 角");
  space(8);
  text("距　離");
  space(6);
  text("器械高");
  space(5);
  text("測標高");
  space(5);
  text("標  高");
  lf(1);
  line_at(55);
  text(" ° ′ ″");
  space(7);
  text("   m  ");
  space(6);
  text("  m   ");
  space(5);
  text("  m   ");
  space(5);
  text("   m  ");
}

void PRNROOT(int32_t r, const NET_ROUTE& h, const LV_ENTRY* list, const double* heights) {
  // Length and correction come from the adjusted route table, while the entry count comes from the
  // list just read. Working on a copy leaves g.rt unchanged.
  NET_ROUTE rt = g.rt[r];
  rt.m = h.m;
  HEAD(rt, list);
  lf(1);
  line_at(30);
  number(list[2].number, 5, 0);
  space(1);
  point_name(list[2].number, list[2].name);
  space(52);
  height(heights[2]);
  // The start point is counted too, so printed - 1 is the number of legs passed to tolerance(). A
  // start and two further points give 3 - 1 = 2.
  int32_t printed = 1;
  for (int32_t k = 3; k <= rt.m - 1; ++k) {
    // Each point advances two lines, so room for both is checked before the line feed.
    if (!FREE_ST_CHECK(2)) HEAD(rt, list);
    lf(2);
    const LV_ENTRY& e = list[k];
    line_at(30);
    number(e.number, 5, 0);
    space(1);
    point_name(e.number, e.name);
    space(2);
    ANGPRB(e.angle, 9, 11);
    space(3);
    rounded(e.dist, 11, g.dist_digits, g.dist_method);
    space(4);
    rounded(e.inst, 7, lv.ih_digits, lv.ih_method);
    space(4);
    rounded(e.target, 7, lv.ih_digits, lv.ih_method);
    space(3);
    height(heights[k]);
    printed += 1;
  }
  // The closing block feeds 3 + 2 lines, one more for the warning and one at the end. Checking for
  // all 7 keeps it on one page.
  if (!FREE_ST_CHECK(7)) HEAD(rt, list);
  lf(3);
  line_at(58);
  text("距離合計 ");
  rounded(rt.length, 12, g.dist_digits, g.dist_method);
  if (network()) {
    space(14);
    text("比高の偏差  ");
  } else {
    space(12);
    text("標高の閉合差  ");
  }
  // The closure is the opposite of the correction distributed over the route: a correction of
  // +0.012 m is shown as -0.012.
  const double w = -rt.v[kH];
  height(w);
  const double t = tolerance(g.calc_kind, lv.accuracy_flag, rt.length, printed - 1);
  lf(2);
  if (network()) {
    line_at(87);
    text("比高偏差の許容値");
  } else {
    line_at(81);
    text("標高の閉合差の許容値");
  }
  height(t);
  // Compared as printed: a closure that prints equal to the tolerance is
  // within it.
  double shown = std::fabs(w);
  MAR_RTN(lv.height_digits, lv.height_method, &shown);
  // A tolerance of zero, which tolerance() returns for a single route without legs, never triggers
  // the warning.
  if (t >= 0.00001 && shown > t) {
    lf(1);
    line_at(100);
    text("制限オーバー");
  }
  lf(1);
}

}  // namespace

// Returns the limit in metres. A network has a fixed 0.30 m. A single route uses (20 + k * km /
// sqrt(legs)) cm: with flag 3, 2000 m and 4 legs that is 20 + 15 * 2 / 2 = 35 cm, or 0.35 m. Any
// other flag gives 50 cm for the same route. Zero legs would divide by zero, so the result is then
// 0.
double tolerance(int32_t kind, uint8_t accuracy_flag, double length, int32_t legs) {
  double t = 30.0 * 0.01;
  if (kind != trnet::kNetwork) {
    const double k = accuracy_flag == 3 ? 15.0 : 30.0;
    t = legs > 0 ? (20.0 + k * (length / 1000.0) / std::sqrt(double(legs))) * 0.01 : 0.0;
  }
  MAR_RTN(3, 2, &t);
  return t;
}

void TYOHYOINST(const SHEET_REC* report, int32_t print_mode, int32_t lines_per_page,
                int32_t spacing, int16_t item) {
  // The flag outlives a report, so it is cleared before the list is opened.
  pending = false;
  FREE_ST_OPEN(report, lines_per_page, spacing, item);
  STT_NAM_MAKE();
  // The title page and the list of known points depend on mode 1. The route sections are printed
  // in any mode.
  if (print_mode == 1) {
    title_page();
    if (network()) PRNTYOTN();
  }
  // The heights come from the same walk over the routes that STR_Z uses, so the report and the
  // registered heights share one calculation.
  each_route_heights([](int32_t r, const NET_ROUTE& h, const LV_ENTRY* list,
                        const double* heights) { PRNROOT(r, h, list, heights); });
  // The last line may still be unfinished and has to be written before the list is closed.
  if (pending) lf(1);
  FREE_ST_CLOSE();
}

}  // namespace lvnet
