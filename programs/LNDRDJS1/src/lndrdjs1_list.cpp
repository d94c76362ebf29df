/*
 * Gathers the district areas through cadlist and prints them as a list with a closing block for
 * every 大字. MEISAI_DATA_MAKE fills the totals and passes them to WRITE_LIST, which walks the
 * entries in order and drives one Writer. The Writer prints a line per district and adds its areas
 * to running sums, which total() prints when the 大字 changes and after the last entry. The list
 * must be opened before the first title and closed after the last total.
 */
#include "lndrdjs1_list.h"

#include "cadlist/acc_fields.h"
#include "cadlist/area_gather.h"
#include "fieldbook/columns.h"
#include "framework/framework.h"
#include "landreg/landreg.h"
#include "qcore/text.h"
#include "y4appkit/free_list.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"

namespace lndrdjs1 {

namespace {

using cadlist::free_text;
using cadlist::SplitSum;

struct Writer {
  int32_t d = 0;
  std::string aza_name;
  SplitSum parcels, units;
  bool show_name = true;

  void title() {
    FREE_ST_SPACE(24);
    FREE_ST_TITLE(qor::PStr("地 積 測 定 精 度 管 理 表").raw());
    FREE_ST_LF(2);
    FREE_ST_SPACE(16);
    free_text("大      字              小      字                    面      積");
    FREE_ST_LF(1);
  }

  void district(const cadlist::CSK_ENTRY& e) {
    if (!FREE_ST_CHECK(1)) {
      FREE_ST_TOP();
      title();
      // The name is printed again on the first line of a new page; elsewhere 24 blanks stand for
      // its 20 bytes and the gap of 4.
      show_name = true;
    }
    FREE_ST_SPACE(16);
    if (show_name) {
      free_text(aza_name);
      FREE_ST_SPACE(4);
    } else {
      FREE_ST_SPACE(24);
    }
    std::string name;
    if (cadlist::district_name20(e.code, &name)) {
      free_text(name);
      FREE_ST_SPACE(4);
    } else {
      FREE_ST_SPACE(24);
    }
    FMPRA(e.sums[cadlist::kAllParcels], 10, d, 1, 21);
    FREE_ST_LF(1);
    cadlist::add_area(parcels, e.sums[cadlist::kAllParcels]);
    cadlist::add_area(units, e.unit_area);
    show_name = false;
  }

  void total(const cadlist::HEAD_REC& head) {
    // The line feeds below add up to 7 (1+1+1+1+2+1), so the block stays on one page; change both
    // together.
    if (!FREE_ST_CHECK(7)) {
      FREE_ST_TOP();
      title();
    }
    FREE_ST_LF(1);
    FREE_ST_SPACE(40);
    free_text("字別区域の面積");
    FREE_ST_SPACE(10);
    free_text(sum_field(d, parcels));
    FREE_ST_LF(1);
    FREE_ST_SPACE(32);
    free_text("字別区域の外周座標による面積");
    FREE_ST_SPACE(4);
    free_text(sum_field(d, units));
    FREE_ST_LF(1);
    FREE_ST_SPACE(40);
    free_text("較　　差");
    FREE_ST_SPACE(16);
    FMPRA(cadlist::kousa_value(d, parcels, units), 10, d, 1, 21);
    FREE_ST_LF(1);
    FREE_ST_LF(2);
    FREE_ST_SPACE(18);
    free_text(cadlist::date_text(head));
    FREE_ST_SPACE(4);
    free_text("記入者    " + cadlist::person_text(head.writer));
    FREE_ST_SPACE(4);
    free_text("点検者    " + cadlist::person_text(head.checker));
    FREE_ST_LF(1);
  }
};

}  // namespace

std::string sum_field(int32_t d, const SplitSum& s) {
  std::string t = cadlist::MEN_STR(d, s.whole, s.fraction);
  while (t.size() < 21) {
    const size_t dot = t.find('.');
    // Blanks go in front until the point is at index 10, then behind: "123.45" gets 7 in front and
    // 8 behind. Text of 21 or more characters is returned as it is.
    const bool front = dot != std::string::npos ? dot + 1 <= 10 : t.size() < 10;
    if (front)
      t.insert(0, 1, ' ');
    else
      t.push_back(' ');
  }
  return t;
}

void WRITE_LIST(const cadlist::AccSheet& input, const cadlist::DistrictTotals& totals,
                const SHEET_REC* output) {
  if (totals.entries.empty()) return;
  Writer w;
  w.d = totals.decimals;
  FREE_ST_OPEN(output, GET_SDBM_PGRNO(output, 2), 1, 2);
  w.title();
  int32_t previous = -1;
  for (const cadlist::CSK_ENTRY& e : totals.entries) {
    // Entries must arrive grouped by 大字: a code that came back later would get a second page and
    // total.
    if (e.aza != previous) {
      if (previous != -1) {
        w.total(input.head);
        FREE_ST_TOP();
        w.title();
      }
      previous = e.aza;
      if (!cadlist::district_name20(e.aza * 1000, &w.aza_name)) w.aza_name.assign(20, ' ');
      w.parcels = {};
      w.units = {};
      w.show_name = true;
    }
    w.district(e);
  }
  w.total(input.head);
  FREE_ST_CLOSE();
}

void MEISAI_DATA_MAKE(const cadlist::AccSheet& input, const SHEET_REC* output) {
  cadlist::DistrictTotals totals;
  totals.list = cadlist::AccList::Lndrdjs1;
  totals.decimals = cadlist::GET_JOKEN_MEN();
  cadlist::AzaAreas aza;
  if (!cadlist::GET_MENSEKI_RTN(EDB, input.selection, &totals, &aza)) return;
  WRITE_LIST(input, totals, output);
}

}  // namespace lndrdjs1
