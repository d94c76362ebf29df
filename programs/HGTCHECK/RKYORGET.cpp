// The distance table of the height check (module RKYORGET): exact-key
// reads and the provisional elevation.
#include <cstring>

#include "hgtcheck.h"
#include "qcore/text.h"
#include "survcalc/constants.h"
#include "survchk/angles.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/survey.h"

namespace hgtcheck {

void RDB_KYORI_GET(RDB_TABLE_BLOCK* table, const std::string& instrument,
                   const std::string& sighted, KyoriValues* values, int32_t* status) {
  KyoriValues v;
  double reserved = 0, plane = 0;
  int32_t not_found = 1;
  RDB_KYORI_GET_2P(table, qor::PStr(instrument).raw(), qor::PStr(sighted).raw(), &v.vertical,
                   &v.slope, &reserved, &v.instrument, &v.target, &v.provisional, &v.spherical,
                   &plane, &v.scale, &not_found);
  *status = not_found;
  // A miss leaves before the copy below, so the caller's values stay as they were and only the
  // status has been handed out.
  if (not_found != 0) return;
  // The table read supplies no corrected value, so it is derived here from the spherical value and
  // the scale.
  v.corrected = v.spherical * v.scale;
  *values = v;
}

void RDB_HYOKO_SET(RDB_TABLE_BLOCK* table, const std::string& instrument,
                   const std::string& sighted, double elevation, int32_t* status) {
  KyoriValues v;
  RDB_KYORI_GET(table, instrument, sighted, &v, status);
  if (*status != 0) return;
  // The put takes a whole record: the fields just read go back unchanged and only the provisional
  // elevation is replaced.
  RDB_KYORI_PUT(table, qor::PStr(instrument).raw(), qor::PStr(sighted).raw(), v.vertical,
                v.slope, v.instrument, v.target, elevation, v.spherical, v.scale);
}

double KAKU_HEN(double stored, bool zenith) {
  const double a = survchk::HENKAN(stored);
  // A stored zenith distance of 91.0015 lies below the horizon and comes out as -1°00′15″.
  return zenith ? survcalc::kPi / 2 - a : a;
}

}  // namespace hgtcheck
