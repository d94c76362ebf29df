// The printed book of one instrument point: the page header, the body of
// every sighting with its re-observations, the index variation, the
// averages and the distance computation book, as a free-format list.
#include <algorithm>
#include <cstring>
#include <string>

#include "fieldbook/angobs.h"
#include "fieldbook/columns.h"
#include "qcore/text.h"
#include "y4appkit/free_list.h"
#include "y4appkit/survey.h"

namespace angobs {

namespace {

// Both literals lie one representable step above the library's pi and 2 pi, and kTwoPi is exactly
// twice kPi. Putting a library constant in place of one of them can change the last bit of a
// wrapped angle.
constexpr double kTwoPi = 6.283185307179587;
constexpr double kPi = 3.1415926535897936;
constexpr int32_t kLinesPerPage = 65;
constexpr int16_t kListItem = 2;

// The print's own values.
struct PrintState {
  // One label for each set of two columns, picked by column / 2 and printed on the first line of
  // an even column.
  std::string graduation[3];
  // Indexed by the 1-based record number, so place 0 is unused. This array follows the book's
  // records, the next one the re-observations.
  double effect[kBlock + 1] = {};
  double effect2[kBlock + 1] = {};
  int32_t reobs_count[6] = {};
  // Number of the next re-observation to print. It runs on from one column pair to the next, and
  // as the state is static it must be set back to 1 for a new book.
  int32_t running = 1;
};
PrintState& ps() {
  static PrintState s;
  return s;
}

const Program& prog() { return *book().program; }

// A count of zero or less prints nothing, so lead can subtract the program's shift without a check
// of its own.
void sp(int32_t n) {
  if (n > 0) FREE_ST_SPACE(n);
}
// A leading blank run of the body, titles and averages.
void lead(int32_t n) { sp(n - prog().shift); }
void text(const std::string& t) { FREE_ST_TEXT(qor::PStr(t).raw()); }
void lf(int32_t n) { FREE_ST_LF(n); }
void num(double v, int32_t w, int32_t d, uint8_t m, int32_t c) { FMPRA(v, w, d, m, c); }
// Exactly 0.0 means that no value was entered. The blanks take the full field width c, so the
// columns to the right keep their place.
void num_or_blank(double v, int32_t w, int32_t d, uint8_t m, int32_t c) {
  if (v == 0.0) sp(c);
  else num(v, w, d, m, c);
}
// Zero is a genuine check result and is printed; only kUnset leaves the field blank.
void check_or_blank(int16_t v, int32_t w) {
  if (v == kUnset) sp(w);
  else num(v, w, 0, 1, w);
}
void name(const std::string& enm) {
  std::string t;
  fieldbook::ENM_FORM2(enm, 16, t);
  text(t);
}
void ang2(double a, int32_t w) {
  std::string t;
  fieldbook::ANG_STR2(a, w, 0, 1, t);
  text(t);
}
void ang3(double a, int32_t w) {
  std::string t;
  fieldbook::ANG_STR3(a, w, 0, 1, t);
  text(t);
}
int8_t digits(int item) { return book().cond.digits[item]; }
uint8_t method(int item) { return book().cond.method[item]; }
std::string fitted(std::string t, int32_t width) {
  fieldbook::ZEN_CUT(t, width);
  return t;
}
// Keeps the last two digits, so 103 gives "03" and 7 gives "07".
std::string two_digits(int v) {
  std::string t = std::to_string(v % 100);
  return t.size() < 2 ? "0" + t : t;
}
std::string time_text(const uint8_t* hms) {
  std::string out, t;
  for (int k = 0; k < 3; ++k) {
    fieldbook::space::INT_STR(hms[k], 2, t);
    out += (k ? ":" : "") + t;
  }
  return out;
}
// The second set starts on face left, unlike the first and third, so the face can't be told from
// whether the column is odd or even.
char face_of(int c) { return c == 0 || c == 3 || c == 4 ? 'r' : 'l'; }
const std::string kDmsGroup = "ﾟ  '  \"";

// A column ends just before the next one that has records. With starts 1 and 6 and ten records,
// column 0 ends at 5 and column 1 at 10.
int32_t column_last(int c) {
  const Book& b = book();
  for (int d = c + 1; d < 6; ++d)
    if (b.first[d] != 0) return b.first[d] - 1;
  return b.n;
}

void FREE_HEAD_WRT() {
  Book& b = book();
  ObsHeader& h = b.header;
  sp(35);
  FREE_ST_TITLE(qor::PStr(prog().title).raw());
  lf(2);
  sp(7);
  text("測　点　 ");
  name(name_text(h.instrument));
  sp(28);
  text("観測年月日 " + two_digits(h.date[0]) + "." + two_digits(h.date[1]) + "." +
       two_digits(h.date[2]));
  lf(1);
  // Sky and wind share one header field, divided by a slash; without a slash the whole text is the
  // sky and the wind stays blank.
  const std::string weather(qor::pstr_view(h.weather).substr(0, 10));
  const size_t slash = weather.find('/');
  std::string sky = slash == std::string::npos ? weather : weather.substr(0, slash);
  std::string wind = slash == std::string::npos ? "" : weather.substr(slash + 1);
  sp(67);
  text("天候 " + fitted(sky, 9) + "風力 " + fitted(wind, 9));
  lf(1);
  // The texts are kept fitted in the header.
  qor::pstr_set(h.conditions, fitted(std::string(qor::pstr_view(h.conditions)), 10), 10);
  qor::pstr_set(h.instrument_no, fitted(std::string(qor::pstr_view(h.instrument_no)), 16), 16);
  qor::pstr_set(h.monument_no, fitted(std::string(qor::pstr_view(h.monument_no)), 16), 16);
  sp(7);
  text("観測状況 " + std::string(qor::pstr_view(h.conditions)));
  sp(41);
  text("観測者　 " + std::string(qor::pstr_view(h.observer).substr(0, 16)));
  lf(2);
  sp(7);
  text("器械番号 " + std::string(qor::pstr_view(h.instrument_no)));
  sp(5);
  text("標石番号 " + std::string(qor::pstr_view(h.monument_no)));
  sp(11);
  text("気温 ");
  num(h.temperature, 4, 1, 1, 6);
  text("ﾟC");
  lf(1);
  sp(7);
  text("器械定数");
  sp(22);
  text("柱石長");
  sp(30);
  text("気圧　");
  num(double(h.pressure), 4, 0, 1, 4);
  text("mmHg");
  lf(1);
  sp(7);
  text("器械高　");
  num_or_blank(h.instrument_height, 3, digits(4), method(4), 8);
  sp(14);
  text("埋石差");
  sp(30);
  text("気象補正係数       ppm");
  lf(1);
  sp(7);
  text("開始時刻 " + time_text(h.start));
  sp(13);
  text("終了時刻 " + time_text(h.end));
  lf(2);
}

// Feeds lines until fewer than two are left, then starts the new page with the book header only. A
// caller in the middle of a table has to print its column titles again.
void NEXT_PAGE_RTN() {
  while (FREE_ST_CHECK(2)) lf(1);
  FREE_ST_TOP();
  FREE_HEAD_WRT();
}

void FREE_MEI_TITLE_WRT() {
  const bool diffs = prog().difference_columns;
  lead(73);
  text("倍  観");
  lf(1);
  lead(14);
  text("視準点");
  sp(53);
  text(diffs ? "角  測              ｾｯﾄ内 ｾｯﾄ間" : "角  測" + std::string(25, ' '));
  lf(1);
  lead(3);
  text("目盛       ＮＯ　 名  称             水平角      結  果      鉛直角   ");
  text(diffs ? "差  差  測定距離    較差  較差" : "差  差  測定距離" + std::string(14, ' '));
  lf(1);
  lead(41);
  text(kDmsGroup + std::string(5, ' ') + kDmsGroup + std::string(5, ' ') + kDmsGroup +
       std::string(12, ' ') + "m");
  lf(1);
}

// Records in column 4 mean a third set, so the circle settings are 60 degrees apart; otherwise two
// sets at 0 and 90 degrees are assumed and the third label is blank.
void PUT_MEMORI_ANG() {
  PrintState& s = ps();
  if (book().column_present(4)) {
    s.graduation[0] = "  0ﾟ ";
    s.graduation[1] = " 60ﾟ ";
    s.graduation[2] = "120ﾟ ";
  } else {
    s.graduation[0] = "  0ﾟ ";
    s.graduation[1] = " 90ﾟ ";
    s.graduation[2] = "     ";
  }
}

// Angle from the reference to the reading, wrapped over zero: a reading of 10° against a reference
// of 350° gives 360 - 350 + 10 = 20°.
double reduced(double reading, double reference) {
  return reference > reading ? kTwoPi - reference + reading : reading - reference;
}

void PUT_EFFECT_DAT() {
  const Book& b = book();
  for (int c = 0; c < 6; ++c) {
    if (!b.column_present(c)) continue;
    const int32_t from = b.first[c], to = column_last(c);
    // Even columns begin with the reference sighting and odd columns end with it, since the
    // targets run backwards there. The choice goes by column number, not by face.
    const double ref = b.rec(c % 2 == 0 ? from : to).horizontal;
    for (int32_t k = from; k <= to; ++k) ps().effect[k] = reduced(b.rec(k).horizontal, ref);
  }
}

// Does the same for the re-observations, which have no table of column starts. They are counted by
// column and cut into consecutive blocks, so the list must already be in column order.
void PUT_EFFECT_DAT2() {
  const Book& b = book();
  PrintState& s = ps();
  for (int c = 0; c < 6; ++c) s.reobs_count[c] = 0;
  for (const ObsRecord& r : b.reobs)
    if (r.column < 6) ++s.reobs_count[r.column];
  int32_t from = 1;
  const int32_t m = int32_t(b.reobs.size());
  for (int c = 0; c < 6; ++c) {
    // An empty column gives an end below its start and is passed over; the end is also held within
    // the list.
    const int32_t to = std::min(m, from + s.reobs_count[c] - 1);
    if (to >= from) {
      const double ref = b.reobs[size_t((c % 2 == 0 ? from : to) - 1)].horizontal;
      for (int32_t k = from; k <= to; ++k)
        s.effect2[k] = reduced(b.reobs[size_t(k - 1)].horizontal, ref);
    }
    from += s.reobs_count[c];
  }
}

// Prints the re-observations of a column and its partner ahead of the regular sightings. Calls for
// an odd column return at once, because the preceding even column has already dealt with both.
void SAISOKU_SYUBO(int c) {
  const Book& b = book();
  PrintState& s = ps();
  if (c % 2 != 0 || s.reobs_count[c] == 0) return;
  const int32_t m = int32_t(b.reobs.size());
  for (int col : {c, c + 1}) {
    bool first = true;
    const int32_t count = s.reobs_count[col];
    for (int32_t k = 1; k <= count && s.running <= m; ++k) {
      const ObsRecord& r = b.reobs[size_t(s.running - 1)];
      if (r.column != col) continue;
      if (!FREE_ST_CHECK(count)) NEXT_PAGE_RTN();
      lead(2);
      if (first) text((col % 2 == 0 ? s.graduation[col / 2] : std::string(5, ' ')) + face_of(col));
      else sp(6);
      text("*");
      // Numbers rise in the first column of the pair and fall in the second: three re-observations
      // are numbered 1, 2, 3 and then 3, 2, 1.
      num(col == c ? k : count + 1 - k, 3, 0, 1, 3);
      sp(1);
      name(name_text(r.target));
      ang2(r.horizontal, 11);
      ang2(s.effect2[s.running], 12);
      if (col <= 1) ang2(r.vertical, 12);
      else sp(12);
      lf(1);
      ++s.running;
      first = false;
    }
  }
  lf(1);
}

// Prints one sighting with its checks. It reads the graduation labels and reduced angles from the
// print state, so these must be filled before the first call.
void MEISAI_SYUBO(bool first, int c, int32_t k, int32_t number) {
  Book& b = book();
  PrintState& s = ps();
  // The first line of the second or third set asks for room for two lines, so that it isn't left
  // alone at the foot of a page.
  const int32_t need = first && (c == 2 || c == 4) ? 2 : 1;
  if (!FREE_ST_CHECK(need)) {
    NEXT_PAGE_RTN();
    FREE_MEI_TITLE_WRT();
    // Repeats the graduation and face on the new page; this changes only the local copy, not the
    // caller's flag.
    first = true;
  }
  const ObsRecord& r = b.rec(k);
  SightResult& e = b.results[k];
  lead(2);
  if (first) text((c % 2 == 0 ? s.graduation[c / 2] : std::string(5, ' ')) + face_of(c));
  else sp(6);
  sp(1);
  num(number, 3, 0, 1, 3);
  sp(1);
  name(name_text(r.target));
  ang2(r.horizontal, 11);
  ang2(s.effect[k], 12);
  if (c <= 1) ang2(r.vertical, 12);
  else sp(12);
  check_or_blank(e.double_angle_diff, 4);
  check_or_blank(e.observation_diff, 4);
  if (c <= 1) {
    num_or_blank(r.distance1, 5, digits(3), method(3), 10);
    if (r.distance2 == 0.0) {
      sp(5);
    } else {
      std::string t;
      // The second distance is shortened to its decimals, as it stands beside the first: 123.456
      // is printed as "456".
      fieldbook::REL_STR(r.distance2, 5, digits(3), method(3), t);
      const size_t dot = t.find('.');
      t = dot == std::string::npos ? std::string() : t.substr(dot + 1);
      fieldbook::ST_FORM(t, 3);
      text(t);
    }
  }
  if (prog().difference_columns) {
    check_or_blank(e.pair_diff, 5);
    if (e.set_range == kUnset) sp(6);
    else num(e.set_range, 6, 0, 1, 6);
  } else {
    sp(11);
  }
  lf(1);
  // Stores the rounded target height in the result for the table of averages, which therefore has
  // to be printed after the body. The small addition keeps a value held just below a rounding
  // limit from dropping a digit.
  if (c == 0 && r.target_height != 0.0) {
    double t = r.target_height + 0.00001;
    MAR_RTN(digits(4), method(4), &t);
    e.target_height = t;
  }
}

// Acts only after the last record of a column: column 1 is followed by the index variation, if a
// face-left vertical angle was seen, and column 3 by an empty line.
void FREE_JYOUSU_WRT(int c, int32_t k, int32_t last) {
  const Book& b = book();
  if (k != last) return;
  if (c == 1 && b.vertical_pair_seen) {
    if (!FREE_ST_CHECK(2)) NEXT_PAGE_RTN();
    lead(72);
    text("定数差");
    lf(1);
    lead(71);
    num(b.index_variation, 4, 0, 1, 4);
    lf(1);
  } else if (c == 3) {
    lf(1);
  }
}

void HEAD_HEIKIN() {
  lf(1);
  lead(5);
  text("       平　均　値");
  sp(30);
  text("水平角      鉛直角    測定距離  目標高  反射鏡定数");
  lf(1);
  lead(52);
  text(" " + kDmsGroup + std::string(5, ' ') + kDmsGroup + std::string(6, ' ') + "m" +
       std::string(7, ' ') + "m" + std::string(10, ' ') + "mm");
  lf(1);
}

// The first rows results hold one line per target, in the order of column 0. The heading is
// printed again after each page break.
void HEIKIN_PRN() {
  const Book& b = book();
  if (!FREE_ST_CHECK(3)) NEXT_PAGE_RTN();
  else lf(1);
  HEAD_HEIKIN();
  for (int32_t i = 1; i <= b.rows && i <= kBlock; ++i) {
    if (!FREE_ST_CHECK(1)) {
      NEXT_PAGE_RTN();
      HEAD_HEIKIN();
    }
    const SightResult& e = b.results[i];
    lead(13);
    name(e.name);
    sp(13);
    ang2(e.horizontal, 10);
    ang3(e.vertical, 12);
    num_or_blank(e.distance, 7, digits(3), method(3), 12);
    num_or_blank(e.target_height, 3, digits(4), method(4), 7);
    lf(1);
  }
}

void KYORI_HEAD_SYUBO() {
  const Book& b = book();
  lf(1);
  sp(33);
  FREE_ST_TITLE(qor::PStr("距  離  計  算  簿").raw());
  lf(2);
  sp(15);
  text("観測点 　 ");
  name(name_text(b.header.instrument));
  sp(3);
  text("標  高 ");
  num(b.header.elevation, 4, digits(5), method(5), 9);
  sp(1);
  text("縮尺係数 ");
  num(b.header.scale, 1, 7, 1, 8);
  lf(1);
  sp(3);
  text("          視準点名                   測定距離    高度角");
  text("  傾斜補正  投影補正  縮尺補正  平面距離");
  lf(1);
}

// Lists the same targets as the averages, with the corrections that lead from the measured to the
// plane distance. Its layout uses fixed indents, without the program's shift.
void KYORI_SYUBO_PRN() {
  const Book& b = book();
  if (!FREE_ST_CHECK(5)) NEXT_PAGE_RTN();
  else lf(1);
  KYORI_HEAD_SYUBO();
  for (int32_t i = 1; i <= b.rows && i <= kBlock; ++i) {
    if (!FREE_ST_CHECK(1)) {
      NEXT_PAGE_RTN();
      KYORI_HEAD_SYUBO();
    }
    const SightResult& e = b.results[i];
    sp(13);
    name(e.name);
    sp(3);
    num_or_blank(e.distance, 4, digits(3), method(3), 9);
    // The column shows altitudes, so a zenith angle is converted: 85° becomes 5°.
    ang3(b.cond.zenith ? kPi / 2.0 - e.vertical : e.vertical, 11);
    const DistanceReduction d = reduce_distance(i);
    sp(1);
    num(d.slope_correction, 3, digits(3), method(3), 8);
    sp(1);
    num(d.projection_correction, 4, digits(3), method(3), 9);
    sp(1);
    num(d.scale_correction, 4, digits(3), method(3), 9);
    sp(1);
    num(d.plane, 4, digits(3), method(3), 9);
    lf(1);
  }
}

}  // namespace

// Expects the reduction to have filled the results already. The loop ends at the first column
// without records, so later columns are printed only if those before them are present.
void SYUBO_PRN(const SHEET_REC* output) {
  Book& b = book();
  FREE_ST_OPEN(output, kLinesPerPage, 1, kListItem);
  FREE_HEAD_WRT();
  FREE_MEI_TITLE_WRT();
  PUT_MEMORI_ANG();
  PUT_EFFECT_DAT();
  PUT_EFFECT_DAT2();
  ps().running = 1;
  for (int c = 0; c < 6 && b.column_present(c); ++c) {
    SAISOKU_SYUBO(c);
    const int32_t from = b.first[c], last = column_last(c);
    // Even columns count up from 1 and odd columns down from the number of targets, so a target
    // keeps its number on both faces. With five targets column 1 runs from 5 to 1.
    int32_t number = c % 2 == 0 ? 1 : b.rows;
    bool first = true;
    for (int32_t k = from; k <= last; ++k) {
      MEISAI_SYUBO(first, c, k, number);
      number += c % 2 == 0 ? 1 : -1;
      FREE_JYOUSU_WRT(c, k, last);
      first = false;
    }
  }
  HEIKIN_PRN();
  if (prog().distance_book) KYORI_SYUBO_PRN();
  FREE_ST_CLOSE();
}

}  // namespace angobs
