// The coordinate-area calculation run over Y4ZAMENC.
#include "ksn_srv.h"

#include <cstring>

#include "qcore/text.h"
#include "y4appkit/conditions.h"
#include "y4zamenc/y4zamenc.h"

namespace cashfig1 {

namespace {

// Byte b of the record takes item kItemOf[b].
constexpr int kItemOf[21] = {9, 10, 13, 14, 11, 12, 4, 5, 6, 1, 2,
                             3, 7, 8, 19, 20, 23, 24, 21, 22, 26};

ConditionRecord g_record{};

}  // namespace

ConditionRecord condition_record(const std::array<uint8_t, 27>& items) {
  ConditionRecord r{};
  for (size_t b = 0; b < r.size(); ++b) r[b] = items[size_t(kItemOf[b])];
  return r;
}

void ZAMEN_JKN_INIT() {
  std::array<uint8_t, 27> items{};
  JKN_SCB_GET(qor::PStr("JJSTYS03").raw(), nullptr);
  for (int k = 1; k <= 26; ++k) {
    int32_t v = 0;
    GET_JYOUKEN(k, &v);
    items[size_t(k)] = uint8_t(v);
  }
  END_JKN_WND();
  g_record = condition_record(items);
}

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
  GET_ZAMEN_CALRSLT_MEN(area, double_area, &tsubo);
}

void ZAMEN_CALC_PNT_GET(void* edb, int32_t i, uint8_t* name, COD_REC* coord, double* direction,
                        double* distance, int32_t* status) {
  ZAMEN_PNT_REC p{};
  GET_ZAMEN_CALRSLT_PNT(edb, i, &p, status);
  if (*status != 0) return;
  std::memcpy(name, p.name, sizeof p.name);
  *coord = p.coord;
  ZAMEN_LINE_REC l{};
  GET_ZAMEN_CALRSLT_LINE(i, &l, status);
  *direction = l.direction;
  *distance = l.distance;
}

Rounding rounding() {
  const ConditionRecord& r = g_record;
  Rounding o;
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
