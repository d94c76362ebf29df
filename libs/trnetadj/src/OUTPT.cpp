// Registration of the computed points: figure and entity records, point
// attributes with the accuracy code of the survey kind, the entity numbers
// in the input sheet and the geodetic values.
#include <cstring>

#include "trnetadj/adjust.h"
#include "trnetadj/input.h"
#include "trnetadj/outpt.h"
#include "trnetadj/points.h"
#include "qcore/text.h"
#include "trnetadj/sheetio.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/survey.h"
#include "y4wapdll/y4wapdll.h"

namespace trnet {

namespace {

// Point accuracy code: 51 for survey kind 1, else 52.
int32_t accuracy_code() {
  // Starts at 0, so code 52 results if the item leaves it untouched.
  uint8_t kind = 0;
  get_item(41, 1, &kind, 1);
  return kind == 1 ? 51 : 52;
}

// The entity number of an existing point entity (0 when there is none).
int32_t entity_of(const uint8_t* enm, int32_t* fip) {
  uint8_t edb[1536];
  GET_EBD(edb);
  int32_t jid = 0, fk = 0, oprc = -1;
  *fip = 0;
  RDA_INF_FM_ENM(edb, 101, enm, &jid, &fk, fip, &oprc);
  // Without an entity there is no figure either; zero tells register_point not to read one.
  if (jid == 0) *fip = 0;
  return jid;
}

void put_sheet_items(int32_t row, int32_t entity) {
  const int32_t zero = 0;
  put_item(29, row, &entity, 4);
  put_item(30, row, &zero, 4);
}

// Writes one point (attribute, figure, entity, sheet items, geodetic value).
void register_point(int32_t number, const uint8_t* name, int32_t row, double x, double y,
                    int32_t accuracy, int32_t zone) {
  TEN_REC ten{};
  int32_t st = 1;
  TEN_GET(number, &ten, &st);
  // A number without attributes starts with an empty record. An existing record keeps its other
  // fields, and just the accuracy changes.
  if (st != 0) ten = TEN_REC{number, 0, 0, 0};
  ten.accuracy = accuracy;
  TEN_PUT(number, &ten, &st);

  uint8_t enm[41];
  JITAI_NAME(number, name, enm);
  uint8_t edb[1536];
  GET_EBD(edb);
  int32_t fip = 0;
  int32_t jid = entity_of(enm, &fip);
  COD_REC rec{};
  // Reads the existing figure first so that its fields other than x and y are preserved. The call
  // reports failure through its index argument, hence the copy n; after a failure the point is
  // written as if it had no figure.
  if (fip != 0) {
    int32_t n = fip;
    RD_FDB_PNT(edb, &n, &rec);
    if (n <= 0) fip = 0;
  }
  rec.x = x;
  rec.y = y;
  // The order matters: the figure index goes into the entity record, and the resulting entity
  // number goes into the sheet.
  WT_FDB_PNT(edb, &fip, &rec);
  WT_INF_EDB(edb, &jid, 101, enm, 1, fip);
  put_sheet_items(row, jid);

  // Stays at 101 when geodetic values cannot be computed, which leads to the deleting branch
  // below.
  int32_t status = 101;
  double value = 0.0;
  if (g.can_register) {
    // Rounded copies feed the geodetic computation; the figure above received the unrounded
    // coordinates.
    double rx = x, ry = y;
    MAR_RTN(g.coord_digits, g.coord_method, &rx);
    MAR_RTN(g.coord_digits, g.coord_method, &ry);
    WCAL_HIGGEO_XY(rx, ry, zone, &value, &status);
  }
  if (status < 1) {
    int32_t digits = 3;
    uint8_t method = 1;
    WGEO_CAL_RND_L(&digits);
    WGEORND_K(&method);
    MAR_RTN(digits, method, &value);
    WGEO_DEF(enm, value);
  } else {
    // Removes a value from an earlier run that would no longer match the new coordinates.
    WGEO_DEL(enm, &status);
    ++g.unwritten;
  }
}

void OUTROOT(int32_t r, ROUTE_STATION* st, const STATION_RESULT* res, const DIR_SPEC& spec) {
  TEN_STT();
  const int32_t m = g.rt[r].m;
  st[m - 1].number = spec.end_number;
  const int32_t zone = zone_of_conditions();
  const int32_t accuracy = accuracy_code();
  for (int32_t i = 3; i <= m - 1; ++i) {
    // The rows of a route are consecutive, so the row follows from the first one: with st[3].seq =
    // 6, i = 5 gives row 8. This also serves an end slot that was added without a row of its own.
    const int32_t row = st[3].seq + (i - 3);
    if (g.calc_kind == kSingleRoute && i == m - 1) {
      // The end point is a given point: only its sheet items.
      uint8_t enm[41];
      JITAI_NAME(st[i].number, st[i].name, enm);
      int32_t fip = 0;
      put_sheet_items(row, entity_of(enm, &fip));
      continue;
    }
    register_point(st[i].number, st[i].name, row, res[i].x, res[i].y, accuracy, zone);
  }
  TEN_END();
}

}  // namespace

// Writes the junctions with their adjusted coordinates, approximate value plus correction.
void OUTDATA1() {
  TEN_STT();
  const int32_t zone = zone_of_conditions();
  const int32_t accuracy = accuracy_code();
  for (int32_t i = 1; i <= g.K; ++i) {
    const NET_POINT& p = g.pt[g.G + i];
    register_point(p.number, p.name, p.seq, p.appr[kX] + p.corr[kX], p.appr[kY] + p.corr[kY],
                   accuracy, zone);
  }
  TEN_END();
}

void OUTDATA2() {
  static StationResults res;
  static StationCorrs corr;
  each_route([&](int32_t r, const NET_ROUTE&, ROUTE_STATION* st, const DIR_SPEC& spec) {
    // Results are computed again for each route and written at once, since the static buffers hold
    // one route at a time.
    CLCROOT(r, st, res, corr);
    OUTROOT(r, st, res, spec);
  });
}

void OUTPTDATA() {
  g.unwritten = 0;
  g.can_register = true;
  WGEO_STT();
  int32_t status = 0;
  WCAL_STT(&status);
  // The points are still registered in this case; what is left out is their geodetic values.
  if (status == 101) g.can_register = false;
  OUTDATA1();
  OUTDATA2();
  const qor::PStr book("多角点成果簿");
  if (!g.can_register) {
    // Every point counts as unwritten here, so this one message replaces the one about single
    // points.
    WERR_MSG(101, book.raw());
  } else {
    WCAL_END();
    if (g.unwritten > 0) WERR_MSG(103, book.raw());
  }
  WGEO_END();
  if (!FUDOU_SYORI())
    for (int k = 0; k < 3; ++k) CALMS_SP(k);
}

}  // namespace trnet
