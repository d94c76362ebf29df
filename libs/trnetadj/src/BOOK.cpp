// The calculation book: title block, given-data list and one section per
// route, written into item 2 of the list sheet, 53 lines a page.
#include <cmath>
#include <iterator>
#include <string>

#include "trnetadj/adjust.h"
#include "trnetadj/book.h"
#include "trnetadj/input.h"
#include "qcore/text.h"
#include "trnetadj/sheetio.h"
#include "trnetadj/state.h"
#include "survcalc/angle_print.h"
#include "survcalc/names.h"
#include "survcalc/route_accuracy.h"
#include "survcalc/title.h"
#include "y4appkit/enames.h"
#include "y4appkit/free_list.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"

namespace trnet {

namespace {

// Prints the calculation book line by line through the free-list calls, in one column layout for
// fixed mode and a wider one with corrections otherwise. TYOHYOINST opens the list, prints the
// title and given data where the variant asks for them, then lets PRNTKESN recompute and print
// each route. PRNROOT writes a route's stations, closures and limits, and calls HEAD again
// whenever the next lines do not fit the page. Closures come from the residuals in g, limits from
// the stored route-accuracy records, so both must exist before the book is printed.
const char* const kDash = "-----------";

void text(const std::string& s) { FREE_ST_TEXT(qor::PStr(s).raw()); }
// Widths of zero or less print nothing, so callers may pass a computed gap.
void sp(int32_t n) {
  if (n > 0) FREE_ST_SPACE(n);
}

const char* book_title() {
  return HYOSI_MODE_GET() ? "＊＊    簡  易  水  平  網  平  均  計  算    ＊＊"
                          : "＊＊    多  角  測  量  座  標  計  算  簿    ＊＊";
}

// A text in a field of `width`: cut at a whole character or padded.
void PRN0TXT2(const std::string& s, int32_t width) {
  // A cut that would split a two-byte character ends one byte earlier, and the resize below fills
  // that byte with a blank, so the field keeps its width.
  std::string t = s.substr(0, qor::safe_cut(s, size_t(width)));
  t.resize(size_t(width), ' ');
  text(t);
}

// The printed name of a point or route, shortened from the front to at
// most 16 bytes, in a field of 16.
void name16(int32_t number, const uint8_t* part) {
  uint8_t printed[41] = {};
  GET_NAM_MAKE(number, part, printed);
  // The tail of the name is kept. A two-byte character is dropped whole, as removing only its lead
  // byte would garble the rest.
  std::string s(qor::pstr_view(printed));
  while (s.size() > 16) s.erase(0, qor::is_lead(uint8_t(s[0])) && s.size() > 1 ? 2 : 1);
  PRN0TXT2(s, 16);
}

void number_field(int32_t number) { FMPRA(number, 5, 0, 1, 5); }
void coord_field(double v) { FMPRA(v, 7, g.coord_digits, g.coord_method, 12); }
void dist_field(double v) { FMPRA(v, 7, g.dist_digits, g.dist_method, 12); }

// An angle in degrees, minutes and seconds, the two separators blanked.
void angle_field(double angle, int32_t digits, uint8_t method) {
  uint8_t t[256] = {};
  ANGPR(angle, 9, digits, method, t);
  std::string s(qor::pstr_view(t));
  // The two offsets follow three digits of degrees and two of minutes; the length test covers a
  // shorter text.
  for (size_t pos : {size_t(3), size_t(6)})
    if (pos < s.size()) s[pos] = ' ';
  s.resize(std::min<size_t>(s.size(), 11));
  text(s);
}
void angle_field(double angle) { angle_field(angle, g.angle_digits, g.angle_method); }

void direction_field(double angle) {
  // Rounding comes before normalising, so a direction just below 360° that rounds up to a full
  // turn is brought back to 0. Only the local copy changes.
  KAKU0MAR(&angle, g.angle_method, g.angle_digits);
  RAD_NORM(&angle);
  angle_field(angle);
}

// A correction of whole units, clamped to ±999.
void correction_field(double v, int32_t digits) {
  // −999 already takes all four columns of the field; a larger value would push the rest of the
  // line to the right.
  if (v > 999.0) v = 999.0;
  if (v < -999.0) v = -999.0;
  FMPRA(v, 4, digits, 1, 4);
}

// Takes 5 + 1 + 16 = 22 columns; the blanks in the heading tables and on the start line count on
// this width.
void point(const ROUTE_STATION& s) {
  number_field(s.number);
  sp(1);
  name16(s.number, s.name);
}

// Gathered once per route by PRNROOT so that every continuation page can repeat the same heading.
// Limits stay 0 when no accuracy record is stored, which switches off the over-limit marks.
struct RouteInfo {
  int32_t r = 0;
  int32_t key = 0;
  uint8_t name[17] = {};
  uint8_t kind = 0, cls = 0, order = 0;
  double dir_limit = 0.0, pos_limit = 0.0;  // seconds, metres
};

// Starts a new page and repeats the route's heading. It needs the stations as well as the info,
// because the start point is station 2 and the end point station m - 1.
void HEAD(const RouteInfo& info, const ROUTE_STATION* st, int32_t m, int32_t* page) {
  const bool fixed = FUDOU_SYORI();
  *page += 1;
  FREE_ST_TOP();
  sp(70);
  text(book_title());
  FREE_ST_LF(2);
  sp(20);
  text("路線名    ");
  name16(info.key, info.name);
  sp(3);
  text("出発点  ");
  number_field(st[2].number);
  sp(2);
  name16(st[2].number, st[2].name);
  text("  →  ");
  text("到達点  ");
  number_field(st[m - 1].number);
  sp(2);
  name16(st[m - 1].number, st[m - 1].name);
  sp(3);
  text("次　数　:  ");
  FMPRA(info.order, 1, 0, 1, 1);
  sp(5);
  text("精度区分:  ");
  text(survcalc::accuracy_name(info.cls));
  FREE_ST_LF(2);
  // One heading entry: the blanks to skip, then the text. The tables must be changed together with
  // the field widths in PRNROOT, or headings and columns drift apart.
  struct Col {
    int32_t blanks;
    const char* text;
  };
  static const Col fixed3[] = {{32, "測    線"}, {21, "観 測 角"}, {4, "方 向 角"},
                               {6, "距  離"},   {6, "Ｘ  座  標"}, {4, "Ｙ  座  標"},
                               {5, "方 向 角"}, {7, "距  離"},     {6, "ＮＯ"},
                               {4, "名  称"}};
  static const Col free3[] = {{20, "測    線"}, {19, "観 測 角"}, {3, "補正"},
                              {2, "方 向 角"},  {6, "距  離"},   {5, "δＸ"},
                              {3, "Ｘ  座  標"}, {3, "δＹ"},     {3, "Ｙ  座  標"},
                              {2, "方 向 角"},  {7, "距  離"},   {5, "ＮＯ"},
                              {4, "名  称"}};
  static const Col fixed4[] = {{62, "° ′ ″"}, {3, " ° ′ ″"},    {5, "    m "},
                               {6, "      m   "}, {4, "      m   "}, {6, " ° ′ ″"},
                               {5, "    m "},      {7, ""}};
  static const Col free4[] = {{48, "° ′ ″"}, {8, " ° ′ ″"},     {5, "    m "},
                              {12, "      m   "}, {10, "      m   "}, {3, " ° ′ ″"},
                              {5, "    m "},       {7, ""}};
  auto line = [](const Col* cols, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      sp(cols[i].blanks);
      // An entry with empty text only moves the position by its blanks.
      if (*cols[i].text) text(cols[i].text);
    }
    FREE_ST_LF(1);
  };
  if (fixed) {
    line(fixed3, std::size(fixed3));
    line(fixed4, std::size(fixed4));
  } else {
    line(free3, std::size(free3));
    line(free4, std::size(free4));
  }
}

// Prints one route from the results of CLCROOT, which must have run for this same route just
// before. The closures are taken from the route table, not from the station results.
void PRNROOT(int32_t r, const ROUTE_STATION* st, const STATION_RESULT* res,
             const STATION_CORR* corr, int32_t* page) {
  const bool fixed = FUDOU_SYORI();
  const bool closed = g.closed_single == 1;
  const NET_ROUTE& route = g.rt[r];
  const int32_t m = route.m;

  RouteInfo info;
  info.r = r;
  get_item(41, 1, &info.kind, 1);
  get_item(42, 1, &info.cls, 1);
  get_item(43, 1, &info.order, 1);
  uint8_t rname[41];
  read_name(13, r, 41, rname);
  GET_NO_FM_ENAME(rname, &info.key);
  GET_NM_FM_ENAME(rname, info.name);
  LOS_REC rec{};
  // Starts as not found; the limits are taken over only when the read reports 0.
  int32_t status = 1;
  LOS_STT();
  LOS_GET(info.key, &rec, &status);
  LOS_END();
  if (status == 0) {
    info.dir_limit = rec.direction_limit;
    info.pos_limit = rec.position_limit;
  }

  HEAD(info, st, m, page);
  // Start line.
  if (fixed) sp(12);
  point(st[1]);
  sp(1);
  point(st[2]);
  // The blanks stand in for the angle that the start line lacks: 3 + 11 + 1 = 15 in fixed mode,
  // and 1 + 11 + 1 + 4 + 1 = 18 with the correction column. The direction thus falls under those
  // of the stations.
  sp(fixed ? 15 : 18);
  direction_field(res[2].dir);
  if (fixed) {
    sp(15);
    coord_field(res[2].x);
    sp(2);
    coord_field(res[2].y);
    sp(30);
  } else {
    // Covers the missing distance and X correction, 1 + 12 + 2 + 4 + 2 = 21 columns, so that X
    // lines up with the rows below.
    sp(21);
    coord_field(res[2].x);
    sp(8);
    coord_field(res[2].y);
    sp(26);
  }
  point(st[2]);
  FREE_ST_LF(2);

  // On a single closed route the angles get no correction, so a dash of the same four columns is
  // printed.
  auto angle_correction = [&](int32_t i) {
    if (closed)
      text("----");
    else
      correction_field(corr[i].ang, 0);
    sp(1);
  };
  // Each row describes the side from station i - 1 to station i; the angle printed is the one
  // observed at i - 1.
  for (int32_t i = 3; i <= m - 1; ++i) {
    // A row uses two lines, its own and a blank one; if they do not fit, the page heading is
    // printed again first.
    if (!FREE_ST_CHECK(2)) HEAD(info, st, m, page);
    if (fixed) sp(12);
    point(st[i - 1]);
    sp(1);
    point(st[i]);
    sp(fixed ? 3 : 1);
    angle_field(st[i].angle);
    sp(1);
    if (!fixed) angle_correction(i);
    direction_field(res[i].dir);
    sp(1);
    dist_field(st[i].dist);
    if (fixed) {
      sp(2);
      coord_field(res[i].x);
      sp(2);
      coord_field(res[i].y);
    } else {
      sp(2);
      correction_field(corr[i].x, g.dist_digits);
      sp(2);
      coord_field(res[i].x);
      sp(2);
      correction_field(corr[i].y, g.dist_digits);
      sp(2);
      coord_field(res[i].y);
    }
    sp(fixed ? 4 : 1);
    direction_field(res[i].side_dir);
    sp(1);
    dist_field(res[i].side);
    sp(fixed ? 2 : 1);
    point(st[i]);
    FREE_ST_LF(2);
  }
  // Closing line at the end point.
  if (std::fabs(st[m].angle) > 1e-7) {
    // Reached only when a closing angle was observed; the threshold of 1e-7 radians is about
    // 0.02″, so a stored 0 prints no row.
    if (fixed) sp(12);
    point(st[m - 1]);
    sp(1);
    point(st[m]);
    sp(fixed ? 3 : 1);
    angle_field(st[m].angle);
    sp(1);
    if (!fixed) angle_correction(m);
    direction_field(res[m].dir);
    FREE_ST_LF(1);
  }
  if (!FREE_ST_CHECK(2)) HEAD(info, st, m, page);
  FREE_ST_LF(1);
  sp(fixed ? 77 : 68);
  text("距離合計 ");
  FMPRA(route.length, 5, g.dist_digits, g.dist_method, 9);
  FREE_ST_LF(1);

  // Closures and their limits.
  const double dd = -route.v[kDir], dx = -route.v[kX], dy = -route.v[kY];
  // Five line feeds follow from here to the end of the route, so this check keeps the closure
  // block on one page.
  if (!FREE_ST_CHECK(5)) HEAD(info, st, m, page);
  double pos = std::sqrt(dx * dx + dy * dy);
  // Same rounding as for the position closure in the route-accuracy record, so book and record
  // show the same figure.
  MAR_RTN(fixed ? 3 : g.coord_digits, 1, &pos);
  // The precision is printed as 1/ratio: 1,200 m with a closure of 0.040 m gives 1/30000. A
  // closure of practically zero is not divided by, and the cap keeps the number within seven
  // digits.
  double ratio = pos < 1e-05 ? 9999999.0 : route.length / pos;
  if (ratio > 9999999.0) ratio = 9999999.0;

  sp(fixed ? 74 : 65);
  text("° ′ ″");
  if (fixed) {
    sp(18);
    text("Ｘの閉合差");
    sp(4);
    text("Ｙの閉合差");
    sp(2);
  } else {
    sp(11);
    text("Ｘの閉合差");
    sp(10);
    text("Ｙの閉合差");
    sp(15);
  }
  text("水平位置の閉合差");
  sp(6);
  text("実測精度");
  FREE_ST_LF(1);

  sp(fixed ? 50 : 41);
  text("方向角の閉合差");
  sp(8);
  // The closure is signed and goes through angle_field; direction_field would turn a small
  // negative value into one near 360°.
  if (closed)
    text(kDash);
  else
    angle_field(dd);
  const int32_t d = g.coord_digits;
  if (fixed) {
    sp(19);
    FMPRA(dx, 3, d, g.coord_method, 8);
    sp(6);
    FMPRA(dy, 3, d, g.coord_method, 8);
    sp(6);
  } else {
    // Gap and field together stay constant whatever the number of decimals: with d = 3 it is 12 +
    // 7 = 19 columns, and 20 for Y below.
    sp(15 - d);
    FMPRA(dx, 3, d, g.coord_method, d + 4);
    sp(16 - d);
    FMPRA(dy, 3, d, g.coord_method, d + 4);
    sp(20);
  }
  FMPRA(pos, 3, d, g.coord_method, 8);
  text("         1/");
  FMPRA(ratio, 7, 0, 2, 7);
  FREE_ST_LF(1);

  // The limit is rounded in degrees, minutes and seconds and then turned into radians, the unit of
  // dd and of angle_field: 75 seconds become about 0.000364.
  double limit = info.dir_limit / 3600.0;  // degrees
  DEG_DMS(&limit);
  MAR_RTN(0, 1, &limit);
  DMS_DEG(&limit);
  DEG_RAD(&limit);
  FREE_ST_LF(1);
  sp(fixed ? 49 : 41);
  text("方向角の閉合差の許容値");
  if (fixed) sp(1);
  if (closed)
    text(kDash);
  else
    angle_field(limit, g.angle_digits, 1);
  sp(fixed ? 23 : 35);
  text("水平位置の閉合差の許容値");
  FMPRA(info.pos_limit, 3, d, 1, 8);
  FREE_ST_LF(1);

  // A limit below 1e-05 radians, about 2″, counts as not set and raises no mark. A closure equal
  // to its limit passes.
  if (limit >= 1e-05 && std::fabs(dd) > limit) {
    sp(fixed ? 67 : 59);
    text("制限オーバー");
  } else {
    sp(79);
  }
  // Compares the rounded closure, so the mark agrees with the printed figures; a limit of 0 is
  // again taken as not set.
  if (info.pos_limit >= 1e-05 && info.pos_limit < pos) {
    sp(fixed ? 48 : 58);
    text("制限オーバー");
  }
  FREE_ST_LF(1);
}

}  // namespace

void PRNTTITL() {
  const bool network = g.calc_kind == kNetwork;
  survcalc::TitleForm form;
  form.heading = HYOSI_MODE_GET() ? "＊＊　　簡　易　水　平　網　平　均　計　算　　＊＊"
                                  : "＊＊　　多  角  測  量  座  標  計  算  簿　　＊＊";
  // The network adjustment by observation equations says so under the
  // simple-network title; the other title has no subtitle.
  form.subtitle = network && HYOSI_MODE_GET() ? "　　　　　　　（観　測　方　程　式）" : nullptr;
  form.title = g.title;
  form.date = g.text5;
  // Only a network run asks for the standard errors, which are read from g.m0 and so must have
  // been computed by then.
  form.errors = network;
  form.scale = true;
  form.scale_factor = g.real9;
  survcalc::print_title(&g.input, 41, 1, g.m0, form);
}

// Lists the given data by route, not by point: a given point where three routes start appears
// three times, and routes that start at a junction are left out. The page heading is printed even
// when no line follows.
void PRNTYOTN(int32_t* page, int32_t print_flag) {
  (void)print_flag;
  auto margin = [] { sp(24); };
  auto heading = [&] {
    *page += 1;
    FREE_ST_TOP();
    FREE_ST_LF(2);
    margin();
    sp(46);
    text(book_title());
    FREE_ST_LF(2);
    margin();
    sp(30);
    text("＜　与　件　＞");
    FREE_ST_LF(1);
    margin();
    sp(30);
    text("路  線  名          ＮＯ    名  称            方 向 角");
    text("       Ｘ  座  標       Ｙ  座  標");
    FREE_ST_LF(1);
    margin();
    sp(36);
    text("                                         ° ′ ″");
    text("            m                m");
  };
  heading();
  for (int32_t r = 1; r <= g.R; ++r) {
    const NET_ROUTE& route = g.rt[r];
    const NET_POINT& p = g.pt[route.start];
    if (p.state != kGiven) continue;
    if (!FREE_ST_CHECK(2)) heading();
    // The line feed comes before the row because the heading ends without one.
    FREE_ST_LF(1);
    margin();
    sp(30);
    name16(0, route.name);
    sp(3);
    number_field(p.number);
    sp(2);
    name16(p.number, p.name);
    sp(3);
    direction_field(p.appr[kDir]);
    sp(4);
    coord_field(p.appr[kX]);
    sp(5);
    coord_field(p.appr[kY]);
  }
  // The last line goes out before the next page starts.
  FREE_ST_LF(1);
}

void PRNTKESN(int32_t* page, int32_t print_flag) {
  (void)print_flag;
  // One pair of buffers serves all routes and is overwritten by each, so a route has to be printed
  // before the next is computed.
  static StationResults res;
  static StationCorrs corr;
  // The station data are read again from the sheet for each route; a missing route or an error
  // ends the book's route sections early.
  each_route([&](int32_t r, const NET_ROUTE&, ROUTE_STATION* st, const DIR_SPEC&) {
    CLCROOT(r, st, res, corr);
    PRNROOT(r, st, res, corr, page);
  });
}

void TYOHYOINST(const SHEET_REC* list, int32_t lines_per_page, int32_t spacing, int32_t item,
                int32_t print_flag) {
  FREE_ST_OPEN(list, lines_per_page, spacing, int16_t(item));
  STT_NAM_MAKE();
  // One counter runs through the given-data pages and all route sections, so the count continues
  // across them.
  int32_t page = 0;
  if (list->sheet == 1) {
    PRNTTITL();
    if (g.calc_kind == kNetwork) PRNTYOTN(&page, print_flag);
  }
  PRNTKESN(&page, print_flag);
  FREE_ST_CLOSE();
}

}  // namespace trnet
