// The offset-point field book's computation of one instrument point and
// the registration of its results: the angle and distance observation
// tables, the point accuracy codes and the cadastral check points, with
// the rows of the distance computation book.
#include <cmath>
#include <cstring>

#include "fieldbook/angobs.h"
#include "fieldbook/offstbk.h"
#include "fieldbook/registration.h"
#include "qcore/text.h"
#include "survcalc/tisten.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/lookups.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/survey.h"
#include "y4conlib/y4conlib.h"

namespace offstbk {

namespace {

using fieldbook::number_of;
using fieldbook::packed;

// Drives one input sheet from its records to table rows. MAKE sorts, opens the tables, reads the
// conditions, lets SYOKI_SET reduce the backsight and KEISAN the targets, and calls TOUROKU only
// when none of them failed, so an error there registers nothing. The steps share the one Book
// returned by book(): results[i] belongs to record i, hence the sort has to come first.
constexpr double kPi = 3.1415926535897936;
constexpr double kMeasured = 0.00001;

// Both blocks are filled by open_tables and released by close_tables; TOUROKU must run between the
// two.
RDB_TABLE_BLOCK g_distance{}, g_angle{};

// Row i - 1 of the distance computation book; the distance the tables
// take becomes the reduced one.
void PUT_KYRI_KEISAN(Book& b, int32_t i, double* dh) {
  // The first record gets no row: its call empties the distance book and leaves *dh as
  // horizontal_distance made it. The caller therefore has to start at i = 1 and go up in order.
  if (i == 1) {
    b.distance_count = 0;
    return;
  }
  if (b.distance_count >= kBlock) return;
  const SightResult& e = b.results[i];
  // The caller gets row.spherical, the value before the scale, and hands the scale to
  // RDB_KYORI_PUT separately.
  const DistanceRow row =
      reduce_distance(b.cond, e.distance, e.vertical, b.header.elevation, b.header.scale);
  DistanceRecord& d = b.distances[b.distance_count++];
  std::memcpy(d.name, e.name, sizeof d.name);
  d.slope = row.slope;
  d.vertical = row.vertical;
  d.slope_correction = row.slope_correction;
  d.projection_correction = row.projection_correction;
  d.scale_correction = row.scale_correction;
  d.plane = row.plane;
  *dh = row.spherical;
}

}  // namespace

void open_tables() {
  STT_TRV_DATA(&g_distance, &g_angle);
  TEN_STT();
  TS_TEN_STT();
}

void close_tables() {
  TS_TEN_END();
  TEN_END();
  END_TRV_DATA(&g_distance, &g_angle);
}

void TOUROKU() {
  Book& b = book();
  OffsetHeader& h = b.header;
  const Conditions& c = b.cond;
  const int32_t instrument = number_of(h.instrument), backsight = number_of(h.backsight);
  for (int32_t i = 1; i <= b.n && i <= kBlock; ++i) {
    OffsetRecord& r = b.rec(i);
    // The sort puts column 0 first, so the first record of another column, or an empty name, ends
    // the targets.
    if (r.column != 0 || r.target[0] == 0) break;
    const SightResult& e = b.results[i];
    double v = e.vertical;
    if (c.zenith()) ANG_MAR(c.v_digits, c.v_method, &v);
    // This value stays for record 1; for later records PUT_KYRI_KEISAN replaces it.
    double dh = horizontal_distance(c, e.distance, e.vertical);
    const double hp = packed(e.horizontal), vp = packed(v);
    PUT_KYRI_KEISAN(b, i, &dh);
    const int32_t target = number_of(r.target);
    if (r.kind == 2 || r.kind == 3)
      TS_TEN_PUT(target, instrument, backsight, kCheckRegistered, 0.0, 0.0);
    const bool is_backsight = angobs::ENTITY_NAME_SAME(r.target, h.backsight);
    // A backsight distance goes to the check points alone; the angle and distance tables skip the
    // backsight.
    if (is_backsight && e.distance != 0.0)
      TS_TEN_PUT(target, instrument, backsight, kCheckBacksightDistance, dh, 0.0);
    if (!is_backsight) {
      fieldbook::PUT_TEN_SEIDO(r.kind, target);
      RDB_HORI_PUT(&g_angle, h.instrument, h.backsight, r.target, hp);
    }
    double th = r.target_height, ih = h.instrument_height;
    angobs::KETAOCHI_PREVENT(&th);
    angobs::KETAOCHI_PREVENT(&ih);
    r.target_height = th;
    h.instrument_height = ih;
    if (!is_backsight && dh > kMeasured && e.distance > kMeasured)
      RDB_KYORI_PUT(&g_distance, h.instrument, r.target, vp, e.distance, ih, th, h.elevation, dh,
                    h.scale);
  }
}

int32_t MAKE() {
  Book& b = book();
  b.distance_count = 0;
  if (b.overflow) {
    angobs::ERROR_MESSEGE();
    return 1;
  }
  const int32_t code = SIJUN_DATA_SORT();
  if (code != 0) return code;
  // A single record leaves no target to compute, which does not count as an error.
  if (b.n <= 1) return 0;
  CCB ccb{};
  const qor::PStr empty;
  OPN_WND_ALL(&ccb, 4, 64, 1, 16, empty.raw(), 0, 0, 0, 0, 0, false, false, false);
  open_tables();
  // Needed before SYOKI_SET, which already rounds with b.cond.
  b.cond = read_conditions();
  int32_t error = 0;
  SYOKI_SET(&error);
  if (error == 0) {
    for (int32_t j = 2; j <= b.n && b.rec(j).column == 0 && error == 0; ++j) KEISAN(j, &error);
    if (error == 0) TOUROKU();
  }
  // Errors from the computation fall through to here, so the tables and the window are closed on
  // both paths.
  if (error != 0) angobs::ERROR_MESSEGE();
  close_tables();
  CON_CLOSE(&ccb);
  return error;
}

}  // namespace offstbk
