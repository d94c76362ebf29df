// LVNETADJ: the work procedure on the calculation template. Reads the known
// points and the routes, adjusts the heights (a single route or a network),
// registers the heights of the route points that are entities, writes MH
// back to the sheet and prints the report into the report sheet.
#include <cstring>
#include <functional>
#include <vector>

#include "trnetadj/adjust.h"
#include "lvnetadj/lvnetadj.h"
#include "trnetadj/serch_al.h"
#include "trnetadj/sheetio.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/survey.h"

namespace lvnet {

namespace {

// The conditions are loaded first, then the sheet's panel items. The known points are read only if
// no error was raised before them.
void INPUTDATA() {
  SET_MARM_LV();
  GETPANL1_LV();
  if (!trnet::failed()) GETPANL2();
}

void STR_Z_SUB(const NET_ROUTE& h, const LV_ENTRY* list, const double* heights) {
  uint8_t edb[1536];
  GET_EBD(edb);
  // Entry 2 is the start point and entry m an empty closing entry, so the loop covers the points
  // reached by a leg, including the route's end at m - 1.
  for (int32_t k = 3; k <= h.m - 1; ++k) {
    uint8_t enm[41];
    MAKE_ENM_FM_NUMNAM(1, list[k].number, list[k].name, enm);
    int32_t jid = 0, fk = 0, fip = 0, oprc = -1;
    RDA_INF_FM_ENM(edb, 101, enm, &jid, &fk, &fip, &oprc);
    // A route point without an entity is skipped. Registration updates existing entities and
    // creates none.
    if (jid == 0) continue;
    COD_REC rec{};
    if (fip != 0) {
      // The read gets a copy of the record number. If the copy comes back as zero or less, fip is
      // cleared and the write proceeds as for an entity that has no record yet.
      int32_t n = fip;
      RD_FDB_PNT(edb, &n, &rec);
      if (n <= 0) fip = 0;
    }
    // Only height and flag are replaced. The coordinates and other fields stay as read, or zero
    // for a new record.
    rec.height = heights[k];
    rec.flag = 1;
    WT_FDB_PNT(edb, &fip, &rec);
    // This must follow WT_FDB_PNT, which receives fip by address and may change it. The entity is
    // then linked to the record that was written.
    WT_INF_EDB(edb, &jid, 101, enm, 1, fip);
  }
}

}  // namespace

void STR_Z() {
  each_route_heights([](int32_t, const NET_ROUTE& h, const LV_ENTRY* list, const double* heights) {
    STR_Z_SUB(h, list, heights);
  });
}

void run_steps(const SHEET_REC& input, bool condition_mode, bool always_register,
               const std::function<void()>& output, int32_t* result) {
  // g and lv are globals shared with the model and the report, so they are cleared before anything
  // of this run is stored in them.
  trnet::reset_state();
  lv = Levelling{};
  trnet::JYOKEN_MODE_SET(condition_mode);

  g.error = 0;
  std::memcpy(&g.input, &input, 24);
  std::vector<double> rhs(size_t(trnet::kMaxParams)), matrix(size_t(trnet::kPackedSize));
  const bool pairs_kept = trnet::HENSIN_TBL_OPEN();
  KARIH_START();
  FASTMTRX();
  OPN_WND(&g.wnd, 1, 30, 4);
  trnet::NETERR(" ただいまデータ入力中です。 ", -1);
  // The result of opening the table is held back until the message window exists.
  if (!pairs_kept) trnet::NETERR(trnet::kPairLimitMessage, 1);
  if (!trnet::failed()) INPUTDATA();
  if (!trnet::failed()) {
    trnet::NETERR(" ただいま計算中です｡", -1);
    int32_t kind = 0;
    trnet::get_item(40, 1, &kind, 4);
    // KANSOKH and the report read the kind from g, so it is stored before either calculation
    // starts.
    g.calc_kind = kind;
    if (kind == trnet::kSingleRoute)
      TANROSEN(rhs.data(), matrix.data());
    else if (kind == trnet::kNetwork)
      HEIKINKESN(rhs.data(), matrix.data());
    else
      trnet::NETERR("計算区分の指定が正しくありません。", 1);
  }
  // With always_register set, FUDOU_SYORI is not called at all. Otherwise its answer decides, and
  // a refusal skips only the registration: MH and the report still follow.
  if (!trnet::failed() && (always_register || trnet::FUDOU_SYORI())) {
    trnet::NETERR(" ただいま高さを登録中です｡", -1);
    STR_Z();
  }
  if (!trnet::failed()) {
    double mh = MH();
    trnet::put_item(39, 1, &mh, 8);
    if (output) output();
  }
  // No step above returns early, so the window and both tables are closed after a failed run too.
  CLS_WND(&g.wnd);
  trnet::HENSIN_TBL_CLOSE();
  KARIH_END();
  *result = trnet::failed() ? 1 : 0;
}

void run(const uint8_t* first, const uint8_t* second, int32_t* result) {
  SHEET_REC rec1{}, rec2{};
  std::memcpy(&rec1, first, sizeof rec1);
  std::memcpy(&rec2, second, sizeof rec2);
  // The print mode is the four bytes at offset 24 of the second block. Values above 10 are reduced
  // by 10, so 11 acts as 1, while 10 itself stays 10.
  int32_t print_mode = 0;
  std::memcpy(&print_mode, second + 24, 4);
  if (print_mode > 10) print_mode -= 10;
  // The lambda holds references to rec2 and print_mode. That works because run_steps calls it
  // before returning and does not keep it.
  run_steps(rec1, false, false, [&] {
    trnet::NETERR(" ただいま計算書印刷中です｡", -1);
    TYOHYOINST(&rec2, print_mode, 50, 1, 2);
  }, result);
}

}  // namespace lvnet
