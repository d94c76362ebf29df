// The printed offset-point field book: title and head on every page, the
// observation rows with their checks, the mean values and the distance
// computation book, as a free-format list (module FREE_PUT).
#include <string>

#include "fieldbook/columns.h"
#include "fieldbook/offstbk.h"
#include "qcore/text.h"
#include "y4appkit/free_list.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"

namespace offstbk {

namespace {

// Prints the offset-point field book through the free-list calls, which write text, blanks and
// line feeds in sequence. MEISAI_DATA_MAKE opens the list, computes the checks and lets a Printer
// write the observations, the means and the distance book in that order. The Printer counts the
// lines left on the page itself, and a page change repeats title and head. Since output is purely
// sequential, an empty field has to be replaced by as many blanks as its value would take.
constexpr int32_t kLinesPerPage = 64;
// The 64 lines of a page less the 7 that title (2) and head (5) feed. A line added to either must
// be taken off here.
constexpr int32_t kLinesAfterHead = 57;
constexpr int16_t kListItem = 2;

// Holds references to the book and the checks, so both must outlive it. The one state that changes
// is left, the number of free lines on the current page.
struct Printer {
  const Book& b;
  const PrintChecks& p;
  int32_t left = kLinesAfterHead;

  // Zero or negative counts are dropped here and do not reach the list.
  void sp(int32_t n) const {
    if (n > 0) FREE_ST_SPACE(n);
  }
  void text(const std::string& t) const { FREE_ST_TEXT(qor::PStr(t).raw()); }
  void lf(int32_t n) const { FREE_ST_LF(n); }
  void name(const uint8_t* enm) const {
    uint8_t t[256] = {};
    GET_ENAME_MAKE(enm, 22, t);
    FREE_ST_TEXT(t);
  }
  void angle(double a, int32_t digits, uint8_t method) const { ANGPRA(a, 9, digits, method, 9); }
  const Conditions& c() const { return b.cond; }

  // Cuts at a plain byte position; fitted below replaces a wide character split by the edge with a
  // blank.
  static std::string field(const uint8_t* pstr, int32_t width) {
    std::string t(qor::pstr_view(pstr));
    fieldbook::ST_CUT(t, width);
    return t;
  }
  static std::string fitted(const uint8_t* pstr, int32_t width) {
    std::string t(qor::pstr_view(pstr));
    fieldbook::ZEN_CUT(t, width);
    return t;
  }
  static std::string integer(int32_t v, int32_t width) {
    std::string t;
    fieldbook::st_srv::INT_STR(v, width, t);
    return t;
  }
  static std::string real(double v, int32_t width, int32_t decimals) {
    std::string t;
    fieldbook::REL_STR(v, width, decimals, 1, t);
    return t;
  }
  static std::string two_digits(int v) {
    std::string t = std::to_string(v);
    return t.size() < 2 ? "0" + t : t;
  }
  static std::string time_text(const uint8_t* hms) {
    return integer(hms[0], 2) + ":" + integer(hms[1], 2) + ":" + integer(hms[2], 2);
  }

  void title() const {
    sp(24);
    FREE_ST_TITLE(qor::PStr("突 き 出 し 点 観 測 手 簿").raw());
    lf(2);
  }
  void head() const {
    const OffsetHeader& h = b.header;
    sp(6);
    text("観測点名  ");
    name(h.instrument);
    sp(2);
    text("標石番号  " + field(h.monument_no, 16));
    sp(2);
    text("器械番号   " + std::string(qor::pstr_view(h.instrument_no)));
    lf(1);
    sp(6);
    // An elevation not above 0 prints as seven blanks, so that the unit and the rest of the line
    // keep their place. Instrument height, pressure and scale are treated alike, each with its own
    // width.
    text("平均標高  " + (h.elevation > 0.0 ? real(h.elevation, 4, 2) : std::string(7, ' ')) +
         "m ");
    sp(15);
    text("器械高    " +
         (h.instrument_height > 0.0 ? real(h.instrument_height, 2, 3) : std::string(6, ' ')) +
         "m ");
    sp(10);
    text("観測年月日 " + two_digits(h.date[0]) + "." + two_digits(h.date[1]) + "." +
         two_digits(h.date[2]));
    lf(1);
    sp(6);
    text("開始時間  " + time_text(h.start));
    sp(2);
    sp(14);
    text("終了時間  " + time_text(h.end));
    sp(2);
    sp(8);
    text("観測者     " + std::string(qor::pstr_view(h.observer)));
    lf(1);
    sp(6);
    text("天候  " + fitted(h.weather, 4));
    sp(2);
    text("気温  " + real(h.temperature, 3, 1) + "ﾟC ");
    sp(2);
    text("気圧  " + (h.pressure != 0 ? integer(h.pressure, 4) : std::string(4, ' ')) + "mmHg ");
    sp(2);
    text("観測状況 " + fitted(h.conditions, 10));
    sp(2);
    text("縮尺係数 " + (h.scale > 0.0 ? real(h.scale, 1, 6) : std::string(8, ' ')));
    lf(2);
  }
  // Feeds lines for as long as FREE_ST_CHECK(2) holds, then starts the new page with title and
  // head. Resetting left belongs to this step; without it each later row would change the page
  // again.
  void next_page() {
    while (FREE_ST_CHECK(2)) lf(1);
    FREE_ST_TOP();
    title();
    head();
    left = kLinesAfterHead;
  }
  // After each row of a section.
  void row_done() {
    // Called after the line feed of a row. The page changes as soon as its last line is used, even
    // if no further row follows.
    if (--left < 1) next_page();
  }
  // Keeps a heading together with at least one line below it: with 2 needed, 2 lines left still
  // change the page and 3 do not. The loop ends because a new page has 57 lines.
  void section(int32_t needed) {
    while (left <= needed) next_page();
  }

  // FREE_BODY_WRT.
  void body() {
    sp(8);
    text("                                                       -- 斜距離 -- ｾｯﾄ較差");
    lf(1);
    sp(8);
    // A text of the list is at most 80 bytes: the heading comes in two.
    text("        視準点名            水平角     鉛直角  観測差     (1)   (2)  内  間  ");
    text("目標高");
    lf(1);
    // The two heading lines are taken off at once, without row_done, so no page change can fall
    // between them.
    left -= 2;
    const int32_t c0 = b.first[0], c1 = b.first[1];
    for (int32_t i = 1; i <= b.n; ++i) {
      const OffsetRecord& r = b.rec(i);
      sp(8);
      // Marks the first record of column 0 with "r" and of column 1 with "l". A start of 0 means
      // the column is absent.
      text(i == c0 && c0 != 0 ? "r " : i == c1 && c1 != 0 ? "l " : "  ");
      name(r.target);
      sp(2);
      angle(r.horizontal, c().h_digits, c().h_method);
      sp(2);
      if (r.vertical == 0.0) sp(9);
      else angle(r.vertical, c().v_digits, c().v_method);
      // The difference table ends at kDifferenceTable; later records print blanks instead of being
      // looked up.
      const int32_t diff = i <= kDifferenceTable ? p.observation_diff[i] : kNoDifference;
      sp(1);
      if (diff != kNoDifference) text(" " + integer(diff, 4) + "  ");
      else sp(7);
      double d1 = r.distance1, d2 = r.distance2;
      // Rounded copies are tested below, so a distance that rounds to 0 prints as blanks.
      MAR_RTN(c().d_digits, c().d_method, &d1);
      MAR_RTN(c().d_digits, c().d_method, &d2);
      if (d1 > 0.0) FMPRA(d1, 5, c().d_digits, 1, 9);
      else sp(9);
      if (d2 > 0.0) {
        uint8_t t[256] = {};
        FMPR(d2, 5, c().d_digits, 1, t);
        // The second distance is shortened to three characters from offset 6 and a blank, which
        // makes the four columns the other branch leaves empty.
        text(std::string(qor::pstr_view(t)).substr(6, 3) + " ");
      } else {
        sp(4);
      }
      const PairCheck& e = p.pairs[i];
      if (e.status == 2) FMPRA(e.pair_diff, 4, 0, 1, 4);
      else sp(4);
      // Set on rows of the first column alone, because SETSA_KEISAN stores the comparison at the
      // lower index.
      if (e.between) FMPRA(e.between_diff, 4, 0, 1, 4);
      else sp(4);
      sp(2);
      // Heights appear on first-column rows. As the last field of the line it needs no blanks in
      // its place.
      if (r.target_height > 0.0 && i <= p.rows) FMPRA(r.target_height, 2, 3, 1, 6);
      lf(1);
      row_done();
    }
    if (p.index_pair) {
      sp(48);
      text("定数差" + integer(p.index_range, 4));
      lf(1);
      row_done();
    }
    lf(1);
    row_done();
  }

  // FREE_AVER_WRT.
  void means() {
    sp(8);
    text("                            平    均    値");
    lf(1);
    sp(8);
    text("        視準点名            水平角     鉛直角            斜距離");
    lf(1);
    left -= 2;
    // The means have one row more than the distance book: 4 distances print results 1 to 5. The
    // results are 1-based, and kBlock bounds the index.
    for (int32_t i = 1; i <= b.distance_count + 1 && i <= kBlock; ++i) {
      const SightResult& e = b.results[i];
      sp(8);
      name(e.name);
      sp(2);
      sp(2);
      angle(e.horizontal, c().h_digits, c().h_method);
      sp(2);
      angle(e.vertical, c().v_digits, c().v_method);
      sp(9);
      if (e.distance > 0.0) FMPRA(e.distance, 4, c().d_digits, c().d_method, 8);
      else sp(8);
      lf(1);
      row_done();
    }
    lf(1);
    row_done();
  }

  // FREE_KYRI_WRT.
  void distances() {
    const int32_t d = c().d_digits;
    const uint8_t m = c().d_method;
    sp(8);
    text("                                     距 離 計 算 簿");
    lf(1);
    sp(8);
    text("観測点名  ");
    name(b.header.instrument);
    lf(1);
    sp(16);
    text("視準点名           斜距離    鉛直角  傾斜補正 概算標高 投影補正 球面補正 ");
    text("平面距離");
    lf(1);
    // Three lines are taken off: the section title, the station name and the column heading.
    left -= 3;
    // The distance records are 0-based, unlike the records and results used above.
    for (int32_t r = 0; r < b.distance_count; ++r) {
      const DistanceRecord& e = b.distances[r];
      sp(10);
      name(e.name);
      sp(1);
      if (e.slope > 0.0) FMPRA(e.slope, 4, d, m, 8);
      else sp(8);
      sp(2);
      angle(e.vertical, c().v_digits, c().v_method);
      sp(2);
      FMPRA(e.slope_correction, 3, d, m, 7);
      sp(1);
      // The station's own elevation, the same on each row.
      FMPRA(b.header.elevation, 4, d, m, 9);
      sp(1);
      FMPRA(e.projection_correction, 3, d, m, 7);
      sp(2);
      FMPRA(e.scale_correction, 3, d, m, 7);
      sp(1);
      FMPRA(e.plane, 4, d, m, 9);
      lf(1);
      row_done();
    }
  }
};

}  // namespace

void MEISAI_DATA_MAKE(const SHEET_REC* output, int32_t* result) {
  FREE_ST_OPEN(output, kLinesPerPage, 1, kListItem);
  STT_NAM_MAKE();
  // The list is already open here, so a failed computation still closes it, without any page
  // written.
  if (*result != 0) {
    FREE_ST_CLOSE();
    return;
  }
  const Book& b = book();
  const PrintChecks checks = print_checks(b);
  Printer pr{b, checks};
  // The first page is written directly; next_page would first run its line feeds for ending a
  // page.
  pr.title();
  pr.head();
  pr.left = kLinesAfterHead;
  pr.section(2);
  pr.body();
  pr.section(2);
  pr.means();
  // Three, because this section has a heading line more than the two before it.
  pr.section(3);
  pr.distances();
  FREE_ST_CLOSE();
}

}  // namespace offstbk
