// ARRSDMSH: the area results table by double meridian distance as
// formatted sheets. On the list template: every picked parcel of selection
// buffer 2 or 7 gets an output sheet of the chosen form, its value items
// formatted by the calculation conditions, filled, computed and output;
// the sheet's number goes into 座面積ST of the parcel's area record.
#include "arearslt/form_spc.h"
#include "arearslt/sheet_calc.h"
#include "arearslt/sheet_edition_run.h"
#include "framework/framework.h"
#include "qcore/usage.h"
#include "y4appkit/output_sheet.h"

namespace {

// The item formats of the output sheet: coordinates, latitudes,
// departures and double meridian distances (8 to 12) and the row products
// (13) in one pass over the row items, then the angles, lengths, tsubo,
// area and double areas; the area items' decimals lined up.
void LAYOUT_CHANGE(const SHEET_REC* sheet, const arearslt::ListDigits& d) {
  for (int16_t item = 6; item <= 18; ++item) {
    if (item >= 8 && item <= 12) MAKE_SHT_ZHY_FORM(sheet, item, int16_t(d.coord));
    if (item == 13) MAKE_SHT_ZHY_FORM(sheet, item, int16_t(2 * d.coord));
  }
  MAKE_SHT_ANG_FORM(sheet, 16, d.angle);
  MAKE_SHT_ANG_FORM(sheet, 17, d.angle);
  MAKE_SHT_ANG_FORM(sheet, 22, d.angle);
  MAKE_SHT_KYORI_FORM(sheet, 18, int16_t(d.length));
  MAKE_SHT_KYORI_FORM(sheet, 23, int16_t(d.length));
  MAKE_SHT_ZHY_FORM(sheet, 24, int16_t(d.tsubo));
  MAKE_SHT_ZHY_FORM(sheet, 21, int16_t(d.area));
  MAKE_SHT_ZHY_FORM(sheet, 15, int16_t(d.double_area));
  MAKE_SHT_ZHY_FORM(sheet, 20, int16_t(d.double_area));
  int32_t s20 = 0, s21 = 0, s13 = 0;
  GET_SHT_FORM_RSPC(sheet, 20, &s20);
  GET_SHT_FORM_RSPC(sheet, 21, &s21);
  GET_SHT_FORM_RSPC(sheet, 13, &s13);
  arearslt::SET_MEN_SPC(sheet, arearslt::MIN_3(s20, s21, s13), d.double_area, d.area,
                        2 * d.coord, 20, 20, 21, 13);
}

}  // namespace

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  static const arearslt::SheetEdition edition{"倍横面計", true, LAYOUT_CHANGE,
                                              arearslt::CAL_AP_DMD_SH};
  arearslt::SHEET_EDITION_RUN(kind, form_id, result, edition);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("ARRSDMSH",
                                      "the area results table by double meridian distance as formatted "
                                      "sheets, one per picked parcel.",
                                      "Reads: the picked parcels and the calculation conditions. Writes: "
                                      "the output sheets.")))
    return 0;
  return TASKHEAD();
}
