/*
 * Gathers parcel areas by district and prints them as a paged list with sub-totals and a tolerance
 * footer. The gathering fills the totals first; one Writer then prints each district and adds it
 * to running sums, which the sub-total and footer read when the 大字 changes and once more after the
 * last entry. The decimals of the totals set both the number format and the tolerance unit. The
 * printing helpers send text to the open free-format list, so they may run only between its open
 * and close calls.
 */
#include "lareaacc_list.h"

#include <array>
#include <cmath>

#include "cadlist/acc_fields.h"
#include "cadlist/area_gather.h"
#include "fieldbook/columns.h"
#include "framework/framework.h"
#include "landreg/landreg.h"
#include "qcore/text.h"
#include "y4appkit/free_list.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"

namespace lareaacc {

namespace {

using cadlist::SplitSum;
using cadlist::kRule;
using cadlist::kUnit;

void text(const std::string& s) { cadlist::free_text(s); }
void space(int32_t n) { FREE_ST_SPACE(n); }
void lf(int32_t n = 1) { FREE_ST_LF(n); }

std::string repeat(const char* s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

struct Writer {
  int32_t d = 0;
  double x = 1;
  // The 大字 in hand.
  std::string aza_name;
  // Indexes 0 to 3 are the land classes, 4 all parcels and 5 the unit districts; counts stops at 4
  // because unit districts have no parcel count.
  std::array<SplitSum, 6> sums{};  // the land classes, all parcels, unit districts
  std::array<int32_t, 5> counts{};

  void count_field(int32_t n) { FMPRA(double(n), 6, 0, 1, 6); }
  void area_field(double v) { FMPRA(v, 9, d, 1, 17); }
  void sum_field(const SplitSum& s) {
    std::string t = cadlist::MEN_STR(d, s.whole, s.fraction);
    // Pads on the left to the 17 columns of area_field so that both kinds of figure line up; a
    // longer text is not cut.
    if (t.size() < 17) t.insert(0, 17 - t.size(), ' ');
    text(t);
  }

  // Texts are written in pieces of at most 80 bytes.
  void full_rule() {
    space(5);
    text(repeat(kRule, 22));
    text(repeat(kRule, 22));
    lf();
  }
  void short_rule() {
    space(49);
    text(repeat(kRule, 22));
    lf();
  }
  void title() {
    space(23);
    FREE_ST_TITLE(qor::PStr("地 積 測 定 精 度 管 理 表").raw());
    lf();
    full_rule();
    space(5);
    text("大    字              小    字");
    space(36);
    text(std::string("筆数    面積 (") + kUnit + ")");
    lf();
  }
  void page_check(int32_t n) {
    if (!FREE_ST_CHECK(n)) {
      FREE_ST_TOP();
      title();
    }
  }

  static constexpr const char* kClassLabels[4] = {"普通地番の面積合計", "長狭物(道)の面積合計",
                                                  "長狭物(水)の面積合計", "長狭物(他)の面積合計"};

  void district(const cadlist::CSK_ENTRY& e) {
    // Ten is the number of lines printed below, rules included, so a block is not split over two
    // pages; a changed layout needs a changed number here.
    page_check(10);
    full_rule();
    space(5);
    text(aza_name);
    space(2);
    std::string name;
    if (cadlist::district_name20(e.code, &name)) {
      text(name);
      space(2);
    } else {
      // Stands for the 20 columns of the name and the gap of 2, keeping the labels in place when
      // no name is found.
      space(22);
    }
    text(kClassLabels[0]);
    space(2);
    count_field(e.counts[0]);
    area_field(e.sums[0]);
    lf();
    for (int c = 1; c <= 3; ++c) {
      space(49);
      text(kClassLabels[c]);
      count_field(e.counts[size_t(c)]);
      area_field(e.sums[size_t(c)]);
      lf();
    }
    short_rule();
    space(49);
    text("各筆の面積合計");
    space(6);
    count_field(e.counts[cadlist::kAllParcels]);
    area_field(e.sums[cadlist::kAllParcels]);
    lf();
    space(49);
    text("単位区域の面積合計");
    space(2);
    // Six blanks fill the parcel count column, which this row leaves empty.
    space(6);
    area_field(e.unit_area);
    lf();
    short_rule();
    space(49);
    text("較  差");
    space(14);
    space(6);
    area_field(e.sums[cadlist::kAllParcels] - e.unit_area);
    lf();
  }

  void subtotal() {
    page_check(10);
    full_rule();
    space(5);
    text(aza_name);
    space(2);
    text("  計");
    space(18);
    text(kClassLabels[0]);
    space(2);
    count_field(counts[0]);
    sum_field(sums[0]);
    lf();
    for (int c = 1; c <= 3; ++c) {
      space(49);
      text(kClassLabels[c]);
      count_field(counts[size_t(c)]);
      sum_field(sums[size_t(c)]);
      lf();
    }
    short_rule();
    space(49);
    text("各筆の面積合計");
    space(6);
    count_field(counts[4]);
    sum_field(sums[4]);
    lf();
    space(49);
    text("単位区域の面積合計");
    space(2);
    space(6);
    sum_field(sums[5]);
    lf();
    short_rule();
    space(49);
    text("較  差");
    space(14);
    space(6);
    // The running sums are split into whole and fraction, so the difference goes through
    // kousa_text and not a plain subtraction as in district.
    text(kousa_text(d, sums[4], sums[5]));
    lf();
  }

  void footer(const cadlist::HEAD_REC& head) {
    page_check(8);
    full_rule();
    lf();
    space(7);
    text("公  差  ＝");
    FMPRA(x, 3, d, 1, 11);
    text(" Ｘ  1/2  Ｘ  筆  数");
    lf();
    space(17);
    FMPRA(x, 3, d, 1, 11);
    text(" Ｘ  1/2  Ｘ  ");
    count_field(counts[4]);
    text("  ＝");
    uint8_t t[256] = {};
    // The factor x is a double, so an odd count keeps its half: 25 parcels at x = 0.001 give
    // 0.0125 before formatting.
    FMPR(x * counts[4] / 2, 3, d, 1, t);
    std::string tol(qor::pstr_view(t));
    // Keeps at most d + 4 bytes, 7 when d is 3; the min stops resize from lengthening a shorter
    // text with zero bytes.
    tol.resize(std::min(tol.size(), size_t(d + 4)));
    text(tol + " " + kUnit);
    lf(2);
    full_rule();
    space(7);
    text(cadlist::date_text(head));
    space(6);
    text("記入者    " + cadlist::person_text(head.writer));
    space(4);
    text("点検者    " + cadlist::person_text(head.checker));
    lf();
    full_rule();
  }
};

}  // namespace

std::string kousa_text(int32_t d, const SplitSum& a, const SplitSum& b) {
  uint8_t t[256] = {};
  FMPR(cadlist::kousa_value(d, a, b), 9, d, 1, t);
  std::string s(qor::pstr_view(t));
  // Brings the text to exactly 17 bytes, filling on the right or cutting.
  s.resize(17, ' ');
  return s;
}

void WRITE_LIST(const cadlist::AccSheet& input, const cadlist::DistrictTotals& totals,
                const SHEET_REC* output) {
  // Returning before the open call also keeps the closing sub-total from printing for no 大字.
  if (totals.entries.empty()) return;
  Writer w;
  w.d = totals.decimals;
  w.x = cadlist::unit_of(w.d);
  FREE_ST_OPEN(output, GET_SDBM_PGRNO(output, 2), 1, 2);
  w.title();
  int32_t previous = -1;
  for (const cadlist::CSK_ENTRY& e : totals.entries) {
    // Only the entry before is compared, so the entries must come grouped by 大字; a code that
    // returned later would get a second sub-total.
    if (e.aza != previous) {
      if (previous != -1) {
        w.subtotal();
        w.footer(input.head);
        FREE_ST_TOP();
        w.title();
      }
      previous = e.aza;
      // The 大字 itself is looked up as its code times 1000, 12 as 12000. Blanks replace the name on
      // a miss, or the previous one would be printed again.
      if (!cadlist::district_name20(e.aza * 1000, &w.aza_name)) w.aza_name.assign(20, ' ');
      w.sums = {};
      w.counts = {};
    }
    w.district(e);
    for (size_t c = 0; c < 5; ++c) {
      cadlist::add_area(w.sums[c], e.sums[c]);
      w.counts[c] += e.counts[c];
    }
    cadlist::add_area(w.sums[5], e.unit_area);
  }
  // The loop closes a 大字 only when the next one begins, so the last is closed here.
  w.subtotal();
  w.footer(input.head);
  FREE_ST_CLOSE();
}

void MEISAI_DATA_MAKE(const cadlist::AccSheet& input, const SHEET_REC* output) {
  cadlist::DistrictTotals totals;
  totals.list = cadlist::AccList::Lareaacc;
  totals.decimals = cadlist::GET_JOKEN_MEN();
  cadlist::AzaAreas aza;
  if (!cadlist::GET_MENSEKI_RTN(EDB, input.selection, &totals, &aza)) return;
  WRITE_LIST(input, totals, output);
}

}  // namespace lareaacc
