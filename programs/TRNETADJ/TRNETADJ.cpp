// TRNETADJ: the work procedure on the calculation template. Reads the
// network from the input sheet, adjusts it (single routes or a network with
// junction points), registers the new points, writes the standard errors
// back to the sheet and prints the calculation book into the list sheet.
#include <cstring>
#include <vector>

#include "adjust.h"
#include "book.h"
#include "input.h"
#include "outpt.h"
#include "serch_al.h"
#include "sheetio.h"
#include "state.h"
#include "trnetadj.h"
#include "y4appkit/console.h"
#include "y4appkit/survey.h"

namespace trnet {

namespace {

void INPUTDATA() {
  SET_MARM();
  GETPANL1();
  if (failed()) return;
  GETPANL2();
}

// Every route read again and its stations computed: leaves the rounded
// position misclosures in the route table before printing.
void OUTDATA3() {
  static StationResults res;
  static StationCorrs corr;
  each_route([&](int32_t r, const NET_ROUTE&, ROUTE_STATION* st, const DIR_SPEC&) {
    CLCROOT(r, st, res, corr);
  });
}

void write_summary() {
  const int32_t whole = direction_seconds(g.m0[kDir]);
  put_item(35, 1, &whole, 4);
  put_item(36, 1, &g.m0[kX], 8);
  put_item(37, 1, &g.m0[kY], 8);
}

}  // namespace

int32_t direction_seconds(double m0) {
  RAD_DEG(&m0);
  m0 *= 3600.0;
  MAR_RTN(0, 1, &m0);
  return int32_t(m0);
}

void run(const uint8_t* first, const uint8_t* second, int32_t* result) {
  SHEET_REC rec1{}, rec2{};
  std::memcpy(&rec1, first, sizeof rec1);
  std::memcpy(&rec2, second, sizeof rec2);
  reset_state();
  g.closed_single = 0;

  int32_t v = 0;
  std::memcpy(&v, second + 24, 4);
  if (v > 10) {
    JYOKEN_MODE_SET(true);
    if (v > 12) {
      HYOSI_MODE_SET(true);
      v -= 2;
    } else {
      HYOSI_MODE_SET(false);
    }
    v -= 10;
  } else {
    JYOKEN_MODE_SET(false);
    HYOSI_MODE_SET(false);
  }
  std::memcpy(reinterpret_cast<uint8_t*>(&rec2) + 24, &v, 4);

  g.error = 0;
  std::memcpy(&g.input, &rec1, 24);
  std::vector<double> rhs(static_cast<size_t>(kMaxParams)), matrix(static_cast<size_t>(kPackedSize));
  const bool pairs_kept = HENSIN_TBL_OPEN();
  FASTMTRX();
  OPN_WND(&g.wnd, 1, 30, 4);
  NETERR(" ただいまデ－タ入力中です。 ", -1);
  // More eccentric pairs than the table holds: the observations of the
  // pairs left out would be searched under the wrong names.
  if (!pairs_kept) NETERR(kPairLimitMessage, 1);

  if (!failed()) INPUTDATA();
  if (!failed()) {
    NETERR(" ただいま計算中です｡        ", -1);
    int32_t kind = 0;
    get_item(40, 1, &kind, 4);
    g.calc_kind = kind;
    if (kind == kSingleRoute)
      TANROSEN(rhs.data(), matrix.data());
    else if (kind == kNetwork)
      HEIKINKESN(rhs.data(), matrix.data());
    else
      NETERR("計算区分の指定が正しくありません。", 1);
  }
  if (!failed() && FUDOU_SYORI()) {
    NETERR(" ただいま新点座標登録中です｡", -1);
    OUTPTDATA();
  }
  if (!failed()) {
    write_summary();
    OUTDATA3();
  }
  if (!failed()) {
    NETERR(" ただいま計算書印刷中です｡  ", -1);
    TYOHYOINST(&rec2, 53, 1, 2, 1);
  }
  CLS_WND(&g.wnd);
  HENSIN_TBL_CLOSE();
  *result = failed() ? 1 : 0;
}

}  // namespace trnet

extern "C" void CAL_AP3(const uint8_t* first, const uint8_t* second, int32_t* result) {
  trnet::run(first, second, result);
}

extern "C" void PGM_END() {}
