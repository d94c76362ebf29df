// The output step of TRNETAD2: the display formats of the report sheet, the
// condition value and the rows of a detail page, then the routes.
#include "trnetadj/sheetio.h"
#include "trnetad2.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/sheet_db.h"
#include "y4nam_ma/y4nam_ma.h"

namespace trnet2 {

Output out;

void SET_GYOSU(const SHEET_REC* report, int16_t condition, int32_t rows) {
  out = Output{};
  out.report = *report;
  out.condition = condition;
  out.rows = rows;
  int32_t dbno = 0, result = 0;
  CSD_LABEL_DBNO(report, kHeaderLabel, &dbno, &result);
  CSD_DBH_GET(report, kHeaderLabel, out.header_table, &result);
  CSD_LABEL_DBNO(report, kDetailLabel, &dbno, &result);
  CSD_DBH_GET(report, kDetailLabel, out.detail_table, &result);
}

void TYOHYO_TK1(const SHEET_REC* report, int32_t print_flag) {
  using trnet::g;
  SHT_MACRO_STT(report);
  for (int16_t item : {2, 4}) MAKE_SHT_KYORI_FORM(report, item, 0);
  for (int16_t item : {8, 9, 17}) MAKE_SHT_ANG_FORM(report, item, g.angle_digits);
  for (int16_t item : {10, 11, 14, 15})
    MAKE_SHT_ZHY_FORM(report, item, int16_t(g.coord_digits));
  for (int16_t item : {12, 16}) MAKE_SHT_KYORI_FORM(report, item, int16_t(g.dist_digits));
  int32_t result = 0;
  SHT_MACRO_END(report, &result);

  const int32_t rows = GET_SDBM_PGRNO(report, kRowsItem);
  // The condition value: page 5, item 2, its first byte as a signed one.
  SET_GYOSU(report, int16_t(int8_t(trnet::zone_of_conditions())), rows);
  STT_NAM_MAKE();
  PRNTKESNTK(print_flag);
}

}  // namespace trnet2
