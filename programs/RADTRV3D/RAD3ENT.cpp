// Element writing of one calculated three-dimensional radial sheet: the
// sighted points, a sight line to each, the orientation arrow to the
// backsight and the route's group figure of the arrow and the lines.
#include <cstring>
#include <vector>

#include "framework/framework.h"
#include "radtrv3d.h"
#include "y4appkit/console.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/obs_keys.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/side_tables.h"
#include "y4edbdll/records.h"

using namespace rad3;

namespace {

// Turns the results of a calculated sheet into figures in dependency order. The header names and
// row results are read into memory first. Points are then written before lines, because a line
// stores the figure pointers of its ends, and the group comes last because it stores the pointers
// of the arrow and lines. Each Entry carries its pointers from one stage to the next, and all of
// these writes lie between AP_EDB_DBLOCK_STT and AP_EDB_DBLOCK_END.
constexpr int kMaxEntries = 1001;

struct Entry {
  uint8_t name[41] = {};
  double reduced = 0, direction = 0;
  double x = 0, y = 0, z = 0;
  int32_t point = 0, line = 0;
};

// D.MMSS to radians with whole seconds.
double ANG_CHG2(double packed) { return appkit::obs::packed_to_rad(packed); }

// The arrow record: kind byte, then the two ends (a figure pointer, or a
// negated element id).
ARW_REC arrow(int32_t from, int32_t to) {
  ARW_REC a{};
  qor::st_i32(a.bytes + 1, from);
  qor::st_i32(a.bytes + 5, to);
  return a;
}

}  // namespace

extern "C" void WRITE_ENTITY(const uint8_t* sheet_rec, int32_t* result) {
  *result = 0;
  SHEET_REC sheet;
  std::memcpy(&sheet, sheet_rec, sizeof sheet);
  const Conditions c = read_conditions();
  const uint8_t attribute = c.i10[0], side_mode = c.i10[1];
  // Row 1 is the set-up, so a sheet of 4 rows gives 3 entries; the vector size is held between 0
  // and kMaxEntries.
  const int32_t n = sheet_rows(&sheet) - 1;
  std::vector<Entry> entries(size_t(std::max(0, std::min(n, kMaxEntries))));

  uint8_t head_h[6] = {}, rows_h[6] = {};
  int32_t rc = 0, spare = 0;
  CSD_DBH_GET(&sheet, kHeadLabel, head_h, &rc);
  CSD_DBH_GET(&sheet, kRowLabel, rows_h, &rc);
  RAD3_SHEET_HEAD head{};
  CSD_READ_RECORD(head_h, 1, head.bytes, sizeof head.bytes, &spare, &rc);
  uint8_t route[41], inst[41], back[41];
  get_name(head.bytes, head::kRoute, route);
  get_name(head.bytes, head::kInst, inst);
  get_name(head.bytes, head::kBack, back);
  int32_t jid = 0, fk = 0, fip = 0;
  RD_INF_FM_ENM(EDB, 101, back, &jid, &fk, &fip);
  // A backsight without a figure is still named by the arrow: element 12 with figure pointer 0
  // gives -12.
  const int32_t back_ref = fip > 0 ? fip : -jid;
  jid = fk = fip = 0;
  RD_INF_FM_ENM(EDB, 101, inst, &jid, &fk, &fip);
  const int32_t inst_ref = fip;

  for (size_t k = 0; k < entries.size(); ++k) {
    RAD3_SHEET_ROW row{};
    CSD_READ_RECORD(rows_h, int32_t(k) + 2, row.bytes, sizeof row.bytes, &spare, &rc);
    Entry& e = entries[k];
    get_name(row.bytes, row::kSurvey, e.name);
    e.reduced = get_real(row.bytes, row::kReduced);
    e.direction = ANG_CHG2(get_real(row.bytes, row::kDir));
    e.x = get_real(row.bytes, row::kX);
    e.y = get_real(row.bytes, row::kY);
    e.z = get_real(row.bytes, row::kZ);
  }

  AP_EDB_DBLOCK_STT(EDB);
  TEN_ZOK_STT();
  for (Entry& e : entries) {
    // The lookup seeds eid and efip with what the name already has, so both writes below receive
    // those ids.
    int32_t eid = 0, efk = 0, efip = 0;
    // EDB_ENM_EID_FIP.
    RD_INF_FM_ENM(EDB, 101, e.name, &eid, &efk, &efip);
    const COD_REC cod{e.x, e.y, e.z, 1};
    WT_FDB_PNT(EDB, &efip, &cod);
    WT_INF_EDB(EDB, &eid, 101, e.name, 1, efip);
    // Taken after WT_FDB_PNT, which can set efip; lines, directions and group all rely on it.
    e.point = efip;
    if (attribute != 0) {
      int32_t site = 0, stake = 0, accuracy = 0, got = 1;
      TEN_ZOK_GET(e.name, &site, &stake, &accuracy, &got);
      // The old stake and accuracy are read so that the put below carries them on; without a found
      // row they become 0.
      if (got != 0) stake = accuracy = 0;
      TEN_ZOK_PUT(e.name, attribute, stake, accuracy);
    }
  }
  TEN_ZOK_END();

  if (side_mode == 2) {
    STT_LRDB();
    // The length place gets -400 because only the direction is being recorded here.
    for (const Entry& e : entries) PUT_LRDB(inst_ref, e.point, -400, e.direction);
    END_LRDB();
  }

  for (Entry& e : entries) {
    SLN_REC line{};
    line.p1 = inst_ref;
    line.p2 = e.point;
    int32_t lfip = 0;
    WT_FDB_SLN(EDB, &lfip, &line);
    e.line = lfip;
  }
  int32_t arrow_fip = 0;
  const ARW_REC a = arrow(inst_ref, back_ref);
  WT_FDB_ARW(EDB, &arrow_fip, &a);

  int32_t rjid = 0, rfk = 0, rfip = 0;
  // An already registered route hands its element id and figure pointer to the group and element
  // writes below.
  RD_INF_FM_ENM(EDB, 105, route, &rjid, &rfk, &rfip);
  WTS_FDB_GRP(EDB, &rfip);
  WTM_FDB_GRP(EDB, 51, arrow_fip);
  for (const Entry& e : entries) WTM_FDB_GRP(EDB, 5, e.line);
  WTE_FDB_GRP(EDB);
  WT_INF_EDB(EDB, &rjid, 105, route, 41, rfip);

  int32_t level0 = 0;
  CHK_LVL0(EDB, rjid, &level0);
  E_POS(EDB, level0);
  int32_t found = 0;
  if (E_RTN(EDB, &found) == 0) {
    EREC r{};
    E_GET(EDB, reinterpret_cast<uint8_t*>(&r));
    // Only the 16-bit value at byte 2 changes; the record is read first so the rest is put back as
    // it was.
    qor::st_i16(reinterpret_cast<uint8_t*>(&r) + 2, 4);
    E_PUT(EDB, reinterpret_cast<uint8_t*>(&r));
  }
  AP_EDB_DBLOCK_END(EDB);
}
