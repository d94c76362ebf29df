// The steps of the traverse network adjustment that every build of the
// program runs: input, computation, registration of the new points and the
// standard errors written back to the sheet; each build adds its output.
#include <cstring>
#include <functional>
#include <vector>

#include "trnetadj/adjust.h"
#include "trnetadj/input.h"
#include "trnetadj/outpt.h"
#include "trnetadj/serch_al.h"
#include "trnetadj/sheetio.h"
#include "trnetadj/state.h"
#include "trnetadj/trnetadj.h"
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

void write_summary() {
  const int32_t whole = direction_seconds(g.m0[kDir]);
  put_item(35, 1, &whole, 4);
  put_item(36, 1, &g.m0[kX], 8);
  put_item(37, 1, &g.m0[kY], 8);
}

}  // namespace

void OUTDATA3() {
  static StationResults res;
  static StationCorrs corr;
  each_route([&](int32_t r, const NET_ROUTE&, ROUTE_STATION* st, const DIR_SPEC&) {
    CLCROOT(r, st, res, corr);
  });
}

int32_t direction_seconds(double m0) {
  RAD_DEG(&m0);
  m0 *= 3600.0;
  MAR_RTN(0, 1, &m0);
  return int32_t(m0);
}

void run_steps(const SHEET_REC& input, bool condition_mode, bool title_mode,
               const std::function<void()>& output, int32_t* result, bool compute_registers) {
  reset_state();
  g.closed_single = 0;
  g.compute_registers = compute_registers;
  JYOKEN_MODE_SET(condition_mode);
  HYOSI_MODE_SET(title_mode);
  g.error = 0;
  std::memcpy(&g.input, &input, 24);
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
  if (!failed()) write_summary();
  if (!failed() && output) output();
  CLS_WND(&g.wnd);
  HENSIN_TBL_CLOSE();
  *result = failed() ? 1 : 0;
}

}  // namespace trnet
