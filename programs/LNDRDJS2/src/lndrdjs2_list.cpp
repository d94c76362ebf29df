/*
 * Prints one comparison line per district, a subtotal per 大字 and a grand total with footer, all in
 * one running list without forced page breaks between the 大字. WRITE_LIST drives a Writer over the
 * entries that MEISAI_DATA_MAKE gathered. Sums climb in two steps: district() adds to group, and
 * subtotal() adds group to run, so every group needs its subtotal before grand_total() is called.
 * A page break in the middle of a group makes the next district line repeat the 大字 name.
 */
#include "lndrdjs2_list.h"

#include "cadlist/acc_fields.h"
#include "cadlist/area_gather.h"
#include "fieldbook/columns.h"
#include "framework/framework.h"
#include "landreg/landreg.h"
#include "qcore/text.h"
#include "y4appkit/free_list.h"
#include "y4appkit/sheet_db.h"

namespace lndrdjs2 {

namespace {

using cadlist::free_text;
using cadlist::SplitSum;

struct Counts {
  SplitSum parcels, units;
  int32_t count = 0, count80 = 0;
};

struct Writer {
  int32_t d = 0;
  // Points to the caller's areas, not owned; must be set before subtotal(), which reads through
  // it.
  const cadlist::AzaAreas* aza = nullptr;
  std::string aza_name;
  Counts group, run;
  bool show_name = true;

  void count_field(int32_t n) { FMPRA(double(n), 4, 0, 1, 4); }
  void area_field(double v) { FMPRA(v, 8, d, 1, 16); }
  void sum_field(const SplitSum& s) {
    std::string t = cadlist::MEN_STR(d, s.whole, s.fraction);
    // Padded in front to 16, the width area_field asks for, so the sums stand under the district
    // areas; longer text is not cut.
    if (t.size() < 16) t.insert(0, 16 - t.size(), ' ');
    free_text(t);
  }
  void kousa_field(double v) { FMPRA(v, 4, d, 1, 12); }

  void title() {
    FREE_ST_SPACE(27);
    FREE_ST_TITLE(qor::PStr("地 積 測 定 精 度 管 理 表").raw());
    FREE_ST_LF(2);
    FREE_ST_SPACE(5);
    free_text("大      字           小      字            筆数");
    FREE_ST_SPACE(6);
    free_text("筆  面  積       字  面  積       較  差");
    FREE_ST_LF(1);
  }
  void page_check() {
    if (!FREE_ST_CHECK(1)) {
      FREE_ST_TOP();
      title();
      show_name = true;
    }
  }
  void counts(int32_t count, int32_t count80) {
    count_field(count);
    FREE_ST_SPACE(1);
    free_text("(");
    count_field(count80);
    free_text(")");
    FREE_ST_SPACE(1);
  }

  void district(const cadlist::CSK_ENTRY& e) {
    page_check();
    if (show_name) {
      free_text(aza_name);
      FREE_ST_SPACE(1);
    } else {
      FREE_ST_SPACE(21);
    }
    std::string name;
    if (cadlist::district_name20(e.code, &name)) {
      free_text(name);
      FREE_ST_SPACE(1);
    } else {
      FREE_ST_SPACE(21);
    }
    const double sum = e.sums[cadlist::kAllParcels];
    counts(e.counts[cadlist::kAllParcels], e.counted80);
    area_field(sum);
    FREE_ST_SPACE(1);
    area_field(e.unit_area);
    FREE_ST_SPACE(1);
    kousa_field(sum - e.unit_area);
    FREE_ST_LF(1);
    cadlist::add_area(group.parcels, sum);
    cadlist::add_area(group.units, e.unit_area);
    group.count += e.counts[cadlist::kAllParcels];
    group.count80 += e.counted80;
    show_name = false;
  }

  // FREE_SYOKEI_WRT.
  void subtotal(int32_t aza_code) {
    page_check();
    FREE_ST_SPACE(21);
    free_text("小　　計");
    // The label's four full-width characters take 8 columns, and 8 + 13 equals the 21 of the name
    // column it replaces.
    FREE_ST_SPACE(13);
    counts(group.count, group.count80);
    sum_field(group.parcels);
    FREE_ST_SPACE(1);
    const SplitSum area = aza->get(aza_code);
    // A 大字 whose area is zero in both parts gets neither area nor difference, only the counts and
    // the parcel sum.
    if (area.whole != 0.0 || area.fraction != 0.0) {
      sum_field(area);
      FREE_ST_SPACE(1);
      kousa_field(cadlist::kousa_value(d, group.parcels, area));
    }
    FREE_ST_LF(1);
    cadlist::add_area(run.parcels, group.parcels.whole);
    cadlist::add_area(run.parcels, group.parcels.fraction);
    // run.units collects the district areas, not the 大字 area printed above, so the grand total can
    // differ from the sum of the printed subtotals.
    cadlist::add_area(run.units, group.units.whole);
    cadlist::add_area(run.units, group.units.fraction);
    run.count += group.count;
    run.count80 += group.count80;
  }

  // FREE_GOUKEI_WRT.
  void grand_total() {
    page_check();
    FREE_ST_SPACE(21);
    free_text("合　　計");
    FREE_ST_SPACE(13);
    counts(run.count, run.count80);
    sum_field(run.parcels);
    FREE_ST_SPACE(1);
    sum_field(run.units);
    FREE_ST_SPACE(1);
    kousa_field(cadlist::kousa_value(d, run.parcels, run.units));
    FREE_ST_LF(1);
  }

  void footer(const cadlist::HEAD_REC& head) {
    // Two line feeds and the closing one make the 3 lines asked for.
    if (!FREE_ST_CHECK(3)) {
      FREE_ST_TOP();
      title();
    }
    FREE_ST_LF(2);
    FREE_ST_SPACE(7);
    free_text(cadlist::date_text(head));
    FREE_ST_SPACE(4);
    free_text("記入者    " + cadlist::person_text(head.writer));
    FREE_ST_SPACE(4);
    free_text("点検者    " + cadlist::person_text(head.checker));
    FREE_ST_LF(1);
  }
};

}  // namespace

void WRITE_LIST(const cadlist::AccSheet& input, const cadlist::DistrictTotals& totals,
                const cadlist::AzaAreas& aza, const SHEET_REC* output) {
  if (totals.entries.empty()) return;
  Writer w;
  w.d = totals.decimals;
  w.aza = &aza;
  FREE_ST_OPEN(output, GET_SDBM_PGRNO(output, 2), 1, 2);
  w.title();
  int32_t previous = -1;
  // previous starts at -1 so that no subtotal comes before the first group; entries have to be
  // grouped by 大字, since each change of code closes a group.
  for (const cadlist::CSK_ENTRY& e : totals.entries) {
    if (e.aza != previous) {
      if (previous != -1) w.subtotal(previous);
      previous = e.aza;
      if (!cadlist::district_name20(e.aza * 1000, &w.aza_name)) w.aza_name.assign(20, ' ');
      w.group = {};
      w.show_name = true;
    }
    w.district(e);
  }
  // The loop closes a group only when the next begins, so the last one is closed here.
  w.subtotal(previous);
  w.grand_total();
  w.footer(input.head);
  FREE_ST_CLOSE();
}

void MEISAI_DATA_MAKE(const cadlist::AccSheet& input, const SHEET_REC* output) {
  cadlist::DistrictTotals totals;
  totals.list = cadlist::AccList::Lndrdjs2;
  totals.decimals = cadlist::GET_JOKEN_MEN();
  cadlist::AzaAreas aza;
  if (!cadlist::GET_MENSEKI_RTN(EDB, input.selection, &totals, &aza)) return;
  WRITE_LIST(input, totals, aza, output);
}

}  // namespace lndrdjs2
