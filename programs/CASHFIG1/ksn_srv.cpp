// The coordinate-area calculation run over Y4ZAMENC.
#include "ksn_srv.h"

#include "coordarea/name_pos.h"
#include "y4zamenc/y4zamenc.h"

namespace cashfig1 {

namespace {

// Runs the area calculation for one parcel and hands out its results, using one condition record
// shared by the run and by rounding(). ZAMEN_JKN_INIT or set_kept_conditions has to fill that
// record before a run, which would otherwise work with zeros. Results are read between
// ZAMEN_CALC_STT and ZAMEN_CALC_END.
ConditionRecord g_record{};

}  // namespace

ConditionRecord condition_record(const std::array<uint8_t, 27>& items) {
  return coordarea::ZAMEN_CONDITION_RECORD(items);
}

void ZAMEN_JKN_INIT() { g_record = coordarea::JYOKEN_GET(); }

const ConditionRecord& kept_conditions() { return g_record; }
void set_kept_conditions(const ConditionRecord& record) { g_record = record; }

void ZAMEN_CALC_STT(void* edb, const uint8_t* name, int32_t* status) {
  STT_ZAMEN_CAL();
  int32_t n = 0;
  ZAMEN_CAL(edb, name, g_record.data(), 2, &n, status);
}

void ZAMEN_CALC_END() { END_ZAMEN_CAL(); }

void ZAMEN_ALL_MEN(double* double_area, double* area) {
  double tsubo = 0;
  // The argument order is swapped here: the library gives the area first, this method the double
  // area.
  GET_ZAMEN_CALRSLT_MEN(area, double_area, &tsubo);
}

void ZAMEN_CALC_PNT_GET(void* edb, int32_t i, uint8_t* name, COD_REC* coord, double* direction,
                        double* distance, int32_t* status) {
  coordarea::NAME_POS_PNT_GET(edb, i, name, coord, direction, distance, status);
}

Rounding rounding() {
  const ConditionRecord& r = g_record;
  Rounding o;
  // Digit counts are read as signed bytes, so 255 becomes -1; the methods stay unsigned.
  o.dist_digits = int8_t(r[0]);
  o.dist_method = r[1];
  o.coord_digits = int8_t(r[7]);
  o.coord_method = r[8];
  o.angle_digits = int8_t(r[12]);
  o.angle_method = r[13];
  o.double_digits = int8_t(r[16]);
  o.double_method = r[17];
  o.area_digits = int8_t(r[18]);
  o.area_method = r[19];
  return o;
}

}  // namespace cashfig1
